#!/usr/bin/env bash
# End-to-end checks of what sidstar knows about geography, with the built
# binary:
# - --check on a generated tree with injected faults (signs flipped, latitude
#   and longitude swapped, values out of range) reports each at its file:line
#   with the right hint, and nothing on any other line;
# - a benchmark tree (bench/gen) gives no geographic warning at all;
# - --geojson of the generated tree parses as JSON, with one LineString per
#   procedure whose coordinates are the sources' own;
# - --map of examples/demo is well-formed XML (xmllint) and renders in
#   headless Chromium to a PNG that is not blank.
#
# Usage: tools/check-geo.sh [BUILD_DIR]   (default build/debug; KEEP=1 keeps the work folder)
# Needs python3, xmllint (libxml2-utils) and chromium: tools/install-deps.sh test.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
sidstar=$repo/${1:-build/debug}/sidstar
[ -x "$sidstar" ] || { echo "no sidstar at $sidstar; build first" >&2; exit 2; }

work=$(mktemp -d)
if [ -n "${KEEP:-}" ]; then echo "check-geo: keeping $work" >&2; else trap 'rm -rf "$work"' EXIT; fi
fail() {
  echo "check-geo: $*" >&2
  exit 1
}

# --- A generated tree, its faults and what --check must say about them ---
mkdir -p "$work/tree"
python3 - "$work/tree" <<'EOF'
import math, os, random, sys

root = sys.argv[1]
rng = random.Random(19)
os.makedirs(f"{root}/sid")
os.makedirs(f"{root}/star")

def coordinate(millionths, degree_digits):
    sign = "-" if millionths < 0 else ""
    value = abs(millionths)
    return f"{sign}{value // 1000000:0{degree_digits}d}{value % 1000000:06d}"

def wrap(lon):
    return lon - 360 if lon > 180 else lon + 360 if lon < -180 else lon

# Airports: some where a slip moves a point far (away from the equator and
# the meridians), some at the antimeridian and at 80 degrees for false alarms.
airports = []
for i in range(24):
    lat = rng.uniform(12, 78) * rng.choice((1, -1))
    lon = rng.uniform(100, 165) * rng.choice((1, -1)) if i % 2 else rng.uniform(12, 80) * rng.choice((1, -1))
    airports.append((f"G{i:03d}", lat, lon, True))
for i, (lat, lon) in enumerate([(-17.7, 179.9), (65.0, -179.8), (80.0, 179.5), (-79.5, 0.2),
                                (0.3, -0.2), (79.9, -30.0), (51.5, -0.1), (-0.5, 179.99)]):
    airports.append((f"E{i:03d}", lat, lon, False))

faults = []
procedures_written = 0
for key, lat0, lon0, faulty in airports:
    for kind in ("sid", "star"):
        lines = []
        for p in range(rng.randint(2, 6)):
            lines.append(f"P|{key[:2]}{p}{kind[0].upper()}|{rng.randint(1, 36):02d}|")
            for s in range(rng.randint(3, 9)):
                north = rng.uniform(-85, 85) / 60
                east = rng.uniform(-85, 85) / 60 / math.cos(math.radians(lat0))
                lat = round((lat0 + north) * 1e6)
                lon = round(wrap(lon0 + east) * 1e6)
                name = " " if rng.random() < 0.05 else f"P{p}{s:02d}{kind[:2].upper()}"
                lines.append((name, lat, lon))
        # Faults go into fewer than a third of the points of a file, so the
        # clean ones keep the file's centre where it belongs.
        budget = (sum(1 for line in lines if not isinstance(line, str)) - 1) // 3
        for index, line in enumerate(lines):
            if isinstance(line, str):
                continue
            name, lat, lon = line
            number = index + 1
            lat_text, lon_text = coordinate(lat, 2), coordinate(lon, 3)
            hint = None
            if faulty and name != " " and budget > 0 and rng.random() < 0.3:
                what = rng.choice(("lat", "lon", "swap", "range"))
                if what == "lat":
                    lat_text = coordinate(-lat, 2)
                    hint = "a minus sign too many on the latitude?" if lat > 0 else "a missing minus sign on the latitude?"
                elif what == "lon" and min(abs(lon), 180e6 - abs(lon)) / 1e6 * 120 * math.cos(math.radians(lat0)) > 450:
                    lon_text = coordinate(-lon, 3)
                    hint = "a minus sign too many on the longitude?" if lon > 0 else "a missing minus sign on the longitude?"
                elif what == "swap" and abs(abs(lat) - abs(lon)) > 12e6:
                    lat_text, lon_text = coordinate(lon, 3), coordinate(lat, 2)
                    hint = "latitude and longitude swapped?"
                elif what == "range":
                    lat_text = coordinate(95000000 + abs(lat) % 1000000, 2)
                    hint = "latitude " + lat_text[:2] + "." + lat_text[2:] + " is outside -90..90"
            if hint:
                budget -= 1
                faults.append(f"{kind}\\{key}.txt:{number}\t{hint}")
            lines[index] = f"S|{name}|{lat_text}|{lon_text}|"
        with open(f"{root}/{kind}/{key}.txt", "w", newline="") as out:
            out.write("".join(line + "\r\n" for line in lines))
