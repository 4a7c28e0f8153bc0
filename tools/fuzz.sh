#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time on a copy of
# its seed corpus: the conversion's in src/testing/fuzz_corpus, the ARINC 424
# reader's in src/testing/arinc424_fuzz_corpus, the procedure XML reader's in
# src/testing/procedures_xml_fuzz_corpus. An input that breaks a
# property is saved under build/fuzz/run/TARGET/artifacts/; add it to the
# target's corpus so the unit suite replays it from then on.
# Usage: tools/fuzz.sh [seconds]   (default 60, for each target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
tools/install-deps.sh test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2

# fuzz TARGET CORPUS DICTIONARY: runs TARGET for `seconds` on a copy of CORPUS.
fuzz() {
  local target=$1 corpus=$2 dictionary=$3 work=build/fuzz/run/$1 status=0
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp "$corpus"/* "$work/corpus/"
  local seeds
  seeds=$(ls "$work/corpus" | wc -l)
  build/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="$dictionary" -artifact_prefix="$work/artifacts/" \
    "$work/corpus" >"$work/log" 2>&1 || status=$?
  local executions
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/log"
    echo "fuzz $target: FAILED after ${executions:-?} executions; the input is in $work/artifacts/" >&2
    return 1
  fi
  echo "fuzz $target: ${executions} executions in ${seconds} s, corpus ${seeds} seeds -> $(ls "$work/corpus" | wc -l) inputs, no property broken"
}

fuzz convert_fuzz src/testing/fuzz_corpus src/testing/convert_fuzz.dict
fuzz arinc424_fuzz src/testing/arinc424_fuzz_corpus src/testing/arinc424_fuzz.dict
fuzz procedures_xml_fuzz src/testing/procedures_xml_fuzz_corpus src/testing/procedures_xml_fuzz.dict
