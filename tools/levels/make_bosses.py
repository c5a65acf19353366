#!/usr/bin/python3
# Writes the boss templates, the boss bullet and rocket and their animations:
#   python3 tools/levels/make_bosses.py
# (assets/prefabs/<Name>.json and assets/animations/<Name>.json).
#
# Sizes, pivots and sockets come from the boss art (tools/art/bosses.py; 32 pixels = 1 unit,
# pivot at the image centre, pixel y counted from the top). Every boss carries its health bar
# above it, its charge glows (off until a charge) and its fight music, which ends with it.
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
PX = 1.0 / 32.0


def write(kind, name, data):
    with open(os.path.join(ASSETS, kind, name + ".json"), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def frames(base, n):
    return [f"{base}_{i}" for i in range(n)]


def controller(states, default):
    return {"parameters": [], "layers": [{"name": "Base", "default": default, "states": states, "transitions": []}]}


def state(name, frame_list, fps, loop=True):
    return {"name": name, "tag": "", "clip": {"frames": frame_list, "fps": fps, "loop": loop}}


def offset(px, py, w, h):
    """A pixel of a w x h picture as units from its centre (y up)."""
    return [round((px - w / 2) * PX, 4), round((h / 2 - py) * PX, 4)]


def sprite(name, order, **extra):
    return dict({"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}, **extra)


# ---- shared parts ----------------------------------------------------------------------------

write("animations", "BossCharge", controller([state("Glow", frames("effects/charge", 4), 12)], "Glow"))


def charge(name, position, scale=1.5):
    return {"name": name, "active": False, "position": position, "scale": [scale, scale],
            "components": [sprite("effects/charge_0", 19), {"type": "Animator", "controller": "BossCharge"}]}


def health_bar(x, y, width_scale=1.0):
    # Low enough to stay in view above a hero on the ground (the view ends 3.5
    # units above the camera, which rests at 1.6).
    # The fill scales from its left end: pivot at its left edge, placed where the frame's inner
    # area starts (3 pixels in from the frame's left edge).
    return {"name": "Bar", "position": [x, y], "scale": [width_scale, width_scale],
            "components": [sprite("ui/bar_frame", 20)],
            "children": [{"name": "Fill", "position": [round(-49 * PX, 4), 0],
                          "components": [sprite("ui/bar_fill", 21, pivot=[0, 0.5])]}]}


def gun_bar(position, gun_scale):
    """A gun's own small bar, the same size on every gun whatever its scale (0.8 of the frame's
    own width: a part's bar sits below the boss's in rank); the fill scales
    from its left end like the boss's (pivot at its left edge, 2 pixels in from the frame's)."""
    return {"name": "Bar", "position": position, "scale": [round(0.8 / gun_scale, 4)] * 2,
            "components": [sprite("ui/gun_bar_frame", 20)],
            "children": [{"name": "Fill", "position": [round(-18 * PX, 4), 0],
                          "components": [sprite("ui/gun_bar_fill", 21, pivot=[0, 0.5])]}]}


def music():
    return {"name": "Music", "components": [{"type": "MusicPlayer", "clip": "music_boss", "volume": 0.5}]}


def sounds(name):
    return {"audioShot": "boss_shot", "audioCharge": "boss_charge", "audioRocket": "boss_rocket",
            "audioDead": "boss_explosion", "theWreck": name + "Wreck"}


def idle(name, base):
    write("animations", name, controller([state("Idle", frames(base + "_idle", 4), 6)], "Idle"))
    wreck(name, base)


def wreck(name, base):
    """What a boss leaves where it fell: its breaking-apart frames under three big blasts, gone
    when the frames end (one clone per fight, so it is simply left inactive)."""
    write("animations", name + "Wreck", controller(
        [state("Break", frames(base + "_death", 4), 5, loop=False)], "Break"))
    write("animations", "BigBlast", controller(
        [state("Play", frames("effects/explosion_big", 8), 14, loop=False)], "Play"))
    blasts = [{"name": f"Blast{i}", "position": p, "components": [sprite("effects/explosion_big_0", 17),
                                                                    {"type": "Animator", "controller": "BigBlast"}]}
              for i, p in enumerate([[-1.2, 0.4], [0.9, -0.3], [0.2, 1.0]])]
    write("prefabs", name + "Wreck", {
        "name": name + "Wreck",
        "components": [sprite(base + "_death_0", 9),
                       {"type": "Animator", "controller": name + "Wreck"},
                       {"type": "TimeDeactivate", "timeDefaulDeactivate": 0.8}],
        "children": blasts})


# ---- bullets ---------------------------------------------------------------------------------

write("animations", "BossBullet", controller([state("Fly", frames("bullets/boss", 2), 10)], "Fly"))
write("prefabs", "BossBullet", {
    "name": "BossBullet", "tag": "EnemyBullet", "layer": "EnemyBullet", "scale": [0.6, 0.6],
    "components": [{"type": "Body", "gravityScale": 0, "fixedRotation": True, "bullet": True},
                   {"type": "CircleCollider", "isTrigger": True, "radius": 0.25},
                   sprite("bullets/boss_0", 15),
                   {"type": "Animator", "controller": "BossBullet"},
                   {"type": "BulletBoss", "speed": 5, "speedDefault": 5, "damage": 10, "timeDefaulDeactivate": 5,
                    "gravity": [0, -5]}]})

# The rocket's art points along +x; the flip makes it point along −x, the way the flight turns it.
write("animations", "BossRocket", controller([state("Fly", frames("bullets/boss_rocket", 2), 14)], "Fly"))
write("prefabs", "BossRocket", {
    "name": "BossRocket", "tag": "EnemyBullet", "layer": "EnemyBullet", "scale": [0.8, 0.8],
    "components": [{"type": "Body", "gravityScale": 0, "bullet": True},
                   {"type": "CircleCollider", "isTrigger": True, "radius": 0.22},
                   sprite("bullets/boss_rocket_0", 15, flipX=True),
                   {"type": "Animator", "controller": "BossRocket"},
                   {"type": "BulletBoss", "speed": 10, "speedDefault": 10, "damage": 20,
                    "timeDefaulDeactivate": 3.5}]})

# ---- the first boss: "Crusher", a tank with one turning gun -------------------------------------

# 160x128; gun pivot at (-1.25, -0.0625) units; the gun (112x64) is drawn 20 degrees below -x with
# its muzzle at pixel (3,51).
idle("Boss1", "bosses/boss1")
write("prefabs", "Boss1", {
    "name": "Boss1", "tag": "Boss",
    "components": [{"type": "BoxCollider", "size": [4.4, 3.3], "offset": [0.3, -0.3]},
                   sprite("bosses/boss1_idle_0", 9),
                   {"type": "Animator", "controller": "Boss1"},
                   {"type": "AudioSource", "volume": 0.8},
                   {"type": "BossCamera"},
                   {"type": "HealthBoss", "maxHealth": 2500, "valueHealth": "Bar/Fill"},
                   dict({"type": "Boss1", "bossName": "Crusher", "timeDelaySkill": 5.0, "timeDelayFiringDefault": 1.0,
                         "positionBulletBoss": "Gun/Muzzle", "effectFiring": "Gun/Muzzle/Charge"}, **sounds("Boss1"))],
    "children": [
        {"name": "Gun", "position": [-1.25, -0.0625],
         "components": [sprite("bosses/boss1_gun", 10)],
         "children": [{"name": "Muzzle", "position": offset(3, 51, 112, 64), "children": [charge("Charge", [0, 0])]}]},
        health_bar(0, 1.75),
        music()]})

# ---- the second boss: "Fortress", four guns under three keys ----------------------------------

B2 = 176
idle("Boss2", "bosses/boss2")


def gun(name, style, position, pic, hp, muzzle, extra_children=(), scale=1.5, size=(0.9, 0.9), glow_at=None,
        bar_at=(0, 0.75)):
    """A boss gun; its charge glow sits on its first child (the muzzle) unless placed, and its bar
    (last, after the children the gun's code counts on) at `bar_at`, in the gun's own units."""
    extra_children = list(extra_children)
    if glow_at is None:
        glow_at = extra_children[0]["position"] if extra_children else [0, 0]
    return {"name": name, "tag": "Boss", "position": position, "scale": [scale, scale],
            "components": [{"type": "BoxCollider", "size": list(size)},
                           sprite(pic, 12),
                           {"type": "HealthBoss", "maxHealth": hp, "valueHealth": f"{name}/Bar/Fill"},
                           {"type": "GunBoss", "gunStyle": style, "timeDelayFiringDefault": 0.8,
                            "positionBulletBoss": f"{muzzle}", "effectFiring": f"{name}/Charge"}],
            "children": extra_children + [charge("Charge", glow_at, 1.0), gun_bar(list(bar_at), scale)]}


# The spread gun's first child is the barrel that turns; the barrel's first child is the point
# ahead that gives the shot direction, and its muzzle sits on the same axis, at the barrels' tips.
spread = gun("Gun2_1", "GunBoss2_1", offset(88, 22, B2, B2), "bosses/gun_spread_base", 400, "Gun2_1/Barrel/Muzzle",
             [{"name": "Barrel", "position": offset(16, 11, 32, 24),
               "components": [sprite("bosses/gun_spread_barrel", 13)],
               "children": [{"name": "Ahead", "position": [-1.2, 0]}, {"name": "Muzzle", "position": [-0.72, 0]}]}],
             size=(1.0, 0.8), glow_at=[0, 0], bar_at=(0, -0.6))
# Mortars: pitched up-left 45 degrees, muzzle at pixel (6,6) of 40x40; the shot direction is
# muzzle minus gun, so their scale sets how far the lobs carry.
mortar_muzzle = offset(6, 6, 40, 40)
mortar_a = gun("Gun2_21", "GunBoss2_21", offset(36, 50, B2, B2), "bosses/gun_mortar", 350, "Gun2_21/Muzzle",
               [{"name": "Muzzle", "position": mortar_muzzle}], scale=1.6)
mortar_b = gun("Gun2_22", "GunBoss2_22", offset(140, 50, B2, B2), "bosses/gun_mortar", 350, "Gun2_22/Muzzle",
               [{"name": "Muzzle", "position": mortar_muzzle}], scale=1.6)
# The burst gun hangs below its socket, at the height of a standing hero's chest.
burst = gun("Gun2_3", "GunBoss2_3", offset(30, 134, B2, B2), "bosses/gun_burst", 400, "Gun2_3/Muzzle",
            [{"name": "Muzzle", "position": offset(2, 13, 56, 28)}], scale=1.3, size=(1.6, 0.8), bar_at=(0.3, 0.65))
# Drawn at 0.8 so the whole tower and its bar fit the view above a hero on the ground.
write("prefabs", "Boss2", {
    "name": "Boss2", "tag": "Boss", "scale": [0.8, 0.8],
    "components": [{"type": "BoxCollider", "size": [2.8, 3.6], "offset": [0.1, -0.2]},
                   sprite("bosses/boss2_idle_0", 9),
                   {"type": "Animator", "controller": "Boss2"},
                   {"type": "AudioSource", "volume": 0.8},
                   {"type": "BossCamera"},
                   {"type": "HealthBoss", "maxHealth": 2500, "valueHealth": "Bar/Fill"},
                   dict({"type": "Boss2", "bossName": "Fortress", "timeDelaySkill": 3.0,
                         "Gun2_1": "Gun2_1", "Gun2_21": "Gun2_21", "Gun2_22": "Gun2_22", "Gun2_3": "Gun2_3"},
                        **sounds("Boss2"))],
    "children": [spread, mortar_a, mortar_b, burst, health_bar(0, 2.9), music()]})

# ---- the third boss: "Warhead", rockets, a mortar pair and two escorts ------------------------

B3W, B3H = 176, 160
# The mortars stand just under the boss's own bar: theirs hang below them.
idle("Boss3", "bosses/boss3")
mortar3_a = gun("GunBos3_1", "GunBoss3_21", offset(56, 38, B3W, B3H), "bosses/gun_mortar3", 350, "GunBos3_1/Muzzle",
                [{"name": "Muzzle", "position": mortar_muzzle}], scale=1.4, bar_at=(0, -0.5))
mortar3_b = gun("GunBos3_2", "GunBoss3_22", offset(104, 38, B3W, B3H), "bosses/gun_mortar3", 350,
                "GunBos3_2/Muzzle", [{"name": "Muzzle", "position": mortar_muzzle}], scale=1.4, bar_at=(0, -0.5))
write("prefabs", "Boss3", {
    "name": "Boss3", "tag": "Boss", "scale": [0.8, 0.8],
    "components": [{"type": "BoxCollider", "size": [3.8, 3.4], "offset": [0.2, -0.3]},
                   sprite("bosses/boss3_idle_0", 9),
                   {"type": "Animator", "controller": "Boss3"},
                   {"type": "AudioSource", "volume": 0.8},
                   {"type": "BossCamera"},
                   {"type": "HealthBoss", "maxHealth": 3000, "valueHealth": "Bar/Fill"},
                   dict({"type": "Boss3", "bossName": "Warhead", "timeDelaySkill": 3.0, "timeDelayFiringDefault": 0.9,
                         "effectFiring": "Pod/Charge", "GunBos3_1": "GunBos3_1", "GunBos3_2": "GunBos3_2",
                         "positionEnemy": ["Escort0", "Escort1"], "enemyIdle": "ShooterIdleSteel"}, **sounds("Boss3"))],
    "children": [mortar3_a, mortar3_b,
                 {"name": "Pod", "position": offset(142, 30, B3W, B3H), "children": [charge("Charge", [0, 0], 1.6)]},
                 # Where the escorts drop in, in front of the boss; they fall to the ground.
                 {"name": "Escort0", "position": [-4.5, -1.5]},
                 {"name": "Escort1", "position": [-7.5, -1.5]},
                 health_bar(0, 2.2), music()]})
