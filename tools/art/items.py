"""Things to pick up or break: coins, crates, item boxes, gun pick-ups, hearts, pets."""
import math

from pix import (Canvas, OUT, STEEL, GUNMETAL, RED, YELLOW, ORANGE, CYAN, GREEN, WOOD, BLUE, NAVY, BLACKS,
                 MAGENTA, PURPLE, WHITE, TEAL)
import registry as R
import guns


def coin(i):
    c = Canvas(16, 16)
    w = [6.5, 5.5, 3.5, 1.2, 3.5, 5.5][i]
    c.paint(c.m_ellipse(7.5, 7.5, w, 6.5), YELLOW)
    if w > 3:
        inner = c.m_ellipse(7.5, 7.5, w - 2.2, 4.3)
        c.ring(inner, YELLOW[0])
        # a hex-bolt emblem, squeezed with the spin
        sx = w / 6.5
        c.fill(c.m_rect(7.5 - 1.5 * sx, 6, 7.5 + 1.5 * sx, 9), YELLOW[3] if i < 3 else YELLOW[1])
    else:
        c.fill(c.m_rect(7, 2, 8, 13), YELLOW[3] if i == 3 else YELLOW[2])
    if i == 0:
        c.px(4, 4, (255, 255, 255))
    return c


def crate():
    c = Canvas(32, 32)
    box = c.m_rect(1, 1, 30, 30)
    c.paint(box, WOOD)
    for y in (10, 20):
        c.fill(c.m_rect(3, y, 28, y), WOOD[0])
    c.line(4, 27, 27, 4, WOOD[0])
    c.line(4, 26, 26, 4, WOOD[2])
    # steel corner brackets with rivets
    for (x, y) in ((1, 1), (24, 1), (1, 24), (24, 24)):
        m = c.m_rect(x, y, x + 6, y + 6)
        c.paint(m, STEEL)
        c.rivet(x + 2, y + 2)
    c.ring(box, OUT)
    return c


def item_box(i):
    c = Canvas(32, 32)
    box = c.m_rrect(1, 1, 30, 30, 3)
    c.paint(box, BLUE)
    c.paint(c.m_rrect(5, 5, 26, 26, 2), NAVY, bevel=False)
    glow = YELLOW[3] if i == 0 else YELLOW[2]
    # a chunky question mark
    q = [".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##.."]
    for y, row in enumerate(q):
        for x, ch in enumerate(row):
            if ch == "#":
                c.px(10 + x * 2, 7 + y * 2, glow)
                c.px(11 + x * 2, 7 + y * 2, glow)
                c.px(10 + x * 2, 8 + y * 2, YELLOW[1])
                c.px(11 + x * 2, 8 + y * 2, YELLOW[1])
    for (x, y) in ((3, 3), (27, 3), (3, 27), (27, 27)):
        c.rivet(x, y)
    c.ring(box, OUT)
    return c


def piece(k):
    c = Canvas(12, 12)
    shapes = [[(1, 2), (10, 1), (9, 6), (2, 9)], [(2, 1), (10, 3), (8, 10), (1, 7)],
              [(1, 4), (11, 2), (10, 8), (3, 10)], [(3, 1), (9, 2), (10, 10), (1, 9)]]
    m = c.m_poly(shapes[k])
    c.paint(m, WOOD)
    if k % 2 == 0:
        c.rivet(4, 4, STEEL)
    else:
        c.line(3, 5, 7, 5, WOOD[0])
    return c


