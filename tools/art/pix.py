"""Pixel-art drawing kit shared by every sprite generator.

Everything is drawn on numpy RGBA arrays with hard edges only: shapes are
boolean masks, painted with a four-tone ramp (dark, base, light, highlight)
so that light always comes from the upper left, and every part gets the same
dark outline. Keeping the shading rule in one place is what makes the player,
the robots and the interface look like they belong to one game.
"""
import math

import numpy as np
from PIL import Image, ImageDraw

# The outline colour of every sprite; a deep violet reads better than black
# against the orange-and-steel palette.
OUT = (27, 20, 38, 255)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a if len(c) < 4 else c[3])


# Four-tone ramps, dark -> highlight.
STEEL = [(62, 70, 104), (98, 112, 146), (146, 162, 190), (206, 216, 232)]
GUNMETAL = [(36, 40, 62), (58, 66, 96), (88, 100, 134), (132, 148, 178)]
ORANGE = [(176, 62, 36), (232, 110, 38), (255, 164, 56), (255, 214, 120)]
RED = [(122, 26, 44), (196, 44, 56), (238, 88, 72), (255, 150, 120)]
YELLOW = [(176, 112, 22), (236, 174, 32), (255, 220, 72), (255, 248, 170)]
GREEN = [(26, 94, 66), (42, 152, 74), (106, 204, 84), (190, 242, 124)]
TEAL = [(18, 84, 96), (26, 138, 140), (64, 196, 180), (160, 240, 220)]
BLUE = [(34, 62, 138), (52, 110, 206), (96, 168, 240), (176, 222, 255)]
NAVY = [(26, 30, 66), (40, 50, 100), (62, 80, 138), (100, 124, 184)]
PURPLE = [(70, 36, 108), (116, 60, 164), (166, 100, 214), (214, 164, 246)]
MAGENTA = [(120, 24, 96), (194, 44, 142), (240, 96, 190), (255, 172, 230)]
SKIN = [(150, 78, 62), (222, 140, 102), (246, 188, 146), (255, 224, 196)]
HAIR = [(58, 32, 30), (96, 52, 40), (140, 80, 52), (180, 112, 70)]
WOOD = [(96, 52, 32), (146, 84, 42), (196, 128, 64), (232, 176, 104)]
RUST = [(104, 46, 34), (156, 78, 44), (198, 118, 62), (228, 160, 96)]
CYAN = [(20, 112, 170), (40, 186, 232), (128, 238, 255), (230, 255, 255)]
WHITE = [(170, 180, 200), (214, 222, 236), (240, 244, 250), (255, 255, 255)]
BLACKS = [(20, 16, 30), (34, 30, 48), (52, 48, 70), (78, 74, 98)]
CREAM = [(196, 160, 112), (232, 204, 150), (248, 232, 190), (255, 250, 230)]


