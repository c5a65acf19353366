"""What every level generator builds with: ground, girders, walls, traps, crates, coins, enemies,
special platforms, pets, the services, camera and backdrops, the pool, the player and its
interface, and the arena, checkpoint and boss set-ups.

A generator does `from levelkit import *`, lays its level out with these calls in the order the
objects should be created, and ends with `write("LevelN")` (or prints `scene()` to its output).

The look of a level is one `Look`: its ground, girder and backdrop art and music from
tools/levels/looks.py, the wall tint and the clear colour. A look whose art is missing from assets/
stops the generator with the missing names.
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
PREFABS = os.path.join(ASSETS, "prefabs")
SCENES = os.path.join(ASSETS, "scenes")
sys.path.insert(0, HERE)

import looks  # noqa: E402  (tools/levels/looks.py: each level's art and music)


def have(template):
    return os.path.exists(os.path.join(PREFABS, template + ".json"))


def have_sprite(name):
    return os.path.exists(os.path.join(ASSETS, "sprites", name + ".png"))


def have_clip(name):
    # Effects are WAV files, music is Ogg Vorbis.
    return any(os.path.exists(os.path.join(ASSETS, "audio", name + ext)) for ext in (".wav", ".ogg"))


objects = []


def add(o, **mapping):
    """Adds an object to the level. `mapping` says how a map of the editor shows it when the
    generic reading of the object would not (tools/levels/tiledmap.py)."""
    if mapping:
        o["_map"] = mapping
    objects.append(o)
    return o


def find(name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(f"no object {name} in the level")


def component(o, kind):
    """The component of that type on o, made empty when o has none."""
    for c in o.setdefault("components", []):
        if c["type"] == kind:
            return c
    c = {"type": kind}
    o["components"].append(c)
    return c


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


# ---- the look ---------------------------------------------------------------------------------


class Look:
    """Art and music of one level, by the name of its look in tools/levels/looks.py (its
    backdrops, ground and ledge tiles and music loop); the wall art is shared by every look and
    takes the look's wall tint ("#rrggbb")."""

    def __init__(self, name, background="#1c2233", wall_tint=None):
        self.name = name
        self.background = background
        music = looks.MUSIC.get(name, "music_level")
        self.music = music if have_clip(music) else "music_level"
        self.art = {c["name"].lower(): c["components"][0]["sprite"] for c in looks.backdrops(name)["children"]}
        for part, base in (("ground_top", "ground_top"), ("ground_fill", "ground_fill"), ("ledge", "ledge_mid")):
            self.art[part] = looks.tile(name, base)
        missing = [art for art in self.art.values() if not have_sprite(art)]
        if missing:
            sys.exit("look %s: no picture %s (run tools/make_assets.sh)" % (name, ", ".join(missing)))
        self.sky, self.far, self.near = self.art["sky"], self.art["far"], self.art["near"]
        self.ground_top, self.ground_fill, self.ledge = self.art["ground_top"], self.art["ground_fill"], self.art["ledge"]
        self.wall, self.wall_tint = "platforms/wall", wall_tint


# The first level's: the art as drawn.
YARD = Look("yard")
LOOK = YARD


def use_look(look):
    global LOOK
    LOOK = look


# ---- ground, girders, walls and traps ---------------------------------------------------------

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
        "_map": {"kind": "ground", "x0": x0, "x1": x1, "top": top, "depth": depth, "tag": tag},
        "components": [],
        "children": [
            {"name": "Top", "position": [0, depth / 2 - 0.5],
             "components": [sprite(LOOK.ground_top, [w, 1], 1, tiled=True)]},
            {"name": "Fill", "position": [0, -0.5],
             "components": [sprite(LOOK.ground_fill, [w, depth - 1], 0, tiled=True)]},
        ] + ground_pieces(name, x0, x1, top, tag, depth),
    })


