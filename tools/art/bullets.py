"""Every projectile. Player shots are warm or electric; enemy shots are hot
pink/red so the hero can always tell what will hurt. All point along +x
unless noted (rotate them to their flight direction)."""
import math

from pix import Canvas, OUT, STEEL, GUNMETAL, RED, YELLOW, ORANGE, CYAN, MAGENTA, GREEN, BLACKS, PURPLE
import registry as R


def glow_orb(w, h, r, cols, core_r=None, cx=None, cy=None):
    c = Canvas(w, h)
    cx = (w - 1) / 2 if cx is None else cx
    cy = (h - 1) / 2 if cy is None else cy
    c.fill(c.m_circle(cx, cy, r), cols[0])
    c.fill(c.m_circle(cx, cy, r - 1.2), cols[1])
    c.fill(c.m_circle(cx - 0.5, cy - 0.5, core_r if core_r else max(0.8, r - 2.6)), cols[2])
    return c


def slug():
    c = Canvas(14, 8)
    c.fill(c.m_capsule(1, 3.5, 9, 3.5, 2.6), (200, 90, 20))
    c.fill(c.m_capsule(3, 3.5, 10, 3.5, 1.8), YELLOW[2])
    c.fill(c.m_capsule(6, 3, 11, 3, 0.8), (255, 255, 220))
    return c


def pellet(i):
    c = Canvas(10, 10)
    c.fill(c.m_circle(4.5, 4.5, 3.6), ORANGE[1])
    c.fill(c.m_circle(4.5, 4.5, 2.4), ORANGE[3])
    c.fill(c.m_circle(4, 4, 1), (255, 255, 230))
    if i:
        c.px(0, 4, ORANGE[2], 160)
        c.px(9, 5, ORANGE[2], 160)
    return c


def shell(i):
    c = Canvas(18, 12)
    c.paint(c.m_capsule(4, 5.5, 12, 5.5, 4), GREEN)
    c.fill(c.m_rect(6, 2, 7, 9) & c.m_capsule(4, 5.5, 12, 5.5, 3), GREEN[0])
    c.paint(c.m_rect(1, 3, 4, 8), GUNMETAL, bevel=False)
    c.px(15, 5, YELLOW[3] if i == 0 else RED[2])
    c.px(15, 6, YELLOW[2] if i == 0 else RED[1])
    return c


def fragment(i):
    c = Canvas(8, 8)
    c.fill(c.m_circle(3.5, 3.5, 3), (240, 120, 30))
    c.fill(c.m_circle(3.5, 3.5, 2), (255, 220, 80) if i == 0 else (255, 180, 60))
    c.px(3, 3, (255, 255, 230))
    return c


def bolt(i):
    # zig-zag tesla bolt with a bright head
    c = Canvas(20, 12)
    pts = [(0, 6), (4, 3 + i), (8, 8 - i), (12, 4 + i), (15, 6)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, CYAN[1])
        c.line(x0, y0 - 1, x1, y1 - 1, CYAN[2])
    c.fill(c.m_circle(15, 5.5, 3.8), CYAN[1])
    c.fill(c.m_circle(15, 5.5, 2.5), CYAN[2])
    c.fill(c.m_circle(15, 5.5, 1.2), (255, 255, 255))
    return c


def flame(i):
    # one segment of the flame stream, tileable along x when overlapping
    c = Canvas(20, 14)
    wob = [0, 1, -1][i]
    c.fill(c.m_ellipse(10, 7 + wob * 0.5, 9, 6), (226, 60, 30))
    c.fill(c.m_ellipse(11, 7, 7, 4.5 - abs(wob) * 0.5), (255, 150, 40))
    c.fill(c.m_ellipse(12, 7 - wob * 0.5, 4, 2.5), (255, 240, 160))
    for k in range(3):
        x = 3 + (k * 6 + i * 3) % 16
        c.px(x, 1 + (k + i) % 3, (255, 120, 40))
    return c


def enemy_orb(i, cols):
    c = glow_orb(12, 12, 5, cols)
    if i:
        c.px(1, 1, cols[1])
        c.px(10, 10, cols[1])
        c.px(10, 1, cols[1])
        c.px(1, 10, cols[1])
    return c


def boss_orb(i):
    c = Canvas(24, 24)
    r = 10 if i == 0 else 9
    c.fill(c.m_circle(11.5, 11.5, r + 1), (160, 20, 60))
    c.fill(c.m_circle(11.5, 11.5, r), (236, 60, 80))
    c.fill(c.m_circle(11.5, 11.5, r - 3), (255, 150, 120))
    c.fill(c.m_circle(10.5, 10.5, r - 6), (255, 245, 220))
    # spikes
    for k in range(8):
        a = k * math.pi / 4 + i * math.pi / 8
        c.px(int(round(11.5 + math.cos(a) * (r + 1.5))), int(round(11.5 + math.sin(a) * (r + 1.5))), (255, 100, 110))
    return c


def rocket(i):
    c = Canvas(40, 16)
    c.paint(c.m_capsule(12, 7.5, 30, 7.5, 4.5), STEEL)
    c.paint(c.m_poly([(30, 3), (38, 7.5), (30, 12)]), RED)
    c.paint(c.m_poly([(12, 3), (8, -1), (16, 3)]) | c.m_poly([(12, 12), (8, 16), (16, 12)]), RED, bevel=False)
    c.fill(c.m_rect(20, 4, 22, 11) & c.m_capsule(12, 7.5, 30, 7.5, 3.5), YELLOW[2])
    c.px(26, 6, (255, 255, 255))
    ln = 8 if i == 0 else 6
    c.fill(c.m_poly([(8, 4), (8 - ln, 7.5), (8, 11)]), (255, 120, 40))
    c.fill(c.m_poly([(8, 6), (8 - ln + 3, 7.5), (8, 9)]), (255, 240, 160))
    return c


def make():
    R.save("bullets/gun1", slug(), "Gun 1 plain shot", "points +x")
    R.anim("bullets/gun2", [pellet(i) for i in range(2)], 12, "Gun 2 spread pellet")
    R.anim("bullets/gun3", [shell(i) for i in range(2)], 8, "Gun 3 splitting shell (fuse blinks)", "points +x")
    R.anim("bullets/gun3_fragment", [fragment(i) for i in range(2)], 12, "Gun 3 shell fragment")
    R.anim("bullets/gun4", [bolt(i) for i in range(3)], 16, "Gun 4 chaining tesla bolt", "points +x")
    R.anim("bullets/gun5", [flame(i) for i in range(3)], 16, "Gun 5 flame stream segment", "points +x; overlap segments")
    red = [(150, 20, 50), (240, 60, 90), (255, 220, 220)]
    pink = [(130, 20, 120), (240, 80, 200), (255, 230, 250)]
    green = [(20, 110, 50), (90, 230, 90), (230, 255, 220)]
    R.anim("bullets/enemy", [enemy_orb(i, red) for i in range(2)], 10, "Shooting robot's bullet (slot 0)")
    R.anim("bullets/enemy4", [enemy_orb(i, pink) for i in range(2)], 10, "Aiming turret's plasma bullet (slot 17)")
    R.anim("bullets/enemy5", [enemy_orb(i, green) for i in range(2)], 10, "Fan turret's bullet (slot 21)")
    R.anim("bullets/boss", [boss_orb(i) for i in range(2)], 10, "Boss bullet (slot 11)")
    R.anim("bullets/boss_rocket", [rocket(i) for i in range(2)], 14, "Third boss's homing rocket (slot 22)", "points +x; turned along its flight")
