#!/usr/bin/env python3
"""Start-up time: how long the game takes from its start to its first frame, headless, per level.

    tools/start_time.py                                  # build/rivetrun, Level1..Level6, 10 runs each
    tools/start_time.py --against /tmp/old/build/rivetrun --runs 10
    tools/start_time.py --json                           # one JSON line per level

Each run is `rivetrun --headless --scene LEVEL --frames 1 --debug-overlay` on a throw-away store.
Two times come of it: the process's whole life (its libraries' loading and its exit included), and,
from the overlay's log line, the time from the world's making to the end of the first frame, which
is what the game's own code costs. With --against the two binaries run alternately, run by run, so
that a loaded machine slows both alike; a build whose log has no such line is measured by its whole
process. Ratios are this build's median over the other's. The load average is printed with them.
To set a build from before that line beside this one like for like, give it the line: World's
load timestamps and the overlay's "first frame shown" line in Presentation::Measure are all it needs.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIRST_FRAME = re.compile(r'first frame shown ([0-9.]+) ms after its load began')


def one_run(binary, level, store, assets=None):
    """(process milliseconds, first-frame milliseconds or None)."""
    cmd = [binary, "--headless", "--scene", level, "--frames", "1", "--debug-overlay", "--settings", store]
    if assets:
        cmd += ["--assets", assets]
    t0 = time.perf_counter()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, cwd=ROOT)
    t1 = time.perf_counter()
    if done.returncode != 0:
        raise SystemExit("start_time: %s exited with %d on %s: %s" %
                         (binary, done.returncode, level, done.stderr.strip()[-300:]))
    found = FIRST_FRAME.search(done.stderr)
    return (t1 - t0) * 1000.0, float(found.group(1)) if found else None


def median_of(runs, index):
    values = [r[index] for r in runs if r[index] is not None]
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "rivetrun"))
    parser.add_argument("--against", help="another build's rivetrun, run alternately with this one")
    parser.add_argument("--levels", nargs="*", default=["Level%d" % n for n in range(1, 7)])
    parser.add_argument("--against-assets",
                        help="the other build's assets folder (default: the assets beside its build folder)")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--json", action="store_true", help="one JSON line per level")
    args = parser.parse_args()

    # Another build reads its own tree's assets: the levels' files change with the code that reads them.
    other_assets = args.against_assets
    if args.against and not other_assets:
        guess = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.against))), "assets")
        other_assets = guess if os.path.isdir(guess) else None
    load = os.getloadavg()[0]
    results = []
    with tempfile.TemporaryDirectory() as tmp:
        store = os.path.join(tmp, "settings.db")
        for level in args.levels:
            # One run of each first, not counted: the files it reads are then in the page cache for both.
            one_run(args.binary, level, store)
            if args.against:
                one_run(args.against, level, store, other_assets)
            ours, theirs = [], []
            for _ in range(args.runs):
                ours.append(one_run(args.binary, level, store))
                if args.against:
                    theirs.append(one_run(args.against, level, store, other_assets))
            row = {"level": level, "runs": args.runs, "processMs": median_of(ours, 0),
                   "firstFrameMs": median_of(ours, 1)}
            if theirs:
                row["againstProcessMs"] = median_of(theirs, 0)
                row["againstFirstFrameMs"] = median_of(theirs, 1)
                row["processRatio"] = row["processMs"] / row["againstProcessMs"]
                if row["firstFrameMs"] is not None and row["againstFirstFrameMs"] is not None:
                    row["firstFrameRatio"] = row["firstFrameMs"] / row["againstFirstFrameMs"]
            results.append(row)
    load_after = os.getloadavg()[0]

    def ms(value):
        return "   -  " if value is None else "%6.1f" % value

    for row in results:
        row["loadAverage"] = round((load + load_after) / 2, 1)
        if args.json:
            print(json.dumps(row))
            continue
        text = "%-8s first frame %s ms, process %s ms" % (row["level"], ms(row["firstFrameMs"]), ms(row["processMs"]))
        if "processRatio" in row:
            text += "   other build: first frame %s ms, process %s ms; ratio %.2f (process)" % (
                ms(row["againstFirstFrameMs"]), ms(row["againstProcessMs"]), row["processRatio"])
            if "firstFrameRatio" in row:
                text += ", %.2f (first frame)" % row["firstFrameRatio"]
        print(text)
    if not args.json:
        print("medians of %d runs each; load average %.1f .. %.1f" % (args.runs, load, load_after))


if __name__ == "__main__":
    sys.exit(main())
