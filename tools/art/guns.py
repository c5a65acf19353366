"""The hero's gun arm and the five guns.

All arm and gun pictures share one 72x32 frame whose centre is the shoulder
joint, so the game can rotate the arm about its own position and overlay a
gun picture on the arm at the same position without any offsets.
"""
import math

from pix import (Canvas, OUT, ORANGE, STEEL, GUNMETAL, YELLOW, RED, GREEN, CYAN, WOOD, BLUE, NAVY,
                 PURPLE, BLACKS, darker)
import registry as R

AW, AH = 72, 32
SX, SY = 36, 16          # shoulder (image centre)
HAND = (47, 18)
GLOVE = [(70, 46, 36), (120, 80, 52), (164, 116, 72), (204, 156, 104)]

# muzzle pixel of each gun inside the 72x32 frame
MUZZLE = {1: (60, 15), 2: (63, 15), 3: (64, 14), 4: (64, 15), 5: (66, 16)}
NAMES = {1: "rivet pistol (plain shots)", 2: "scatter gun (5-way spread)", 3: "shell launcher (splitting shell)",
         4: "tesla coil gun (chaining bolt)", 5: "torch gun (flame stream)"}


def arm_canvas():
    c = Canvas(AW, AH)
    upper = c.m_capsule(SX, SY, 41, 18, 3.0)
    c.paint(upper, ORANGE)
    c.fill(c.m_rect(40, 15, 41, 21) & upper, ORANGE[0])  # cuff seam
    fore = c.m_capsule(41, 18, HAND[0] - 2, HAND[1], 2.4)
    c.paint(fore, ORANGE)
    c.fill(c.m_rect(43, 16, 44, 20) & fore, ORANGE[2])
    return c


def glove(c):
    g = c.m_rrect(HAND[0] - 3, HAND[1] - 2, HAND[0] + 2, HAND[1] + 3, 1)
    c.paint(g, GLOVE)
    c.line(HAND[0] - 1, HAND[1], HAND[0] + 1, HAND[1], GLOVE[0])
    c.line(HAND[0] - 1, HAND[1] + 2, HAND[0] + 1, HAND[1] + 2, GLOVE[0])


def gun1(c):
    # compact rivet pistol: slide, grip, short barrel
    c.paint(c.m_rrect(44, 17, 49, 23, 1), GUNMETAL)            # grip
    c.paint(c.m_rrect(43, 12, 58, 17, 1), STEEL)              # slide
    c.paint(c.m_rect(56, 13, 60, 16), GUNMETAL)                # barrel
    c.fill(c.m_rect(45, 14, 54, 14), STEEL[0])
    c.rivet(46, 13)
    c.rivet(52, 13)
    c.fill(c.m_rect(50, 16, 52, 18), GUNMETAL[1])              # trigger guard
    c.fill(c.m_rect(58, 14, 59, 15), OUT)


def gun2(c):
    # scatter gun: wide pump body with a wooden stock and three stacked bores
    c.paint(c.m_poly([(38, 14), (45, 13), (45, 19), (39, 21)]), WOOD)  # stock
    c.paint(c.m_rrect(44, 11, 56, 19, 2), ORANGE)
    c.paint(c.m_rect(54, 11, 63, 19), STEEL)
    for y in (12, 15, 18):
        c.fill(c.m_rect(60, y, 63, y), OUT)
        c.px(59, y, STEEL[3])
    c.paint(c.m_rect(48, 19, 53, 21), WOOD)                    # pump
    c.rivet(46, 13)
    c.rivet(51, 13)
    c.fill(c.m_rect(46, 16, 52, 16), ORANGE[0])


def gun3(c):
    # shell launcher: fat green tube with a revolving drum
    c.paint(c.m_rrect(42, 10, 61, 19, 3), GREEN)
    c.paint(c.m_rect(58, 9, 64, 20), GUNMETAL)
    c.fill(c.m_rect(62, 12, 64, 17), OUT)
    c.paint(c.m_ellipse(49, 19, 4, 4), STEEL)                  # drum
    c.px(49, 19, OUT)
    c.px(47, 18, STEEL[0])
    c.px(51, 20, STEEL[0])
    c.fill(c.m_rect(44, 12, 56, 12), GREEN[3])
    c.rivet(54, 15)
    c.paint(c.m_rect(52, 6, 56, 9), GUNMETAL)                  # sight
    c.px(54, 7, RED[2])


