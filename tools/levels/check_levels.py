#!/usr/bin/python3
"""Checks the campaign's level files for what a fair, complete level needs:
   python3 tools/levels/check_levels.py [ASSETS_DIR] [SCENE...]   (default: Level1 ... Level6)

For each level: a boss at the end with room to fight it, a pet wave, gun and life pick-ups,
special platforms, a checkpoint and an arena (once their templates exist), an arena floor that
is flat and clear, walls low enough to hop, trap strips short enough to jump, tunnels high
enough to stand in, and a way along fixed ground and girders from the start to the boss whose
every jump is within the hero's reach. Over the campaign: every arena table and every boss.
Prints one line per fault and exits 1 when there is any.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import scenes  # noqa: E402  (tools/levels/scenes.py: scene files and maps alike)

# The hero's reach (units), from its own prefab: it runs at its `speed`; a jump is its `jump`
# force for one physics step (1/60 s) on its mass, less that step's pull, and the pull is the
# world's gravity (the host's default: 9.81 times the project's scale of 2) times its body's
# gravity scale. Today that is 5 units a second, a take-off at 12.0 under a pull of 29.4: its
# feet rise 2.45 and a running jump covers about 4.0 on the level; a jump that meets something
# overhead stops rising there. Its body is 1.52 high and 0.8 wide. The limits leave room for a
# late take-off.
STEP = 1.0 / 60.0
WORLD_GRAVITY = 9.81 * 2.0


def hero_motion(prefab_path):
    with open(prefab_path, encoding="utf-8") as f:
        prefab = json.load(f)
    parts = {c["type"]: c for c in prefab.get("components", [])}
    body, hero = parts["Body"], parts["Player"]
    pull = WORLD_GRAVITY * body.get("gravityScale", 1.0)
    take_off = hero["jump"] * STEP / body.get("mass", 1.0) - pull * STEP
    return float(hero["speed"]), take_off, pull


RUN, JUMP, PULL = hero_motion(os.path.join(HERE, "..", "..", "assets", "prefabs", "Player.json"))
HERO_HEIGHT, HERO_WIDTH, TAKE_OFF_SLACK = 1.52, 0.8, 0.5
MAX_GAP = 3.0
SINK_DEPTH = 1.5
MAX_RISE = 1.6
MAX_WALL = 2.2
MAX_TRAP = 3.0
HEADROOM = 3.4
# The arena templates' stretch around their zone (tools/levels/arenas.py), and the boss's yard:
# it comes in 17 units beyond its zone and needs room behind it to be seen whole.
ARENA_FROM, ARENA_TO = -3.0, 27.0
BOSS_ROOM = 28.0
BOSS_BACK = 12.0
LENGTH = (150.0, 250.0)
STATIC_TAGS = ("Platform", "Platform2", "Platform3")


def reach(rise, clearance=None):
    """How far across a running jump carries the hero onto a surface `rise` higher, when
    something hangs `clearance` above the head at take-off (None: open sky). 0 when it cannot
    get up there at all."""
    peak = JUMP * JUMP / (2 * PULL)
    top = peak if clearance is None else min(peak, max(clearance, 0.0))
    if top < rise:
        return 0.0
    t_up = (JUMP - math.sqrt(max(JUMP * JUMP - 2 * PULL * top, 0.0))) / PULL
    t_down = math.sqrt(2 * (top - rise) / PULL)
    return RUN * (t_up + t_down) + HERO_WIDTH / 2 - TAKE_OFF_SLACK


def comp(o, kind):
    for c in o.get("components", []):
        if c["type"] == kind:
            return c
    return None


class Level:
    def __init__(self, assets, name):
        self.name = name
        self.objects = scenes.objects(assets, name, pieces=True)
        self.assets = assets
        self.faults = []
        self.surfaces, self.walls, self.traps, self.ceilings = [], [], [], []
        # Undersides a jump can meet: (x0, x1, bottom, name); a lift counts over its whole track.
        self.overhead = []
        for o in self.objects:
            x, y = o.get("position", [0, 0])[:2]
            box = comp(o, "BoxCollider")
            if o.get("template") in ("SinkingPlatform", "CrumblePlatform"):
                self.overhead.append((x - 1.5, x + 1.5, y - 0.375, o["name"]))
            if o.get("template") == "SinkingPlatform":
                # A way across while it lasts: counted at the lowest it sinks to.
                self.surfaces.append((x - 1.5, x + 1.5, round(y + 0.375 - SINK_DEPTH, 3), o["name"]))
            if comp(o, "MovingPlatform"):
                ends = [c["position"] for c in o.get("children", [])] or [[0, 0]]
                xs, ys = [x + e[0] for e in ends], [y + e[1] for e in ends]
                self.overhead.append((min(xs) - 1.5, max(xs) + 1.5, min(ys) - 0.375, o["name"]))
            if o.get("template") or o.get("layer") != "Platform":
                continue
            if o.get("children") and not box:  # a ground strip: its pieces are its colliders
                pieces = [c for c in o["children"] if comp(c, "BoxCollider")]
                for p in pieces:
                    w, h = comp(p, "BoxCollider")["size"]
                    px = x + p["position"][0]
                    self.surfaces.append((px - w / 2, px + w / 2, round(y + h / 2, 3), o["name"]))
                continue
            if not box:
                continue
            w, h = box["size"]
            x0, x1, top, bottom = x - w / 2, x + w / 2, round(y + h / 2, 3), round(y - h / 2, 3)
            if o.get("tag") == "EnemyTrap":
                self.traps.append((x0, x1, top, o["name"]))
            elif o.get("tag") == "Platform5" and w > 1.5:
                self.ceilings.append((x0, x1, bottom, o["name"]))
            elif o.get("tag") == "Platform5":
                self.walls.append((x0, x1, bottom, top, o["name"]))
            elif o.get("tag") in STATIC_TAGS:
                self.surfaces.append((x0, x1, top, o["name"]))
                self.overhead.append((x0, x1, bottom, o["name"]))

    def fault(self, text):
        self.faults.append(f"{self.name}: {text}")

    def find(self, pred):
        return [o for o in self.objects if pred(o)]

    def have(self, template):
        return os.path.exists(os.path.join(self.assets, "prefabs", template + ".json"))

    def top_at(self, x, below=1e9):
        tops = [s[2] for s in self.surfaces if s[0] - 1e-3 <= x <= s[1] + 1e-3 and s[2] <= below]
        return max(tops) if tops else None

    def check(self):
        edges = {o["name"]: o["position"][0] for o in self.objects if o["name"] in ("EdgeLeft", "EdgeRight")}
        if len(edges) != 2:
            return self.fault("no EdgeLeft and EdgeRight walls")
        left, right = edges["EdgeLeft"], edges["EdgeRight"]
        if not LENGTH[0] <= right - left <= LENGTH[1]:
            self.fault(f"{right - left:.0f} units long, not {LENGTH[0]:.0f} to {LENGTH[1]:.0f}")
        player = self.find(lambda o: o["name"] == "Player")[0]
        hero = comp(player, "Player") or {}
        self.check_pieces(hero)
        self.check_obstacles(left, right)
        zones = self.find(lambda o: o.get("tag") == "PositionBoss")
        if not zones:
            self.fault("no boss entry zone (tag PositionBoss)")
            return
        entry = zones[0]["position"][0]
        if right - entry < BOSS_ROOM:
            self.fault(f"the boss yard ends {right - entry:.1f} units past its entry zone, less than {BOSS_ROOM}")
        # The hero backs away from the boss: the yard, and a stretch before its entry, is one
        # floor with no hole, trap or wall in it.
        floor = self.top_at(entry)
        for x in frange(entry - BOSS_BACK, right - 0.5):
            if self.top_at(x, below=floor + 0.01) != floor:
                self.fault(f"the boss yard is not one floor at x {x:.1f}")
                break
        lo = entry - BOSS_BACK
        for thing in [t for t in self.traps if t[1] > lo] + [w for w in self.walls if w[1] > lo and w[0] < right - 1]:
            self.fault(f"{thing[-1]} stands in the boss yard")
        self.check_way(player["position"][0], entry)
        for zone in self.find(lambda o: o.get("tag") == "StartArena"):
            self.check_arena(zone["position"][0], zone["position"][1])
        return floor

    def check_pieces(self, hero):
        items = json.dumps(self.objects)
        if not hero.get("theBoss") or not self.have(hero["theBoss"]):
            self.fault("the player names no boss template that exists (theBoss)")
        if not self.find(lambda o: o.get("tag") == "SpawPetItem"):
            self.fault("no pet wave")
        if '"theItem": "ItemHealth"' not in items and '"ItemHealth"' not in items:
            self.fault("no life pick-up")
        if not any(f'"theItem": "ItemGun{k}"' in items for k in range(2, 6)):
            self.fault("no gun in an item box")
        specials = ("MovingPlatform", "SinkingPlatform", "CrumblePlatform")
        if not self.find(lambda o: o.get("template") in specials or comp(o, "MovingPlatform")):
            self.fault("no special platform (lift, sinking or crumbling)")
        if self.have("Checkpoint") and not self.find(lambda o: o.get("template") == "Checkpoint"):
            self.fault("no checkpoint")
        if self.have("Arena1") and not hero.get("arena"):
            self.fault("no arena on the player's list")
        if len(hero.get("arena", [])) != len(self.find(lambda o: o.get("tag") == "StartArena")):
            self.fault("the player's arena list and the start zones differ in number")

    def check_obstacles(self, left, right):
        for x0, x1, bottom, top, name in self.walls:
            if x0 < left + 1 or x1 > right - 1:
                continue
            base = self.top_at((x0 + x1) / 2, below=bottom + 0.01)
            if base is not None and top - base > MAX_WALL:
                self.fault(f"{name} stands {top - base:.1f} high, more than a hop ({MAX_WALL})")
        for x0, x1, top, name in self.traps:
            if x1 - x0 > MAX_TRAP:
                self.fault(f"{name} is {x1 - x0:.1f} wide, more than a jump clears ({MAX_TRAP})")
        for x0, x1, top, name in self.traps:
            room = self.clearance(top, x0 - 1.5, x0)
            # A strip wider than the limit is already at fault above.
            if x1 - x0 <= MAX_TRAP and reach(0.0, room) < x1 - x0:
                if room is None:
                    self.fault(f"{name} is {x1 - x0:.1f} wide, more than a running jump carries ({reach(0.0):.1f})")
                else:
                    self.fault(f"{name} cannot be jumped: something hangs {room:.1f} over the hero's head there")
        for o in self.overhead:
            # Under a girder the hero either walks upright or it is a step to hop onto.
            under = [t[2] for t in self.surfaces if t[0] - 1e-3 <= (o[0] + o[1]) / 2 <= t[1] + 1e-3
                     and t[2] <= o[2] - 0.01 and t[3] != o[3]]
            floor = max(under) if under else None
            if floor is not None and 0.0 < o[2] - floor < HERO_HEIGHT + 0.1 and o[2] - floor > 0.3:
                self.fault(f"{o[3]} hangs {o[2] - floor:.2f} over the floor: too low to walk under")
        for x0, x1, bottom, name in self.ceilings:
            for x in frange(x0, x1):
                floor = self.top_at(x, below=bottom)
                if floor is not None and bottom - floor < HEADROOM:
                    self.fault(f"{name} leaves {bottom - floor:.1f} of headroom at x {x:.1f}, less than {HEADROOM}")
                    break

    def check_way(self, start_x, entry):
        """From the surface under the start, surface to surface within reach, to the boss's."""
        start = [s for s in self.surfaces if s[0] <= start_x <= s[1]]
        goal = [s for s in self.surfaces if s[0] <= entry <= s[1]]
        if not start or not goal:
            return self.fault("no ground under the start or under the boss entry")
        seen, todo = {start[0]}, [start[0]]
        while todo:
            a = todo.pop()
            for b in self.surfaces:
                if b in seen:
                    continue
                gap = max(b[0] - a[1], a[0] - b[1], 0.0)
                if gap <= MAX_GAP + 1e-3 and b[2] - a[2] <= MAX_RISE + 1e-3 and self.jumpable(a, b, gap):
                    seen.add(b)
                    todo.append(b)
        if not any(g in seen for g in goal):
            far = max(s[1] for s in seen)
            self.fault(f"no way within a jump's reach past x {far:.1f} towards the boss")

    def clearance(self, floor, lo, hi, under=None):
        """Room over the head of a hero standing at height floor anywhere from lo to hi (None: open);
        `under` names the surface stood on, whose own underside does not count."""
        rooms = [u[2] - floor - HERO_HEIGHT for u in self.overhead + self.ceilings
                 if u[0] < hi and u[1] > lo and u[2] > floor + 0.05 and u[3] != under]
        return min(rooms) if rooms else None

    def jumpable(self, a, b, gap):
        if gap <= 0.05 and abs(b[2] - a[2]) <= 0.05:
            return True  # pieces of one strip, or touching
        if b[0] >= a[1]:
            lo, hi = a[1] - 1.0, a[1] + 0.5
        elif a[0] >= b[1]:
            lo, hi = a[0] - 0.5, a[0] + 1.0
        else:
            lo, hi = max(a[0], b[0]), min(a[1], b[1])
        return reach(b[2] - a[2], self.clearance(a[2], lo, hi, a[3])) >= gap

    def check_arena(self, x, floor):
        for px in frange(x + ARENA_FROM, x + ARENA_TO):
            top = self.top_at(px, below=floor + 0.01)
            if top is None or abs(top - floor) > 1e-3:
                return self.fault(f"the arena at x {x:.0f} has no flat floor at x {px:.1f}")
        lo, hi = x + ARENA_FROM, x + ARENA_TO
        inside = [w[4] for w in self.walls if w[0] < hi and w[1] > lo]
        inside += [t[3] for t in self.traps if t[0] < hi and t[1] > lo]
        inside += [c[3] for c in self.ceilings if c[0] < hi and c[1] > lo]
        inside += [o["name"] for o in self.objects if o.get("layer") == "Platform_Jump"
                   and lo < o["position"][0] < hi]
        inside += [s[3] for s in self.surfaces if s[0] < hi and s[1] > lo and s[2] > floor + 0.01]
        if inside:
            self.fault(f"the arena at x {x:.0f} is not clear: {', '.join(inside)}")


def frange(a, b, step=0.25):
    x = a
    while x <= b:
        yield x
        x += step


def main():
    args = sys.argv[1:]
    assets = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
    if args and os.path.isdir(args[0]):
        assets = args.pop(0)
    names = args or [f"Level{n}" for n in range(1, 7)]
    faults, tables, bosses = [], set(), set()
    for name in names:
        level = Level(assets, name)
        level.check()
        faults += level.faults
        hero = comp(level.find(lambda o: o["name"] == "Player")[0], "Player") or {}
        tables.update(hero.get("arena", []))
        if hero.get("theBoss"):
            bosses.add(hero["theBoss"][:5])
    if not args:
        arenas = {f"Arena{t}" for t in range(1, 7)}
        if os.path.exists(os.path.join(assets, "prefabs", "Arena1.json")) and tables != arenas:
            faults.append(f"campaign: arena tables unused: {', '.join(sorted(arenas - tables))}")
        if bosses != {"Boss1", "Boss2", "Boss3"}:
            faults.append(f"campaign: bosses met: {', '.join(sorted(bosses))}, not all three")
    for f in faults:
        print("check_levels:", f)
    print(f"check_levels: {len(names)} level(s), {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
