#!/usr/bin/env python3
"""The soak measures what it says: the game's own frames and the game process's memory.

    soak_test.py BUILD_DIR

Against a stand-in game (tests/data/soak/rivetrun) it must pass a steady run and fail a run
that keeps memory and one that stops short; against the real game it must see the game's
frames and a resident size a real game process has."""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOAK = os.path.join(ROOT, "tools", "soak.py")


def soak(build, minutes, *scenes):
    p = subprocess.run([sys.executable, SOAK, "--build", build, "--minutes", str(minutes)] + list(scenes),
                       capture_output=True, text=True, timeout=600)
    lines = {}
    for line in p.stdout.splitlines():
        m = re.match(r"soak: (\w+): (?!report )(.*)", line)
        if m:
            lines[m.group(1)] = m.group(2)
    return p.returncode, lines, p.stdout + p.stderr


def main():
    failures = []

    def expect(cond, what, out):
        if not cond:
            failures.append(what + "\n" + out)

    code, lines, out = soak(os.path.join(ROOT, "tests", "data", "soak"), 0.5, "Steady", "Leaky", "Short", "Scripted")
    expect(code == 1, "a leaking or short run must fail the soak", out)
    expect("FAILED" not in lines.get("Steady", "FAILED"), "a steady run passes", out)
    expect("FAILED: peak resident memory grew" in lines.get("Leaky", ""), "memory kept every frame fails", out)
    expect("the game reported 1000 frames of 1800" in lines.get("Short", ""), "a run that stops short fails", out)
    # The script both runs hold would widen the allowance by a tenth of its size.
    expect("FAILED: peak resident memory grew" in lines.get("Scripted", ""),
           "growth hidden behind a large input script fails", out)

    code, lines, out = soak(sys.argv[1], 0.2, "SceneMenu")
    line = lines.get("SceneMenu", "")
    m = re.search(r"peak RSS ([\d.]+) MB at frame 360, ([\d.]+) MB at frame 720", line)
    expect(code == 0 and "FAILED" not in line, "the real game soaks cleanly", out)
    # SDL, the fonts and the scene: a game process is never below a few megabytes.
    expect(m and float(m.group(1)) > 8 and float(m.group(2)) > 8, "the game's own resident memory is measured", out)
    expect(re.search(r"in \d+\.\d\d s wall", line), "wall time is measured", out)

    for f in failures:
        print("soak_test: FAILED: " + f)
    print("soak_test: %d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
