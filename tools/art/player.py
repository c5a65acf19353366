"""The hero: a scrapyard runner in an orange jumpsuit, drawn facing right.

The body is posed from a handful of joint positions so the run cycle, jumps
and death share one figure; the gun arm is a separate sprite that the game
turns and swaps, so the body never draws the near arm.
"""
import math

from pix import (Canvas, OUT, ORANGE, NAVY, SKIN, HAIR, RED, CYAN, GUNMETAL, YELLOW, BLUE, WHITE,
                 rotate, darker)
import registry as R

W, H = 32, 48
HIP = (15.0, 31.0)
L1, L2 = 7.5, 7.5
BOOT = [(30, 28, 44), (58, 52, 70), (92, 84, 104), (130, 122, 140)]
SUIT = ORANGE
SUIT_BACK = [darker(c, 0.78) for c in ORANGE]


def knee_of(hip, ankle, forward=1):
    hx, hy = hip
    ax, ay = ankle
    dx, dy = ax - hx, ay - hy
    d = math.hypot(dx, dy)
    d = min(d, L1 + L2 - 0.05)
    a = d / 2.0
    h = math.sqrt(max(0.0, L1 * L1 - a * a))
    mx, my = hx + dx / 2.0, hy + dy / 2.0
    # perpendicular pointing forward (+x for a right-facing runner)
    nx, ny = -dy / max(d, 1e-6), dx / max(d, 1e-6)
    if nx * forward < 0:
        nx, ny = -nx, -ny
    return mx + nx * h, my + ny * h


def draw_leg(c, hip, ankle, ramp, boot):
    kx, ky = knee_of(hip, ankle)
    ax, ay = ankle
    m = c.m_capsule(hip[0], hip[1], kx, ky, 2.4) | c.m_capsule(kx, ky, ax, ay - 1, 2.2)
    c.paint(m, ramp)
    b = c.m_rrect(int(round(ax)) - 3, int(round(ay)) - 2, int(round(ax)) + 4, int(round(ay)) + 2, 1)
    c.paint(b, boot)
    # sole line
    sole_y = int(round(ay)) + 1
    for x in range(int(round(ax)) - 2, int(round(ax)) + 4):
        if c.a[sole_y, x, 3] and tuple(c.a[sole_y, x, :3]) != OUT[:3]:
            c.px(x, sole_y, boot[0])


def figure(front, back, bob=0, lean=0, face="normal", hair_flow=0, w=W, h=H, ox=0, oy=0):
    """Draw the body. front/back are ankle offsets from the hip."""
    c = Canvas(w, h)
    hip = (HIP[0] + ox, HIP[1] + bob + oy)
    # back leg first, in shade
    draw_leg(c, hip, (hip[0] + back[0], hip[1] + back[1]), SUIT_BACK, BOOT)
    # torso
    tx = 11 + ox + lean
    ty = 15 + bob + oy
    torso = c.m_rrect(tx, ty, tx + 10, 31 + bob + oy, 3)
    c.paint(torso, SUIT)
    # chest strap and zipper
    c.line(tx + 7, ty + 3, tx + 7, ty + 11, SUIT[0])
    c.line(tx + 2, ty + 2, tx + 6, ty + 6, NAVY[1])
    c.line(tx + 3, ty + 2, tx + 7, ty + 6, NAVY[2])
    # collar
    c.fill(c.m_rect(tx + 3, ty, tx + 8, ty + 1), NAVY[1])
    # belt with buckle
    by = 27 + bob + oy
    belt = c.m_rect(tx + 1, by, tx + 9, by + 2) & torso
    c.fill(belt, NAVY[1])
    c.fill(c.m_rect(tx + 1, by, tx + 9, by) & torso, NAVY[2])
    c.fill(c.m_rect(tx + 6, by, tx + 8, by + 2), YELLOW[2])
    c.px(tx + 7, by + 1, YELLOW[0])
    c.ring(torso, OUT)
    # front leg over the torso
    draw_leg(c, hip, (hip[0] + front[0], hip[1] + front[1]), SUIT, BOOT)
    # knee pad on the front leg
    kx, ky = knee_of(hip, (hip[0] + front[0], hip[1] + front[1]))
    c.px(int(round(kx)) + 1, int(round(ky)), NAVY[2])
    c.px(int(round(kx)) + 1, int(round(ky)) + 1, NAVY[1])
    draw_head(c, 17 + ox + lean, 10 + bob + oy, face, hair_flow)
    return c


