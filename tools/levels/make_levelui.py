#!/usr/bin/python3
# Writes the level interface template: python3 tools/levels/make_levelui.py > assets/prefabs/LevelUI.json
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import obj, img, text, call, button as raw_button, overlay, menu, PRICE_LOOK  # noqa: E402
from settings_panel import settings_panel  # noqa: E402


def bind(op):
    return [call(".", "GameManager", op)]


def button(sprite, anchor="Center", pixelScale=2, onDown=None, onUp=None, onClick=None, **kw):
    return raw_button(sprite, anchor, pixelScale, bind(onDown) if onDown else None, bind(onUp) if onUp else None,
                      bind(onClick) if onClick else None, **kw)


def label_button(name, sprite, caption, op, pos, icon=None, target=None, pixelScale=2, fontSize=32):
    kids = []
    k = pixelScale / 2
    if icon:
        kids.append(obj("Icon", [img(icon, raycast=False, pixelScale=pixelScale)], pos=[round(-96 * k), 0]))
        kids.append(obj("Caption", [text(caption, size=[round(180 * k), 48], fontSize=fontSize)],
                        pos=[round(20 * k), 0]))
    else:
        kids.append(obj("Caption", [text(caption, size=[round(260 * k), 48], fontSize=fontSize)], pos=[0, 0]))
    click = [target] if target else bind(op)
    return obj(name, [raw_button(sprite, onClick=click, pixelScale=pixelScale)], kids, pos=pos)


def control(name, sprite, down, up, pos, anchor, pixelScale=2.2):
    return obj(name, [button(sprite, anchor=anchor, pixelScale=pixelScale, onDown=down, onUp=up, order=1)], pos=pos)

# A dark backing keeps the counts readable when coins, girders and bright sky pass behind them; the
# whole HUD fades while an enemy or a shot is behind it, so nothing of the fight hides there.
hud = obj("HUD", [{"type": "HudFade", "area": "HUD/Backing"}], [
    obj("Backing", [{"type": "UiImage", "anchor": "TopLeft", "size": [340, 124], "color": [0.03, 0.04, 0.08, 0.55],
                     "raycastTarget": False}], pos=[182, -68]),
    obj("CoinIcon", [img("ui/icon_coin", "TopLeft", 2)], pos=[44, -40]),
    obj("TextCoin", [text("0", "TopLeft", [200, 48], 40, "Left")], pos=[176, -40]),
    obj("LifeIcon", [img("ui/icon_heart", "TopLeft", 2)], pos=[44, -96]),
    obj("TextLife", [text(" x 0", "TopLeft", [110, 48], 40, "Left")], pos=[131, -96]),
    obj("HealthBar", [img("ui/bar_frame", "TopLeft", 1.25, raycast=False),
                      {"type": "PlayerHealthBar", "fill": "HUD/HealthBar/Fill"}], [
        obj("Fill", [img("ui/bar_fill", "Center", 1.25, raycast=False)]),
    ], pos=[262, -96]),
])

# Drawn for a player who touches; hidden once keys or a pad are used (TouchControls).
controls = obj("Controls", [{"type": "TouchControls"}], [
    control("ButtonLeft", "ui/btn_left", "OnLeftButtonDown", "OnLeftButtonUp", [110, 110], "BottomLeft"),
    control("ButtonRight", "ui/btn_right", "OnRightButtonDown", "OnRightButtonUp", [280, 110], "BottomLeft"),
    control("ButtonJump", "ui/btn_jump", "OnJumpButtonDown", "OnJumpButtonUp", [-110, 120], "BottomRight", 2.0),
    control("ButtonShoot", "ui/btn_shoot", "OnShootButtonDown", "OnShootButtonUp", [-290, 100], "BottomRight", 2.0),
    obj("ButtonAuto", [button("ui/btn_auto_off", "BottomRight", 1.6, onClick="AutoFiring", order=1)], [
        obj("ImageAuto", [img("ui/btn_auto_on", pixelScale=1.6, raycast=False)], [
            obj("Indicator", [img("ui/auto_indicator", "Top", 2, raycast=False)], pos=[0, 16]),
        ], active=False),
    ], pos=[-200, 270]),
    obj("ButtonPause", [button("ui/btn_pause", "TopRight", 1.5, onClick="ShowPanePause", order=1)], pos=[-56, -56]),
])

