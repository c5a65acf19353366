#!/usr/bin/env python3
"""Soak: the sanitizer build plays every scene of the build list headless with random input
(keys, and every interface button of the scene by name) for a given amount of game time,
and reports sanitizer findings, the game's own frame count, wall time and the game process's
peak resident memory: once for the first half of the run and once for the whole run (the same
seed and input replay the same game), so growth is memory taken late and kept.

    tools/soak.py --minutes 60                 # an hour of game time in every scene
    tools/soak.py --minutes 2 --build build-asan   # what .ci/run does

Each run stays in its scene: the buttons that lead to another scene or quit are left out of its
input (--wander presses those too, Quit never), so a level's soak plays the level.

The sanitizer build is build-asan/ (configured by .ci/run, or: RIVET_BUILD_DIR=build-asan
RIVET_BUILD_TYPE=RelWithDebInfo ./test -DRIVET_SANITIZE=ON). Exits non-zero on any finding,
a run that did not end cleanly or did not play all its frames, or peak resident memory that
grows in the second half by more than --rss-growth (and --rss-slack-mb) of what the game holds
at the half. Both runs hold the whole input script, and a long soak's script is large: what it
takes is measured (a one-frame run with it against one without) and left out of that share.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time

# The sanitizer's hold on freed memory in a soak, MB.
QUARANTINE_MB = 1

KEYS = ["left", "right", "up", "down", "space", "escape", "back"]
# Buttons bound to these leave the scene (or quit the game): a soak that pressed them would spend
# most of a level's run in the menus, and a quit would end it short. --wander keeps all but Quit.
LEAVING = {"PlayGame", "SceneUpgrade", "SceneShop", "BackMenu", "BackMenuComplete", "BackMenu_ExitBuyLife",
           "BackSceneMap", "LoadLevel", "PositionGeneratorLoadLevel", "NotPositionGeneratorLoadLevel", "Quit"}
FINDINGS = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: \w+Sanitizer")


def leaves(component, leaving):
    """Whether a button's bindings call an operation that leaves the scene."""
    for key in ("onClick", "onDown", "onUp"):
        for binding in component.get(key) or []:
            if isinstance(binding, dict) and binding.get("operation") in leaving:
                return True
    return False


def buttons_of(scene, assets, leaving=LEAVING):
    """Names of the objects with a UiButton in the scene and in every template it can reach,
    but for the buttons that would leave it."""
    # A level drawn in the map editor names its templates as the objects' classes.
    files = [os.path.join(assets, "scenes", scene + e) for e in (".json", ".tmj")]
    names, seen, queue = set(), set(), [next((f for f in files if os.path.exists(f)), files[0])]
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
                if isinstance(comps, list) and any(isinstance(c, dict) and c.get("type") == "UiButton" and
                                                   not leaves(c, leaving) for c in comps):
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


