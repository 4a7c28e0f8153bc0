#!/usr/bin/python3
"""Checks what Windows reads from sidstar.exe before it runs it.

Usage: tools/check-exe-resources.py SIDSTAR_EXE VERSION

The version resource names the product, the version (in its numbers and in
its text) and the licence; the application manifest runs the program as
the user who starts it (which also turns off the redirection of writes to
protected folders) and declares it long-path aware. Prints what it found;
exits 1 naming the first thing that is wrong.
"""
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_MANIFEST = 24
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
WINDOWS_SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def fail(message):
    print(f"check-exe-resources: {message}", file=sys.stderr)
    sys.exit(1)


def version_strings(pe):
    strings = {}
    for file_info in getattr(pe, "FileInfo", []):
        for entry in file_info:
            for table in getattr(entry, "StringTable", []):
                for key, value in table.entries.items():
                    strings[key.decode()] = value.decode()
    return strings


def manifest_text(pe):
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if type_entry.id != RT_MANIFEST:
            continue
        for name_entry in type_entry.directory.entries:
            for language_entry in name_entry.directory.entries:
                data = language_entry.data.struct
                return pe.get_data(data.OffsetToData, data.Size)
    fail("no application manifest")


def check_version(pe, version):
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = [int(part) for part in version.split(".")] + [0]
    expected_ms = (numbers[0] << 16) | numbers[1]
    expected_ls = (numbers[2] << 16) | numbers[3]
    for field in ("File", "Product"):
        got = (getattr(fixed, f"{field}VersionMS"), getattr(fixed, f"{field}VersionLS"))
        if got != (expected_ms, expected_ls):
            fail(f"{field}Version numbers are {got}, not those of {version}")
    strings = version_strings(pe)
    expected = {"ProductName": "sidstar", "ProductVersion": version, "FileVersion": version,
                "OriginalFilename": "sidstar.exe"}
    for key, value in expected.items():
        if strings.get(key) != value:
            fail(f"{key} is {strings.get(key)!r}, not {value!r}")
    if "MIT" not in strings.get("LegalCopyright", ""):
        fail(f"LegalCopyright {strings.get('LegalCopyright')!r} names no licence")
    return strings


def check_manifest(pe):
    root = ElementTree.fromstring(manifest_text(pe))
    levels = root.findall(f".//{ASM_V3}requestedExecutionLevel")
    if [level.get("level") for level in levels] != ["asInvoker"]:
        fail("the manifest does not request the invoker's execution level")
    long_paths = root.findall(f".//{WINDOWS_SETTINGS_2016}longPathAware")
    if [setting.text for setting in long_paths] != ["true"]:
        fail("the manifest does not declare long-path awareness")


def main():
    if len(sys.argv) != 3:
        fail("usage: check-exe-resources.py SIDSTAR_EXE VERSION")
    pe = pefile.PE(sys.argv[1])
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        fail("no version resource")
    strings = check_version(pe, sys.argv[2])
    check_manifest(pe)
    print(f"resources: {strings['ProductName']} {strings['ProductVersion']}, "
          f"{strings['LegalCopyright']}; manifest asInvoker, long-path aware")


main()
