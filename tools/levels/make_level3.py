#!/usr/bin/python3
# Writes the third level, the Foundry: python3 tools/levels/make_level3.py
# (assets/scenes/Level3.json).
#
# Hot floors and girders that give way: spike beds of slag to be hopped, crumbling girders
# over them that carry the coins (cross without stopping), and turrets on perches covering
# each hall. The Warhead and its rockets close the level.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import *  # noqa: E402,F401,F403

FOUNDRY = Look("foundry", background="#2a1410", wall_tint="#d09070")

LEFT, RIGHT = -8.0, 214.0
BOSS = "Boss3"
slots = boss_slots(pool_slots(), BOSS)
slots[17] = ("EnemyBullet4", 10)  # three aiming turrets
begin(FOUNDRY, LEFT, RIGHT, "UnlockLevel4", slots=slots)

# ---- the halls ------------------------------------------------------------------------------

# The casting hall: crates, a first slag bed, a turret perched over the far end.
ground("Hall1", LEFT, 13, 0)
box("Crate1", 6, 0, 2)
box("Crate2", 7, 0, 2)
box("Crate3", 6.5, 1, 2)
# A casting pit bridged by a crumbling girder flush with the floor: run across, or jump it.
platform("Crumble1", "CrumblePlatform", 14.5, 0)
coins_row("CrumbleCoin1", 13.7, 1.2, 3)
ground("Hall1b", 16, 36, 0)
ledge("Ledge1", 22, 2.6, 4)
coins_row("LedgeCoin", 20.6, 2.6, 4)
item_box("ItemBox1", 27, 0, "ItemGun3")
ledge("TurretPerch1", 33.5, 3.0, 1.5)

# A gap with a girder across, and a crumbling one high over it for the coins.
ledge("GapLedge1", 38.0, 1.2, 2)
platform("Crumble2", "CrumblePlatform", 38.5, 4.0)
coins_row("CrumbleCoin2", 37.7, 4.0, 3, big_every=3)

# The rolling hall: a wall, slag beds in a row with a step between, a pad up to the crane rail.
ground("Hall2", 40, 90, 0)
wall("Wall1", 46, 0, 2)
spikes("Slag2", 53, 0, 2.5)
spikes("Slag3", 58.5, 0, 2.5)
coins_row("SlagCoin", 52.2, 2.6, 8, spacing=1.0)
box("Crate4", 64, 0, 2)
pad("Pad1", 70, 0)
ledge("Rail1", 75.5, 5.4, 7)
coins_row("RailCoin", 72.8, 5.4, 7, big_every=7)
box("RailCrate", 78.5, 5.4, 4)
wall("Wall2", 82, 0, 2)
item_box("ItemBox2", 87, 0, "ItemHealth")

# The furnace pit: two fixed girders across.
ledge("PitLedge1", 92.5, 1.0, 2)
coins_row("PitCoin", 92.1, 2.6, 2)
ledge("PitLedge2", 96.5, 1.6, 2)

# The press line: raised floor, a crumbling shelf, a slag bed, then the arena's floor.
ground("Hall3", 98.5, 130, 1)
# A crumbling shelf of coins over the floor before the slag bed: cross it without stopping.
platform("Crumble4", "CrumblePlatform", 101.0, 3.6)
coins_row("PressCoin", 100.2, 3.6, 3, big_every=3)
spikes("Slag4", 106.5, 1, 3)
box("Crate5", 112, 1, 2)
box("Crate6", 113, 1, 2)
ledge("TurretPerch2", 118.0, 4.0, 1.5)
ledge("Ledge2", 124, 3.4, 3)
coins_row("Ledge2Coin", 123.2, 3.4, 3)
# A step down to the arena's floor.
ground("Hall4", 130, 176, 0)
item_box("ItemBox3", 132, 0, "ItemGun4")
item_box("ItemBox4", 134, 0, "ItemHealth")

# A last slag bed before the Warhead's yard, and the yard, clear to back away in.
spikes("Slag5", 168.5, 0, 2)
ground("Hall5", 176, RIGHT, 0)
# A life before the fight.
item_box("BossBox", 181, 0, "ItemHealth")
ledge("YardLedge1", 193, 3.0, 3)
ledge("YardLedge2", 201, 3.4, 3)

# ---- enemies ----------------------------------------------------------------------------------
# Turrets are the lesson: each stands where it can be seen from the ground before it fires.

melee("Crawler1", "MeleeCrawlerRust", 18.0, 0, 1.0, 2.0)
enemy("Turret1", "Turret4", 33.5, 3.0)
melee("Scrapper1", "MeleeScrapperRed", 22.0, 2.6, 1.0, 1.4)
enemy("Gunner1", "ShooterIdleSteel", 64.0 + 2.0, 0)
enemy("Gunner2", "ShooterIdleYellow", 76.5, 5.4)
melee("Crawler2", "MeleeCrawlerGreen", 86.0, 0, 1.2, 1.8)
enemy("Turret2", "Turret4", 118.0, 4.0)
enemy("Gunner3", "ShooterRunSteel", 116.0, 1, speed=-1.2, maxDistance=5.0)
melee("Bruiser1", "MeleeBruiserSteel", 124.0, 3.4, 0.8, 1.0)

# ---- pets -------------------------------------------------------------------------------------
# Past the first wall: three pets with the flame, laser and rapid guns.
pet_wave("PetWave1", 49.0, 1.5, ["ItemGun5", "ItemGun4", "ItemGun2"])

# ---- checkpoint, arena and boss ---------------------------------------------------------------

# On the press line's raised floor, past the furnace pit.
checkpoint(110, 5.0, "CheckpointLevel3")
# The finishing hall from 135 to 165, flat and clear: arena table 3.
arena("StartArena1", 138.0, 0, 3)
# The Warhead hovers in over the last yard; the girders give a way over its rockets.
boss_entry("BossEntry", 183.0, 0, gentler_boss(BOSS, 0.6, 1.7) or BOSS, 2.4)

write("Level3")
