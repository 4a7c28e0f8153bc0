#!/bin/sh
# Remakes the screenshots of docs/report.md: the index and KDEN (whole and
# zoomed in) from the review site of a real cycle, and an invented airport at
# the South Pole whose procedures leave along the meridians.
# Usage: tools/screenshots.sh CYCLE_TREE   (a folder with sid\ and star\)
set -eu
[ $# -eq 1 ] || { echo "usage: tools/screenshots.sh CYCLE_TREE" >&2; exit 2; }
tree=$(cd "$1" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
sidstar=$repo/build/release/sidstar
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$tree" && "$sidstar" --report "$work/cycle" >/dev/null)

# NZSP: eight SIDs out along the meridians 0, 45, ... 315 degrees east, four
# STARs in along the ones between, fixes every 25 NM or so.
mkdir -p "$work/polar/sid" "$work/polar/star"
awk 'BEGIN {
  for (i = 0; i < 8; i++) {
    printf "P|POLE%d|ALL|\r\n", i + 1 > "'"$work"'/polar/sid/NZSP.txt"
    for (k = 1; k <= 4; k++)
      printf "S|P%d%02d|-%08d|%09d|\r\n", i + 1, k, (90 - 0.4 * k) * 1000000, (i * 45 > 180 ? i * 45 - 360 : i * 45) * 1000000 > "'"$work"'/polar/sid/NZSP.txt"
  }
  for (i = 0; i < 4; i++) {
    printf "P|SOUTH%d|ALL|\r\n", i + 1 > "'"$work"'/polar/star/NZSP.txt"
    for (k = 4; k >= 1; k--)
      printf "S|S%d%02d|-%08d|%09d|\r\n", i + 1, k, (90 - 0.45 * k) * 1000000, (i * 90 + 22.5 > 180 ? i * 90 + 22.5 - 360 : i * 90 + 22.5) * 1000000 > "'"$work"'/polar/star/NZSP.txt"
  }
}'
(cd "$work/polar" && "$sidstar" --report "$work/polar/site" >/dev/null)

[ -d "$repo/tools/browser-test/node_modules/puppeteer-core" ] ||
  (cd "$repo/tools/browser-test" && npm ci --no-audit --no-fund)
node "$repo/tools/browser-test/screenshots.js" "$repo/docs" \
  "report-index.png=$work/cycle/index.html,width=1100,height=900" \
  "report-kden.png=$work/cycle/KDEN.html" \
  "report-kden-zoomed.png=$work/cycle/KDEN.html,zoom=2" \
  "report-nzsp.png=$work/polar/site/NZSP.html,height=900"
