#!/usr/bin/env bash
# Builds sidstar.exe and its tests with MinGW-w64, runs the unit suite under
# wine, then checks the built program under wine end to end:
# - examples/demo converts byte for byte into examples/demo/expected, twice
#   in a row (the second run purges what the first one wrote);
# - a reset that cannot delete an entry of Sid_Star (a file another program
#   holds open, a read-only sub-folder) names it in a notice, keeps it, converts
#   nothing and ends with status 1;
# - a failure during the passes shows its message and ends with status 1;
# - a second run while a first one works in the folder is refused with its
#   notice and status 1, and the first completes as if alone;
# - Ctrl+C mid-run leaves whole blocks and ends with STATUS_CONTROL_C_EXIT.
# Message boxes cannot be seen without a display, so the notices are read from
# wine's trace of the MessageBoxA calls (text, empty caption, MB_OK).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

tools/install-deps.sh windows

work=$(mktemp -d)
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# A prefix of our own keeps the run independent of HOME (unset, or /root in
# CI) and of any earlier wine use; without a display every message box
# returns at once instead of waiting for a click.
export HOME="${HOME:-$work}"
export WINEPREFIX="$work/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer on first start
unset DISPLAY WAYLAND_DISPLAY

clock() { date +%s.%N; }
seconds_since() { awk -v from="$1" -v to="$(clock)" 'BEGIN { printf "%.1f", to - from }'; }

started=$(clock)
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
wineserver -w
prefix_time=$(seconds_since "$started")

started=$(clock)
cmake --preset windows >/dev/null
cmake --build --preset windows -j2
build_time=$(seconds_since "$started")

started=$(clock)
ctest --preset windows
unit_time=$(seconds_since "$started")

started=$(clock)
# cmd finds sidstar.exe on the Windows search path: a quoted path would not
# survive wine's quoting of the command line on its way to cmd.
WINEPATH=$(winepath -w "$repo/build/windows")
export WINEPATH

# Runs sidstar.exe through cmd in the folder $1, its standard input taken
# from the file $2 inside that folder (so that cmd holds it open, sharing no
# deletion) or from nowhere. Sets `status` and writes the notices shown, one
# a line, to $1.notices.
run_sidstar() {
  local folder=$1 input=${2:-}
  local command=sidstar.exe
  [ -n "$input" ] && command+=" < $input"
  status=0
  (cd "$folder" && WINEDEBUG=-all,+relay wine cmd /c "$command" 2>"$folder.relay") || status=$?
  sed -n 's/^.*Call user32\.MessageBoxA(00000000,[0-9a-f]* "\(.*\)",[0-9a-f]* "",00000000).*$/\1/p' \
    "$folder.relay" >"$folder.notices"
}

new_demo_tree() {
  mkdir "$work/$1"
  cp -r examples/demo/sid examples/demo/star "$work/$1"/
}

fail() {
  echo "test-windows: $*" >&2
  exit 1
}

