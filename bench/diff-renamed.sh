#!/usr/bin/env bash
# Measures `sidstar --diff OLD` (procedures, and lines with --lines) where one
# airport's SIDs are all renumbered, against a run of the same working tree,
# and prints the figures for docs/performance.md.
#
# Usage: bench/diff-renamed.sh [--runs N]   (default 3 rounds per size)
#
# For 10,000, 20,000 and 40,000 SIDs: a tree of one airport whose SIDs each
# have a name of their own (four letters, then a number) and one runway line
# of three points, and OLD the same with every number one lower. Every
# procedure and every line is then renumbered, the case where pairing each
# old one by a look at every new one grows as the square. Rounds alternate
# run, diff and diff --lines; figures are medians, the peak RSS the largest.
# Trees go to ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-renamed}.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
repo=$PWD
bench_runs "usage: bench/diff-renamed.sh [--runs N]" 3 "$@"

bench_build
bench_work_dir /tmp/sidstar-bench-renamed
# A diff that finds changes exits with 1.
measure_ok_status=1

# sids FILE COUNT NUMBER: COUNT SIDs, each numbered NUMBER.
sids() {
  awk -v count="$2" -v number="$3" 'BEGIN {
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    for (i = 0; i < count; i++) {
      name = ""; n = i
      for (k = 0; k < 4; k++) { name = substr(letters, n % 26 + 1, 1) name; n = int(n / 26) }
      printf "P|%s%d|RW%02d|\r\n", name, number, i % 36 + 1
      for (p = 0; p < 3; p++) {
        printf "S|%s%d|%d|%d|\r\n", substr(name, 1, 3), p, 40000000 + (i % 1000) * 100 + p * 1000,
          -100000000 - int(i / 1000) * 100 - p * 1000
      }
    }
  }' >"$1"
}

echo "Measured $(date -u +%Y-%m-%d) on commit $(git rev-parse --short HEAD), $runs rounds each:"
echo
echo "| SIDs renumbered | run | diff | diff / run | diff --lines | --lines / run | peak RSS run | peak RSS diff |"
echo "|---|---|---|---|---|---|---|---|"
for count in 10000 20000 40000; do
  rm -rf "$work/new" "$work/old"
  mkdir -p "$work/new/sid" "$work/old/sid"
  sids "$work/new/sid/KBIG.txt" "$count" 2
  sids "$work/old/sid/KBIG.txt" "$count" 1
  cd "$work/new"
  "$sidstar" --diff ../old | tail -1 >&2 || true
  : >"$work/rounds"
  for ((i = 1; i <= runs; i++)); do
    measure "$sidstar" >"$work/m" && read -r r_time r_rss <"$work/m"
    measure "$sidstar" --diff ../old >"$work/m" && read -r d_time d_rss <"$work/m"
    measure "$sidstar" --diff ../old --lines >"$work/m" && read -r l_time l_rss <"$work/m"
    echo "$r_time $r_rss $d_time $d_rss $l_time $l_rss" | tee -a "$work/rounds" >&2
  done
  cd "$repo"
  printf '| %d | %.2f s | %.2f s | %.2f | %.2f s | %.2f | %.2f MiB | %.2f MiB |\n' "$count" \
    "$(awk '{ print $1 }' "$work/rounds" | median)" "$(awk '{ print $3 }' "$work/rounds" | median)" \
    "$(awk '{ print $3 / $1 }' "$work/rounds" | median)" \
    "$(awk '{ print $5 }' "$work/rounds" | median)" "$(awk '{ print $5 / $1 }' "$work/rounds" | median)" \
    "$(awk '{ print $2 }' "$work/rounds" | sort -g | tail -1 | awk '{ print $1 / 1024 }')" \
    "$(awk '{ print ($4 > $6 ? $4 : $6) }' "$work/rounds" | sort -g | tail -1 | awk '{ print $1 / 1024 }')"
done
