#!/usr/bin/python3
# Writes the two short boss stages, Level2 (the Fortress) and Level3 (the Warhead):
#   python3 tools/levels/make_boss_stages.py
# (assets/scenes/Level2.json and assets/scenes/Level3.json; run make_level1.py first).
#
# The stages take the first level's services, camera, backdrops, pool, player, kill zones and
# interface from its generated scene, so the three levels stay in step; what differs here is the
# ground, the run-up and the boss at the end.
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "..", "assets", "scenes")
SHARED = {"Ads", "Main Camera", "Backdrops", "Music", "ObjectPools", "Player", "LevelUI"}


def level1_objects():
    with open(os.path.join(SCENES, "Level1.json")) as f:
        return json.load(f)["objects"]


def component(o, kind):
    for c in o.get("components", []):
        if c["type"] == kind:
            return c
    c = {"type": kind}
    o.setdefault("components", []).append(c)
    return c


def sprite(name, size, order, tiled=True):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order, "size": size}
    if tiled:
        c["drawMode"] = "Tiled"
    return c


class Stage:
    def __init__(self, name, right, boss, unlock, far):
        self.objects = []
        self.right = right
        left = -8.0
        for o in level1_objects():
            if o["name"] in SHARED or o["name"].startswith("KillZone"):
                self.objects.append(copy.deepcopy(o))
        camera = self.find("Main Camera")
        component(camera, "FollowPlayer")["XMaxValue"] = right - 6.3
        # A darker far backdrop tells the player the stage is a boss's.
        far_layer = [c for c in self.find("Backdrops")["children"] if c["name"] == "Far"][0]
        component(far_layer, "BackdropRenderer")["sprite"] = far
        component(self.find("Player"), "Player")["theBoss"] = boss
        component(self.find("LevelUI"), "GameManager")["nameNextLevelUnlock"] = unlock
        self.name = name
        self.wall("EdgeLeft", left - 0.5, -2, 14)
        self.wall("EdgeRight", right + 0.5, -2, 14)

    def find(self, name):
        return [o for o in self.objects if o["name"] == name][0]

    def add(self, o):
        self.objects.append(o)
        return o

    def ground(self, name, x0, x1, top):
        w, depth = x1 - x0, 8.0
        return self.add({
            "name": name, "tag": "Platform", "layer": "Platform", "position": [(x0 + x1) / 2, top - depth / 2],
            "components": [{"type": "BoxCollider", "size": [w, depth]}],
            "children": [{"name": "Top", "position": [0, depth / 2 - 0.5],
                          "components": [sprite("platforms/ground_top", [w, 1], 1)]},
                         {"name": "Fill", "position": [0, -0.5],
                          "components": [sprite("platforms/ground_fill", [w, depth - 1], 0)]}]})

    def ledge(self, name, x, y, w):
        return self.add({"name": name, "tag": "Platform2", "layer": "Platform", "position": [x, y - 0.375],
                         "components": [{"type": "BoxCollider", "size": [w, 0.75]},
                                        sprite("platforms/ledge_mid", [w, 0.75], 2)]})

    def wall(self, name, x, bottom, height):
        return self.add({"name": name, "tag": "Platform5", "layer": "Platform", "position": [x, bottom + height / 2],
                         "components": [{"type": "BoxCollider", "size": [1, height]},
                                        sprite("platforms/wall", [1, height], 3)]})

    def box(self, name, x, y, coins=2):
        return self.add({"name": name, "template": "Box", "position": [x, y + 0.5],
                         "components": [{"type": "BoxController", "amountCointDefault": coins}]})

    def coins(self, prefix, x0, y, n, spacing=0.8):
        for i in range(n):
            self.add({"name": f"{prefix}{i}", "template": "Coin", "position": [x0 + i * spacing, y + 0.3]})

    def boss_entry(self, x, ground_top, centre_above_ground):
        # The player's trigger clones the boss 17 units to the right, at the zone's height.
        return self.add({"name": "BossEntry", "tag": "PositionBoss", "layer": "Trigger",
                         "position": [x, ground_top + centre_above_ground],
                         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 12]}]})

    def write(self):
        with open(os.path.join(SCENES, self.name + ".json"), "w") as f:
            f.write(json.dumps({"objects": self.objects}, indent=1) + "\n")


def pool_slot(stage, slot, template, count):
    pools = component(stage.find("ObjectPools"), "ObjectPools")["theObjectTemplates"]
    pools[slot] = {"objectPool": template, "totalObject": count}


# ---- Level2: a short run to the Fortress ---------------------------------------------------
# The run-up has two crates and a coin ledge to warm up the gun; the Fortress stands in an open
# yard wide enough to back away from its lobs. Its burst flies at chest height: jump it.
two = Stage("Level2", 60.0, "Boss2", "UnlockLevel3", "backdrops/level_far_dusk")
# Spreads, lobs and bursts overlap when the choices come quickly: enough boss bullets for all.
pool_slot(two, 11, "BossBullet", 40)
two.ground("Ground1", -8.0, 60.0, 0)
two.box("Crate1", 6, 0, 2)
two.box("Crate2", 7, 0, 2)
two.ledge("Ledge1", 13, 2.6, 4)
two.coins("LedgeCoin", 11.6, 2.6, 4)
two.ledge("Ledge2", 36, 2.8, 3)
two.coins("ArenaCoin", 35.2, 2.8, 3)
two.add({"name": "Gunner1", "template": "ShooterIdleYellow", "position": [20, 0.77]})
two.boss_entry(32.0, 0, 2.2)
two.write()

# ---- Level3: the Warhead and its escorts ---------------------------------------------------
# The Warhead hovers low enough to be shot from the ground; its rockets fly at where the hero stands, so keep moving. Two gunners drop
# in with it in front of it, and a girder on each side gives a way over the rockets.
three = Stage("Level3", 62.0, "Boss3", "UnlockLevel4", "backdrops/level_far_dusk")
pool_slot(three, 11, "BossBullet", 24)
pool_slot(three, 22, "BossRocket", 4)
three.ground("Ground1", -8.0, 62.0, 0)
three.box("Crate1", 6, 0, 3)
three.ledge("Ledge1", 12, 2.6, 4)
three.coins("LedgeCoin", 10.6, 2.6, 4)
three.add({"name": "Crawler1", "template": "MeleeCrawlerGreen", "position": [18, 0.52],
           "components": [{"type": "EnemyMelee", "speed": 1.0, "maxDistance": 3.2}]})
three.ledge("Ledge2", 30, 3.0, 3)
three.ledge("Ledge3", 38, 3.4, 3)
three.boss_entry(33.0, 0, 2.4)
three.write()
