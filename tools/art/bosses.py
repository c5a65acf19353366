"""The three bosses and their detachable guns. Bosses face left, toward the hero.

Guns are drawn with analytic shapes in a rotated frame rather than by
rotating finished pixels, so an angled barrel keeps clean edges.
"""
import math

from pix import (Canvas, OUT, STEEL, GUNMETAL, RED, YELLOW, BLACKS, GREEN, MAGENTA, ORANGE, RUST, PURPLE,
                 TEAL, CYAN, NAVY, darker)
import registry as R
from turrets import hazard


class Frame:
    """Local coordinates (u along the barrel, v across it) turned by an angle."""

    def __init__(self, c, cx, cy, deg):
        self.c, self.cx, self.cy = c, cx, cy
        self.cs, self.sn = math.cos(math.radians(deg)), math.sin(math.radians(deg))

    def p(self, u, v):
        return (self.cx + u * self.cs - v * self.sn, self.cy + u * self.sn + v * self.cs)

    def box(self, u0, v0, u1, v1):
        return self.c.m_poly([self.p(u0, v0), self.p(u1, v0), self.p(u1, v1), self.p(u0, v1)])


def smoke(c, x, y, frame, n=3):
    for k in range(n):
        t = (frame + k * 1.3) % 4
        r = 2 + t
        c.fill(c.m_circle(x - t * 1.5, y - k * 6 - t * 2, r), (170, 170, 180), 150)
        c.fill(c.m_circle(x - t * 1.5 - 1, y - k * 6 - t * 2 - 1, r - 1.5), (210, 210, 220), 170)


# ------------------------------------------------------------- boss 1 -----
def boss1(frame):
    c = Canvas(160, 128)
    # exhaust stacks behind the hull
    for x in (118, 132):
        c.paint(c.m_rect(x, 12, x + 8, 50), RUST)
        c.paint(c.m_rect(x - 1, 10, x + 9, 14), GUNMETAL)
    # treads
    tread = c.m_rrect(14, 92, 154, 126, 16)
    c.paint(tread, BLACKS)
    for k in range(20):
        x = 20 + ((k * 8 + frame * 2) % 136)
        c.fill(c.m_rect(x, 92, x + 2, 93) & tread, BLACKS[3])
        c.fill(c.m_rect(x, 125, x + 2, 125) & tread, BLACKS[3])
    for i, wx in enumerate((32, 58, 84, 110, 136)):
        c.paint(c.m_circle(wx, 109, 10), STEEL)
        c.paint(c.m_circle(wx, 109, 4), GUNMETAL)
        a = frame * math.pi / 8 + i
        for s in range(4):
            aa = a + s * math.pi / 2
            c.px(int(round(wx + math.cos(aa) * 7)), int(round(109 + math.sin(aa) * 7)), STEEL[0])
    # hull
    hull = c.m_poly([(12, 94), (26, 54), (70, 44), (150, 48), (156, 94)])
    c.paint(hull, YELLOW)
    stripe = c.m_rect(14, 82, 155, 90) & hull
    hazard(c, stripe)
    c.ring(stripe, OUT)
    for x in range(30, 150, 14):
        c.rivet(x, 58)
        c.rivet(x + 3, 76)
    # armour plate seams
    c.line(70, 46, 66, 81, YELLOW[0])
    c.line(110, 47, 108, 81, YELLOW[0])
    # cockpit dome with the cyclops eye
    dome = c.m_ellipse(96, 46, 24, 20) & (c.yy <= 52)
    c.paint(dome, STEEL)
    win = c.m_ellipse(90, 40, 13, 8)
    c.paint(win, BLACKS, bevel=False)
    blink = frame == 3
    if not blink:
        c.fill(c.m_ellipse(86, 40, 6, 5), RED[1])
        c.fill(c.m_ellipse(85, 40, 3.5, 3), RED[2])
        c.fill(c.m_rect(83, 38, 84, 39), RED[3])
    else:
        c.fill(c.m_rect(80, 40, 92, 41), RED[1])
    c.line(78, 33, 100, 35, OUT)
    # gun mount at the front (the gun itself is a separate sprite)
    c.paint(c.m_circle(40, 64, 13), GUNMETAL)
    c.paint(c.m_circle(40, 64, 7), STEEL)
    for x in (120, 134):
        smoke(c, x + 4, 8, frame)
    return c


