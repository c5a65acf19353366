#!/usr/bin/env python3
"""Bot sweep: the autoplay bot plays every level on a range of seeds with the executable, and the
table says per level how many runs failed, the lives lost (sum, mean, worst) and where the deaths
came (arena, boss fight, on the way; falls counted apart), with the failing seeds.

    tools/bot_sweep.py                          # Level1..Level6, seeds 1-20, build/rivetrun
    tools/bot_sweep.py --levels 3 5 --seeds 1-40 --jobs 6
    tools/bot_sweep.py --save after.json        # keep every run's report
    tools/bot_sweep.py --compare before.json    # the same table for a saved sweep, and what changed

A run fails when the report's "levelComplete" is not true. Runs go in parallel (--jobs, default 4:
the machine is shared); each is headless and deterministic, so a sweep gives the same table every time.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def seed_range(text):
    seeds = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        seeds.extend(range(int(lo), int(hi or lo) + 1))
    return seeds


def play(binary, level, seed):
    cmd = [binary, "--headless", "--scene", level, "--autoplay", "--seed", str(seed), "--report"]
    out = subprocess.run(cmd, capture_output=True, text=True, cwd=ROOT, timeout=600)
    report = None
    for line in reversed(out.stdout.splitlines()):
        if line.startswith("{"):
            report = json.loads(line)
            break
    if report is None:
        report = {"error": "exit %d, no report: %s" % (out.returncode, out.stderr.strip()[-300:])}
    return level, seed, report


def summary(runs):
    """Per level: failures, failing seeds, lives lost, deaths by where they came."""
    table = {}
    for (level, seed), r in sorted(runs.items(), key=lambda kv: (kv[0][0], kv[0][1])):
        row = table.setdefault(level, {"runs": 0, "failed": [], "lives": [], "Arena": 0, "Boss": 0,
                                       "Advance": 0, "fell": 0, "frames": []})
        row["runs"] += 1
        bot = r.get("autoplay", {})
        if not r.get("levelComplete"):
            row["failed"].append(seed)
        else:
            row["frames"].append(r.get("frames", 0))
        row["lives"].append(bot.get("livesLost", 0))
        for d in bot.get("deaths", []):
            if d.get("fell"):
                row["fell"] += 1
            else:
                row[d.get("mode", "Advance")] = row.get(d.get("mode", "Advance"), 0) + 1
    return table


def print_table(table, title):
    print(title)
    print("%-7s %5s %6s %5s %5s %4s | %5s %4s %7s %4s | %7s  %s" %
          ("level", "runs", "failed", "lives", "mean", "max", "arena", "boss", "advance", "fell",
           "frames", "failing seeds"))
    total_fail = total_lives = 0
    for level in sorted(table):
        row = table[level]
        lives = row["lives"]
        frames = row["frames"]
        total_fail += len(row["failed"])
        total_lives += sum(lives)
        print("%-7s %5d %6d %5d %5.2f %4d | %5d %4d %7d %4d | %7d  %s" %
              (level, row["runs"], len(row["failed"]), sum(lives), sum(lives) / max(1, len(lives)), max(lives),
               row["Arena"], row["Boss"], row["Advance"], row["fell"],
               sum(frames) // max(1, len(frames)), " ".join(map(str, row["failed"])) or "-"))
    print("total: %d failed, %d lives lost" % (total_fail, total_lives))


def load(path):
    with open(path) as f:
        data = json.load(f)
    return {(r["level"], r["seed"]): r["report"] for r in data}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "rivetrun"))
    ap.add_argument("--levels", nargs="*", type=int, default=[1, 2, 3, 4, 5, 6])
    ap.add_argument("--seeds", default="1-20", help="e.g. 1-20 or 1-3,12-14")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--save", help="write every run's report to this file (JSON)")
    ap.add_argument("--compare", help="a saved sweep to set beside this one")
    ap.add_argument("--only-compare", action="store_true", help="print the saved sweep's table, play nothing")
    args = ap.parse_args()

    if args.only_compare:
        print_table(summary(load(args.compare)), args.compare)
        return 0

    jobs = [("Level%d" % n, s) for n in args.levels for s in seed_range(args.seeds)]
    runs = {}
    errors = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for level, seed, report in pool.map(lambda j: play(args.binary, *j), jobs):
            runs[(level, seed)] = report
            if "error" in report:
                errors += 1
                if errors <= 3:
                    print("%s seed %d: %s" % (level, seed, report["error"]), file=sys.stderr)
    if errors > 3:
        print("... %d runs in all ended without a report" % errors, file=sys.stderr)
    if args.save:
        with open(args.save, "w") as f:
            json.dump([{"level": l, "seed": s, "report": r} for (l, s), r in sorted(runs.items())], f)
    print_table(summary(runs), "this build (%s)" % args.binary)
    if args.compare:
        before = load(args.compare)
        print()
        print_table(summary({k: v for k, v in before.items() if k in runs}), "before (%s)" % args.compare)
        flips = [(l, s) for (l, s) in sorted(runs) if (l, s) in before and
                 bool(before[(l, s)].get("levelComplete")) != bool(runs[(l, s)].get("levelComplete"))]
        for l, s in flips:
            print("%s seed %d: %s" % (l, s, "now completes" if runs[(l, s)].get("levelComplete") else "now fails"))
    failed = sum(1 for r in runs.values() if not r.get("levelComplete"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
