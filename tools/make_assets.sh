#!/bin/sh
# Regenerates every sprite, sound and font under assets/ (and the icon in packaging/) from the generators.
# Uses Debian's python (python3-pil, python3-numpy; python3-fonttools for the font subset) and
# vorbis-tools (oggenc) for the music.
set -e
here=$(dirname "$0")
/usr/bin/python3 "$here/art/make_sprites.py"
/usr/bin/python3 "$here/audio/make_sounds.py"
/usr/bin/python3 "$here/art/make_fonts.py"
/usr/bin/python3 "$here/art/make_icon.py"
# The map editor's tilesets are made of the pictures above.
/usr/bin/python3 "$here/art/tilesets.py"
