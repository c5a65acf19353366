#!/usr/bin/env python3
"""Checks that the host's folders and the game's folders include one another one way only.

Both are built in floors (src/README.md): a file may include its own folder and the
folders on floors below it, never a folder beside it or above it. The host is below the
whole game and never includes it; every game folder may include the host. The floors are
written down here, once.

Usage: check_includes.py [SRC_DIR]   (default: the src/ beside this script's folder)
Prints one line per wrong include (file and line) and exits 1 when there is any.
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

# Floor of each game folder, from the ground up (all of them above the host).
GAME_FLOORS = {
    "foundation": 0,
    "ads": 1,
    "weapons": 2,
    "player": 3,
    "objects": 4,
    "enemies": 5,
    "level": 6,
    "arena": 7,
    "bosses": 7,
    "menus": 8,
    "autoplay": 9,
}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def includes_in(path, rel, own):
    """Yields (where, target, parts) for every include of our own code in `path`, and a message
    (where, message, None) for one that is not written relative to src/. `own` is how the file's
    own folder is written ("host/core", "weapons")."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            bracket, target = m.groups()
            where = "%s:%d" % (rel, number)
            parts = target.split("/")
            if ".." in parts:
                yield where, '"%s" climbs with "..": include paths are relative to src/' % target, None
            elif bracket == '"' and len(parts) == 1:
                # A bare quoted name would be beside this file.
                yield where, '"%s" is not relative to src/ (write "%s/%s")' % (target, own, target), None
            elif bracket == '"':
                yield where, target, parts
            # System and library headers are not ours.


def problems_in(path, rel, folder, src):
    """Yields a message for every include of a host file that breaks the host's floors."""
    for where, target, parts in includes_in(path, rel, "host/" + folder):
        if parts is None:
            yield "%s: %s" % (where, target)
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
            yield '%s: host/%s may not include host/%s ("%s"), which is %s it' % (where, folder, other, target, side)


def game_problems_in(path, rel, folder, src):
    """Yields a message for every include of a game file that breaks the game's floors."""
    for where, target, parts in includes_in(path, rel, folder):
        if parts is None:
            yield "%s: %s" % (where, target)
            continue
        other = parts[0]
        if other in ("host", folder) or not os.path.isdir(os.path.join(src, other)):
            continue
        if other not in GAME_FLOORS:
            yield '%s: "%s" is in game folder "%s", which has no floor in %s' % (
                where, target, other, os.path.basename(__file__))
            continue
        if GAME_FLOORS[other] >= GAME_FLOORS[folder]:
            side = "beside" if GAME_FLOORS[other] == GAME_FLOORS[folder] else "above"
            yield '%s: %s may not include %s ("%s"), which is %s it' % (where, folder, other, target, side)


def check_game(src):
    problems = []
    for entry in sorted(os.listdir(src)):
        full = os.path.join(src, entry)
        if entry == "host" or not os.path.isdir(full):
            continue
        if entry not in GAME_FLOORS:
            problems.append("src/%s: a game folder with no floor in %s" % (entry, os.path.basename(__file__)))
            continue
        for root, _, files in os.walk(full):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(root, name)
                    rel = os.path.relpath(path, os.path.dirname(src))
                    problems.extend(game_problems_in(path, rel, entry, src))
    return problems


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
    problems.extend(check_game(src))
    for p in problems:
        print(p)
    if problems:
        print("check_includes: %d wrong include(s); the host's floors are core, store, scene, app | audio, "
              "physics, view, ui; the game's are foundation, ads, weapons, player, objects, enemies, level, "
              "arena | bosses, menus, autoplay (see src/README.md)" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
