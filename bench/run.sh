#!/usr/bin/env bash
# Measures sidstar against the I/O floor on generated world-sized trees and
# keeps docs/performance.md and docs/performance.svg current.
#
# Usage: bench/run.sh [--runs N] [--no-docs] [--keep]
#   --runs N    timed sidstar/floor pairs per tree size (default 15 at 1x, 5 at
#               4x, 5 at 16x; N replaces all three)
#   --no-docs   print the figures only; leave docs/ alone
#   --keep      keep the generated trees in $SIDSTAR_BENCH_DIR
#
# Trees are generated under ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench} (about
# 4 GB at the peak), never in the repository, and removed at the end.
# Runs of sidstar and the floor alternate, so load from other work on the
# machine falls on both alike; every figure is a median.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
repo=$PWD

runs_override="" update_docs=1 keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs_override=$2; shift 2 ;;
    --no-docs) update_docs=0; shift ;;
    --keep) keep=1; shift ;;
    *) echo "usage: bench/run.sh [--runs N] [--no-docs] [--keep]" >&2; exit 2 ;;
  esac
done

install_missing() {
  local missing=()
  for package in "$@"; do dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package"); done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
install_missing cmake ninja-build g++ time gnuplot-nox

bench_build

bench_work_dir /tmp/sidstar-bench "$keep"


# The floor must write exactly what sidstar writes, file by file.
check_same_sizes() {
  (cd Sid_Star && find . -type f -printf '%p %s\n' | sort) >"$work/sizes.$1"
}

results=$work/results
: >"$results"
for scale in 1 4 16; do
  case $scale in 1) runs=15 ;; 4) runs=5 ;; 16) runs=5 ;; esac
  [ -z "$runs_override" ] || runs=$runs_override
  tree=$work/x$scale
  echo "== ${scale}x: generating $tree" >&2
  "$gen" "$tree" --scale "$scale" >&2
  source_mb=$(du -sm --apparent-size "$tree/sid" "$tree/star" | awk '{ s += $1 } END { print s }')
  cd "$tree"
  "$sidstar" && check_same_sizes sidstar   # also warms the page cache
  "$floor" && check_same_sizes floor
  cmp -s "$work/sizes.sidstar" "$work/sizes.floor" ||
    { echo "floor and sidstar wrote different sizes at ${scale}x" >&2; exit 1; }
  : >"$work/pairs"
  for ((i = 1; i <= runs; i++)); do
    measure "$sidstar" >"$work/m" && read -r s_time s_rss <"$work/m"
    measure "$floor" >"$work/m" && read -r f_time f_rss <"$work/m"
    echo "$s_time $s_rss $f_time $f_rss" | tee -a "$work/pairs" >&2
  done
  cd "$repo"
  s_med=$(awk '{ print $1 }' "$work/pairs" | median)
  f_med=$(awk '{ print $3 }' "$work/pairs" | median)
  ratio=$(awk '{ print $1 / $3 }' "$work/pairs" | median)
  # The fastest run of each is the one least slowed by other work on the
  # machine: their ratio is a second reading, steadier in busy periods.
  fastest_ratio=$(awk 'NR == 1 || $1 < s { s = $1 } NR == 1 || $3 < f { f = $3 } END { print s / f }' "$work/pairs")
  s_rss=$(awk '{ print $2 }' "$work/pairs" | sort -g | tail -1)
  f_rss=$(awk '{ print $4 }' "$work/pairs" | sort -g | tail -1)
  echo "$scale $source_mb $s_med $f_med $ratio $s_rss $f_rss $runs $fastest_ratio" >>"$results"
  rm -rf "$tree"
done

echo "== a single line of 1 GiB" >&2
mkdir -p "$work/line/sid" "$work/line/star"
head -c $((1 << 30)) /dev/zero | tr '\0' 'P' >"$work/line/sid/LINE.txt"
cd "$work/line"
measure "$sidstar" >"$work/m" && read -r line_time line_rss <"$work/m"
cd "$repo"
rm -rf "$work/line"

report=$work/report.md
{
  echo "Measured $(date -u +%Y-%m-%d) on commit $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo '+changes'):"
  echo "$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores, Linux $(uname -r),"
  echo "trees on $(df -T "$work" | awk 'NR == 2 { print $2 }')."
  echo
  echo "| tree | airports | source | sidstar | floor | sidstar / floor | peak RSS sidstar | peak RSS floor | runs |"
  echo "|---|---|---|---|---|---|---|---|---|"
  awk '{ printf "| %sx | %d | %d MB | %.2f s | %.2f s | %.3f | %.2f MiB | %.2f MiB | %d |\n",
         $1, 4000 * $1, $2, $3, $4, $5, $6 / 1024, $7 / 1024, $8 }' "$results"
  echo
  awk 'NR == 1 { s1 = $3; f1 = $4 } END {
         printf "Scaling, 16x the data: sidstar %.1fx the time, floor %.1fx.\n", $3 / s1, $4 / f1 }' "$results"
  awk '{ r = r sep sprintf("%.3f at %sx", $9, $1); sep = ", " } END {
         printf "Fastest run of sidstar / fastest run of the floor: %s.\n", r }' "$results"
  awk -v t="$line_time" -v r="$line_rss" 'BEGIN {
         printf "A source of a single 1 GiB line: sidstar peak RSS %.2f MiB (%.1f s).\n", r / 1024, t }'
  echo
  awk -v line_rss="$line_rss" '
    function verdict(ok) { return ok ? "met" : "**not met**" }
    NR == 1 { ratio1 = $5; s1 = $3 }
    { if ($6 > rss) rss = $6 }
    END {
      if (line_rss > rss) rss = line_rss
      printf "Targets: sidstar / floor at most 1.15 at 1x: %s (%.2f); ", verdict(ratio1 <= 1.15), ratio1
      printf "16x the data in at most 17x the time: %s (%.1fx); ", verdict($3 / s1 <= 17), $3 / s1
      printf "peak RSS under 4 MiB everywhere: %s (%.2f MiB at most).\n", verdict(rss < 4096), rss / 1024
    }' "$results"
} >"$report"
cat "$report"

[ $update_docs -eq 1 ] || exit 0
awk '{ print $2, $3, $4 }' "$results" >"$work/plot.dat"
gnuplot <<EOF
set terminal svg size 640,420 font "sans,12" background rgb "white"
set output "$repo/docs/performance.svg"
set title "Run time against data size (median of alternating runs)"
set xlabel "source data (MB)"
set ylabel "wall time (s)"
set logscale xy
set key top left
set grid
plot "$work/plot.dat" using 1:2 with linespoints pt 7 title "sidstar", \
     "$work/plot.dat" using 1:3 with linespoints pt 5 title "floor (I/O only)"
EOF
awk -v report="$report" '
  /<!-- figures: end -->/ { skipping = 0 }
  !skipping { print }
  /<!-- figures: begin -->/ { while ((getline line < report) > 0) print line; skipping = 1 }
' docs/performance.md >"$work/performance.md"
cp "$work/performance.md" docs/performance.md
echo "Updated docs/performance.md and docs/performance.svg" >&2
