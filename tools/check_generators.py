#!/usr/bin/env python3
"""Runs every generator of the game's data and checks that it writes back, byte for byte, what
is committed: the sprites, sounds and fonts (tools/make_assets.sh), the icon, and the levels,
templates, menus and interface of tools/levels/. A generator that stopped being stable, or
committed data that no longer comes from its generator, fails with the files that differ.

The generators write beside themselves (../../assets), so they run on a copy of tools/, assets/
and packaging/ in a temporary folder; the checkout is never touched.

Usage: check_generators.py [TREE]   (default: the checkout this script is in)
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

COPIED = ("tools", "assets", "packaging")
# Debian's python, with python3-pil, python3-numpy and python3-fonttools (tools/setup.sh).
PYTHON = "/usr/bin/python3"


def generators(tools):
    """(command, file its standard output goes to, or None) for every generator, in order."""
    runs = [(["sh", os.path.join(tools, "make_assets.sh")], None)]
    levels = os.path.join(tools, "levels")
    for name in sorted(os.listdir(levels)):
        if not (name.startswith("make_") and name.endswith(".py")):
            continue
        out = None
        if name == "make_levelui.py":  # writes its template to standard output
            out = os.path.join(tools, "..", "assets", "prefabs", "LevelUI.json")
        runs.append(([PYTHON, os.path.join(levels, name)], out))
    return runs


def differences(ours, theirs):
    """Paths (relative to `ours`) that differ between two trees, or are only in one of them."""
    found = []

    def walk(c, rel):
        found.extend(os.path.join(rel, n) for n in c.left_only + c.right_only + c.funny_files)
        # A shallow comparison trusts equal sizes and times; every file is read here.
        _, mismatch, errors = filecmp.cmpfiles(c.left, c.right, c.common_files, shallow=False)
        found.extend(os.path.join(rel, n) for n in mismatch + errors)
        for name, sub in c.subdirs.items():
            walk(sub, os.path.join(rel, name))

    walk(filecmp.dircmp(ours, theirs, ignore=["__pycache__"]), "")
    return sorted(found)


def main(argv):
    tree = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    with tempfile.TemporaryDirectory(prefix="rivetrun-generators-") as scratch:
        for part in COPIED:
            shutil.copytree(os.path.join(tree, part), os.path.join(scratch, part),
                            ignore=shutil.ignore_patterns("__pycache__", "*.pyc"))
        tools = os.path.join(scratch, "tools")
        runs = generators(tools)
        for command, out in runs:
            stdout = open(out, "w", encoding="utf-8") if out else subprocess.DEVNULL
            try:
                done = subprocess.run(command, cwd=scratch, stdout=stdout, stderr=subprocess.PIPE, text=True)
            finally:
                if out:
                    stdout.close()
            if done.returncode != 0:
                print("check_generators: %s failed:\n%s" % (" ".join(command[1:]), done.stderr.strip()))
                return 1
        changed = []
        for part in ("assets", "packaging"):
            changed += [os.path.join(part, p) for p in differences(os.path.join(tree, part), os.path.join(scratch, part))]
    for path in changed:
        print("check_generators: %s is not what its generator writes" % path)
    print("check_generators: %d generator(s) run, %d file(s) differ" % (len(runs), len(changed)))
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
