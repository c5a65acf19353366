#!/usr/bin/python3
# Writes the enemy, enemy-bullet and enemy-effect templates and their animations:
#   python3 tools/levels/make_enemies.py
# (assets/prefabs/<Name>.json and assets/animations/<Name>.json).
#
# Every look of the art gets its own template so levels can mix them; sizes and
# muzzle points come from the sprite sheet (32 pixels = 1 unit, pivot at the
# image centre, pixel y counted from the top).
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
PX = 1.0 / 32.0


def write(kind, name, data):
    path = os.path.join(ASSETS, kind, name + ".json")
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def frames(base, n):
    return [f"{base}_{i}" for i in range(n)]


def state(name, frame_list, fps, loop=True, tag="", events=None):
    clip = {"frames": frame_list, "fps": fps, "loop": loop}
    if events:
        clip["events"] = events
    return {"name": name, "tag": tag, "clip": clip}


def controller(states, default, parameters=(), transitions=()):
    return {"parameters": list(parameters),
            "layers": [{"name": "Base", "default": default, "states": states,
                        "transitions": list(transitions)}]}


def offset(px, py, w, h):
    """A pixel of a w x h picture as units from its centre (y up)."""
    return [round((px - w / 2) * PX, 3), round((h / 2 - py) * PX, 3)]


def walker_body(w, h):
    # Frictionless so a patrol never sticks to a wall it turns at; upright always.
    return [{"type": "Body", "mass": 2, "fixedRotation": True, "material": {"friction": 0, "bounciness": 0}},
            {"type": "BoxCollider", "size": [round(w * PX - 0.3, 3), round(h * PX - 0.1, 3)]}]


# ---- effects ---------------------------------------------------------------------------------

write("animations", "Explosion", controller(
    [state("Play", frames("effects/explosion", 8), 16, events=[{"frame": 8, "operation": "Deactivate"}])], "Play"))
write("prefabs", "Explosion", {
    "name": "Explosion", "layer": "Effect",
    "components": [{"type": "SpriteRenderer", "sprite": "effects/explosion_0", "sortingOrder": 16},
                   {"type": "Animator", "controller": "Explosion"},
                   {"type": "TimeDeactivateEvent"}]})

MELEE = {  # look: (sprite base, width, height, health)
    "CrawlerGreen": ("enemies/melee_crawler_green", 44, 32, 100),
    "CrawlerRust": ("enemies/melee_crawler_rust", 44, 32, 150),
    "ScrapperRed": ("enemies/melee_scrapper_red", 40, 40, 100),
    "ScrapperTeal": ("enemies/melee_scrapper_teal", 40, 40, 150),
    "BruiserPurple": ("enemies/melee_bruiser_purple", 40, 48, 200),
    "BruiserSteel": ("enemies/melee_bruiser_steel", 40, 48, 250),
}
GUNNER = {  # look: sprite base
    "Steel": "enemies/shooter_gunner_steel",
    "Yellow": "enemies/shooter_gunner_yellow",
    "Blue": "enemies/shooter_gunner_blue",
}

# The wreck left by a melee enemy (slot 12) or a shooter (slot 7): one template for both slots,
# the dying enemy picks its own look's state. It lingers while the explosion plays over it.
wreck_states = [state("Smoke", frames("effects/smoke_puff", 5), 12, loop=False)]
for look, (base, _, _, _) in MELEE.items():
    wreck_states.append(state(look, frames(base + "_death", 4), 12, loop=False))
for look, base in GUNNER.items():
    wreck_states.append(state("Gunner" + look, frames(base + "_death", 4), 12, loop=False))
write("animations", "EnemyWreck", controller(wreck_states, "Smoke"))
write("prefabs", "EnemyWreck", {
    "name": "EnemyWreck", "layer": "Effect",
    "components": [{"type": "SpriteRenderer", "sprite": "effects/smoke_puff_0", "sortingOrder": 7},
                   {"type": "Animator", "controller": "EnemyWreck"},
                   {"type": "TimeDeactivate", "timeDefaulDeactivate": 0.8}]})

# ---- bullets ---------------------------------------------------------------------------------


def bullet(name, sprite_base, component):
    write("animations", name, controller([state("Fly", frames(sprite_base, 2), 10)], "Fly"))
    write("prefabs", name, {
        "name": name, "tag": "EnemyBullet", "layer": "EnemyBullet",
        "components": [{"type": "Body", "gravityScale": 0, "fixedRotation": True, "bullet": True},
                       {"type": "CircleCollider", "isTrigger": True, "radius": 0.15},
                       {"type": "SpriteRenderer", "sprite": sprite_base + "_0", "sortingOrder": 14},
                       {"type": "Animator", "controller": name},
                       component]})


bullet("EnemyBullet", "bullets/enemy", {"type": "BulletEnemy", "dame": 10})
bullet("EnemyBullet4", "bullets/enemy4", {"type": "BulletEnemy4", "speed": 3.5, "timeDefaulDeactivate": 6})
bullet("EnemyBullet5", "bullets/enemy5", {"type": "BulletEnemy5", "speed": 3, "timeDefaulDeactivate": 6})

# ---- melee enemies ---------------------------------------------------------------------------

for look, (base, w, h, hp) in MELEE.items():
    name = "Melee" + look
    write("animations", name, controller([state("Walk", frames(base + "_walk", 6), 10)], "Walk"))
    write("prefabs", name, {
        "name": name, "tag": "Enemy", "layer": "Enemy",
        "components": walker_body(w, h) + [
            {"type": "SpriteRenderer", "sprite": base + "_walk_0", "sortingOrder": 8},
            {"type": "Animator", "controller": name},
            {"type": "Health", "maxHealth": hp},
            {"type": "EnemyMelee", "speed": 1.5, "maxDistance": 8, "deathLook": look}]})

