#!/usr/bin/python3
# Writes the second level, the Docks: python3 tools/levels/make_level2.py
# (assets/scenes/Level2.json).
#
# Piers over open water: the gaps are the lesson. Each is crossed by pilings a short hop apart,
# with a lift or a float above or in it for the coins; a fall into the water costs a life and
# brings the hero back on the pier before it. The Fortress waits on the last wharf.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import *  # noqa: E402,F401,F403

DOCKS = Look("docks", background="#10283c", wall_tint="#b8a890")

LEFT, RIGHT = -8.0, 220.0
BOSS = "Boss2"
slots = boss_slots(pool_slots(), BOSS)
begin(DOCKS, LEFT, RIGHT, "UnlockLevel3", slots=slots)

# ---- the piers ------------------------------------------------------------------------------

# The first pier: crates, a coin girder and a crawler to learn on.
ground("Pier1", LEFT, 24, 0)
box("Crate1", 6, 0, 2)
box("Crate2", 7, 0, 2)
ledge("Ledge1", 12, 2.6, 4)
coins_row("LedgeCoin", 10.6, 2.6, 4)
item_box("ItemBox1", 20, 0, "ItemGun2")

# The first water gap: one piling in the middle.
water("Water1", 24, 28)
ledge("Piling1", 26, 0.6, 1.5)
coins_row("PilingCoin", 25.6, 2.4, 2)

# The second pier: a gunner on the cargo, a wall of crates to hop.
ground("Pier2", 28, 52, 0)
box("Crate3", 33, 0, 1)
box("Crate4", 34, 0, 1)
box("Crate5", 33.5, 1, 3)
ledge("Cargo1", 42, 2.6, 3)
wall("Bollard1", 47, 0, 1.6)

# The wide water: pilings a hop apart, a lift overhead with a coin line.
water("Water2", 52, 62)
ledge("Piling2", 54.2, 0.4, 1.5)
ledge("Piling3", 57.0, 0.8, 1.5)
ledge("Piling4", 59.8, 0.4, 1.5)
# The lift rides high enough to leave the pilings' hops clear: the pad on the pier reaches it.
pad("Pad0", 50.0, 0)
lift("DockLift1", 53.5, 4.2, dx=6.0, total_time=4.0, sleep_time=1.0)
coins_row("LiftCoin", 54.0, 5.2, 6, big_every=6)

# The warehouse pier: a bounce pad to the roof of coins, a second wall, a pet wave.
ground("Pier3", 62, 100, 0)
pad("Pad1", 68, 0)
ledge("Roof1", 72, 5.0, 6)
coins_row("RoofCoin", 69.6, 5.0, 7, big_every=7)
box("RoofCrate", 74.5, 5.0, 4)
wall("Wall1", 79, 0, 2)
box("Crate6", 88, 0, 2)
item_box("ItemBox2", 95, 0, "ItemHealth")

# A float in the third gap gives under the hero: jump on and off.
water("Water3", 100, 103)
platform("Float1", "SinkingPlatform", 101.5, 0.2)
coin("FloatCoin", 101.5, 1.4, big=True)

# The long quay: stairs of girders and crates, then the open wharf of the arena.
ground("Quay", 103, 172, 0)
ledge("Stair1", 110, 2.6, 3)
ledge("Stair2", 114, 4.4, 3, tag="Platform3")
coins_row("StairCoin", 113.2, 4.4, 3)
box("Crate7", 120, 0, 2)
box("Crate8", 121, 0, 2)
spikes("Hooks1", 128, 0, 2)
coins_row("HookCoin", 127.4, 2.4, 2)
item_box("ItemBox3", 136, 0, "ItemGun3")
item_box("ItemBox4", 139, 0, "ItemHealth")

# The last gap, and the Fortress's wharf, long enough to back away from its lobs.
water("Water4", 172, 175)
ledge("Piling5", 173.5, 0.6, 1.5)
ground("Wharf", 175, RIGHT, 0)
coins_row("WharfCoin", 188, 2.6, 3)
# A life before the fight.
item_box("BossBox", 192.5, 0, "ItemHealth")
item_box("BossBox2", 196.0, 0, "ItemHealth")

# ---- enemies ----------------------------------------------------------------------------------
# Few and slow: one of each kind the first level showed, placed where they can be seen coming.

melee("Crawler1", "MeleeCrawlerGreen", 16.0, 0, 0.8, 2.0)
enemy("Gunner1", "ShooterIdleBlue", 42.0, 2.6)
melee("Crawler2", "MeleeCrawlerRust", 84.0, 0, 1.0, 2.5)
enemy("Gunner2", "ShooterIdleSteel", 73.0, 5.0)
melee("Scrapper1", "MeleeScrapperTeal", 110.0, 2.6, 0.8, 1.0)
enemy("Gunner3", "ShooterRunBlue", 124.0, 0, speed=-1.0, maxDistance=4.0)
ledge("TurretPerch", 132.0, 3.0, 1.5)
enemy("Turret1", "Turret4", 132.0, 3.0)

# ---- pets -------------------------------------------------------------------------------------
# Over the warehouse pier, past the wall: three pets with the spread, flame and laser guns.
pet_wave("PetWave1", 82.0, 1.5, ["ItemGun3", "ItemGun5", "ItemGun4"])

# ---- checkpoint, arena and boss ---------------------------------------------------------------

# After the wide water: a restart here skips the first two gaps.
checkpoint(65, 4.0, "CheckpointLevel2")
# The open wharf from 141 to 171, flat and clear: arena table 2.
arena("StartArena1", 144.0, 0, 2)
# On the last wharf the Fortress rolls in from the right.
boss_entry("BossEntry", 189.0, 0, gentler_boss(BOSS, 0.7, 1.5) or BOSS, 2.2)

write("Level2")
