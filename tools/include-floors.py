#!/usr/bin/env python3
"""Checks that no include runs up a floor of the house.

Every folder of the source tree stands on a floor; a file includes only
from its own floor and the floors below it. The table below is the floors
section of the README as data: a folder belongs to the floor of the longest
entry its path starts with. Tests and benchmarks stand above what they
check (a test beside an adapter may open the window that drives it), so
files under a tests/ or bench/ folder are not checked.

  include-floors.py [SOURCE_ROOT]

Prints one line per include that runs up, and per source folder the table
does not name, and exits 1 if there is any.
"""
import os
import re
import sys

FLOORS = [
    ("platform/", 1),
    ("quorvanet/", 2),
    ("norwel/", 3),
    ("mavo/common/", 4),
    ("mavo/cad/catia/", 5),
    ("mavo/cad/inventor/", 5),
    ("mavo/cad/proe/", 5),
    ("mavo/specification/", 5),  # the interfaces at its top, and its engine
    ("mavo/specification/engine/", 5),
    ("mavo/drawing/frames/", 5),
    ("mavo/titleblock/", 6),
    ("mavo/drawing/", 6),
    ("mavo/options/", 6),
    ("mavo/specification/window/", 6),
    ("mavo/specification/builder/", 6),
    ("mavo/specification/dialogs/", 6),
    ("mavo/specification/book/", 6),
    ("mavo/startup/", 7),
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
UNCHECKED_FOLDERS = {"tests", "bench"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def floor_of(path):
    """The floor and folder entry of a path relative to the root, or None."""
    best = None
    for folder, floor in FLOORS:
        if path.startswith(folder) and (best is None or len(folder) > len(best[1])):
            best = (floor, folder)
    return best


def included_path(root, including_dir, name):
    """The included file relative to the root: project-rooted names first,
    then names relative to the including file; None for what lies outside."""
    for candidate in (name, os.path.join(including_dir, name)):
        candidate = os.path.normpath(candidate)
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def check(root):
    faults = []
    unnamed = set()
    for top in sorted({folder.split("/")[0] for folder, _ in FLOORS}):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames[:] = sorted(d for d in dirnames if d not in UNCHECKED_FOLDERS)
            rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
            for filename in sorted(filenames):
                if not filename.endswith(SOURCE_SUFFIXES):
                    continue
                rel = rel_dir + "/" + filename
                own = floor_of(rel)
                if own is None:
                    unnamed.add(rel_dir)
                    continue
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = included_path(root, rel_dir, match.group(1))
                        theirs = floor_of(target) if target else None
                        if theirs and theirs[0] > own[0]:
                            faults.append(
                                f"{rel}:{number}: floor {own[0]} ({own[1]}) includes {target},"
                                f" floor {theirs[0]} ({theirs[1]})")
    for folder in sorted(unnamed):
        faults.append(f"{folder}: a source folder the floors table does not name")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) or folder(s) against the floors of the house (README, For contributors)")
        return 1
    print("every include runs down or along a floor")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
