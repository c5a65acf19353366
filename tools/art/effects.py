"""Short one-shot effects. All are drawn from seeded random debris so they
look hand-made but come out the same on every run."""
import math
import random

from pix import Canvas, OUT, STEEL, GUNMETAL, RED, YELLOW, ORANGE, CYAN, WOOD, MAGENTA, WHITE
import registry as R
import items

FIRE = [(255, 252, 220), (255, 226, 90), (255, 150, 40), (222, 70, 34), (130, 40, 40)]
SMOKE = [(86, 80, 96), (120, 116, 132), (162, 158, 172)]


def explosion(n=8, size=64, seed=7):
    rnd = random.Random(seed)
    blobs = [(rnd.uniform(-1, 1), rnd.uniform(-1, 1), rnd.uniform(0.5, 1.0)) for _ in range(7)]
    debris = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.6, 1.0)) for _ in range(10)]
    frames = []
    cx = cy = (size - 1) / 2
    R0 = size * 0.42
    for f in range(n):
        t = f / (n - 1)
        c = Canvas(size, size)
        grow = min(1.0, 0.35 + t * 1.6)
        heat = max(0.0, 1 - t * 1.4)
        for bx, by, br in blobs:
            x = cx + bx * R0 * 0.45 * grow
            y = cy + by * R0 * 0.45 * grow - t * 6
            r = br * R0 * 0.55 * grow
            if heat > 0.05:
                c.fill(c.m_circle(x, y, r), FIRE[3] if heat > 0.3 else SMOKE[0])
        for bx, by, br in blobs:
            x = cx + bx * R0 * 0.45 * grow
            y = cy + by * R0 * 0.45 * grow - t * 6
            r = br * R0 * 0.55 * grow
            if heat > 0.3:
                c.fill(c.m_circle(x - 1, y - 1, r * 0.75), FIRE[2])
            if heat > 0.55:
                c.fill(c.m_circle(x - 1.5, y - 1.5, r * 0.45), FIRE[1])
            if heat <= 0.3:
                c.fill(c.m_circle(x, y, r * (0.9 - t * 0.3)), SMOKE[1])
                c.fill(c.m_circle(x - 1.5, y - 1.5, r * 0.5 * (1 - t * 0.5)), SMOKE[2])
        if f == 0:
            c.fill(c.m_circle(cx, cy, R0 * 0.42), FIRE[1])
            c.fill(c.m_circle(cx, cy, R0 * 0.3), FIRE[0])
        elif f == 1:
            c.fill(c.m_circle(cx - 1, cy - 1, R0 * 0.28), FIRE[0])
        # flying debris
        for a, sp in debris:
            d = R0 * (0.3 + t * 1.0) * sp
            x, y = cx + math.cos(a) * d, cy + math.sin(a) * d + t * t * 8
            if 0 < f < n - 1:
                c.fill(c.m_rect(x, y, x + 1, y + 1), GUNMETAL[0] if f > 3 else FIRE[1])
        if f == n - 1:
            c.fade(0.55)
        c.outline(FIRE[4] if f < 4 else SMOKE[0]) if f < n - 2 else None
        frames.append(c)
    return frames


def jump_dust():
    frames = []
    for f in range(5):
        c = Canvas(32, 16)
        t = f / 4
        for side in (-1, 1):
            for k in range(3):
                x = 15.5 + side * (3 + t * 10 + k * 3)
                y = 12 - k * 1.5 - t * 3
                r = (2.6 - k * 0.5) * (1 - t * 0.6)
                if r > 0.5:
                    c.fill(c.m_circle(x, y, r + 0.8), (150, 140, 130))
                    c.fill(c.m_circle(x - 0.5, y - 0.5, r), (230, 222, 206))
        if f == 4:
            c.fade(0.6)
        frames.append(c)
    return frames


def hit_spark(cols=((255, 255, 255), (255, 230, 110), (255, 140, 40)), seed=3):
    rnd = random.Random(seed)
    rays = [rnd.uniform(0, 2 * math.pi) for _ in range(6)]
    frames = []
    for f in range(4):
        c = Canvas(24, 24)
        if f < 2:
            c.fill(c.m_circle(11.5, 11.5, 4 - f * 1.5 + 1), cols[2])
            c.fill(c.m_circle(11.5, 11.5, 3 - f * 1.5 + 0.5), cols[1])
            c.fill(c.m_circle(11.5, 11.5, 1.5 - f * 0.5), cols[0])
        for a in rays:
            r0, r1 = 2 + f * 3, 6 + f * 3
            c.line(11.5 + math.cos(a) * r0, 11.5 + math.sin(a) * r0, 11.5 + math.cos(a) * r1, 11.5 + math.sin(a) * r1,
                   cols[1] if f < 2 else cols[2])
        frames.append(c)
    return frames


