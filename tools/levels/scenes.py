"""A level's objects as a scene file holds them, for the tools that read scenes: from
assets/scenes/<name>.json, or from the map <name>.tmj through the game's own reading of maps
(the rivetrun-mapscene program of the build; $RIVET_MAPSCENE names another).

    import scenes
    objects = scenes.objects(assets, "Level1")              # top-level objects, file order
    objects = scenes.objects(assets, "Level1", pieces=True)  # the map's girders, walls, traps
                                                             # and pads written out in full
"""
import copy
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
# The templates a map places where a scene file writes the object out (levelkit.PIECES).
PIECES = ("Girder", "Wall", "Spikes", "BouncePad")


def path(assets, name):
    """The file the game reads for a scene name, or None."""
    for ending in (".json", ".tmj"):
        p = os.path.join(assets, "scenes", name + ending)
        if os.path.exists(p):
            return p
    return None


def mapscene():
    return os.environ.get("RIVET_MAPSCENE") or os.path.join(ROOT, "build", "rivetrun-mapscene")


def load(assets, name):
    """The scene document of a scene name: {"objects": [...]}."""
    p = path(assets, name)
    if p is None:
        sys.exit("no scene %s in %s/scenes (neither .json nor .tmj)" % (name, assets))
    if p.endswith(".json"):
        with open(p) as f:
            return json.load(f)
    tool = mapscene()
    if not os.path.exists(tool):
        sys.exit("%s is a map: build the game first (%s is missing)" % (p, tool))
    r = subprocess.run([tool, "--assets", assets, p], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(r.stderr.strip() or "%s: the map does not load" % p)
    return json.loads(r.stdout)


def written_out(o, assets):
    """A piece template's instance as the object a scene file would hold."""
    with open(os.path.join(assets, "prefabs", o["template"] + ".json")) as f:
        t = json.load(f)
    out = copy.deepcopy(t)
    for k, v in o.items():
        if k not in ("template", "components"):
            out[k] = v
    for c in o.get("components", []):
        for base in out.get("components", []):
            if base["type"] == c["type"]:
                base.update(c)
                break
        else:
            out.setdefault("components", []).append(c)
    return out


def objects(assets, name, pieces=False):
    objs = load(assets, name)["objects"]
    if pieces:
        objs = [written_out(o, assets) if o.get("template") in PIECES else o for o in objs]
    return objs