def ledge(name, x, y, w, tag="Platform2"):
    """A floating girder of width w centred at x, top surface at y."""
    return add({
        "name": name, "tag": tag, "layer": "Platform", "position": [x, y - 0.375],
        "components": [{"type": "BoxCollider", "size": [w, 0.75]},
                       sprite(LOOK.ledge, [w, 0.75], 2, tiled=True)],
    }, kind="piece", cls="Girder", tile="Ledge", rect=(x - w / 2, y - 0.75, w, 0.75),
        props=([("tag", tag)] if tag != "Platform2" else []) +
        ([("SpriteRenderer.sprite", LOOK.ledge)] if LOOK.ledge != "platforms/ledge_mid" else []))


def wall(name, x, bottom, height):
    return add({
        "name": name, "tag": "Platform5", "layer": "Platform", "position": [x, bottom + height / 2],
        "components": [{"type": "BoxCollider", "size": [1, height]},
                       sprite(LOOK.wall, [1, height], 3, tiled=True, color=LOOK.wall_tint)],
    }, kind="piece", cls="Wall", tile="Wall", rect=(x - 0.5, bottom, 1, height),
        props=[("SpriteRenderer.color", LOOK.wall_tint)] if LOOK.wall_tint else [])


def ceiling(name, x0, x1, bottom, height=3.0):
    """A slab of rock or steel hanging over the path, its underside at y = bottom."""
    w = x1 - x0
    return add({
        "name": name, "tag": "Platform5", "layer": "Platform", "position": [(x0 + x1) / 2, bottom + height / 2],
        "components": [{"type": "BoxCollider", "size": [w, height]},
                       sprite(LOOK.ground_fill, [w, height], 3, tiled=True, color=LOOK.wall_tint)],
    })


def water(name, x0, x1, top=-0.6, tint="#3a78c0"):
    """Water in a gap, its surface a little under the walkway: pictures only, so what falls in
    goes through to the kill zones below."""
    w = x1 - x0
    depth = 6.0
    return add({"name": name, "position": [(x0 + x1) / 2, top],
                "children": [
                    {"name": "Surface", "position": [0, -0.5],
                     "components": [sprite("platforms/water_top", [w, 1], 4, tiled=True, color=tint)]},
                    {"name": "Body", "position": [0, -1 - depth / 2],
                     "components": [sprite("platforms/water_fill", [w, depth], 4, tiled=True, color=tint)]}]})


def spikes(name, x, y, w):
    # On the ground layer: the character can stand (and jump) on a strip, and coins rest on it.
    return add({
        "name": name, "tag": "EnemyTrap", "layer": "Platform", "position": [x, y + 0.25],
        "components": [{"type": "BoxCollider", "size": [w - 0.2, 0.5]},
                       sprite("platforms/spikes", [w, 0.5], 3, tiled=True)],
    }, kind="piece", cls="Spikes", tile="Spikes", rect=(x - w / 2, y, w, 0.5))


def pad(name, x, y):
    # Tall enough to read as a spring: the player hops onto it.
    return add({
        "name": name, "layer": "Platform_Jump", "position": [x, y + 0.375],
        "components": [{"type": "BoxCollider", "size": [1, 0.75]},
                       sprite("platforms/bounce_idle_0", [1, 0.75], 3)],
    }, kind="piece", cls="BouncePad", tile="Pad", rect=(x - 0.5, y, 1, 0.75))


# ---- crates, item boxes and coins -------------------------------------------------------------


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


# ---- enemies ----------------------------------------------------------------------------------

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
    """A walker pacing a leg of `leg` units each way of x (a patrol is maxDistance / 2 long)."""
    return enemy(name, template, x, top, speed=speed, maxDistance=2 * leg)


# ---- special platforms ------------------------------------------------------------------------


def platform(name, template, x, top):
    """A 3-unit special platform whose walking surface is at y = top."""
    return add({"name": name, "template": template, "position": [x, top - 0.375]})


