#!/usr/bin/env bash
# Builds the release packages and checks what users get from them: the man
# page renders, and the .deb holds the binary and the manual.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack >/dev/null)
deb=$(ls build/release/sidstar_*.deb)
contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/bin/sidstar$' <<<"$contents"
grep -q ' ./usr/share/man/man1/sidstar.1' <<<"$contents"
ls build/release/sidstar-*.tar.gz >/dev/null
MANWIDTH=80 man -l build/release/sidstar.1 2>&1 >/dev/null | { ! grep .; } || {
  echo "the man page does not render cleanly" >&2
  exit 1
}
MANWIDTH=80 man -l build/release/sidstar.1 | grep -q 'empties and removes the folder Sid_Star'
echo "packages: $(basename "$deb") holds usr/bin/sidstar; the man page renders"
