#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora and dictionaries from the game's own data and code:
every scene, one scene per template, every animation controller, the demo input, the remote
ad order's event streams and payloads; the dictionaries hold the keys, component types, field and operation names, template, controller,
sprite, layer and button names. Run again when components or assets change; commit the output.
"""
import glob
import json
import os
import re

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
fuzz = os.path.join(here, "tests", "fuzz")


def q(s):
    out = ""
    for ch in s:
        if ch in '\\"':
            out += "\\" + ch
        elif ch < " " or ch > "~":
            out += "".join("\\x%02X" % b for b in ch.encode("utf-8"))
        else:
            out += ch
    return '"' + out + '"'


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)

KEYS = ["step_show_ads_new", "step_show_gift_new"]


def event(kind, data, end="\n"):
    return "event: " + kind + end + "data: " + json.dumps(data, separators=(",", ":")) + end + end


def remote_order_seeds():
    """The remote ad order's targets: event streams as the database and the development server
    send them, with every framing the parser must take, and the one read's replies and the
    stream's {"path", "data"} payloads."""
    tree = json.load(open(os.path.join(here, "tools", "remote-config-server", "example.json")))
    node = tree["game_config"]["android"]
    sse = {
        "connect.txt": event("put", {"path": "/", "data": node}) +
        event("patch", {"path": "/", "data": {KEYS[0]: "3,0"}}) + "event: keep-alive\ndata: null\n\n",
        "crlf.txt": event("put", {"path": "/", "data": node}, "\r\n"),
        "cr.txt": event("patch", {"path": "/" + KEYS[1], "data": {"x": 1}}, "\r"),
        "bom-comments.txt": "\ufeff: a comment\n:\nevent: put\nid: 7\nretry: 1500\n"
        "data: {\"path\": \"/\",\ndata: \"data\": {\"" + KEYS[0] + "\": \"0, 1\"}}\n\n",
        "put-deeper.txt": event("put", {"path": "/" + KEYS[0], "data": 3}) +
        event("put", {"path": "/a/b/c", "data": None}),
        "database-error.txt": "event: cancel\ndata: null\n\nevent: auth_revoked\ndata: credential is no longer valid\n\n",
        "odd-fields.txt": "event\ndata\n\nretry: 12x\nretry: 99\nid: a\x00b\nid\nunknown: value\ndata:no space\n\n",
        "partial-last.txt": event("put", {"path": "/", "data": node}) + "event: patch\ndata: {\"path\": \"/\"",
    }
    for name, text in sse.items():
        write(os.path.join(fuzz, "corpus", "sse", name), text)

    remote = {
        "read.json": json.dumps(node),
        "tree.json": json.dumps(tree, indent=2),
        "number-order.json": json.dumps({KEYS[0]: 3, KEYS[1]: [2, 0]}),
        "no-reward.json": json.dumps({KEYS[0]: "", "other": {"deep": [1, {"x": None}]}}),
        "put-root.json": json.dumps({"path": "/", "data": node}),
        "put-key.json": json.dumps({"path": "/" + KEYS[0], "data": "2,0"}),
        "patch.json": json.dumps({"path": "/", "data": {KEYS[0]: "3", KEYS[1]: None}}),
        "delete-deep.json": json.dumps({"path": "//a//b/", "data": None}),
        "not-an-object.json": json.dumps([{"path": "/", "data": 1}]),
        "escapes.json": '{"path": "/\\u00e9\\ud83d\\ude00", "data": "\\u0000,\\n,"}',
    }
    for name, text in remote.items():
        write(os.path.join(fuzz, "corpus", "remote", name), text + "\n")

    sse_dict = ["# Event streams: field names, line ends, event types, payload pieces."]
    sse_dict += [q(s) for s in ["event:", "data:", "id:", "retry:", ":", " ", "\n", "\r", "\r\n", "\n\n", "\ufeff",
                                "put", "patch", "keep-alive", "cancel", "auth_revoked", "message",
                                '{"path":', '"data":', '"/"', "null", "0123456789"]]
    sse_dict += [q('"%s"' % k) for k in KEYS]
    write(os.path.join(fuzz, "dict", "sse.dict"), "\n".join(sse_dict) + "\n")
    remote_dict = ["# Replies and changes: keys, paths, JSON pieces and odd values."]
    remote_dict += [q(s) for s in ['"path"', '"data"', '"/"', '"//"', "{", "}", "[", "]", ",", ":", "null", "true",
                                   "false", '""', '"1,0,3,2"', '"0, 1"', "1e308", "-0", "1e-400",
                                   "18446744073709551616", "\\u0000", "\\ud800", "\\ud83d\\ude00"]]
    remote_dict += [q('"%s"' % k) for k in KEYS + ["game_config", "android"]]
    write(os.path.join(fuzz, "dict", "remote.dict"), "\n".join(remote_dict) + "\n")



