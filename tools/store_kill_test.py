#!/usr/bin/env python3
"""Store kill test: a child plays a level on a real settings store, writing progress every
frame and the coins at every pause, and is killed with SIGKILL at a random moment. Every next
start must find a store that passes SQLite's integrity_check and holds every value whose write
had returned (the child prints those after each frame). A run in which the store never held a
coin has not tested the coins at all, and fails.

    tools/store_kill_test.py --cycles 1000            # the long run
    tools/store_kill_test.py --cycles 25 --child build/rivetrun-storekill   # what ./test runs

Exits non-zero on any lost value or failed check, and prints one summary line.
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time


def read_store(path):
    """Integrity verdict and the values, read the way a next start reads them: a writer's
    connection, so that a commit cut short by the kill is rolled back from its journal."""
    con = sqlite3.connect(path)
    try:
        verdict = con.execute("PRAGMA integrity_check").fetchone()[0]
        # A child killed in its first moments may leave the file before the table exists: that
        # store holds nothing yet, which the held values then judge (nothing held, nothing lost).
        has_table = con.execute(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'").fetchone()
        values = dict(con.execute("SELECT key, value FROM settings").fetchall()) if has_table else {}
    finally:
        con.close()
    return verdict, values


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cycles", type=int, default=1000)
    parser.add_argument("--child", default=os.path.join(here, "build", "rivetrun-storekill"))
    parser.add_argument("--seed", type=int, default=None, help="random seed of the kill moments")
    parser.add_argument("--min-ms", type=float, default=20.0)
    parser.add_argument("--max-ms", type=float, default=400.0)
    parser.add_argument("--store", default=None, help="store path (default: a fresh temporary file)")
    parser.add_argument("--scene", default="Level1", help="the level the child plays")
    parser.add_argument("--coin-every", type=int, default=8,
                        help="every Nth child plays on until it has saved a coin more, then is killed")
    parser.add_argument("--coin-wait-s", type=float, default=20.0, help="how long such a child may take")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    workdir = tempfile.mkdtemp(prefix="rivetrun-kill-")
    store = args.store or os.path.join(workdir, "settings.db")
    held = None  # (coins, frames) the last finished frame of the last child reported
    most_coins = -1  # the most coins any child saw held by the store
    lost = integrity = fallbacks = starts_checked = 0
    frames_total = 0
    began = time.time()
    for cycle in range(args.cycles):
        if os.path.exists(store):
            verdict, values = read_store(store)
            if verdict != "ok":
                integrity += 1
                print(f"cycle {cycle}: integrity_check says {verdict!r}", file=sys.stderr)
            if held is not None:
                coins, frames = held
                got_frames = values.get("KillTest.Frames", -1)
                got_coins = values.get("AmountCoin", -1)
                # The frame in flight when the kill came may have landed too, never less.
                if got_frames < frames or (coins >= 0 and got_coins < coins):
                    lost += 1
                    print(f"cycle {cycle}: held coins {coins} frames {frames}, store has "
                          f"coins {got_coins} frames {got_frames}", file=sys.stderr)
        proc = subprocess.Popen([args.child, store, str(rng.randrange(1 << 30)), args.scene], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_VIDEODRIVER="dummy",
                                                                     SDL_AUDIODRIVER="dummy"))
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(proc.stdout))
        reader.start()
        if args.coin_every > 0 and cycle % args.coin_every == args.coin_every - 1:
            # Coins come only after a stretch of play and a pause, longer than the kills' window:
            # this child plays until it has written a coin more than the store held, then dies
            # at a random moment soon after.
            before = held[0] if held else 0
            deadline = time.time() + args.coin_wait_s
            while time.time() < deadline and proc.poll() is None:
                if any(raw.startswith(b"held ") and raw.endswith(b"\n") and int(raw.split()[1]) > max(before, 0)
                       for raw in list(lines)):
                    break
                time.sleep(0.01)
        time.sleep(rng.uniform(args.min_ms, args.max_ms) / 1000.0)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        reader.join()
        # The last piece may be a line cut short by the kill: only whole lines count.
        complete = [raw.rstrip(b"\n") for raw in lines if raw.endswith(b"\n")]
        for raw in complete:
            words = raw.decode(errors="replace").split()
            if not words:
                continue
            if words[0] == "fallback":
                fallbacks += 1
                print(f"cycle {cycle}: the child fell back to memory: {' '.join(words[1:])}", file=sys.stderr)
            elif words[0] == "start" and held is not None:
                starts_checked += 1
                coins, frames = held
                if int(words[2]) < frames or (coins >= 0 and int(words[1]) < coins):
                    lost += 1
                    print(f"cycle {cycle}: the game started with coins {words[1]} frames {words[2]}, "
                          f"held were {coins} {frames}", file=sys.stderr)
            elif words[0] == "held":
                new = (int(words[1]), int(words[2]))
                most_coins = max(most_coins, new[0])
                if held is None or new[1] > held[1]:
                    frames_total += new[1] - (held[1] if held else 0)
                held = new
    if os.path.exists(store):
        verdict, _ = read_store(store)
        if verdict != "ok":
            integrity += 1
    elapsed = time.time() - began
    coins = held[0] if held else -1
    print(f"store kill test: {args.cycles} kills, seed {seed}, {frames_total} frames played and written, "
          f"{starts_checked} restarts checked, last coins {coins}, most coins held {most_coins}, {lost} lost "
          f"values, {integrity} integrity failures, {fallbacks} fallbacks, {elapsed:.0f} s")
    if most_coins <= 0:
        print("store kill test: the store never held a coin, so no coin write was tested "
              f"(does {args.scene} give coins within {args.max_ms:.0f} ms of play?)", file=sys.stderr)
    if not args.store:
        for name in os.listdir(workdir):
            os.remove(os.path.join(workdir, name))
        os.rmdir(workdir)
    return 1 if lost or integrity or fallbacks or most_coins <= 0 else 0


if __name__ == "__main__":
    sys.exit(main())