def draw_head(c, cx, cy, face, hair_flow):
    head = c.m_ellipse(cx, cy, 6, 6)
    # neck
    c.paint(c.m_rect(cx - 2, cy + 5, cx + 1, cy + 7), SKIN, bevel=False)
    c.paint(head, SKIN)
    # hair: back and top of the head, spiky at the back
    hair = head & ((c.yy < cy - 2) | ((c.xx < cx - 2) & (c.yy < cy + 4)))
    spikes = c.m_poly([(cx - 6, cy - 4), (cx - 11 - hair_flow, cy - 3 + hair_flow), (cx - 5, cy + 2)])
    spikes |= c.m_poly([(cx - 5, cy - 6), (cx - 9 - hair_flow, cy - 9 + hair_flow), (cx - 1, cy - 6)])
    spikes |= c.m_poly([(cx - 2, cy - 5), (cx + 1, cy - 9), (cx + 4, cy - 5)])
    c.paint(hair | spikes, HAIR)
    c.ring(head | spikes | hair, OUT)
    # red headband with goggles pushed up on the forehead
    band = c.m_rect(cx - 6, cy - 3, cx + 6, cy - 2) & c.m_ellipse(cx, cy, 6.6, 6.6)
    c.fill(band, RED[1])
    c.fill(band & (c.yy == cy - 3), RED[2])
    tail = c.m_poly([(cx - 6, cy - 3), (cx - 10 - hair_flow, cy - 1 + hair_flow), (cx - 9 - hair_flow, cy + 1 + hair_flow), (cx - 6, cy - 1)])
    c.paint(tail, RED, bevel=False)
    g = c.m_rrect(cx + 1, cy - 5, cx + 5, cy - 2, 1)
    c.paint(g, GUNMETAL, bevel=False)
    c.fill(c.m_rect(cx + 2, cy - 4, cx + 4, cy - 3), CYAN[2])
    c.px(cx + 2, cy - 4, CYAN[3])
    c.ring(head, OUT)
    # face, facing right
    if face == "normal":
        c.fill(c.m_rect(cx + 3, cy - 1, cx + 3, cy + 1), OUT)
        c.px(cx + 4, cy - 1, WHITE[3])
        c.fill(c.m_rect(cx + 4, cy, cx + 4, cy + 1), OUT)
        c.px(cx + 2, cy - 2, HAIR[1])  # brow
        c.px(cx + 3, cy - 2, HAIR[1])
    elif face == "hurt":
        for d in (-1, 0, 1):
            c.px(cx + 3 + d, cy + d, OUT)
            c.px(cx + 3 - d, cy + d, OUT)
    c.px(cx + 4, cy + 3, SKIN[0])  # mouth
    c.px(cx + 3, cy + 3, SKIN[0])
    c.px(cx - 1, cy + 1, SKIN[0])  # ear
    c.px(cx - 1, cy + 2, SKIN[0])
    c.px(cx + 5, cy + 1, SKIN[2])  # nose light


RUN_KEYS = [(6, 12), (4, 13.5), (0.5, 14), (-3, 13.5), (-6, 11), (-5, 8), (-1, 7), (4, 9)]
RUN_BOB = [0, 1, 0, -1, 0, 1, 0, -1]


