"""Parallax backdrops, each exactly tileable horizontally (512 px wide).

Shapes are drawn on a triple-width strip and folded back onto one tile, so
anything crossing the seam reappears on the other side.
"""
import math
import random

import numpy as np

from pix import Canvas, OUT, dither_mask, mix
import registry as R

W, H = 512, 256


def fold(strip):
    out = Canvas(W, strip.h)
    for k in range(3):
        piece = Canvas(W, strip.h)
        piece.a = strip.a[:, k * W:(k + 1) * W].copy()
        out.blit(piece, 0, 0)
    return out


def gradient(top, bottom, power=1.3, bands=16, h=H):
    """A sky of flat bands from top to bottom colour, their seams dithered."""
    c = Canvas(W, h)
    for b in range(bands):
        t0 = b / bands
        y0, y1 = int(t0 * h), int((b + 1) / bands * h) - 1
        c.fill(c.m_rect(0, y0, W - 1, y1), mix(top, bottom, t0 ** power))
        nxt = mix(top, bottom, ((b + 1) / bands) ** power)
        m = c.m_rect(0, y1 - 3, W - 1, y1) & dither_mask(c, 0.5)
        c.fill(m, nxt)
    return c


def clouds(c, seed, color, shade, count, ymin, ymax):
    """Soft puffy clouds across the tile, folded so they cross the seam."""
    rnd = random.Random(seed)
    strip = Canvas(3 * W, c.h)
    for k in range(count):
        x = W + rnd.randint(0, W)
        y = rnd.randint(ymin, ymax)
        s = rnd.uniform(0.7, 1.4)
        for j in range(5):
            cx = x + (j - 2) * 14 * s
            cy = y - (8 if j in (1, 2, 3) else 0) * s - (6 if j == 2 else 0)
            r = (12 if j in (1, 3) else 9 if j != 2 else 15) * s
            strip.fill(strip.m_ellipse(cx, cy + 4, r * 1.2, r * 0.7), color)
        strip.fill(strip.m_rect(x - 36 * s, y + 4, x + 36 * s, y + 8 * s), shade)
    c.blit(fold(strip), 0, 0)


def sky(top=(92, 170, 226), bottom=(255, 206, 150), H=H):
    c = gradient(top, bottom, 1.3, 16, H)
    clouds(c, 2, (255, 232, 214), (246, 214, 200), 9, 30, 130)
    return c


def skyline():
    rnd = random.Random(8)
    strip = Canvas(3 * W, H)
    far = (130, 140, 178)
    far_l = (150, 160, 196)
    mid = (98, 104, 146)
    mid_l = (118, 124, 166)
    # distant row of tall stacks and towers
    x = W - 40
    while x < 2 * W + 40:
        w = rnd.randint(20, 50)
        h = rnd.randint(60, 130)
        strip.fill(strip.m_rect(x, H - h, x + w, H), far)
        strip.fill(strip.m_rect(x, H - h, x + 1, H), far_l)
        if rnd.random() < 0.5:
            sx = x + rnd.randint(4, max(5, w - 8))
            sh = rnd.randint(30, 70)
            strip.fill(strip.m_rect(sx, H - h - sh, sx + 5, H - h), far)
            strip.fill(strip.m_rect(sx - 1, H - h - sh, sx + 6, H - h - sh + 2), far_l)
        x += w + rnd.randint(0, 12)
    # nearer factory halls with saw-tooth roofs, tanks and lit windows
    x = W - 60
    while x < 2 * W + 60:
        kind = rnd.random()
        if kind < 0.5:
            w = rnd.randint(70, 120)
            h = rnd.randint(50, 80)
            top = H - h
            strip.fill(strip.m_rect(x, top, x + w, H), mid)
            for tx in range(x, x + w, 16):
                strip.fill(strip.m_poly([(tx, top), (tx + 16, top - 10), (tx + 16, top)]), mid)
                strip.fill(strip.m_rect(tx + 14, top - 10, tx + 16, top), mid_l)
            for wy in range(top + 10, H - 12, 14):
                for wx in range(x + 6, x + w - 8, 12):
                    if rnd.random() < 0.55:
                        strip.fill(strip.m_rect(wx, wy, wx + 5, wy + 6), (255, 214, 140))
            x += w + rnd.randint(4, 20)
        elif kind < 0.75:
            r = rnd.randint(16, 26)
            top = H - rnd.randint(40, 70)
            strip.fill(strip.m_rect(x, top, x + 2 * r, H), mid)
            strip.fill(strip.m_ellipse(x + r, top, r, r * 0.4), mid)
            strip.fill(strip.m_rect(x + 2, top, x + 3, H), mid_l)
            for yy in range(top + 8, H, 10):
                strip.fill(strip.m_rect(x, yy, x + 2 * r, yy), (88, 92, 132))
            x += 2 * r + rnd.randint(6, 24)
        else:
            # crane
            top = H - rnd.randint(120, 160)
            strip.fill(strip.m_rect(x + 8, top, x + 12, H), mid)
            for yy in range(top, H, 8):
                strip.line(x + 8, yy, x + 12, yy + 8, mid_l)
            strip.fill(strip.m_rect(x - 30, top, x + 50, top + 3), mid)
            strip.line(x + 10, top - 14, x - 30, top, mid)
            strip.line(x + 10, top - 14, x + 50, top, mid)
            strip.fill(strip.m_rect(x - 24, top + 3, x - 23, top + 30), mid)
            strip.fill(strip.m_rect(x - 28, top + 30, x - 19, top + 36), mid_l)
            x += 60 + rnd.randint(10, 40)
    strip.fill(strip.m_rect(0, H - 34, 3 * W - 1, H - 1), far)
    c = fold(strip)
    # haze band at the base
    c.fill(c.m_rect(0, H - 24, W - 1, H - 1) & c.alpha_mask(), (112, 118, 160))
    return c


