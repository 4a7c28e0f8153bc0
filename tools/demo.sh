#!/usr/bin/env bash
# Builds sidstar and converts the example tree in examples/demo, then checks
# the result against examples/demo/expected.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r examples/demo/sid examples/demo/star "$work"/
(cd "$work" && "$OLDPWD/build/release/sidstar")
diff -r "$work/Sid_Star" examples/demo/expected
echo "Converted examples/demo into $(ls "$work/Sid_Star" | wc -l) region files, identical to examples/demo/expected:"
ls examples/demo/expected
