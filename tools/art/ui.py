"""Interface art: touch controls, panels, buttons, icons, level map, title."""
import math
import random

import numpy as np

from pix import (Canvas, OUT, STEEL, GUNMETAL, RED, YELLOW, ORANGE, CYAN, GREEN, BLUE, NAVY, BLACKS, WHITE,
                 PURPLE, TEAL, WOOD, MAGENTA, CREAM, darker, mix, dither_mask, scale_nearest)
import registry as R
import font5
import backdrops
import items
import guns
import player


def label(text, scale, ramp, shadow=True, outline=True):
    rows = font5.text_mask(text)
    w, h = len(rows[0]) * scale, 7 * scale
    pad = 2 + (scale // 2 if shadow else 0)
    c = Canvas(w + 2 * pad, h + 2 * pad)
    m = np.zeros((c.h, c.w), bool)
    for y, row in enumerate(rows):
        for x, on in enumerate(row):
            if on:
                m[pad + y * scale:pad + (y + 1) * scale, pad + x * scale:pad + (x + 1) * scale] = True
    if shadow:
        d = max(1, scale // 2)
        sm = np.zeros_like(m)
        sm[d:, d:] = m[:-d, :-d]
        c.fill(sm & ~m, BLACKS[0])
    # vertical gradient inside the letters: light top, base middle, dark bottom
    for y in range(c.h):
        t = (y - pad) / max(1, h)
        col = ramp[3] if t < 0.2 else ramp[2] if t < 0.5 else ramp[1] if t < 0.85 else ramp[0]
        c.a[y][m[y]] = (*col, 255)
    if outline:
        c.outline(OUT)
    return c


def round_button(icon_fn, ramp=NAVY, size=64, alpha=200):
    c = Canvas(size, size)
    r = size / 2 - 2
    cc = (size - 1) / 2
    c.fill(c.m_circle(cc, cc + 1.5, r), BLACKS[0], 140)
    face = c.m_circle(cc, cc, r)
    c.fill(face, ramp[1], alpha)
    c.fill(face & ~c.m_circle(cc, cc, r - 3), ramp[2], 230)
    c.fill(face & ~c.m_circle(cc, cc, r - 1.2), OUT, 255)
    c.fill(c.m_ellipse(cc - r * 0.35, cc - r * 0.45, r * 0.35, r * 0.16), (255, 255, 255), 90)
    icon_fn(c, cc, cc, r)
    return c


def ico_arrow(direction):
    def f(c, cx, cy, r):
        s = r * 0.5
        d = 1 if direction == "right" else -1
        pts = [(cx - d * s * 0.6, cy - s), (cx + d * s * 0.9, cy), (cx - d * s * 0.6, cy + s)]
        m = c.m_poly(pts)
        c.paint(m, WHITE)
    return f


def ico_jump(c, cx, cy, r):
    s = r * 0.5
    m = c.m_poly([(cx, cy - s * 1.1), (cx + s, cy + s * 0.1), (cx + s * 0.4, cy + s * 0.1),
                  (cx + s * 0.4, cy + s), (cx - s * 0.4, cy + s), (cx - s * 0.4, cy + s * 0.1), (cx - s, cy + s * 0.1)])
    c.paint(m, WHITE)


def ico_shoot(c, cx, cy, r):
    s = r * 0.55
    ring = c.m_circle(cx, cy, s) & ~c.m_circle(cx, cy, s - 3)
    c.fill(ring, WHITE[3])
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.fill(c.m_rect(cx + dx * s * 0.3 - 1 if dx else cx - 1, cy + dy * s * 0.3 - 1 if dy else cy - 1,
                        cx + dx * s * 1.25 + 1 if dx else cx + 1, cy + dy * s * 1.25 + 1 if dy else cy + 1)
               & ~c.m_circle(cx, cy, s * 0.3), WHITE[3])
    c.fill(c.m_circle(cx, cy, 2), RED[2])
    c.outline(OUT) if False else None


def ico_auto(on):
    def f(c, cx, cy, r):
        lab = label("AUTO", 2, YELLOW if on else WHITE, shadow=False)
        c.blit(lab, int(cx - lab.w / 2 + 0.5), int(cy - lab.h / 2 - 4))
        lamp = c.m_rrect(cx - 8, cy + 6, cx + 8, cy + 11, 2)
        c.paint(lamp, GREEN if on else [(60, 60, 70)] * 4, bevel=False)
    return f


def ico_pause(c, cx, cy, r):
    s = r * 0.45
    c.paint(c.m_rect(cx - s, cy - s, cx - s * 0.3, cy + s), WHITE)
    c.paint(c.m_rect(cx + s * 0.3, cy - s, cx + s, cy + s), WHITE)


def panel(w, h, ramp=NAVY, trim=ORANGE):
    """Riveted steel panel; corners are 16x16 so it can also be 9-sliced."""
    c = Canvas(w, h)
    c.fill(c.m_rrect(0, 3, w - 1, h - 1, 6), BLACKS[0], 120)
    body = c.m_rrect(0, 0, w - 1, h - 4, 6)
    c.paint(body, GUNMETAL)
    inner = c.m_rrect(6, 6, w - 7, h - 10, 4)
    c.fill(inner, ramp[1])
    c.fill(inner & dither_mask(c, 0.12), ramp[2])
    c.ring(inner, OUT)
    c.fill(c.m_rect(8, 7, w - 9, 7) & inner, ramp[2])
    for (x, y) in ((3, 3), (w - 5, 3), (3, h - 8), (w - 5, h - 8)):
        c.rivet(x, y)
    # hazard trim along the bottom edge
    band = c.m_rect(16, h - 9, w - 17, h - 7)
    ys, xs = band.nonzero()
    for y, x in zip(ys, xs):
        c.px(x, y, trim[2] if (x + y) % 8 < 4 else BLACKS[1])
    return c


def button_bg(w, h, ramp):
    c = Canvas(w, h)
    c.fill(c.m_rrect(0, 3, w - 1, h - 1, 5), BLACKS[0], 150)
    body = c.m_rrect(0, 0, w - 1, h - 4, 5)
    c.paint(body, ramp)
    c.fill(c.m_rrect(3, 2, w - 4, (h - 4) // 2, 3), ramp[2])
    c.fill(c.m_rect(6, 2, w - 7, 2), ramp[3])
    c.ring(body, OUT)
    return c


# ------------------------------------------------------------------ icons --
def icon(fn, size=24):
    c = Canvas(size, size)
    fn(c)
    return c


def i_coin(c):
    big = items.coin(0)
    c.blit(scale_nearest(big, 1), 4, 4)


def i_heart(c):
    c.blit(items.heart(0), 2, 3)


def speaker(c, on, note=False):
    if note:
        c.paint(c.m_ellipse(7, 17, 3.5, 2.8), WHITE)
        c.paint(c.m_ellipse(16, 15, 3.5, 2.8), WHITE)
        c.paint(c.m_rect(9, 4, 10, 17), WHITE, bevel=False)
        c.paint(c.m_rect(18, 2, 19, 15), WHITE, bevel=False)
        c.paint(c.m_poly([(9, 4), (19, 2), (19, 6), (9, 8)]), WHITE, bevel=False)
    else:
        c.paint(c.m_poly([(3, 9), (7, 9), (13, 3), (13, 20), (7, 14), (3, 14)]), WHITE)
        if on:
            for r in (4, 7):
                arc = c.m_circle(13, 11.5, r + 1) & ~c.m_circle(13, 11.5, r) & (c.xx > 14)
                c.fill(arc, WHITE[3])
    if not on:
        c.fill(c.m_capsule(3, 3, 20, 20, 1.4), RED[2])
        c.ring(c.m_capsule(3, 3, 20, 20, 2.3), OUT)
        c.fill(c.m_capsule(3, 3, 20, 20, 1.2), RED[2])


def i_star(c):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 10.5 if k % 2 == 0 else 4.5
        pts.append((11.5 + math.cos(a) * r, 12.5 + math.sin(a) * r))
    c.paint(c.m_poly(pts), YELLOW)


def i_share(c):
    for (x, y) in ((17, 5), (6, 12), (17, 19)):
        c.paint(c.m_circle(x, y, 3.5), CYAN)
    c.line(8, 11, 15, 6, WHITE[3])
    c.line(8, 13, 15, 18, WHITE[3])
    c.line(8, 12, 15, 7, OUT)
    c.line(8, 14, 15, 19, OUT)


def i_privacy(c):
    m = c.m_poly([(12, 1), (21, 4), (20, 13), (12, 22), (4, 13), (3, 4)])
    c.paint(m, BLUE)
    c.fill(c.m_rect(9, 9, 15, 15), WHITE[2])
    c.fill(c.m_rect(10, 6, 10, 9), WHITE[2])
    c.fill(c.m_rect(14, 6, 14, 9), WHITE[2])
    c.fill(c.m_rect(11, 5, 13, 5), WHITE[2])
    c.px(12, 11, OUT)
    c.px(12, 12, OUT)


def i_lock(c):
    arc = c.m_rrect(6, 2, 17, 14, 5) & ~c.m_rrect(9, 5, 14, 14, 3)
    c.paint(arc, STEEL)
    c.paint(c.m_rrect(3, 10, 20, 22, 2), YELLOW)
    c.fill(c.m_circle(11.5, 15, 1.8), OUT)
    c.fill(c.m_rect(11, 16, 12, 19), OUT)


def i_flag(c):
    c.paint(c.m_rect(5, 2, 7, 22), STEEL)
    c.paint(c.m_poly([(8, 3), (21, 6), (19, 10), (21, 14), (8, 14)]), RED)


def i_play(c):
    c.paint(c.m_poly([(6, 3), (20, 12), (6, 21)]), GREEN)


def i_home(c):
    c.paint(c.m_poly([(12, 2), (22, 11), (19, 11), (19, 21), (5, 21), (5, 11), (2, 11)]), WHITE)
    c.fill(c.m_rect(10, 14, 14, 21), BLUE[1])
    c.ring(c.m_rect(10, 14, 14, 21), OUT)


def i_retry(c):
    ring = c.m_circle(11.5, 12.5, 9) & ~c.m_circle(11.5, 12.5, 5.5) & ~((c.xx > 11) & (c.yy < 12))
    c.paint(ring, WHITE)
    c.paint(c.m_poly([(12, 1), (19, 5), (12, 10)]), WHITE)


def i_video(c):
    c.paint(c.m_rrect(1, 5, 17, 19, 2), MAGENTA)
    c.paint(c.m_poly([(17, 10), (22, 6), (22, 18), (17, 14)]), MAGENTA)
    c.fill(c.m_poly([(7, 8), (13, 12), (7, 16)]), WHITE[3])


def i_close(c):
    c.paint(c.m_capsule(5, 5, 18, 18, 2.6) | c.m_capsule(18, 5, 5, 18, 2.6), RED)


def i_plus(c):
    c.paint(c.m_rect(9, 3, 14, 20) | c.m_rect(3, 9, 20, 14), GREEN)


def i_gun(k):
    def f(c):
        g = Canvas(guns.AW, guns.AH)
        guns.GUNS[k](g)
        ys, xs = g.alpha_mask().nonzero()
        crop = Canvas(xs.max() - xs.min() + 1, ys.max() - ys.min() + 1)
        crop.a = g.a[ys.min():ys.max() + 1, xs.min():xs.max() + 1].copy()
        c.blit(crop, (c.w - crop.w) // 2, (c.h - crop.h) // 2)
    return f


def i_gear(c):
    ring = c.m_circle(11.5, 11.5, 8.5)
    for k in range(8):
        a = k * math.pi / 4
        x, y = 11.5 + math.cos(a) * 9.5, 11.5 + math.sin(a) * 9.5
        ring |= c.m_circle(x, y, 2.4)
    c.paint(ring & ~c.m_circle(11.5, 11.5, 3.5), STEEL)


def i_quit(c):
    arc = c.m_circle(11.5, 12.5, 9) & ~c.m_circle(11.5, 12.5, 6) & ~((c.yy < 9) & (abs(c.xx - 11.5) < 4.5))
    c.paint(arc, RED)
    c.paint(c.m_rect(10, 1, 13, 12), RED)


def i_map(c):
    c.paint(c.m_poly([(1, 5), (8, 2), (15, 5), (22, 2), (22, 19), (15, 22), (8, 19), (1, 22)]), CREAM)
    c.fill(c.m_rect(8, 3, 8, 19) | c.m_rect(15, 5, 15, 21), darker(CREAM[0]))
    c.fill(c.m_circle(17, 10, 2.5), RED[2])
    c.line(4, 17, 11, 12, RED[1])


def i_cart(c):
    c.paint(c.m_poly([(2, 4), (6, 4), (9, 15), (19, 15), (21, 7), (8, 7)]), YELLOW)
    c.paint(c.m_circle(10, 19, 2.2) | c.m_circle(18, 19, 2.2), STEEL)


def i_life(c):
    c.blit(player.portrait(), 2, 2)


# ------------------------------------------------------------- screens ----
def level_button(state):
    c = Canvas(56, 56)
    ramp = {"locked": GUNMETAL, "open": ORANGE, "done": GREEN}[state]
    c.fill(c.m_circle(27.5, 30, 25), BLACKS[0], 140)
    face = c.m_circle(27.5, 27.5, 25)
    c.paint(face, ramp)
    c.fill(c.m_circle(27.5, 27.5, 19), ramp[0])
    c.fill(c.m_circle(27.5, 26.5, 18), ramp[1])
    for k in range(8):
        a = k * math.pi / 4
        c.rivet(int(27 + math.cos(a) * 22), int(27 + math.sin(a) * 22))
    if state == "locked":
        l = icon(i_lock)
        c.blit(l, 16, 15)
    return c


def map_bg(w=640, h=360):
    """The map's scrapland under a factory sky. The road is not painted in: the map lays its
    level buttons out for the screen's shape and draws the road between them (ui/road_dot)."""
    c = Canvas(w, h)
    base = backdrops.sky((110, 190, 236), (200, 236, 220), H=360)
    for x in range(0, w, 512):
        c.blit(base, x, 0)
    rnd = random.Random(4)
    ridge = [(0, 150), (120, 130), (260, 150), (400, 125), (520, 145), (640, 130)]
    ground = c.m_poly([(x * w / 640, y) for x, y in ridge] + [(w, h), (0, h)])
    c.fill(ground, (120, 150, 110))
    c.fill(ground & dither_mask(c, 0.2), (136, 166, 120))
    for k in range(40 * (w * h) // (640 * 360)):
        x, y = rnd.randint(0, w - 1), rnd.randint(160, h - 10)
        c.fill(c.m_ellipse(x, y, rnd.randint(6, 14), rnd.randint(3, 6)), (104, 134, 98))
    far = backdrops.skyline()
    strip = Canvas(w, 256)
    for x in range(0, w, 512):
        strip.blit(far, x, 0)
    strip.fade(0.9)
    c.blit(strip, 0, 150 - 256 + 30)
    c.fill(ground & (c.yy < 175), (120, 150, 110))
    return c


def road_dot():
    c = Canvas(7, 7)
    c.fill(c.m_circle(3, 3, 3), (232, 214, 160))
    c.fill(c.m_circle(3, 3, 1.5), (250, 236, 190))
    return c


def menu_bg():
    c = Canvas(640, 360)
    base = backdrops.sky((70, 130, 210), (255, 190, 130), H=360)
    tall = Canvas(640, 360)
    for x in range(0, 640, 512):
        tall.blit(base, x, 0)
    c.blit(tall, 0, 0)
    far = backdrops.skyline()
    nr = backdrops.near()
    for x in range(0, 640, 512):
        c.blit(far, x, 360 - 256 - 40)
        c.blit(nr, x, 360 - 256)
    # sun behind the factories
    sun = Canvas(640, 360)
    sun.fill(sun.m_circle(470, 170, 46), (255, 230, 150), 200)
    sun.fill(sun.m_circle(470, 170, 38), (255, 244, 200), 230)
    out = Canvas(640, 360)
    out.blit(tall, 0, 0)
    out.blit(sun, 0, 0)
    for x in range(0, 640, 512):
        out.blit(far, x, 360 - 256 - 40)
        out.blit(nr, x, 360 - 256)
    # the hero on the heap, for the title screen
    hero = scale_nearest(player.figure((3, 13), (-3, 14)), 2)
    arm = guns.arm_canvas()
    g = Canvas(guns.AW, guns.AH)
    guns.gun1(g)
    arm.blit(g, 0, 0)
    guns.glove(arm)
    hx, hy = 120, 360 - 96 - 84
    out.blit(hero, hx, hy)
    out.blit(scale_nearest(arm, 2), hx + 30 - 72, hy + 40 - 32)
    return out


def title():
    top = label("RIVET", 8, ORANGE)
    bot = label("RUN", 8, YELLOW)
    c = Canvas(max(top.w, bot.w) + 20, top.h + bot.h - 8)
    c.blit(top, (c.w - top.w) // 2, 0)
    c.blit(bot, (c.w - bot.w) // 2 + 12, top.h - 8)
    # rivets on the letters' corners
    for x in range(24, c.w - 24, 56):
        c.rivet(x, 12)
    return c


def volume_bar():
    frame, fill = bar(GREEN)
    for x in range(12, 100, 10):
        frame.fill(frame.m_rect(x, 3, x, 10), BLACKS[2])
    return frame, fill


def pip():
    c = Canvas(14, 14)
    c.fill(c.m_rrect(0, 1, 13, 13, 3), BLACKS[0], 150)
    body = c.m_rrect(0, 0, 13, 12, 3)
    c.paint(body, WHITE)
    c.ring(body, OUT)
    return c


def key_cap(w, h):
    """A keyboard key: the binding rows show the bound key's name on it."""
    c = Canvas(w, h)
    c.fill(c.m_rrect(0, 3, w - 1, h - 1, 4), BLACKS[0], 160)
    body = c.m_rrect(0, 0, w - 1, h - 4, 4)
    c.paint(body, [(150, 150, 166), (206, 208, 220), (232, 234, 242), (255, 255, 255)])
    c.fill(c.m_rrect(4, 2, w - 5, h - 9, 3), (226, 228, 238))
    c.ring(body, OUT)
    return c


def pad_cap(w, h):
    """A pad button, a pill: the binding rows show the bound button's name on it."""
    c = Canvas(w, h)
    r = (h - 4) / 2
    c.fill(c.m_rrect(0, 3, w - 1, h - 1, int(r)), BLACKS[0], 160)
    face = c.m_rrect(0, 0, w - 1, h - 4, int(r))
    c.paint(face, GUNMETAL)
    c.fill(c.m_rrect(3, 3, w - 4, h - 8, int(r) - 2), GUNMETAL[2])
    c.ring(face, OUT)
    return c


def health_bar():
    return bar(RED)


def bar(ramp, w=104, h=14, border=3):
    """A bar frame and the fill that sits at (border, border) inside it."""
    frame = Canvas(w, h)
    frame.paint(frame.m_rrect(0, 0, w - 1, h - 1, border), GUNMETAL)
    frame.fill(frame.m_rect(border, border, w - 1 - border, h - 1 - border), BLACKS[0])
    fw, fh = w - 2 * border, h - 2 * border
    band = max(1, fh // 4)
    fill = Canvas(fw, fh)
    fill.fill(fill.m_rect(0, 0, fw - 1, fh - 1), ramp[1])
    fill.fill(fill.m_rect(0, 0, fw - 1, band - 1), ramp[3])
    fill.fill(fill.m_rect(0, band, fw - 1, 2 * band - 1), ramp[2])
    fill.fill(fill.m_rect(0, fh - 1, fw - 1, fh - 1), ramp[0])
    return frame, fill


def gun_bar():
    """The small bar over each of a boss's guns: the boss bar in little, the fill orange, so that
    a gun's bar never reads as the boss's own. The fill sits at (2, 2)."""
    return bar(ORANGE, 40, 8, 2)


def make():
    R.save("ui/btn_left", round_button(ico_arrow("left")), "Touch control: move left")
    R.save("ui/btn_right", round_button(ico_arrow("right")), "Touch control: move right")
    R.save("ui/btn_jump", round_button(ico_jump, GREEN, 72), "Touch control: jump")
    R.save("ui/btn_shoot", round_button(ico_shoot, RED, 72), "Touch control: shoot")
    R.save("ui/btn_auto_off", round_button(ico_auto(False), GUNMETAL, 56), "Auto-fire toggle, off")
    R.save("ui/btn_auto_on", round_button(ico_auto(True), ORANGE, 56), "Auto-fire toggle, on")
    R.save("ui/auto_indicator", label("AUTO", 2, YELLOW), "Indicator shown while auto fire is on (imageAuto)")
    R.save("ui/btn_pause", round_button(ico_pause, NAVY, 48), "Pause button")
    R.save("ui/panel", panel(48, 52), "9-slice panel: corners 16x16, centre stretches", "slice 16 px from each edge")
    R.save("ui/panel_pause", panel(288, 250), "Pause panel background (title PAUSED, continue and menu buttons go on it)")
    R.save("ui/panel_buylife", panel(320, 220, NAVY, RED), "Buy-life panel background (price, buy, video, menu)")
    R.save("ui/panel_complete", panel(320, 220, TEAL, GREEN), "Level-complete panel background")
    R.save("ui/panel_wide", panel(480, 260), "Large panel for the upgrade and shop scenes")
    for name, ramp in (("green", GREEN), ("orange", ORANGE), ("blue", BLUE), ("red", RED), ("grey", GUNMETAL)):
        R.save("ui/button_%s" % name, button_bg(144, 44, ramp), "Generic %s button background (text on top)" % name,
               "9-slice with 8 px borders if stretched")
    R.save("ui/button_square", button_bg(52, 52, BLUE), "Square icon button background")
    R.save("ui/button_max", button_bg(144, 44, TEAL), "Upgrade button once the last level is owned (LEVEL MAX)",
           "9-slice with 8 px borders if stretched")
    icons = {"coin": i_coin, "heart": i_heart, "star": i_star, "share": i_share, "privacy": i_privacy,
             "lock": i_lock, "flag": i_flag, "play": i_play, "home": i_home, "retry": i_retry, "video": i_video,
             "close": i_close, "plus": i_plus, "life": i_life,
             "sound_on": lambda c: speaker(c, True), "sound_off": lambda c: speaker(c, False),
             "music_on": lambda c: speaker(c, True, True), "music_off": lambda c: speaker(c, False, True),
             "gear": i_gear, "quit": i_quit, "map": i_map, "cart": i_cart}
    for k, fn in icons.items():
        R.save("ui/icon_%s" % k, icon(fn), "Icon: %s" % k.replace("_", " "))
    for k in range(1, 6):
        R.save("ui/icon_gun%d" % k, icon(i_gun(k), 32), "Upgrade icon: gun %d" % k)
    R.save("ui/icon_gun6", icon(i_gun(5), 32), "Upgrade icon: gun 6 (shares gun 5's look)")
    R.save("ui/icon_health", icon(i_heart, 24), "Upgrade icon: health")
    R.save("ui/level_locked", level_button("locked"), "Level-map button, locked")
    R.save("ui/level_unlocked", level_button("open"), "Level-map button, unlocked (level number drawn on top)")
    R.save("ui/level_done", level_button("done"), "Level-map button, completed")
    frame, fill = gun_bar()
    R.save("ui/gun_bar_frame", frame, "Health bar frame of a boss gun", "centre")
    R.save("ui/gun_bar_fill", fill, "Health bar fill of a boss gun",
           "pivot LEFT-centre when scaling x; sits at (2,2) inside gun_bar_frame")
    R.save("ui/map_bg", map_bg(), "Level map background", "640x360 (16:9), scale to fill")
    R.save("ui/map_bg_tall", map_bg(360, 640), "Level map background for a screen held upright",
           "360x640 (9:16), scale to fill")
    R.save("ui/road_dot", road_dot(), "A dot of the level map's road between two level buttons")
    R.save("ui/menu_bg", menu_bg(), "Main menu background", "640x360 (16:9), scale to fill")
    R.save("ui/title", title(), "Title logo RIVET RUN")
    for text, name, ramp in (("PAUSED", "paused", YELLOW), ("LEVEL COMPLETE!", "level_complete", GREEN),
                             ("OUT OF LIVES", "out_of_lives", RED), ("UPGRADES", "upgrades", ORANGE),
                             ("SHOP", "shop", YELLOW), ("LEVEL MAX", "level_max", CYAN),
                             ("SETTINGS", "settings", CYAN), ("SELECT LEVEL", "select_level", ORANGE),
                             ("QUIT GAME?", "quit", RED), ("CHECKPOINT", "checkpoint", GREEN)):
        R.save("ui/label_%s" % name, label(text, 3, ramp), "Baked heading: %s" % text)
    vf, vl = volume_bar()
    R.save("ui/volume_frame", vf, "Settings volume bar frame")
    R.save("ui/volume_fill", vl, "Settings volume bar fill", "sits at (3,3) inside volume_frame; shown from the left")
    R.save("ui/pip", pip(), "Upgrade level marker (white: tinted grey when not owned, yellow when owned)")
    R.save("ui/key_cap", key_cap(120, 36), "Key-binding button: a keyboard key, the key's name on top")
    R.save("ui/pad_cap", pad_cap(84, 36), "Pad-binding button: a pad button, its name on top")
    R.save("ui/panel_settings", panel(400, 340, NAVY, CYAN), "Settings panel background")
    R.save("ui/panel_tall", panel(300, 330), "Tall panel: the checkpoint offer")
    R.save("ui/panel_card", panel(300, 235), "Shop offer panel")
    R.save("ui/panel_upgrade", panel(180, 128), "Upgrade card: one gun kind or health")
    R.save("ui/plate", panel(150, 65), "Coin and life plate of the map, upgrade and shop scenes")
    R.save("ui/plate_small", panel(150, 40), "Coin plate of the shop")
    fr, fl = health_bar()
    R.save("ui/bar_frame", fr, "Boss health bar frame")
    R.save("ui/bar_fill", fl, "Boss health bar fill", "pivot LEFT-centre when scaling x; sits at (3,3) inside bar_frame")