def darker(c, f=0.7):
    return tuple(int(v * f) for v in c[:3])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Canvas:
    """An RGBA pixel grid with mask-based painting."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.a = np.zeros((h, w, 4), np.uint8)
        yy, xx = np.mgrid[0:h, 0:w]
        self.xx = xx.astype(np.float32)
        self.yy = yy.astype(np.float32)

    # ---- masks -----------------------------------------------------------
    def m_rect(self, x0, y0, x1, y1):
        """Inclusive pixel rectangle."""
        return (self.xx >= x0) & (self.xx <= x1) & (self.yy >= y0) & (self.yy <= y1)

    def m_ellipse(self, cx, cy, rx, ry):
        # Sampling at pixel centres with a small bias keeps small circles round
        # rather than diamond-shaped.
        return ((self.xx - cx) / (rx + 0.35)) ** 2 + ((self.yy - cy) / (ry + 0.35)) ** 2 <= 1.0

    def m_circle(self, cx, cy, r):
        return self.m_ellipse(cx, cy, r, r)

    def m_capsule(self, x0, y0, x1, y1, r):
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy
        if ll == 0:
            t = np.zeros_like(self.xx)
        else:
            t = np.clip(((self.xx - x0) * dx + (self.yy - y0) * dy) / ll, 0, 1)
        px = x0 + t * dx
        py = y0 + t * dy
        return (self.xx - px) ** 2 + (self.yy - py) ** 2 <= (r + 0.3) ** 2

    def m_poly(self, pts):
        im = Image.new("L", (self.w, self.h), 0)
        ImageDraw.Draw(im).polygon([tuple(p) for p in pts], fill=255)
        return np.array(im) > 0

    def m_rrect(self, x0, y0, x1, y1, r):
        """Rounded rectangle (inclusive)."""
        m = self.m_rect(x0 + r, y0, x1 - r, y1) | self.m_rect(x0, y0 + r, x1, y1 - r)
        for cx, cy in ((x0 + r, y0 + r), (x1 - r, y0 + r), (x0 + r, y1 - r), (x1 - r, y1 - r)):
            m |= self.m_circle(cx, cy, r)
        return m & self.m_rect(x0, y0, x1, y1)

    def alpha_mask(self):
        return self.a[:, :, 3] > 0

    # ---- painting --------------------------------------------------------
    def fill(self, mask, c, a=255):
        self.a[mask] = rgba(c, a)

    def px(self, x, y, c, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.a[int(y), int(x)] = rgba(c, a)

    def paint(self, mask, ramp, edge=OUT, bevel=True, shade_bottom=True, hi=True):
        """Fill a part: outline ring, lit upper-left rim, shaded lower-right rim."""
        if not mask.any():
            return
        dark, base, light, high = ramp
        self.a[mask] = rgba(base)
        inner = erode(mask)
        if bevel:
            up = mask & ~shift(mask, 0, 1)       # pixel whose upper neighbour is outside
            left = mask & ~shift(mask, 1, 0)
            down = mask & ~shift(mask, 0, -1)
            right = mask & ~shift(mask, -1, 0)
            inner_up = inner & ~shift(inner, 0, 1)
            inner_down = inner & ~shift(inner, 0, -1)
            inner_right = inner & ~shift(inner, -1, 0)
            inner_left = inner & ~shift(inner, 1, 0)
            if shade_bottom:
                self.a[inner_down | inner_right] = rgba(dark)
            self.a[inner_up | inner_left] = rgba(light)
            if hi:
                # a short hot highlight on the upper-left corner region
                corner = inner_up & inner_left
                self.a[corner] = rgba(high)
            if edge is None:
                self.a[down | right] = rgba(dark)
                self.a[up | left] = rgba(light)
        if edge is not None:
            ring = mask & ~inner
            self.a[ring] = rgba(edge)

    def ring(self, mask, c):
        """Colour the inner border of a mask (a hand-drawn seam or outline)."""
        self.a[mask & ~erode(mask)] = rgba(c)

    def outline(self, c=OUT, diagonal=False):
        """Add an outline around the whole silhouette, outside the drawn pixels."""
        m = self.alpha_mask()
        d = dilate(m, diagonal)
        self.a[d & ~m] = rgba(c)

    def line(self, x0, y0, x1, y1, c, a=255):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.px(x0, y0, c, a)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rivet(self, x, y, ramp=STEEL):
        """A 2x2 rivet head: the game's signature detail."""
        self.px(x, y, ramp[3])
        self.px(x + 1, y, ramp[2])
        self.px(x, y + 1, ramp[2])
        self.px(x + 1, y + 1, ramp[0])

    def blit(self, other, x, y):
        """Alpha-over another canvas (or array) at integer offset."""
        src = other.a if isinstance(other, Canvas) else other
        h, w = src.shape[:2]
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.w, x + w), min(self.h, y + h)
        if x1 <= x0 or y1 <= y0:
            return
        s = src[y0 - y:y1 - y, x0 - x:x1 - x].astype(np.float32)
        d = self.a[y0:y1, x0:x1].astype(np.float32)
        sa = s[:, :, 3:4] / 255.0
        da = d[:, :, 3:4] / 255.0
        oa = sa + da * (1 - sa)
        rgb = np.where(oa > 0, (s[:, :, :3] * sa + d[:, :, :3] * da * (1 - sa)) / np.maximum(oa, 1e-6), 0)
        out = np.concatenate([rgb, oa * 255.0], axis=2)
        self.a[y0:y1, x0:x1] = np.clip(np.round(out), 0, 255).astype(np.uint8)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.a = self.a.copy()
        return c

    def flipped(self):
        c = Canvas(self.w, self.h)
        c.a = self.a[:, ::-1].copy()
        return c

    def image(self):
        return Image.fromarray(self.a, "RGBA")

    def tint(self, c, t):
        """Blend every opaque pixel toward a colour (flash frames, fading)."""
        m = self.alpha_mask()
        rgb = self.a[:, :, :3].astype(np.float32)
        rgb[m] = rgb[m] * (1 - t) + np.array(c[:3], np.float32) * t
        self.a[:, :, :3] = np.clip(np.round(rgb), 0, 255).astype(np.uint8)

    def fade(self, f):
        self.a[:, :, 3] = (self.a[:, :, 3].astype(np.float32) * f).astype(np.uint8)