with open(f"{root}/../faults", "w") as out:
    out.write("".join(f + "\n" for f in sorted(faults)))
EOF
cd "$work/tree"
status=0
"$sidstar" --check >"$work/report" || status=$?
[ $status -eq 1 ] || fail "--check on the faulty tree gave status $status, not 1"
[ -z "$(ls -A "$work/tree" | grep -v '^sid$\|^star$')" ] || fail "--check wrote into the tree"
python3 - "$work/report" "$work/faults" <<'EOF'
import sys
report = [l for l in open(sys.argv[1]).read().splitlines() if ": warning: " in l]
faults = dict(l.split("\t") for l in open(sys.argv[2]).read().splitlines())
found = {}
for line in report:
    where, text = line.split(": warning: ", 1)
    if where in found:
        sys.exit(f"two warnings at {where}")
    found[where] = text
missing = [w for w in faults if w not in found]
unexpected = [w for w in found if w not in faults]
wrong = [f"{w}: wanted ...{faults[w]!r}, got {found[w]!r}" for w in faults
         if w in found and not (found[w].endswith("; " + faults[w]) or found[w].startswith(faults[w]))]
for problem, items in (("not reported", missing), ("reported on a clean line", unexpected),
                       ("with the wrong hint", wrong)):
    if items:
        sys.exit(f"{len(items)} faults {problem}: " + "; ".join(items[:5]))
print(f"--check reported all {len(faults)} injected faults at their lines with the right hint, "
      "and nothing else")
EOF

# --- No false alarm on a benchmark tree ---
c++ -std=c++20 -O1 -o "$work/gen" "$repo/bench/gen/main.cc" "$repo/bench/gen/source_file.cc"
"$work/gen" "$work/bench" --airports 600 >/dev/null
(cd "$work/bench" && rm plan.txt && "$sidstar" --check >"$work/bench-report") ||
  fail "--check found warnings on a benchmark tree: $(grep -m3 warning "$work/bench-report")"
echo "--check: no warning on a benchmark tree of 600 airports around the globe"

# --- GeoJSON: parses, one LineString per procedure, the sources' coordinates ---
cd "$work/bench"
"$sidstar" --geojson >"$work/all.geojson" 2>"$work/geojson.err" || fail "--geojson failed"
[ ! -s "$work/geojson.err" ] || fail "--geojson complained: $(head -3 "$work/geojson.err")"
python3 - "$work/all.geojson" "$work/bench" <<'EOF'
import glob, json, os, sys
collection = json.load(open(sys.argv[1]))
assert collection["type"] == "FeatureCollection"
procedures = [f for f in collection["features"] if "id" in f["properties"]]
points = [f for f in collection["features"] if "sequence" in f["properties"]]
expected, expected_points = [], 0
for kind in ("sid", "star"):
    for path in sorted(glob.glob(f"{sys.argv[2]}/{kind}/*.txt"), key=lambda p: os.path.basename(p).upper()):
        for raw in open(path, newline="").read().split("\r\n"):
            fields = raw.split("|")
            if raw.startswith("P"):
                expected.append([])
            elif raw.startswith("S") and fields[1] != " ":
                expected[-1].append([int(fields[3]) / 1e6, int(fields[2]) / 1e6])
                expected_points += 1
