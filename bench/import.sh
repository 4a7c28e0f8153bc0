#!/usr/bin/env bash
# Measures `sidstar --import` of a whole tree of procedure XML against
# `xmllint --noout` parsing the same files in one process, and prints the
# figures for docs/performance.md: the median time of each, of their ratio,
# the processor time (user + system) of each, which other work on a shared
# machine disturbs less than the time, and the peak RSS of each.
#
# Usage: bench/import.sh XML_TREE [--runs N] [--sidstar PATH]
#   --runs N        rounds (default 5)
#   --sidstar PATH  the binary to measure (default: the bench preset's build)
#
# XML_TREE is a folder of *.procedures.xml files at any depth (a cycle's
# Airports/ tree, say); it is only read. The import writes into a scratch
# folder, removed after each round. Import and xmllint alternate, so load
# from other work on the machine falls on both alike.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
usage="usage: bench/import.sh XML_TREE [--runs N] [--sidstar PATH]"
bench_options "$usage" "$@"
command -v xmllint >/dev/null || { echo "xmllint missing: tools/install-deps.sh test" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files the import reads, as it finds them: links not followed.
find "$tree" -type f -iname '*.procedures.xml' | sort >"$work/files"
files=$(wc -l <"$work/files")
bytes=$(xargs -d '\n' cat <"$work/files" | wc -c)

cd "$work"
# timed COMMAND...: "seconds cpu_seconds peak_rss_kib" of one run, after
# writing out the dirty pages of earlier runs.
timed() {
  sync
  /usr/bin/time -f '%e %U %S %M' -o times "$@" >/dev/null 2>err || {
    echo "$* failed: $(tail -1 err)" >&2
    exit 1
  }
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' times
}
: >rounds
for ((i = 1; i <= runs; i++)); do
  timed "$sidstar" --import "$tree" imported >m && read -r i_time i_cpu i_rss <m
  rm -rf imported
  timed bash -c 'mapfile -t f <"$0" && exec xmllint --noout "${f[@]}"' "$work/files" >m &&
    read -r x_time x_cpu x_rss <m
  echo "$i_time $i_cpu $i_rss $x_time $x_cpu $x_rss" | tee -a rounds >&2
done
column() { awk -v c="$1" '{ print $c }' rounds; }
most_mib() { column "$1" | sort -g | tail -1 | awk '{ print $1 / 1024 }'; }
least() { column "$1" | sort -g | head -1; }
echo "Measured $(date -u +%Y-%m-%d) $measured, $runs rounds, $files files, $((bytes / 1000000)) MB of XML:"
echo
echo "| --import | xmllint --noout | / xmllint | processor --import | processor xmllint | / xmllint | peak RSS --import | peak RSS xmllint |"
echo "|---|---|---|---|---|---|---|---|"
printf '| %.2f s | %.2f s | %.2f | %.2f s | %.2f s | %.2f | %.2f MiB | %.2f MiB |\n' \
  "$(column 1 | median)" "$(column 4 | median)" "$(awk '{ print $1 / $4 }' rounds | median)" \
  "$(column 2 | median)" "$(column 5 | median)" "$(awk '{ print $2 / $5 }' rounds | median)" \
  "$(most_mib 3)" "$(most_mib 6)"
printf '\nQuickest of each: --import %.2f s, xmllint %.2f s (%.2f).\n' \
  "$(least 1)" "$(least 4)" "$(awk -v a="$(least 1)" -v b="$(least 4)" 'BEGIN { print a / b }')"
