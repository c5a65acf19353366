"""The settings panel, built into the main menu and into every level's interface."""
from uikit import obj, img, text, call, button, overlay, menu

ACTIONS = ["LEFT", "RIGHT", "JUMP", "SHOOT", "PAUSE", "AUTO"]


def settings_panel(name, prefix, order):
    """`prefix` is the path of the panel's parent from where references start ("." for a
    template's root, "" for a scene's top level)."""
    base = (prefix + "/" if prefix not in ("", ".") else "") + name
    sp = base  # the object carrying SettingsPanel

    def op(o, arg=None):
        return [call(sp, "SettingsPanel", o, arg)]

    def row_label(t, y):
        return obj("Label" + t.replace(" ", "").replace("&", ""),
                   [text(t, size=[300, 40], fontSize=28, align="Left")], pos=[-230, y])

    def small(nm, caption, click, x, y):
        return obj(nm, [button("ui/button_square", pixelScale=0.85, onClick=click)],
                   [obj("Caption", [text(caption, size=[40, 40], fontSize=32)], pos=[0, 2])], pos=[x, y])

    def volume_row(label, key, y):
        return [row_label(label, y),
                small(key + "Down", "-", op(key + "Down"), 10, y),
                obj(key + "Bar", [img("ui/volume_frame", pixelScale=2, raycast=False)], [
                    obj("Fill", [img("ui/volume_fill", pixelScale=2, raycast=False)]),
                    obj("Text", [text("100%", size=[200, 30], fontSize=22)], pos=[0, 1]),
                ], pos=[150, y]),
                small(key + "Up", "+", op(key + "Up"), 290, y)]

    def switch_row(label, key, click, y):
        return [row_label(label, y),
                obj(key, [button("ui/button_grey", pixelScale=1.0, onClick=click)],
                    [obj("Text", [text("ON", size=[120, 36], fontSize=26)], pos=[0, 2])], pos=[150, y])]

    rows = []
    y = 205
    rows += volume_row("MUSIC", "Music", y)
    y -= 45
    rows += volume_row("EFFECTS", "Effects", y)
    y -= 45
    rows += switch_row("FULL SCREEN", "Fullscreen", op("ToggleFullscreen"), y)
    y -= 45
    rows += switch_row("CAMERA SHAKE", "Shake", op("ToggleShake"), y)
    y -= 45
    rows += switch_row("FLASHES", "Flashes", op("ToggleFlashes"), y)
    # The bindings in two halves of three rows, each row a label, its key and its pad button: the
    # panel stays one screen high however many actions there are.
    y -= 45
    halves = [(-375, -200, -95), (10, 185, 290)]
    for label_x, key_x, pad_x in halves:
        rows.append(obj("HeadKeys" + str(label_x), [text("KEYBOARD", size=[110, 26], fontSize=18, color="#9fb4dd")],
                        pos=[key_x, y]))
        rows.append(obj("HeadPads" + str(label_x), [text("PAD", size=[80, 26], fontSize=18, color="#9fb4dd")],
                        pos=[pad_x, y]))
    top = y - 36
    for i, a in enumerate(ACTIONS):
        label_x, key_x, pad_x = halves[i // 3]
        y = top - 40 * (i % 3)
        rows.append(obj("Label" + a.title(), [text(a, size=[110, 36], fontSize=24, align="Left")],
                        pos=[label_x + 55, y]))
        rows.append(obj("Key" + a.title(), [button("ui/key_cap", pixelScale=0.93, onClick=op("RebindKey", i))],
                        [obj("Text", [text("Up", size=[104, 28], fontSize=18, color="#2a2440", outline=False)],
                             pos=[0, 2])], pos=[key_x, y]))
        rows.append(obj("Pad" + a.title(), [button("ui/pad_cap", pixelScale=0.96, onClick=op("RebindPad", i))],
                        [obj("Text", [text("A", size=[76, 26], fontSize=15)], pos=[0, 2])], pos=[pad_x, y]))
    # DEFAULTS and BACK end above the banner strip at the bottom centre of the screen.
    y = top - 40 * 2 - 62
    rows.append(obj("ButtonDefaults", [button("ui/button_orange", pixelScale=1.4, onClick=op("RestoreDefaults"))],
                    [obj("Caption", [text("DEFAULTS", size=[200, 40], fontSize=26)], pos=[0, 2])], pos=[-130, y]))
    rows.append(obj("ButtonBack", [button("ui/button_green", pixelScale=1.4, onClick=op("Close"))],
                    [obj("Caption", [text("BACK", size=[200, 40], fontSize=26)], pos=[0, 2])], pos=[130, y]))
    rows.append(obj("Hint", [text("", "Top", size=[700, 30], fontSize=20, color="#ffd34d")], pos=[0, -100]))

    p = base + "/Panel/"
    comp = {"type": "SettingsPanel",
            "textMusic": p + "MusicBar/Text", "barMusic": p + "MusicBar/Fill",
            "textEffects": p + "EffectsBar/Text", "barEffects": p + "EffectsBar/Fill",
            "textFullscreen": p + "Fullscreen/Text", "textShake": p + "Shake/Text", "textFlashes": p + "Flashes/Text",
            "textKeys": [p + "Key" + a.title() + "/Text" for a in ACTIONS],
            "textPads": [p + "Pad" + a.title() + "/Text" for a in ACTIONS],
            "textHint": p + "Hint"}
    return obj(name, [overlay(order, 0.7), comp, menu(p + "MusicUp", op("Close"))], [
        obj("Panel", [img("ui/panel_settings", pixelScale=2)], [
            obj("Title", [img("ui/label_settings", "Top", 2)], pos=[0, -34]),
        ] + rows),
    ], active=False)