def boss1_gun(flash=False, charge=False):
    # drawn 20 degrees below -x: +20 deg in screen space turns the -x axis downward
    c = Canvas(112, 64)
    f = Frame(c, 56, 32, 180 - 20)
    # note: u grows toward the muzzle (down-left on screen)
    c.paint(f.box(-14, -11, 12, 11), GUNMETAL)            # breech block
    c.paint(f.box(8, -7, 46, 7), STEEL)                  # barrel
    c.paint(f.box(44, -9, 54, 9), GUNMETAL)               # muzzle brake
    c.fill(f.box(50, -4, 54, 4), OUT)
    for u in (16, 26, 36):
        c.fill(f.box(u, -7, u + 2, 7), STEEL[0])
    c.fill(f.box(10, -5, 44, -4), STEEL[3])
    c.paint(c.m_circle(56, 32, 7), YELLOW)
    c.px(56, 32, OUT)
    if charge or flash:
        mx, my = f.p(56, 0)
        col = (255, 120, 40) if flash else (255, 80, 80)
        c.fill(c.m_circle(mx, my, 6 if flash else 4), col)
        c.fill(c.m_circle(mx, my, 3 if flash else 2), (255, 240, 200))
    return c


# ------------------------------------------------------------- boss 2 -----
def boss2(frame):
    c = Canvas(176, 176)
    # four stubby legs
    for x in (30, 62, 108, 140):
        c.paint(c.m_rect(x - 6, 140, x + 6, 166), GUNMETAL)
        c.paint(c.m_rrect(x - 11, 164, x + 11, 175, 3), BLACKS)
    base = c.m_rrect(14, 118, 162, 146, 6)
    c.paint(base, GUNMETAL)
    hazard(c, c.m_rect(20, 136, 156, 141))
    tower = c.m_poly([(30, 122), (40, 34), (136, 34), (146, 122)])
    c.paint(tower, TEAL)
    for y in (52, 76, 100):
        c.line(36, y, 140, y, TEAL[0])
        for x in range(44, 136, 12):
            c.rivet(x, y + 3)
    # roof rail for the top gun
    c.paint(c.m_rect(56, 24, 120, 36), STEEL)
    # reactor core window
    core = c.m_rrect(64, 62, 112, 96, 6)
    c.paint(core, BLACKS, bevel=False)
    pulse = [0, 1, 2, 1][frame % 4]
    c.fill(c.m_ellipse(88, 79, 12 + pulse, 10 + pulse) & core, MAGENTA[1])
    c.fill(c.m_ellipse(88, 79, 7 + pulse, 6 + pulse) & core, MAGENTA[2])
    c.fill(c.m_ellipse(86, 77, 3, 2.5), MAGENTA[3])
    # grille over the core
    for x in range(68, 110, 8):
        c.fill(c.m_rect(x, 62, x + 1, 96) & core, GUNMETAL[1])
    c.ring(core, OUT)
    # mount sockets (guns are separate sprites)
    for (x, y, r) in ((88, 22, 10), (36, 50, 9), (140, 50, 9), (30, 110, 10)):
        c.paint(c.m_circle(x, y, r), GUNMETAL)
        c.paint(c.m_circle(x, y, r - 4), STEEL)
    # warning lamps
    for x in (48, 128):
        on = (frame + (x > 100)) % 2 == 0
        c.paint(c.m_circle(x, 40, 3), RED if on else [darker(q, 0.6) for q in RED], bevel=False)
    return c


def gun_spread_base():
    c = Canvas(32, 24)
    c.paint(c.m_rrect(2, 10, 29, 23, 3), GUNMETAL)
    c.paint(c.m_ellipse(15.5, 11, 10, 7) & (c.yy <= 14), STEEL)
    hazard(c, c.m_rect(4, 18, 27, 20))
    c.rivet(5, 12)
    c.rivet(25, 12)
    return c


