#!/usr/bin/python3
# Writes the fourth level, the Rooftops at night: python3 tools/levels/make_level4.py
# (assets/scenes/Level4.json).
#
# Roof to roof over the street: long jumps between roofs of different heights, chimneys to
# hop, sinking roofs of tin that give under the hero (keep moving), and bounce pads to the
# water towers. Gunners hold the roofs ahead; the Crusher returns, tougher, on the last roof.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import *  # noqa: E402,F401,F403

ROOFTOPS = Look("rooftops", background="#070a1a", wall_tint="#a0a0c8")

LEFT, RIGHT = -8.0, 224.0
BOSS = "Boss1"
slots = boss_slots(pool_slots(), BOSS, more=1.5)
slots[0] = ("EnemyBullet", 16)  # five gunners
begin(ROOFTOPS, LEFT, RIGHT, "UnlockLevel5", slots=slots)

# ---- the roofs --------------------------------------------------------------------------------

ground("Roof1", LEFT, 22, 0)
box("Crate1", 6, 0, 2)
wall("Chimney1", 12, 0, 1.8)
item_box("ItemBox1", 17, 0, "ItemGun2")
# The first long jump, up half a storey.
ground("Roof2", 24.5, 44, 0.8)
ledge("Aerial1", 30, 3.6, 3)
coins_row("AerialCoin", 29.2, 3.6, 3)
box("Crate2", 38, 0.8, 3)
wall("Chimney2", 41, 0.8, 2)

# Over the street on a tin roof that sinks under the hero: land and leap on at once (from
# its lowest the far roof is still in reach).
platform("Tin1", "SinkingPlatform", 47.2, 0.6)
coins_row("TinCoin1", 46.4, 1.8, 3, big_every=3)
ground("Roof3", 50.5, 76, 0)
pad("Pad1", 60, 0)
ledge("Tower1", 64, 5.2, 5)
coins_row("TowerCoin", 62.0, 5.2, 6, big_every=6)
box("TowerCrate", 66, 5.2, 4)
spikes("Glass1", 70, 0, 2.5)
item_box("ItemBox2", 74, 0, "ItemHealth")

# Down a storey, then back up: two long jumps.
ground("Roof4", 78.5, 96, -0.8)
wall("Chimney3", 85, -0.8, 1.8)
ground("Roof5", 98.5, 118, 0.4)
ledge("Billboard1", 104, 3.2, 3)
coins_row("BillboardCoin", 103.2, 3.2, 3)
platform("Shelf2", "CrumblePlatform", 112, 3.2)
coins_row("ShelfCoin2", 111.2, 3.2, 3)

# The second street: a fixed awning, a tin roof, then the big flat roof.
ledge("Awning2", 119.9, 0.0, 1.5)
platform("Tin3", "SinkingPlatform", 123.0, 0.2)
coins_row("TinCoin3", 122.2, 1.4, 3, big_every=3)
ground("Roof6", 126, 176, 0)
item_box("ItemBox3", 130, 0, "ItemGun5")
item_box("ItemBox4", 138, 0, "ItemHealth")

# The Crusher's roof, one long jump over the last street, flat and clear to back away on.
ground("Roof7", 178.5, RIGHT, 0)
# A life before the fight.
item_box("BossBox", 186, 0, "ItemHealth")

# ---- enemies ----------------------------------------------------------------------------------
# Gunners hold the roofs ahead: each long jump lands in front of one, so shoot before leaping.

enemy("Gunner1", "ShooterIdleBlue", 20.0, 0)
melee("Crawler1", "MeleeCrawlerRust", 34.0, 0.8, 1.2, 2.5)
enemy("Gunner2", "ShooterIdleSteel", 65.0, 5.2)
melee("Scrapper1", "MeleeScrapperRed", 55.0, 0, 1.2, 2.5)
enemy("Gunner3", "ShooterRunYellow", 92.0, -0.8, speed=-1.4, maxDistance=5.0)
enemy("Turret1", "Turret4", 104.0, 3.2)
melee("Bruiser1", "MeleeBruiserPurple", 108.0, 0.4, 1.0, 2.5)
# Out of sight of the arena: nothing outside its gates shoots in.
enemy("Gunner5", "ShooterIdleYellow", 134.0, 0)

# ---- pets -------------------------------------------------------------------------------------
# Over the flat roof after the water tower.
pet_wave("PetWave1", 58.0, 1.5, ["ItemGun4", "ItemGun3", "ItemGun5", "ItemHealth"])

# ---- checkpoint, arena and boss ---------------------------------------------------------------

# At the far end of the billboard roof, past its turret and bruiser: at 100 a restart stood 4 units
# from the turret, under its fire from the first second.
checkpoint(116, 4.4, "CheckpointLevel4")
# The big flat roof from 143 to 173: arena table 4.
arena("StartArena1", 146.0, 0, 4)
# The Boss1 of an earlier level, with more health and quicker skills.
boss_entry("BossEntry", 193.0, 0, tougher_boss(BOSS, 1.2, 0.82) or BOSS, 2.0)

write("Level4")