def lift(name, x, top, dx=6.0, dy=0.0, total_time=5.0, sleep_time=1.0):
    """A moving platform starting with its surface at (x, top) and shuttling to (x + dx, top + dy).

    The template's track runs 6 units to the right; a lift of another track is the template
    written out with its end point moved (a template instance's children add to the template's)."""
    with open(os.path.join(PREFABS, "MovingPlatform.json")) as f:
        o = json.load(f)
    o["name"] = name
    o["position"] = [x, round(top - 0.375, 3)]
    for child in o["children"]:
        if child["name"] == "P1":
            child["position"] = [dx, dy]
    c = component(o, "MovingPlatform")
    c["totalTime"], c["sleepTime"] = total_time, sleep_time
    # Outside a template, references run from the scene's top level.
    c["theTransforms"] = [f"{name}/{t}" for t in c["theTransforms"]]
    return add(o, kind="lift", x=x, y=round(top - 0.375, 3), loop=[(0, 0), (dx, dy)],
               props=[("MovingPlatform.totalTime", total_time), ("MovingPlatform.sleepTime", sleep_time)])


def pet_wave(name, x, y, guns):
    """A zone that sends a wave of pets, one per gun in `guns`, each dropping its gun when shot."""
    return add({"name": name, "tag": "SpawPetItem", "layer": "Trigger", "position": [x, y],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 4]},
                               {"type": "SpawItemGun", "gunItem": list(guns)}]},
               kind="zone", cls="PetZone", rect=(x - 0.5, y - 2, 1, 4), props=[("guns", ",".join(guns))])


# ---- services, camera, backdrops and music ----------------------------------------------------


def services():
    # A level started on its own carries the run-long services too (ads, the remote ad order,
    # volumes); from the menus the first copies live on and these destroy themselves.
    add({"name": "Ads", "components": [{"type": "AdsManager"}]})
    add({"name": "RemoteConfig", "components": [{"type": "RemoteConfigManager"}]})
    add({"name": "Audio", "components": [{"type": "AudioManager"}]})
    # The count of kills for the report, there from the start: made at the first kill instead, it
    # would allocate in the middle of play.
    add({"name": "EnemyTally", "components": [{"type": "EnemyTally"}]})


def camera(left, right, y_min=1.6, y_max=7.5, size=3.5):
    """The camera following the hero, held inside the level from left to right."""
    props = [("cameraXMin", left + 6.3), ("cameraXMax", right - 6.3), ("cameraYMin", y_min), ("cameraYMax", y_max),
             ("background", LOOK.background)] + ([("cameraSize", size)] if size != 3.5 else [])
    return add(kind="map", props=props, o={
        "name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
        "components": [
            {"type": "Camera", "orthographicSize": size, "backgroundColor": LOOK.background},
            {"type": "FollowPlayer", "timeDelayScale": 2,
             "Background": "Backdrops/Sky", "Background1": "Backdrops/Far",
             "XMinEnabled": True, "XMinValue": left + 6.3, "XMaxEnabled": True, "XMaxValue": right - 6.3,
             "YMinEnabled": True, "YMinValue": y_min, "YMaxEnabled": True, "YMaxValue": y_max},
        ],
    })


def backdrops():
    """The look's three parallax layers (tools/levels/looks.py)."""
    return add(looks.backdrops(LOOK.name), kind="backdrops", look=LOOK.name)


def music():
    o = looks.music(LOOK.name)
    component(o, "MusicPlayer")["clip"] = LOOK.music
    return add(o, kind="map", props=[("music", LOOK.music)])


# ---- the pool: slot numbers are fixed by the game code ----------------------------------------


def pool_slots():
    """The pool every level carries: the player's bullets, coins, effects and the enemies'."""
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
    return slots


# What each boss fires, beyond the level's own: (slot, template, count).
BOSS_SLOTS = {
    # A rain of ten plus a burst in the air.
    "Boss1": [(11, "BossBullet", 24)],
    # Spreads, lobs and bursts overlap when the choices come quickly.
    "Boss2": [(11, "BossBullet", 40)],
    "Boss3": [(11, "BossBullet", 24), (22, "BossRocket", 4)],
}


def boss_slots(slots, boss, more=1.0):
    """The pool slots the boss needs; `more` scales them for a boss that fires faster."""
    for slot, template, count in BOSS_SLOTS[boss]:
        slots[slot] = (template, int(round(count * more)))
    return slots