# The arena switches its texts on and leaves them; each goes out on its own after a while.
# The next-wave text is switched on again in every frame of the pause before a wave, so it
# outlasts that pause (2 s in the arena templates) and goes out shortly after the wave comes.
def fades(seconds):
    return {"type": "TimeDeactivate", "timeDefaulDeactivate": seconds}

arena = obj("Arena", [], [
    obj("TextStartArena", [text("ARENA!", "Top", [600, 64], 56, color="#ffd34d"), fades(2.5)],
        pos=[0, -140], active=False),
    obj("TextEndArena", [text("ARENA CLEAR", "Top", [600, 64], 56, color="#7dff8a"), fades(3.0)],
        pos=[0, -140], active=False),
    obj("TextNextWayArena", [text("NEXT WAVE", "Top", [600, 56], 44, color="#ffffff"), fades(2.5)],
        pos=[0, -210], active=False),
])

# Escape, back and B are the pause key here: the manager continues the game on them.
pause = obj("PanePause", [overlay(10), menu("PanePause/Panel/ButtonContinue")], [
    obj("Panel", [img("ui/panel_pause", pixelScale=2)], [
        obj("Title", [img("ui/label_paused", "Top", 2)], pos=[0, -52]),
        label_button("ButtonContinue", "ui/button_green", "CONTINUE", "ContinueGame", [0, 100], "ui/icon_play",
                     pixelScale=1.7, fontSize=30),
        label_button("ButtonPauseSettings", "ui/button_blue", "SETTINGS", None, [0, 15], "ui/icon_gear",
                     target=call("Settings", "SettingsPanel", "Open"), pixelScale=1.7, fontSize=30),
        label_button("ButtonRestart", "ui/button_grey", "RESTART", "RetryLevel", [0, -70], "ui/icon_retry",
                     pixelScale=1.7, fontSize=30),
        label_button("ButtonPauseMenu", "ui/button_orange", "MENU", "BackMenu", [0, -155], "ui/icon_home",
                     pixelScale=1.7, fontSize=30),
    ]),
], active=False)

buylife = obj("PanelBuyLife", [overlay(10), menu("PanelBuyLife/Panel/ButtonBuyLife")], [
    obj("Panel", [img("ui/panel_buylife", pixelScale=2)], [
        obj("Title", [img("ui/label_out_of_lives", "Top", 2)], pos=[0, -52]),
        obj("ButtonBuyLife", [button("ui/button_green", onClick="BuyLife")], [
            obj("Icon", [img("ui/icon_life", raycast=False)], pos=[-100, 0]),
            obj("Caption", [text("BUY", size=[80, 48], fontSize=32)], pos=[-40, 0]),
            obj("CoinIcon", [img("ui/icon_coin", pixelScale=1.5, raycast=False)], pos=[24, 0]),
            obj("TextBuyLife", [text("200", size=[110, 48], fontSize=32, align="Left")], pos=[96, 0]),
        ], pos=[-150, -8]),
        label_button("ButtonVideo", "ui/button_blue", "FREE", "ShowRewardedVideoAds", [150, -8], "ui/icon_video"),
        label_button("ButtonBuyLifeRetry", "ui/button_grey", "RETRY", "RetryLevel", [-150, -130], "ui/icon_retry"),
        label_button("ButtonBuyLifeMenu", "ui/button_orange", "MENU", "BackMenu_ExitBuyLife", [150, -130],
                     "ui/icon_home"),
    ]),
], active=False)


# The clear's figures, its stars with what earns each, and the next step: the next level (absent
# after the last), the same level again, or the menu. The fanfare plays when the panel first
# shows (a panel is shown once per level).
def star(name, x, caption):
    return [obj(name, [img("ui/icon_star", pixelScale=3, raycast=False)], pos=[x, 102]),
            obj(name + "Caption", [text(caption, size=[200, 26], fontSize=18, color="#c9d6f2")], pos=[x, 56])]


def figure(name, x, y):
    return obj(name, [text("", size=[250, 36], fontSize=26)], pos=[x, y])