def make():
    # idle: a four-beat breath
    idle = [figure((2.5, 14), (-2.5, 14)), figure((2.5, 14), (-2.5, 14)), breathe(), breathe()]
    R.anim("player/idle", idle, 4, "Player standing, breathing", "feet on bottom row; shoulder pixel (15,20)")
    run = []
    for i in range(8):
        f = RUN_KEYS[i]
        b = RUN_KEYS[(i + 4) % 8]
        run.append(figure(f, b, bob=RUN_BOB[i], lean=1, hair_flow=1 + (i % 2)))
    R.anim("player/run", run, 14, "Player run cycle (8 frames)", "feet on bottom row; shoulder pixel (16,20) shifted by the body bob 0,+1,0,-1,0,+1,0,-1 px per frame (a fixed arm at (15,20) also reads fine)")
    R.save("player/jump_up", figure((4, 8), (-4, 11), bob=-1, lean=1, hair_flow=0), "Player rising (jump)", "shoulder (16,19)")
    R.save("player/jump_fall", figure((3, 12.5), (-3, 11), bob=-1, lean=0, hair_flow=3), "Player falling", "shoulder (15,19)")
    R.anim("player/death", death_frames(), 10, "Player knocked out (6 frames, last holds)", "48x48, bottom-aligned with the 32x48 frames")
    R.anim("player/shield", shield_frames(), 8, "Shield bubble drawn over the player after a revival", "same centre as the player frame")
    R.save("player/portrait", portrait(), "Hero head for HUD / lives", "")


def breathe():
    # upper body one pixel lower, ankles kept on the same row
    return figure((2.5, 13), (-2.5, 13), bob=1)


def death_frames():
    frames = []
    base = figure((4, 12), (-3, 13.5), bob=0, lean=-1, face="hurt", w=48, h=48, ox=8)
    hurt = base.copy()
    hurt.tint((255, 255, 255), 0.55)
    frames.append(hurt)
    for ang, drop in ((25, 2), (55, 9), (85, 16)):
        r = rotate(base, ang)
        c = Canvas(48, 48)
        c.blit(r, -3, 0)
        frames.append(settle(c))
    lying = frames[-1]
    bounce = Canvas(48, 48)
    bounce.blit(lying, 0, -2)
    frames.append(bounce)
    frames.append(lying.copy())
    return frames


def settle(c):
    """Drop the drawing so its lowest pixel sits on the bottom row."""
    m = c.alpha_mask()
    rows = m.any(axis=1).nonzero()[0]
    if len(rows) == 0:
        return c
    d = c.h - 1 - rows.max()
    out = Canvas(c.w, c.h)
    out.blit(c, 0, d)
    return out


def shield_frames():
    frames = []
    for i in range(4):
        c = Canvas(48, 60)
        bubble = c.m_ellipse(23.5, 31, 22, 28)
        inner = c.m_ellipse(23.5, 31, 20, 26)
        shell = bubble & ~inner
        c.fill(bubble, CYAN[2], 46)
        c.fill(shell, CYAN[2], 200)
        c.fill(c.m_ellipse(23.5, 31, 21, 27) & ~inner, CYAN[3], 230)
        # a travelling glint around the rim
        ang = i * math.pi / 2 + 0.6
        gx, gy = 23.5 + math.cos(ang) * 19, 31 - math.sin(ang) * 25
        c.fill(c.m_circle(gx, gy, 1.5) & bubble, (255, 255, 255), 240)
        # upper-left reflection arc
        arc = c.m_ellipse(17, 16, 8, 6) & ~c.m_ellipse(18.5, 17.5, 8, 6) & bubble
        c.fill(arc, (255, 255, 255), 170)
        # hex-ish rivet pattern shimmer
        for k in range(6):
            a2 = k * math.pi / 3 + i * 0.25
            c.px(int(23.5 + math.cos(a2) * 14), int(31 + math.sin(a2) * 19), CYAN[3], 150)
        frames.append(c)
    return frames


def portrait():
    c = Canvas(20, 20)
    draw_head(c, 10, 10, "normal", 0)
    return c
