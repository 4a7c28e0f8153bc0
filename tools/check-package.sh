#!/usr/bin/env bash
# Builds the Debian package from debian/ with dpkg-buildpackage, twice, in two
# folders, and the .tar.gz with cpack, and checks what users get:
# - the two builds give byte-identical .deb files (the build path is mapped
#   away, times come from debian/changelog);
# - the first build runs the unit suite on the hardened build; its log has no
#   warning, and blhc finds every compile and link with the distribution's
#   hardening flags;
# - lintian passes the .deb: no error, no warning (overrides, each explained,
#   in debian/sidstar.lintian-overrides), and no hardening tag at any level;
# - the .deb holds the binary, the compressed manual page, both changelogs,
#   the copyright file with the MIT licence in Debian's machine-readable
#   format, every user document and the example tree; the packaged binary
#   converts that example as the autopkgtest does (debian/tests);
# - the packaged binary's --help names the installed doc folder and no path
#   of the source tree; the manual page renders cleanly; the .tar.gz carries
#   LICENSE.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

fail() {
  echo "check-package: $*" >&2
  exit 1
}

version=$(sed -n 's/^project(sidstar VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ "$(dpkg-parsechangelog -S Version)" = "$version-1" ] ||
  fail "debian/changelog is at $(dpkg-parsechangelog -S Version), the project at $version"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The source tree as git sees it (new files included, ignored ones not), in
# FOLDER/sidstar.
copy_tree() {
  mkdir -p "$1/sidstar"
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$1/sidstar"
}

# build_deb FOLDER [nocheck]: builds the package in FOLDER/sidstar; the log
# is FOLDER/build.log.
build_deb() {
  local options=parallel=2
  [ $# -lt 2 ] || options="$options $2"
  (cd "$1/sidstar" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc -b >../build.log 2>&1) ||
    { tail -40 "$1/build.log" >&2; fail "dpkg-buildpackage failed in $1"; }
}

# Both copies first, so that an edit made during the first build does not
# tell them apart. The second build skips the unit suite: whether the tests
# are built must not change the package either.
copy_tree "$work/first"
copy_tree "$work/second/in/a/longer/path"
start=$SECONDS
build_deb "$work/first"
first_time=$((SECONDS - start))
start=$SECONDS
build_deb "$work/second/in/a/longer/path" nocheck
second_time=$((SECONDS - start))
deb_name=sidstar_${version}-1_$(dpkg --print-architecture).deb
deb=$work/first/$deb_name
for package in "$deb_name" "sidstar-dbgsym_${version}-1_$(dpkg --print-architecture).deb"; do
  cmp "$work/first/$package" "$work/second/in/a/longer/path/$package" ||
    fail "$package differs between two builds in two folders"
done

log=$work/first/build.log
grep -q '100% tests passed' "$log" || fail "the unit suite did not run in the package build"
warnings=$(grep -Eic '(^|[ :])warning:|CMake Warning' "$log" || true)
[ "$warnings" -eq 0 ] || { grep -Ei '(^|[ :])warning:|CMake Warning' "$log" >&2; fail "$warnings warnings in the build log"; }
blhc --all "$log" || fail "blhc finds build flags missing in the build log"

# Root is warned about, not refused; CI runs as root.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2> >(grep -v 'running with root privileges' >&2) ||
  { cat "$work/lintian" >&2; fail "lintian finds errors or warnings in $deb_name"; }
! grep -q 'hardening-' "$work/lintian" || { cat "$work/lintian" >&2; fail "lintian names missing hardening"; }

unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
doc=$unpacked/usr/share/doc/sidstar
expected_docs=(README.md changelog.gz changelog.Debian.gz copyright)
for user_doc in docs/*.md docs/*.png; do
  [ "$user_doc" = docs/performance.md ] || expected_docs+=("$(basename "$user_doc")")
done
diff <(cd "$doc" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort) \
  <(printf '%s\n' "${expected_docs[@]}" | LC_ALL=C sort) || fail "documents differ (< packaged)"
diff -r examples/demo "$doc/examples/demo" || fail "the example tree differs"
cmp <(zcat "$doc/changelog.gz") CHANGELOG.md || fail "changelog.gz is not CHANGELOG.md"
test -x "$unpacked/usr/bin/sidstar" || fail "no usr/bin/sidstar"
test -f "$unpacked/usr/share/man/man1/sidstar.1.gz" || fail "no compressed manual page"

# debian/copyright is the copyright file that the installation makes from
# LICENSE, kept in the tree for dh_installdocs.
cmp "$doc/copyright" "$work/first/sidstar/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/copyright" ||
  fail "debian/copyright differs from the one the build makes from LICENSE"
head -1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'Copyright: 2026 the sidstar authors' "$doc/copyright" || fail "no copyright line"
grep -qx 'License: Expat' "$doc/copyright" || fail "no licence named"
diff <(sed -n '/^Permission/,$p' LICENSE) \
  <(sed -n '/^ Permission/,$p' "$doc/copyright" | sed 's/^ //; s/^\.$//') ||
  fail "the licence text in the copyright file differs from LICENSE"

# A distribution links the shared C++ runtime, as its policy wants (the
# upstream release build links it in), and expat from its own package.
depends=$(dpkg-deb -f "$deb" Depends)
grep -Eqx 'libc6 \(>= [0-9.]+\), libexpat1 \(>= [0-9.]+\), libgcc-s1 \(>= [0-9.]+\), libstdc\+\+6 \(>= [0-9.]+\)' <<<"$depends" ||
  fail "unexpected Depends: $depends"

PATH=$unpacked/usr/bin:$PATH SIDSTAR_EXAMPLE=$doc/examples/demo AUTOPKGTEST_TMP=$work/autopkgtest \
  sh -c 'mkdir "$AUTOPKGTEST_TMP" && debian/tests/convert-example' >/dev/null ||
  fail "the autopkgtest convert-example fails on the packaged binary"

help=$("$unpacked/usr/bin/sidstar" --help)
grep -q 'sidstar(1)' <<<"$help" || fail "--help does not name the manual page"
grep -q '/usr/share/doc/sidstar' <<<"$help" || fail "--help does not name the doc folder"
! grep -qF -e docs/ -e "$PWD" -e "$work" <<<"$help" || fail "--help names a path of the source tree"

page=$unpacked/usr/share/man/man1/sidstar.1.gz
MANWIDTH=80 man -l "$page" 2>&1 >/dev/null | { ! grep .; } || fail "the man page does not render cleanly"
manual=$(MANWIDTH=80 man -l "$page")
grep -q 'empties and removes the folder Sid_Star' <<<"$manual" || fail "the man page lacks the reset"
grep -Eq 'In +/usr/share/doc/sidstar:' <<<"$manual" || fail "the man page does not name the doc folder"

cmake --preset package >/dev/null
cmake --build --preset package -j2 >/dev/null
rm -f build/package/sidstar-*.tar.gz  # an older version's would be picked too
(cd build/package && cpack >/dev/null)
archive=$(tar tzf build/package/sidstar-*.tar.gz)
grep -q '/share/doc/sidstar/LICENSE$' <<<"$archive" || fail "the .tar.gz lacks LICENSE"
grep -q '/bin/sidstar$' <<<"$archive" || fail "the .tar.gz lacks the binary"

echo "packages: $deb_name built twice byte-identical (${first_time} s with the unit suite," \
  "${second_time} s without), no warning in its build log, blhc and lintian clean," \
  "holds its documents; Depends: $depends"