def object_pools(slots):
    pool = []
    for s in slots:
        if s and have(s[0]):
            pool.append({"objectPool": s[0], "totalObject": s[1]})
        else:
            pool.append({"objectPool": None, "totalObject": 0})
    return add({"name": "ObjectPools", "components": [{"type": "ObjectPools", "theObjectTemplates": pool}]})


# ---- the player, its kill zones and the interface ---------------------------------------------


def player(x=0, top=0.0, max_health=50):
    # A fall costs 10 per kill zone it passes, so five zones stacked below the level make
    # every fall a lost life.
    add({"name": "Player", "template": "Player", "position": [x, round(top + 0.76, 3)],
         "components": [{"type": "Player", "cameraMain": "Main Camera"}, {"type": "Health", "maxHealth": max_health}]},
        kind="player")
    for i in range(5):
        # The template's box is 60 by 2.
        add({"name": f"KillZone{i + 1}", "template": "KillZone", "position": [0, -5 - 2 * i]},
            kind="zone", cls="KillZone", rect=(-30, -6 - 2 * i, 60, 2), props=[])


# Each level's par time, seconds, by the unlock key it writes: a clear within it earns the third
# star. The autoplay bot's clear (crates, arena and its deaths' revivals included) rounded up to
# the half minute: a player who keeps moving makes it, one who stops at every coin does not.
PAR_SECONDS = {"UnlockLevel2": 90, "UnlockLevel3": 150, "UnlockLevel4": 120, "UnlockLevel5": 120,
               "UnlockLevel6": 120, "UnlockLevel7": 150}


def level_ui(next_unlock):
    # The level that follows is the one the unlock key opens: "UnlockLevel2" opens Level2.
    following = next_unlock.replace("Unlock", "")
    return add({"name": "LevelUI", "template": "LevelUI",
                "components": [{"type": "GameManager", "coinBuy": 200, "numberLifeBuy": 3,
                                "nameNextLevelUnlock": next_unlock, "nameNextLevel": following,
                                "checkNextLevel": "Checkpoint" + following,
                                "parSeconds": PAR_SECONDS.get(next_unlock, 0)}]})


# The sprites of the on-screen buttons a lesson points at when the player touches.
TOUCH_GLYPHS = {"Run": ["ui/btn_left", "ui/btn_right"], "Jump": ["ui/btn_jump"], "Shoot": ["ui/btn_shoot"],
                "Auto": ["ui/btn_auto_off"], "Bounce": ["ui/btn_right"]}


def teach(lesson, from_x, to_x, caption):
    """A lesson of the controls (TeachPrompt): shown while the hero is between from_x and to_x
    until done, once for good (settings key "Taught" + lesson)."""
    box = "LevelUI/Teach"
    return add({"name": "Teach" + lesson, "position": [from_x, 0], "components": [{
        "type": "TeachPrompt", "lesson": lesson, "doneKey": "Taught" + lesson, "fromX": from_x, "toX": to_x,
        "caption": caption, "box": box, "textCaption": box + "/Caption",
        "glyphs": [box + "/Glyph1", box + "/Glyph2"], "glyphTexts": [box + "/Glyph1/Name", box + "/Glyph2/Name"],
        "spriteKey": "ui/key_cap", "spritePad": "ui/pad_cap", "spritesTouch": TOUCH_GLYPHS[lesson]}]})


def player_field(field, value):
    component(find("Player"), "Player")[field] = value


# ---- arenas, checkpoints and bosses (each only once its part of the game is in assets/) -------


def arena(name, x, floor, table):
    """Places the start zone of arena `table` on a floor flat around x (see tools/levels/arenas.py
    for the stretch it needs) and puts the arena on the player's list. False when the arenas are
    not in the game yet."""
    template = f"Arena{table}"
    if not have(template):
        return False
    import arenas  # noqa: E402  (tools/levels/arenas.py, beside this file)
    add(arenas.start_zone(name, x, floor), kind="zone", cls="ArenaZone", rect=(x - 0.25, floor, 0.5, 8),
        props=[("table", template)])
    component(find("Player"), "Player").setdefault("arena", []).append(template)
    return True


