#!/usr/bin/python3
# Writes the first level: python3 tools/levels/make_level1.py > assets/scenes/Level1.json
#
# The level is laid out here rather than by hand so that ground, ledges and
# their pictures stay in step: every ledge and wall is one box collider with its
# tiled pictures; a stretch of ground is a row of short boxes under one picture.
import json
import os

import looks

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(HERE, "..", "..", "assets", "prefabs")


def have(template):
    return os.path.exists(os.path.join(PREFABS, template + ".json"))


objects = []
LOOK = looks.LEVEL_LOOK["Level1"]


def add(o):
    objects.append(o)
    return o


def sprite(name, size=None, order=0, layer=None, tiled=False, color=None):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    if tiled:
        c["drawMode"] = "Tiled"
    if size:
        c["size"] = size
    if layer:
        c["sortingLayer"] = layer
    if color:
        c["color"] = color
    return c


# The revival point is where the hero first touched a piece of ground, so a long strip is
# built of pieces no longer than this (units): a lost life never sends the hero far back.
GROUND_PIECE = 4.0


def ground_pieces(name, x0, x1, top, tag, depth):
    """Box colliders side by side from x0 to x1, each its own object, level at the top."""
    n = max(1, -int(-(x1 - x0) // GROUND_PIECE))
    w = (x1 - x0) / n
    mid = (x0 + x1) / 2
    return [{"name": f"Piece{i + 1}", "tag": tag, "layer": "Platform",
             "position": [x0 + (i + 0.5) * w - mid, 0],
             "components": [{"type": "BoxCollider", "size": [w, depth]}]} for i in range(n)]


def ground(name, x0, x1, top, tag="Platform"):
    """A stretch of ground from x0 to x1 whose walking surface is at y = top."""
    w = x1 - x0
    depth = 8.0
    return add({
        "name": name, "tag": tag, "layer": "Platform",
        "position": [(x0 + x1) / 2, top - depth / 2],
        "components": [],
        "children": [
            {"name": "Top", "position": [0, depth / 2 - 0.5],
             "components": [sprite(looks.tile(LOOK, "ground_top"), [w, 1], 1, tiled=True)]},
            {"name": "Fill", "position": [0, -0.5],
             "components": [sprite(looks.tile(LOOK, "ground_fill"), [w, depth - 1], 0, tiled=True)]},
        ] + ground_pieces(name, x0, x1, top, tag, depth),
    })


def ledge(name, x, y, w, tag="Platform2"):
    """A floating girder of width w centred at x, top surface at y."""
    return add({
        "name": name, "tag": tag, "layer": "Platform", "position": [x, y - 0.375],
        "components": [{"type": "BoxCollider", "size": [w, 0.75]},
                       sprite(looks.tile(LOOK, "ledge_mid"), [w, 0.75], 2, tiled=True)],
    })


def wall(name, x, bottom, height):
    return add({
        "name": name, "tag": "Platform5", "layer": "Platform", "position": [x, bottom + height / 2],
        "components": [{"type": "BoxCollider", "size": [1, height]},
                       sprite("platforms/wall", [1, height], 3, tiled=True)],
    })


def spikes(name, x, y, w):
    # On the ground layer: the character can stand (and jump) on a strip, and coins rest on it.
    return add({
        "name": name, "tag": "EnemyTrap", "layer": "Platform", "position": [x, y + 0.25],
        "components": [{"type": "BoxCollider", "size": [w - 0.2, 0.5]},
                       sprite("platforms/spikes", [w, 0.5], 3, tiled=True)],
    })


def pad(name, x, y):
    # Tall enough to read as a spring: the player hops onto it.
    return add({
        "name": name, "layer": "Platform_Jump", "position": [x, y + 0.375],
        "components": [{"type": "BoxCollider", "size": [1, 0.75]},
                       sprite("platforms/bounce_idle_0", [1, 0.75], 3)],
    })


def box(name, x, y, coins=2):
    return add({"name": name, "template": "Box", "position": [x, y + 0.5],
                "components": [{"type": "BoxController", "amountCointDefault": coins}]})


def item_box(name, x, y, item=None):
    o = {"name": name, "template": "ItemBox", "position": [x, y + 0.5]}
    if item:
        o["components"] = [{"type": "ItemBox", "theItem": item}]
    return add(o)


def coin(name, x, y, big=False):
    return add({"name": name, "template": "Coin2" if big else "Coin", "position": [x, y + 0.3]})


def coins_row(prefix, x0, y, n, spacing=0.8, big_every=0):
    for i in range(n):
        coin(f"{prefix}{i}", x0 + i * spacing, y, big=bool(big_every) and (i + 1) % big_every == 0)


# ---- services, camera and backdrops -------------------------------------------------------

# A level started on its own carries the run-long services too (ads, the remote ad order,
# volumes); from the menus the first copies live on and these destroy themselves.
add({"name": "Ads", "components": [{"type": "AdsManager"}]})
add({"name": "RemoteConfig", "components": [{"type": "RemoteConfigManager"}]})
add({"name": "Audio", "components": [{"type": "AudioManager"}]})

# After the last crate (x 144) comes the wave arena, ARENA_YARD units of flat floor from x 146,
# then the boss arena, to the right edge.
ARENA_YARD = 32.0
LEFT, RIGHT = -8.0, 178.0 + ARENA_YARD
add({
    "name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
    "components": [
        {"type": "Camera", "orthographicSize": 3.5, "backgroundColor": "#1c2233"},
        {"type": "FollowPlayer", "timeDelayScale": 2,
         "Background": "Backdrops/Sky", "Background1": "Backdrops/Far",
         "XMinEnabled": True, "XMinValue": LEFT + 6.3, "XMaxEnabled": True, "XMaxValue": RIGHT - 6.3,
         "YMinEnabled": True, "YMinValue": 1.6, "YMaxEnabled": True, "YMaxValue": 7.5},
    ],
})
add(looks.backdrops(LOOK))
add(looks.music(LOOK))

# ---- the pool: slot numbers are fixed by the game code ----------------------------------

slots = [None] * 23
for k in range(1, 6):
    # Gun 5 keeps about 36 flames in the air (one per step, 0.6 s each).
    slots[k] = (f"Bullet{k}", 40 if k == 5 else 10)
slots[8] = ("Coin", 12)
slots[9] = ("Coin2", 12)
slots[13] = ("BoxBreakEffect", 3)
slots[14] = ("CoinPickEffect", 4)
slots[15] = ("HitEffect", 4)
slots[6] = ("JumpEffect", 2)
slots[18] = ("CoinText", 6)
slots[19] = ("DamageNumber", 8)
slots[20] = ("ItemBoxEffect", 2)
# Enemies: their bullets, wrecks and the explosion every enemy death shows.
slots[0] = ("EnemyBullet", 12)
slots[7] = ("EnemyWreck", 3)
slots[12] = ("EnemyWreck", 3)
slots[16] = ("Explosion", 4)
slots[17] = ("EnemyBullet4", 6)
slots[21] = ("EnemyBullet5", 10)
# Bosses: the boss bullet every boss and boss gun fires (a rain of ten plus a burst in the air).
slots[11] = ("BossBullet", 24)
pool = []
for s in slots:
    if s and have(s[0]):
        pool.append({"objectPool": s[0], "totalObject": s[1]})
    else:
        pool.append({"objectPool": None, "totalObject": 0})
add({"name": "ObjectPools", "components": [{"type": "ObjectPools", "theObjectTemplates": pool}]})

# ---- the player, its kill zone and the interface ----------------------------------------

# Five hits end a life. A fall costs 10 per kill zone it passes, so five zones stacked
# below the level make every fall a lost life.
add({"name": "Player", "template": "Player", "position": [0, 0.76],
     "components": [{"type": "Player", "cameraMain": "Main Camera"}, {"type": "Health", "maxHealth": 50}]})
for i in range(5):
    add({"name": f"KillZone{i + 1}", "template": "KillZone", "position": [0, -5 - 2 * i]})
add({"name": "LevelUI", "template": "LevelUI",
     "components": [{"type": "GameManager", "coinBuy": 200, "numberLifeBuy": 3,
                     "nameNextLevelUnlock": "UnlockLevel2"}]})

# ---- the level -----------------------------------------------------------------------------

wall("EdgeLeft", LEFT - 0.5, -2, 14)
wall("EdgeRight", RIGHT + 0.5, -2, 14)

# Warm-up yard: crates to shoot open and a ledge of coins.
ground("Ground1", LEFT, 30, 0)
box("Crate1", 7, 0, 2)
box("Crate2", 12, 0, 1)
box("Crate3", 13, 0, 1)
box("Crate4", 12.5, 1, 3)
ledge("Ledge1", 19, 2.6, 4)
coins_row("LedgeCoin", 17.6, 2.6, 4)
ledge("Float1", 25, 4.0, 3, tag="Platform3")
coins_row("FloatCoin", 24.2, 4.0, 3, big_every=3)
item_box("ItemBox1", 27.5, 0, "ItemGun2")

# First gap, bridged by a girder.
ledge("GapLedge1", 32, 1.4, 2)

# Traps and a wall to hop over.
ground("Ground2", 34, 64, 0)
spikes("Spikes1", 40, 0, 3)
coins_row("SpikeCoin", 39, 2.6, 3)
wall("Wall1", 47, 0, 2)
box("Crate5", 51, 0, 2)
box("Crate6", 52, 0, 2)
pad("Pad1", 57, 0)
ledge("High1", 60.5, 5.2, 5)
coins_row("HighCoin", 58.6, 5.2, 5, big_every=5)
box("HighCrate", 62.5, 5.2, 4)

# Second gap over the pit.
ledge("GapLedge2", 68, 1.0, 3)
ledge("GapLedge3", 69, 3.9, 2, tag="Platform3")
coins_row("PitCoin", 68.6, 3.9, 2, big_every=2)

# The stairs.
ground("Ground3", 71, 104, 0)
box("Crate7", 76, 0, 2)
spikes("Spikes2", 81, 0, 2)
ledge("Stair1", 86, 2.6, 3)
ledge("Stair2", 90.5, 4.4, 3, tag="Platform3")
coins_row("StairCoin", 89.7, 4.4, 3)
ledge("Stair3", 95, 2.6, 3)
item_box("ItemBox2", 95, 2.6, "ItemHealth")
box("Crate8", 100, 0, 3)
box("Crate9", 101, 0, 1)

# Higher ground after the last jump, a bounce over the big wall, and the end yard.
ground("Ground4", 107, RIGHT, 1)
spikes("Spikes3", 112, 1, 2)
pad("Pad2", 118, 1)
ledge("High2", 121.5, 6.2, 4)
coins_row("HighCoin2", 120.3, 6.2, 4, big_every=4)
box("Crate10", 126, 1, 4)
box("Crate11", 127, 1, 2)
box("Crate12", 126.5, 2, 2)
ledge("Ledge9", 134, 3.8, 4)
coins_row("EndCoin", 132.6, 3.8, 4, big_every=2)
item_box("ItemBox3", 140, 1, "ItemGun3")
box("Crate13", 144, 1, 4)


# ---- enemies -------------------------------------------------------------------------------
# Kept in one block: the level's fights, placed on the layout above. A patrol leg is
# maxDistance / 2 units long, so each walker turns before the end of its ground or girder.

ENEMY_HEIGHT = {"MeleeCrawlerGreen": 1.0, "MeleeCrawlerRust": 1.0, "MeleeScrapperRed": 1.25,
                "MeleeScrapperTeal": 1.25, "MeleeBruiserPurple": 1.5, "MeleeBruiserSteel": 1.5,
                "Turret4": 0.875, "Turret5": 1.25}


def enemy(name, template, x, top, **fields):
    """An enemy standing with its feet on a surface at y = top; fields override its template."""
    h = ENEMY_HEIGHT.get(template, 1.5)
    o = {"name": name, "template": template, "position": [x, round(top + h / 2 + 0.02, 3)]}
    kind = ("EnemyMelee" if template.startswith("Melee") else "EnemyShoot" if template.startswith("Shooter")
            else "Enemy4" if template == "Turret4" else "Enemy5")
    if fields:
        o["components"] = [dict({"type": kind}, **fields)]
    if fields.get("speed", 0) < 0:
        o["scale"] = [-1, 1]
    return add(o)


def melee(name, template, x, top, speed, leg):
    return enemy(name, template, x, top, speed=speed, maxDistance=2 * leg)


# The yard: a crawler on the open run after the crates, a scrapper pacing the coin ledge.
melee("Crawler1", "MeleeCrawlerGreen", 22.0, 0, 1.0, 1.6)
melee("Scrapper1", "MeleeScrapperRed", 17.8, 2.6, 1.0, 2.4)
# A gunner standing guard over the high crate, where the bounce pad lands.
enemy("Gunner1", "ShooterIdleSteel", 59.2, 5.2)
# The pit: an aiming turret on a perch over its far edge; a jump from the ground brings the gun to it.
ledge("TurretPerch", 72.2, 3.0, 1.5)
enemy("Turret1", "Turret4", 72.2, 3.0)
# The stairs: a crawler on the first stair, a running gunner guarding the crates after the last.
melee("Crawler2", "MeleeCrawlerRust", 85.2, 2.6, 0.8, 1.6)
enemy("Gunner2", "ShooterRunYellow", 98.6, 0, speed=-1.2, maxDistance=5.0)
# The high ground: a gunner over the bounce girder's coins, a bruiser on the last ledge, and a
# fan turret on the ground before the end, its level shots to be jumped.
enemy("Gunner3", "ShooterIdleBlue", 122.8, 6.2)
melee("Bruiser1", "MeleeBruiserSteel", 132.6, 3.8, 1.0, 2.8)
enemy("Turret2", "Turret5", 138.0, 1)


# ---- special platforms ----------------------------------------------------------------------
# Kept in one block: optional high routes with coins, off the ground path.


def platform(name, template, x, top):
    """A 3-unit special platform whose walking surface is at y = top."""
    return add({"name": name, "template": template, "position": [x, top - 0.375]})


# Over the pit: a lift shuttles between the bounce girder and the far side, high above the gap ledges.
add({"name": "PitLift", "template": "MovingPlatform", "position": [65.0, 6.4 - 0.375],
     "components": [{"type": "MovingPlatform", "totalTime": 5, "sleepTime": 1}]})
coins_row("LiftCoin", 66.0, 7.4, 5, big_every=5)
# Above the middle stair: a crumbling girder with coins, to be crossed without stopping.
platform("CrumbleHigh", "CrumblePlatform", 94.0, 6.2)
coins_row("CrumbleCoin", 93.2, 6.2, 3, big_every=3)
# The end yard: a girder that gives under the player between the crate stack and the last ledge.
platform("SinkEnd", "SinkingPlatform", 130.0, 4.6)
coins_row("SinkCoin", 129.2, 4.6, 3)


# ---- pets -------------------------------------------------------------------------------------
# Kept in one block: a wave of three pets over the open run after the wall, each carrying a gun.
add({"name": "PetWave1", "tag": "SpawPetItem", "layer": "Trigger", "position": [44.0, 1.5],
     "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 4]},
                    {"type": "SpawItemGun", "gunItem": ["ItemGun4", "ItemGun5", "ItemGun3"]}]})

# ---- the boss ------------------------------------------------------------------------------
# Kept in one block: the end yard's fight. The player's trigger clones the boss 17 units to the
# right of its entry zone, at the zone's height: the zone's y is where the boss's centre stands.

def boss_entry(name, x, ground_top, boss, centre_above_ground):
    for o in objects:
        if o["name"] == "Player":
            o["components"][0]["theBoss"] = boss
    return add({"name": name, "tag": "PositionBoss", "layer": "Trigger", "position": [x, ground_top + centre_above_ground],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 12]}]})


