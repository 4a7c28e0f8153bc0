#!/usr/bin/env python3
"""Names read as they are written, end to end with the built program.

Makes a tree whose file keys, procedure Ids and fix names hold ASCII, UTF-8,
code page bytes and UTF-8 followed by bytes that are not, runs --geojson,
--map KEY, --report DIR and --check --format=sarif on it, and reads what they
write back with real parsers: the GeoJSON and the SARIF with Python's json
(from strict UTF-8), the SVG with expat (xml.etree), the pages from strict
UTF-8. Every name must show as the system reads it:

  posix     UTF-8 where the name's bytes are UTF-8, else Windows-1252
  cpNNNN    the ANSI code page NNNN (the Windows build, under wine); the
            tree's file names are then made so that wine shows them in it

and every SARIF URI must name the file as it is on disk, percent-encoded:
its bytes as they stand (posix), the UTF-8 of the name wine shows (cpNNNN).

Usage: tools/check-names.py MODE COMMAND...   (COMMAND runs sidstar)
"""
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse
import xml.etree.ElementTree as ElementTree

# key (a file name's first four bytes), procedure Id, fix name
CASES = [
    (b"KASC", b"ASC1", b"ASCII"),
    (b"K\xc3\x895", b"\xc3\x89TA1", b"F\xc3\x89X"),  # UTF-8: KÉ5.txt
    (b"K\xc96E", b"\xc9TB1", b"F\xc9Y"),  # Windows-1252 bytes
    (b"K\xc3\x89\xc9", b"\xc3\x89\x80", b"G\xc3\x89\xc9"),  # UTF-8, then not
    (b"K\xc67E", b"\xc6UK1", b"\xc6FIX"),  # Cyrillic Zhe in Windows-1251
]


def fail(message):
    sys.exit(f"check-names: {message}")


def shown(mode, name):
    if mode == "posix":
        try:
            return name.decode("utf-8")
        except UnicodeDecodeError:
            return name.decode("cp1252")
    return name.decode(mode)


def file_name(mode, key):
    """The name the file gets on disk, so that the program sees `key`."""
    raw = key + b".txt"
    if mode == "posix":
        return raw
    # Wine shows a UTF-8 file name to the program in its code page.
    return raw.decode(mode).encode("utf-8")


def run(command, arguments, cwd):
    done = subprocess.run(command + arguments, cwd=cwd, capture_output=True)
    if done.returncode != 0:
        fail(f"{arguments}: status {done.returncode}: {done.stderr!r}")
    return done.stdout


def check_geojson(mode, tree, command):
    text = run(command, ["--geojson"], tree).decode("utf-8")  # strict: well-formed UTF-8
    features = json.loads(text)["features"]
    airports = {f["properties"]["airport"] for f in features}
    ids = {f["properties"]["id"] for f in features if "id" in f["properties"]}
    names = {f["properties"]["name"] for f in features if "name" in f["properties"]}
    for key, procedure, fix in CASES:
        for want, got in ((shown(mode, key), airports), (shown(mode, procedure), ids),
                          (shown(mode, fix), names)):
            if want not in got:
                fail(f"--geojson: {want!r} not among {sorted(got)!r}")


def check_map(mode, tree, command, key, procedure, fix):
    argument = os.fsdecode(key if mode == "posix" else shown(mode, key).encode("utf-8"))
    svg = ElementTree.fromstring(run(command, ["--map", argument], tree))  # expat: valid XML
    space = "{http://www.w3.org/2000/svg}"
    title = svg.find(f"{space}title").text
    labels = {t.text for t in svg.iter(f"{space}text")}
    titles = {t.text for t in svg.iter(f"{space}title")}
    want_title = shown(mode, key) + ": SID and STAR procedures"
    if title != want_title:
        fail(f"--map: title {title!r}, not {want_title!r}")
    if shown(mode, fix) not in labels:
        fail(f"--map: no label {shown(mode, fix)!r} among {sorted(labels)!r}")
    if not any(t.startswith("SID " + shown(mode, procedure) + ", runway") for t in titles):
        fail(f"--map: no procedure {shown(mode, procedure)!r}")


def check_sarif(mode, tree, command):
    log = json.loads(run(command, ["--check", "--format=sarif"], tree).decode("utf-8"))
    uris = {location["physicalLocation"]["artifactLocation"]["uri"]
            for result in log["runs"][0]["results"] for location in result["locations"]}
    for key, _, _ in CASES:
        want = "sid/" + urllib.parse.quote(file_name(mode, key), safe="")
        if want not in uris:
            fail(f"--check --format=sarif: {want!r} not among {sorted(uris)!r}")


def check_report(mode, tree, command):
    run(command, ["--report", "site"], tree)
    site = os.path.join(tree, "site")
    index = open(os.path.join(site, "index.html"), "rb").read().decode("utf-8")
    pages = [n for n in os.listdir(site) if n.endswith(".html") and n != "index.html"]
    for key, procedure, fix in CASES:
        name = shown(mode, key)
        if f'">{name}</a>' not in index:
            fail(f"index: no link text {name!r}")
        page_name = [p for p in pages if os.fsencode(p).startswith(file_name(mode, key)[:-4] + b".")]
        if len(page_name) != 1:
            fail(f"no page of {name!r} among {pages!r}")
        page = open(os.path.join(site, page_name[0]), "rb").read().decode("utf-8")
        for piece in (f"<title>{name}: SID", f"<h1>{name}</h1>",
                      f'data-name="{shown(mode, procedure)}"', f'data-name="{shown(mode, fix)}"'):
            if piece not in page:
                fail(f"page of {name!r}: no {piece!r}")


def main():
    mode, command = sys.argv[1], sys.argv[2:]
    cases = CASES
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "sid"))
        for key, procedure, fix in cases:
            content = (b"P|" + procedure + b"|09|\r\nS|" + fix + b"|40000000|-100000000|\r\n"
                       b"S|ALPHA|40100000|-100100000|\r\n")
            with open(os.path.join(os.fsencode(tree), b"sid", file_name(mode, key)), "wb") as f:
                f.write(content)
        check_geojson(mode, tree, command)
        for key, procedure, fix in cases:
            check_map(mode, tree, command, key, procedure, fix)
        check_report(mode, tree, command)
        check_sarif(mode, tree, command)
    print(f"check-names: {len(cases)} names read as {mode} in --geojson, --map and --report,"
          " and named in SARIF URIs")


main()
