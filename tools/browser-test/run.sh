#!/bin/sh
# The review site in a real browser: writes the report of the KDEN excerpt
# (plus a small airport with a point astray, for the findings) and drives it
# with tools/browser-test/report.test.js. Usage: run.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
sidstar=$(cd "$1" && pwd)/sidstar
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repo/src/report/testdata/kden" "$work/tree"
printf 'P|ASTRAY|ALL|\r\nS|NEAR1|39800000|-104700000|\r\nS|NEAR2|39900000|-104800000|\r\nS|NEAR3|39700000|-104600000|\r\nS|FLIP|39800000|104700000|\r\n' >"$work/tree/sid/KFND.txt"
cd "$work/tree"
"$sidstar" --report site
[ -d "$here/node_modules/puppeteer-core" ] || (cd "$here" && npm ci --no-audit --no-fund)
node "$here/report.test.js" "$work/tree/site"
