#!/usr/bin/env bash
# Measures what the number of regions costs: the same 12,000 small source
# files once spread over some 3,400 regions and once over 2, and 30,000
# sources of one region each. The cost of a run should follow its data, not
# its number of regions (region files in Sid_Star).
#
# Usage: bench/many-regions.sh [--runs N] [--sidstar PATH]
#   --runs N        timed runs per tree (default 3); the median is reported
#   --sidstar PATH  the binary to measure (default: the bench preset's build)
#
# Trees are made under ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-regions} and
# removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh

runs=3 sidstar=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --sidstar) sidstar=$2; shift 2 ;;
    *) echo "usage: bench/many-regions.sh [--runs N] [--sidstar PATH]" >&2; exit 2 ;;
  esac
done
if [ -z "$sidstar" ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench >/dev/null
  sidstar=$PWD/build/bench/sidstar
fi

bench_work_dir /tmp/sidstar-bench-regions

# make_tree FOLDER FILES REGIONS: FILES SID sources of two procedures each,
# source i in region i mod REGIONS. Region keys are two bytes that stay
# distinct when letter case is folded: every printable ASCII byte but the
# lower-case letters, "/" and "\", and every byte from 128 on, 194 * 194 keys.
make_tree() {
  mkdir -p "$1/sid"
  LC_ALL=C awk -v folder="$1/sid" -v files="$2" -v regions="$3" 'BEGIN {
    for (b = 33; b < 256; b++) if (!(b >= 97 && b <= 122 || b == 47 || b == 92 || b == 127)) key[n++] = sprintf("%c", b)
    content = "P|DEP1A|24|\r\nS|ALPHA|55972778|037414722|\r\nP|DEP1B|06|\r\nS|BRAVO|55123456|037654321|\r\n"
    for (i = 0; i < files; i++) {
      r = i % regions
      name = folder "/" key[int(r / n)] key[r % n] sprintf("%05d", i) ".txt"
      printf "%s", content > name
      close(name)
    }
  }'
}

# time_runs FOLDER: the median wall time of $runs runs of sidstar there.
time_runs() {
  local start end
  cd "$1"
  "$sidstar" || { echo "sidstar failed in $1" >&2; exit 1; }
  for ((r = 0; r < runs; r++)); do
    sync
    start=$EPOCHREALTIME
    "$sidstar" || { echo "sidstar failed in $1" >&2; exit 1; }
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
  done | median
  cd - >/dev/null
}

declare -A trees=([two]="12000 2" [many]="12000 3400" [single]="30000 30000")
for tree in two many single; do
  read -r files regions <<<"${trees[$tree]}"
  make_tree "$work/$tree" "$files" "$regions"
  seconds=$(time_runs "$work/$tree")
  made=$(find "$work/$tree/Sid_Star" -type f | wc -l)
  echo "$tree $files $made $seconds"
  rm -rf "${work:?}/$tree"
done | tee "$work/results" >&2

awk '{ t[$1] = $4; f[$1] = $2; r[$1] = $3 }
  END {
    printf "| tree | sources | region files | sidstar |\n|---|---|---|---|\n"
    printf "| %d sources in %d regions | %d | %d | %.2f s |\n", f["two"], r["two"], f["two"], r["two"], t["two"]
    printf "| %d sources in %d regions | %d | %d | %.2f s |\n", f["many"], r["many"], f["many"], r["many"], t["many"]
    printf "| %d sources of one region each | %d | %d | %.2f s |\n", f["single"], f["single"], r["single"], t["single"]
    printf "\nMany regions against two, same sources: %.2fx the time; 30,000 one-file regions: %.2fx the time of 12,000 sources in two regions.\n",
      t["many"] / t["two"], t["single"] / t["two"]
  }' "$work/results"
