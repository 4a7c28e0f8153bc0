#!/usr/bin/env bash
# Builds the conversion fuzz target (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for a bounded time on a copy of the
# seed corpus in src/testing/fuzz_corpus. An input that breaks a property is
# saved under build/fuzz/artifacts/; add it to src/testing/fuzz_corpus so the
# unit suite replays it from then on.
# Usage: tools/fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
tools/install-deps.sh test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2

work=build/fuzz/run
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp src/testing/fuzz_corpus/* "$work/corpus/"
seeds=$(ls "$work/corpus" | wc -l)

status=0
build/fuzz/convert_fuzz -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -dict=src/testing/convert_fuzz.dict -artifact_prefix="$work/artifacts/" \
  "$work/corpus" >"$work/log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
if [ "$status" -ne 0 ]; then
  tail -n 40 "$work/log"
  echo "fuzz: FAILED after ${executions:-?} executions; the input is in $work/artifacts/" >&2
  exit 1
fi
echo "fuzz: ${executions} executions in ${seconds} s, corpus ${seeds} seeds -> $(ls "$work/corpus" | wc -l) inputs, no property broken"
