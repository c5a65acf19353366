#!/usr/bin/env python3
"""Checks that the host's folders include one another one way only.

The host is built in floors: a file may include its own folder and the folders
on floors below it, never a folder beside it or above it, and never the game
(src/foundation, src/player, ...), which is built on the host. Each host folder's
README.md says what it owns; the floors are written down here, once.

Usage: check_includes.py [SRC_DIR]   (default: the src/ beside this script's folder)
Prints one line per wrong include and exits 1 when there is any.
"""

import os
import re
import sys

# Floor of each host folder, from the ground up. Folders on the same floor know
# nothing of each other.
FLOORS = {
    "core": 0,
    "store": 1,
    "scene": 2,
    "app": 3,
    "audio": 3,
    "physics": 4,
    "view": 5,
    "ui": 6,
}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def problems_in(path, rel, folder, src):
    """Yields a message for every include of `path` that breaks the floors."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            bracket, target = m.groups()
            where = "%s:%d" % (rel, number)
            if ".." in target.split("/"):
                yield '%s: "%s" climbs with "..": include paths are relative to src/' % (where, target)
                continue
            parts = target.split("/")
            if bracket == "<" or len(parts) < 2:
                # System and library headers; a bare quoted name would be beside this file.
                if bracket == '"' and len(parts) == 1:
                    yield '%s: "%s" is not relative to src/ (write "host/%s/%s")' % (where, target, folder, target)
                continue
            top = parts[0]
            if top != "host":
                if os.path.isdir(os.path.join(src, top)):
                    yield '%s: the host includes the game folder "%s" ("%s")' % (where, top, target)
                continue
            if len(parts) < 3:
                yield '%s: "%s" is loose at the top of src/host; it belongs in one of its folders' % (where, target)
                continue
            other = parts[1]
            if other == folder:
                continue
            if other not in FLOORS:
                yield '%s: "%s" is in host folder "%s", which has no floor in %s' % (
                    where, target, other, os.path.basename(__file__))
                continue
            if FLOORS[other] >= FLOORS[folder]:
                side = "beside" if FLOORS[other] == FLOORS[folder] else "above"
                yield '%s: host/%s may not include host/%s ("%s"), which is %s it' % (
                    where, folder, other, target, side)


def check(src):
    host = os.path.join(src, "host")
    problems = []
    for entry in sorted(os.listdir(host)):
        full = os.path.join(host, entry)
        if os.path.isfile(full):
            if entry.endswith(SOURCE_SUFFIXES):
                problems.append("src/host/%s: loose at the top of src/host; it belongs in one of its folders" % entry)
            continue
        if entry not in FLOORS:
            problems.append("src/host/%s: a host folder with no floor in %s" % (entry, os.path.basename(__file__)))
            continue
        for root, _, files in os.walk(full):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                rel = os.path.relpath(path, os.path.dirname(src))
                problems.extend(problems_in(path, rel, entry, src))
    return problems


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(src)
    if not os.path.isdir(os.path.join(src, "host")):
        print("check_includes: no host folder in %s" % src, file=sys.stderr)
        return 2
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print("check_includes: %d wrong include(s); the floors are core, store, scene, app | audio, "
              "physics, view, ui (see src/host/README.md)" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
