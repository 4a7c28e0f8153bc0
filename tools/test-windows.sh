#!/usr/bin/env bash
# Builds sidstar.exe and its tests with MinGW-w64, runs the unit suite under
# wine, then checks the built program under wine end to end:
# - examples/demo converts byte for byte into examples/demo/expected, twice
#   in a row (the second run purges what the first one wrote);
# - a reset that cannot delete an entry of Sid_Star (a file another program
#   holds open, a read-only sub-folder) names it in a notice, keeps it, converts
#   nothing and ends with status 1;
# - a failure during the passes shows its message and ends with status 1;
# - links in and as Sid_Star, hard links and 8.3 aliases: nothing outside
#   Sid_Star is deleted or changed, and wherever wine shows the tree as Linux
#   does, sidstar.exe leaves the same Sid_Star and status as the Linux build;
# - a second run while a first one works in the folder is refused with its
#   notice and status 1, and the first completes as if alone, whether both
#   are sidstar.exe or one of them is the Linux build;
# - Ctrl+C mid-run leaves whole blocks and ends with STATUS_CONTROL_C_EXIT;
#   during a reset of 20,000 entries it stops the reset at once;
# - a source name outside the code page is never read under a best-fit
#   spelling, and an entry of Sid_Star of such a name is deleted all the
#   same; a source that Windows takes for a device (sid\COM1.txt, made
#   from Linux) is never opened, in any mode, and is named; é and É keys
#   share one region file, which --check names;
# - --check --format=json and sarif give what the Linux build gives;
# - --report gives keys that Windows folds together pages apart, keeps a
#   user's file of a page's name in any letter case (the page goes beside
#   it), names the cause of a refused DIR, and one report at a time holds
#   DIR, across the Linux and Windows builds;
# - the review site and the maps of the real two-cycle excerpt are those
#   of the Linux build, byte for byte;
# - --import makes of the real excerpts, procedure XML and ARINC 424, the
#   same bytes as the Linux build, and refuses XML that is not well formed,
#   writing nothing;
# - names show in the maps, pages and GeoJSON as the ANSI code page reads
#   them, 1252 and (under a Russian locale) 1251, and SARIF URIs name the
#   files in UTF-8;
# - the .zip holds sidstar.exe, its documents, expat's licence and the example
#   tree.
# Message boxes cannot be seen without a display, so the notices are read from
# wine's trace of the MessageBoxA calls (text, empty caption, MB_OK).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

tools/install-deps.sh windows

work=$(mktemp -d)
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  chmod -R u+w "$work" 2>/dev/null || true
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
# What Windows reads before it runs the program: the version resource and
# the manifest.
tools/check-exe-resources.py build/windows/sidstar.exe \
  "$(sed -n 's/^project(sidstar VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)"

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

# Everything outside Sid_Star and its lock file, links as links: names,
# types, modes, sizes, link targets and the content of every file.
outside_state() {
  (cd "$1" && find . \( -path ./Sid_Star -o -path ./Sid_Star.lock \) -prune -o -printf '%p %y %m %s %l\n' |
    sort && find . \( -path ./Sid_Star -o -path ./Sid_Star.lock \) -prune -o -type f -exec md5sum {} + | sort)
}

# expect_outside_kept FOLDER: nothing outside its Sid_Star changed since the
# snapshot taken into FOLDER.before.
expect_outside_kept() {
  diff "$work/$1.before" <(outside_state "$work/$1") || fail "$1: changed outside Sid_Star (< before)"
}

