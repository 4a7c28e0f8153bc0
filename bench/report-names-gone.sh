#!/usr/bin/env bash
# Measures `sidstar --report DIR` over an earlier report whose marker lists
# names no longer in DIR, as a report cut short leaves it (it lists every
# page it meant to write): for each count G (default 1000, 2000 and 4000),
# the report over the site with G listed names gone, against the same report
# without them, in turns. Prints the medians and their ratio.
#
# Usage: bench/report-names-gone.sh [--airports N] [--gone "G ..."] [--runs N] [--sidstar PATH]
#   --airports N    airports of the generated tree (default 1000)
#   --gone "G ..."  the counts of listed names gone (default "1000 2000 4000")
#   --runs N        pairs per count (default 5)
#   --sidstar PATH  the binary to measure (default: the bench preset's build)
#
# The tree goes to ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-names-gone}.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
usage='usage: bench/report-names-gone.sh [--airports N] [--gone "G ..."] [--runs N] [--sidstar PATH]'
runs=5 airports=1000 counts="1000 2000 4000" sidstar=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --airports) airports=$2; shift 2 ;;
    --gone) counts=$2; shift 2 ;;
    --sidstar) sidstar=$(realpath "$2") measured="with $2"; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ -n "$sidstar" ] || { bench_build; measured="on commit $(git rev-parse --short HEAD)"; }

bench_work_dir /tmp/sidstar-bench-names-gone
mkdir -p "$work/tree/sid"
# Small airports: one procedure of three points each, so the time is the
# folder's, not the pages'.
awk -v n="$airports" -v dir="$work/tree/sid" 'BEGIN {
  for (i = 0; i < n; i++) {
    key = sprintf("K%03d", i)
    file = dir "/" key ".txt"
    printf "P|%s1|ALL|\r\n", key >file
    for (p = 0; p < 3; p++) printf "S|PT%d|%d|%d|\r\n", p, 40000000 + p * 1000, -100000000 >file
    close(file)
  }
}'
cd "$work/tree"
"$sidstar" --report site

# The marker lists what the last report wrote; the names gone are put back
# before each report that measures them.
with_names_gone() {
  awk -v g="$1" 'BEGIN { for (i = 0; i < g; i++) printf "GONE%05d.html\n", i }' \
    >>site/.sidstar-report
}

echo "Measured $(date -u +%Y-%m-%d) $measured, $airports airports, $runs pairs each:"
echo
echo "| listed names gone | report without them | report with them | with / without |"
echo "|---|---|---|---|"
for gone in $counts; do
  : >"$work/pairs"
  for ((i = 1; i <= runs; i++)); do
    measure "$sidstar" --report site >"$work/m" && read -r plain _ <"$work/m"
    with_names_gone "$gone"
    measure "$sidstar" --report site >"$work/m" && read -r with _ <"$work/m"
    echo "$plain $with" | tee -a "$work/pairs" >&2
  done
  printf '| %d | %.3f s | %.3f s | %.2f |\n' "$gone" \
    "$(awk '{ print $1 }' "$work/pairs" | median)" "$(awk '{ print $2 }' "$work/pairs" | median)" \
    "$(awk '{ print $2 / $1 }' "$work/pairs" | median)"
done
