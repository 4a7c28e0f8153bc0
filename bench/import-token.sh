#!/usr/bin/env bash
# Measures what one long token costs `sidstar --import`: a document that holds
# a comment of 32 MiB, and one whose Airport element carries an ignored
# attribute of 32 MiB, each against `xmllint --noout --huge` of the same file
# (libxml2 refuses a token over 10 MB without --huge). The import's time
# should grow with the token's length, not with its square: within a few
# times xmllint's.
#
# Usage: bench/import-token.sh [--runs N] [--mib M] [--sidstar PATH]
#   --runs N        rounds (default 5); the median is reported
#   --mib M         the token's length in MiB (default 32)
#   --sidstar PATH  the binary to measure (default: the bench preset's build)
#
# Works under ${SIDSTAR_BENCH_DIR:-/tmp/sidstar-bench-token} (twice the
# token's length) and removes it at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh

usage="usage: bench/import-token.sh [--runs N] [--mib M] [--sidstar PATH]"
runs=5 mib=32 sidstar=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --mib) mib=$2; shift 2 ;;
    --sidstar) sidstar=$(realpath "$2") measured="with $2"; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
command -v xmllint >/dev/null || { echo "xmllint missing: tools/install-deps.sh test" >&2; exit 2; }
[ -n "$sidstar" ] || { bench_build; measured="on commit $(git rev-parse --short HEAD)"; }
bench_work_dir /tmp/sidstar-bench-token
cd "$work"

# One airport of one SID with one fix, as the import makes of it.
airport='<Airport ICAOcode="KXYZ"%s>
<Sid Name="ABC1" Runways="09"><Sid_Waypoint><Name>FIX</Name><Type>Normal</Type>
<Latitude>42.5</Latitude><Longitude>-71.25</Longitude></Sid_Waypoint></Sid>
</Airport>'
printf 'P|ABC1|09|\r\nS|FIX|42500000|-071250000|\r\n' >expected
token() { head -c $((mib * 1024 * 1024)) /dev/zero | tr '\0' "$1"; }

# document KIND: the file of one long token of KIND (comment, attribute).
document() {
  local file=$work/$1/KXYZ.procedures.xml
  mkdir -p "$1"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    if [ "$1" = comment ]; then
      printf '<!--%s-->\n<ProceduresDB>\n' "$(token x)"
      printf "$airport" ""
    else
      printf '<ProceduresDB>\n'
      printf "$airport" " Note=\"$(token y)\""
    fi
    printf '\n</ProceduresDB>\n'
  } >"$file"
  echo "$file"
}

echo "Measured $(date -u +%Y-%m-%d) $measured, $runs rounds, one token of $mib MiB:"
echo
echo "| token | --import | xmllint --noout --huge | / xmllint | peak RSS --import | peak RSS xmllint |"
echo "|---|---|---|---|---|---|"
column() { awk -v c="$1" '{ print $c }' rounds; }
for kind in comment attribute; do
  file=$(document $kind)
  : >rounds
  for ((i = 1; i <= runs; i++)); do
    m=$(measure "$sidstar" --import "$file" imported) && read -r i_time i_rss <<<"$m"
    cmp -s expected imported/sid/KXYZ.txt ||
      { echo "the import of the $kind document made other lines" >&2; exit 1; }
    rm -rf imported
    m=$(measure xmllint --noout --huge "$file") && read -r x_time x_rss <<<"$m"
    echo "$i_time $i_rss $x_time $x_rss" | tee -a rounds >&2
  done
  printf '| %s | %.2f s | %.2f s | %.1f | %.1f MiB | %.1f MiB |\n' "$kind" \
    "$(column 1 | median)" "$(column 3 | median)" \
    "$(awk '{ print $1 / $3 }' rounds | median)" \
    "$(column 2 | sort -g | tail -1 | awk '{ print $1 / 1024 }')" \
    "$(column 4 | sort -g | tail -1 | awk '{ print $1 / 1024 }')"
  rm -rf "${file%/*}"
done
