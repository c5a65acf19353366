#!/usr/bin/python3
"""Copies the game's fonts from installed Debian font packages into assets/fonts.

DotGothic16 (fonts-dotgothic16, OFL) is the pixel-style face for the HUD and
menus; it ships with thousands of Japanese glyphs, so it is cut down to Latin
with fontTools (python3-fonttools) when that is installed. DejaVu Sans Bold
(fonts-dejavu-core) is the plain fallback for small text, cut down to Latin the same way.
"""
import gzip
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "fonts"))

DOT = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf"
DOT_DOC = "/usr/share/doc/fonts-dotgothic16/copyright"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DEJAVU_DOC = "/usr/share/doc/fonts-dejavu-core/copyright"


# DotGothic16 gives every Latin glyph the same advance, so a narrow letter stands alone in a
# wide cell ("CONT I NUE"). Narrow glyphs get an advance of their own ink plus the bearing the
# wide letters have on each side; digits keep the common advance so counters do not jitter.
BEARING = 28  # font units, the side bearing of the wide letters


def narrow_advances(font):
    glyf, hmtx = font["glyf"], font["hmtx"]
    for code, name in font.getBestCmap().items():
        ch = chr(code)
        g = glyf[name]
        if ch.isdigit() or g.isComposite() or g.numberOfContours <= 0:
            continue
        g.recalcBounds(glyf)
        advance, _ = hmtx[name]
        ink = g.xMax - g.xMin
        if ink * 2 >= advance:
            continue
        shift = g.xMin - BEARING
        coords = g.getCoordinates(glyf)[0]
        coords.translate((-shift, 0))
        g.recalcBounds(glyf)
        hmtx[name] = (ink + 2 * BEARING, g.xMin)


LATIN = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + [0x2026, 0x2190, 0x2192, 0x00D7]


def latin_subset(src, dst, adjust=None):
    """Writes the Latin glyphs of a font; raises ImportError without fontTools."""
    from fontTools import subset
    opts = subset.Options()
    opts.name_IDs = ["*"]
    opts.notdef_outline = True
    opts.drop_tables += ["DSIG"]
    # With its advances narrowed, the face gets its subset's own bounds and maxima.
    opts.recalc_bounds = adjust is not None
    font = subset.load_font(src, opts)
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=LATIN)
    sub.subset(font)
    if adjust:
        adjust(font)
    # A fixed modification time keeps the file identical between runs; fontTools would write the
    # time of the save over it.
    font["head"].modified = font["head"].created
    font.recalcTimestamp = False
    subset.save_font(font, dst, opts)


def main():
    os.makedirs(OUT, exist_ok=True)
    if os.path.exists(DOT):
        try:
            latin_subset(DOT, os.path.join(OUT, "DotGothic16-Latin.ttf"), narrow_advances)
        except ImportError:
            shutil.copyfile(DOT, os.path.join(OUT, "DotGothic16-Regular.ttf"))
        shutil.copyfile(DOT_DOC, os.path.join(OUT, "DotGothic16-LICENSE.txt"))
    else:
        print("fonts-dotgothic16 is not installed; keeping the committed copy", file=sys.stderr)
        # The committed copy still gets the narrow advances (a second pass changes nothing).
        try:
            from fontTools.ttLib import TTFont
            path = os.path.join(OUT, "DotGothic16-Latin.ttf")
            font = TTFont(path, recalcTimestamp=False)
            narrow_advances(font)
            font["head"].modified = font["head"].created
            font.save(path)
        except ImportError:
            print("python3-fonttools is not installed; the committed font stays as it is", file=sys.stderr)
    # The whole face is 700 KB of scripts the game never writes; its texts are Latin.
    try:
        latin_subset(DEJAVU, os.path.join(OUT, "DejaVuSans-Bold.ttf"))
    except ImportError:
        shutil.copyfile(DEJAVU, os.path.join(OUT, "DejaVuSans-Bold.ttf"))
    shutil.copyfile(DEJAVU_DOC, os.path.join(OUT, "DejaVuSans-LICENSE.txt"))
    with open(os.path.join(OUT, "README.md"), "w") as f:
        f.write("# Fonts\n\n"
                "| File | Use | Licence |\n|---|---|---|\n"
                "| `DotGothic16-Latin.ttf` | pixel-style face for HUD numbers, labels, menus; crisp at multiples of 16 px | SIL OFL 1.1, see `DotGothic16-LICENSE.txt` (Latin subset of DotGothic16 from Debian's fonts-dotgothic16) |\n"
                "| `DejaVuSans-Bold.ttf` | plain fallback for small or long text | Bitstream Vera / DejaVu licence, see `DejaVuSans-LICENSE.txt` (Latin subset of Debian's fonts-dejavu-core) |\n\n"
                "Copied by `tools/art/make_fonts.py`.\n")


if __name__ == "__main__":
    main()