def shift(m, dx, dy):
    """Mask moved by (dx, dy); pixels entering from outside are False."""
    out = np.zeros_like(m)
    h, w = m.shape
    xs0, xs1 = max(0, -dx), min(w, w - dx)
    ys0, ys1 = max(0, -dy), min(h, h - dy)
    out[ys0 + dy:ys1 + dy, xs0 + dx:xs1 + dx] = m[ys0:ys1, xs0:xs1]
    return out


def erode(m):
    return m & shift(m, 1, 0) & shift(m, -1, 0) & shift(m, 0, 1) & shift(m, 0, -1)


def dilate(m, diagonal=False):
    d = m | shift(m, 1, 0) | shift(m, -1, 0) | shift(m, 0, 1) | shift(m, 0, -1)
    if diagonal:
        d |= shift(m, 1, 1) | shift(m, -1, 1) | shift(m, 1, -1) | shift(m, -1, -1)
    return d


def rotate(canvas, deg, size=None):
    """Nearest-neighbour rotation about the image centre (keeps pixels crisp)."""
    w, h = size or (canvas.w, canvas.h)
    out = Canvas(w, h)
    th = math.radians(deg)
    cs, sn = math.cos(th), math.sin(th)
    cx, cy = w / 2.0, h / 2.0
    sx, sy = canvas.w / 2.0, canvas.h / 2.0
    xx = out.xx + 0.5 - cx
    yy = out.yy + 0.5 - cy
    # screen y points down, so a positive angle turns counter-clockwise on screen
    ux = cs * xx - sn * yy
    uy = sn * xx + cs * yy
    srcx = np.floor(ux + sx).astype(int)
    srcy = np.floor(uy + sy).astype(int)
    ok = (srcx >= 0) & (srcx < canvas.w) & (srcy >= 0) & (srcy < canvas.h)
    out.a[ok] = canvas.a[srcy[ok], srcx[ok]]
    return out


def scale_nearest(canvas, k):
    c = Canvas(canvas.w * k, canvas.h * k)
    c.a = np.repeat(np.repeat(canvas.a, k, axis=0), k, axis=1)
    return c


def dither_mask(c, density, seed=0, offset=(0, 0)):
    """Ordered-dither mask (Bayer 4x4) for gradients without banding."""
    bayer = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]], np.float32) / 16.0
    ox, oy = offset
    b = bayer[((c.yy.astype(int) + oy) % 4), ((c.xx.astype(int) + ox) % 4)]
    return b < density
