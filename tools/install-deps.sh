#!/usr/bin/env bash
# Installs the Debian packages that building and testing sidstar need.
# Usage: tools/install-deps.sh [build|test]
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev)
if [ "${1:-test}" = test ]; then
  # util-linux and mount: hostile-tree tests (setpriv, prlimit, unshare, tmpfs);
  # clang and its runtime (libFuzzer, sanitizers): tools/fuzz.sh.
  packages+=(util-linux mount clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
