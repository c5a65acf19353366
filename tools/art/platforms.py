"""Level furniture on the 32-pixel grid: ground, ledges, catwalks, special
platforms, walls, bounce pads, hazards and the checkpoint flag.

Tiles meant to repeat have no outline on the edges where they meet their
neighbours, and every detail is placed modulo the tile width.
"""
import math

from pix import (Canvas, OUT, STEEL, GUNMETAL, RED, YELLOW, ORANGE, CYAN, RUST, GREEN, BLACKS, NAVY, TEAL,
                 WOOD, darker, mix, dither_mask)
import registry as R

CONCRETE = [(70, 62, 82), (96, 88, 108), (124, 116, 136), (156, 148, 166)]


def hazard(c, mask):
    ys, xs = mask.nonzero()
    for y, x in zip(ys, xs):
        c.px(x, y, YELLOW[2] if (x + y) % 8 < 4 else BLACKS[1])


def fill_pattern(c, y0, y1, x0=0, x1=31):
    # staggered concrete blocks with a few rust streaks; repeats every 32 px
    c.fill(c.m_rect(x0, y0, x1, y1), CONCRETE[1])
    for row, y in enumerate(range(y0, y1 + 1, 8)):
        off = 0 if row % 2 == 0 else 16
        c.fill(c.m_rect(x0, y, x1, y) & c.m_rect(0, y0, 999, y1), CONCRETE[0])
        c.fill(c.m_rect(x0, y + 1, x1, y + 1) & c.m_rect(0, y0, 999, y1), CONCRETE[2])
        for bx in (off, off + 16):
            bx %= 32
            c.fill(c.m_rect(bx, y, bx, y + 7) & c.m_rect(x0, y0, x1, y1), CONCRETE[0])
            c.fill(c.m_rect(bx + 1, y + 1, bx + 1, y + 7) & c.m_rect(x0, y0, x1, y1), CONCRETE[2])
    for (x, y) in ((6, 4), (22, 13), (13, 21), (27, 27)):
        if y0 <= y0 + y <= y1:
            c.px(x, y0 + y, CONCRETE[3])
            c.px(x + 1, y0 + y, CONCRETE[2])
    # a rust drip
    for y in range(y0 + 2, min(y1, y0 + 10)):
        c.px(9, y, RUST[1] if y % 3 else RUST[0])


def ground_top(edge=None):
    c = Canvas(32, 32)
    fill_pattern(c, 10, 31)
    deck = c.m_rect(0, 0, 31, 9)
    c.fill(deck, STEEL[1])
    c.fill(c.m_rect(0, 0, 31, 0), OUT)
    c.fill(c.m_rect(0, 1, 31, 1), STEEL[3])
    c.fill(c.m_rect(0, 2, 31, 2), STEEL[2])
    c.fill(c.m_rect(0, 8, 31, 8), STEEL[0])
    c.fill(c.m_rect(0, 9, 31, 9), OUT)
    c.fill(c.m_rect(15, 2, 15, 8), STEEL[0])
    c.fill(c.m_rect(16, 2, 16, 8), STEEL[2])
    for x in (4, 11, 20, 27):
        c.rivet(x, 4)
    # shadow under the deck
    c.fill(c.m_rect(0, 10, 31, 11), CONCRETE[0])
    if edge == "left":
        c.fill(c.m_rect(0, 0, 0, 31), OUT)
        c.fill(c.m_rect(1, 1, 1, 8), STEEL[3])
    if edge == "right":
        c.fill(c.m_rect(31, 0, 31, 31), OUT)
        c.fill(c.m_rect(30, 1, 30, 8), STEEL[0])
    return c


def ground_fill(edge=None):
    c = Canvas(32, 32)
    fill_pattern(c, 0, 31)
    if edge == "left":
        c.fill(c.m_rect(0, 0, 0, 31), OUT)
    if edge == "right":
        c.fill(c.m_rect(31, 0, 31, 31), OUT)
    return c


# Water is drawn pale and see-through: a level's tint gives it its colour (harbour blue, sump
# grey, reactor coolant green) and the backdrop shows faintly through it.
WATER = [(150, 170, 196), (196, 212, 230), (226, 236, 246), (255, 255, 255)]


