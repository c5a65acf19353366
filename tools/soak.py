#!/usr/bin/env python3
"""Soak: the sanitizer build plays every scene of the build list headless with random input
(keys, and every interface button of the scene by name) for a given amount of game time,
and reports sanitizer findings and resident memory early and late in each run.

    tools/soak.py --minutes 60                 # an hour of game time in every scene
    tools/soak.py --minutes 2 --build build-asan   # what .ci/run does

The sanitizer build is build-asan/ (configured by .ci/run, or: RIVET_BUILD_DIR=build-asan
RIVET_BUILD_TYPE=RelWithDebInfo ./test -DRIVET_SANITIZE=ON). Exits non-zero on any finding,
a run that did not end cleanly, or resident memory that grows by more than --rss-growth.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import threading
import time

KEYS = ["left", "right", "up", "down", "space", "escape", "back"]
FINDINGS = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: \w+Sanitizer")


def buttons_of(scene, assets):
    """Names of the objects with a UiButton in the scene and in every template it can reach."""
    names, seen, queue = set(), set(), [os.path.join(assets, "scenes", scene + ".json")]
    prefabs = {f[:-5] for f in os.listdir(os.path.join(assets, "prefabs")) if f.endswith(".json")}
    while queue:
        path = queue.pop()
        if path in seen or not os.path.exists(path):
            continue
        seen.add(path)
        with open(path) as f:
            doc = json.load(f)

        def walk(v):
            if isinstance(v, dict):
                comps = v.get("components", [])
                if isinstance(comps, list) and any(isinstance(c, dict) and c.get("type") == "UiButton" for c in comps):
                    if isinstance(v.get("name"), str):
                        names.add(v["name"])
                for x in v.values():
                    walk(x)
            elif isinstance(v, list):
                for x in v:
                    walk(x)
            elif isinstance(v, str) and v in prefabs:
                queue.append(os.path.join(assets, "prefabs", v + ".json"))

        walk(doc)
    return sorted(names)


def script_for(frames, buttons, rng):
    """Random but plausible play: keys held and let go, taps, button presses and clicks."""
    lines, f = [], 0
    held = set()
    while f < frames:
        f += rng.randint(1, 40)
        roll = rng.random()
        if roll < 0.45:
            key = rng.choice(KEYS)
            if key in held:
                lines.append(f"{f} release {key}")
                held.discard(key)
            else:
                lines.append(f"{f} hold {key}")
                held.add(key)
        elif roll < 0.7:
            lines.append(f"{f} tap {rng.choice(KEYS)}")
        elif buttons:
            name = rng.choice(buttons)
            if rng.random() < 0.5:
                lines.append(f"{f} click {name}")
            else:
                lines.append(f"{f} press {name}")
                lines.append(f"{f + rng.randint(1, 30)} release {name}")
    lines.sort(key=lambda l: int(l.split()[0]))
    return "\n".join(lines) + "\n"


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--minutes", type=float, default=60.0, help="game time per scene")
    parser.add_argument("--build", default=os.path.join(here, "build-asan"))
    parser.add_argument("--assets", default=os.path.join(here, "assets"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--rss-growth", type=float, default=0.10, help="allowed growth of resident memory")
    parser.add_argument("scenes", nargs="*", help="default: the build list")
    args = parser.parse_args()

    scenes = args.scenes
    if not scenes:
        with open(os.path.join(args.assets, "scenes", "build.json")) as f:
            scenes = json.load(f)["scenes"]
    game = os.path.join(args.build, "rivetrun")
    rng = random.Random(args.seed)
    failed = False
    work = tempfile.mkdtemp(prefix="rivetrun-soak-")
    # AddressSanitizer holds freed memory back for up to 256 MB by default, which reads as growth;
    # a small quarantine keeps the resident size about the game's own memory.
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:quarantine_size_mb=16", UBSAN_OPTIONS="print_stacktrace=1")
    for scene in scenes:
        frames = int(args.minutes * 60 * 60)
        buttons = buttons_of(scene, args.assets)
        script = os.path.join(work, scene + ".txt")
        with open(script, "w") as f:
            f.write(script_for(frames, buttons, rng))
        log = os.path.join(work, scene + ".log")
        began = time.time()
        with open(log, "w") as err:
            proc = subprocess.Popen([game, "--headless", "--lenient-input", "--scene", scene, "--frames", str(frames), "--seed",
                                     str(rng.randrange(1 << 30)), "--input", script, "--report", "--settings",
                                     os.path.join(work, scene + ".db"), "--assets", args.assets],
                                    stdout=subprocess.PIPE, stderr=err, env=env)
            samples = []

            def sample():
                while proc.poll() is None:
                    kb = rss_kb(proc.pid)
                    if kb:
                        samples.append((time.time(), kb))
                    time.sleep(0.2)

            sampler = threading.Thread(target=sample)
            sampler.start()
            report = proc.stdout.read().decode(errors="replace").strip()
            proc.wait()
            sampler.join()
        elapsed = time.time() - began
        with open(log, errors="replace") as f:
            text = f.read()
        findings = len(FINDINGS.findall(text))
        # Early: after the level has loaded and warmed up; late: the last tenth of the run.
        if samples:
            t0, t1 = samples[0][0], samples[-1][0]
            span = max(t1 - t0, 1e-6)
            early = max([kb for t, kb in samples if 0.05 * span <= t - t0 <= 0.15 * span] or [samples[0][1]])
            late = max([kb for t, kb in samples if t - t0 >= 0.9 * span] or [samples[-1][1]])
        else:
            early = late = 0
        # Too short a run to tell a trend from the level's own loading: no verdict on memory.
        growth = (late - early) / early if early and len(samples) >= 20 else 0.0
        ok = proc.returncode == 0 and findings == 0 and growth <= args.rss_growth
        failed = failed or not ok
        print(f"soak: {scene}: {frames} frames ({frames / 3600:.1f} game minutes) in {elapsed:.0f} s, "
              f"{len(buttons)} buttons, exit {proc.returncode}, {findings} sanitizer findings, "
              f"RSS early {early / 1024:.1f} MB late {late / 1024:.1f} MB ({growth * 100:+.1f}%)"
              + ("" if ok else f" FAILED, log {log}"))
        if report:
            print(f"soak: {scene}: report {report}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
