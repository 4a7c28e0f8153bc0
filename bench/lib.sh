# Shared by the benchmark scripts: their scratch folder, timing and medians.
# Sourced, never run.

# bench_build: builds the optimised sidstar and the benchmark tools from the
# repository root (the current folder), and names them `gen` and `floor`,
# and `sidstar` (with `measured`, the commit) unless a binary to measure is
# named already.
bench_build() {
  cmake --preset bench >/dev/null
  cmake --build --preset bench >/dev/null
  if [ -z "${sidstar:-}" ]; then
    sidstar=$PWD/build/bench/sidstar measured="on commit $(git rev-parse --short HEAD)"
  fi
  gen=$PWD/build/bench/bench/gen
  floor=$PWD/build/bench/bench/floor
}

# bench_runs USAGE DEFAULT [--runs N]: sets `runs` to N, else DEFAULT; any
# other argument prints USAGE and stops the script.
bench_runs() {
  runs=$2
  case "${3:-}" in
    --runs) runs=$4 ;;
    "") ;;
    *) echo "$1" >&2; exit 2 ;;
  esac
}

# bench_flags USAGE DEFAULT ARGS...: the options "[--runs N] [--sidstar
# PATH]" of a script called from anywhere. Sets `runs` to N, else DEFAULT,
# and `sidstar` to PATH made absolute, with `measured` saying so, else to
# nothing; any other argument prints USAGE and stops the script. Goes to
# the repository.
bench_flags() {
  local usage=$1
  runs=$2 sidstar=""
  shift 2
  while [ $# -gt 0 ]; do
    case "$1" in
      --runs) runs=$2; shift 2 ;;
      --sidstar) sidstar=$(realpath "$2") measured="with $2"; shift 2 ;;
      *) echo "$usage" >&2; exit 2 ;;
    esac
  done
  cd "$(dirname "${BASH_SOURCE[0]}")/.."
}

# bench_options USAGE ARGS...: for the scripts called as "SCRIPT TREE
# [--runs N] [--sidstar PATH]" from anywhere. Sets `tree` (TREE's absolute
# path), `runs` (default 5), `sidstar` (the bench preset's build unless PATH
# is given) and `measured` (the commit, or PATH), and goes to the repository.
bench_options() {
  local usage=$1
  shift
  [ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
  tree=$(cd "$1" && pwd)
  shift
  bench_flags "$usage" 5 "$@"
  [ -n "$sidstar" ] || bench_build
}

# bench_tree_copy USAGE ARGS...: bench_options, then copies TREE into a new
# folder `work`/tree, removed at exit, and goes into the copy.
bench_tree_copy() {
  bench_options "$@"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r "$tree" "$work/tree"
  cd "$work/tree"
}

# bench_work_dir DEFAULT [keep]: sets `work` to ${SIDSTAR_BENCH_DIR:-DEFAULT},
# emptied and marked as ours; a folder there that we did not make is left
# alone and stops the script. Removed at exit unless `keep` is 1.
bench_work_dir() {
  work=${SIDSTAR_BENCH_DIR:-$1}
  if [ -e "$work" ] && [ ! -e "$work/.sidstar-bench" ]; then
    echo "$work exists and was not made by a sidstar benchmark; not touching it" >&2
    exit 2
  fi
  rm -rf "$work"
  mkdir -p "$work"
  touch "$work/.sidstar-bench"
  [ "${2:-0}" -eq 1 ] || trap 'rm -rf "$work"' EXIT
}

# measure COMMAND...: runs it in the current folder and prints "seconds
# peak_rss_kib". Dirty pages of earlier runs are written out first, so that
# no run pays for the write-back of another. An exit status above
# ${measure_ok_status:-0} (a diff's 1 means "changes") stops the script.
measure() {
  local start end status=0
  sync
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>"$work/err" || status=$?
  end=$EPOCHREALTIME
  if [ $status -gt "${measure_ok_status:-0}" ]; then
    echo "$* failed ($status): $(tail -1 "$work/err")" >&2
    exit 1
  fi
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(tail -1 "$work/rss")"
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