def map_seeds(assets, prefabs):
    """The map target: every committed map and tileset, and small maps for each rule of
    docs/making-levels.md (ground, drawn layers with parallax, every zone, a polyline, an embedded
    tileset, base64 cells)."""
    for p in glob.glob(os.path.join(assets, "scenes", "*.tmj")) + glob.glob(os.path.join(assets, "tilesets", "*.tsx")):
        write(os.path.join(fuzz, "corpus", "map", os.path.basename(p)), open(p).read())

    def small(layers, props=(), tilesets=None):
        return json.dumps({"type": "map", "orientation": "orthogonal", "width": 8, "height": 6, "tilewidth": 32,
                           "tileheight": 32, "infinite": False,
                           "properties": [{"name": "originY", "type": "int", "value": 6}] + list(props),
                           "tilesets": tilesets or [{"firstgid": 1, "source": "../tilesets/yard.tsx"}],
                           "layers": layers}, indent=1) + "\n"

    def tiles(name, rows, **extra):
        return dict({"type": "tilelayer", "name": name, "width": len(rows[0]), "height": len(rows),
                     "data": [0 if c == "." else int(c) for r in rows for c in r]}, **extra)

    def objects(*objs):
        return {"type": "objectgroup", "name": "objects", "objects": list(objs)}

    def obj(i, cls, x, y, w=0, h=0, props=(), **extra):
        o = dict({"id": i, "name": "%s%d" % (cls, i), "type": cls, "x": x, "y": y, "width": w, "height": h,
                  "properties": [{"name": n, "type": t, "value": v} for n, t, v in props]}, **extra)
        if not (w or h or "polyline" in extra or "gid" in extra):
            o["point"] = True
        return o

    ground = tiles("ground", ["........", "........", "....11..", "11112211", "22222222", "22222222"])
    maps = {
        "ground.tmj": small([ground]),
        "layers.tmj": small([tiles("far", ["33333333"], parallaxx=0.5, parallaxy=0.2), ground,
                             tiles("near", ["..4..4.."], properties=[{"name": "order", "type": "int", "value": 9}])]),
        "zones.tmj": small([ground, objects(
            obj(1, "PlayerStart", 32, 80, props=[("Health.maxHealth", "int", 60)]),
            obj(2, "ArenaZone", 100, -100, 16, 192, props=[("table", "string", "Arena1")]),
            obj(3, "BossZone", 200, 0, 32, 192, props=[("boss", "string", "Boss1")]),
            obj(4, "KillZone", 0, 180, 256, 16), obj(5, "Checkpoint", 120, 20, props=[("key", "string", "K")]),
            obj(6, "PetZone", 60, 0, 32, 128, props=[("guns", "string", "ItemGun2,ItemGun3")]),
            obj(7, "ObjectPools", 0, 0), obj(8, "LevelUI", 0, 0))],
            props=[{"name": "backdrops", "type": "string", "value": "BackdropsYard"},
                   {"name": "music", "type": "string", "value": "music_level"},
                   {"name": "cameraXMin", "type": "float", "value": 1.5}]),
        "objects.tmj": small([ground, objects(
            obj(1, "PlayerStart", 32, 80), obj(2, "ObjectPools", 0, 0),
            obj(3, "MeleeCrawlerGreen", 150, 90, props=[("EnemyMelee.speed", "float", 0), ("scale", "string", "[-1, 1]")]),
            obj(4, "Girder", 40, 40, 96, 24, props=[("tag", "string", "Platform3")]),
            obj(5, "Wall", 0, 40, 32, 64, gid=4),
            obj(6, "MovingPlatform", 64, 30, polyline=[{"x": 0, "y": 0}, {"x": 96, "y": 0}, {"x": 96, "y": -32}]),
            obj(7, "Coin", 100, 50), obj(8, "Box", 130, 80, props=[("BoxController.amountCointDefault", "int", 3)]))]),
        "embedded.tmj": small([tiles("ground", ["........", "........", "........", "........", "11111111", "22222222"],
                                     encoding="base64", data="")], tilesets=[
            {"firstgid": 1, "name": "mine", "tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 0,
             "tiles": [{"id": 0, "image": "../sprites/platforms/ground_top.png", "imagewidth": 32, "imageheight": 32,
                        "properties": [{"name": "order", "type": "int", "value": 1}]},
                       {"id": 1, "image": "../sprites/platforms/ground_fill.png", "imagewidth": 32, "imageheight": 32}]}]),
    }
    import base64
    import struct
    cells = [0] * 32 + [1] * 8 + [2] * 8
    emb = json.loads(maps["embedded.tmj"])
    emb["layers"][0]["data"] = base64.b64encode(struct.pack("<%dI" % len(cells), *cells)).decode()
    maps["embedded.tmj"] = json.dumps(emb, indent=1) + "\n"
    for name, text in maps.items():
        write(os.path.join(fuzz, "corpus", "map", name), text)

    words = ["# Maps of the editor and their tilesets: keys, layer and object kinds, classes, properties."]
    words += [q('"%s"' % k) for k in ["type", "map", "orientation", "orthogonal", "width", "height", "tilewidth",
                                      "tileheight", "infinite", "properties", "name", "value", "tilesets",
                                      "firstgid", "source", "layers", "tilelayer", "objectgroup", "imagelayer",
                                      "group", "data", "encoding", "base64", "compression", "chunks", "objects",
                                      "id", "x", "y", "point", "ellipse", "polyline", "polygon", "gid", "rotation",
                                      "visible", "parallaxx", "parallaxy", "offsetx", "offsety", "opacity",
                                      "template", "class", "tiles", "image", "imagewidth", "imageheight",
                                      "columns", "tilecount", "int", "float", "bool", "string", "color", "file",
                                      "ground", "originX", "originY", "groundPiece", "backdrops", "music",
                                      "cameraXMin", "cameraXMax", "cameraYMin", "cameraYMax", "cameraSize",
                                      "background", "order", "parallax", "tag", "layer", "scale", "z", "table",
                                      "boss", "key", "guns"]]
    words += [q('"%s"' % c) for c in ["PlayerStart", "ArenaZone", "BossZone", "KillZone", "Checkpoint", "PetZone"]]
    words += [q('"%s"' % p) for p in prefabs]
    words += [q(s) for s in ["<tileset", "<tile id=", "<image source=", "<property name=", "/>", "</tile>", "&amp;",
                             "&#x41;", "<!--", "-->", "<?xml", "../tilesets/yard.tsx", "../sprites/", ".png",
                             "4294967295", "2147483649", "1e9", "-0", "[]", "{}"]]
    write(os.path.join(fuzz, "dict", "map.dict"), "\n".join(words) + "\n")


