#!/usr/bin/env bash
# Measures `sidstar --import FILE DIR` of an ARINC 424 file of a whole US
# cycle's size (the FAA's CIFP: some 400,000 records, 53 MB) against the
# floor of the same work, `cat` of the file and `cp -r` of the tree it
# makes, and checks that it grows linearly: a file of a quarter of the
# airports against the whole. Prints the figures for docs/performance.md:
# the median time of each, and of the processor time (user + system), which
# other work on a shared machine disturbs less, their ratios, the peak RSS
# of the import, and whether the targets are met.
#
# Usage: bench/import-arinc.sh [--runs N] [--sidstar PATH]
#   --runs N        rounds (default 9)
#   --sidstar PATH  the binary to measure (default: the bench preset's build)
#
# The files come from bench/arinc/gen (from scratch, deterministic). Import
# and floor alternate, so load from other work on the machine falls on both
# alike. Works under ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-arinc} (about
# 250 MB).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_flags "usage: bench/import-arinc.sh [--runs N] [--sidstar PATH]" 9 "$@"
bench_build
arinc_gen=$PWD/build/bench/bench/arinc-gen
bench_work_dir /tmp/sidstar-bench-arinc
cd "$work"

"$arinc_gen" cycle.txt >cycle.records
"$arinc_gen" quarter.txt --airports 863 >quarter.records
"$sidstar" --import cycle.txt tree >summary
"$sidstar" --import quarter.txt quarter-tree >quarter-summary
files=$(find tree -type f | wc -l)
airports() { sed -n 's/^airports: //p' "$1"; }

: >rounds
# timed COMMAND...: "seconds processor_seconds" of one run, then it is
# undone; the peak RSS goes to the file rss.
timed() {
  local start end
  sync
  start=$EPOCHREALTIME
  /usr/bin/time -f '%U %S %M' -o times "$@" >/dev/null 2>err || {
    echo "$* failed: $(tail -1 err)" >&2
    exit 1
  }
  end=$EPOCHREALTIME
  rm -rf imported copy
  awk '{ print $3 }' times >rss
  awk -v s="$start" -v e="$end" '{ printf "%.4f %.2f\n", e - s, $1 + $2 }' times
}
for ((i = 1; i <= runs; i++)); do
  timed "$sidstar" --import cycle.txt imported >m && read -r whole whole_cpu <m
  rss=$(cat rss)
  timed bash -c 'cat cycle.txt >/dev/null && cp -r tree copy' >m && read -r floor floor_cpu <m
  timed "$sidstar" --import quarter.txt imported >m && read -r quarter _ <m
  echo "$whole $floor $quarter $rss $whole_cpu $floor_cpu" | tee -a rounds >&2
done
column() { awk -v c="$1" '{ print $c }' rounds; }
least() { column "$1" | sort -g | head -1; }
ratio=$(awk '{ print $1 / $2 }' rounds | median)
growth=$(awk '{ print $1 / $3 }' rounds | median)
peak=$(column 4 | sort -g | tail -1 | awk '{ print $1 / 1024 }')
echo "Measured $(date -u +%Y-%m-%d) $measured, $runs rounds: $(cut -d' ' -f1 cycle.records) records," \
  "$(($(stat -c %s cycle.txt) / 1000000)) MB, $(airports summary) airports imported, $files files" \
  "written ($(du -sm tree | cut -f1) MB); the quarter $(cut -d' ' -f1 quarter.records) records," \
  "$(airports quarter-summary) airports:"
echo
echo "| import | cat + cp -r | / floor | processor import | processor floor | import of a quarter | whole / quarter | peak RSS |"
echo "|---|---|---|---|---|---|---|---|"
printf '| %.3f s | %.3f s | %.2f | %.2f s | %.2f s | %.3f s | %.2f | %.1f MiB |\n' \
  "$(column 1 | median)" "$(column 2 | median)" "$ratio" \
  "$(column 5 | median)" "$(column 6 | median)" \
  "$(column 3 | median)" "$growth" "$peak"
printf '\nQuickest of each: import %.3f s, floor %.3f s (%.2f), quarter %.3f s (%.2f).\n' \
  "$(least 1)" "$(least 2)" "$(awk -v a="$(least 1)" -v b="$(least 2)" 'BEGIN { print a / b }')" \
  "$(least 3)" "$(awk -v a="$(least 1)" -v b="$(least 3)" 'BEGIN { print a / b }')"
met() { awk -v v="$1" -v most="$2" 'BEGIN { print (v <= most) ? "met" : "missed" }'; }
printf 'Targets: import / floor at most 2: %s (%.2f); the whole in at most 4.4 times the quarter: %s (%.2f); peak RSS at most 64 MiB: %s (%.1f MiB).\n' \
  "$(met "$ratio" 2)" "$ratio" "$(met "$growth" 4.4)" "$growth" "$(met "$peak" 64)" "$peak"
