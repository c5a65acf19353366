"""Scrap robots that walk: melee bots and blaster bots, all drawn facing right.

Each family is one drawing routine with a colour scheme, so variants stay
recognisably the same species while a level can mix them for variety.
"""
import math

from pix import (Canvas, OUT, STEEL, GUNMETAL, RED, GREEN, PURPLE, YELLOW, TEAL, ORANGE, CYAN, BLACKS,
                 RUST, MAGENTA, BLUE, darker)
import registry as R


def eye(c, x, y, col, big=False):
    c.fill(c.m_rect(x - 1, y - 1, x + 1 + big, y + 1), OUT)
    c.fill(c.m_rect(x, y, x + big, y), col[2])
    c.px(x, y, col[3])


# ---------------------------------------------------------------- melee ----
def scrapper(frame, scheme, n=6):
    """Unicycle bot with a spinning saw held forward."""
    body, accent = scheme
    c = Canvas(40, 40)
    bob = [0, 1, 0, 0, 1, 0][frame % 6]
    # wheel
    wx, wy = 18, 32
    c.paint(c.m_circle(wx, wy, 7), BLACKS)
    c.paint(c.m_circle(wx, wy, 4), STEEL)
    a0 = frame * math.pi / 6
    for k in range(3):
        a = a0 + k * 2 * math.pi / 3
        c.line(wx, wy, wx + round(math.cos(a) * 5), wy + round(math.sin(a) * 5), GUNMETAL[0])
    c.px(wx, wy, STEEL[3])
    # tread marks on the tyre
    for k in range(8):
        a = a0 + k * math.pi / 4
        c.px(wx + round(math.cos(a) * 6), wy + round(math.sin(a) * 6), BLACKS[3])
    # fork
    c.paint(c.m_rect(16, 20 + bob, 20, 30), GUNMETAL)
    # body: dented dome
    b = c.m_ellipse(18, 15 + bob, 10, 8) & (c.yy <= 21 + bob)
    c.paint(b, body)
    c.fill(c.m_rect(9, 19 + bob, 27, 19 + bob) & b, body[0])
    for x in (11, 16, 21):
        c.rivet(x, 17 + bob)
    # visor and angry eye
    c.paint(c.m_rrect(19, 9 + bob, 27, 14 + bob, 1), BLACKS, bevel=False)
    eye(c, 24, 11 + bob, accent, big=True)
    c.line(21, 9 + bob, 26, 10 + bob, OUT)
    # antenna
    c.line(12, 8 + bob, 10, 3 + bob, GUNMETAL[2])
    c.paint(c.m_circle(10, 3 + bob, 1.2), accent, bevel=False)
    # saw arm
    c.paint(c.m_capsule(25, 17 + bob, 31, 18 + bob, 1.6), GUNMETAL)
    sx, sy = 33, 18 + bob
    teeth = []
    for k in range(16):
        a = frame * 0.5 + k * math.pi / 8
        r = 6 if k % 2 == 0 else 4
        teeth.append((sx + math.cos(a) * r, sy + math.sin(a) * r))
    c.paint(c.m_poly(teeth), STEEL)
    c.paint(c.m_circle(sx, sy, 1.5), accent, bevel=False)
    return c


