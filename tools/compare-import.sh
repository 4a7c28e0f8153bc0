#!/bin/bash
# Imports a whole cycle of procedure XML and compares the tree made, byte for
# byte, with the tree it must give:
#   tools/compare-import.sh SIDSTAR XML_FOLDER EXPECTED_TREE
# e.g. tools/compare-import.sh build/release/sidstar cycle-2602-xml cycle-2602.
# Exit status 0 when every file is the same and no file is missing or extra.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 SIDSTAR XML_FOLDER EXPECTED_TREE" >&2
  exit 2
fi
sidstar=$(realpath "$1")
xml=$(realpath "$2")
expected=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$sidstar" --import "$xml" tree)
if diff -r "$work/tree" "$expected"; then
  echo "the import of $2 is $3, byte for byte ($(find "$expected" -type f | wc -l) files)"
else
  echo "the import of $2 differs from $3" >&2
  exit 1
fi
