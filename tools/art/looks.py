"""The looks of the later levels: for each a sky, a far and a near backdrop layer
(512 px wide, exactly tileable, like the yard's in backdrops.py) and its own ground,
fill and ledge tiles (32 px grid, repeating like platforms.py's).

  docks     bright harbour day: sea, container ships, gantry cranes; plank decks
  foundry   smoke-red dusk: stacks, blast furnaces, ladles; iron plate with glowing seams
  rooftops  night: stars, moon, a lit city; tar roofs over brick
  mine      underground: rock vault, timber trestles, lanterns, carts; packed earth
  reactor   green glow: cooling towers, a dome, pylons; white panels, hazard stripes

Sprites go to backdrops/<look>/{sky,far,near} and platforms/<look>/{ground_top,
ground_fill,ledge_mid}. The yard keeps its own names (backdrops/sky, ...).
"""
import math
import random

from pix import Canvas, OUT, GUNMETAL, ORANGE, YELLOW, TEAL, WOOD, BLACKS, mix
from backdrops import fold, gradient, clouds, W, H
import registry as R


# ---- shared pieces ---------------------------------------------------------------------------

def periodic_heights(x, base, a1, k1, a2, k2, phase=0.0):
    """A skyline height that repeats every W pixels, so folded strips line up."""
    u = (x - W) / W * 2 * math.pi
    return base + a1 * math.sin(u * k1 + phase) + a2 * math.sin(u * k2 + 1 + phase)


def lit_windows(strip, rnd, x0, y0, x1, y1, color, density, step=(12, 14), size=(5, 6)):
    for wy in range(int(y0), int(y1) - size[1], step[1]):
        for wx in range(int(x0), int(x1) - size[0], step[0]):
            if rnd.random() < density:
                strip.fill(strip.m_rect(wx, wy, wx + size[0] - 1, wy + size[1] - 1), color)


# ---- docks -----------------------------------------------------------------------------------

def docks_sky():
    c = gradient((70, 150, 222), (214, 236, 244), 1.1)
    clouds(c, 31, (252, 252, 255), (222, 232, 244), 7, 20, 100)
    # gulls
    for x, y in ((80, 60), (96, 52), (300, 80), (420, 40)):
        c.line(x - 4, y - 2, x, y, (60, 70, 90))
        c.line(x, y, x + 4, y - 2, (60, 70, 90))
    return c


def docks_far():
    rnd = random.Random(32)
    strip = Canvas(3 * W, H)
    sea_top = H - 46
    hull = (70, 88, 120)
    crane = (96, 118, 150)
    crane_l = (126, 148, 178)
    box_cols = [(150, 86, 78), (90, 120, 150), (160, 140, 86), (96, 136, 110)]
    x = W - 80
    ship = True
    while x < 2 * W + 80:
        ship = not ship
        if ship:
            # a container ship: hull, bridge and a deck of boxes
            w = rnd.randint(130, 180)
            strip.fill(strip.m_poly([(x, sea_top - 18), (x + w, sea_top - 18), (x + w - 12, sea_top + 4),
                                     (x + 10, sea_top + 4)]), hull)
            strip.fill(strip.m_rect(x + 8, sea_top - 20, x + w - 4, sea_top - 18), (190, 70, 60))
            bx = x + 10
            while bx < x + w - 40:
                rows = rnd.randint(1, 3)
                col = box_cols[rnd.randrange(len(box_cols))]
                strip.fill(strip.m_rect(bx, sea_top - 18 - rows * 8, bx + 14, sea_top - 19), col)
                bx += 16
            strip.fill(strip.m_rect(x + w - 36, sea_top - 52, x + w - 16, sea_top - 19), (200, 206, 214))
            lit_windows(strip, rnd, x + w - 34, sea_top - 48, x + w - 18, sea_top - 40, (90, 110, 140), 0.9, (5, 6),
                        (3, 3))
            strip.fill(strip.m_rect(x + w - 28, sea_top - 66, x + w - 24, sea_top - 52), (180, 70, 60))
            x += w + rnd.randint(20, 60)
        else:
            # a gantry crane: two legs, a boom over the water
            top = sea_top - rnd.randint(110, 140)
            for lx in (x, x + 40):
                strip.fill(strip.m_rect(lx, top, lx + 4, sea_top + 6), crane)
            for yy in range(top + 8, sea_top, 14):
                strip.line(x + 4, yy, x + 40, yy + 14, crane_l)
            strip.fill(strip.m_rect(x - 60, top, x + 80, top + 5), crane)
            strip.fill(strip.m_rect(x - 60, top, x + 80, top), crane_l)
            strip.line(x + 22, top - 26, x - 60, top, crane)
            strip.line(x + 22, top - 26, x + 80, top, crane)
            strip.fill(strip.m_rect(x + 14, top - 30, x + 30, top - 22), crane)
            strip.fill(strip.m_rect(x - 40, top + 5, x - 39, top + 40), (60, 70, 90))
            strip.fill(strip.m_rect(x - 46, top + 40, x - 33, top + 48), box_cols[rnd.randrange(4)])
            x += 120 + rnd.randint(10, 50)
    c = fold(strip)
    # the sea, in front of the hulls
    c.fill(c.m_rect(0, sea_top, W - 1, H - 1), (58, 112, 160))
    for y in range(sea_top + 4, H, 6):
        for x0 in range((y * 37) % 40, W, 40):
            c.fill(c.m_rect(x0, y, x0 + 10, y), (120, 176, 214))
    return c