def crawler(frame, scheme, n=6):
    """Four-legged scrap crab; low and wide."""
    body, accent = scheme
    c = Canvas(44, 32)
    ph = frame / n * 2 * math.pi
    bob = 1 if frame % 3 == 1 else 0
    legs = []
    for k, (hx, base) in enumerate(((12, 4), (17, 10), (26, 29), (31, 38))):
        p = ph + (math.pi if k % 2 else 0)
        fx = base + math.cos(p) * 3
        fy = 30 - max(0, math.sin(p)) * 3
        kx = (hx + fx) / 2 + (-3 if fx < hx else 3)
        ky = 14 + bob
        legs.append((hx, 19 + bob, kx, ky, fx, fy, k))
    for hx, hy, kx, ky, fx, fy, k in legs:
        if k in (1, 2):
            ramp = [darker(x, 0.75) for x in GUNMETAL]
            c.paint(c.m_capsule(hx, hy, kx, ky, 1.6) | c.m_capsule(kx, ky, fx, fy, 1.3), ramp)
    b = c.m_ellipse(21, 19 + bob, 13, 7)
    c.paint(b, body)
    c.fill(c.m_ellipse(21, 22 + bob, 11, 3) & b & ~c.m_ellipse(21, 21 + bob, 11, 3), body[0])
    for x in (13, 19, 25):
        c.rivet(x, 15 + bob)
    # head bump with twin eyes
    c.paint(c.m_rrect(28, 13 + bob, 37, 21 + bob, 2), GUNMETAL)
    eye(c, 32, 16 + bob, accent)
    eye(c, 35, 17 + bob, accent)
    # pincers
    open_ = 1 if frame % 2 else 0
    c.paint(c.m_poly([(36, 20 + bob), (42, 18 + bob - open_), (41, 21 + bob), (37, 22 + bob)]), STEEL)
    c.paint(c.m_poly([(36, 22 + bob), (42, 25 + bob + open_), (39, 25 + bob), (35, 24 + bob)]), STEEL)
    for hx, hy, kx, ky, fx, fy, k in legs:
        if k in (0, 3):
            c.paint(c.m_capsule(hx, hy, kx, ky, 1.6) | c.m_capsule(kx, ky, fx, fy, 1.3), GUNMETAL)
    # exhaust stack on the back
    c.paint(c.m_rect(9, 8 + bob, 12, 13 + bob), RUST)
    return c


def bruiser(frame, scheme, n=6):
    """Heavy biped with a piston fist; slow, top-heavy silhouette."""
    body, accent = scheme
    c = Canvas(40, 48)
    ph = frame / n * 2 * math.pi
    bob = 1 if frame % 3 == 0 else 0
    hip = (19, 33 + bob)

    def leg(p, ramp):
        fx = hip[0] + math.sin(p) * 6
        fy = 45 - max(0, math.cos(p)) * 3
        kx = (hip[0] + fx) / 2 + 3
        ky = 39 + bob
        c.paint(c.m_capsule(hip[0], hip[1], kx, ky, 2.6) | c.m_capsule(kx, ky, fx, fy - 1, 2.2), ramp)
        c.paint(c.m_rrect(int(fx) - 4, int(fy) - 1, int(fx) + 4, int(fy) + 2, 1), BLACKS)

    leg(ph + math.pi, [darker(x, 0.75) for x in GUNMETAL])
    # back arm
    sw = math.sin(ph) * 3
    c.paint(c.m_capsule(15, 20 + bob, 13 - sw, 30 + bob, 2.6), [darker(x, 0.75) for x in body])
    torso = c.m_poly([(9, 14 + bob), (30, 12 + bob), (29, 33 + bob), (12, 34 + bob)])
    c.paint(torso, body)
    c.fill(c.m_rect(13, 24 + bob, 27, 25 + bob) & torso, body[0])
    for x, y in ((12, 16), (26, 15), (13, 30), (26, 30)):
        c.rivet(x, y + bob)
    # hazard plate
    plate = c.m_rect(16, 27 + bob, 24, 31 + bob)
    c.fill(plate, YELLOW[2])
    for x in range(16, 25):
        for y in range(27 + bob, 32 + bob):
            if (x + y) % 4 < 2:
                c.px(x, y, BLACKS[1])
    c.ring(plate, OUT)
    # small head sunk between the shoulders
    c.paint(c.m_rrect(20, 5 + bob, 31, 14 + bob, 2), GUNMETAL)
    c.fill(c.m_rect(24, 8 + bob, 31, 10 + bob), BLACKS[1])
    eye(c, 28, 9 + bob, accent, big=True)
    leg(ph, GUNMETAL)
    # front arm with a piston fist
    c.paint(c.m_capsule(24, 18 + bob, 30 + sw, 26 + bob, 2.8), body)
    c.paint(c.m_rrect(int(28 + sw), 24 + bob, int(36 + sw), 31 + bob, 2), STEEL)
    c.fill(c.m_rect(int(33 + sw), 25 + bob, int(33 + sw), 30 + bob), STEEL[0])
    return c