# expect_run FOLDER STATUS NOTICE...: the last run's status and notices, in
# the trace's spelling, where a backslash shows as two.
expect_run() {
  local folder=$1 expected_status=$2
  shift 2
  [ "$status" -eq "$expected_status" ] || fail "$folder: exit status $status, expected $expected_status"
  diff <([ $# -eq 0 ] || printf '%s\n' "$@") "$work/$folder.notices" || fail "$folder: notices differ (< expected)"
}

# The demo, converted twice in the same folder.
new_demo_tree demo
for round in 1 2; do
  run_sidstar "$work/demo"
  expect_run demo 0
  diff -r "$work/demo/Sid_Star" examples/demo/expected || fail "demo round $round differs"
done

# A file held open by another program during the reset.
new_demo_tree held
mkdir -p "$work/held/Sid_Star/sub"
printf 'keep' >"$work/held/Sid_Star/sub/a.dat"
run_sidstar "$work/held" 'Sid_Star\sub\a.dat'
expect_run held 1 'Could NOT delete Sid_Star\\sub\\a.dat' 'Could NOT create Sid_Star'
[ "$(cat "$work/held/Sid_Star/sub/a.dat")" = keep ] || fail "held: the held file changed"
[ "$(find "$work/held/Sid_Star" | wc -l)" -eq 3 ] || fail "held: Sid_Star holds more than before"

# A sub-folder that wine lists as read-only (attribute word 17) is handled as
# a file: it cannot be deleted, and nothing inside it is touched.
new_demo_tree readonly
mkdir -p "$work/readonly/Sid_Star/sub"
printf 'keep' >"$work/readonly/Sid_Star/sub/a.dat"
chmod a-w "$work/readonly/Sid_Star/sub"
run_sidstar "$work/readonly"
chmod u+w "$work/readonly/Sid_Star/sub"
expect_run readonly 1 'Could NOT delete Sid_Star\\sub' 'Could NOT create Sid_Star'
[ "$(cat "$work/readonly/Sid_Star/sub/a.dat")" = keep ] || fail "readonly: the file inside changed"

# A folder among the SID sources stops the run with the failure notice.
new_demo_tree failure
mkdir "$work/failure/sid/old.txt"
run_sidstar "$work/failure"
expect_run failure 1 'File access denied'

# A second run while a first one works in the folder: refused with its
# notice, touching nothing; the first completes as if alone. The first run is
# caught holding a large source open, through /proc, where wine (the program
# or its server) holds it as a Unix file.
# start_held_run CASE: starts sidstar.exe in the background in $work/lock,
# its status to go to $work/CASE.status, and returns once the run holds the
# large source open; `first` is the background job.
start_held_run() {
  (cd "$work/lock" && s=0 && { WINEDEBUG=-all wine cmd /c sidstar.exe >/dev/null 2>&1 || s=$?; } &&
    echo $s >"$work/$1.status") &
  first=$!
  local i
  for ((i = 0; i < 600; i++)); do
    # find fails on the entries of processes that end meanwhile: not an answer.
    { find /proc/[0-9]*/fd -lname "$work/lock/sid/ZZZZ.txt" 2>/dev/null || true; } | grep -q . && return
    sleep 0.1
  done
  fail "$1: the run was never seen holding its source"
}

new_demo_tree lock
head -c $((20 << 20)) /dev/zero | tr '\0' 'P' | fold -w 100 | sed 's/$/\r/' >"$work/lock/sid/ZZZZ.txt"
start_held_run lock
run_sidstar "$work/lock"
expect_run lock 1 'Another run of sidstar is using this folder'
wait "$first" || true
[ "$(cat "$work/lock.status")" -eq 0 ] || fail "lock: the first run failed"
diff -r -x 'XAV_sid_star_ZZ.dat' "$work/lock/Sid_Star" examples/demo/expected || fail "lock: the first run's output differs"

# Ctrl+C while a run converts the large source: wine turns SIGINT into the
# console's Ctrl+C event. The source's region file, which it created, is
# removed again, every other one holds whole blocks of the complete run's,
# and the run ends with STATUS_CONTROL_C_EXIT (0xC000013A; 58 as a Unix
# status).
rm -rf "$work/lock/Sid_Star"
start_held_run interrupt
# Only the run in this wine prefix: other work on the machine may run its own.
for pid in $(pgrep -x sidstar.exe); do
  tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && kill -INT "$pid"
done
wait "$first" || true
[ "$(cat "$work/interrupt.status")" -eq 58 ] || fail "interrupt: status $(cat "$work/interrupt.status")"
[ ! -e "$work/lock/Sid_Star/XAV_sid_star_ZZ.dat" ] || fail "interrupt: the open region file was left"
for file in "$work/lock/Sid_Star"/*; do
  expected="examples/demo/expected/$(basename "$file")"
  size=$(stat -c %s "$file")
  cmp -s -n "$size" "$file" "$expected" || fail "interrupt: $file is no prefix of the complete run's"
  next=$(tail -c +$((size + 1)) "$expected" | head -n 1 | tr -d '\r')
  [ -z "$next" ] || [[ "$next" =~ ^\[.*_(SIDS|STARS)\]$ ]] || fail "interrupt: $file ends inside a block"
done

# The .zip users get holds the executable.
(cd build/windows && cpack -G ZIP >/dev/null)
zip=$(ls build/windows/sidstar-*.zip)
cmake -E tar tf "$zip" | grep -q '/bin/sidstar.exe$' || fail "package: $zip lacks bin/sidstar.exe"

end_to_end_time=$(seconds_since "$started")
echo "test-windows: passed; wine prefix ${prefix_time}s, build ${build_time}s," \
  "unit tests ${unit_time}s, end-to-end ${end_to_end_time}s"
