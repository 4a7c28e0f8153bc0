#!/usr/bin/env bash
# End-to-end check of `sidstar --check --format=sarif` and `--format=json`
# with the built binary, on a tree that holds a finding of every kind: the
# warnings example (src/check/testdata/warnings), a fix placed apart and a
# procedure listed twice, an airport past the survey's limit of points, a
# STAR folder that cannot be listed (a link to itself), and names in UTF-8
# and in Windows-1252 bytes.
# - The SARIF must be valid against the SARIF 2.1.0 schema (ajv with
#   ajv-formats) and give no error in the SARIF Multitool's `validate`, with
#   its rules for GitHub code scanning too;
# - the JSON Lines must be valid UTF-8, a JSON object a line, the same
#   findings as the SARIF and the same counts (tools/sarif-check/validate.js);
# - all three formats end with the same status.
#
# Usage: tools/check-sarif.sh [BUILD_DIR]   (default build/debug; KEEP=1 keeps the work folder)
# Needs nodejs and npm; installs its npm packages (tools/sarif-check) on first use.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
sidstar=$repo/${1:-build/debug}/sidstar
[ -x "$sidstar" ] || { echo "no sidstar at $sidstar; build first" >&2; exit 2; }
tools=$repo/tools/sarif-check
[ -d "$tools/node_modules/ajv" ] ||
  (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error)
multitool=$tools/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool
# Its package makes it executable in a script that npm may be set not to run.
chmod u+x "$multitool"

work=$(mktemp -d)
if [ -n "${KEEP:-}" ]; then echo "check-sarif: keeping $work" >&2; else trap 'rm -rf "$work"' EXIT; fi
fail() {
  echo "check-sarif: $*" >&2
  exit 1
}

# --- The tree ---
tree=$work/tree
mkdir -p "$tree"
cp -R "$repo/src/check/testdata/warnings/sid" "$tree/sid"
# The example's STAR findings, moved into the SID folder: the STAR folder
# here is the one that cannot be listed.
cp "$repo/src/check/testdata/warnings/star/abzz.txt" "$tree/sid/abzz.txt"
mkdir "$tree/sid/ZZZZ.txt"
ln -s star "$tree/star"
printf 'P|TW1|06|\r\nS|ALPHA|55972778|037414722|\r\nS|BRAVO|55900000|037400000|\r\n' >"$tree/sid/TWIC.txt"
printf 'P|TW1|06|\r\nS|ALPHA|55972778|037414722|\r\nS|BRAVO|55910000|037400000|\r\n' >>"$tree/sid/TWIC.txt"
node -e '
  let text = "P|BIG1|06|\r\n";
  for (let i = 0; i <= 65536; ++i) text += `S|P${i}|55972778|037414722|\r\n`;
  require("fs").writeFileSync(process.argv[1], text);' "$tree/sid/HUGE.txt"
# A lone line feed in each, so that each has a warning.
printf 'P|A1|06|\nS|ALPHA|55972778|037414722|\r\n' >"$tree/sid/KÉ5E.txt"
printf 'P|A1|06|\nS|ALPHA|55972778|037414722|\r\n' >"$tree/sid/$(printf 'K\311 5F.txt')"
cat >"$work/names.json" <<'NAMES'
[
  {"file": "sid/KÉ5E.txt", "uri": "sid/K%C3%895E.txt"},
  {"file": "sid/KÉ 5F.txt", "uri": "sid/K%C9%205F.txt"}
]
NAMES

# --- The three formats ---
statuses=()
for format in text json sarif; do
  set +e
  (cd "$tree" && "$sidstar" --check --format=$format >"$work/check.$format" 2>"$work/err.$format")
  statuses+=("$format $?")
  set -e
  [ -s "$work/err.$format" ] && fail "--format=$format wrote to standard error: $(cat "$work/err.$format")"
done
[ "${statuses[*]}" = "text 1 json 1 sarif 1" ] || fail "statuses: ${statuses[*]}"

node "$tools/validate.js" "$work/check.sarif" "$work/check.json" "$work/names.json"

"$multitool" validate "$work/check.sarif" --rule-kind "Sarif;Gh" --log ForceOverwrite \
  -o "$work/validation.sarif" >"$work/multitool.log" 2>&1 ||
  fail "the SARIF Multitool failed: $(cat "$work/multitool.log")"
node -e '
  const log = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const errors = (log.runs[0].results || []).filter((result) => result.level === "error");
  if (errors.length > 0) {
    for (const error of errors) console.error(JSON.stringify(error.message));
    process.exit(1);
  }' "$work/validation.sarif" ||
  fail "the SARIF Multitool found errors: $(grep -E ": error " "$work/multitool.log")"
echo "check-sarif: the SARIF Multitool finds no error"
