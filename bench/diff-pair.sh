#!/usr/bin/env bash
# Measures `sidstar --diff OLD` (procedures, and lines with --lines) on a pair
# of real trees, against a run of the newer one, and prints the figures for
# docs/performance.md.
#
# Usage: bench/diff-pair.sh OLD_TREE NEW_TREE [--runs N]   (default 15 rounds)
#
# Both trees are copied (a run writes Sid_Star into its tree); rounds
# alternate run, diff and diff --lines, so load from other work on the
# machine falls on all alike; figures are medians, the peak RSS the largest.
# Copies go to ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-pair}.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: bench/diff-pair.sh OLD_TREE NEW_TREE [--runs N]" >&2; exit 2; }
old_tree=$(cd "$1" && pwd)
new_tree=$(cd "$2" && pwd)
shift 2
cd "$(dirname "$0")/.."
. bench/lib.sh
repo=$PWD
bench_runs "usage: bench/diff-pair.sh OLD_TREE NEW_TREE [--runs N]" 15 "$@"

bench_build
bench_work_dir /tmp/sidstar-bench-pair
# A diff that finds changes exits with 1.
measure_ok_status=1
mkdir -p "$work/old" "$work/new"
cp -r "$old_tree/sid" "$old_tree/star" "$work/old/"
cp -r "$new_tree/sid" "$new_tree/star" "$work/new/"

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
echo "Measured $(date -u +%Y-%m-%d) on commit $(git rev-parse --short HEAD), $runs rounds:"
echo
echo "| run | diff | diff / run | diff --lines | --lines / run | peak RSS run | peak RSS diff | peak RSS --lines |"
echo "|---|---|---|---|---|---|---|---|"
printf '| %.3f s | %.3f s | %.2f | %.3f s | %.2f | %.2f MiB | %.2f MiB | %.2f MiB |\n' \
  "$(awk '{ print $1 }' "$work/rounds" | median)" "$(awk '{ print $3 }' "$work/rounds" | median)" \
  "$(awk '{ print $3 / $1 }' "$work/rounds" | median)" \
  "$(awk '{ print $5 }' "$work/rounds" | median)" "$(awk '{ print $5 / $1 }' "$work/rounds" | median)" \
  "$(awk '{ print $2 }' "$work/rounds" | sort -g | tail -1 | awk '{ print $1 / 1024 }')" \
  "$(awk '{ print $4 }' "$work/rounds" | sort -g | tail -1 | awk '{ print $1 / 1024 }')" \
  "$(awk '{ print $6 }' "$work/rounds" | sort -g | tail -1 | awk '{ print $1 / 1024 }')"
