#!/usr/bin/python3
"""Writes the menu scenes: the main menu (build index 0), the level map, the upgrades and the shop.

python3 tools/levels/make_menus.py   (writes assets/scenes/SceneMenu.json, SceneMap.json,
SceneUpgrade.json, SceneShop.json)
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import obj, img, text, call, button, label_button, icon_button, overlay, menu, PRICE_LOOK  # noqa: E402
from settings_panel import settings_panel  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "scenes"))

# Addresses the rate, share and privacy buttons use (settings of the game, kept here once).
STORE_URL = "https://rivetrun.example/store"
POLICY_URL = "https://rivetrun.example/privacy"

# The campaign's levels in order: scene, unlock key (written by the level before), checkpoint key.
LEVELS = [("Level%d" % n, "UnlockLevel%d" % n, "CheckpointLevel%d" % n) for n in range(1, 7)]
# The map's arrangements, widest screen first (width over height of the safe area): where the
# title (anchored to the top) and the level buttons (to the centre) go, reference pixels. Wide
# screens keep the title in the top bar; from 16:10 down to square it drops below the coin plate
# and the top buttons, and the road winds inside the 960 pixels a 4:3 screen is wide; a screen
# held upright climbs the road in two rows, a tall phone in a zigzag down the screen. Every place
# keeps clear of the banner strip at the bottom centre and of the corner buttons. In landscape the
# road climbs in steps, so that the right arrow (which prefers the nearest button in line) always
# moves the focus on to the next level.
MAP_SHAPES = [
    ("Wide", 1.6, (-50, -60), [(-430, -180), (-261, -106), (-92, -112), (77, -38), (246, -44), (415, 30)]),
    ("Landscape", 1.0, (0, -175), [(-390, -150), (-234, -80), (-78, -90), (78, -20), (234, -30), (390, 40)]),
    ("Upright", 0.7, (0, -175), [(-320, 130), (0, 90), (320, 130), (320, -150), (0, -190), (-320, -150)]),
    ("Tall", 0.0, (0, -175), [(-220, 330), (200, 170), (-180, 10), (220, -150), (-200, -310), (180, -470)]),
]
# Backgrounds: the wide picture for landscape screens, the tall one for upright screens.
MAP_BACKGROUND = {"Wide": "Background", "Landscape": "Background", "Upright": "BackgroundTall",
                  "Tall": "BackgroundTall"}


def road(nodes, clear=64, step=24, bulge=28):
    """Dots along gentle bends from each level button to the next, clear of the buttons and of
    their names; a road that drops down the side of the screen bows outwards, round the name."""
    dots = []
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(nodes, nodes[1:])):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        side = bulge if i % 2 == 0 else -bulge
        if abs(dx) < abs(dy) / 2:
            side = 2.5 * bulge * (1 if x0 + x1 > 0 else -1) * (1 if dy < 0 else -1)
        cx, cy = (x0 + x1) / 2 - dy / length * side, (y0 + y1) / 2 + dx / length * side
        samples = [(0.0, x0, y0)]
        for k in range(1, 401):
            t = k / 400
            x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1
            samples.append((samples[-1][0] + math.hypot(x - samples[-1][1], y - samples[-1][2]), x, y))
        total = samples[-1][0]
        n = max(1, int((total - 2 * clear) // step))
        for j in range(n + 1):
            at = clear + (total - 2 * clear) * j / n
            _, x, y = min(samples, key=lambda s: abs(s[0] - at))
            if any(abs(x - nx) < 62 and -108 < y - ny < -50 for nx, ny in nodes):
                continue  # under a level's name
            dots.append((round(x), round(y)))
    return dots


# Buy buttons: green while the coins reach the price, grey with a reddish price while they fall
# short, teal once there is nothing more to buy.

SOUND_SPRITES = ["ui/icon_music_on", "ui/icon_music_off"]


def write(name, objects):
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


def persistent():
    """The run-long services of the first scene. Every menu scene carries them too, so that one
    started on its own (a developer's run) still has them; from the main menu the first copies live
    on and these destroy themselves."""
    return [
        obj("Ads", [{"type": "AdsManager"}]),
        obj("RemoteConfig", [{"type": "RemoteConfigManager"}]),
        obj("Audio", [{"type": "AudioManager", "audioClips": ["button_click", "coin"],
                       "audioSources": ["Audio/Effects"]}], [
            obj("Effects", [{"type": "AudioSource"}]),
        ]),
    ]


def music():
    return obj("Music", [{"type": "MusicPlayer", "clip": "music_menu", "volume": 0.6}])


def background(sprite, dim=None, name="Background"):
    kids = []
    if dim:
        kids.append(obj("Dim", [{"type": "UiImage", "anchor": "Fill", "color": dim, "raycastTarget": False}]))
    return obj(name, [img(sprite, "Fill", cover=True, raycast=False)], kids)


def counts(root, coin_ref, life_ref):
    """Coin and life counts at the top left."""
    return obj("Counts", [], [
        obj("Plate", [img("ui/plate", "TopLeft", 2, raycast=False)], pos=[170, -80]),
        obj("CoinIcon", [img("ui/icon_coin", "TopLeft", 2)], pos=[60, -50]),
        obj(coin_ref, [text("0", "TopLeft", [200, 48], 40, "Left")], pos=[192, -50]),
        obj("LifeIcon", [img("ui/icon_heart", "TopLeft", 2)], pos=[60, -108]),
        obj(life_ref, [text("x4", "TopLeft", [200, 48], 40, "Left")], pos=[192, -108]),
    ])


def note(y=150, anchor="Bottom"):
    return obj("Note", [text("", anchor, [900, 40], 26, color="#ffe58a")], pos=[0, y], active=False)


def main_menu():
    gm = "MenuUI"

    def click(op):
        return [call(gm, "GameMenu", op)]

    column = obj("Buttons", [], [
        label_button("ButtonPlay", "ui/button_green", "PLAY", click("PlayGame"), [-250, 110], "ui/icon_play",
                     anchor="Right"),
        label_button("ButtonUpgrade", "ui/button_orange", "UPGRADES", click("SceneUpgrade"), [-250, 10],
                     "ui/icon_plus", anchor="Right"),
        label_button("ButtonSettings", "ui/button_blue", "SETTINGS", click("OpenSettings"), [-250, -90],
                     "ui/icon_gear", anchor="Right"),
        label_button("ButtonQuit", "ui/button_red", "QUIT", click("AskQuit"), [-250, -190], "ui/icon_quit",
                     anchor="Right"),
    ])
    small = obj("Small", [], [
        icon_button("ButtonSound", "ui/icon_music_on", click("GetSound"), [70, 70], "BottomLeft"),
        icon_button("ButtonRate", "ui/icon_star", click("GetRateApp"), [170, 70], "BottomLeft"),
        icon_button("ButtonShare", "ui/icon_share", click("ShareBtnPress"), [270, 70], "BottomLeft"),
        icon_button("ButtonPolicy", "ui/icon_privacy", click("PolicyPress"), [370, 70], "BottomLeft"),
    ])
    quit_panel = obj("PanelQuit", [overlay(10), menu("MenuUI/PanelQuit/Panel/ButtonNo", click("CancelQuit"))], [
        obj("Panel", [img("ui/panel_pause", pixelScale=2)], [
            obj("Title", [img("ui/label_quit", "Top", 2)], pos=[0, -56]),
            label_button("ButtonYes", "ui/button_red", "QUIT", click("Quit"), [0, 10], "ui/icon_quit"),
            label_button("ButtonNo", "ui/button_green", "STAY", click("CancelQuit"), [0, -110], "ui/icon_play"),
        ]),
    ], active=False)
    # Narrower than 16:10 the title shrinks to keep clear of the column; held upright, the title
    # and the column stand in the middle (the column is anchored to the right edge, and an upright
    # screen is 960 reference pixels wide). Narrower than about 16:9 the banner strip at the bottom
    # centre reaches the small buttons' row: it rises above the banner, and the share note above it.
    column_ys = [110, 10, -90, -190]
    small_names = ("ButtonSound", "ButtonRate", "ButtonShare", "ButtonPolicy")
    shapes = [(1.7, (-150, -170), (-150, -345), 1.0, -250, 70), (1.6, (-150, -170), (-150, -345), 1.0, -250, 124),
              (1.0, (-200, -150), (-200, -300), 2.0 / 2.4, -250, 124),
              (0.0, (0, -200), (0, -375), 1.0, -480, 124)]
    layout = {"type": "ShapeLayout",
              "targets": ["MenuUI/Title", "MenuUI/Tagline"] + ["MenuUI/Buttons/" + b for b in
                                                               ("ButtonPlay", "ButtonUpgrade", "ButtonSettings",
                                                                "ButtonQuit")] +
              ["MenuUI/Small/" + b for b in small_names] + ["MenuUI/Note"],
              "arrangements": [{"minAspect": aspect, "positions": [list(title), list(tagline)] +
                                [[column_x, y] for y in column_ys] +
                                [[70 + 100 * k, small_y] for k in range(len(small_names))] + [[0, small_y + 80]],
                                "scales": [round(scale, 4)] + [1.0] * (5 + len(small_names) + 1)}
                               for aspect, title, tagline, scale, column_x, small_y in shapes]}
    ui = obj(gm, [
        layout,
        {"type": "GameMenu", "url": STORE_URL, "urlPolicy": POLICY_URL, "spriteSound": SOUND_SPRITES,
         "buttonSound": "MenuUI/Small/ButtonSound/Icon", "textNote": "MenuUI/Note", "panelQuit": "MenuUI/PanelQuit",
         "panelSettings": "Settings"},
        menu("MenuUI/Buttons/ButtonPlay", click("AskQuit")),
    ], [
        background("ui/menu_bg"),
        obj("Title", [img("ui/title", "Top", 2.4, raycast=False)], pos=[-150, -170]),
        obj("Tagline", [text("RUN. JUMP. SHOOT. REPEAT.", "Top", [440, 40], 28, color="#ffe9b0")], pos=[-150, -345]),
        column, small, note(150), quit_panel,
    ])
    # Left alone for half a minute, the menu shows the first level played by the autoplay bot.
    attract = obj("Attract", [{"type": "AttractMode", "idleSeconds": 30, "level": "Level1"}])
    write("SceneMenu", persistent() + [music(), ui, settings_panel("Settings", "", 20), attract])


def level_map():
    lm = "MapUI"

    def click(op):
        return [call(lm, "LevelManager", op)]

    levels = []
    first = MAP_SHAPES[0][3]
    for i, ((scene, unlock, check), (x, y)) in enumerate(zip(LEVELS, first)):
        path = "MapUI/Levels/" + scene
        # The last level writes the key a seventh level would have: the campaign is done.
        following = LEVELS[i + 1][1] if i + 1 < len(LEVELS) else "UnlockLevel%d" % (len(LEVELS) + 1)
        levels.append(obj(scene, [
            button("ui/level_unlocked", pixelScale=2, onClick=[call(path, "LevelButton", "LoadLevel")]),
            {"type": "LevelButton", "level": i, "buttonUnlocked": path + "/Lock", "nameLevelUnlocked": unlock,
             "nameLevel": scene, "checkPositionGenerator": check, "nameNextLevelUnlocked": following,
             "spriteCompleted": "ui/level_done", "starsShown": path + "/Stars",
             "stars": [path + "/Stars/Star%d" % k for k in range(1, 4)]},
        ], [
            obj("Number", [text(str(i + 1), size=[80, 60], fontSize=48)], pos=[0, 8]),
            # The best clear's stars, along the button's foot (a level not yet cleared shows none).
            obj("Stars", [], [obj("Star%d" % k, [img("ui/icon_star", pixelScale=1.5, raycast=False)],
                                  pos=[-32 + 32 * (k - 1), -50]) for k in range(1, 4)], active=False),
            obj("Lock", [img("ui/level_locked", pixelScale=2, raycast=False)]),
            obj("Name", [text("LEVEL %d" % (i + 1), size=[140, 36], fontSize=24, color="#fff4d0")], pos=[0, -86]),
        ], pos=[x, y]))
    offer = obj("PanelPosition", [overlay(10), menu("MapUI/PanelPosition/Panel/ButtonBuy", click("ClosePositionGenerator"))], [
        obj("Panel", [img("ui/panel_tall", pixelScale=2)], [
            obj("Title", [img("ui/label_checkpoint", "Top", 2)], pos=[0, -56]),
            obj("Flag", [img("ui/icon_flag", pixelScale=4, raycast=False)], pos=[0, 150]),
            obj("Question", [text("START AT THE CHECKPOINT?", size=[520, 40], fontSize=28)], pos=[0, 80]),
            obj("ButtonBuy", [button("ui/button_green", onClick=click("PositionGeneratorLoadLevel"))], [
                obj("Icon", [img("ui/icon_coin", pixelScale=2, raycast=False)], pos=[-70, 0]),
                obj("Caption", [text("300", size=[160, 48], fontSize=34, align="Left")], pos=[40, 0]),
            ], pos=[0, -20]),
            label_button("ButtonFromStart", "ui/button_orange", "FROM START", click("NotPositionGeneratorLoadLevel"),
                         [0, -130], "ui/icon_retry", fontSize=28),
            obj("Short", [text("", size=[520, 30], fontSize=24, color="#ff9a8a")], pos=[0, -200], active=False),
            obj("Hint", [text("ESC: BACK TO THE MAP", size=[400, 30], fontSize=20, color="#9fb4dd")], pos=[0, -262]),
        ]),
    ], active=False)
    top = obj("TopButtons", [], [
        icon_button("ButtonUpgrade", "ui/icon_plus", click("SceneUpgrade"), [-370, -60], "TopRight"),
        icon_button("ButtonShop", "ui/icon_cart", click("SceneShop"), [-270, -60], "TopRight"),
        icon_button("ButtonSound", "ui/icon_music_on", click("GetSound"), [-170, -60], "TopRight"),
        icon_button("ButtonHome", "ui/icon_home", click("BackMenu"), [-70, -60], "TopRight"),
        icon_button("ButtonRate", "ui/icon_star", click("GetRateApp"), [-70, 70], "BottomRight"),
        icon_button("ButtonShare", "ui/icon_share", click("ShareBtnPress"), [-170, 70], "BottomRight"),
    ])
    roads = [obj("Road" + name, [], [obj("Dot%d" % k, [img("ui/road_dot", pixelScale=2, raycast=False)], pos=[x, y])
                                      for k, (x, y) in enumerate(road(nodes))])
             for name, _, _, nodes in MAP_SHAPES]
    # The note (a locked level pressed) sits under the title, wherever the title goes.
    targets = ["MapUI/Title", "MapUI/Note"] + ["MapUI/Levels/" + scene for scene, _, _ in LEVELS]
    layout = {"type": "ShapeLayout", "targets": targets, "arrangements": [
        {"minAspect": aspect, "positions": [list(title), [0, title[1] - 62]] + [list(n) for n in nodes],
         "shown": ["MapUI/" + MAP_BACKGROUND[name], "MapUI/Road" + name]}
        for name, aspect, title, nodes in MAP_SHAPES]}
    ui = obj(lm, [
        {"type": "LevelManager", "textCoin": "MapUI/Counts/TextCoin", "textLife": "MapUI/Counts/TextLife",
         "panelPositionGenerator": "MapUI/PanelPosition", "spriteSound": SOUND_SPRITES,
         "buttonSound": "MapUI/TopButtons/ButtonSound/Icon", "url": STORE_URL, "textNote": "MapUI/Note",
         "buttonBuyPosition": "MapUI/PanelPosition/Panel/ButtonBuy",
         "textBuyPosition": "MapUI/PanelPosition/Panel/ButtonBuy/Caption",
         "iconBuyPosition": "MapUI/PanelPosition/Panel/ButtonBuy/Icon", "lookBuyPosition": PRICE_LOOK,
         "textShortPosition": "MapUI/PanelPosition/Panel/Short"},
        menu("MapUI/Levels/Level1", click("BackMenu")),
        layout,
    ], [
        background("ui/map_bg"),
        background("ui/map_bg_tall", name="BackgroundTall"),
    ] + roads + [
        obj("Title", [img("ui/label_select_level", "Top", 1.8, raycast=False)], pos=list(MAP_SHAPES[0][2])),
        counts(lm, "TextCoin", "TextLife"),
        obj("Levels", [], levels),
        top, note(-125, "Top"), offer,
    ])
    write("SceneMap", persistent() + [music(), ui])


GUNS = [("Gun1", "LevelGun1", "BLASTER", "ui/icon_gun1"), ("Gun2", "LevelGun2", "SPREAD", "ui/icon_gun2"),
        ("Gun3", "LevelGun3", "SPLITTER", "ui/icon_gun3"), ("Gun4", "LevelGun4", "CHAIN ZAP", "ui/icon_gun4"),
        ("Gun5", "LevelGun5", "FLAMER", "ui/icon_gun5"), ("Health", "LevelHealth", "HEALTH", "ui/icon_health")]


# The upgrade cards' arrangements, widest first (as for the map): the title's place, the cards'
# columns and rows and their size. Rows of 256-pixel cards stay between the counts plate and the
# banner strip at the bottom; a screen held upright takes two columns.
UPGRADE_SHAPES = [
    (1.58, (0, -60), [-385, 0, 385], [76, -156], 0.9),
    (1.0, (60, -60), [-310, 0, 310], [100, -120], 0.8),
    (0.7, (0, -195), [-160, 160], [150, -70, -290], 0.8),
    (0.0, (0, -195), [-190, 190], [290, 10, -270], 1.0),
]


def upgrade_places(columns, rows):
    return [[columns[i % len(columns)], rows[i // len(columns)]] for i in range(len(GUNS))]


def upgrades():
    um = "UpgradeUI"
    cards = []
    _, _, columns, rows, _ = UPGRADE_SHAPES[0]
    for i, (kind, key, title, icon) in enumerate(GUNS):
        x, y = upgrade_places(columns, rows)[i]
        path = "UpgradeUI/Cards/" + kind
        # The gun beside its name, under them what the next level gives (two lines, from the gun
        # table), the owned levels' pips, the price.
        cards.append(obj(kind, [img("ui/panel_upgrade", pixelScale=2, raycast=False)], [
            obj("Icon", [img(icon, pixelScale=2.5, raycast=False)], pos=[-118, 78]),
            obj("Title", [text(title, size=[240, 40], fontSize=30, align="Left")], pos=[40, 84]),
            obj("Next1", [text("", size=[320, 26], fontSize=20, color="#bfe3ff")], pos=[0, 40]),
            obj("Next2", [text("", size=[320, 26], fontSize=20, color="#bfe3ff")], pos=[0, 14]),
            obj("Pips", [], [obj("Pip%d" % k, [img("ui/pip", pixelScale=2, raycast=False,
                                                    color=[0.35, 0.38, 0.5, 1.0])], pos=[-40 + 40 * k, -24])
                             for k in range(3)]),
            obj("ButtonBuy", [
                button("ui/button_green", pixelScale=1.5, onClick=[call(path + "/ButtonBuy", "ButtonGunManager",
                                                                        "Upgrade")]),
                {"type": "ButtonGunManager", "textCoinGun": path + "/ButtonBuy/Price", "nameLevel": key,
                 "indextGun": kind, "textDistance": [path + "/Pips/Pip%d" % k for k in range(3)],
                 "look": PRICE_LOOK, "iconCoin": path + "/ButtonBuy/Coin",
                 "textNext": [path + "/Next1", path + "/Next2"]},
            ], [
                obj("Coin", [img("ui/icon_coin", pixelScale=1.5, raycast=False)], pos=[-70, 2]),
                obj("Price", [text("0", size=[150, 40], fontSize=28, align="Left")], pos=[30, 2]),
            ], pos=[0, -85]),
        ], pos=[x, y]))
    # The note (a price the coins do not reach) sits under the title, wherever the title goes.
    layout = {"type": "ShapeLayout",
              "targets": ["UpgradeUI/Title", "UpgradeUI/Note"] + ["UpgradeUI/Cards/" + g[0] for g in GUNS],
              "arrangements": [{"minAspect": aspect,
                                "positions": [list(title), [title[0], title[1] - 62]] + upgrade_places(columns, rows),
                                "scales": [1.0, 1.0] + [scale] * len(GUNS)}
                               for aspect, title, columns, rows, scale in UPGRADE_SHAPES]}
    ui = obj(um, [
        {"type": "UpgradeManage", "textNumberCoin": "UpgradeUI/Counts/TextCoin",
         "textNumberLife": "UpgradeUI/Counts/TextLife", "textNote": "UpgradeUI/Note"},
        menu("UpgradeUI/Cards/Gun1/ButtonBuy", [call(um, "UpgradeManage", "BackSceneMap")]),
        layout,
    ], [
        background("ui/map_bg", [0.05, 0.06, 0.12, 0.55]),
        obj("Title", [img("ui/label_upgrades", "Top", 2.4, raycast=False)], pos=[0, -60]),
        counts(um, "TextCoin", "TextLife"),
        obj("Cards", [], cards),
        note(-122, "Top"),
        icon_button("ButtonBack", "ui/icon_map", [call(um, "UpgradeManage", "BackSceneMap")], [-70, -60], "TopRight"),
    ])
    write("SceneUpgrade", persistent() + [music(), ui])


def shop():
    sm = "ShopUI"
    ui = obj(sm, [
        {"type": "ShopManager", "textCoin": "ShopUI/Counts/TextCoin"},
        menu("ShopUI/Card/ButtonVideo", [call(sm, "ShopManager", "BackSceneMap")]),
    ], [
        background("ui/map_bg", [0.05, 0.06, 0.12, 0.55]),
        obj("Title", [img("ui/label_shop", "Top", 2.4, raycast=False)], pos=[0, -60]),
        obj("Counts", [], [
            obj("Plate", [img("ui/plate_small", "TopLeft", 2, raycast=False)], pos=[170, -56]),
            obj("CoinIcon", [img("ui/icon_coin", "TopLeft", 2)], pos=[60, -56]),
            obj("TextCoin", [text("0", "TopLeft", [200, 48], 40, "Left")], pos=[192, -56]),
        ]),
        obj("Card", [img("ui/panel_card", pixelScale=2, raycast=False)], [
            obj("Video", [img("ui/icon_video", pixelScale=6, raycast=False)], pos=[0, 120]),
            obj("Offer", [text("WATCH A VIDEO", size=[500, 44], fontSize=36)], pos=[0, 30]),
            obj("Reward", [text("+150 COINS", size=[500, 44], fontSize=40, color="#ffd34d")], pos=[0, -20]),
            label_button("ButtonVideo", "ui/button_blue", "FREE COINS", [call(sm, "ShopManager",
                                                                            "ShowRewardedVideoAds")],
                         [0, -130], "ui/icon_video", fontSize=28),
        ], pos=[0, -60]),
        icon_button("ButtonBack", "ui/icon_map", [call(sm, "ShopManager", "BackSceneMap")], [-70, -60], "TopRight"),
    ])
    write("SceneShop", persistent() + [music(), ui])


if __name__ == "__main__":
    main_menu()
    level_map()
    upgrades()
    shop()