# ---- shooters --------------------------------------------------------------------------------

# Muzzle pixel (37,22) of the 40x48 gunner; the fan spreads a little up and down from straight ahead.
GW, GH = 40, 48
muzzle = offset(37, 22, GW, GH)
for look, base in GUNNER.items():
    shot = frames(base + "_shot", 3)
    for kind in ("Idle", "Run"):
        name = f"Shooter{kind}{look}"
        if kind == "Run":
            # The bullet leaves on the flash frame of the shot.
            states = [state("Walk", frames(base + "_walk", 6), 10),
                      state("Shot", shot, 12, loop=False, tag="Shot",
                            events=[{"frame": 1, "operation": "FiringEnemyShootRun"}])]
            rest = "Walk"
        else:
            states = [state("Idle", frames(base + "_idle", 2), 3), state("Shot", shot, 12, loop=False, tag="Shot")]
            rest = "Idle"
        write("animations", name, controller(
            states, rest, parameters=[{"name": "TriggerShot", "type": "trigger"}],
            transitions=[{"from": "Any", "to": "Shot", "conditions": [{"parameter": "TriggerShot", "mode": "set"}]},
                         {"from": "Shot", "to": rest, "exitTime": 1.0, "conditions": []}]))
        shooter = {"type": "EnemyShoot", "enemyShootType": kind, "deathLook": "Gunner" + look,
                   "gunEnemy": "Gun", "bulletPoint": "Aim", "bulletPoint1": "AimUp", "bulletPoint2": "AimDown",
                   "timeDefaultBulletDeactivate": 2.5, "audioShot": "enemy_shot"}
        if kind == "Run":
            shooter.update({"speed": 1.2, "maxDistance": 6, "positionCheckLook": "Look", "distanceLook": 7,
                            "timeFiringDefault": 1.2})
        else:
            shooter.update({"timeDelayFiring": 2.2, "timeCurrentFiring": 1.0})
        mx, my = muzzle
        write("prefabs", name, {
            "name": name, "tag": "Enemy", "layer": "Enemy",
            "components": walker_body(GW, GH) + [
                {"type": "SpriteRenderer", "sprite": shot[0], "sortingOrder": 8},
                {"type": "Animator", "controller": name},
                {"type": "Health", "maxHealth": 100},
                shooter],
            "children": [{"name": "Gun", "position": [mx, my]},
                         {"name": "Aim", "position": [round(mx + 1, 3), my]},
                         {"name": "AimUp", "position": [round(mx + 1, 3), round(my + 0.3, 3)]},
                         {"name": "AimDown", "position": [round(mx + 1, 3), round(my - 0.3, 3)]},
                         {"name": "Look", "position": [mx, my]}]})

# ---- turrets ---------------------------------------------------------------------------------

# Kind 4: base 32x28 with the barrel hinge at pixel (16,11); the barrel (48x16) points along -x
# with its muzzle 0.73 units out. The barrel is the turret's first child: it is what turns.
write("animations", "Turret4", controller([state("Idle", frames("turrets/aim_base", 2), 2)], "Idle"))
write("prefabs", "Turret4", {
    "name": "Turret4", "tag": "Enemy", "layer": "Enemy",
    "components": [{"type": "BoxCollider", "size": [0.9, 0.85], "offset": [0, 0.02]},
                   {"type": "SpriteRenderer", "sprite": "turrets/aim_base_0", "sortingOrder": 8},
                   {"type": "Animator", "controller": "Turret4"},
                   {"type": "Health", "maxHealth": 150},
                   {"type": "Enemy4", "radar": 9, "timeDelayFiring": 1.6, "timeCurrentFiring": 0.5,
                    "bulletPoint": "Barrel/Muzzle", "gunEnemy": "Barrel", "audioShot": "turret_shot"}],
    "children": [{"name": "Barrel", "position": offset(16, 11, 32, 28),
                  "components": [{"type": "SpriteRenderer", "sprite": "turrets/aim_barrel", "sortingOrder": 9}],
                  "children": [{"name": "Muzzle", "position": [-0.75, 0]}]}]})

# Kind 5: 48x40 with the gun centre at pixel (24,27) and five muzzles 19 pixels out at
# 180, 135, 90, 45 and 0 degrees.
cx, cy = offset(24, 27, 48, 40)
tips = []
for i, (dx, dy) in enumerate([(-1, 0), (-0.7071, 0.7071), (0, 1), (0.7071, 0.7071), (1, 0)]):
    tips.append({"name": f"Muzzle{i}", "position": [round(cx + dx * 19 * PX, 3), round(cy + dy * 19 * PX, 3)]})
write("animations", "Turret5", controller([state("Idle", frames("turrets/fan_idle", 2), 2)], "Idle"))
write("prefabs", "Turret5", {
    "name": "Turret5", "tag": "Enemy", "layer": "Enemy",
    "components": [{"type": "BoxCollider", "size": [1.3, 1.1], "offset": [0, -0.05]},
                   {"type": "SpriteRenderer", "sprite": "turrets/fan_idle_0", "sortingOrder": 8},
                   {"type": "Animator", "controller": "Turret5"},
                   {"type": "Health", "maxHealth": 200},
                   {"type": "Enemy5", "radar": 8, "timeDelayFiring": 2.4, "timeCurrentFiring": 0.5,
                    "gunEnemy": "Centre", "bulletPoints": [t["name"] for t in tips], "audioShot": "turret_shot"}],
    "children": [{"name": "Centre", "position": [cx, cy]}] + tips})
