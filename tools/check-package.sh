#!/usr/bin/env bash
# Builds the release packages (preset package, installed under /usr) and
# checks what users get from them:
# - lintian passes the .deb: no error, and no warning that the overrides
#   shipped in it (cmake/lintian-overrides) do not explain;
# - the .deb holds the binary, the compressed manual page and changelog, the
#   copyright file with the MIT licence in Debian's machine-readable format,
#   every user document and the example tree;
# - its Depends line is what dpkg-shlibdeps found: libc6 with a version, no
#   C++ runtime, which is linked in;
# - the packaged binary's --help names the installed doc folder and no path
#   of the source tree; the .tar.gz carries LICENSE;
# - the manual page renders cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-package: $*" >&2
  exit 1
}

cmake --preset package >/dev/null
cmake --build --preset package -j2
(cd build/package && cpack >/dev/null)
deb=$(ls build/package/sidstar_*.deb)

# Root is warned about, not refused; CI runs as root.
lintian --fail-on error,warning --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian finds errors or warnings in $deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
doc=$unpacked/usr/share/doc/sidstar
expected_docs=(README.md changelog.gz copyright)
for user_doc in docs/*.md docs/*.png; do
  [ "$user_doc" = docs/performance.md ] || expected_docs+=("$(basename "$user_doc")")
done
diff <(cd "$doc" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort) \
  <(printf '%s\n' "${expected_docs[@]}" | LC_ALL=C sort) || fail "documents differ (< packaged)"
diff -r examples/demo "$doc/examples/demo" || fail "the example tree differs"
cmp <(zcat "$doc/changelog.gz") CHANGELOG.md || fail "changelog.gz is not CHANGELOG.md"
test -x "$unpacked/usr/bin/sidstar" || fail "no usr/bin/sidstar"
test -f "$unpacked/usr/share/man/man1/sidstar.1.gz" || fail "no compressed manual page"

head -1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'Copyright: 2026 the sidstar authors' "$doc/copyright" || fail "no copyright line"
grep -qx 'License: Expat' "$doc/copyright" || fail "no licence named"
diff <(sed -n '/^Permission/,$p' LICENSE) \
  <(sed -n '/^ Permission/,$p' "$doc/copyright" | sed 's/^ //; s/^\.$//') ||
  fail "the licence text in the copyright file differs from LICENSE"

depends=$(dpkg-deb -f "$deb" Depends)
grep -Eqx 'libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "unexpected Depends: $depends"
dpkg-deb -f "$deb" Maintainer | grep -Eqx '[^<>]+ <[^<>@ ]+@[^<>@ ]+>' || fail "malformed Maintainer"

help=$("$unpacked/usr/bin/sidstar" --help)
grep -q 'sidstar(1)' <<<"$help" || fail "--help does not name the manual page"
grep -q '/usr/share/doc/sidstar' <<<"$help" || fail "--help does not name the doc folder"
! grep -qF -e docs/ -e "$PWD" <<<"$help" || fail "--help names a path of the source tree"
archive=$(tar tzf build/package/sidstar-*.tar.gz)
grep -q '/share/doc/sidstar/LICENSE$' <<<"$archive" ||
  fail "the .tar.gz lacks LICENSE"

page=$unpacked/usr/share/man/man1/sidstar.1.gz
MANWIDTH=80 man -l "$page" 2>&1 >/dev/null | { ! grep .; } || fail "the man page does not render cleanly"
manual=$(MANWIDTH=80 man -l "$page")
grep -q 'empties and removes the folder Sid_Star' <<<"$manual" || fail "the man page lacks the reset"
grep -Eq 'In +/usr/share/doc/sidstar:' <<<"$manual" || fail "the man page does not name the doc folder"
echo "packages: $(basename "$deb") passes lintian, holds its documents; Depends: $depends"
