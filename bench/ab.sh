#!/usr/bin/env bash
# Compares two builds of sidstar on the generated 1x tree, each against the
# I/O floor: A, floor, B, floor, then B, floor, A, floor, and so on, so that
# load from other work on the machine falls on both builds alike.
#
# Usage: bench/ab.sh [--runs N] [--scale N] SIDSTAR_A SIDSTAR_B
#   --runs N   rounds, each timing A and B once (default 9)
#   --scale N  tree size as in bench/run.sh (default 1)
#
# Prints, for A and B, the median run time and the median ratio to the floor
# run right after it, and the median of the pairwise B / A ratios. The floor
# and the generator are the bench preset's. Trees are made under
# ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-ab} and removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh

runs=9 scale=1
while [ $# -gt 2 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || { echo "usage: bench/ab.sh [--runs N] [--scale N] SIDSTAR_A SIDSTAR_B" >&2; exit 2; }
a=$(realpath "$1") b=$(realpath "$2")

cmake --preset bench >/dev/null
cmake --build --preset bench --target sidstar_bench_gen sidstar_bench_floor >/dev/null
floor=$PWD/build/bench/bench/floor

bench_work_dir /tmp/sidstar-bench-ab

build/bench/bench/gen "$work/tree" --scale "$scale" >&2
cd "$work/tree"
"$a" && mv Sid_Star "$work/by_a"
"$b" && { diff -r "$work/by_a" Sid_Star >/dev/null || { echo "A and B wrote different bytes" >&2; exit 1; }; }
rm -rf "$work/by_a"

# "wall_seconds cpu_seconds" of one run, after the dirty pages of the run
# before are written. The processor time (user and system) is the steadier
# reading: the disk's and other work's delays fall on the wall time alone.
seconds() {
  local start
  sync
  start=$EPOCHREALTIME
  /usr/bin/time -f '%U %S' -o "$work/cpu" "$1" || { echo "$1 failed" >&2; exit 1; }
  awk -v s="$start" -v e="$EPOCHREALTIME" '{ printf "%.4f %.2f", e - s, $1 + $2 }' "$work/cpu"
}

# One line per build timed: "A|B wall cpu floor_wall floor_cpu".
timed_pair() { echo "$1 $(seconds "$2") $(seconds "$floor")"; }
: >"$work/pairs"
for ((i = 1; i <= runs; i++)); do
  if ((i % 2)); then first=(A "$a") second=(B "$b"); else first=(B "$b") second=(A "$a"); fi
  timed_pair "${first[@]}" | tee -a "$work/pairs" >&2
  timed_pair "${second[@]}" | tee -a "$work/pairs" >&2
done

column_median() { awk -v b="$1" "\$1 == b { print $2 }" "$work/pairs" | median; }
for build in A B; do
  printf '%s: wall %.3f s, ratio to the floor %.3f; processor %.2f s, floor %.2f s (medians of %d runs)\n' \
    $build "$(column_median $build '$2')" "$(column_median $build '$2 / $4')" \
    "$(column_median $build '$3')" "$(column_median $build '$5')" "$runs"
done
# Each round's A and B ran next to each other: their ratio is the direct reading.
for column in 2 3; do
  awk -v c=$column '$1 == "A" { a[++na] = $c } $1 == "B" { b[++nb] = $c }
    END { for (i = 1; i <= na; i++) print b[i] / a[i] }' "$work/pairs" | median
done | paste -sd' ' | awk '{ printf "B / A, median of the rounds: wall %.3f, processor %.3f\n", $1, $2 }'
