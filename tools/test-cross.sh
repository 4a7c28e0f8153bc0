#!/usr/bin/env bash
# Cross-builds sidstar for arm64 and for s390x (big-endian) with Debian's
# cross compilers, runs the unit suite of each under qemu-user, then converts
# the example tree and a generated tree with each and compares, byte for
# byte, with what the x86-64 build makes of them: Sid_Star, the --check
# report and the --geojson export, with their exit statuses; and the review
# site and the maps of the real two-cycle excerpt (tools/excerpt-outputs.sh).
#
# Usage: tools/test-cross.sh [arm64] [s390x]   (both when none is named)
#
# The unit suite leaves out the tests that start the sidstar binary as a
# program of its own (MainTest, ImportEndToEndTest, Arinc424EndToEndTest, ReportProcessTest, DiffGoldenTest,
# GoldenTreeTest, HostileTreeTest, WholeRunTest, two of PurgePosixTest, and
# the InstallTest; the filters are in the arm64 and s390x test presets):
# qemu-user runs one foreign program, and a program that it starts is
# executed by the kernel, which runs a foreign binary only where qemu is
# registered with binfmt_misc, which a container cannot do. The comparisons
# below run that binary end to end under qemu instead.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 s390x)
tools/install-deps.sh cross

fail() {
  echo "test-cross: $*" >&2
  exit 1
}

# The x86-64 reference, and the generator of the tree (its own SplitMix64,
# the same bytes on every machine).
cmake --preset release >/dev/null
cmake --build --preset release -j2 >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target sidstar_bench_gen >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/demo"
cp -r examples/demo/sid examples/demo/star "$work/demo"
# A reduced tree, about a twentieth of the benchmark's 1x, keeps the runs
# under qemu short; it holds every kind of line the generator makes.
build/bench/bench/gen "$work/generated" --airports 200 >/dev/null

# run_all RUNNER... : converts every tree in a copy under $work/out.<label>,
# keeping Sid_Star, the --check report and the --geojson export with their
# exit statuses. The label is the first word given.
run_all() {
  local label=$1
  shift
  local tree out
  for tree in demo generated; do
    out=$work/out.$label/$tree
    mkdir -p "$out"
    cp -r "$work/$tree/sid" "$work/$tree/star" "$out"
    (
      cd "$out"
      set +e
      "$@" --check >check.txt
      echo "check: $?" >status.txt
      "$@" --geojson >all.geojson
      echo "geojson: $?" >>status.txt
      "$@"
      echo "run: $?" >>status.txt
    )
    rm -rf "$out/sid" "$out/star"
  done
}

run_all x86-64 "$repo/build/release/sidstar"

# ---- The real excerpt's review site and maps, byte for byte ----
# The labels' layout decides on the last bits of the arithmetic: a processor
# that fused multiplications and additions, or a math library's rounding,
# would move names. compare_excerpt LABEL RUNNER...: what RUNNER makes of
# the excerpt, against the x86-64 build's.
tools/excerpt-outputs.sh "$work/excerpt.x86-64" "$repo/build/release/sidstar"
compare_excerpt() {
  local label=$1
  shift
  tools/excerpt-outputs.sh "$work/excerpt.$label" "$@"
  diff -r "$work/excerpt.x86-64" "$work/excerpt.$label" >"$work/excerpt.$label.diff" || {
    head -c 4000 "$work/excerpt.$label.diff"
    fail "$label makes another review site or map of the real excerpt than x86-64"
  }
}
# ---- end of the real excerpt ----
diff -r examples/demo/expected "$work/out.x86-64/demo/Sid_Star" ||
  fail "the x86-64 build does not make the expected tree of the example"

for arch in "${arches[@]}"; do
  case $arch in
    arm64) qemu=qemu-aarch64 ;;
    s390x) qemu=qemu-s390x ;;
    *) fail "unknown architecture $arch (arm64 or s390x)" ;;
  esac
  start=$SECONDS
  cmake --preset "$arch" >/dev/null
  cmake --build --preset "$arch" -j2
  file "build/$arch/sidstar" | grep -q 'statically linked' || fail "build/$arch/sidstar is not static"
  ctest --preset "$arch"
  run_all "$arch" "$qemu" "$repo/build/$arch/sidstar"
  diff -r "$work/out.x86-64" "$work/out.$arch" || fail "$arch gives other bytes than x86-64"
  compare_excerpt "$arch" "$qemu" "$repo/build/$arch/sidstar"
  echo "cross: $arch under $qemu: unit suite passed; the example and a generated tree of" \
    "$(find "$work/generated" -name '*.txt' | wc -l) sources give the same Sid_Star," \
    "--check and --geojson as x86-64, and the real excerpt the same review site and maps" \
    "($((SECONDS - start)) s)"
done