def checkpoint(x, hang_y, key):
    """The marker hangs with its foot one unit below hang_y and drops when the player comes near."""
    if not have("Checkpoint"):
        return None
    return add({"name": "Checkpoint", "template": "Checkpoint", "position": [x, hang_y],
                "components": [{"type": "SavePosition", "checkPositionGenerator": key}]},
               kind="zone", cls="Checkpoint", point=(x, hang_y), props=[("key", key)])


def boss_variant(boss, suffix, health_scale, skill_delay_scale):
    """Writes the template of a boss as one level meets it: the same boss with its health and the
    time between its skills scaled (assets/prefabs/<boss><suffix>.json). Its name, or None when the
    boss is not in the game yet."""
    if not have(boss):
        return None
    with open(os.path.join(PREFABS, boss + ".json")) as f:
        base = json.load(f)
    health = component(base, "HealthBoss")["maxHealth"]
    delay = component(base, boss)["timeDelaySkill"]
    name = boss + suffix
    with open(os.path.join(PREFABS, name + ".json"), "w") as f:
        f.write(json.dumps({"name": name, "template": boss, "components": [
            {"type": "HealthBoss", "maxHealth": int(round(health * health_scale))},
            {"type": boss, "timeDelaySkill": round(delay * skill_delay_scale, 2)}]}, indent=1) + "\n")
    return name


def tougher_boss(boss, health_scale, skill_delay_scale):
    """A boss met again later in the campaign: more health, less time between its skills
    (<boss>Mk2)."""
    return boss_variant(boss, "Mk2", health_scale, skill_delay_scale)


def gentler_boss(boss, health_scale, skill_delay_scale):
    """A boss at its first meeting, early in the campaign: less health, more time between its
    skills (<boss>Early), so the climb of the campaign starts low."""
    return boss_variant(boss, "Early", health_scale, skill_delay_scale)


def boss_entry(name, x, ground_top, boss, centre_above_ground):
    """The zone where the boss comes in: the player's trigger clones it 17 units to the right of
    the zone, at the zone's height (the boss's centre). None when the boss is not in the game yet."""
    if not have(boss):
        return None
    player_field("theBoss", boss)
    y = ground_top + centre_above_ground
    return add({"name": name, "tag": "PositionBoss", "layer": "Trigger", "position": [x, y],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 12]}]},
               kind="zone", cls="BossZone", rect=(x - 0.5, y - 6, 1, 12), props=[("boss", boss)])


# ---- output -----------------------------------------------------------------------------------


def scene():
    return json.dumps({"objects": [{k: v for k, v in o.items() if not k.startswith("_")} for o in objects]}, indent=1)


def write(name):
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        f.write(scene() + "\n")


def write_map(name):
    """Writes the level as a map of the editor, assets/scenes/<name>.tmx for the editor and
    <name>.tmj for the game (tools/levels/tiledmap.py), with the templates it places."""
    import tiledmap  # noqa: E402  (tools/levels/tiledmap.py, beside this file)
    m = tiledmap.TiledMap(LOOK.name)
    for o in objects:
        _to_map(m, o)
    stale = os.path.join(SCENES, name + ".json")
    if os.path.exists(stale):
        # A scene file of the same name would be read instead of the map.
        os.unlink(stale)
    for ending, text in ((".tmx", m.tmx()), (".tmj", m.tmj())):
        with open(os.path.join(SCENES, name + ending), "w") as f:
            f.write(text)


# The templates a map places where a scene file writes the object out: the pieces of
# ledge(), wall(), spikes() and pad() at their default size and art.
PIECES = {
    "Girder": {"name": "Girder", "tag": "Platform2", "layer": "Platform",
               "components": [{"type": "BoxCollider", "size": [3, 0.75]},
                              sprite("platforms/ledge_mid", [3, 0.75], 2, tiled=True)]},
    "Wall": {"name": "Wall", "tag": "Platform5", "layer": "Platform",
             "components": [{"type": "BoxCollider", "size": [1, 2]}, sprite("platforms/wall", [1, 2], 3, tiled=True)]},
    "Spikes": {"name": "Spikes", "tag": "EnemyTrap", "layer": "Platform",
               "components": [{"type": "BoxCollider", "size": [2.8, 0.5]},
                              sprite("platforms/spikes", [3, 0.5], 3, tiled=True)]},
    "BouncePad": {"name": "BouncePad", "layer": "Platform_Jump",
                  "components": [{"type": "BoxCollider", "size": [1, 0.75]},
                                 sprite("platforms/bounce_idle_0", [1, 0.75], 3)]},
}


