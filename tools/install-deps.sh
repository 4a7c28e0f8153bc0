#!/usr/bin/env bash
# Installs the Debian packages that building and testing sidstar need.
# Usage: tools/install-deps.sh [build|test|windows|cross]
#   windows: the MinGW-w64 cross compiler that builds sidstar.exe, and wine
#   (the `wine` command and its 64-bit loader) that runs it and its tests.
#   cross: the arm64 and s390x cross compilers, qemu-user that runs what they
#   build, and the GoogleTest sources to build the test library with them.
#   windows and cross also fetch Debian's source of expat into build/deps
#   (tools/fetch-expat-source.sh), which the cross builds compile and link in
#   statically; dpkg-dev unpacks it.
set -euo pipefail

mode="${1:-test}"
case "$mode" in
  build) packages=(cmake ninja-build g++ libgtest-dev libexpat1-dev) ;;
  test)
    # util-linux and mount: hostile-tree tests (setpriv, prlimit, unshare, tmpfs);
    # clang and its runtime (libFuzzer, sanitizers): tools/fuzz.sh.
    # man-db, lintian, blhc, debhelper, build-essential (which
    # dpkg-buildpackage wants), dpkg-dev and file: tools/check-package.sh.
    # python3, libxml2-utils (xmllint), chromium and a font for its text:
    # tools/check-geo.sh (xmllint also bench/import.sh). nodejs and npm: puppeteer-core, which drives
    # chromium in tools/browser-test.
    packages=(cmake ninja-build g++ libgtest-dev libexpat1-dev util-linux mount clang libclang-rt-14-dev man-db dpkg
      dpkg-dev file lintian blhc debhelper build-essential python3 libxml2-utils chromium
      fonts-dejavu-core nodejs)
    # Debian ships npm on its own; some nodejs builds bring their own.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  # groff-base renders the manual as text for the .zip; python3-pefile reads
  # the resources of sidstar.exe.
  windows)
    packages=(cmake ninja-build googletest g++-mingw-w64-x86-64-posix wine wine64 groff-base
      python3-pefile dpkg-dev locales)
    ;;
  cross)
    packages=(cmake ninja-build googletest g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user file
      dpkg-dev)
    ;;
  *)
    echo "usage: tools/install-deps.sh [build|test|windows|cross]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
# The browser test's one npm package, and the SARIF check's validators
# (tools/check-sarif.sh), at the versions their lock files name.
browser_test_packages() {
  [ "$mode" = test ] || return 0
  (cd "$(dirname "$0")/browser-test" && npm ci --no-audit --no-fund --loglevel=error)
  (cd "$(dirname "$0")/sarif-check" && npm ci --no-audit --no-fund --loglevel=error)
}

# The cross builds' expat, from Debian's source package; no root needed.
cross_sources() {
  case "$mode" in
    windows | cross) "$(dirname "$0")/fetch-expat-source.sh" ;;
  esac
}

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  # wine is run as tested, with the libraries it recommends; the rest needs no extras.
  recommends=--no-install-recommends
  [ "$mode" = windows ] && recommends=
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $recommends "${missing[@]}"
fi
browser_test_packages
cross_sources
