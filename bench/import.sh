#!/usr/bin/env bash
# Measures `sidstar --import` of a whole tree of procedure XML against
# `xmllint --noout` parsing the same files in one process, and prints the
# figures for docs/performance.md: the median time of each, of their ratio,
# the processor time (user + system) of each, which other work on a shared
# machine disturbs less than the time, and the peak RSS of each.
#
# Usage: bench/import.sh XML_TREE|--many [--runs N] [--sidstar PATH]
#   --many          instead of a tree, one flat folder each of 5,000, 10,000
#                   and 20,000 small documents, one airport each: how the
#                   time grows with the number of airports
#   --runs N        rounds (default 5)
#   --sidstar PATH  the binary to measure (default: the bench preset's build)
#
# XML_TREE is a folder of *.procedures.xml files at any depth (a cycle's
# Airports/ tree, say); it is only read. The import writes into a scratch
# folder, removed after each round. Import and xmllint alternate, so load
# from other work on the machine falls on both alike.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
usage="usage: bench/import.sh XML_TREE|--many [--runs N] [--sidstar PATH]"
command -v xmllint >/dev/null || { echo "xmllint missing: tools/install-deps.sh test" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
many_counts=(5000 10000 20000)

# flat_tree COUNT FOLDER: COUNT documents in FOLDER, each of one airport
# (K000, K001, ... in base 36) with a SID and a STAR of one point.
flat_tree() {
  local digits=0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ i key
  mkdir "$2"
  for ((i = 0; i < $1; i++)); do
    key=K${digits:i / 1296 % 36:1}${digits:i / 36 % 36:1}${digits:i % 36:1}
    printf '<ProceduresDB><Airport ICAOcode="%s"><Sid Name="D1" Runways="09"><Sid_Waypoint>%s</Sid_Waypoint></Sid><Star Name="A1" Runways="27"><Star_Waypoint>%s</Star_Waypoint></Star></Airport></ProceduresDB>\n' \
      "$key" "<Name>FIX</Name><Latitude>1</Latitude><Longitude>2</Longitude>" \
      "<Name>FIX</Name><Latitude>1</Latitude><Longitude>2</Longitude>" >"$2/$key.procedures.xml"
  done
}

many=0
if [ "${1:-}" = --many ]; then
  many=1
  shift
  for n in "${many_counts[@]}"; do flat_tree "$n" "$work/flat-$n"; done
  bench_options "$usage" "$work" "$@"
else
  bench_options "$usage" "$@"
fi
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
# measure_tree TREE: `runs` rounds of the import and xmllint on TREE, one
# line each in the file `rounds`; sets `files` and `bytes` of TREE.
measure_tree() {
  # The files the import reads, as it finds them: links not followed.
  find "$1" -type f -iname '*.procedures.xml' | sort >files
  files=$(wc -l <files)
  bytes=$(xargs -d '\n' cat <files | wc -c)
  : >rounds
  local i i_time i_cpu i_rss x_time x_cpu x_rss
  for ((i = 1; i <= runs; i++)); do
    timed "$sidstar" --import "$1" imported >m && read -r i_time i_cpu i_rss <m
    rm -rf imported
    timed bash -c 'mapfile -t f <"$0" && exec xmllint --noout "${f[@]}"' "$work/files" >m &&
      read -r x_time x_cpu x_rss <m
    echo "$i_time $i_cpu $i_rss $x_time $x_cpu $x_rss" | tee -a rounds >&2
  done
}
column() { awk -v c="$1" '{ print $c }' rounds; }
most_mib() { column "$1" | sort -g | tail -1 | awk '{ print $1 / 1024 }'; }
least() { column "$1" | sort -g | head -1; }
# The medians of `rounds` as the cells of a table row.
row() {
  printf '| %.2f s | %.2f s | %.2f | %.2f s | %.2f s | %.2f | %.2f MiB | %.2f MiB |\n' \
    "$(column 1 | median)" "$(column 4 | median)" "$(awk '{ print $1 / $4 }' rounds | median)" \
    "$(column 2 | median)" "$(column 5 | median)" "$(awk '{ print $2 / $5 }' rounds | median)" \
    "$(most_mib 3)" "$(most_mib 6)"
}
header="--import | xmllint --noout | / xmllint | processor --import | processor xmllint | / xmllint | peak RSS --import | peak RSS xmllint |"
rule="|---|---|---|---|---|---|---|---|"

if [ $many -eq 1 ]; then
  echo "Measured $(date -u +%Y-%m-%d) $measured, $runs rounds, one flat folder of small documents each:"
  echo
  echo "| airports | $header"
  echo "|---$rule"
  for n in "${many_counts[@]}"; do
    measure_tree "$work/flat-$n"
    printf '| %s ' "$n"
    row
  done
  exit
fi
measure_tree "$tree"
echo "Measured $(date -u +%Y-%m-%d) $measured, $runs rounds, $files files, $((bytes / 1000000)) MB of XML:"
echo
echo "| $header"
echo "$rule"
row
printf '\nQuickest of each: --import %.2f s, xmllint %.2f s (%.2f).\n' \
  "$(least 1)" "$(least 4)" "$(awk -v a="$(least 1)" -v b="$(least 4)" 'BEGIN { print a / b }')"