def docks_near():
    rnd = random.Random(33)
    strip = Canvas(3 * W, H)
    stack = [(120, 60, 56), (60, 90, 128), (150, 120, 60), (70, 110, 90), (110, 70, 110)]
    x = W - 60
    while x < 2 * W + 60:
        w = 64
        rows = rnd.choice((1, 1, 2, 2, 3))
        for r in range(rows):
            col = stack[rnd.randrange(len(stack))]
            y1 = H - 26 - r * 30
            strip.fill(strip.m_rect(x, y1 - 28, x + w - 2, y1), col)
            for rx in range(x + 3, x + w - 3, 5):
                strip.fill(strip.m_rect(rx, y1 - 26, rx, y1 - 2), mix(col, (0, 0, 0), 0.3))
            strip.fill(strip.m_rect(x, y1 - 28, x + w - 2, y1 - 28), mix(col, (255, 255, 255), 0.3))
        x += w + rnd.choice((2, 40, 70, 110))
    # the pier: planks on posts over the water
    strip.fill(strip.m_rect(0, H - 26, 3 * W - 1, H - 20), (92, 62, 44))
    strip.fill(strip.m_rect(0, H - 26, 3 * W - 1, H - 26), (140, 100, 66))
    strip.fill(strip.m_rect(0, H - 19, 3 * W - 1, H - 1), (40, 78, 112))
    for px in range(W, 2 * W, 48):
        strip.fill(strip.m_rect(px, H - 20, px + 6, H - 1), (70, 48, 36))
        strip.fill(strip.m_rect(px + 20, H - 34, px + 28, H - 26), (40, 44, 56))  # bollard
        strip.fill(strip.m_rect(px + 18, H - 36, px + 30, H - 34), (60, 66, 80))
    return fold(strip)


# ---- foundry ---------------------------------------------------------------------------------

def foundry_sky():
    c = gradient((48, 24, 34), (236, 118, 52), 1.6)
    rnd = random.Random(41)
    strip = Canvas(3 * W, H)
    for _ in range(10):
        x = W + rnd.randint(0, W)
        y = rnd.randint(20, 150)
        for j in range(6):
            strip.fill(strip.m_ellipse(x + j * 16, y - (j % 2) * 6, 22, 10), (92, 50, 52))
        strip.fill(strip.m_ellipse(x + 40, y + 6, 50, 5), (120, 64, 56))
    c.blit(fold(strip), 0, 0)
    return c


