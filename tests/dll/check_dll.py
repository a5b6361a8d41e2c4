#!/usr/bin/env python3
"""Reads the built VESKAR.DLL and checks what it holds and what it imports.

usage: check_dll.py OBJDUMP NM DLL PART_ARCHIVE...

- It exports VESKAR @1 and VESKAR_VB @2 and nothing else.
- It imports exactly the DLLs the README lists under Builds: Gantry.dll by
  ordinal only, every other one by name.
- It holds the report library and the stream curve routines, which no entry
  point calls: the routines in ROUTINES by name, and every routine that the
  library's part archives define (so a part left out shows, whatever it holds).

The routines are found in the DLL's COFF symbol table (the DLL is not
stripped); the tables with binutils' objdump. Prints every difference and
exits 1 when there is one.
"""
import subprocess
import sys

# The README's list (section Builds), in lower case.
EXPECTED_IMPORTS = {
    "gantry.dll", "relay.dll", "tarsus.dll", "ravel.dll", "osric.dll", "quire.dll",
    "kernel32.dll", "user32.dll", "gdi32.dll", "comdlg32.dll", "advapi32.dll", "msvcrt.dll",
}
BY_ORDINAL_ONLY = {"gantry.dll"}

# Routines a caller of the DLL reaches by their own means, none of them from
# VESKAR or VESKAR_VB: the area each belongs to, and its name.
ROUTINES = [
    ("screen", "LoadScreen"), ("screen", "RefreshScreen"), ("screen", "PaintScreen"),
    ("page composer", "ComposePageCall"),
    ("screen input", "ClickToKey"), ("screen input", "GatherInputFields"),
    ("report files", "AppendReport"), ("report files", "AppendPageToReport"),
    ("print job", "PrintReport"),
    ("preview", "PreviewReport"), ("preview", "CopyPageToClipboard"),
    ("pictures", "LoadPicture"), ("pictures", "DrawPicture"),
    ("drawing files", "ConvertDrawingCall"), ("drawing files", "ExportDrawingCall"),
    ("rich-text bridge", "ReportPageBreak"),
    ("stream curves", "PrepareStreamCurves"), ("stream curves", "EvaluateStreamProperty"),
    ("stream curves", "SecondAxisAtTemperature"), ("stream curves", "TestCurveMonotonic"),
    ("stream curves", "CountPressureLevels"), ("stream curves", "ResetStreamCurves"),
]


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def exports(objdump_text):
    """{name: ordinal} and the number of export address table entries."""
    base, count, names, section = 1, 0, {}, None
    for line in objdump_text.splitlines():
        if line.startswith("Export Address Table -- Ordinal Base"):
            base, section = int(line.split()[-1]), "addresses"
        elif line.startswith("[Ordinal/Name Pointer] Table"):
            section = "names"
        elif not line.strip():
            section = None
        elif section == "addresses" and "+base[" in line:
            count += 1
        elif section == "names" and line.strip().startswith("["):
            index, name = line.strip()[1:].split("]")
            names[name.strip()] = base + int(index)
    return names, count


def imports(objdump_text):
    """{dll name in lower case: (by-ordinal count, by-name count)}."""
    found, dll = {}, None
    for line in objdump_text.splitlines():
        fields = line.split()
        if line.strip().startswith("DLL Name:"):
            dll = line.split(":", 1)[1].strip().lower()
            found.setdefault(dll, [0, 0])
        elif not fields:
            dll = None
        elif dll and len(fields) >= 3 and all(c in "0123456789abcdef" for c in fields[0]):
            # A thunk whose top bit is set imports by ordinal.
            found[dll][0 if int(fields[0], 16) >> 63 else 1] += 1
    return found


def routines(nm, path, *options):
    """The demangled names of the routines (text symbols) defined in path."""
    names = set()
    for line in run(nm, "-C", "--defined-only", *options, path).splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] == "T":
            names.add(parts[2])
    return names


def listed(names, limit=20):
    names = sorted(names)
    more = f" and {len(names) - limit} more" if len(names) > limit else ""
    return ", ".join(names[:limit]) + more


def main(objdump, nm, dll, *archives):
    faults = []
    tables = run(objdump, "-p", dll)

    names, count = exports(tables)
    if names != {"VESKAR": 1, "VESKAR_VB": 2} or count != 2:
        faults.append(f"exports {sorted(names.items(), key=lambda n: n[1])} "
                      f"({count} addresses), not only VESKAR @1 and VESKAR_VB @2")

    found = imports(tables)
    for name in sorted(EXPECTED_IMPORTS - found.keys()):
        faults.append(f"does not import {name}, which the README lists")
    for name in sorted(found.keys() - EXPECTED_IMPORTS):
        faults.append(f"imports {name}, which the README does not list")
    for name, (by_ordinal, by_name) in sorted(found.items()):
        if name in BY_ORDINAL_ONLY and by_name:
            faults.append(f"imports {by_name} routine(s) of {name} by name, not by ordinal")
        if name not in BY_ORDINAL_ONLY and by_ordinal:
            faults.append(f"imports {by_ordinal} routine(s) of {name} by ordinal, not by name")

    held = routines(nm, dll)
    held_names = {name.split("(")[0] for name in held}
    for area, name in ROUTINES:
        if name not in held_names:
            faults.append(f"does not hold {name} ({area})")
    for archive in archives:
        missing = routines(nm, archive, "-g") - held
        if missing:
            faults.append(f"does not hold {len(missing)} routine(s) of {archive}: {listed(missing)}")

    for fault in faults:
        print(f"{dll}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
