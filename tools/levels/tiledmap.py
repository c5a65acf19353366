"""Writes a level laid out with levelkit as a map of the editor (Tiled 1.8): the .tmx the
editor opens and the .tmj the game reads, the same map in the editor's two formats. The
convention is docs/making-levels.md; in short:

  ground            a tile layer of the look's tileset (assets/tilesets/<look>.tsx): solid
  objects           every other object: its Class names a template of assets/prefabs, a zone
                    (ArenaZone, BossZone, KillZone, Checkpoint, PetZone), PlayerStart or a
                    component; properties "Component.field" set fields
  map properties    backdrops, music and the camera's limits

Girders, walls, trap strips and bounce pads are tile objects of the templates Girder, Wall,
Spikes and BouncePad, so that the editor draws them with their pictures.
"""
import json
import math
import os
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

import tilesets  # noqa: E402  (tools/art/tilesets.py: the looks' tilesets)

PPU = 32


def _num(v):
    v = round(float(v), 4)
    return str(int(v)) if v == int(v) else repr(v)


def _prop(name, value):
    """(name, type, value) of one custom property."""
    if isinstance(value, bool):
        return (name, "bool", value)
    if isinstance(value, int):
        return (name, "int", value)
    if isinstance(value, float):
        return (name, "float", value)
    if isinstance(value, str):
        return (name, "string", value)
    return (name, "string", json.dumps(value))


def component_props(components, skip=()):
    props = []
    for c in components or []:
        for k, v in c.items():
            if k != "type" and (c["type"], k) not in skip:
                props.append(_prop("%s.%s" % (c["type"], k), v))
    return props


class TiledMap:
    def __init__(self, look):
        self.look = look
        self.props = []
        self.cells = {}  # (x, top) in units -> tile name
        self.objects = []

    def ground(self, x0, x1, top, depth):
        for x in range(int(round(x0)), int(round(x1))):
            for row in range(int(round(depth))):
                self.cells[(x, int(round(top)) - row)] = "Top" if row == 0 else "Fill"

    def add(self, name, cls, x, y, w=0, h=0, tile=None, props=(), polyline=None):
        """An object: a point at (x, y), or a rectangle whose bottom left is (x, y), in units."""
        self.objects.append({"name": name, "cls": cls, "x": x, "y": y, "w": w, "h": h, "tile": tile,
                             "props": sorted(props), "polyline": polyline})

    # ---- the two files ----

    def _frame(self):
        xs = [c[0] for c in self.cells] + [c[0] + 1 for c in self.cells]
        ys = [c[1] for c in self.cells] + [c[1] - 8 for c in self.cells]
        for o in self.objects:
            xs += [o["x"], o["x"] + o["w"]]
            ys += [o["y"], o["y"] + o["h"]]
        self.left = math.floor(min(xs)) - 1
        self.top = math.ceil(max(ys)) + 1
        self.width = math.ceil(max(xs)) + 1 - self.left
        self.height = self.top - (math.floor(min(ys)) - 1)

    def _gid(self, name):
        return tilesets.tile_id(self.look, name) + 1

    def _px(self, o):
        """Pixel x, y and size of an object as the editor keeps it (y down; a tile object's
        position is its bottom left, a rectangle's its top left)."""
        x = (o["x"] - self.left) * PPU
        if o["tile"]:
            y = (self.top - o["y"]) * PPU
        else:
            y = (self.top - o["y"] - o["h"]) * PPU
        return x, y, o["w"] * PPU, o["h"] * PPU

    def _map_props(self):
        return sorted(self.props + [_prop("originX", self.left), _prop("originY", self.top)])

    def _data(self):
        rows = []
        for r in range(self.height):
            y = self.top - r
            rows.append([self._gid(self.cells[(self.left + c, y)]) if (self.left + c, y) in self.cells else 0
                         for c in range(self.width)])
        return rows

    def tmx(self):
        self._frame()
        q = lambda s: quoteattr(str(s))  # noqa: E731

        def props_xml(props, indent):
            if not props:
                return []
            out = [indent + "<properties>"]
            for name, kind, value in props:
                v = ("true" if value else "false") if kind == "bool" else _num(value) if kind == "float" else str(value)
                t = "" if kind == "string" else ' type="%s"' % kind
                out.append(indent + ' <property name=%s%s value=%s/>' % (q(name), t, q(v)))
            out.append(indent + "</properties>")
            return out

        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
                 'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="3" '
                 'nextobjectid="%d">' % (self.width, self.height, PPU, PPU, len(self.objects) + 1)]
        lines += props_xml(self._map_props(), " ")
        lines.append(' <tileset firstgid="1" source="../tilesets/%s.tsx"/>' % self.look)
        lines.append(' <layer id="1" name="ground" width="%d" height="%d">' % (self.width, self.height))
        lines.append('  <data encoding="csv">')
        data = self._data()
        lines += [",".join(map(str, row)) + ("," if i + 1 < len(data) else "") for i, row in enumerate(data)]
        lines += ['</data>', ' </layer>', ' <objectgroup id="2" name="objects">']
        for i, o in enumerate(self.objects):
            x, y, w, h = self._px(o)
            attrs = 'id="%d" name=%s type=%s' % (i + 1, q(o["name"]), q(o["cls"]))
            if o["tile"]:
                attrs += ' gid="%d"' % self._gid(o["tile"])
            attrs += ' x="%s" y="%s"' % (_num(x), _num(y))
            if w or h:
                attrs += ' width="%s" height="%s"' % (_num(w), _num(h))
            inner = props_xml(o["props"], "   ")
            if o["polyline"]:
                inner.append('   <polyline points="%s"/>' % " ".join(
                    "%s,%s" % (_num(px * PPU), _num(-py * PPU)) for px, py in o["polyline"]))
            elif not (w or h) and not o["tile"]:
                inner.append("   <point/>")
            lines.append('  <object %s>' % attrs)
            lines += inner
            lines.append('  </object>')
        lines += [' </objectgroup>', '</map>']
        return "\n".join(lines) + "\n"

    def tmj(self):
        self._frame()

        def props_json(props):
            return [{"name": n, "type": k, "value": v} for n, k, v in props]

        objects = []
        for i, o in enumerate(self.objects):
            x, y, w, h = self._px(o)
            j = {"id": i + 1, "name": o["name"], "type": o["cls"], "x": round(x, 4), "y": round(y, 4),
                 "width": round(w, 4), "height": round(h, 4), "rotation": 0, "visible": True}
            if o["tile"]:
                j["gid"] = self._gid(o["tile"])
            if o["polyline"]:
                j["polyline"] = [{"x": round(px * PPU, 4), "y": round(-py * PPU, 4)} for px, py in o["polyline"]]
            elif not (w or h) and not o["tile"]:
                j["point"] = True
            if o["props"]:
                j["properties"] = props_json(o["props"])
            objects.append(j)
        doc = {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
            "renderorder": "right-down", "infinite": False, "width": self.width, "height": self.height,
            "tilewidth": PPU, "tileheight": PPU, "nextlayerid": 3, "nextobjectid": len(self.objects) + 1,
            "properties": props_json(self._map_props()),
            "tilesets": [{"firstgid": 1, "source": "../tilesets/%s.tsx" % self.look}],
            "layers": [
                {"id": 1, "name": "ground", "type": "tilelayer", "width": self.width, "height": self.height,
                 "x": 0, "y": 0, "opacity": 1, "visible": True, "data": [g for row in self._data() for g in row]},
                {"id": 2, "name": "objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
                 "opacity": 1, "visible": True, "objects": objects},
            ],
        }
        return json.dumps(doc, indent=1) + "\n"