def near():
    rnd = random.Random(13)
    strip = Canvas(3 * W, H)
    hill = (70, 66, 100)
    hill_l = (92, 86, 124)
    hill_d = (52, 48, 80)
    # rolling scrap heaps
    pts = [(W - 64, H)]
    for x in range(W - 64, 2 * W + 80, 16):
        y = 170 + 22 * math.sin((x - W) / W * 2 * math.pi * 2) + 12 * math.sin((x - W) / W * 2 * math.pi * 5 + 1)
        pts.append((x, y))
    pts.append((2 * W + 80, H))
    # heights are periodic in W, so the fold lines up
    strip.fill(strip.m_poly(pts), hill)
    for (x0, y0), (x1, y1) in zip(pts[1:-2], pts[2:-1]):
        strip.line(x0, y0, x1, y1, hill_l)
        strip.line(x0, y0 + 1, x1, y1 + 1, hill_l)
    # junk sticking out of the heaps: wheels, girders, pipes
    for k in range(14):
        x = W + rnd.randint(0, W)
        y = 170 + 22 * math.sin((x - W) / W * 4 * math.pi) + 12 * math.sin((x - W) / W * 10 * math.pi + 1)
        kind = k % 3
        y += 8
        if kind == 0:
            r = rnd.randint(8, 14)
            strip.fill(strip.m_circle(x, y, r) & ~strip.m_circle(x, y, r - 3), hill_d)
            strip.fill(strip.m_circle(x, y, 2), hill_d)
        elif kind == 1:
            a = rnd.uniform(-0.6, 0.6)
            strip.fill(strip.m_capsule(x, y + 4, x + math.sin(a) * 30, y - math.cos(a) * 30, 2.5), hill_d)
        else:
            strip.fill(strip.m_rect(x, y - 12, x + 18, y + 4), hill_d)
            strip.fill(strip.m_rect(x + 2, y - 10, x + 16, y - 9), hill_l)
    # a run of pipes along the bottom
    strip.fill(strip.m_rect(0, H - 30, 3 * W - 1, H - 22), (60, 56, 90))
    strip.fill(strip.m_rect(0, H - 30, 3 * W - 1, H - 29), hill_l)
    for x in range(W, 2 * W, 64):
        strip.fill(strip.m_rect(x, H - 33, x + 6, H - 19), hill_d)
    strip.fill(strip.m_rect(0, H - 18, 3 * W - 1, H - 1), hill_d)
    return fold(strip)


def make():
    s = sky()
    R.save("backdrops/sky", s, "Sky with clouds, opaque, tiles horizontally", "512x256; farthest layer")
    f = skyline()
    R.save("backdrops/far", f, "Factory skyline (towers, halls, cranes), transparent sky, tiles horizontally", "bottom-aligned")
    n = near()
    R.save("backdrops/near", n, "Near scrap heaps and pipes, transparent top, tiles horizontally", "bottom-aligned")
    combo = s.copy()
    combo.blit(f, 0, 0)
    R.save("backdrops/level_far", combo, "Sky + skyline in one opaque layer (Background)", "tiles horizontally")
    dusk = sky((60, 60, 120), (240, 120, 110))
    dusk.blit(f, 0, 0)
    R.save("backdrops/level_far_dusk", dusk, "Dusk variant of level_far for boss stretches", "tiles horizontally")
