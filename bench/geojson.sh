#!/usr/bin/env bash
# Measures `sidstar --geojson` against a run of the same source tree and
# prints the figures for docs/performance.md: the median of each, of their
# ratio, and the peak RSS, with the collection written to /dev/null and to a
# file.
#
# Usage: bench/geojson.sh TREE [--runs N] [--sidstar PATH]
#   --runs N        rounds (default 5)
#   --sidstar PATH  the binary to measure (default: the bench preset's build)
#
# TREE is a folder with sid\ and star\ (a real cycle, say); it is copied, so
# the run's output folder does not land in it. Run and --geojson alternate,
# so load from other work on the machine falls on both alike.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_tree_copy "usage: bench/geojson.sh TREE [--runs N] [--sidstar PATH]" "$@"

: >"$work/rounds"
for ((i = 1; i <= runs; i++)); do
  measure "$sidstar" >"$work/m" && read -r r_time r_rss <"$work/m"
  measure "$sidstar" --geojson >"$work/m" && read -r g_time g_rss <"$work/m"
  # The same into a file, as a user keeps it (the shell that redirects
  # costs a few milliseconds).
  rm -f "$work/out.geojson"
  measure bash -c 'exec "$0" --geojson >"$1"' "$sidstar" "$work/out.geojson" >"$work/m" &&
    read -r f_time f_rss <"$work/m"
  echo "$r_time $r_rss $g_time $g_rss $f_time $f_rss" | tee -a "$work/rounds" >&2
done
column() { awk -v c="$1" '{ print $c }' "$work/rounds"; }
most_mib() { column "$1" | sort -g | tail -1 | awk '{ print $1 / 1024 }'; }
echo "Measured $(date -u +%Y-%m-%d) $measured, $runs rounds:"
echo
echo "| run | --geojson | / run | to a file | / run | output | peak RSS run | peak RSS --geojson |"
echo "|---|---|---|---|---|---|---|---|"
printf '| %.3f s | %.3f s | %.2f | %.3f s | %.2f | %.1f MB | %.2f MiB | %.2f MiB |\n' \
  "$(column 1 | median)" "$(column 3 | median)" "$(awk '{ print $3 / $1 }' "$work/rounds" | median)" \
  "$(column 5 | median)" "$(awk '{ print $5 / $1 }' "$work/rounds" | median)" \
  "$(awk -v s="$(stat -c %s "$work/out.geojson")" 'BEGIN { print s / 1e6 }')" \
  "$(most_mib 2)" "$(most_mib 4)"
# Load from other work on a shared machine only ever adds time: the
# quickest of each is the least disturbed.
least() { column "$1" | sort -g | head -1; }
printf '\nQuickest of each: run %.3f s, --geojson %.3f s (%.2f times the run), to a file %.3f s (%.2f).\n' \
  "$(least 1)" "$(least 3)" "$(awk -v a="$(least 3)" -v b="$(least 1)" 'BEGIN { print a / b }')" \
  "$(least 5)" "$(awk -v a="$(least 5)" -v b="$(least 1)" 'BEGIN { print a / b }')"
