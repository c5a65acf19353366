#!/usr/bin/python3
# Writes the fifth level, the Mine: python3 tools/levels/make_level5.py
# (assets/scenes/Level5.json).
#
# Tunnels under low rock: a jump under a ceiling is short, so the swarms of crawlers and
# scrappers in the galleries are met on the ground and shot, not hopped. Lifts ride up the
# shafts to the coin galleries; open shafts between the tunnels are crossed on girders.
# The Fortress returns, tougher, in the great cavern at the end.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import *  # noqa: E402,F401,F403

MINE = Look("mine", background="#120e0a", wall_tint="#8a7058")

LEFT, RIGHT = -8.0, 232.0
BOSS = "Boss2"
slots = boss_slots(pool_slots(), BOSS, more=1.25)
# Swarms: more wrecks in the air at once.
slots[12] = ("EnemyWreck", 6)
slots[16] = ("Explosion", 6)
begin(MINE, LEFT, RIGHT, "UnlockLevel6", slots=slots, y_max=5.0)

# ---- the tunnels ------------------------------------------------------------------------------

# The adit: open sky, crates, then the first low tunnel with a pair of crawlers.
ground("Adit", LEFT, 40, 0)
box("Crate1", 6, 0, 2)
box("Crate2", 7, 0, 2)
item_box("ItemBox1", 11, 0, "ItemGun2")
ceiling("Roof1", 16, 38, 3.8)
coins_row("TunnelCoin1", 20, 0, 10, spacing=1.5)
wall("Prop1", 30, 0, 1.2)

# The first shaft: a girder across; past it a cage up to a coin gallery.
ledge("ShaftLedge1", 41.5, 0.4, 1.5)
# The cage waits high enough to walk under and rides up to the coin gallery.
lift("Cage1", 46.5, 2.5, dx=0.0, dy=4.0, total_time=3.0, sleep_time=1.5)
ledge("Gallery1", 50.5, 6.5, 3)
coins_row("GalleryCoin1", 49.7, 6.5, 3, big_every=3)

# The second tunnel: a swarm of crawlers, a low prop, a pet wave where the rock opens.
ground("Drift1", 43, 98.5, 0)
ceiling("Roof2", 53, 72, 3.6)
wall("Prop2", 62, 0, 1.2)
box("Crate3", 68, 0, 3)
item_box("ItemBox2", 76, 0, "ItemHealth")
spikes("Rubble1", 82, 0, 2.5)
ledge("Ledge1", 88, 2.6, 4)
coins_row("LedgeCoin1", 86.6, 2.6, 4)

# The sump: a crumbling plank flush with the floor across it; jump it if the plank is gone.
water("Sump", 98.5, 101.5, tint="#2c4a50")
platform("Plank1", "CrumblePlatform", 100.0, 0)
coins_row("PlankCoin", 99.2, 1.2, 3, big_every=3)
ground("Drift2", 101.5, 132, 0)
ceiling("Roof3", 104, 116, 3.8)
wall("Prop3", 110, 0, 1.2)
box("Crate4", 118, 0, 2)
box("Crate5", 119, 0, 2)
# The second shaft's cage, up to a gallery with a gunner and the flame gun.
lift("Cage2", 123.5, 2.5, dx=0.0, dy=4.0, total_time=3.0, sleep_time=1.5)
ledge("Gallery2", 128.0, 6.5, 4)
coins_row("GalleryCoin2", 126.6, 6.5, 4, big_every=4)
item_box("GalleryBox", 129.4, 6.5, "ItemGun5")

# The sorting hall: open, flat, wide: arena table 5.
ledge("ShaftLedge3", 134.0, 0.4, 2)
ground("Hall", 136, 178, 0)

# The great cavern: one more shaft, then the Fortress's floor under a high roof.
ledge("ShaftLedge4", 180.0, 0.4, 2)
ground("Cavern", 182, RIGHT, 0)
# A life before the fight.
item_box("BossBox", 186, 0, "ItemHealth")
ledge("CavernLedge1", 199, 3.0, 3)
ledge("CavernLedge2", 210, 3.0, 3)

# ---- enemies ----------------------------------------------------------------------------------
# Swarms in the tunnels: walkers two and three together, each pacing its own stretch.

melee("Crawler1", "MeleeCrawlerGreen", 24.0, 0, 1.2, 2.0)
melee("Crawler2", "MeleeCrawlerRust", 27.0, 0, 1.0, 2.0)
melee("Crawler3", "MeleeCrawlerGreen", 54.0, 0, 1.4, 2.5)
melee("Crawler4", "MeleeCrawlerRust", 57.0, 0, 1.1, 2.5)
melee("Scrapper1", "MeleeScrapperTeal", 66.0, 0, 1.2, 2.5)
melee("Scrapper2", "MeleeScrapperRed", 88.0, 2.6, 1.0, 1.4)
melee("Bruiser1", "MeleeBruiserPurple", 96.0, 0, 0.9, 1.5)
melee("Crawler5", "MeleeCrawlerGreen", 106.0, 0, 1.4, 2.5)
melee("Crawler6", "MeleeCrawlerRust", 112.0, 0, 1.2, 2.5)
melee("Scrapper3", "MeleeScrapperRed", 114.0, 0, 1.0, 2.0)
enemy("Gunner1", "ShooterIdleSteel", 127.0, 6.5)
# Back from the shaft's edge: the hop onto the girder is not made under its fire.
enemy("Turret1", "Turret5", 126.0, 0)

# ---- pets -------------------------------------------------------------------------------------
pet_wave("PetWave1", 78.0, 1.5, ["ItemGun3", "ItemGun4", "ItemGun5"])

# ---- checkpoint, arena and boss ---------------------------------------------------------------

checkpoint(121, 4.4, "CheckpointLevel5")
arena("StartArena1", 141.0, 0, 5)
# The Boss2 of an earlier level, with more health and quicker skills.
boss_entry("BossEntry", 195.0, 0, tougher_boss(BOSS, 1.1, 0.9) or BOSS, 2.2)

write("Level5")
