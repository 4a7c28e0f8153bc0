#!/usr/bin/env bash
# Installs a build into a temporary prefix and converts examples/demo with the
# installed binary. Usage: tools/check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/bin/sidstar"
test -f "$work/prefix/share/man/man1/sidstar.1.gz"
test -f "$work/prefix/share/doc/sidstar/check.md"
mkdir "$work/run"
cp -r "$source/examples/demo/sid" "$source/examples/demo/star" "$work/run/"
(cd "$work/run" && "$work/prefix/bin/sidstar")
diff -r "$work/run/Sid_Star" "$source/examples/demo/expected"
echo "installed sidstar converted examples/demo as expected"
