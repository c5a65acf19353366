#!/usr/bin/python3
"""Draws the game's icon (the hero's head on a riveted steel plate) into packaging/rivetrun.png.

256 x 256 pixels, the desktop's usual size for an application icon; byte-identical on every run.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pix as P  # noqa: E402
import player  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "rivetrun.png"))


def icon():
    c = P.Canvas(32, 32)
    c.paint(c.m_rrect(1, 1, 30, 30, 5), P.ORANGE)
    for x, y in ((4, 4), (27, 4), (4, 27), (27, 27)):
        c.rivet(x, y)
    c.blit(player.portrait(), 6, 6)
    return P.scale_nearest(c, 8)


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    # No metadata chunks: identical pixels give identical bytes on every run.
    icon().image().save(OUT, "PNG", optimize=True)


if __name__ == "__main__":
    main()
