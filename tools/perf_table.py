#!/usr/bin/env python3
"""The README's performance table, from one run of the bench (and of tools/start_time.py).

    tools/perf_table.py                       # runs build/rivetrun-bench and tools/start_time.py, prints the table
    tools/perf_table.py --write               # ... and puts it into README.md between its markers
    tools/perf_table.py --bench out.jsonl --start start.jsonl --write   # from saved runs
    tools/perf_table.py --against /tmp/old/build/rivetrun                # start-up side by side with another build

Every figure of the table comes from the same run; the table says when and under which load it was
taken (the load average before and after, the machine's cores), since the machine is shared.
"""
import argparse
import datetime
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEGIN = "<!-- perf-table: made by tools/perf_table.py; do not edit by hand -->"
END = "<!-- /perf-table -->"


def read_lines(text):
    rows = []
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("{"):
            rows.append(json.loads(line))
    return rows


def run_bench(binary):
    done = subprocess.run([binary], capture_output=True, text=True, cwd=ROOT)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
    return read_lines(done.stdout), done.returncode


def run_start(binary, against, runs):
    cmd = [sys.executable, os.path.join(ROOT, "tools", "start_time.py"), "--json", "--runs", str(runs),
           "--binary", binary]
    if against:
        cmd += ["--against", against]
    done = subprocess.run(cmd, capture_output=True, text=True, cwd=ROOT)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
    return read_lines(done.stdout)


def find(rows, scenario, part=None):
    for r in rows:
        if r.get("scenario") == scenario and (part is None or r.get("part") == part):
            return r
    return None


def us(ns):
    return "%.1f µs" % (ns / 1000.0)


def ms(ns):
    return "%.2f ms" % (ns / 1e6)


def table(bench, start, load_before, load_after):
    out = []
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    out.append("One run of `build/rivetrun-bench` and `tools/start_time.py`, %s, on %d cores under a load "
               "average of %.0f before and %.0f after (the machine is shared: ratios measured alternately in "
               "one run hold best). Regenerate with `tools/perf_table.py --write`." %
               (when, os.cpu_count() or 0, load_before, load_after))
    out.append("")
    out.append("| Measure | Goal | Now |")
    out.append("|---|---|---|")
    for name in ("physics-100-rest", "physics-500-rest", "physics-500-pile", "physics-500-fall",
                 "physics-10000-static"):
        r = find(bench, name)
        if r:
            out.append("| `%s`: host physics step over bare Box2D | ≤ 1.25× | %.2f× (%s over %s) |" %
                       (name, r.get("ratio", 0), us(r.get("hostStepNs", 0)), us(r.get("bareStepNs", 0))))
    r = find(bench, "level1-fire")
    if r:
        out.append("| `level1-fire`: simulated time over wall time | ≥ 500× | %.0f× (p50 %s) |" %
                   (r.get("realTimeFactor", 0), us(r["p50Ns"])))
        out.append("| `level1-fire`: p99 frame over median frame | ≤ 1.5 | %.2f |" % (r["p99Ns"] / max(1, r["p50Ns"])))
    for r in [x for x in bench if x.get("scenario") == "campaign-autoplay"]:
        failed = " **failed: %s**" % r["failed"] if "failed" in r else ""
        out.append("| `campaign-autoplay` %s, whole level from a fresh store (%d frames): real-time factor; "
                   "p99/p50; allocations per frame | ≥ 500×; ≤ 1.5; 0 | %.0f×; %.2f; %g%s |" %
                   (r.get("part", "?"), r["frames"], r.get("realTimeFactor", 0), r["p99Ns"] / max(1, r["p50Ns"]),
                    r["allocsPerFrame"], failed))
    for r in [x for x in bench if x.get("scenario") == "scale-length"]:
        out.append("| `scale-length` %s, hero idle (%d objects) | 16 courses ≤ 2× one | %s, %.2f× one course |" %
                   (r.get("part"), r.get("objects", 0), us(r["p50Ns"]), r.get("overBase", 0)))
    for r in [x for x in bench if x.get("scenario") == "scale-enemies"]:
        extra = r.get("nsPerExtra")
        box2d = " (Box2D's own: %s)" % r["box2dAllocates"] if "box2dAllocates" in r else ""
        out.append("| `scale-enemies` %s | far off: next to nothing each | %s%s; allocations per frame %g%s |" %
                   (r.get("part"), us(r["p50Ns"]), ", %.0f ns per extra enemy" % extra if extra is not None else "",
                    r["allocsPerFrame"], box2d))
    r = find(bench, "draw-2000-sprites-50-texts")
    if r:
        out.append("| `draw-2000-sprites-50-texts` headless at 1280×720 | ≤ 16.7 ms | %s |" % ms(r["p50Ns"]))
    r = find(bench, "level1-draw")
    if r:
        out.append("| `level1-draw`: whole frame (drawing alone) | ≤ 2 ms | %s (%s) |" %
                   (ms(r["p50Ns"]), ms(r.get("drawP50Ns", 0))))
    for name in ("level1-arena", "level1-checkpoint", "level1-enemies", "level2-boss", "level3-boss", "host-objects"):
        r = find(bench, name)
        if r:
            out.append("| `%s`: median frame; allocations per frame | —; 0 | %s; %g |" %
                       (name, us(r["p50Ns"]), r["allocsPerFrame"]))
    for s in start:
        text = "%.1f ms to the first frame, %.1f ms for the whole process" % (s["firstFrameMs"], s["processMs"])
        # Both ratios where both builds say when their first frame was shown, like for like.
        if "firstFrameRatio" in s:
            text += "; %.2f× the other build's first frame (%.1f ms)" % (s["firstFrameRatio"], s["againstFirstFrameMs"])
        if "processRatio" in s:
            text += "%s %.2f× the other build's process (%.1f ms)" % (
                "," if "firstFrameRatio" in s else ";", s["processRatio"], s["againstProcessMs"])
        out.append("| `%s` start-up headless, median of %d | ≤ 30 ms | %s |" % (s["level"], s["runs"], text))
    return "\n".join(out)