def foundry_far():
    rnd = random.Random(42)
    strip = Canvas(3 * W, H)
    dark = (70, 36, 40)
    dark_l = (96, 52, 50)
    x = W - 60
    while x < 2 * W + 60:
        kind = rnd.random()
        if kind < 0.45:
            # smokestacks with a glowing lip and a plume
            h = rnd.randint(120, 190)
            w = rnd.randint(12, 18)
            strip.fill(strip.m_poly([(x, H), (x + 3, H - h), (x + w - 3, H - h), (x + w, H)]), dark)
            strip.fill(strip.m_rect(x + 1, H - h, x + w - 1, H - h + 3), (255, 150, 60))
            for yy in range(H - h + 20, H, 24):
                strip.fill(strip.m_rect(x + 2, yy, x + w - 2, yy + 1), dark_l)
            x += w + rnd.randint(8, 30)
        else:
            # a blast furnace: tapered shell, hot mouth, skip hoist
            w = rnd.randint(50, 70)
            h = rnd.randint(80, 120)
            strip.fill(strip.m_poly([(x, H), (x + 10, H - h), (x + w - 10, H - h), (x + w, H)]), dark)
            strip.fill(strip.m_rect(x + 14, H - h - 16, x + w - 14, H - h), dark)
            strip.fill(strip.m_ellipse(x + w / 2, H - 30, 10, 8), (255, 176, 70))
            strip.fill(strip.m_ellipse(x + w / 2, H - 30, 5, 4), (255, 236, 160))
            strip.line(x + w, H - 10, x + w + 40, H - h, dark_l)
            strip.line(x + w + 2, H - 10, x + w + 42, H - h, dark_l)
            x += w + 50 + rnd.randint(0, 20)
    strip.fill(strip.m_rect(0, H - 30, 3 * W - 1, H - 1), (60, 30, 36))
    c = fold(strip)
    return c


def foundry_near():
    rnd = random.Random(43)
    strip = Canvas(3 * W, H)
    iron = (44, 30, 36)
    iron_l = (78, 52, 52)
    # molten channel glowing along the bottom
    strip.fill(strip.m_rect(0, H - 22, 3 * W - 1, H - 1), iron)
    strip.fill(strip.m_rect(0, H - 28, 3 * W - 1, H - 23), (255, 120, 40))
    strip.fill(strip.m_rect(0, H - 27, 3 * W - 1, H - 26), (255, 210, 110))
    for k in range(8):
        x = W + k * 64 + rnd.randint(0, 20)
        # a ladle on a chain from the gantry beam
        strip.fill(strip.m_rect(x + 14, 0, x + 15, H - 120), iron_l)
        strip.fill(strip.m_poly([(x, H - 120), (x + 30, H - 120), (x + 24, H - 92), (x + 6, H - 92)]), iron)
        strip.fill(strip.m_rect(x + 2, H - 122, x + 28, H - 119), (255, 160, 60))
        # girder legs and pipes
        strip.fill(strip.m_rect(x + 44, H - 90, x + 50, H - 28), iron)
        strip.fill(strip.m_rect(x + 44, H - 90, x + 44, H - 28), iron_l)
    strip.fill(strip.m_rect(0, 0, 3 * W - 1, 8), iron)
    strip.fill(strip.m_rect(0, 8, 3 * W - 1, 9), iron_l)
    return fold(strip)


# ---- rooftops at night -----------------------------------------------------------------------

def rooftops_sky():
    c = gradient((8, 10, 34), (58, 44, 96), 1.2)
    rnd = random.Random(51)
    for _ in range(90):
        x, y = rnd.randrange(W), rnd.randrange(H - 60)
        c.px(x, y, (255, 250, 220) if rnd.random() < 0.3 else (170, 170, 210))
    c.fill(c.m_circle(400, 50, 20), (246, 240, 210))
    c.fill(c.m_circle(408, 44, 17), mix((8, 10, 34), (58, 44, 96), 0.1))  # a crescent
    return c