def play(game, argv, env, log):
    """Runs the game to its end; returns exit status, the game process's peak resident memory (kB,
    from the kernel's accounting of that very process), wall seconds and its report line."""
    began = time.monotonic()
    with open(log, "w") as err:
        proc = subprocess.Popen([game] + argv, stdout=subprocess.PIPE, stderr=err, env=env)
        out = proc.stdout.read().decode(errors="replace")
        proc.stdout.close()
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
    wall = time.monotonic() - began
    report = None
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("{"):
            try:
                report = json.loads(line)
            except ValueError:
                pass
    return proc.returncode, usage.ru_maxrss, wall, report


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--minutes", type=float, default=60.0, help="game time per scene")
    parser.add_argument("--build", default=os.path.join(here, "build-asan"))
    parser.add_argument("--assets", default=os.path.join(here, "assets"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--rss-growth", type=float, default=0.10,
                        help="allowed growth of peak resident memory from the first half of the run to its end")
    parser.add_argument("--rss-slack-mb", type=float, default=4.0,
                        help="growth always allowed, MB (the allocator's and sanitizer's own settling)")
    parser.add_argument("--wander", action="store_true",
                        help="press the buttons that lead to other scenes too (never Quit)")
    parser.add_argument("scenes", nargs="*", help="default: the build list")
    args = parser.parse_args()

    scenes = args.scenes
    if not scenes:
        with open(os.path.join(args.assets, "scenes", "build.json")) as f:
            scenes = json.load(f)["scenes"]
    game = os.path.join(args.build, "rivetrun")
    if not os.access(game, os.X_OK):
        print(f"soak: no game at {game} (build it first)")
        return 1
    rng = random.Random(args.seed)
    failed = False
    work = tempfile.mkdtemp(prefix="rivetrun-soak-")
    # AddressSanitizer holds freed memory back for up to 256 MB by default, which reads as growth;
    # a small quarantine keeps the resident size about the game's own memory. What it holds fills
    # as the run frees memory, so up to its whole size can show as growth in the second half (a
    # level restarted after a game over frees a scene's worth at once): it stays well inside the
    # slack. The sanitizer suite keeps the full quarantine for finding use after free.
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=f"detect_leaks=1:abort_on_error=0:quarantine_size_mb={QUARANTINE_MB}",
               UBSAN_OPTIONS="print_stacktrace=1")
    frames = max(2, int(args.minutes * 60 * 60))
    for scene in scenes:
        buttons = buttons_of(scene, args.assets, {"Quit"} if args.wander else LEAVING)
        script = os.path.join(work, scene + ".txt")
        with open(script, "w") as f:
            f.write(script_for(frames, buttons, rng))
        seed = str(rng.randrange(1 << 30))

        # A headless run is a function of its seed and input, so the first half of the soak is
        # played again on its own: what the whole run holds at its peak beyond what its first half
        # ever needed is memory taken in the second half and kept, whatever the machine's speed.
        def run(n, tag):
            store = os.path.join(work, f"{scene}-{tag}.db")
            log = os.path.join(work, f"{scene}-{tag}.log")
            code, peak, wall, report = play(game, ["--headless", "--lenient-input", "--scene", scene, "--frames",
                                                   str(n), "--seed", seed, "--input", script, "--report",
                                                   "--settings", store, "--assets", args.assets], env, log)
            with open(log, errors="replace") as f:
                findings = len(FINDINGS.findall(f.read()))
            return code, peak, wall, report, findings, log

        def startup(with_script):
            argv = ["--headless", "--lenient-input", "--scene", scene, "--frames", "1", "--seed", seed,
                    "--settings", os.path.join(work, f"{scene}-startup.db"), "--assets", args.assets]
            if with_script:
                argv += ["--input", script]
            return play(game, argv, env, os.path.join(work, f"{scene}-startup.log"))[1]

        problems = []
        half = frames // 2
        h_code, h_peak, h_wall, h_report, h_findings, h_log = run(half, "half")
        code, peak, wall, report, findings, log = run(frames, "full")
        script_kb = max(0, startup(True) - startup(False))
        for c, r, n, lg, fnd in ((h_code, h_report, half, h_log, h_findings), (code, report, frames, log, findings)):
            if c != 0:
                problems.append(f"exit {c} after {n} frames (log {lg})")
            if fnd:
                problems.append(f"{fnd} sanitizer findings (log {lg})")
            played = r.get("frames") if isinstance(r, dict) else None
            if played != n:
                problems.append(f"the game reported {played if played is not None else 'no'} frames of {n} "
                                f"(log {lg})")
        growth_kb = peak - h_peak
        # The share allowed is of the game's own memory: the script held by both runs is not the game's.
        own_kb = max(h_peak - script_kb, 0)
        allowed_kb = max(args.rss_growth * own_kb, args.rss_slack_mb * 1024)
        if h_peak <= 0 or peak <= 0:
            problems.append("no resident memory measured")
        elif growth_kb > allowed_kb:
            problems.append(f"peak resident memory grew {growth_kb / 1024:.1f} MB in the second half "
                            f"(allowed {allowed_kb / 1024:.1f} MB)")
        failed = failed or bool(problems)
        ended = report.get("scene", "?") if isinstance(report, dict) else "?"
        fps = frames / wall if wall > 0 else 0.0
        print(f"soak: {scene}: {frames} frames ({frames / 3600:.1f} game minutes) in {wall:.2f} s wall "
              f"({fps:.0f} frames/s), ended in {ended}, {len(buttons)} buttons, exit {code}, {findings} sanitizer "
              f"findings, peak RSS {h_peak / 1024:.1f} MB at frame {half}, {peak / 1024:.1f} MB at frame {frames} "
              f"({growth_kb / 1024:+.1f} MB, {growth_kb / max(own_kb, 1) * 100:+.1f}% of the game's own "
              f"{own_kb / 1024:.1f} MB; the input script's {script_kb / 1024:.1f} MB not counted)"
              + ("" if not problems else " FAILED: " + "; ".join(problems)))
        if report:
            print(f"soak: {scene}: report {json.dumps(report, separators=(',', ':'))}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
