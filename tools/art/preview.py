#!/usr/bin/python3
"""Contact sheet of sprites (not part of the game): preview.py [group ...] [-o out.png] [-s scale]."""
import os
import sys

from PIL import Image, ImageDraw

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites"))


def main():
    args = sys.argv[1:]
    out = "/tmp/contact.png"
    scale = 3
    groups = []
    i = 0
    while i < len(args):
        if args[i] == "-o":
            out = args[i + 1]
            i += 2
        elif args[i] == "-s":
            scale = int(args[i + 1])
            i += 2
        else:
            groups.append(args[i])
            i += 1
    files = []
    for d, _, fs in sorted(os.walk(ROOT)):
        rel = os.path.relpath(d, ROOT)
        if groups and not any(rel == g or rel.startswith(g + "/") or (rel + "/") .startswith(g) for g in groups):
            if not any(g in rel for g in groups):
                continue
        for f in sorted(fs, key=lambda n: (n.rsplit("_", 1)[0], int(n.rsplit("_", 1)[1][:-4]) if n.rsplit("_", 1)[-1][:-4].isdigit() else -1, n)):
            if f.endswith(".png"):
                files.append(os.path.join(d, f))
    width = 1400
    x = y = 0
    rowh = 0
    placed = []
    for f in files:
        im = Image.open(f)
        w, h = im.width * scale, im.height * scale
        if w > width:
            s = max(1, width // im.width)
            w, h = im.width * s, im.height * s
        if x + w > width:
            x = 0
            y += rowh + 14
            rowh = 0
        placed.append((f, x, y, w, h))
        x += w + 6
        rowh = max(rowh, h)
    sheet = Image.new("RGBA", (width, y + rowh + 14), (120, 150, 170, 255))
    dr = ImageDraw.Draw(sheet)
    # checker so transparency is visible
    for yy in range(0, sheet.height, 16):
        for xx in range(0, width, 16):
            if (xx // 16 + yy // 16) % 2:
                dr.rectangle([xx, yy, xx + 15, yy + 15], fill=(132, 162, 180, 255))
    for f, x, y, w, h in placed:
        im = Image.open(f).convert("RGBA").resize((w, h), Image.NEAREST)
        sheet.alpha_composite(im, (x, y))
        dr.text((x, y + h), os.path.basename(f)[:-4][:w // 6], fill=(10, 10, 20, 255))
    sheet.save(out)
    print(out, sheet.size, len(files))


if __name__ == "__main__":
    main()