def rooftops_far():
    rnd = random.Random(52)
    strip = Canvas(3 * W, H)
    far = (34, 34, 70)
    near = (24, 24, 52)
    for row, (col, lo, hi, dens) in enumerate(((far, 70, 150, 0.25), (near, 40, 100, 0.4))):
        x = W - 40
        while x < 2 * W + 40:
            w = rnd.randint(24, 56)
            h = rnd.randint(lo, hi)
            strip.fill(strip.m_rect(x, H - h, x + w, H), col)
            lit_windows(strip, rnd, x + 4, H - h + 6, x + w - 2, H, (255, 214, 120) if row else (190, 170, 120),
                        dens, (8, 10), (3, 4))
            if rnd.random() < 0.3:
                strip.fill(strip.m_rect(x + w // 2, H - h - 24, x + w // 2 + 1, H - h), col)
                strip.px(x + w // 2, H - h - 25, (255, 60, 60))
            x += w + rnd.randint(0, 6)
    return fold(strip)


def rooftops_near():
    rnd = random.Random(53)
    strip = Canvas(3 * W, H)
    roof = (18, 18, 36)
    roof_l = (44, 42, 74)
    strip.fill(strip.m_rect(0, H - 40, 3 * W - 1, H - 1), roof)
    strip.fill(strip.m_rect(0, H - 40, 3 * W - 1, H - 39), roof_l)
    x = W
    while x < 2 * W:
        kind = rnd.random()
        if kind < 0.35:
            # a water tower on legs
            strip.fill(strip.m_rect(x, H - 100, x + 34, H - 70), roof)
            strip.fill(strip.m_poly([(x - 2, H - 100), (x + 17, H - 116), (x + 36, H - 100)]), roof)
            for lx in (x + 2, x + 30):
                strip.fill(strip.m_rect(lx, H - 70, lx + 2, H - 40), roof)
            strip.line(x + 4, H - 70, x + 30, H - 42, roof)
            for yy in range(H - 96, H - 70, 6):
                strip.fill(strip.m_rect(x, yy, x + 34, yy), roof_l)
            x += 60
        elif kind < 0.6:
            # an air-conditioning box with its fan
            strip.fill(strip.m_rect(x, H - 58, x + 30, H - 40), roof)
            strip.fill(strip.m_circle(x + 15, H - 49, 6) & ~strip.m_circle(x + 15, H - 49, 4), roof_l)
            x += 44
        elif kind < 0.8:
            # an antenna with a red light
            strip.fill(strip.m_rect(x + 6, H - 120, x + 7, H - 40), roof)
            for yy in range(H - 110, H - 50, 14):
                strip.fill(strip.m_rect(x + 1, yy, x + 12, yy), roof)
            strip.fill(strip.m_rect(x + 5, H - 123, x + 8, H - 120), (255, 70, 60))
            x += 30
        else:
            # a chimney stack and a lit skylight
            strip.fill(strip.m_rect(x, H - 72, x + 12, H - 40), roof)
            strip.fill(strip.m_rect(x + 20, H - 46, x + 44, H - 41), (255, 214, 120))
            x += 56
    return fold(strip)


# ---- mine ------------------------------------------------------------------------------------

def mine_sky():
    c = gradient((22, 16, 14), (82, 60, 44), 0.9)
    rnd = random.Random(61)
    strip = Canvas(3 * W, H)
    # the vault: a jagged rock ceiling with stalactites
    pts = [(W - 40, 0)]
    for x in range(W - 40, 2 * W + 48, 8):
        pts.append((x, periodic_heights(x, 34, 10, 3, 6, 7)))
    pts.append((2 * W + 48, 0))
    strip.fill(strip.m_poly(pts), (64, 46, 36))
    for (x0, y0), (x1, y1) in zip(pts[1:-2], pts[2:-1]):
        strip.line(x0, y0, x1, y1, (96, 70, 52))
    for _ in range(16):
        x = W + rnd.randint(0, W)
        length = rnd.randint(16, 46)
        top = periodic_heights(x, 34, 10, 3, 6, 7)
        strip.fill(strip.m_poly([(x - 5, top - 2), (x + 5, top - 2), (x, top + length)]), (64, 46, 36))
        strip.line(x - 4, top, x, top + length, (96, 70, 52))
    # crystal glints in the rock
    for _ in range(30):
        x, y = W + rnd.randint(0, W), rnd.randint(40, 200)
        strip.fill(strip.m_rect(x, y, x + 1, y + 1), (110, 200, 220))
    c.blit(fold(strip), 0, 0)
    return c


def mine_far():
    rnd = random.Random(62)
    strip = Canvas(3 * W, H)
    rock = (56, 40, 32)
    timber = (86, 58, 36)
    pts = [(W - 64, H)]
    for x in range(W - 64, 2 * W + 80, 12):
        pts.append((x, periodic_heights(x, 150, 24, 2, 14, 5)))
    pts.append((2 * W + 80, H))
    strip.fill(strip.m_poly(pts), rock)
    # timber trestles carrying a rail, and lanterns hanging from them
    for k in range(6):
        x = W + k * 86 + rnd.randint(0, 16)
        top = 120
        for lx in (x, x + 44):
            strip.fill(strip.m_rect(lx, top, lx + 4, H), timber)
        strip.line(x + 4, top + 4, x + 44, H - 10, timber)
        strip.line(x + 44, top + 4, x + 4, H - 10, timber)
        strip.fill(strip.m_rect(x - 20, top - 4, x + 68, top), timber)
        strip.fill(strip.m_rect(x + 22, top, x + 22, top + 12), (40, 30, 26))
        strip.fill(strip.m_circle(x + 22, top + 16, 6), (120, 80, 30))
        strip.fill(strip.m_rect(x + 20, top + 13, x + 24, top + 19), (255, 210, 110))
    return fold(strip)


def mine_near():
    rnd = random.Random(63)
    strip = Canvas(3 * W, H)
    rock = (40, 28, 24)
    rock_l = (70, 50, 40)
    pts = [(W - 64, H)]
    for x in range(W - 64, 2 * W + 80, 16):
        pts.append((x, periodic_heights(x, 200, 14, 3, 8, 8, 0.5)))
    pts.append((2 * W + 80, H))
    strip.fill(strip.m_poly(pts), rock)
    for (x0, y0), (x1, y1) in zip(pts[1:-2], pts[2:-1]):
        strip.line(x0, y0, x1, y1, rock_l)
    # rails with a cart or two
    strip.fill(strip.m_rect(0, H - 24, 3 * W - 1, H - 22), (110, 110, 120))
    for sx in range(W, 2 * W, 12):
        strip.fill(strip.m_rect(sx, H - 21, sx + 6, H - 18), (80, 56, 36))
    for k in range(3):
        x = W + 40 + k * 170 + rnd.randint(0, 30)
        strip.fill(strip.m_poly([(x, H - 50), (x + 44, H - 50), (x + 38, H - 28), (x + 6, H - 28)]), (74, 64, 66))
        strip.fill(strip.m_rect(x, H - 50, x + 44, H - 48), (110, 100, 104))
        strip.fill(strip.m_ellipse(x + 22, H - 52, 18, 6), (60, 48, 40))  # ore heaped in it
        for wx in (x + 10, x + 34):
            strip.fill(strip.m_circle(wx, H - 26, 4), (40, 36, 40))
    return fold(strip)


# ---- reactor ---------------------------------------------------------------------------------

def reactor_sky():
    c = gradient((10, 26, 30), (70, 150, 110), 1.4)
    rnd = random.Random(71)
    strip = Canvas(3 * W, H)
    for _ in range(8):
        x, y = W + rnd.randint(0, W), rnd.randint(40, 160)
        strip.fill(strip.m_ellipse(x, y, rnd.randint(30, 60), 6), (60, 110, 96))
    c.blit(fold(strip), 0, 0)
    return c


def reactor_far():
    rnd = random.Random(72)
    strip = Canvas(3 * W, H)
    tower = (36, 70, 72)
    tower_l = (60, 100, 98)
    x = W - 60
    while x < 2 * W + 60:
        kind = rnd.random()
        if kind < 0.5:
            # a cooling tower: hyperbolic sides, steam on top
            w = rnd.randint(70, 96)
            h = rnd.randint(100, 140)
            pts = []
            for i in range(21):
                t = i / 20
                half = w / 2 * (0.62 + 0.38 * ((2 * t - 1.1) ** 2))
                pts.append((x + w / 2 - half, H - h + t * h))
            pts += [(x + w - (px - x), py) for px, py in reversed(pts)]
            strip.fill(strip.m_poly(pts), tower)
            strip.fill(strip.m_rect(x + w * 0.3, H - h, x + w * 0.35, H), tower_l)
            for j in range(4):
                strip.fill(strip.m_ellipse(x + w / 2 + (j - 1.5) * 14, H - h - 10 - j * 8, 20, 10), (150, 196, 176))
            x += w + rnd.randint(20, 50)
        else:
            # the containment dome and a pylon
            r = rnd.randint(36, 50)
            strip.fill(strip.m_ellipse(x + r, H - 20, r, r), tower)
            strip.fill(strip.m_rect(x, H - 20, x + 2 * r, H), tower)
            strip.fill(strip.m_rect(x + r - 2, H - 20 - r - 10, x + r + 2, H - 20 - r), tower_l)
            px = x + 2 * r + 30
            strip.fill(strip.m_poly([(px - 14, H), (px, H - 130), (px + 14, H)]), (30, 54, 58))
            strip.fill(strip.m_rect(px - 20, H - 110, px + 20, H - 107), (30, 54, 58))
            x += 2 * r + 70
    strip.fill(strip.m_rect(0, H - 16, 3 * W - 1, H - 1), (28, 56, 58))
    return fold(strip)


def reactor_near():
    rnd = random.Random(73)
    strip = Canvas(3 * W, H)
    pipe = (40, 62, 70)
    pipe_l = (80, 112, 120)
    glow = (120, 255, 140)
    for y0, r in ((H - 60, 7), (H - 84, 5)):
        strip.fill(strip.m_rect(0, y0 - r, 3 * W - 1, y0 + r), pipe)
        strip.fill(strip.m_rect(0, y0 - r + 1, 3 * W - 1, y0 - r + 2), pipe_l)
    for vx in range(W, 2 * W, 96):
        strip.fill(strip.m_rect(vx, H - 70, vx + 8, H - 50), pipe_l)
        strip.fill(strip.m_circle(vx + 4, H - 92, 7), (170, 50, 40))  # a valve wheel
        strip.fill(strip.m_circle(vx + 4, H - 92, 3), pipe)
    for k in range(7):
        x = W + k * 72 + rnd.randint(0, 20)
        # barrels with a glowing band
        strip.fill(strip.m_rect(x, H - 46, x + 18, H - 20), (60, 64, 40))
        strip.fill(strip.m_rect(x, H - 36, x + 18, H - 32), glow)
        strip.fill(strip.m_rect(x + 24, H - 40, x + 40, H - 20), (60, 64, 40))
        strip.fill(strip.m_rect(x + 24, H - 32, x + 40, H - 29), YELLOW[2])
    strip.fill(strip.m_rect(0, H - 20, 3 * W - 1, H - 1), (30, 40, 46))
    for hx in range(0, 3 * W, 16):
        strip.fill(strip.m_poly([(hx, H - 20), (hx + 8, H - 20), (hx + 4, H - 14), (hx - 4, H - 14)]), YELLOW[1])
    return fold(strip)


# ---- ground, fill and ledges -----------------------------------------------------------------

def blocks(c, y0, y1, ramp, accent, pitch=8, seed=0):
    """Staggered blocks in ramp[0..2] with a few accent pixels; repeats every 32 px."""
    c.fill(c.m_rect(0, y0, 31, y1), ramp[1])
    for row, y in enumerate(range(y0, y1 + 1, pitch)):
        off = 0 if row % 2 == 0 else 16
        c.fill(c.m_rect(0, y, 31, y), ramp[0])
        if y + 1 <= y1:
            c.fill(c.m_rect(0, y + 1, 31, y + 1), ramp[2])
        for bx in (off % 32, (off + 16) % 32):
            c.fill(c.m_rect(bx, y, bx, min(y1, y + pitch - 1)), ramp[0])
    rnd = random.Random(seed)
    for _ in range(4):
        x, y = rnd.randrange(32), rnd.randrange(y0, y1 + 1)
        c.px(x, y, accent)


def ground_top(look):
    c = Canvas(32, 32)
    fill_ramp, accent = FILLS[look]
    blocks(c, 10, 31, fill_ramp, accent, seed=len(look))
    deck, kind = DECKS[look]
    c.fill(c.m_rect(0, 0, 31, 9), deck[1])
    c.fill(c.m_rect(0, 0, 31, 0), OUT)
    c.fill(c.m_rect(0, 1, 31, 1), deck[3])
    c.fill(c.m_rect(0, 8, 31, 8), deck[0])
    c.fill(c.m_rect(0, 9, 31, 9), OUT)
    if kind == "planks":
        for x in (0, 11, 22):
            c.fill(c.m_rect(x, 2, x, 7), deck[0])
        for x in (5, 16, 27):
            c.px(x, 4, deck[2])
    elif kind == "seams":
        c.fill(c.m_rect(15, 2, 16, 7), ORANGE[2])
        c.fill(c.m_rect(0, 5, 31, 5), ORANGE[1])
    elif kind == "gravel":
        rnd = random.Random(5)
        for _ in range(18):
            c.px(rnd.randrange(32), rnd.randrange(2, 8), deck[2] if rnd.random() < 0.6 else deck[3])
    elif kind == "earth":
        for x in range(0, 32, 4):
            c.px(x + 1, 3 + (x // 4) % 3, deck[2])
        c.fill(c.m_rect(0, 6, 31, 7), WOOD[1])  # a timber sill along the edge
    elif kind == "panels":
        c.fill(c.m_rect(15, 2, 15, 7), deck[0])
        c.fill(c.m_rect(0, 6, 31, 7), YELLOW[2])
        for x in range(0, 32, 8):
            c.fill(c.m_rect(x, 6, x + 3, 7), BLACKS[1])
    c.fill(c.m_rect(0, 10, 31, 11), fill_ramp[0])
    return c


def ground_fill(look):
    c = Canvas(32, 32)
    fill_ramp, accent = FILLS[look]
    blocks(c, 0, 31, fill_ramp, accent, seed=len(look) + 1)
    return c


def ledge(look):
    from platforms import girder  # the yard's girder, in this look's colours
    return girder(32, ramp=LEDGES[look], ends=False)


DECKS = {
    "docks": (WOOD, "planks"),
    "foundry": (GUNMETAL, "seams"),
    "rooftops": ([(26, 24, 36), (44, 42, 58), (70, 68, 88), (100, 98, 120)], "gravel"),
    "mine": ([(70, 46, 30), (104, 72, 46), (140, 102, 66), (176, 136, 92)], "earth"),
    "reactor": ([(150, 170, 170), (196, 214, 210), (226, 238, 234), (248, 255, 252)], "panels"),
}
FILLS = {
    "docks": ([(44, 62, 80), (66, 88, 108), (96, 120, 138)], (130, 180, 200)),
    "foundry": ([(52, 26, 26), (82, 40, 36), (112, 58, 48)], (255, 140, 50)),
    "rooftops": ([(92, 36, 36), (134, 56, 48), (166, 80, 66)], (210, 180, 150)),
    "mine": ([(42, 30, 26), (66, 48, 40), (92, 70, 56)], (110, 200, 220)),
    "reactor": ([(58, 68, 72), (84, 96, 100), (116, 128, 132)], (120, 255, 140)),
}
LEDGES = {
    "docks": WOOD,
    "foundry": [(60, 30, 30), (110, 50, 40), (200, 90, 40), (255, 160, 70)],
    "rooftops": [(30, 34, 70), (50, 58, 104), (80, 92, 140), (120, 134, 180)],
    "mine": [(60, 40, 26), (92, 62, 38), (130, 92, 56), (170, 128, 80)],
    "reactor": TEAL,
}

LOOKS = [
    ("docks", "Harbour by day: sea, container ships, gantry cranes", docks_sky, docks_far, docks_near),
    ("foundry", "Smoke-red foundry dusk: stacks, blast furnaces, ladles", foundry_sky, foundry_far, foundry_near),
    ("rooftops", "City rooftops at night: stars, moon, lit windows, water towers", rooftops_sky, rooftops_far,
     rooftops_near),
    ("mine", "Mine underground: rock vault, timber trestles, lanterns, ore carts", mine_sky, mine_far, mine_near),
    ("reactor", "Reactor grounds in a green glow: cooling towers, dome, pylons, pipes", reactor_sky, reactor_far,
     reactor_near),
]


def make():
    for look, what, sky, far, near in LOOKS:
        R.save("backdrops/%s/sky" % look, sky(), "%s: sky layer, opaque, tiles horizontally" % what,
               "512x256; farthest layer")
        R.save("backdrops/%s/far" % look, far(), "%s: far layer, transparent top, tiles horizontally" % what,
               "bottom-aligned")
        R.save("backdrops/%s/near" % look, near(), "%s: near layer, transparent top, tiles horizontally" % what,
               "bottom-aligned")
        R.save("platforms/%s/ground_top" % look, ground_top(look), "Ground surface tile, %s look, tiles horizontally" % look,
               "top row is the walking surface")
        R.save("platforms/%s/ground_fill" % look, ground_fill(look), "Ground fill, %s look, tiles both ways" % look)
        R.save("platforms/%s/ledge_mid" % look, ledge(look), "Ledge middle piece, %s look, tiles horizontally" % look)
