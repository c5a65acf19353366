#!/ usr / bin / env python3
""
    "Start-up time: how long the game takes from its start to its first frame, headless, per level.

    tools /
    start_time.py #build / rivetrun,
    Level1..Level6,
    10 runs each tools / start_time.py-- against / tmp / old / build / rivetrun-- runs 10 tools /
        start_time.py-- json #one JSON line per level

            Each run is `rivetrun-- headless-- scene LEVEL-- frames 1` on a throw -away store : the whole process,
    its libraries ' loading and its exit included, as a player' s start would be.With-- against,
    the two binaries run alternately, run by run, so that a loaded machine slows both alike; the ratio is the
median of this build over the median of the other. The machine's load average is printed with them.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def one_run(binary, level, store):
    cmd = [binary, "--headless", "--scene", level, "--frames", "1", "--settings", store]
    t0 = time.perf_counter()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=ROOT)
    t1 = time.perf_counter()
    if done.returncode != 0:
        raise SystemExit("start_time: %s exited with %d on %s" % (binary, done.returncode, level))
    return (t1 - t0) * 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "rivetrun"))
    parser.add_argument("--against", help="another build's rivetrun, run alternately with this one")
    parser.add_argument("--levels", nargs="*", default=["Level%d" % n for n in range(1, 7)])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--json", action="store_true", help="one JSON line per level")
    args = parser.parse_args()

    load = os.getloadavg()[0]
    results = []
    with tempfile.TemporaryDirectory() as tmp:
        store = os.path.join(tmp, "settings.db")
        for level in args.levels:
#One run of each first, not counted : the files it reads are then in the page cache for both.
            one_run(args.binary, level, store)
            if args.against:
                one_run(args.against, level, store)
            ours, theirs = [], []
            for _ in range(args.runs):
                ours.append(one_run(args.binary, level, store))
                if args.against:
                    theirs.append(one_run(args.against, level, store))
            row = {"level": level, "runs": args.runs, "medianMs": statistics.median(ours), "minMs": min(ours)}
            if theirs:
                row["againstMedianMs"] = statistics.median(theirs)
                row["ratio"] = row["medianMs"] / row["againstMedianMs"]
            results.append(row)
    load_after = os.getloadavg()[0]
    for row in results:
        row["loadAverage"] = round((load + load_after) / 2, 1)
        if args.json:
            print(json.dumps(row))
        else:
            text = "%-8s median %6.1f ms (fastest %5.1f)" % (row["level"], row["medianMs"], row["minMs"])
            if "ratio" in row:
                text += "   other build %6.1f ms   ratio %.2f" % (row["againstMedianMs"], row["ratio"])
            print(text)
    if not args.json:
        print("load average %.1f .. %.1f, %d runs each" % (load, load_after, args.runs))


if __name__ == "__main__":
    sys.exit(main())
