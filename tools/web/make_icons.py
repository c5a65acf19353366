#!/usr/bin/python3
"""Draws the web page's icons (home screen, tab) from the hero's portrait into tools/web/icons.

Plain Python (zlib only), so the web build needs no imaging library; the output is committed
and byte-identical on every run.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PORTRAIT = os.path.join(ROOT, "assets", "sprites", "player", "portrait.png")
OUT = os.path.join(HERE, "icons")

# The main menu's evening sky, top to bottom, and the rivets of a steel plate round the edge.
SKY_TOP = (62, 110, 196)
SKY_BOTTOM = (150, 170, 214)
PLATE = (54, 58, 84)
RIVET = (176, 182, 204)


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace:
                raise SystemExit(f"{path}: only 8-bit RGBA without interlacing is read here")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return width, height, rows


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def icon(size, portrait):
    pw, ph, rows = portrait
    pixels = []
    border = max(2, size // 24)
    for y in range(size):
        t = y / (size - 1)
        sky = tuple(round(SKY_TOP[i] + (SKY_BOTTOM[i] - SKY_TOP[i]) * t) for i in range(3))
        row = []
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            row.append((*(PLATE if edge < border else sky), 255))
        pixels.append(row)
    # Rivets in the plate's corners and halfway along each side.
    r = max(1, border // 2)
    for cx in (border // 2, size // 2, size - 1 - border // 2):
        for cy in (border // 2, size // 2, size - 1 - border // 2):
            if cx == cy == size // 2:
                continue
            for y in range(cy - r, cy + r + 1):
                for x in range(cx - r, cx + r + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < size and 0 <= y < size:
                        pixels[y][x] = (*RIVET, 255)
    # The portrait, nearest-neighbour, as large as leaves the round mask of a home screen clear.
    scale = max(1, int(size * 0.62) // max(pw, ph))
    ox, oy = (size - pw * scale) // 2, (size - ph * scale) // 2
    for y in range(ph * scale):
        for x in range(pw * scale):
            r_, g, b, a = rows[y // scale][x // scale]
            if a == 0:
                continue
            base = pixels[oy + y][ox + x]
            k = a / 255
            pixels[oy + y][ox + x] = (round(r_ * k + base[0] * (1 - k)), round(g * k + base[1] * (1 - k)),
                                      round(b * k + base[2] * (1 - k)), 255)
    return pixels


def main():
    portrait = read_png(PORTRAIT)
    os.makedirs(OUT, exist_ok=True)
    for size in (32, 192, 512):
        write_png(os.path.join(OUT, f"icon-{size}.png"), size, icon(size, portrait))
    return 0


if __name__ == "__main__":
    sys.exit(main())
