"""Stationary gun emplacements: the aiming turret and the fan turret."""
import math

from pix import Canvas, OUT, STEEL, GUNMETAL, RED, YELLOW, BLACKS, GREEN, MAGENTA, ORANGE, darker
import registry as R
from enemies import breakup


def hazard(c, mask, a=YELLOW[2], b=BLACKS[1]):
    ys, xs = mask.nonzero()
    for y, x in zip(ys, xs):
        c.px(x, y, a if (x + y) % 6 < 3 else b)


def turret4_base(frame):
    c = Canvas(32, 28)
    c.paint(c.m_rrect(2, 20, 29, 27, 2), GUNMETAL)               # foot plate
    band = c.m_rect(4, 22, 27, 24)
    hazard(c, band)
    c.paint(c.m_ellipse(15.5, 17, 11, 9) & (c.yy <= 21), STEEL)   # dome
    c.fill(c.m_rect(6, 20, 25, 21), STEEL[0])
    for x in (7, 13, 18, 24):
        c.rivet(x, 18)
    c.paint(c.m_circle(15.5, 11, 4), GUNMETAL)                   # hinge socket
    lamp = RED[2] if frame == 0 else RED[0]
    c.fill(c.m_rect(22, 12, 23, 13), lamp)
    c.px(22, 12, RED[3] if frame == 0 else RED[1])
    return c


def turret4_barrel(flash=False):
    # pointing along -x; the hinge is the image centre so rotation needs no offset
    c = Canvas(48, 16)
    cx, cy = 24, 8
    c.paint(c.m_rrect(cx - 2, cy - 5, cx + 9, cy + 5, 3), STEEL)   # breech / counterweight
    c.paint(c.m_rect(cx - 20, cy - 2, cx, cy + 2), GUNMETAL)
    c.paint(c.m_rect(cx - 24, cy - 3, cx - 18, cy + 3), STEEL)    # muzzle brake
    c.fill(c.m_rect(cx - 24, cy - 1, cx - 23, cy + 1), OUT)
    c.fill(c.m_rect(cx - 16, cy - 1, cx - 4, cy - 1), GUNMETAL[2])
    c.paint(c.m_circle(cx, cy, 3), GUNMETAL)
    c.px(cx, cy, RED[2])
    c.rivet(cx + 4, cy - 3)
    if flash:
        c.fill(c.m_circle(2, cy, 2.2), (255, 90, 200))
        c.fill(c.m_circle(2, cy, 1), (255, 230, 250))
    return c


def turret5(frame, firing=False):
    # squat bunker with five fixed muzzles in a half fan
    c = Canvas(48, 40)
    cx, cy = 24, 27
    angles = [180, 135, 90, 45, 0]
    for a in angles:
        r = math.radians(a)
        ex, ey = cx + math.cos(r) * 19, cy - math.sin(r) * 19
        c.paint(c.m_capsule(cx, cy, ex, ey, 2.6), GUNMETAL)
        c.paint(c.m_circle(ex, ey, 3), STEEL)
        c.px(int(round(ex)), int(round(ey)), OUT)
        if firing and frame == 0:
            c.fill(c.m_circle(cx + math.cos(r) * 21, cy - math.sin(r) * 21, 2.4), (120, 255, 120))
            c.fill(c.m_circle(cx + math.cos(r) * 21, cy - math.sin(r) * 21, 1), (240, 255, 220))
    c.paint(c.m_ellipse(cx, cy, 13, 11) & (c.yy <= 35), GREEN)
    c.paint(c.m_rrect(6, 33, 41, 39, 2), GUNMETAL)
    hazard(c, c.m_rect(8, 35, 39, 37))
    c.paint(c.m_ellipse(cx, cy - 2, 5, 4), BLACKS, bevel=False)
    glow = GREEN[3] if (frame == 0 or firing) else GREEN[1]
    c.fill(c.m_ellipse(cx, cy - 2, 2.5, 1.6), glow)
    for x in (15, 31):
        c.rivet(x, 30)
    return c


def make():
    R.anim("turrets/aim_base", [turret4_base(i) for i in range(2)], 2,
           "Aiming turret base (kind 4), warning lamp blinks",
           "barrel hinge at pixel (16,11) = (0, +0.09) units from the base centre")
    R.save("turrets/aim_barrel", turret4_barrel(), "Aiming turret barrel, points along -x unturned",
           "pivot = image centre = hinge; muzzle pixel (0,8) = (-0.73, 0) units")
    R.save("turrets/aim_barrel_fire", turret4_barrel(True), "Aiming turret barrel with muzzle flash", "as aim_barrel")
    R.anim("turrets/aim_death", breakup(turret4_base(0), 41), 12, "Aiming turret base destroyed", "as aim_base")
    R.anim("turrets/fan_idle", [turret5(i) for i in range(2)], 2, "Fan turret (kind 5): five fixed muzzles at 180/135/90/45/0 deg",
           "gun centre pixel (24,27); muzzle tips 19 px from it")
    R.anim("turrets/fan_fire", [turret5(i, True) for i in range(2)], 12, "Fan turret firing all muzzles", "as fan_idle")
    R.anim("turrets/fan_death", breakup(turret5(0), 42), 12, "Fan turret destroyed", "as fan_idle")
