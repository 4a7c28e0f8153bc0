#!/usr/bin/env bash
# Measures `sidstar --report DIR` against a run of the same source tree and
# prints the figures for docs/performance.md: the median of each and of their
# ratio, the largest page, and the peak RSS; then what the report cannot do
# without, as a ratio to the run: the check of the tree, and writing its pages
# (a copy of the site).
#
# Usage: bench/report.sh TREE [--runs N] [--sidstar PATH]
#   --runs N        pairs (default 5)
#   --sidstar PATH  the binary to measure (default: the bench preset's build)
#
# TREE is a folder with sid\ and star\ (a real cycle, say); it is copied, so
# neither the run's output folder nor the report lands in it. Run and report
# alternate, so load from other work on the machine falls on both alike. A
# report is timed into a new folder and again over itself ("rewritten"):
# ext4 writes a file's data out when a rename replaces another, so each page
# replaced waits for the disk.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_tree_copy "usage: bench/report.sh TREE [--runs N] [--sidstar PATH]" "$@"

: >"$work/pairs"
for ((i = 1; i <= runs; i++)); do
  measure "$sidstar" >"$work/m" && read -r r_time r_rss <"$work/m"
  # A new folder each round: deleting the last report just before would
  # make the file system search past the inodes it freed for every page.
  measure "$sidstar" --report "site-$i" >"$work/m" && read -r p_time p_rss <"$work/m"
  measure "$sidstar" --report "site-$i" >"$work/m" && read -r w_time w_rss <"$work/m"
  # What no report can do without: the check's findings, and the pages'
  # files (a copy of the site writes the same files, new).
  measure "$sidstar" --check >"$work/m" && read -r c_time c_rss <"$work/m"
  measure cp -r "site-$i" "copy-$i" >"$work/m" && read -r f_time f_rss <"$work/m"
  echo "$r_time $r_rss $p_time $p_rss $w_time $c_time $f_time" | tee -a "$work/pairs" >&2
done
pages=$(ls "site-$runs"/*.html | wc -l)
largest=$(ls -S "site-$runs"/*.html | sed -n 1p)
echo "Measured $(date -u +%Y-%m-%d) $measured, $runs pairs:"
echo
echo "| run | report | report / run | rewritten | rewritten / run | pages | largest page | peak RSS run | peak RSS report |"
echo "|---|---|---|---|---|---|---|---|---|"
printf '| %.2f s | %.2f s | %.2f | %.2f s | %.2f | %d | %s, %d KiB | %.2f MiB | %.2f MiB |\n' \
  "$(awk '{ print $1 }' "$work/pairs" | median)" "$(awk '{ print $3 }' "$work/pairs" | median)" \
  "$(awk '{ print $3 / $1 }' "$work/pairs" | median)" \
  "$(awk '{ print $5 }' "$work/pairs" | median)" "$(awk '{ print $5 / $1 }' "$work/pairs" | median)" \
  "$pages" "$(basename "$largest")" \
  "$(($(stat -c %s "$largest") / 1024))" \
  "$(awk '{ print $2 }' "$work/pairs" | sort -g | tail -1 | awk '{ print $1 / 1024 }')" \
  "$(awk '{ print $4 }' "$work/pairs" | sort -g | tail -1 | awk '{ print $1 / 1024 }')"
# Load from other work on a shared machine only ever adds time: the
# quickest of each is the least disturbed.
least() { awk -v c="$1" '{ print $c }' "$work/pairs" | sort -g | head -1; }
printf '\nQuickest of each: run %.3f s, report %.3f s (%.2f times the run), rewritten %.3f s (%.2f).\n' \
  "$(least 1)" "$(least 3)" "$(awk -v a="$(least 3)" -v b="$(least 1)" 'BEGIN { print a / b }')" \
  "$(least 5)" "$(awk -v a="$(least 5)" -v b="$(least 1)" 'BEGIN { print a / b }')"
echo
echo "| --check | copying the site | both / run |"
echo "|---|---|---|"
printf '| %.2f s | %.2f s | %.2f |\n' \
  "$(awk '{ print $6 }' "$work/pairs" | median)" "$(awk '{ print $7 }' "$work/pairs" | median)" \
  "$(awk '{ print ($6 + $7) / $1 }' "$work/pairs" | median)"