def main():
    src = "".join(open(f).read() for f in glob.glob(os.path.join(here, "src", "**", "*.[ch]*"), recursive=True))
    comps = sorted(set(re.findall(r"RIVET_COMPONENT\((\w+)\)", src)))
    fields = sorted(set(re.findall(r'\.Field\("(\w+)"', src)))
    ops = sorted(set(re.findall(r'\.Operation\("(\w+)"', src)))
    assets = os.path.join(here, "assets")
    name = lambda p: os.path.splitext(os.path.basename(p))[0]
    prefabs = sorted(name(p) for p in glob.glob(os.path.join(assets, "prefabs", "*.json")))
    anims = sorted(name(p) for p in glob.glob(os.path.join(assets, "animations", "*.json")))
    sprites = sorted(os.path.relpath(p, os.path.join(assets, "sprites"))[:-4]
                     for p in glob.glob(os.path.join(assets, "sprites", "**", "*.png"), recursive=True))
    layers = re.findall(r'"(\w+)"', open(os.path.join(here, "src", "host", "core", "Layers.cpp")).read())
    buttons = set()
    for p in glob.glob(os.path.join(assets, "**", "*.json"), recursive=True):
        buttons.update(re.findall(r'"name":\s*"(Button\w*)"', open(p).read()))

    for old in glob.glob(os.path.join(fuzz, "corpus", "*", "*")):
        os.remove(old)
    for p in glob.glob(os.path.join(assets, "scenes", "*.json")):
        if name(p) != "build":
            write(os.path.join(fuzz, "corpus", "scene", name(p) + ".json"), open(p).read())
    for t in prefabs:
        write(os.path.join(fuzz, "corpus", "scene", "place-" + t + ".json"),
              json.dumps({"objects": [{"template": t, "position": [1, 2]}]}) + "\n")
    for p in glob.glob(os.path.join(assets, "animations", "*.json")):
        write(os.path.join(fuzz, "corpus", "animation", name(p) + ".json"), open(p).read())
    app = open(os.path.join(here, "src", "host", "app", "Application.cpp")).read()
    demo = re.search(r'R"\((.*?)\)"', app, re.S)
    demo_path = os.path.join(assets, "input", "Level1.demo")
    demo_text = open(demo_path).read() if os.path.exists(demo_path) else (demo.group(1) if demo else "0 hold right\n")
    write(os.path.join(fuzz, "corpus", "input", "demo.txt"), demo_text)
    write(os.path.join(fuzz, "corpus", "input", "buttons.txt"),
          "# interface buttons and keys\n0 press ButtonRight\n4 release ButtonRight\n5 click ButtonJump\n"
          "6 tap back\n7 hold down\n8 release down\n10 hold left\n900000000000 release left\n")

    scene = ["# Scene files: keys, component types, field names, templates, layers and odd values."]
    scene += [q(k) for k in ["objects", "name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children", "template", "type"]]
    scene += [q('"%s"' % c) for c in comps] + [q('"%s":' % f) for f in fields] + [q('"%s"' % o) for o in ops]
    scene += [q('"%s"' % p) for p in prefabs + anims + layers]
    scene += [q(v) for v in ["0", "-1", "1e39", "1e-20", "-2147483648", "2147483647", "3000000", "null", "true",
                             "false", "[]", "{}", '""', "[0, 0]", "1e308", "-0", "."]]
    write(os.path.join(fuzz, "dict", "scene.dict"), "\n".join(scene) + "\n")
    anim = ["# Animation controller files: keys, parameter types, condition modes and odd numbers."]
    anim += [q('"%s"' % k) for k in ["parameters", "layers", "name", "type", "default", "states", "transitions",
                                      "tag", "speed", "clip", "frames", "fps", "loop", "events", "frame",
                                      "operation", "argument", "from", "to", "exitTime", "conditions",
                                      "parameter", "mode", "value", "float", "bool", "trigger", "Any", "greater",
                                      "less", "equals", "notEqual", "true", "false", "set"]]
    anim += [q('"%s"' % o) for o in ops] + [q('"%s"' % s) for s in sprites[:80]]
    anim += [q(v) for v in ["0", "-1", "9e50", "1e122", "-1e122", "2147483648", "1e-45", "null", "[]", "{}"]]
    write(os.path.join(fuzz, "dict", "animation.dict"), "\n".join(anim) + "\n")
    inp = ["# Input scripts: actions, keys, button names, frame numbers."]
    inp += [q(k) for k in ["hold", "release", "tap", "press", "click", "left", "right", "up", "down", "space",
                            "escape", "back", "#", "\n"]]
    inp += [q(b) for b in sorted(buttons)]
    inp += [q(v) for v in ["999999999999", "9999999999999", "18446744073709551615", "00000000000000000001", "-1"]]
    write(os.path.join(fuzz, "dict", "input.dict"), "\n".join(inp) + "\n")
    remote_order_seeds()
    map_seeds(assets, prefabs)


if __name__ == "__main__":
    main()