# Past the last crate the hero meets the Crusher, parked near the right edge of the end yard.
boss_entry("BossEntry", 147.0 + ARENA_YARD, 1, "Boss1", 2.0)

# ---- the arena --------------------------------------------------------------------------

import arenas  # noqa: E402  (tools/levels/arenas.py, beside this file)

# The stretch between the last crate and the boss yard holds the first arena: two waves of four
# walkers (table 1). Its gates stand at ARENA_X - 2.5 and ARENA_X + 26.5, inside ARENA_YARD.
ARENA_X = 149.0
ARENA_FLOOR = 1.0


def arena_stretch(x, floor, template):
    add(arenas.start_zone("StartArena1", x, floor))
    for o in objects:
        if o.get("name") == "Player":
            for c in o["components"]:
                if c["type"] == "Player":
                    c.setdefault("arena", []).append(template)


arena_stretch(ARENA_X, ARENA_FLOOR, "Arena1")

# ---- the checkpoint ------------------------------------------------------------------------

# The level map names the same key on the first level's button (paid start at the checkpoint).
CHECKPOINT_KEY = "CheckpointLevel1"


def checkpoint(x, hang_y, key):
    """The marker hangs with its foot one unit below hang_y and drops when the player comes near."""
    return add({"name": "Checkpoint", "template": "Checkpoint", "position": [x, hang_y],
                "components": [{"type": "SavePosition", "checkPositionGenerator": key}]})


# Past the pit and its turret, before the stairs: a restart here skips the warm-up and the traps.
checkpoint(78, 4.0, CHECKPOINT_KEY)

print(json.dumps({"objects": objects}, indent=1))