# -------------------------------------------------------------- shooter ----
def gunner(frame, scheme, pose="walk", n=6):
    """Blaster bot: boxy torso, visor head, arm cannon levelled forward."""
    body, accent, head_kind = scheme
    c = Canvas(40, 48)
    ph = frame / n * 2 * math.pi
    walking = pose == "walk"
    bob = (1 if frame % 3 == 1 else 0) if walking else (frame % 2 if pose == "idle" else 0)
    hip = (18, 32 + bob)

    def leg(p, ramp, front):
        if walking:
            fx = hip[0] + math.sin(p) * 5
            fy = 45 - max(0, math.cos(p)) * 3
        else:
            fx = hip[0] + (3 if front else -3)
            fy = 45
        kx = (hip[0] + fx) / 2 + 2
        ky = 38 + bob
        c.paint(c.m_capsule(hip[0], hip[1], kx, ky, 2.2) | c.m_capsule(kx, ky, fx, fy - 1, 1.9), ramp)
        c.paint(c.m_rrect(int(fx) - 3, int(fy) - 1, int(fx) + 4, int(fy) + 2, 1), BLACKS)

    leg(ph + math.pi, [darker(x, 0.75) for x in GUNMETAL], False)
    torso = c.m_rrect(11, 17 + bob, 25, 33 + bob, 2)
    c.paint(torso, body)
    c.paint(c.m_rect(14, 22 + bob, 22, 27 + bob), GUNMETAL, bevel=False)
    # chest reactor light
    c.fill(c.m_rect(17, 23 + bob, 19, 25 + bob), accent[2])
    c.px(17, 23 + bob, accent[3])
    c.rivet(12, 19 + bob)
    c.rivet(23, 19 + bob)
    # backpack
    c.paint(c.m_rrect(6, 18 + bob, 11, 29 + bob, 1), GUNMETAL)
    # head
    hy = 6 + bob
    if head_kind == "dome":
        c.paint(c.m_ellipse(19, hy + 6, 7, 6) & (c.yy <= hy + 11), body)
    elif head_kind == "box":
        c.paint(c.m_rrect(12, hy, 26, hy + 11, 2), body)
    else:  # horned
        c.paint(c.m_poly([(12, hy + 2), (14, hy - 3), (16, hy + 1)]) | c.m_poly([(22, hy + 1), (24, hy - 3), (26, hy + 2)]), STEEL)
        c.paint(c.m_rrect(12, hy + 1, 26, hy + 11, 3), body)
    c.paint(c.m_rrect(17, hy + 4, 27, hy + 8, 1), BLACKS, bevel=False)
    eye(c, 24, hy + 6, accent, big=True)
    c.line(14, hy + 10, 23, hy + 10, body[0])
    leg(ph, GUNMETAL, True)
    # arm cannon, recoiling on the shot pose
    kick = {"shot0": 0, "shot1": -2, "shot2": -1}.get(pose, 0)
    raise_ = -1 if pose.startswith("shot") else 0
    c.paint(c.m_capsule(17, 21 + bob, 22 + kick, 24 + bob + raise_, 2.6), body)
    gy = 22 + bob + raise_
    c.paint(c.m_rrect(20 + kick, gy - 2, 33 + kick, gy + 3, 1), GUNMETAL)
    c.paint(c.m_rect(32 + kick, gy - 1, 36 + kick, gy + 2), STEEL)
    c.fill(c.m_rect(35 + kick, gy, 36 + kick, gy + 1), OUT)
    c.fill(c.m_rect(23 + kick, gy - 1, 29 + kick, gy - 1), accent[1])
    if pose == "shot0":
        # charge glow in the bore
        c.fill(c.m_circle(37, gy + 0.5, 2), accent[2])
        c.px(37, gy, accent[3])
    if pose == "shot1":
        mx = 37 + kick
        c.fill(c.m_poly([(mx, gy - 3), (mx + 4, gy + 0.5), (mx, gy + 4)]), (255, 200, 60))
        c.fill(c.m_circle(mx, gy + 0.5, 1.5), (255, 250, 200))
    return c


