#!/usr/bin/python3
# Writes the pick-up and pet templates and their animations:
#   python3 tools/levels/make_pickups.py
# Gun pick-ups ItemGun1..5, the extra life ItemHealth, the pet PetItem.
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")


def write(kind, name, data):
    with open(os.path.join(ASSETS, kind, name + ".json"), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def loop(frames, fps):
    return {"parameters": [], "layers": [{"name": "Base", "default": "Idle", "states": [
        {"name": "Idle", "tag": "", "clip": {"frames": frames, "fps": fps, "loop": True}}], "transitions": []}]}


def dropped(name, tag, sprite, anim, extra):
    """Something that falls from a pet or a box and rests on the platform below until touched."""
    return {
        "name": name, "tag": tag, "layer": "Item",
        "components": [
            {"type": "Body", "fixedRotation": True, "gravityScale": 0},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 0.8]},
            {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 6},
            {"type": "Animator", "controller": anim},
            # The probes reach a little further than a coin's: a pick-up drops from higher up.
            dict({"type": "ItemGun", "distance": 0.25, "positionGrounds": ["FootLeft", "FootRight"]}, **extra),
        ],
        "children": [{"name": "FootLeft", "position": [-0.3, -0.5]}, {"name": "FootRight", "position": [0.3, -0.5]}],
    }


for k in range(1, 6):
    frames = [f"items/pickup_gun{k}_{i}" for i in range(4)]
    write("animations", f"PickupGun{k}", loop(frames, 6))
    write("prefabs", f"ItemGun{k}", dropped(f"ItemGun{k}", "ItemGun", frames[0], f"PickupGun{k}",
                                           {"theGunStyle": f"Gun{k}", "theSprite": f"guns/gun{k}"}))

hearts = [f"items/heart_{i}" for i in range(4)]
write("animations", "PickupHeart", loop(hearts, 6))
# The life shares the gun pick-ups' fall and rest; its tag makes the player count it as a life.
write("prefabs", "ItemHealth", dropped("ItemHealth", "ItemHealth", hearts[0], "PickupHeart", {"theGunStyle": "Health"}))

pets = [f"items/pet_{i}" for i in range(4)]
write("animations", "PetFly", loop(pets, 12))
# Released to the player's right, it flies left (the art faces right, so it is mirrored).
write("prefabs", "PetItem", {
    "name": "PetItem", "tag": "Pet", "layer": "Item", "scale": [-1, 1],
    "components": [
        {"type": "Body", "bodyType": "Kinematic"},
        {"type": "CircleCollider", "isTrigger": True, "radius": 0.45},
        {"type": "SpriteRenderer", "sprite": pets[0], "sortingOrder": 7},
        {"type": "Animator", "controller": "PetFly"},
        {"type": "Pet_Item", "horizontalSpeed": -0.05, "verticalSpeed": 2, "amplitude": 0.8, "waveHeight": 2.2,
         "audioPop": "pet_pop"},
    ],
})