def water_top():
    c = Canvas(32, 32)
    c.fill(c.m_rect(0, 10, 31, 31), WATER[1], 200)
    # A wave crest along the surface, two crests per tile, foam on their tops.
    for x in range(32):
        y = 9 + (1 if (x // 4) % 4 in (1, 2) else 0) + (1 if (x // 4) % 4 == 2 else 0) - (1 if (x // 4) % 4 == 0 else 0)
        c.fill(c.m_rect(x, y, x, 11), WATER[2], 220)
        c.px(x, y, WATER[3], 240)
    for x0, y in ((3, 17), (19, 22), (9, 27)):
        c.fill(c.m_rect(x0, y, x0 + 6, y), WATER[2], 210)
        c.fill(c.m_rect(x0 + 1, y + 1, x0 + 5, y + 1), WATER[0], 200)
    return c


def water_fill():
    c = Canvas(32, 32)
    c.fill(c.m_rect(0, 0, 31, 31), WATER[0], 215)
    for x0, y in ((5, 6), (21, 13), (11, 21), (25, 28)):
        c.fill(c.m_rect(x0, y, x0 + 5, y), WATER[1], 215)
    return c


def girder(w, h=24, ramp=RUST, ends=True):
    c = Canvas(w, h)
    top = c.m_rect(0, 0, w - 1, 5)
    c.paint(top, STEEL, edge=OUT if ends else None)
    body = c.m_rect(2 if ends else 0, 6, w - 3 if ends else w - 1, h - 5)
    c.fill(body, ramp[0])
    # truss diagonals repeat every 16 px
    for x in range(0, w, 16):
        c.line(x, h - 6, x + 8, 7, ramp[2])
        c.line(x + 8, 7, x + 16, h - 6, ramp[2])
        c.line(x + 1, h - 6, x + 9, 7, ramp[1])
    bot = c.m_rect(0, h - 5, w - 1, h - 1)
    c.paint(bot, ramp, edge=OUT if ends else None)
    for x in range(4, w - 2, 8):
        c.rivet(x, 2)
    if not ends:
        for y in (0, h - 5, 5, h - 1):
            c.fill(c.m_rect(0, y, w - 1, y), OUT)
    else:
        c.ring(c.m_rect(2, 5, w - 3, h - 5), OUT)
    return c


def catwalk(w):
    # thin one-way grating: you can jump up through it
    c = Canvas(w, 12)
    c.fill(c.m_rect(0, 0, w - 1, 3), YELLOW[1])
    c.fill(c.m_rect(0, 0, w - 1, 0), OUT)
    c.fill(c.m_rect(0, 1, w - 1, 1), YELLOW[3])
    c.fill(c.m_rect(0, 3, w - 1, 3), OUT)
    for x in range(0, w, 4):
        c.fill(c.m_rect(x, 4, x + 1, 8), GUNMETAL[1])
        c.px(x, 4, GUNMETAL[2])
    c.fill(c.m_rect(0, 8, w - 1, 9), GUNMETAL[1])
    c.fill(c.m_rect(0, 10, w - 1, 10), OUT)
    for x in range(0, w, 16):
        c.fill(c.m_rect(x + 7, 4, x + 8, 11), GUNMETAL[0])
    return c


def lift(frame, ramp=TEAL, kind="move"):
    c = Canvas(96, 24)
    c.paint(c.m_rrect(0, 0, 95, 13, 2), ramp)
    c.paint(c.m_rrect(6, 13, 89, 21, 2), GUNMETAL)
    hazard(c, c.m_rect(10, 15, 85, 18))
    for x in range(5, 92, 10):
        c.rivet(x, 4)
    if kind == "move":
        # running lights
        for k, x in enumerate(range(14, 84, 14)):
            on = (k + frame) % 3 == 0
            c.fill(c.m_rect(x, 9, x + 3, 10), CYAN[3] if on else CYAN[0])
    else:
        # weights hanging under a sinking plate
        for x in (20, 70):
            c.paint(c.m_rect(x, 19, x + 6, 23), BLACKS)
    return c


def crumble(frame):
    c = girder(96, 24, RUST)
    if frame == 0:
        return c
    import random
    rnd = random.Random(frame)
    out = Canvas(96, 24)
    # cracks widen into falling chunks
    cuts = [24, 47, 71]
    for i, x0 in enumerate([0] + cuts):
        x1 = (cuts + [96])[i]
        piece = Canvas(96, 24)
        m = piece.m_rect(x0, 0, x1 - 1, 23)
        piece.a[m] = c.a[m]
        dy = (frame - 1) * (2 + i % 2) + (frame - 1) ** 2
        rot = 0 if frame < 3 else (i - 1.5) * 2
        out.blit(piece, int(rot), int(dy))
        # crack marks
        if frame == 1 and x0 > 0:
            for y in range(0, 20, 3):
                out.px(x0 + (y // 3) % 2, y + rnd.randint(0, 1), OUT)
    for k in range(frame * 3):
        out.px(rnd.randint(0, 95), rnd.randint(14, 23), RUST[2])
    return out


def wall(top=False):
    c = Canvas(32, 32)
    c.fill(c.m_rect(0, 0, 31, 31), GUNMETAL[1])
    c.fill(c.m_rect(0, 0, 0, 31), OUT)
    c.fill(c.m_rect(31, 0, 31, 31), OUT)
    c.fill(c.m_rect(1, 0, 2, 31), GUNMETAL[2])
    c.fill(c.m_rect(29, 0, 30, 31), GUNMETAL[0])
    c.fill(c.m_rect(3, 15, 28, 16), GUNMETAL[0])
    c.fill(c.m_rect(3, 17, 28, 17), GUNMETAL[2])
    for y in (4, 24):
        c.rivet(6, y)
        c.rivet(24, y)
    c.fill(c.m_rect(12, 4, 19, 11), GUNMETAL[0])
    for y in range(5, 11, 2):
        c.fill(c.m_rect(13, y, 18, y), BLACKS[1])
    if top:
        c.fill(c.m_rect(0, 0, 31, 3), YELLOW[2])
        hazard(c, c.m_rect(1, 1, 30, 3))
        c.fill(c.m_rect(0, 0, 31, 0), OUT)
        c.fill(c.m_rect(0, 4, 31, 4), OUT)
    return c


def bounce(squash):
    c = Canvas(32, 24)
    c.paint(c.m_rrect(1, 17, 30, 23, 2), GUNMETAL)
    hazard(c, c.m_rect(4, 19, 27, 21))
    top = 6 + squash
    # spring coils
    for y in range(top + 4, 17, max(2, 3 - squash // 3)):
        c.fill(c.m_rect(9, y, 22, y), STEEL[2])
        c.px(9, y, OUT)
        c.px(22, y, OUT)
    c.paint(c.m_rrect(3, top, 28, top + 4, 2), GREEN)
    c.fill(c.m_rect(7, top + 1, 24, top + 1), GREEN[3])
    return c


def spikes():
    c = Canvas(32, 16)
    c.paint(c.m_rect(0, 12, 31, 15), GUNMETAL, edge=None)
    c.fill(c.m_rect(0, 15, 31, 15), OUT)
    c.fill(c.m_rect(0, 12, 31, 12), OUT)
    for x in range(0, 32, 8):
        m = c.m_poly([(x, 12), (x + 3.5, 1), (x + 7.5, 12)])
        c.paint(m, STEEL)
        c.px(x + 3, 2, (255, 255, 255))
    return c


def saw(frame):
    c = Canvas(32, 32)
    pts = []
    for k in range(24):
        a = frame * math.pi / 24 + k * math.pi / 12
        r = 15 if k % 2 == 0 else 11.5
        pts.append((15.5 + math.cos(a) * r, 15.5 + math.sin(a) * r))
    c.paint(c.m_poly(pts), STEEL)
    c.paint(c.m_circle(15.5, 15.5, 8), GUNMETAL)
    for k in range(3):
        a = frame * math.pi / 6 + k * 2 * math.pi / 3
        c.fill(c.m_circle(15.5 + math.cos(a) * 4.5, 15.5 + math.sin(a) * 4.5, 1.4), BLACKS[1])
    c.paint(c.m_circle(15.5, 15.5, 2.5), RED, bevel=False)
    return c


def flag(state, frame=0):
    c = Canvas(32, 64)
    c.paint(c.m_rrect(6, 57, 25, 63, 2), GUNMETAL)
    c.paint(c.m_rect(14, 4, 17, 58), STEEL)
    c.paint(c.m_circle(15.5, 4, 3), YELLOW)
    if state == "down":
        # furled flag near the foot of the pole, lamp off
        c.paint(c.m_poly([(18, 42), (26, 44), (25, 52), (18, 54)]), RED, bevel=False)
        c.fill(c.m_rect(10, 59, 12, 60), RED[0])
    else:
        wave = [0, 1, 2, 1][frame]
        pts = [(18, 6), (30, 8 + wave), (29, 14 + wave), (30, 20 + wave), (18, 22)]
        c.paint(c.m_poly(pts), RED)
        # bolt emblem on the flag
        c.fill(c.m_rect(22, 12 + wave // 2, 25, 15 + wave // 2), YELLOW[2])
        c.px(22, 12 + wave // 2, YELLOW[3])
        c.fill(c.m_rect(10, 59, 12, 60), GREEN[3])
    return c


def make():
    R.save("platforms/ground_top", ground_top(), "Ground surface tile (steel deck over concrete), tiles horizontally", "top row is the walking surface")
    R.save("platforms/ground_top_left", ground_top("left"), "Ground surface, left end")
    R.save("platforms/ground_top_right", ground_top("right"), "Ground surface, right end")
    R.save("platforms/ground_fill", ground_fill(), "Ground fill under the surface, tiles both ways")
    R.save("platforms/ground_fill_left", ground_fill("left"), "Ground fill, left edge")
    R.save("platforms/ground_fill_right", ground_fill("right"), "Ground fill, right edge")
    R.save("platforms/ledge", girder(96), "Solid floating ledge, 3 units wide (rust girder)")
    R.save("platforms/ledge_small", girder(64), "Solid floating ledge, 2 units wide")
    R.save("platforms/ledge_mid", girder(32, ends=False), "Ledge middle piece, tiles horizontally")
    R.save("platforms/oneway", catwalk(32), "Thin one-way catwalk, tiles horizontally", "top 4 rows are the surface")
    R.save("platforms/oneway_wide", catwalk(96), "Thin one-way catwalk, 3 units")
    R.anim("platforms/moving", [lift(i) for i in range(3)], 6, "Moving lift platform, 3 units (running lights)")
    R.save("platforms/sinking", lift(0, ORANGE, "sink"), "Sinking platform, 3 units (sinks when stood on)")
    R.anim("platforms/crumble", [crumble(i) for i in range(4)], 8,
           "Crumbling platform: 0 intact, 1 cracked (Platform_Fall), 2 breaking (Platform_fall2), 3 falling apart (Platform_fall3)")
    R.save("platforms/wall", wall(), "Steel wall block, tiles vertically (tag Platform5)")
    R.save("platforms/wall_top", wall(True), "Wall block with a hazard-striped cap")
    R.anim("platforms/bounce_idle", [bounce(0), bounce(1)], 3, "Bounce pad at rest", "bottom row = ground")
    R.anim("platforms/bounce_fire", [bounce(7), bounce(-3), bounce(-1), bounce(0)], 16, "Bounce pad launching", "as bounce_idle")
    R.save("platforms/water_top", water_top(), "Water surface with wave crests, pale to take a tint, see-through; tiles horizontally",
           "crest at rows 8-11; no collider: a fall through water reaches the kill zones")
    R.save("platforms/water_fill", water_fill(), "Water body under the surface, pale, see-through; tiles both ways")
    R.save("platforms/spikes", spikes(), "Spike strip trap, tiles horizontally", "bottom row = ground")
    R.anim("platforms/saw", [saw(i) for i in range(4)], 16, "Spinning saw blade trap")
    R.save("platforms/checkpoint_down", flag("down"), "Checkpoint marker before it is reached (flag furled)", "pole foot on the bottom row")
    R.anim("platforms/checkpoint_up", [flag("up", i) for i in range(4)], 6, "Checkpoint marker reached (flag raised, waving)", "as checkpoint_down")