def gun_spread_barrel(flash=False):
    # three short barrels fanned along -x; hinge at the centre
    c = Canvas(48, 32)
    cx, cy = 24, 16
    for a in (-18, 0, 18):
        f = Frame(c, cx, cy, 180 + a)
        c.paint(f.box(0, -2.5, 20, 2.5), STEEL)
        c.paint(f.box(18, -3.5, 22, 3.5), GUNMETAL)
        if flash:
            mx, my = f.p(23, 0)
            c.fill(c.m_circle(mx, my, 2.2), (255, 170, 60))
    c.paint(c.m_circle(cx, cy, 7), ORANGE)
    c.paint(c.m_circle(cx, cy, 3), GUNMETAL)
    return c


def gun_mortar(ramp, flash=False):
    # stubby mortar tube pitched up-left at 45 degrees on a trunnion; pivot = centre
    c = Canvas(40, 40)
    f = Frame(c, 20, 20, 180 + 45)
    c.paint(c.m_rrect(8, 20, 31, 32, 3), GUNMETAL)
    c.paint(f.box(-4, -6, 14, 6), ramp)
    c.paint(f.box(12, -7, 18, 7), GUNMETAL)
    c.fill(f.box(16, -4, 18, 4), OUT)
    c.fill(f.box(0, -4, 12, -3), ramp[3])
    c.paint(c.m_circle(20, 20, 5), STEEL)
    c.px(20, 20, OUT)
    if flash:
        mx, my = f.p(20, 0)
        c.fill(c.m_circle(mx, my, 3.5), (255, 170, 60))
        c.fill(c.m_circle(mx, my, 1.6), (255, 250, 210))
    return c


def gun_burst(flash=False):
    # gatling-style burst gun pointing straight left
    c = Canvas(56, 28)
    c.paint(c.m_rrect(30, 4, 53, 23, 4), GUNMETAL)
    c.paint(c.m_rect(6, 8, 32, 19), STEEL)
    for y in (10, 13, 16):
        c.fill(c.m_rect(4, y, 30, y + 1), GUNMETAL[0])
    c.paint(c.m_rect(2, 7, 8, 20), GUNMETAL)
    c.fill(c.m_rect(2, 10, 3, 17), OUT)
    c.paint(c.m_rect(18, 6, 22, 21), ORANGE, bevel=False)
    c.rivet(36, 7)
    c.rivet(47, 7)
    c.rivet(36, 19)
    c.rivet(47, 19)
    if flash:
        c.fill(c.m_poly([(2, 6), (-6, 13.5), (2, 21)]) | c.m_circle(1, 13.5, 3), (255, 190, 60))
        c.fill(c.m_circle(1, 13.5, 1.5), (255, 255, 220))
    return c


# ------------------------------------------------------------- boss 3 -----
def boss3(frame):
    c = Canvas(176, 160)
    flick = frame % 2
    # hover thrusters with flames
    for x in (50, 126):
        c.paint(c.m_rect(x - 10, 122, x + 10, 136), GUNMETAL)
        fl = c.m_poly([(x - 8, 137), (x, 152 + flick * 6), (x + 8, 137)])
        c.fill(fl, (255, 120, 40))
        c.fill(c.m_poly([(x - 4, 137), (x, 146 + flick * 4), (x + 4, 137)]), (255, 240, 150))
    # rocket pod on the back
    c.paint(c.m_rect(128, 40, 150, 60), GUNMETAL)
    c.paint(c.m_rrect(118, 10, 168, 52, 5), GUNMETAL)
    for i, y in enumerate((18, 32)):
        for j, x in enumerate((126, 142, 156)):
            c.paint(c.m_circle(x, y + 4, 5), BLACKS, bevel=False)
            c.fill(c.m_circle(x - 1, y + 3, 2), RED[2])
    # body
    body = c.m_poly([(22, 70), (40, 40), (130, 40), (156, 70), (146, 126), (30, 126)])
    c.paint(body, PURPLE)
    c.fill(c.m_rect(24, 100, 152, 106) & body, PURPLE[0])
    for x in range(40, 146, 14):
        c.rivet(x, 48)
        c.rivet(x, 112)
    # skull face plate
    face = c.m_poly([(26, 62), (40, 48), (82, 48), (88, 62), (84, 96), (34, 96)])
    c.paint(face, STEEL)
    for ex in (42, 66):
        c.paint(c.m_poly([(ex - 6, 62), (ex + 8, 62), (ex + 6, 72), (ex - 4, 72)]), BLACKS, bevel=False)
        glow = MAGENTA[2] if frame != 2 else MAGENTA[3]
        c.fill(c.m_ellipse(ex + 1, 67, 3, 2), glow)
        c.px(ex, 66, (255, 255, 255))
    # grille teeth
    c.paint(c.m_rect(40, 80, 76, 92), BLACKS, bevel=False)
    for x in range(42, 76, 6):
        c.paint(c.m_rect(x, 80 + (frame % 2), x + 3, 88 + (frame % 2)), STEEL, bevel=False)
    # shoulder mounts for the mortar pair
    for (x, y) in ((56, 38), (104, 38)):
        c.paint(c.m_circle(x, y, 9), GUNMETAL)
        c.paint(c.m_circle(x, y, 4), STEEL)
    # energy vents
    for y in (64, 76, 88):
        c.fill(c.m_rect(100, y, 140, y + 4), PURPLE[0])
        c.fill(c.m_rect(102 + (frame * 9) % 36, y + 1, 105 + (frame * 9) % 36, y + 3), MAGENTA[2])
    return c


