#!/bin/sh
# The review site in a real browser: writes the report of the KDEN excerpt
# (plus a small airport with a point astray, for the findings), and of it
# against a previous cycle with one SID renumbered, and drives them with
# tools/browser-test/report.test.js and axe-core's accessibility rules
# (a11y.test.js); then the report of a tree whose file
# names hold bytes that links must encode, every link of it followed by
# tools/browser-test/links.test.js. Usage: run.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
sidstar=$(cd "$1" && pwd)/sidstar
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repo/src/report/testdata/kden" "$work/tree"
printf 'P|ASTRAY|ALL|\r\nS|NEAR1|39800000|-104700000|\r\nS|NEAR2|39900000|-104800000|\r\nS|NEAR3|39700000|-104600000|\r\nS|FLIP|39800000|104700000|\r\n' >"$work/tree/sid/KFND.txt"
# The previous cycle for the changes list: CONNR6 where the tree has CONNR7.
cp -r "$repo/src/report/testdata/kden" "$work/old"
sed 's/CONNR7/CONNR6/' "$repo/src/report/testdata/kden/sid/KDEN.txt" >"$work/old/sid/KDEN.txt"
cd "$work/tree"
"$sidstar" --report site
"$sidstar" --report changes --diff ../old
[ -d "$here/node_modules/puppeteer-core" ] && [ -d "$here/node_modules/axe-core" ] || (cd "$here" && npm ci --no-audit --no-fund)
node "$here/report.test.js" "$work/tree/site" "$work/tree/changes"
node "$here/a11y.test.js" "$work/tree/site" "$work/tree/changes"

# A key is a name's first four bytes: "K\303\2115" is K, a UTF-8 É and 5.
mkdir -p "$work/hostile/sid"
for name in 'K#1A' 'K?2B' 'K%3C' 'K:4D' "$(printf 'K\303\2115E')" 'KORD'; do
  printf 'P|ONE1|ALL|\r\nS|ALPHA|39800000|-104700000|\r\nS|BRAVO|39900000|-104800000|\r\n' \
    >"$work/hostile/sid/$name.txt"
done
cd "$work/hostile"
"$sidstar" --report site
node "$here/links.test.js" "$work/hostile/site" 6
