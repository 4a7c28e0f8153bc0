#!/usr/bin/env bash
# Builds sidstar with its tests and runs the whole suite on Linux, then the
# geographic end-to-end checks (tools/check-geo.sh), the SARIF and JSON Lines
# of --check against the SARIF schema and the SARIF Multitool
# (tools/check-sarif.sh) and the review site in a
# real browser (tools/browser-test/run.sh); runs the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer and with the bytewise
# block marking, fuzzes the conversion for a minute, checks the packages (the
# Debian package built twice and compared, lintian, blhc), runs the arm64
# and s390x cross builds' tests under qemu and compares their output with
# the x86-64 build's (tools/test-cross.sh), then runs the Windows build and
# its tests under wine (tools/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug -j2
ctest --preset debug
tools/check-geo.sh build/debug
tools/check-sarif.sh build/debug
tools/browser-test/run.sh build/debug

cmake --preset asan >/dev/null
cmake --build --preset asan -j2
ctest --preset asan

# The block marking's one-byte-at-a-time steps, which processors without
# SSE2 take and no other build here reaches.
cmake --preset bytewise >/dev/null
cmake --build --preset bytewise -j2
ctest --preset bytewise

tools/fuzz.sh 60
tools/check-package.sh
tools/test-cross.sh

tools/test-windows.sh