def sparkle():
    frames = []
    for f in range(5):
        c = Canvas(24, 24)
        s = [3, 6, 8, 6, 3][f]
        col = YELLOW[3] if f < 3 else YELLOW[2]
        c.line(11.5 - s, 11.5, 11.5 + s, 11.5, col)
        c.line(11.5, 11.5 - s, 11.5, 11.5 + s, col)
        c.fill(c.m_circle(11.5, 11.5, 1.6 if f < 4 else 1), (255, 255, 255))
        for k in range(4):
            a = k * math.pi / 2 + math.pi / 4 + f * 0.3
            d = 3 + f * 2
            c.px(11.5 + math.cos(a) * d, 11.5 + math.sin(a) * d, YELLOW[2])
        frames.append(c)
    return frames


def box_break():
    rnd = random.Random(11)
    shards = [(items.piece(k % 4), rnd.uniform(-3.5, 3.5), rnd.uniform(-5, -2)) for k in range(6)]
    frames = []
    for f in range(6):
        c = Canvas(48, 48)
        if f < 2:
            c.fill(c.m_circle(23.5, 23.5, 10 + f * 5), (240, 220, 180), 160 - f * 60)
        for p, vx, vy in shards:
            x = 18 + vx * f * 1.6
            y = 18 + vy * f * 1.6 + 0.9 * f * f
            q = p.copy()
            if f == 5:
                q.fade(0.5)
            c.blit(q, int(x), int(y))
        for k in range(5 - f):
            c.px(rnd.randint(8, 40), rnd.randint(8, 40), (200, 170, 120))
        frames.append(c)
    return frames


def charge():
    frames = []
    for f in range(4):
        c = Canvas(32, 32)
        r = 6 + (f % 2) * 2
        c.fill(c.m_circle(15.5, 15.5, r + 2), (255, 60, 80), 120)
        c.fill(c.m_circle(15.5, 15.5, r), (255, 120, 110), 200)
        c.fill(c.m_circle(15.5, 15.5, r - 3), (255, 240, 220))
        for k in range(6):
            a = k * math.pi / 3 + f * 0.5
            d = 14 - f * 2.5
            c.fill(c.m_circle(15.5 + math.cos(a) * d, 15.5 + math.sin(a) * d, 1.2), (255, 200, 190))
        frames.append(c)
    return frames


def smoke_puff():
    rnd = random.Random(5)
    blobs = [(rnd.uniform(-6, 6), rnd.uniform(-4, 4), rnd.uniform(3, 6)) for _ in range(5)]
    frames = []
    for f in range(5):
        c = Canvas(32, 32)
        for bx, by, br in blobs:
            r = br * (0.6 + f * 0.2)
            c.fill(c.m_circle(15.5 + bx * (1 + f * 0.2), 15.5 + by - f * 1.5, r), SMOKE[1])
        for bx, by, br in blobs:
            r = br * (0.6 + f * 0.2)
            c.fill(c.m_circle(14.5 + bx * (1 + f * 0.2), 14.5 + by - f * 1.5, r * 0.55), SMOKE[2])
        c.outline(SMOKE[0])
        c.fade(1 - f * 0.17)
        frames.append(c)
    return frames


def itembox_pop():
    frames = []
    for f in range(4):
        c = Canvas(40, 40)
        r = 8 + f * 5
        ring = c.m_circle(19.5, 19.5, r) & ~c.m_circle(19.5, 19.5, r - 2)
        c.fill(ring, (140, 220, 255), 255 - f * 50)
        for k in range(8):
            a = k * math.pi / 4
            c.px(19.5 + math.cos(a) * (r + 2), 19.5 + math.sin(a) * (r + 2), (255, 240, 120))
        frames.append(c)
    return frames


def make():
    R.anim("effects/explosion", explosion(), 16, "Explosion (enemy, boss, boss gun death)")
    R.anim("effects/explosion_big", explosion(8, 96, 21), 14, "Large explosion for bosses")
    R.anim("effects/jump_dust", jump_dust(), 16, "Dust kicked up by a jump", "spawn at the feet; bottom row = ground")
    R.anim("effects/hit_spark", hit_spark(), 20, "Bullet hit spark (boss hit, pet shot)")
    R.anim("effects/hit_spark_blue", hit_spark(((255, 255, 255), (150, 240, 255), (40, 170, 240)), 4), 20, "Electric hit spark (tesla bolt)")
    R.anim("effects/coin_sparkle", sparkle(), 16, "Coin pick-up sparkle")
    R.anim("effects/box_break", box_break(), 16, "Crate bursting into shards")
    R.anim("effects/charge", charge(), 12, "Boss gun charging glow (loop while charging)")
    R.anim("effects/smoke_puff", smoke_puff(), 12, "Smoke puff left by a destroyed robot")
    R.anim("effects/itembox_pop", itembox_pop(), 16, "Ring flash when an item box is struck")