def pickup_gun(k, i):
    c = Canvas(40, 32)
    ring_cols = {1: STEEL, 2: ORANGE, 3: GREEN, 4: CYAN, 5: RED}[k]
    bob = [0, -1, -1, 0][i]
    bubble = c.m_ellipse(19.5, 16 + bob, 18, 13)
    c.fill(bubble, ring_cols[2], 70)
    c.fill(bubble & ~c.m_ellipse(19.5, 16 + bob, 16.5, 11.5), ring_cols[1], 230)
    c.ring(bubble, OUT)
    g = Canvas(guns.AW, guns.AH)
    guns.GUNS[k](g)
    ys, xs = g.alpha_mask().nonzero()
    x0, x1, y0, y1 = xs.min(), xs.max(), ys.min(), ys.max()
    gw, gh = x1 - x0 + 1, y1 - y0 + 1
    c.blit(g, int(20 - gw / 2 - x0), int(16 + bob - gh / 2 - y0))
    # glint on the bubble
    c.fill(c.m_rect(7, 8 + bob, 8, 9 + bob), (255, 255, 255), 220)
    c.px(9, 7 + bob, (255, 255, 255), 220)
    return c


def heart(i):
    c = Canvas(20, 18)
    bob = [0, -1, -1, 0][i]
    m = c.m_circle(6, 6 + bob, 4.6) | c.m_circle(13, 6 + bob, 4.6) | c.m_poly([(1.6, 8 + bob), (9.5, 16.5 + bob), (17.4, 8 + bob)])
    c.paint(m, RED)
    c.fill(c.m_rect(4, 4 + bob, 5, 5 + bob), (255, 230, 220))
    if i == 1:
        c.px(14, 4 + bob, (255, 255, 255))
    return c


def pet(i):
    # a little propeller drone-bird with a grab claw underneath
    c = Canvas(32, 30)
    ph = [0, 1, 2, 1][i]
    # propeller blur
    span = [12, 6, 1, 6][i]
    c.fill(c.m_rect(15 - span, 2, 16 + span, 3), (220, 230, 240), 200)
    c.paint(c.m_rect(15, 3, 16, 7), GUNMETAL, bevel=False)
    # wings flap
    wy = [0, -3, -5, -3][i]
    c.paint(c.m_poly([(9, 14), (1, 11 + wy), (3, 17 + wy // 2), (10, 18)]), TEAL)
    body = c.m_ellipse(15.5, 14, 8, 7)
    c.paint(body, YELLOW)
    c.paint(c.m_poly([(22, 14), (22 + 3, 10 - wy), (24 + 4, 16 - wy // 2), (21, 19)]), TEAL)
    # big friendly eye and beak
    c.paint(c.m_circle(18.5, 12, 3), WHITE, bevel=False)
    c.fill(c.m_rect(19, 11, 20, 13), OUT)
    c.px(19, 11, (255, 255, 255))
    c.paint(c.m_poly([(23, 14), (28, 15), (23, 17)]), ORANGE, bevel=False)
    c.rivet(11, 12)
    # claw
    c.paint(c.m_rect(14, 20, 17, 23), GUNMETAL, bevel=False)
    c.line(13, 24, 13, 27, GUNMETAL[2])
    c.line(18, 24, 18, 27, GUNMETAL[2])
    c.line(13, 24, 18, 24, GUNMETAL[2])
    c.ring(c.m_rect(12, 23, 19, 28) & ~c.m_rect(14, 25, 17, 28), OUT)
    return c


def make():
    R.anim("items/coin", [coin(i) for i in range(6)], 12, "Coin spinning")
    R.save("items/crate", crate(), "Breakable wooden crate (tag Box)")
    R.anim("items/item_box", [item_box(i) for i in range(2)], 3, "Item box with a glowing ? (tag BoxItem)")
    for k in range(4):
        R.save("items/crate_piece_%d" % k, piece(k), "Broken crate shard %d (fling a few)" % k)
    for k in range(1, 6):
        R.anim("items/pickup_gun%d" % k, [pickup_gun(k, i) for i in range(4)], 6,
               "Gun %d pick-up: %s in a bubble" % (k, guns.NAMES[k]))
    R.anim("items/heart", [heart(i) for i in range(4)], 6, "Extra-life / health pick-up")
    R.anim("items/pet", [pet(i) for i in range(4)], 12, "Pet: propeller bird that carries a pick-up", "faces right; claw at pixel (15,27)")
