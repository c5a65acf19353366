"""Collects every sprite written so the manifest can never drift from the files."""
import os

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites"))

entries = []  # (path, w, h, frames, fps, description, notes)


def _write(path, canvas):
    full = os.path.join(ROOT, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    img = canvas.image() if hasattr(canvas, "image") else canvas
    # No metadata chunks: identical pixels give identical bytes on every run.
    img.save(full, "PNG", optimize=True)


def save(path, canvas, desc, notes=""):
    _write(path, canvas)
    img = canvas.image() if hasattr(canvas, "image") else canvas
    entries.append((path, img.width, img.height, 1, None, desc, notes))


def anim(path, frames, fps, desc, notes=""):
    """Frames go to <path>_0.png, <path>_1.png ... ; one manifest row."""
    for i, f in enumerate(frames):
        _write("%s_%d" % (path, i), f)
    img = frames[0].image()
    entries.append((path + "_{0..%d}" % (len(frames) - 1), img.width, img.height, len(frames), fps, desc, notes))


def write_manifest(header):
    lines = [header, "", "| Path | Size (px) | Frames | FPS | What it is | Pivot / notes |", "|---|---|---|---|---|---|"]
    for path, w, h, n, fps, desc, notes in entries:
        lines.append("| `%s` | %dx%d | %d | %s | %s | %s |" % (path, w, h, n, fps if fps else "-", desc, notes or "centre"))
    with open(os.path.join(ROOT, "MANIFEST.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


def clean():
    """Remove stale PNGs so renamed sprites do not linger."""
    if not os.path.isdir(ROOT):
        return
    for d, _, files in os.walk(ROOT):
        for fn in files:
            if fn.endswith(".png"):
                os.remove(os.path.join(d, fn))
