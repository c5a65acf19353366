#!/usr/bin/python3
"""Draws a level's layout from its scene file as a PNG, to check a generator's output at a glance:
   python3 tools/levels/levelmap.py Level2 /tmp/Level2-map.png [pixels-per-unit]

Ground and girders are grey, walls white, traps red, pads green, special platforms blue,
enemies orange, coins yellow, pick-ups and item boxes magenta, zones (pets, arena, boss,
checkpoint) cyan lines. Only top-level objects and their direct colliders are read.
"""
import json
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
sys.path.insert(0, HERE)

import scenes  # noqa: E402  (tools/levels/scenes.py: scene files and maps alike)


def png(path, w, h, rows):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xffffffff)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def box_of(o, pos):
    for c in o.get("components", []):
        if c["type"] == "BoxCollider":
            w, h = c.get("size", [1, 1])
            ox, oy = c.get("offset", [0, 0])
            return pos[0] + ox - w / 2, pos[1] + oy - h / 2, pos[0] + ox + w / 2, pos[1] + oy + h / 2
    return None


def colour(o):
    t, tag, name = o.get("template", ""), o.get("tag", ""), o["name"]
    if tag in ("SpawPetItem", "StartArena", "PositionBoss") or t == "Checkpoint":
        return (0, 220, 255), "zone"
    if tag == "EnemyTrap":
        return (230, 40, 40), "box"
    if o.get("layer") == "Platform_Jump":
        return (40, 220, 60), "box"
    if t in ("MovingPlatform", "SinkingPlatform", "CrumblePlatform") or "MovingPlatform" in str(o.get("components")):
        return (60, 120, 255), "special"
    if t.startswith(("Melee", "Shooter", "Turret")):
        return (255, 140, 0), "dot"
    if t.startswith("Coin"):
        return (255, 230, 0), "dot"
    if t in ("Box", "ItemBox"):
        return (200, 60, 220) if t == "ItemBox" else (150, 100, 50), "dot"
    if tag == "Platform5":
        return (235, 235, 235), "box"
    if o.get("layer") == "Platform":
        return (130, 130, 140), "box"
    if name.startswith("Water"):
        return (30, 70, 160), "water"
    return None, None


def main():
    scene, out = sys.argv[1], sys.argv[2]
    ppu = int(sys.argv[3]) if len(sys.argv) > 3 else 6
    objs = scenes.objects(ASSETS, scene, pieces=True)
    x0, x1, y0, y1 = -10.0, 10.0, -3.0, 10.0
    for o in objs:
        p = o.get("position", [0, 0])
        if o["name"].startswith(("EdgeLeft", "EdgeRight")):
            x0, x1 = min(x0, p[0] - 1), max(x1, p[0] + 1)
    w, h = int((x1 - x0) * ppu), int((y1 - y0) * ppu)
    img = [[16, 18, 28] * w for _ in range(h)]

    def fill(ax, ay, bx, by, rgb):
        for y in range(max(0, int((y1 - by) * ppu)), min(h, int((y1 - ay) * ppu) + 1)):
            row = img[y]
            for x in range(max(0, int((ax - x0) * ppu)), min(w, int((bx - x0) * ppu) + 1)):
                row[3 * x:3 * x + 3] = rgb
    for gy in range(int(y0), int(y1)):  # unit grid lines every 5 units
        if gy % 5 == 0:
            fill(x0, gy, x1, gy + 0.02, (40, 44, 60))
    for gx in range(int(x0), int(x1)):
        if gx % 10 == 0:
            fill(gx, y0, gx + 0.05, y1, (40, 44, 60))
    for o in objs:
        rgb, kind = colour(o)
        if not rgb:
            continue
        p = o.get("position", [0, 0])
        if kind == "zone":
            fill(p[0] - 0.1, y0, p[0] + 0.1, y1, rgb)
        elif kind == "dot":
            fill(p[0] - 0.3, p[1] - 0.3, p[0] + 0.3, p[1] + 0.3, rgb)
        elif kind == "water":
            w_ = o["children"][0]["components"][0].get("size", [1, 1])[0]
            fill(p[0] - w_ / 2, y0, p[0] + w_ / 2, 0.0 - 0.5, rgb)
        elif kind == "special":
            fill(p[0] - 1.5, p[1] - 0.375, p[0] + 1.5, p[1] + 0.375, rgb)
        else:
            pieces = [c for c in o.get("children", []) if box_of(c, [0, 0])]
            b = box_of(o, p)
            if b:
                fill(*b, rgb)
            for c in pieces:
                cb = box_of(c, [p[0] + c["position"][0], p[1] + c["position"][1]])
                fill(*cb, rgb)
    png(out, w, h, img)


if __name__ == "__main__":
    main()
