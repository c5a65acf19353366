#!/usr/bin/python3
# Writes the sixth and last level, the Reactor: python3 tools/levels/make_level6.py
# (assets/scenes/Level6.json).
#
# Everything the campaign taught, closer together: coolant gaps with lifts and sinking
# plates, crumbling catwalks over spike grilles, turrets covering the jumps, swarms under
# low ducts, and gunners on every landing. Every hard stretch has a fixed way through and a
# pick-up before it. The Warhead returns, tougher, at the core.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import *  # noqa: E402,F401,F403

REACTOR = Look("reactor", background="#04140e", wall_tint="#b0d8d0")

LEFT, RIGHT = -8.0, 241.0
BOSS = "Boss3"
slots = boss_slots(pool_slots(), BOSS, more=1.5)
slots[0] = ("EnemyBullet", 16)
slots[17] = ("EnemyBullet4", 10)
slots[21] = ("EnemyBullet5", 16)
slots[12] = ("EnemyWreck", 5)
slots[16] = ("Explosion", 6)
# The last level writes the key a seventh would have: the map shows the campaign done.
begin(REACTOR, LEFT, RIGHT, "UnlockLevel7", slots=slots)

COOLANT = "#30d0a0"

# ---- the decks --------------------------------------------------------------------------------

# The intake deck: a pick-up first, a crumbling catwalk of coins, a grille of spikes.
ground("Deck1", LEFT, 30, 0)
item_box("ItemBox1", 5, 0, "ItemGun3")
box("Crate1", 7, 0, 2)
platform("Catwalk1", "CrumblePlatform", 11.5, 2.6)
coins_row("CatwalkCoin1", 10.7, 2.6, 3)
spikes("Grille1", 16, 0, 3)
wall("Valve1", 23, 0, 2)
ledge("TurretPerch1", 21.0, 4.0, 1.5)

# The first coolant channel: a lift across high up, fixed stepping plates low down.
water("Coolant1", 30, 40, tint=COOLANT)
ledge("Plate1", 32.2, 0.4, 1.5)
ledge("Plate2", 35.0, 0.9, 1.5)
ledge("Plate3", 37.8, 0.4, 1.5)
# The lift rides high enough to leave the plates' hops clear: a pad on the deck reaches it.
pad("Pad0", 27.0, 0)
lift("Lift1", 31.5, 4.4, dx=7.0, total_time=4.0, sleep_time=0.8)
coins_row("LiftCoin1", 32.0, 5.4, 7, big_every=7)

# The turbine hall: walls, a pad to the gantry, gunners and a swarm.
ground("Deck2", 40, 92, 0)
wall("Valve2", 46, 0, 2.2)
spikes("Grille2", 52, 0, 2.5)
coins_row("GrilleCoin", 51.2, 2.6, 3)
pad("Pad1", 58, 0)
ledge("Gantry1", 63, 5.4, 6)
coins_row("GantryCoin", 60.6, 5.4, 7, big_every=7)
box("GantryCrate", 65.5, 5.4, 4)
item_box("ItemBox2", 70, 0, "ItemHealth")
ceiling("Duct1", 74, 90, 3.6)
wall("Strut1", 82, 0, 1.2)

# The second channel: one fixed plate across.
water("Coolant2", 92, 97, tint=COOLANT)
ledge("Plate4", 94.5, 0.4, 1.5)
coins_row("PlateCoin", 94.1, 2.2, 2)

# The control level: raised floor, a grille, a crumbling catwalk, a turret on a perch.
ground("Deck3", 97, 134, 1)
box("Crate2", 102, 1, 2)
box("Crate3", 103, 1, 2)
spikes("Grille3", 110, 1, 3)
platform("Catwalk2", "CrumblePlatform", 115, 3.6)
coins_row("CatwalkCoin2", 114.2, 3.6, 3)
ledge("TurretPerch2", 118.0, 4.2, 1.5)
wall("Valve3", 124, 1, 2)
item_box("ItemBox3", 130, 1, "ItemGun4")

# A drop to the containment floor over a channel on a sinking plate (or jump it), then the
# wide floor of the last arena.
water("Coolant3", 134, 137, tint=COOLANT)
platform("Sink1", "SinkingPlatform", 135.5, 0.4)
coins_row("SinkCoin1", 134.7, 1.6, 3, big_every=3)
ground("Deck4", 137, 180, 0)

# The core: a channel with a lift and plates, then the Warhead's floor.
water("Coolant4", 180, 186, tint=COOLANT)
ledge("Plate6", 181.8, 0.4, 1.5)
ledge("Plate7", 184.4, 0.6, 1.5)
pad("Pad2", 178.5, 0)
lift("Lift2", 181.7, 4.4, dx=3.6, total_time=3.0, sleep_time=0.8)
coins_row("LiftCoin2", 181.7, 5.4, 4)
ground("Core", 186, RIGHT, 0)
item_box("ItemBox4", 197, 0, "ItemHealth")
item_box("BossBox", 201, 0, "ItemHealth")
ledge("CoreLedge1", 212, 3.2, 3)
ledge("CoreLedge2", 222, 3.6, 3)

# ---- enemies ----------------------------------------------------------------------------------
# The most and the fastest of the campaign, but never two threats at one jump's landing.

melee("Crawler1", "MeleeCrawlerRust", 11.0, 0, 1.4, 1.5)
enemy("Turret1", "Turret4", 21.0, 4.0)
enemy("Gunner1", "ShooterIdleSteel", 44.0, 0)
melee("Scrapper1", "MeleeScrapperRed", 55.5, 0, 1.4, 1.5)
# Past the life box on the deck, in sight from the gantry: on the gantry itself it stood where the
# bounce pad lands the hero, above the top of the screen at the launch.
enemy("Gunner2", "ShooterIdleBlue", 72.0, 0)
melee("Crawler2", "MeleeCrawlerGreen", 77.0, 0, 1.5, 2.5)
melee("Crawler3", "MeleeCrawlerRust", 79.5, 0, 1.3, 2.0)
melee("Scrapper2", "MeleeScrapperTeal", 86.0, 0, 1.3, 2.5)
melee("Bruiser1", "MeleeBruiserSteel", 106.0, 1, 1.1, 2.0)
enemy("Turret2", "Turret4", 118.0, 4.2)
enemy("Gunner3", "ShooterRunSteel", 120.0, 1, speed=-1.5, maxDistance=4.0)
enemy("Gunner4", "ShooterRunYellow", 129.0, 1, speed=-1.4, maxDistance=4.0)
enemy("Turret3", "Turret5", 176.5, 0)
melee("Bruiser2", "MeleeBruiserPurple", 203.0, 0, 1.0, 2.0)
# The last stretch is the campaign's hardest: a gunner holds the core's door.
enemy("Gunner5", "ShooterIdleSteel", 191.0, 0)

# ---- pets -------------------------------------------------------------------------------------
pet_wave("PetWave1", 48.5, 1.5, ["ItemGun5", "ItemGun4", "ItemGun3", "ItemHealth"])
pet_wave("PetWave2", 140.0, 1.5, ["ItemGun2", "ItemGun5"])

# ---- checkpoint, arena and boss ---------------------------------------------------------------

checkpoint(99, 5.0, "CheckpointLevel6")
arena("StartArena1", 146.0, 0, 6)
# The Boss3 of an earlier level, with more health and quicker skills.
boss_entry("BossEntry", 206.0, 0, tougher_boss(BOSS, 2.0, 0.5) or BOSS, 2.4)

write("Level6")
