#!/usr/bin/python3
"""A designer's look at one place of a level: starts the level headless with the hero standing
at x (on whatever is below it), plays an optional input script, and writes a screenshot.
   python3 tools/levels/screenshot_at.py Level3 140 /tmp/shot.png [--frame N] [--input FILE]

The level is copied with the hero moved into a throwaway assets folder (links to the real
files, one changed scene), so nothing under assets/ is touched.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("x", type=float)
    ap.add_argument("out")
    ap.add_argument("--y", type=float, default=None, help="the hero's height (default: 6, it drops to the ground)")
    ap.add_argument("--frame", type=int, default=60)
    ap.add_argument("--input", default=None)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "rivetrun"))
    a = ap.parse_args()

    tmp = tempfile.mkdtemp(prefix="rivet-peek-")
    try:
        for entry in os.listdir(ASSETS):
            if entry != "scenes":
                os.symlink(os.path.join(ASSETS, entry), os.path.join(tmp, entry))
        os.mkdir(os.path.join(tmp, "scenes"))
        for entry in os.listdir(os.path.join(ASSETS, "scenes")):
            os.symlink(os.path.join(ASSETS, "scenes", entry), os.path.join(tmp, "scenes", entry))
        y = 6.0 if a.y is None else a.y
        path = os.path.join(tmp, "scenes", a.scene + ".json")
        if not os.path.exists(path):
            path = path[:-5] + ".tmj"
        with open(path) as f:
            data = json.load(f)
        if path.endswith(".tmj"):
            # A map: the hero's start is the PlayerStart point, in pixels from the map's corner.
            props = {p["name"]: p["value"] for p in data.get("properties", [])}
            for layer in data["layers"]:
                for o in layer.get("objects", []):
                    if o.get("type") == "PlayerStart":
                        o["x"] = (a.x - props.get("originX", 0)) * data["tilewidth"]
                        o["y"] = (props.get("originY", 0) - y) * data["tileheight"]
        else:
            for o in data["objects"]:
                if o["name"] == "Player":
                    o["position"] = [a.x, y]
        os.unlink(path)
        with open(path, "w") as f:
            json.dump(data, f)
        cmd = [a.binary, "--headless", "--assets", tmp, "--scene", a.scene, "--frames", str(a.frame + 1),
               "--screenshot", a.out, "--screenshot-frame", str(a.frame), "--report"]
        if a.input:
            cmd += ["--input", a.input]
        r = subprocess.run(cmd, capture_output=True, text=True)
        sys.stdout.write(r.stdout)
        sys.stderr.write(r.stderr)
        return r.returncode
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    sys.exit(main())