def gun4(c):
    # tesla gun: body with copper coils and a glowing emitter orb
    c.paint(c.m_rrect(42, 12, 56, 20, 2), NAVY)
    for x in (50, 53, 56):
        c.paint(c.m_rect(x, 11, x + 1, 21), YELLOW, bevel=False)
    c.paint(c.m_rect(55, 14, 60, 18), STEEL)
    c.paint(c.m_circle(62, 16, 3), CYAN)
    c.px(61, 15, (255, 255, 255))
    c.fill(c.m_rect(44, 14, 48, 15), CYAN[2])                   # charge window
    c.px(44, 14, CYAN[3])
    c.rivet(45, 18)


def gun5(c):
    # torch gun: fuel tank below, long nozzle with pilot flame guard
    c.paint(c.m_rrect(44, 18, 54, 24, 3), RED)                 # tank
    c.fill(c.m_rect(46, 19, 52, 19), RED[3])
    c.paint(c.m_rrect(42, 12, 58, 18, 2), GUNMETAL)
    c.paint(c.m_rect(57, 13, 65, 17), STEEL)
    c.paint(c.m_rect(64, 12, 67, 18), GUNMETAL)
    c.fill(c.m_rect(66, 14, 67, 16), OUT)
    c.fill(c.m_rect(47, 14, 53, 14), YELLOW[2])                # hazard stripe
    for x in range(47, 54, 2):
        c.px(x, 14, BLACKS[1])
    c.line(52, 18, 52, 17, OUT)


GUNS = {1: gun1, 2: gun2, 3: gun3, 4: gun4, 5: gun5}


def flash(c, k, frame):
    mx, my = MUZZLE[k]
    big = frame == 0
    col_out, col_mid, col_in = (255, 150, 40), (255, 220, 90), (255, 255, 230)
    if k == 4:
        col_out, col_mid, col_in = (40, 170, 255), (130, 235, 255), (240, 255, 255)
    if k == 5:
        col_out, col_mid, col_in = (240, 70, 30), (255, 170, 40), (255, 250, 180)
    r = 5 if big else 3
    length = 7 if big else 4
    m_out = c.m_poly([(mx, my - r), (mx + length, my), (mx, my + r)]) | c.m_circle(mx + 1, my, r - 1)
    m_out &= c.xx < AW
    c.fill(m_out, col_out)
    c.fill(c.m_poly([(mx, my - r + 2), (mx + length - 2, my), (mx, my + r - 2)]) | c.m_circle(mx + 1, my, max(1, r - 2)), col_mid)
    c.fill(c.m_circle(mx + 1, my, max(0.6, r - 3.5)), col_in)
    if big:
        for dy in (-1, 1):
            c.line(mx + 1, my + dy * (r - 1), mx + 4, my + dy * (r + 1), col_out)


def make():
    arm = arm_canvas()
    glove(arm)
    R.save("guns/arm", arm, "Hero's gun arm without a gun (glove open)",
           "pivot = image centre = shoulder joint; lay over player at shoulder pixel (15,20) of the 32x48 frame")
    for k in range(1, 6):
        g = Canvas(AW, AH)
        GUNS[k](g)
        mx, my = MUZZLE[k]
        R.save("guns/gun%d" % k, g, "Gun %d alone in the arm frame: %s" % (k, NAMES[k]),
               "same frame as guns/arm: overlay at the same position; muzzle pixel (%d,%d)" % (mx, my))
        a = arm_canvas()
        a.blit(g, 0, 0)
        glove(a)
        note = ("pivot = centre = shoulder; muzzle pixel (%d,%d) = (%+.2f, %+.2f) units from the shoulder"
                % (mx, my, (mx + 0.5 - SX) / 32.0, -(my + 0.5 - SY) / 32.0))
        R.save("guns/arm_gun%d" % k, a, "Arm holding gun %d, %s" % (k, NAMES[k]), note)
        fr = []
        for f in range(2):
            b = a.copy()
            flash(b, k, f)
            # recoil: the whole arm kicks back one pixel on the big flash
            if f == 0:
                kick = Canvas(AW, AH)
                kick.blit(b, -1, 0)
                b = kick
            fr.append(b)
        R.anim("guns/arm_gun%d_fire" % k, fr, 20, "Arm with gun %d firing (muzzle flash, recoil)" % k, "as guns/arm_gun%d" % k)
