#!/usr/bin/env bash
# Measures the import of an ARINC 424 file of a whole US cycle's size (the
# FAA's CIFP: some 400,000 records, 53 MB) against the floor of the same
# work, `cat` of the file and `cp -r` of the tree it makes, and checks that
# it grows linearly: a file of a quarter of the airports against the whole.
# Prints the figures for docs/performance.md: the median time of each, and
# of the processor time (user + system), which other work on a shared
# machine disturbs less, their ratios, and the peak RSS of the import.
#
# Usage: bench/import-arinc.sh [--runs N]   (default 9 rounds)
#
# The files come from bench/arinc/gen (from scratch, deterministic). Until
# `sidstar --import` reads ARINC 424, the import timed is bench/arinc/import,
# which does its work with the import's reader; once the command is wired,
# time `"$sidstar" --import FILE DIR` in its place. Import and floor
# alternate, so load from other work on the machine falls on both alike.
# Works under ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-arinc} (about 250 MB).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
bench_runs "usage: bench/import-arinc.sh [--runs N]" 9 "$@"
bench_build
measured="on commit $(git rev-parse --short HEAD)"
arinc_gen=$PWD/build/bench/bench/arinc-gen
import=$PWD/build/bench/bench/arinc-import
bench_work_dir /tmp/sidstar-bench-arinc
cd "$work"

"$arinc_gen" cycle.txt >cycle.records
"$arinc_gen" quarter.txt --airports 863 >quarter.records
"$import" cycle.txt tree >summary
files=$(find tree -type f | wc -l)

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
  timed "$import" cycle.txt imported >m && read -r whole whole_cpu <m
  rss=$(cat rss)
  timed bash -c 'cat cycle.txt >/dev/null && cp -r tree copy' >m && read -r floor floor_cpu <m
  timed "$import" quarter.txt imported >m && read -r quarter _ <m
  echo "$whole $floor $quarter $rss $whole_cpu $floor_cpu" | tee -a rounds >&2
done
column() { awk -v c="$1" '{ print $c }' rounds; }
echo "Measured $(date -u +%Y-%m-%d) $measured, $runs rounds: $(cut -d' ' -f1 cycle.records) records," \
  "$(($(stat -c %s cycle.txt) / 1000000)) MB, $files files written ($(du -sm tree | cut -f1) MB):"
echo
echo "| import | cat + cp -r | / floor | processor import | processor floor | import of a quarter | whole / quarter | peak RSS |"
echo "|---|---|---|---|---|---|---|---|"
printf '| %.3f s | %.3f s | %.2f | %.2f s | %.2f s | %.3f s | %.2f | %.1f MiB |\n' \
  "$(column 1 | median)" "$(column 2 | median)" "$(awk '{ print $1 / $2 }' rounds | median)" \
  "$(column 5 | median)" "$(column 6 | median)" \
  "$(column 3 | median)" "$(awk '{ print $1 / $3 }' rounds | median)" \
  "$(column 4 | sort -g | tail -1 | awk '{ print $1 / 1024 }')"
