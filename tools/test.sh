#!/usr/bin/env bash
# Builds sidstar with its tests and runs the whole suite: on Linux first, then
# the Windows build under wine (tools/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug
tools/check-package.sh

tools/test-windows.sh