def write_readme(text):
    path = os.path.join(ROOT, "README.md")
    with open(path, encoding="utf-8") as f:
        readme = f.read()
    if BEGIN not in readme or END not in readme:
        raise SystemExit("perf_table: README.md has no %s ... %s markers" % (BEGIN, END))
    head, rest = readme.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + BEGIN + "\n" + text + "\n" + END + tail)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bench-binary", default=os.path.join(ROOT, "build", "rivetrun-bench"))
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "rivetrun"))
    ap.add_argument("--against", help="another build's rivetrun for the start-up ratio")
    ap.add_argument("--bench", help="a saved bench run (its JSON lines) instead of running it")
    ap.add_argument("--start", help="a saved tools/start_time.py --json run instead of running it")
    ap.add_argument("--runs", type=int, default=10, help="start-up runs per level")
    ap.add_argument("--write", action="store_true", help="put the table into README.md")
    ap.add_argument("--load", help="the load averages before and after saved runs, e.g. 37,41")
    args = ap.parse_args()

    load_before = os.getloadavg()[0]
    status = 0
    if args.bench:
        with open(args.bench, encoding="utf-8") as f:
            bench = read_lines(f.read())
    else:
        bench, status = run_bench(args.bench_binary)
    if args.start:
        with open(args.start, encoding="utf-8") as f:
            start = read_lines(f.read())
    else:
        start = run_start(args.binary, args.against, args.runs)
    load_after = os.getloadavg()[0]
    if args.load:
        load_before, load_after = (float(v) for v in args.load.split(","))
    text = table(bench, start, load_before, load_after)
    print(text)
    if args.write:
        write_readme(text)
    return 1 if status else 0


if __name__ == "__main__":
    sys.exit(main())