def make():
    for name, fn, n, desc, note in (
            ("boss1", boss1, 4, "Boss 1 'Crusher': tracked yellow siege tank with a cyclops eye",
             "faces left; gun pivot at pixel (40,64) = (-1.25, -0.0625) units from centre"),
            ("boss2", boss2, 4, "Boss 2 'Fortress': teal gun tower on four legs with a pulsing core",
             "faces left; gun sockets: spread (88,22), mortar A (36,50), mortar B (140,50), burst (30,110)"),
            ("boss3", boss3, 4, "Boss 3 'Warhead': hovering purple skull mech with a rocket pod",
             "faces left; mortar sockets (56,38) and (104,38); rockets leave the pod around (142,30)")):
        R.anim("bosses/%s_idle" % name, [fn(i) for i in range(n)], 6, desc, note)
    R.save("bosses/boss1_gun", boss1_gun(), "Boss 1 turning gun, drawn pointing 20 deg below -x",
           "pivot = image centre = turning axis; muzzle ~(3,51) i.e. 56 px from the pivot along the barrel")
    R.save("bosses/boss1_gun_fire", boss1_gun(flash=True), "Boss 1 gun with muzzle flash", "as boss1_gun")
    R.save("bosses/boss1_gun_charge", boss1_gun(charge=True), "Boss 1 gun glowing while a skill charges", "as boss1_gun")
    R.save("bosses/gun_spread_base", gun_spread_base(), "Boss 2 spread gun (2_1) mount", "barrel hinge at pixel (16,11)")
    R.save("bosses/gun_spread_barrel", gun_spread_barrel(), "Boss 2 spread gun turning part: three barrels fanned along -x",
           "pivot = centre; muzzles 23 px from it at -18, 0, +18 deg")
    R.save("bosses/gun_spread_barrel_fire", gun_spread_barrel(True), "Spread gun firing", "as gun_spread_barrel")
    R.save("bosses/gun_mortar", gun_mortar(RUST), "Boss 2 mortar (2_2 pair), tube pitched up-left 45 deg",
           "pivot = image centre = trunnion; muzzle pixel (~6,6)")
    R.save("bosses/gun_mortar_fire", gun_mortar(RUST, True), "Boss 2 mortar firing", "as gun_mortar")
    R.save("bosses/gun_burst", gun_burst(), "Boss 2 burst gun (2_3), points left", "muzzle pixel (2,13)")
    R.save("bosses/gun_burst_fire", gun_burst(True), "Boss 2 burst gun firing", "as gun_burst")
    R.save("bosses/gun_mortar3", gun_mortar(PURPLE), "Boss 3 mortar (3_2 pair)", "as gun_mortar")
    R.save("bosses/gun_mortar3_fire", gun_mortar(PURPLE, True), "Boss 3 mortar firing", "as gun_mortar")
    from enemies import breakup
    for name, fn in (("boss1", boss1), ("boss2", boss2), ("boss3", boss3)):
        R.anim("bosses/%s_death" % name, breakup(fn(0), 50 + int(name[-1])), 10,
               "%s breaking apart (play with explosions)" % name, "as idle")
