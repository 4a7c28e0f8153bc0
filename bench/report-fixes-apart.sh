#!/usr/bin/env bash
# Measures `sidstar --report DIR` on one airport whose every fix is placed
# twice, apart: each of N fixes (default 12,000) lies in one procedure and,
# 0.6 NM further north, in another, so the check finds N fixes placed
# elsewhere, each with the position of its point, and the page links each
# finding to its dot. Timed against a run, `--check` and `--map` of the same
# tree, in turns; prints the medians and the peak RSS.
#
# Usage: bench/report-fixes-apart.sh [--fixes N] [--runs N]   (default 5 rounds)
#
# The tree goes to ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-fixes-apart}.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
repo=$PWD
runs=5 fixes=12000
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --fixes) fixes=$2; shift 2 ;;
    *) echo "usage: bench/report-fixes-apart.sh [--fixes N] [--runs N]" >&2; exit 2 ;;
  esac
done

bench_build

bench_work_dir /tmp/sidstar-bench-fixes-apart
mkdir -p "$work/tree/sid"
# 100 fixes a procedure on a grid of 0.02 degrees (1.2 NM); the second pass
# places each 0.01 degrees further north.
awk -v n="$fixes" 'BEGIN {
  for (pass = 0; pass < 2; pass++) {
    for (p = 0; p * 100 < n; p++) {
      printf "P|APART%d.%05d|ALL|\r\n", pass, p
      for (i = p * 100; i < (p + 1) * 100 && i < n; i++) {
        printf "S|F%05d|%d|%d|\r\n", i, 40000000 + int(i / 100) * 20000 + pass * 10000,
          -100000000 + (i % 100) * 20000
      }
    }
  }
}' >"$work/tree/sid/KBIG.txt"
cd "$work/tree"
findings=$("$sidstar" --check | grep -c 'placed\|lies' || true)
echo "== $fixes fixes placed apart, $findings findings" >&2

: >"$work/rounds"
for ((i = 1; i <= runs; i++)); do
  measure "$sidstar" >"$work/m" && read -r r_time r_rss <"$work/m"
  # The check ends with 1 when it warns.
  measure_ok_status=1 measure "$sidstar" --check >"$work/m" && read -r c_time c_rss <"$work/m"
  measure "$sidstar" --map KBIG >"$work/m" && read -r m_time m_rss <"$work/m"
  measure "$sidstar" --report "site-$i" >"$work/m" && read -r p_time p_rss <"$work/m"
  echo "$r_time $c_time $m_time $p_time $p_rss" | tee -a "$work/rounds" >&2
done
echo "Measured $(date -u +%Y-%m-%d) on commit $(git -C "$repo" rev-parse --short HEAD), $runs rounds:"
echo
echo "| fixes | run | --check | --map | report | report / run | report / (check + map) | peak RSS report |"
echo "|---|---|---|---|---|---|---|---|"
printf '| %d | %.2f s | %.2f s | %.2f s | %.2f s | %.1f | %.2f | %.2f MiB |\n' "$fixes" \
  "$(awk '{ print $1 }' "$work/rounds" | median)" "$(awk '{ print $2 }' "$work/rounds" | median)" \
  "$(awk '{ print $3 }' "$work/rounds" | median)" "$(awk '{ print $4 }' "$work/rounds" | median)" \
  "$(awk '{ print $4 / $1 }' "$work/rounds" | median)" \
  "$(awk '{ print $4 / ($2 + $3) }' "$work/rounds" | median)" \
  "$(awk '{ print $5 }' "$work/rounds" | sort -g | tail -1 | awk '{ print $1 / 1024 }')"