def _write_template(name, data):
    path = os.path.join(PREFABS, name + ".json")
    text = json.dumps(data, indent=1) + "\n"
    if not os.path.exists(path) or open(path).read() != text:
        with open(path, "w") as f:
            f.write(text)


def _to_map(m, o):
    import tiledmap  # noqa: E402
    spec = o.get("_map", {})
    kind = spec.get("kind")
    x, y = (o.get("position") or [0, 0])[:2]
    if kind == "ground":
        m.ground(spec["x0"], spec["x1"], spec["top"], spec["depth"])
        if spec["tag"] != "Platform":
            sys.exit("%s: the map's ground is tagged Platform; a ground strip tagged %s has no place in it"
                     % (o["name"], spec["tag"]))
    elif kind == "map":
        m.props += [tiledmap._prop(n, v) for n, v in spec["props"]]
    elif kind == "backdrops":
        template = "Backdrops" + spec["look"].capitalize()
        data = dict(o, name=template)
        data.pop("_map", None)
        _write_template(template, data)
        m.props.append(tiledmap._prop("backdrops", template))
    elif kind == "player":
        skip = {("Player", "cameraMain"), ("Player", "theBoss"), ("Player", "arena")}
        m.add("Player", "PlayerStart", x, y, props=tiledmap.component_props(o.get("components"), skip))
    elif kind == "piece":
        _write_template(spec["cls"], PIECES[spec["cls"]])
        x0, y0, w, h = spec["rect"]
        m.add(o["name"], spec["cls"], x0, y0, w, h, tile=spec["tile"], props=[tiledmap._prop(*p) for p in spec.get("props", [])])
    elif kind == "zone":
        props = [tiledmap._prop(*p) for p in spec["props"]]
        if "rect" in spec:
            m.add(o["name"], spec["cls"], *spec["rect"], props=props)
        else:
            m.add(o["name"], spec["cls"], *spec["point"], props=props)
    elif kind == "lift":
        m.add(o["name"], "MovingPlatform", spec["x"], spec["y"], props=[tiledmap._prop(*p) for p in spec["props"]],
              polyline=spec["loop"])
    else:
        if o.get("children"):
            sys.exit("%s: an object with children of its own has no place in a map yet" % o["name"])
        props = []
        if o.get("tag"):
            props.append(tiledmap._prop("tag", o["tag"]))
        if o.get("layer"):
            props.append(tiledmap._prop("layer", o["layer"]))
        if len(o.get("position", [])) > 2 and o["position"][2]:
            props.append(tiledmap._prop("z", float(o["position"][2])))
        if o.get("scale"):
            props.append(tiledmap._prop("scale", o["scale"]))
        comps = o.get("components") or []
        if o.get("template"):
            cls = o["template"]
        elif comps:
            # A bare object: named after its first component, the others from properties.
            cls = comps[0]["type"]
        else:
            sys.exit("%s: an object with no template and no component has no place in a map" % o["name"])
        m.add(o["name"], cls, x, y, props=props + tiledmap.component_props(comps))


def begin(look, left, right, next_unlock, start_top=0.0, slots=None, y_max=7.5):
    """The services, camera, backdrops, music, pool, player, kill zones and interface of a level
    running from x = left to x = right, with walls at both ends."""
    use_look(look)
    services()
    camera(left, right, y_max=y_max)
    backdrops()
    music()
    object_pools(slots or pool_slots())
    player(0, start_top)
    level_ui(next_unlock)
    wall("EdgeLeft", left - 0.5, -2, 14)
    wall("EdgeRight", right + 0.5, -2, 14)


__all__ = [n for n in dir() if not n.startswith("_") and n not in ("copy", "json", "os", "sys", "looks")]
