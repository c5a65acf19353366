#!/usr/bin/python3
# The arenas: their enemy templates, one arena template per built-in wave table, and
# the start zone a level places. Run it to write the templates:
#   python3 tools/levels/arenas.py      (assets/prefabs/Arena<N>.json, Arena<Kind>.json)
# Levels import it to place an arena: `start_zone(...)` gives the zone object.
#
# An arena is cloned where its start zone stands: its origin is on the floor at the
# zone's x. The floor must be flat from x = -3 to WIDTH + 1 around it. Two gates close
# the stretch while the waves run, so patrols and the player stay in the held view;
# they go with the arena when the last wave is cleared.
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")

# Inner floor from x = -2 to WIDTH, relative to the zone.
WIDTH = 26.0
GATE_LEFT = -2.5
GATE_RIGHT = WIDTH + 0.5
GATE_HEIGHT = 10.0
# The camera's view stays between these: the gates' outer faces.
EDGE_LEFT = GATE_LEFT - 0.5
EDGE_RIGHT = GATE_RIGHT + 0.5
# Spawn points spread over the floor, clear of where the player comes in.
FIRST_POINT, LAST_POINT = 3.0, 23.0
# Seconds before each wave, the first one included.
WAVE_PAUSE = 2.0

# The tables' template numbers: 0 walks, 1 stands and shoots, 2 walks and shoots, 3 and 4
# are turrets. Each arena template stands one enemy on its spawn point (root position at
# half its picture's height) and names the look the arenas use.
KINDS = [
    ("ArenaMelee", "MeleeScrapperRed"),
    ("ArenaShooterIdle", "ShooterIdleBlue"),
    ("ArenaShooterRun", "ShooterRunYellow"),
    ("ArenaTurret", "Turret4"),
    ("ArenaTurretFan", "Turret5"),
]
# The view follows the hero between the gates, 26 units apart, and shows 12.4 of them: a turret
# standing on a far spawn point is off the screen. It wakes only within TURRET_RADAR units of the
# hero, less than half the view's width with room for the camera's lag behind a running hero, so
# it never shoots from out of sight (with the turrets' own radar of 8 or 9, about half the arena
# turrets' shots were fired from off the screen).
TURRET_RADAR = 5.5
WAKE = {"ArenaTurret": "Enemy4", "ArenaTurretFan": "Enemy5"}
# Spawn points each table needs (one more than its largest spawn point number).
POINTS = {1: 4, 2: 11, 3: 7, 4: 10, 5: 9, 6: 8}
TEMPLATES = {1: 1, 2: 3, 3: 3, 4: 4, 5: 4, 6: 5}


def prefab_path(name):
    return os.path.join(ASSETS, "prefabs", name + ".json")


def picture_height(prefab):
    """Height in units of the first sprite on a template's root (32 pixels = 1 unit)."""
    with open(prefab_path(prefab)) as f:
        data = json.load(f)
    for c in data.get("components", []):
        if c.get("type") == "SpriteRenderer" and c.get("sprite"):
            with open(os.path.join(ASSETS, "sprites", c["sprite"] + ".png"), "rb") as png:
                header = png.read(24)
            return struct.unpack(">II", header[16:24])[1] / 32.0
    return 1.0


def write(name, data):
    with open(prefab_path(name), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def enemy_template(name, base):
    t = {"name": name, "template": base, "position": [0, round(picture_height(base) / 2 + 0.02, 3)]}
    if name in WAKE:
        t["components"] = [{"type": WAKE[name], "radar": TURRET_RADAR}]
    return t


def gate(name, x):
    return {"name": name, "tag": "Platform5", "layer": "Platform", "position": [x, GATE_HEIGHT / 2 - 1],
            "components": [{"type": "BoxCollider", "size": [1, GATE_HEIGHT]},
                           {"type": "SpriteRenderer", "sprite": "platforms/wall", "drawMode": "Tiled",
                            "size": [1, GATE_HEIGHT], "sortingOrder": 3}]}


def point_x(i, n):
    return round(FIRST_POINT + i * (LAST_POINT - FIRST_POINT) / (n - 1), 3)


def arena_template(table):
    n = POINTS[table]
    points = [{"name": f"Point{i}", "position": [point_x(i, n), 0]} for i in range(n)]
    return {
        "name": f"Arena{table}",
        "components": [{"type": "ArenaController", "levelArena": table, "timeNextWayDefault": WAVE_PAUSE,
                        "theTemplates": [k[0] for k in KINDS[:TEMPLATES[table]]],
                        "theTranform": [f"Points/Point{i}" for i in range(n)],
                        "betweenTranformArena": ["EdgeLeft", "EdgeRight"]}],
        "children": [
            {"name": "EdgeLeft", "position": [EDGE_LEFT, 0]},
            {"name": "EdgeRight", "position": [EDGE_RIGHT, 0]},
            gate("GateLeft", GATE_LEFT),
            gate("GateRight", GATE_RIGHT),
            {"name": "Points", "children": points},
        ],
    }


def start_zone(name, x, floor):
    """The trigger that starts the next arena of the player's list, its origin on the floor at x."""
    return {"name": name, "tag": "StartArena", "layer": "Trigger", "position": [x, floor],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.5, 8], "offset": [0, 4]}]}


def main():
    for name, base in KINDS:
        write(name, enemy_template(name, base))
    for table in POINTS:
        write(f"Arena{table}", arena_template(table))


if __name__ == "__main__":
    main()
