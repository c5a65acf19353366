#!/usr/bin/python3
# Writes the first level as a map of the editor: python3 tools/levels/make_level1.py
# (assets/scenes/Level1.tmx, which the editor opens, and Level1.tmj, which the game plays;
# --scene prints the scene the level was laid out as, for comparing).
#
# The level is laid out here rather than by hand so that ground, ledges and
# their pictures stay in step: every ledge and wall is one box collider with its
# tiled pictures; a stretch of ground is a row of short boxes under one picture.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import *  # noqa: E402,F401,F403  (tools/levels/levelkit.py, beside this file)

# ---- services, camera, backdrops, pool, player and interface --------------------------------

# After the last crate (x 144) comes the wave arena, ARENA_YARD units of flat floor from x 146,
# then the boss arena, to the right edge.
ARENA_YARD = 32.0
LEFT, RIGHT = -8.0, 178.0 + ARENA_YARD
slots = boss_slots(pool_slots(), "Boss1")
begin(YARD, LEFT, RIGHT, "UnlockLevel2", slots=slots)

# ---- the level -----------------------------------------------------------------------------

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

# The yard: a crawler on the open run after the crates, a scrapper pacing the coin ledge.
melee("Crawler1", "MeleeCrawlerGreen", 22.0, 0, 1.0, 1.6)
melee("Scrapper1", "MeleeScrapperRed", 17.8, 2.6, 1.0, 2.4)
# A gunner standing guard over the high crate, where the bounce pad lands.
enemy("Gunner1", "ShooterIdleSteel", 59.2, 5.2)
# The pit: an aiming turret on a perch over its far edge; a jump from the ground brings the gun to it.
ledge("TurretPerch", 72.2, 3.0, 1.5)
# It wakes within 5.5 units: in view, and quiet over the checkpoint past the pit (with the
# turrets' own 9 it shot a hero restarting there in the back at once).
enemy("Turret1", "Turret4", 72.2, 3.0, radar=5.5)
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
pet_wave("PetWave1", 44.0, 1.5, ["ItemGun4", "ItemGun5", "ItemGun3"])


# ---- the boss ------------------------------------------------------------------------------
# Kept in one block: the end yard's fight. The player's trigger clones the boss 17 units to the
# right of its entry zone, at the zone's height: the zone's y is where the boss's centre stands.
# Past the last crate the hero meets the Crusher, parked near the right edge of the end yard.
boss_entry("BossEntry", 147.0 + ARENA_YARD, 1, "Boss1", 2.0)

# ---- the arena --------------------------------------------------------------------------

# The stretch between the last crate and the boss yard holds the first arena: two waves of four
# walkers (table 1). Its gates stand at ARENA_X - 2.5 and ARENA_X + 26.5, inside ARENA_YARD.
ARENA_X = 149.0
ARENA_FLOOR = 1.0
arena("StartArena1", ARENA_X, ARENA_FLOOR, 1)

# ---- the lessons ---------------------------------------------------------------------------

# Each control where it is first needed, in the keys, pad buttons or on-screen buttons the player
# uses, until done: running from the start, shooting at the first crates, jumping before the
# ledge and the crawler, auto fire on the run to the pets' wave, the pad under the high girder.
teach("Run", LEFT, 5.0, "TO RUN")
teach("Shoot", 5.0, 14.0, "TO SHOOT: CRATES HOLD COINS")
teach("Jump", 14.0, 31.0, "TO JUMP")
teach("Auto", 34.0, 45.0, "AUTO FIRE: THE GUN KEEPS FIRING")
teach("Bounce", 53.0, 57.5, "RUN ONTO THE PAD TO BOUNCE UP")

# ---- the checkpoint ------------------------------------------------------------------------

# Past the pit and its turret, before the stairs: a restart here skips the warm-up and the traps.
# The level map names the same key on the first level's button (paid start at the checkpoint).
checkpoint(78, 4.0, "CheckpointLevel1")

if "--scene" in sys.argv:
    print(scene())
else:
    write_map("Level1")