# The Linux build, for the cases that wine shows as Linux does.
linux_sidstar=$repo/build/debug/sidstar
if [ ! -x "$linux_sidstar" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j2 >/dev/null
  linux_sidstar=$repo/build/release/sidstar
fi

# expect_same_as_linux FOLDER: the Linux build, run on a copy of the tree as
# it was, gives the same status and Sid_Star as the last run of sidstar.exe.
expect_same_as_linux() {
  local linux_status=0
  (cd "$work/$1.linux" && "$linux_sidstar" 2>/dev/null) || linux_status=$?
  [ "$linux_status" -eq "$status" ] || fail "$1: Linux status $linux_status, Windows $status"
  diff -r "$work/$1.linux/Sid_Star" "$work/$1/Sid_Star" || fail "$1: Sid_Star differs from Linux"
}

# new_link_tree NAME: the demo sources, a folder navdata with a nested file,
# a read-only file and a read-only folder, all outside Sid_Star.
new_link_tree() {
  new_demo_tree "$1"
  mkdir -p "$work/$1/navdata/sub" "$work/$1/rofolder"
  printf 'keep' >"$work/$1/navdata/keep.dat"
  printf 'keep2' >"$work/$1/navdata/sub/keep2.dat"
  printf 'ro' >"$work/$1/readonly.dat"
  printf 'inside' >"$work/$1/rofolder/inside.dat"
  chmod 0444 "$work/$1/readonly.dat"
  chmod 0555 "$work/$1/rofolder"
}

# prepare NAME: snapshot the outside, and copy the tree for the Linux build.
prepare() {
  outside_state "$work/$1" >"$work/$1.before"
  cp -a "$work/$1" "$work/$1.linux"
}

# 1. Sid_Star itself a link to a folder: neither emptied nor removed. wine
#    shows the link as a folder reached elsewhere, so both builds agree.
new_link_tree sidstar_link
ln -s navdata "$work/sidstar_link/Sid_Star"
prepare sidstar_link
run_sidstar "$work/sidstar_link"
expect_run sidstar_link 1 'Could NOT create Sid_Star'
expect_outside_kept sidstar_link
[ "$(readlink "$work/sidstar_link/Sid_Star")" = navdata ] || fail "sidstar_link: the link changed"
expect_same_as_linux sidstar_link

# 2. A link to a file kept elsewhere: its target stays. wine opens the target
#    for any handle to the link, so sidstar.exe leaves the link and names it
#    (real Windows and Linux remove the link itself).
new_link_tree file_link
mkdir "$work/file_link/Sid_Star"
ln -s ../navdata/keep.dat "$work/file_link/Sid_Star/link.dat"
prepare file_link
run_sidstar "$work/file_link"
expect_run file_link 1 'Could NOT delete Sid_Star\\link.dat' 'Could NOT create Sid_Star'
expect_outside_kept file_link

# 3. A hard link to a read-only file, and a link to a read-only folder: the
#    read-only attribute belongs to what is kept elsewhere and stays.
new_link_tree attributes
mkdir "$work/attributes/Sid_Star"
ln "$work/attributes/readonly.dat" "$work/attributes/Sid_Star/hard.dat"
ln -s ../rofolder "$work/attributes/Sid_Star/rolink"
prepare attributes
run_sidstar "$work/attributes"
expect_run attributes 1 'Could NOT delete Sid_Star\\hard.dat' 'Could NOT delete Sid_Star\\rolink' \
  'Could NOT create Sid_Star'
expect_outside_kept attributes

# 4. A link to a folder inside Sid_Star: never descended into. wine lists it
#    as a link but opens its target, so it stays, named.
new_link_tree folder_link
mkdir "$work/folder_link/Sid_Star"
ln -s ../navdata "$work/folder_link/Sid_Star/dlink"
prepare folder_link
run_sidstar "$work/folder_link"
expect_run folder_link 1 'Could NOT delete Sid_Star\\dlink' 'Could NOT create Sid_Star'
expect_outside_kept folder_link

# 5. Names that match "*.txt" only through their 8.3 aliases are no sources:
#    an editor's backup adds no stale block, as on Linux.
new_link_tree aliases
for name in UUEE.txt~ UUEE.txt1 UUEE.txtold; do
  printf 'P|OLD1A|24|\r\n' >"$work/aliases/sid/$name"
done
prepare aliases
run_sidstar "$work/aliases"
expect_run aliases 0
expect_outside_kept aliases
diff -r "$work/aliases/Sid_Star" examples/demo/expected || fail "aliases: converted an alias"
expect_same_as_linux aliases

# The hard link to a writable file is one that wine shows as it is: its
# name in Sid_Star goes, the file stays, as on Linux.
new_link_tree hard_writable
mkdir "$work/hard_writable/Sid_Star"
ln "$work/hard_writable/navdata/keep.dat" "$work/hard_writable/Sid_Star/hard.dat"
prepare hard_writable
run_sidstar "$work/hard_writable"
expect_run hard_writable 0
expect_outside_kept hard_writable
expect_same_as_linux hard_writable

# A second run while a first one works in the folder: refused with its
# notice, touching nothing; the first completes as if alone. The first run is
# caught holding a large source open, through /proc, where wine (the program
# or its server) holds it as a Unix file, and stopped there (SIGSTOP) until
# the case has done what it needs while it works: it keeps its lock, and a
# fast machine cannot end it first.
# start_held_run CASE: starts sidstar.exe in the background in $work/lock,
# its status to go to $work/CASE.status, and returns once the run holds the
# large source open and is stopped; `first` is the background job,
# `held_pid` the stopped process, which resume_held_run lets go on.
start_held_run() {
  (cd "$work/lock" && s=0 && { WINEDEBUG=-all wine cmd /c sidstar.exe >/dev/null 2>&1 || s=$?; } &&
    echo $s >"$work/$1.status") &
  first=$!
  local i
  for ((i = 0; i < 600; i++)); do
    # find fails on the entries of processes that end meanwhile: not an answer.
    # wine's server may hold it too: only sidstar.exe itself is stopped.
    for held_pid in $({ find /proc/[0-9]*/fd -lname "$work/lock/sid/ZZZZ.txt" 2>/dev/null || true; } |
      cut -d/ -f3 | sort -u); do
      if [ "$(cat "/proc/$held_pid/comm" 2>/dev/null)" = sidstar.exe ]; then
        kill -STOP "$held_pid"
        return
      fi
    done
    sleep 0.1
  done
  fail "$1: the run was never seen holding its source"
}

resume_held_run() { kill -CONT "$held_pid" 2>/dev/null || true; }

new_demo_tree lock
head -c $((20 << 20)) /dev/zero | tr '\0' 'P' | fold -w 100 | sed 's/$/\r/' >"$work/lock/sid/ZZZZ.txt"
start_held_run lock
run_sidstar "$work/lock"
resume_held_run
expect_run lock 1 'Another run of sidstar is using this folder'
wait "$first" || true
[ "$(cat "$work/lock.status")" -eq 0 ] || fail "lock: the first run failed"
diff -r -x 'XAV_sid_star_ZZ.dat' "$work/lock/Sid_Star" examples/demo/expected || fail "lock: the first run's output differs"

# One lock for both builds: sidstar.exe under wine holds its lock through
# wine's server as a record lock, which the Linux build's lock meets, and the
# other way round. The Linux run is stopped (SIGSTOP) once /proc/locks shows
# its lock, so it holds it for as long as the test needs.
rm -rf "$work/lock/Sid_Star"
start_held_run cross_windows_first
linux_status=0
(cd "$work/lock" && "$linux_sidstar" 2>"$work/cross.stderr") || linux_status=$?
resume_held_run
[ "$linux_status" -eq 1 ] || fail "cross: the Linux run went ahead while sidstar.exe worked ($linux_status)"
grep -qx 'Another run of sidstar is using this folder' "$work/cross.stderr" ||
  fail "cross: the Linux run's notice: $(cat "$work/cross.stderr")"
wait "$first" || true
[ "$(cat "$work/cross_windows_first.status")" -eq 0 ] || fail "cross: sidstar.exe failed"
diff -r -x 'XAV_sid_star_ZZ.dat' "$work/lock/Sid_Star" examples/demo/expected || fail "cross: sidstar.exe's output differs"

# stop_once_locked CASE PID LOCK_FILE: stops the process PID once
# /proc/locks shows a lock on LOCK_FILE, or fails the case.
stop_once_locked() {
  local inode i
  inode=$(stat -c %i "$3")
  for ((i = 0; i < 2000; i++)); do
    grep -q ":$inode " /proc/locks && break
    sleep 0.005
  done
  kill -STOP "$2"
  grep -q ":$inode " /proc/locks || { kill -CONT "$2"; fail "$1: the Linux build was never seen holding its lock"; }
}

(cd "$work/lock" && exec "$linux_sidstar" 2>/dev/null) &
linux_run=$!
stop_once_locked cross "$linux_run" "$work/lock/Sid_Star.lock"
run_sidstar "$work/lock"
kill -CONT "$linux_run"
linux_status=0
wait "$linux_run" || linux_status=$?
expect_run lock 1 'Another run of sidstar is using this folder'
[ "$linux_status" -eq 0 ] || fail "cross: the Linux run failed ($linux_status)"
diff -r -x 'XAV_sid_star_ZZ.dat' "$work/lock/Sid_Star" examples/demo/expected || fail "cross: the Linux run's output differs"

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
resume_held_run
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

# Ctrl+C during a large reset: the reset acts on it at the next entry, as
# on Linux, so most of the 20,000 entries are still there when the run ends.
new_demo_tree big_reset
mkdir "$work/big_reset/Sid_Star"
(cd "$work/big_reset/Sid_Star" && seq -f 'old%05g.dat' 1 20000 | xargs touch)
(cd "$work/big_reset" && s=0 && { WINEDEBUG=-all wine cmd /c sidstar.exe >/dev/null 2>&1 || s=$?; } &&
  echo $s >"$work/big_reset.status") &
first=$!
for ((i = 0; i < 6000; i++)); do
  [ "$(find "$work/big_reset/Sid_Star" -maxdepth 1 -name 'old*' | wc -l)" -lt 19900 ] && break
  sleep 0.01
done
for pid in $(pgrep -x sidstar.exe); do
  tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && kill -INT "$pid"
done
wait "$first" || true
[ "$(cat "$work/big_reset.status")" -eq 58 ] || fail "big_reset: status $(cat "$work/big_reset.status")"
left=$(find "$work/big_reset/Sid_Star" -maxdepth 1 -name 'old*' | wc -l)
[ "$left" -gt 1000 ] || fail "big_reset: the reset went on after Ctrl+C ($left of 20000 entries left)"

# Names outside the code page (wine's is 1252 here): never read under a
# best-fit spelling. The run fails with a notice that names the source; the
# real ABCD.txt is not converted in its place.
new_demo_tree bestfit
printf 'P|FAKE|1|\r\n' >"$work/bestfit/sid/ABCĎ.txt"
run_sidstar "$work/bestfit"
expect_run bestfit 1 \
  'Could NOT use sid\\ABC?.txt: its name holds characters that the ANSI code page of this system cannot hold'
! grep -q FAKE "$work"/bestfit/Sid_Star/* 2>/dev/null || fail "bestfit: the odd name was converted"

# Files that a listing shows under names Windows takes for devices, as WSL
# or a \\?\ path makes them (Linux, here): none is ever opened, for every
# other path reaches the device (wine's COM1 is /dev/ttyS0), and wine's trace
# shows no opening of one. The run stops at the first with a notice naming
# it, as at a source it cannot read; --check names each folder's first where
# the run would stop; the other modes and the import's reading refuse,
# naming the file, and end with status 1.
new_demo_tree devices
printf 'P|DEV1|1|\r\n' >"$work/devices/sid/COM1.txt"
printf 'P|DEV2|1|\r\n' >"$work/devices/sid/nul.txt"
printf 'P|DEV3|1|\r\n' >"$work/devices/star/LPT1.TXT"
mkdir "$work/devices/xml"
printf '<ProceduresDB/>' >"$work/devices/xml/NUL.procedures.xml"
device_opened() {
  grep -aiE 'Call KERNEL32\.(CreateFileW|CreateDirectoryW)\([0-9a-f]+ L"[^"]*(COM1|nul|LPT1)\.(txt|procedures\.xml)"' "$1"
}
run_sidstar "$work/devices"
expect_run devices 1 'Could NOT use sid\\COM1.txt: Windows takes its name for a device'
! device_opened "$work/devices.relay" || fail "devices: the run opened a device"
sid_refused='Could NOT use sid\COM1.txt: Windows takes its name for a device'
star_refused='Could NOT use star\LPT1.TXT: Windows takes its name for a device'
for mode in --check '--map COM1' --geojson '--report site' '--diff .' '--import xml tree'; do
  status=0
  (cd "$work/devices" && WINEDEBUG=-all,+relay wine cmd /c "sidstar.exe $mode > out.txt 2> err.txt" \
    2>"$work/devices.relay") || status=$?
  [ "$status" -eq 1 ] || fail "devices: $mode ended with $status"
  ! device_opened "$work/devices.relay" || fail "devices: $mode opened a device"
  said=$(tr -d '\r' <"$work/devices/err.txt")
  case $mode in
    --check)
      said=$(grep ': warning: ' "$work/devices/out.txt")
      expected="sid:1: warning: folder cannot be listed ($sid_refused); the run would stop here"
      expected+=$'\n'"star:1: warning: folder cannot be listed ($star_refused); the run would stop here" ;;
    --diff*) expected=$sid_refused ;;
    --report*) expected="sid: folder cannot be listed ($sid_refused)" ;;
    # The cause in the import's words, whichever it gives.
    --import*) expected='xml\NUL.procedures.xml: cannot be read ('${said#*cannot be read (} ;;
    *) expected="sid: folder cannot be listed ($sid_refused)"$'\n'"star: folder cannot be listed ($star_refused)" ;;
  esac
  [ "$said" = "$expected" ] || fail "devices: $mode said: $said"
done

# Entries of Sid_Star whose names the code page cannot hold are deleted all
# the same (a best-fit spelling would name AB.dat, which does not exist).
new_demo_tree oddnames
mkdir -p "$work/oddnames/Sid_Star/ＡＢ"
printf 'x' >"$work/oddnames/Sid_Star/ＡＢ.dat"
printf 'x' >"$work/oddnames/Sid_Star/ＡＢ/ABCĎ.dat"
run_sidstar "$work/oddnames"
expect_run oddnames 0
diff -r "$work/oddnames/Sid_Star" examples/demo/expected || fail "oddnames: Sid_Star differs"

# é and É are one letter to the Windows file system: --check names the one
# region file the run really writes for both keys and warns of the second.
new_demo_tree accents
printf 'P|E1|1|\r\n' >"$work/accents/sid/éaBC.txt"
printf 'P|E2|1|\r\n' >"$work/accents/sid/ÉaXY.txt"
(cd "$work/accents" && WINEDEBUG=-all wine cmd /c "sidstar.exe --check > check.txt" >/dev/null 2>&1) || true
run_sidstar "$work/accents"
expect_run accents 0
made=$(cd "$work/accents/Sid_Star" && ls | grep -iv '^XAV_sid_star_[A-Z0-9]*\.dat$' || true)
[ "$(echo "$made" | wc -l)" -eq 1 ] || fail "accents: the run made $made"
named=$(iconv -f CP1252 -t UTF-8 "$work/accents/check.txt" | grep -a 'a\(BC\|XY\)\.txt:1: info' |
  grep -ao 'Sid_Star\\XAV_sid_star_[^ ]*\.dat' | sort -u)
[ "$named" = "Sid_Star\\$made" ] || fail "accents: --check names '$named', the run made '$made'"
grep -q 'only in letter case' "$work/accents/check.txt" || fail "accents: no letter-case warning"

# --check --format=json and sarif give the Linux build's findings, rule ids
# and counts, standard output's line ends apart, with its status.
cp -r src/check/testdata/warnings "$work/formats"
for format in json sarif; do
  for build in windows linux; do
    status=0
    if [ $build = windows ]; then
      (cd "$work/formats" && wine cmd /c "sidstar.exe --check --format=$format > $format.$build" \
        >/dev/null 2>&1) || status=$?
      sed -i 's/\r$//' "$work/formats/$format.$build"
    else
      (cd "$work/formats" && "$linux_sidstar" --check --format=$format >"$format.$build") ||
        status=$?
    fi
    [ "$status" -eq 1 ] || fail "formats: $build --format=$format ended with $status"
  done
  cmp "$work/formats/$format.windows" "$work/formats/$format.linux" ||
    fail "formats: --format=$format differs from the Linux build's"
done

# --report DIR takes DIR below the working directory, beside it and as a
# full path, as the Linux build does; written over, a site loses the page of
# an airport gone from the tree, and with --diff that airport gets its page.
new_demo_tree report
mkdir "$work/report/sub" "$work/beside"
cp -r "$work/report" "$work/report-old"
for dir in 'sub\site' '..\beside\site' "$(winepath -w "$work/full")"; do
  (cd "$work/report" && WINEDEBUG=-all wine cmd /c "sidstar.exe --report $dir" >/dev/null 2>&1) ||
    fail "report: --report $dir failed"
done
for site in report/sub/site beside/site full; do
  [ "$(cd "$work/$site" && ls)" = "$(printf '%s\n' EDDF.html UUDD.html UUEE.html index.html)" ] ||
    fail "report: $site holds $(cd "$work/$site" && ls | tr '\n' ' ')"
done
rm "$work/report/sid/eddf.txt" "$work/report/star/EDDF.txt"
(cd "$work/report" && WINEDEBUG=-all wine cmd /c "sidstar.exe --report ..\\beside\\site" \
  >/dev/null 2>&1) || fail "report: writing over a site failed"
[ ! -e "$work/beside/site/EDDF.html" ] || fail "report: the page of a gone airport stayed"
(cd "$work/report" && WINEDEBUG=-all wine cmd /c \
  "sidstar.exe --report ..\\beside\\site --diff ..\\report-old" >/dev/null 2>&1) ||
  fail "report: --report with --diff failed"
grep -q 'Gone since OLD' "$work/beside/site/EDDF.html" || fail "report: no page for the gone airport"

# A file of the user's that Windows takes for a page's name (kxyz.html for
# KXYZ.html) stays as it is: the page goes beside it, and the notice says so.
printf 'mine' >"$work/beside/site/kxyz.html"
printf 'P|NEW|ALL|\r\nS|ECHO|40000000|-100000000|\r\n' >"$work/report/sid/KXYZ.txt"
(cd "$work/report" && WINEDEBUG=-all wine cmd /c "sidstar.exe --report ..\\beside\\site 2> taken.err" \
  >/dev/null 2>&1) || fail "taken: the report failed: $(cat "$work/report/taken.err")"
[ "$(cat "$work/beside/site/kxyz.html")" = mine ] || fail "taken: the user's kxyz.html was replaced"
grep -q 'data-name="NEW"' "$work/beside/site/KXYZ~2.html" && grep -q 'href="KXYZ~2.html"' \
  "$work/beside/site/index.html" || fail "taken: the site holds $(cd "$work/beside/site" && ls | tr '\n' ' ')"
grep -qF '..\beside\site: names taken by files that no report wrote, which stay: kxyz.html (the page is KXYZ~2.html)' \
  "$work/report/taken.err" || fail "taken: the notice: $(cat "$work/report/taken.err")"

# A DIR that cannot be made is refused with the cause Windows gave; a file
# on the way may be reported as a folder missing, as Windows does.
printf 'x' >"$work/report/afile"
for dir in 'nosuch\site' 'afile\site'; do
  status=0
  (cd "$work/report" && WINEDEBUG=-all wine cmd /c "sidstar.exe --report $dir 2> refused.err" \
    >/dev/null 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "refused: --report $dir ended with $status"
  grep -qE "^${dir//\\/\\\\}: cannot be made a report folder \((a folder on the way is missing or the name is not valid|a file stands where a folder on the way should be)\); nothing written" \
    "$work/report/refused.err" || fail "refused: --report $dir: $(cat "$work/report/refused.err")"
done
[ ! -e "$work/report/nosuch" ] || fail "refused: nosuch was made"

# É and é keys are two airports whose pages Windows would take for one file:
# each gets its own, the later key's named with ~2.
new_demo_tree accentsite
printf 'P|E1|1|\r\nS|A|40000000|-100000000|\r\n' >"$work/accentsite/sid/éABC.txt"
printf 'P|E2|1|\r\nS|B|41000000|-100000000|\r\n' >"$work/accentsite/sid/ÉABC.txt"
(cd "$work/accentsite" && WINEDEBUG=-all wine cmd /c "sidstar.exe --report site" >/dev/null 2>&1) ||
  fail "accentsite: --report failed"
grep -q 'data-name="E2"' "$work/accentsite/site/ÉABC.html" &&
  grep -q 'data-name="E1"' "$work/accentsite/site/éABC~2.html" ||
  fail "accentsite: the site holds $(cd "$work/accentsite/site" && ls | tr '\n' ' ')"
# A browser reads a link's bytes as UTF-8, whatever the ANSI code page.
grep -q 'href="%C3%89ABC.html"' "$work/accentsite/site/index.html" &&
  grep -q 'href="%C3%A9ABC~2.html"' "$work/accentsite/site/index.html" ||
  fail "accentsite: the index links $(grep -o 'href="[^"]*"' "$work/accentsite/site/index.html" | tr '\n' ' ')"

# The page of airport COM1 (of COM1X.txt) would be the device COM1: it goes
# to the next free name, as on every system.
new_demo_tree devicesite
printf 'P|D1|1|\r\nS|A|40000000|-100000000|\r\n' >"$work/devicesite/sid/COM1X.txt"
(cd "$work/devicesite" && WINEDEBUG=-all wine cmd /c "sidstar.exe --report site 2> report.err" \
  >/dev/null 2>&1) || fail "devicesite: --report failed: $(cat "$work/devicesite/report.err")"
grep -q 'data-name="D1"' "$work/devicesite/site/COM1~2.html" &&
  grep -q 'href="COM1~2.html"' "$work/devicesite/site/index.html" ||
  fail "devicesite: the site holds $(cd "$work/devicesite/site" && ls | tr '\n' ' ')"

# One report at a time per DIR, across the builds: the Linux build's report
# is stopped once /proc/locks shows its lock on the site's lock file, and
# sidstar.exe's report into the same DIR is refused, changing nothing.
mkdir -p "$work/sitelock/sid"
procedure=$(for p in $(seq 20); do printf 'P|PROC%s|24|\r\n' "$p"; for s in $(seq 12); do
  printf 'S|PT%s|4%07d|-100000000|\r\n' "$s" "$((s * 1000))"; done; done)
for a in {A..J}; do for b in {A..Z}; do for c in A B; do
  printf '%s\r\n' "$procedure" >"$work/sitelock/sid/K$a$b$c.txt"
done; done; done
(cd "$work/sitelock" && "$linux_sidstar" --report site 2>/dev/null) || true
(cd "$work/sitelock" && exec "$linux_sidstar" --report site 2>/dev/null) &
linux_report=$!
stop_once_locked sitelock "$linux_report" "$work/sitelock/site/.sidstar-report.lock"
site_before=$(ls -lA --time-style=full-iso "$work/sitelock/site")
report_status=0
(cd "$work/sitelock" && WINEDEBUG=-all wine cmd /c "sidstar.exe --report site 2> report.err" >/dev/null 2>&1) ||
  report_status=$?
site_after=$(ls -lA --time-style=full-iso "$work/sitelock/site")
kill -CONT "$linux_report"
wait "$linux_report" || fail "sitelock: the Linux report failed"
[ "$report_status" -eq 1 ] || fail "sitelock: sidstar.exe's report went ahead ($report_status)"
grep -q '^site: another report of sidstar is writing into this folder; nothing written' \
  "$work/sitelock/report.err" || fail "sitelock: the notice: $(cat "$work/sitelock/report.err")"
[ "$site_before" = "$site_after" ] || fail "sitelock: sidstar.exe's report changed the site: $(diff <(echo "$site_before") <(echo "$site_after"))"

# ---- The real excerpt's review site and maps, byte for byte ----
# The labels' layout decides on the last bits of the arithmetic, where
# MinGW's math library and glibc's round otherwise now and then: sidstar.exe
# makes the same review site and maps of the real two-cycle excerpt as the
# Linux build.
tools/excerpt-outputs.sh "$work/excerpt.linux" "$linux_sidstar"
tools/excerpt-outputs.sh "$work/excerpt.windows" --windows wine "$repo/build/windows/sidstar.exe"
diff -r "$work/excerpt.linux" "$work/excerpt.windows" >"$work/excerpt.diff" || {
  head -c 4000 "$work/excerpt.diff"
  fail "excerpt: sidstar.exe makes another review site or map of the real excerpt than Linux"
}
# ---- end of the real excerpt ----

# --import makes the same bytes under wine as the Linux build: the real
# excerpt of both cycles, SOURCE given as a full Windows path, and the tree
# published beside it; a file that is no well-formed XML is refused, with
# nothing written.
for cycle in cycle-2602 cycle-2603; do
  mkdir "$work/import-$cycle"
  xml=$repo/src/import/testdata/real/$cycle-xml
  (cd "$work/import-$cycle" && WINEDEBUG=-all wine cmd /c \
    "sidstar.exe --import $(winepath -w "$xml") tree > summary.txt" >/dev/null 2>&1) ||
    fail "import: sidstar.exe --import $cycle failed"
  (cd "$work/import-$cycle" && "$linux_sidstar" --import "$xml" tree.linux >summary.linux) ||
    fail "import: the Linux import of $cycle failed"
  diff -r "$work/import-$cycle/tree.linux" "$work/import-$cycle/tree" ||
    fail "import: $cycle differs from the Linux build's"
  diff -r "src/import/testdata/real/$cycle" "$work/import-$cycle/tree" ||
    fail "import: $cycle differs from the published tree"
  diff <(tr -d '\r' <"$work/import-$cycle/summary.txt" | sed 1d) \
    <(sed 1d "$work/import-$cycle/summary.linux") || fail "import: $cycle: the summaries differ"
done
# The same for ARINC 424: the FAA's file name, its records imported to the
# bytes of the tree kept beside the excerpt and of the Linux build.
mkdir "$work/import-arinc"
cp src/import/testdata/arinc424/kjfk-excerpt.txt "$work/import-arinc/FAACIFP18"
(cd "$work/import-arinc" && WINEDEBUG=-all wine cmd /c \
  "sidstar.exe --import FAACIFP18 tree > summary.txt" >/dev/null 2>&1) ||
  fail "import-arinc: sidstar.exe --import FAACIFP18 failed"
(cd "$work/import-arinc" && "$linux_sidstar" --import FAACIFP18 tree.linux >summary.linux) ||
  fail "import-arinc: the Linux import failed"
diff -r src/import/testdata/arinc424/kjfk-tree "$work/import-arinc/tree" ||
  fail "import-arinc: the tree differs from the one kept beside the excerpt"
diff -r "$work/import-arinc/tree.linux" "$work/import-arinc/tree" ||
  fail "import-arinc: the tree differs from the Linux build's"
diff <(tr -d '\r' <"$work/import-arinc/summary.txt" | sed 1d) \
  <(sed 1d "$work/import-arinc/summary.linux") || fail "import-arinc: the summaries differ"
mkdir -p "$work/import-bad/xml"
printf '<ProceduresDB><Airport ICAOcode="KBAD"></Airprt>' >"$work/import-bad/xml/KBAD.procedures.xml"
status=0
(cd "$work/import-bad" && WINEDEBUG=-all wine cmd /c "sidstar.exe --import xml tree 2> err.txt" \
  >/dev/null 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "import-bad: exit status $status, expected 1"
grep -q '^xml\\KBAD.procedures.xml:1:42: mismatched tag' "$work/import-bad/err.txt" ||
  fail "import-bad: $(cat "$work/import-bad/err.txt")"
[ "$(cd "$work/import-bad" && ls -A)" = "$(printf '%s\n' err.txt xml)" ] ||
  fail "import-bad: left $(cd "$work/import-bad" && ls -A | tr '\n' ' ')"

# Names are shown as the system reads them, in its ANSI code page: 1252 as
# wine sets it up here, and 1251 under a Russian locale made for the test
# (LOCPATH), where the same byte is another letter.
python3 tools/check-names.py cp1252 wine "$repo/build/windows/sidstar.exe" >/dev/null ||
  fail "names: not read in code page 1252"
mkdir "$work/locales"
localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" >/dev/null 2>&1 || true
[ -d "$work/locales/ru_RU.UTF-8" ] || fail "names: no Russian locale could be made"
wineserver -k 2>/dev/null || true  # a new server takes the locale (none may be running)
LOCPATH="$work/locales" LC_ALL=ru_RU.UTF-8 \
  python3 tools/check-names.py cp1251 wine "$repo/build/windows/sidstar.exe" >/dev/null ||
  fail "names: not read in code page 1251"
wineserver -k 2>/dev/null || true

# The .zip users get: sidstar.exe with the README, the licence, the changelog,
# the manual as plain text and every user document beside it, and the
# example tree as the source has it.
rm -f build/windows/sidstar-*.zip  # an older version's would be picked too
(cd build/windows && cpack -G ZIP >/dev/null)
zip=$(ls build/windows/sidstar-*.zip)
mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$repo/$zip")
unpacked=$(echo "$work"/zip/sidstar-*)
diff <(cd "$unpacked" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort) \
  <({ printf '%s\n' CHANGELOG.md LICENSE.txt LICENSE-expat.txt README.md sidstar.exe sidstar.txt
      ls docs/*.md docs/*.png | grep -v '/performance\.md$' | xargs -n1 basename; } | LC_ALL=C sort) ||
  fail "package: the files of $zip differ (< found)"
cmp LICENSE "$unpacked/LICENSE.txt" || fail "package: LICENSE.txt is not LICENSE"
cmp build/deps/expat/expat/COPYING "$unpacked/LICENSE-expat.txt" || fail "package: LICENSE-expat.txt is not expat's"
diff -r examples/demo "$unpacked/examples/demo" || fail "package: the example tree differs"
head -1 "$unpacked/sidstar.txt" | grep -q '^SIDSTAR(1) ' || fail "package: sidstar.txt is no rendered manual"
! grep -q $'^\\.\\|\x08\\|\x1b' "$unpacked/sidstar.txt" || fail "package: sidstar.txt holds markup"

end_to_end_time=$(seconds_since "$started")
echo "test-windows: passed; wine prefix ${prefix_time}s, build ${build_time}s," \
  "unit tests ${unit_time}s, end-to-end ${end_to_end_time}s"
