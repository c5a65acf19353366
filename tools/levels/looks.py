"""The look of each level: its backdrop layers, ground and ledge tiles and music loop.

Level generators take their scenery from here, so a level's look is one word:

    import looks
    look = looks.LEVEL_LOOK["Level3"]          # "foundry"
    add(looks.backdrops(look)); add(looks.music(look))
    sprite(looks.tile(look, "ground_top"), ...)

The pictures come from tools/art/looks.py (the yard's from backdrops.py and
platforms.py), the loops from tools/audio/music.py.
"""

LOOKS = ["yard", "docks", "foundry", "rooftops", "mine", "reactor"]
LEVEL_LOOK = {"Level%d" % (i + 1): look for i, look in enumerate(LOOKS)}
MUSIC = {"yard": "music_level", "docks": "music_docks", "foundry": "music_foundry", "rooftops": "music_rooftops",
         "mine": "music_mine", "reactor": "music_reactor"}


def _folder(kind, look):
    return kind + "/" if look == "yard" else "%s/%s/" % (kind, look)


def tile(look, name):
    """A ground or ledge tile of the look: ground_top, ground_fill or ledge_mid."""
    return _folder("platforms", look) + name


def backdrops(look):
    """The three parallax layers, following the camera (the camera's follower scales Sky and Far)."""
    b = _folder("backdrops", look)
    return {
        "name": "Backdrops", "position": [0, 2, 10],
        "components": [{"type": "FollowCamera"}],
        "children": [
            {"name": "Sky", "position": [0, 0.8, 3],
             "components": [{"type": "BackdropRenderer", "sprite": b + "sky", "sortingLayer": "Background",
                             "sortingOrder": 0, "size": [22, 11], "tilingX": 1.25},
                            {"type": "ScrollBackground", "speed": 0.002}]},
            {"name": "Far", "position": [0, -0.2, 2],
             "components": [{"type": "BackdropRenderer", "sprite": b + "far", "sortingLayer": "Background",
                             "sortingOrder": 1, "size": [20, 10], "tilingX": 1.125},
                            {"type": "ScrollBackground", "speed": 0.006}]},
            {"name": "Near", "position": [0, -1.0, 1],
             "components": [{"type": "BackdropRenderer", "sprite": b + "near", "sortingLayer": "Background",
                             "sortingOrder": 2, "size": [17, 8.5], "tilingX": 1.0},
                            {"type": "ScrollBackground", "speed": 0.012}]},
        ],
    }


def music(look):
    return {"name": "Music", "components": [{"type": "MusicPlayer", "clip": MUSIC[look], "volume": 0.5}]}