if len(procedures) != len(expected):
    sys.exit(f"{len(procedures)} procedure Features for {len(expected)} procedures")
lines = 0
for feature, coordinates in zip(procedures, expected):
    geometry = feature["geometry"]
    if len(coordinates) < 2:
        if geometry is not None:
            sys.exit(f"{feature['properties']} has a geometry for fewer than two points")
        continue
    lines += 1
    if geometry["type"] != "LineString" or geometry["coordinates"] != coordinates:
        sys.exit(f"{feature['properties']}: {geometry} is not the source's {coordinates}")
if len(points) != expected_points:
    sys.exit(f"{len(points)} Points for {expected_points} points")
print(f"--geojson: {len(procedures)} procedures ({lines} LineStrings, the rest with fewer than "
      f"two points) and {len(points)} Points, with the sources' coordinates")
EOF
[ -z "$(ls -A "$work/bench" | grep -v '^sid$\|^star$')" ] || fail "--geojson wrote into the tree"

# --- The map of the demo: well-formed, and drawn by a real browser ---
mkdir -p "$work/demo"
cp -r "$repo/examples/demo/sid" "$repo/examples/demo/star" "$work/demo/"
cd "$work/demo"
"$sidstar" --map UUEE >"$work/uuee.svg" 2>"$work/map.err" || fail "--map UUEE failed"
xmllint --noout "$work/uuee.svg" || fail "the map is not well-formed XML"
status=0
"$sidstar" --map NONE >/dev/null 2>&1 || status=$?
[ $status -eq 1 ] || fail "--map of an unknown key gave status $status, not 1"
[ -z "$(ls -A "$work/demo" | grep -v '^sid$\|^star$')" ] || fail "--map wrote into the tree"
# Chromium refuses its sandbox as root; headless, it needs no display.
timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
  --user-data-dir="$work/chromium" --window-size=1180,820 \
  --screenshot="$work/uuee.png" "file://$work/uuee.svg" >/dev/null 2>&1 ||
  fail "chromium could not render the map"
python3 - "$work/uuee.png" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG layout"
bpp = 3 if colour == 2 else 4
raw, stride = zlib.decompress(idat), width * bpp
rows, previous = [], bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = previous[i], previous[i - bpp] if i >= bpp else 0
        predictor = (0, a, b, (a + b) // 2, None)[kind] if kind < 4 else \
            min((a, b, c), key=lambda v: abs(a + b - c - v))
        line[i] = (line[i] + predictor) & 255
    rows.append(bytes(line))
    previous = line
colours = {}
for row in rows:
    for x in range(0, stride, bpp):
        pixel = row[x:x + 3]
        colours[pixel] = colours.get(pixel, 0) + 1
background = max(colours.values())
drawn = width * height - background
blue = sum(n for (r, g, b), n in colours.items() if b > r + 60 and b > g + 30)
green = sum(n for (r, g, b), n in colours.items() if g > r + 40 and g > b + 20)
if drawn < width * height * 0.02 or len(colours) < 20 or blue < 200 or green < 200:
    sys.exit(f"the screenshot looks blank: {drawn} drawn pixels, {len(colours)} colours, "
             f"{blue} blue, {green} green")
print(f"--map UUEE: well-formed SVG; Chromium drew {width}x{height} px, {drawn} of them "
      f"not background, {blue} in the SID colour and {green} in the STAR colour")
EOF
echo "check-geo: all passed"
