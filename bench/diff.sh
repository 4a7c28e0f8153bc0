#!/usr/bin/env bash
# Measures `sidstar --diff OLD` against a run on generated 1x trees and prints
# the figures for docs/performance.md.
#
# Usage: bench/diff.sh [--runs N]   (default 5 pairs per comparison)
#
# Two comparisons: a slice of changes (the 1x tree against a copy in which
# every 20th source file has its first Id renumbered, one procedure dropped
# and one coordinate moved), and a tree generated with another seed, where
# nearly every procedure is removed and another added. Each diff is timed
# against a run of the working tree, alternating, so load from other work on
# the machine falls on both alike; figures are medians, the peak RSS the
# largest. Trees go to ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-diff}.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
repo=$PWD
bench_runs "usage: bench/diff.sh [--runs N]" 5 "$@"

bench_build

bench_work_dir /tmp/sidstar-bench-diff
# A diff that finds changes exits with 1.
measure_ok_status=1


echo "== generating" >&2
"$gen" "$work/base" --scale 1 >&2
"$gen" "$work/reseeded" --scale 1 --seed 20240202 >&2
cp -r "$work/base" "$work/sliced"
# Every 20th file: the first run of digits of its first Id one higher, its
# second procedure header gone (its points join the first), the latitude of
# its first point 0.001 degrees further north.
find "$work/sliced/sid" "$work/sliced/star" -name '*.txt' | sort | awk 'NR % 20 == 0' |
  while read -r file; do
    perl -0777 -i -pe '
      s/^P\|([^|0-9]*)([0-9]+)/"P|$1" . ($2 + 1)/me;
      s/(\r?\n)P\|[^\r\n]*\r?\n/$1/ if /\nP\|/;
      s/^(S\|[^|]*\|)(-?)([0-9]{7,})/$1 . $2 . sprintf("%0*d", length($3), $3 + 1000)/me;
    ' "$file"
  done

compare() {  # name of the working tree, the OLD tree
  local tree=$work/$1 old=$2
  cd "$tree"
  "$sidstar" --diff "$old" | tail -1 >&2 || true
  : >"$work/pairs"
  for ((i = 1; i <= runs; i++)); do
    measure "$sidstar" >"$work/m" && read -r r_time r_rss <"$work/m"
    measure "$sidstar" --diff "$old" >"$work/m" && read -r d_time d_rss <"$work/m"
    echo "$r_time $r_rss $d_time $d_rss" | tee -a "$work/pairs" >&2
  done
  cd "$repo"
  printf '| %s | %.2f s | %.2f s | %.2f | %.2f MiB | %.2f MiB |\n' "$1" \
    "$(awk '{ print $1 }' "$work/pairs" | median)" "$(awk '{ print $3 }' "$work/pairs" | median)" \
    "$(awk '{ print $3 / $1 }' "$work/pairs" | median)" \
    "$(awk '{ print $2 }' "$work/pairs" | sort -g | tail -1 | awk '{ print $1 / 1024 }')" \
    "$(awk '{ print $4 }' "$work/pairs" | sort -g | tail -1 | awk '{ print $1 / 1024 }')"
}

echo "Measured $(date -u +%Y-%m-%d) on commit $(git rev-parse --short HEAD), $runs pairs each:"
echo
echo "| working tree against base | run | diff | diff / run | peak RSS run | peak RSS diff |"
echo "|---|---|---|---|---|---|"
compare sliced ../base
compare reseeded ../base
