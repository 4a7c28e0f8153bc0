#!/usr/bin/env bash
# Builds sidstar with its tests and runs the whole suite; then runs it again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and fuzzes the
# conversion for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug -j2
ctest --preset debug

cmake --preset asan >/dev/null
cmake --build --preset asan -j2
ctest --preset asan

tools/fuzz.sh 60
