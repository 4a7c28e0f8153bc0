#!/usr/bin/env bash
# Writes into OUT what one build of sidstar makes of the real two-cycle
# excerpt in src/diff/testdata/real, for comparing builds byte for byte: the
# review site (`--report site --diff ../old`, run in new/) and the map of its
# busiest airport, KARR, alone and over the older cycle, with their exit
# statuses. The maps' layout decides on the last bits of its arithmetic, so
# these are what differs first between processors and math libraries.
#
# Usage: tools/excerpt-outputs.sh OUT [--windows] RUNNER...
#   RUNNER...   the command that runs sidstar, with absolute paths (it runs in
#               a copy of the excerpt), e.g. qemu-aarch64 "$PWD/build/arm64/sidstar"
#   --windows   RUNNER runs sidstar.exe (under wine): the older cycle is
#               named with a backslash, as a Windows user names it
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$1
shift
old=../old
if [ "${1:-}" = --windows ]; then
  old='..\old'
  shift
fi

rm -rf "$out"
mkdir -p "$out/tree"
cp -r "$repo/src/diff/testdata/real/new" "$repo/src/diff/testdata/real/old" "$out/tree"
(
  cd "$out/tree/new"
  set +e
  "$@" --report site --diff "$old" >/dev/null
  echo "report: $?" >"$out/status.txt"
  "$@" --map KARR >"$out/KARR.svg"
  echo "map: $?" >>"$out/status.txt"
  "$@" --map KARR --diff "$old" >"$out/KARR-diff.svg"
  echo "map --diff: $?" >>"$out/status.txt"
)
mv "$out/tree/new/site" "$out/site"
rm -rf "$out/tree"