# ---------------------------------------------------------------- death ----
def breakup(base, seed):
    """Generic robot death: white flash, burst apart into scrap, fade out."""
    import random
    rnd = random.Random(seed)
    w, h = base.w, base.h
    frames = []
    f0 = base.copy()
    f0.tint((255, 255, 255), 0.75)
    frames.append(f0)
    # cut the robot into chunks that fly apart
    chunks = []
    cols, rows = 3, 3
    for j in range(rows):
        for i in range(cols):
            piece = Canvas(w, h)
            m = base.m_rect(i * w // cols, j * h // rows, (i + 1) * w // cols - 1, (j + 1) * h // rows - 1)
            piece.a[m] = base.a[m]
            vx = (i - 1) * 2 + rnd.uniform(-1, 1)
            vy = (j - 1.6) * 2 + rnd.uniform(-1, 0.5)
            chunks.append((piece, vx, vy))
    for t in (1, 2, 3):
        c = Canvas(w, h)
        for piece, vx, vy in chunks:
            p = piece.copy()
            p.tint((60, 40, 40), 0.25 * t)
            if t == 3:
                p.fade(0.5)
            c.blit(p, int(round(vx * t)), int(round(vy * t + 0.6 * t * t)))
        # sparks
        for k in range(6 - t):
            x = rnd.randint(w // 4, 3 * w // 4)
            y = rnd.randint(h // 4, 3 * h // 4)
            c.px(x, y, (255, 240, 150))
            c.px(x + 1, y, (255, 160, 60))
        frames.append(c)
    return frames


MELEE = {
    "melee_scrapper_red": (scrapper, (RED, YELLOW), "Scrapper: unicycle bot with a buzz saw (red)"),
    "melee_scrapper_teal": (scrapper, (TEAL, RED), "Scrapper variant (teal)"),
    "melee_crawler_green": (crawler, (GREEN, RED), "Crawler: four-legged scrap crab (green)"),
    "melee_crawler_rust": (crawler, (RUST, CYAN), "Crawler variant (rust)"),
    "melee_bruiser_purple": (bruiser, (PURPLE, YELLOW), "Bruiser: heavy biped with a piston fist (purple)"),
    "melee_bruiser_steel": (bruiser, (STEEL, RED), "Bruiser variant (steel)"),
}

SHOOTERS = {
    "shooter_gunner_steel": ((STEEL, RED, "box"), "Gunner: blaster bot, box head (steel, red eye)"),
    "shooter_gunner_yellow": ((YELLOW, CYAN, "dome"), "Gunner variant, dome head (yellow, cyan eye)"),
    "shooter_gunner_blue": ((BLUE, MAGENTA, "horned"), "Gunner variant, horned head (blue, magenta eye)"),
}


def make():
    seed = 1
    for name, (fn, scheme, desc) in MELEE.items():
        walk = [fn(i, scheme) for i in range(6)]
        R.anim("enemies/%s_walk" % name, walk, 10, desc + ", walking", "faces right; feet on bottom row")
        R.anim("enemies/%s_death" % name, breakup(walk[0], seed), 12, desc + ", destroyed", "same frame size as walk")
        seed += 1
    for name, (scheme, desc) in SHOOTERS.items():
        walk = [gunner(i, scheme, "walk") for i in range(6)]
        R.anim("enemies/%s_walk" % name, walk, 10, desc + ", walking", "faces right; feet on bottom row; muzzle pixel (37,22)")
        R.anim("enemies/%s_idle" % name, [gunner(i, scheme, "idle") for i in range(2)], 3, desc + ", standing", "as walk")
        R.anim("enemies/%s_shot" % name, [gunner(0, scheme, p) for p in ("shot0", "shot1", "shot2")], 12,
               desc + ", firing (charge, flash, recoil); the bullet leaves on frame 1", "muzzle pixel (37,21)")
        R.anim("enemies/%s_death" % name, breakup(walk[0], seed), 12, desc + ", destroyed", "as walk")
        seed += 1
