#!/usr/bin/env bash
# Fetches Debian's source package of expat, the XML parser, and unpacks it
# with Debian's patches applied into build/deps/expat, where the cross builds
# (Windows, arm64, s390x) compile it with their own toolchain and link it in
# statically.
#
# Usage: tools/fetch-expat-source.sh
#
# apt fetches it, so the index's signature and the files' checksums are
# checked as for any package, but with a state of its own under
# build/deps/apt: a sources list holding only the deb-src lines of the
# release this machine runs (its mirrors, taken from the machine's own
# sources), its own lists and cache. The machine's apt configuration, lists
# and cache stay as they were, and no root is needed. The unpacked source is
# kept while the archive offers the same version; where the archive cannot
# be reached, a source already unpacked is kept as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

deps=$PWD/build/deps
state=$deps/apt
source_dir=$deps/expat
stamp=$deps/expat.version

fail() {
  echo "fetch-expat-source: $*" >&2
  exit 1
}

command -v dpkg-source >/dev/null || fail "dpkg-source is missing (Debian package dpkg-dev)"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || fail "/etc/os-release names no release (VERSION_CODENAME)"

# machine_deb_sources: the machine's deb lines of this release, its updates
# and its security suite, as deb-src lines of the main component, from the
# one-line and the deb822 formats alike. Only a key given by file name is
# kept with a source: apt checks the rest against its trusted keys.
machine_deb_sources() {
  local lists=() file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && lists+=("$file")
  done
  [ ${#lists[@]} -gt 0 ] || return 0
  awk -v codename="$codename" '
    function wanted(suite) {
      return suite == codename || suite == codename "-updates" || suite == codename "-security"
    }
    function emit(key, uri, suite) {
      line = "deb-src " (key == "" ? "" : "[signed-by=" key "] ") uri " " suite " main"
      if (!(line in seen)) { seen[line] = 1; print line }
    }
    function flush(   n, u, s, uris, suites, i, j) {
      if (types ~ /(^| )deb( |$)/ && enabled != "no") {
        n = split(uri_field, uris, " ")
        split(suite_field, suites, " ")
        for (i = 1; i <= n; i++)
          for (j in suites)
            if (wanted(suites[j])) emit(key_field, uris[i], suites[j])
      }
      types = uri_field = suite_field = key_field = enabled = ""; last = ""
    }
    FNR == 1 { if (deb822) flush(); deb822 = FILENAME ~ /\.sources$/ }
    /^[ \t]*#/ { next }
    !deb822 {
      sub(/#.*/, "")
      if ($1 != "deb") next
      key = ""; i = 2
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /^\[?signed-by=/) { key = $i; sub(/^\[?signed-by=/, "", key); sub(/\]$/, "", key) }
          if ($i ~ /\]$/) { i++; break }
        }
      }
      if (wanted($(i + 1))) emit(key, $i, $(i + 1))
      next
    }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { if (last == "signed-by") key_field = ""; next }  # a key given inline
    {
      field = tolower($1); sub(/:$/, "", field); last = field
      value = $0; sub(/^[^:]*:[ \t]*/, "", value)
      if (field == "types") types = value
      else if (field == "uris") uri_field = value
      else if (field == "suites") suite_field = value
      else if (field == "signed-by") key_field = value
      else if (field == "enabled") enabled = tolower(value)
    }
    END { if (deb822) flush() }
  ' "${lists[@]}"
}

mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/parts" "$state/download"
{
  echo "# deb-src lines of $codename for tools/fetch-expat-source.sh; made anew at every run"
  machine_deb_sources
} >"$state/sources.list"
if ! grep -q '^deb-src' "$state/sources.list"; then
  printf 'deb-src http://deb.debian.org/debian %s %s-updates main\n' "$codename" "$codename" >>"$state/sources.list"
  printf 'deb-src http://deb.debian.org/debian-security %s-security main\n' "$codename" >>"$state/sources.list"
fi

own_apt=(
  -o "Dir::Etc::SourceList=$state/sources.list"
  -o "Dir::Etc::SourceParts=$state/parts"
  -o "Dir::Etc::PreferencesParts=$state/parts"
  -o "Dir::State::Lists=$state/lists"
  -o "Dir::Cache=$state/cache"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
)

if ! apt-get "${own_apt[@]}" -qq update; then
  [ -f "$stamp" ] || fail "the archive could not be reached and build/deps/expat is missing"
  echo "fetch-expat-source: the archive could not be reached; keeping $(cat "$stamp")" >&2
  exit 0
fi

# The versions the indices offer, newest first.
versions=$(apt-cache "${own_apt[@]}" showsrc expat | awk '$1 == "Version:" { print $2 }' |
  sort -u | sort -r -V)
[ -n "$versions" ] || fail "the archive of $codename offers no source of expat"
newest=$(head -n 1 <<<"$versions")
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$newest" ] && [ -f "$source_dir/expat/CMakeLists.txt" ]; then
  echo "fetch-expat-source: expat $newest is already in build/deps/expat"
  exit 0
fi

# A mirror may lack the files of a version its index names; the next one
# down is then taken, and said. What was downloaded stays, for apt to find
# again (it checks the sums) instead of downloading it anew.
download=$state/download
# apt downloads as its own user where it runs as root.
[ "$(id -u)" -ne 0 ] || ! id _apt >/dev/null 2>&1 || chown _apt "$download"
fetched=""
for version in $versions; do
  if (cd "$download" && apt-get "${own_apt[@]}" -qq source --download-only "expat=$version"); then
    fetched=$version
    break
  fi
  echo "fetch-expat-source: the files of expat $version could not be fetched" >&2
done
[ -n "$fetched" ] || fail "no version of expat could be fetched"
[ "$fetched" = "$newest" ] || echo "fetch-expat-source: taking expat $fetched instead of $newest" >&2
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$fetched" ] && [ -f "$source_dir/expat/CMakeLists.txt" ]; then
  echo "fetch-expat-source: expat $fetched is already in build/deps/expat"
  exit 0
fi

rm -rf "$source_dir.new"
# The checksums of the .dsc are checked; its maintainer's signature cannot
# be without debian-keyring, and needs not be: apt checked the .dsc against
# the signed index.
dpkg-source --no-copy -x "$download/expat_${fetched#*:}.dsc" "$source_dir.new" >"$state/unpack.log" 2>&1 ||
  { cat "$state/unpack.log" >&2; fail "the source of expat $fetched could not be unpacked"; }
[ -f "$source_dir.new/expat/CMakeLists.txt" ] || fail "the source of expat $fetched has no expat/CMakeLists.txt"
rm -rf "$source_dir"
mv "$source_dir.new" "$source_dir"
echo "$fetched" >"$stamp"
echo "fetch-expat-source: expat $fetched unpacked into build/deps/expat"
