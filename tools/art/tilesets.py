#!/usr/bin/python3
"""The map editor's tilesets, one per look, made of the game's own tile pictures:
   python3 tools/art/tilesets.py      (assets/tilesets/<look>.tsx)

Each tileset is a collection of images: every tile is one picture of assets/sprites, so the
editor draws the level with the game's art and the game draws each tile with the same
picture. A tile's properties tell the game its name (the drawn piece's object name) and its
drawing order over the other tiles of its layer (the ground's top edge over its fill).
Run after the pictures (tools/make_assets.sh runs it).
"""
import os
import struct
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
sys.path.insert(0, os.path.join(HERE, "..", "levels"))

import looks  # noqa: E402  (tools/levels/looks.py: each look's tile pictures)

# (picture, name, order): the look's own tiles first, then the pieces every look shares.
LOOK_TILES = [("ground_top", "Top", 1), ("ground_fill", "Fill", 0), ("ledge_mid", "Ledge", 2)]
SHARED_TILES = [("platforms/wall", "Wall", 3), ("platforms/spikes", "Spikes", 3),
                ("platforms/bounce_idle_0", "Pad", 3), ("platforms/water_top", "WaterTop", 4),
                ("platforms/water_fill", "Water", 4)]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def tiles(look):
    """[(id, sprite name, name, order, width, height)] of the look's tileset."""
    out = []
    pictures = [(looks.tile(look, base), name, order) for base, name, order in LOOK_TILES] + SHARED_TILES
    for i, (sprite, name, order) in enumerate(pictures):
        w, h = png_size(os.path.join(ASSETS, "sprites", sprite + ".png"))
        out.append((i, sprite, name, order, w, h))
    return out


def tile_id(look, name):
    """The id of the named tile in the look's tileset."""
    for t in tiles(look):
        if t[2] == name:
            return t[0]
    raise KeyError(name)


def tsx(look):
    ts = tiles(look)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tileset version="1.8" tiledversion="1.8.2" name=%s tilewidth="32" tileheight="32" '
             'tilecount="%d" columns="0">' % (quoteattr(look), len(ts)),
             ' <grid orientation="orthogonal" width="1" height="1"/>']
    for i, sprite, name, order, w, h in ts:
        lines += [' <tile id="%d">' % i,
                  '  <properties>',
                  '   <property name="name" value=%s/>' % quoteattr(name),
                  '   <property name="order" type="int" value="%d"/>' % order,
                  '  </properties>',
                  '  <image width="%d" height="%d" source=%s/>' % (w, h, quoteattr("../sprites/%s.png" % sprite)),
                  ' </tile>']
    lines.append('</tileset>')
    return "\n".join(lines) + "\n"


def main():
    folder = os.path.join(ASSETS, "tilesets")
    os.makedirs(folder, exist_ok=True)
    for look in looks.LOOKS:
        with open(os.path.join(folder, look + ".tsx"), "w") as f:
            f.write(tsx(look))


if __name__ == "__main__":
    main()