P = "PanelComplete/Panel/"
complete = obj("PanelComplete", [
    overlay(10), {"type": "AudioSource", "clip": "level_complete", "playOnStart": True},
    menu(P + "ButtonNextLevel"),
    {"type": "CompletePanel", "textTime": P + "TextTime", "textKills": P + "TextKills",
     "textCoins": P + "TextCoins", "textLivesLost": P + "TextLivesLost",
     "stars": [P + "Star1", P + "Star2", P + "Star3"], "textPar": P + "Star3Caption",
     "newBest": P + "NewBest", "buttonNextLevel": P + "ButtonNextLevel"},
], [
    obj("Panel", [img("ui/panel_complete", pixelScale=2)], [
        obj("Title", [img("ui/label_level_complete", "Top", 2)], pos=[0, -52]),
    ] + star("Star1", -190, "CLEARED") + star("Star2", 0, "NO LIFE LOST") + star("Star3", 190, "IN 0:00") + [
        figure("TextTime", -140, 8), figure("TextKills", 140, 8),
        figure("TextCoins", -140, -30), figure("TextLivesLost", 140, -30),
        obj("NewBest", [text("NEW BEST!", size=[200, 28], fontSize=22, color="#ffd34d")], pos=[0, -62],
            active=False),
        label_button("ButtonNextLevel", "ui/button_green", "NEXT LEVEL", "NextLevel", [-205, -132], "ui/icon_play",
                     pixelScale=1.35, fontSize=21),
        label_button("ButtonCompleteRetry", "ui/button_grey", "RETRY", "RetryLevel", [0, -132], "ui/icon_retry",
                     pixelScale=1.35, fontSize=26),
        label_button("ButtonCompleteMenu", "ui/button_orange", "MENU", "BackMenuComplete", [205, -132],
                     "ui/icon_home", pixelScale=1.35, fontSize=26),
    ]),
], active=False)

# The first level's lessons share this box (TeachPrompt fills it): up to two glyphs, a key cap, a
# pad button or an on-screen button, each with the bound key's name on it, and the caption.
teach = obj("Teach", [{"type": "UiImage", "anchor": "Top", "size": [760, 76], "color": [0.03, 0.04, 0.08, 0.7],
                       "raycastTarget": False}], [
    obj("Glyph1", [img("ui/key_cap", "Center", 0.9, raycast=False)], [
        obj("Name", [text("", size=[100, 28], fontSize=18, color="#2a2440", outline=False)], pos=[0, 2]),
    ], pos=[-300, 0]),
    obj("Glyph2", [img("ui/key_cap", "Center", 0.9, raycast=False)], [
        obj("Name", [text("", size=[100, 28], fontSize=18, color="#2a2440", outline=False)], pos=[0, 2]),
    ], pos=[-180, 0]),
    obj("Caption", [text("", size=[480, 40], fontSize=24, align="Left", color="#ffe58a")], pos=[135, 0]),
], pos=[0, -200], active=False)

# Over an attract show (the autoplay bot plays while the menu waits): what it is and how to end it.
demo = obj("Demo", [text("DEMO - PRESS ANY KEY", "Top", [700, 48], 36, color="#ffd34d")], pos=[0, -150],
           active=False)

gm = {"type": "GameManager",
      "textCoin": "HUD/TextCoin", "textLife": "HUD/TextLife",
      "buttonDefaultControl": "Controls/ButtonLeft", "imageAuto": "Controls/ButtonAuto/ImageAuto",
      "panelBuyLife": "PanelBuyLife", "buttonBuyLife": "PanelBuyLife/Panel/ButtonBuyLife",
      "textBuyLife": "PanelBuyLife/Panel/ButtonBuyLife/TextBuyLife",
      "iconBuyLife": "PanelBuyLife/Panel/ButtonBuyLife/CoinIcon", "lookBuyLife": PRICE_LOOK,
      "panePause": "PanePause", "coinBuy": 200, "numberLifeBuy": 1,
      "textStartArena": "Arena/TextStartArena", "textEndArena": "Arena/TextEndArena",
      "textNextWayArena": "Arena/TextNextWayArena", "panelComplete": "PanelComplete",
      "nameNextLevelUnlock": "", "buttonLookRewardVideo": "PanelBuyLife/Panel/ButtonVideo"}

root = {"name": "LevelUI", "components": [gm],
        "children": [hud, controls, arena, teach, demo, pause, buylife, complete,
                     settings_panel("Settings", ".", 20)]}
print(json.dumps(root, indent=1))
