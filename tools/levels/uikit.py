"""Building blocks of interface objects for the scene generators (level interface, menus)."""
FONT = "DotGothic16-Latin"
CLICK = "button_click"
# Every buy button's look (a PriceLook): green within the coins, grey with a reddish price short of
# them, teal once nothing more is for sale.
PRICE_LOOK = {"spriteAffordable": "ui/button_green", "spriteShort": "ui/button_grey", "spriteMax": "ui/button_max",
              "colorShort": "#ff9a8a", "colorMax": "#ffe58a"}


def obj(name, comps, children=None, pos=None, active=True, **kw):
    o = {"name": name}
    if pos is not None:
        o["position"] = pos
    if not active:
        o["active"] = False
    o.update(kw)
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def img(sprite, anchor="Center", pixelScale=2, raycast=None, **kw):
    c = {"type": "UiImage", "anchor": anchor, "sprite": sprite, "pixelScale": pixelScale}
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(kw)
    return c


def text(t, anchor="Center", size=None, fontSize=32, align="Center", **kw):
    c = {"type": "UiText", "anchor": anchor, "text": t, "font": FONT, "fontSize": fontSize, "alignment": align}
    if size:
        c["size"] = size
    c.update(kw)
    return c


def call(target, component, op, argument=None):
    b = {"target": target, "component": component, "operation": op}
    if argument is not None:
        b["argument"] = argument
    return b


def button(sprite, anchor="Center", pixelScale=2, onDown=None, onUp=None, onClick=None, **kw):
    """onDown/onUp/onClick are lists of bindings (see call)."""
    c = {"type": "UiButton", "anchor": anchor, "sprite": sprite, "pixelScale": pixelScale}
    if onDown:
        c["onDown"] = onDown
    if onUp:
        c["onUp"] = onUp
    if onClick:
        c["onClick"] = onClick
        c["clickSound"] = CLICK
    c.update(kw)
    return c


def label_button(name, sprite, caption, click, pos, icon=None, pixelScale=2, fontSize=32, anchor="Center"):
    """A wide button with an icon on the left and a caption."""
    kids = []
    w = 144 * pixelScale
    if icon:
        kids.append(obj("Icon", [img(icon, raycast=False, pixelScale=pixelScale)], pos=[-w * 0.33, 0]))
        kids.append(obj("Caption", [text(caption, size=[w * 0.62, 48], fontSize=fontSize)], pos=[w * 0.07, 0]))
    else:
        kids.append(obj("Caption", [text(caption, size=[w * 0.9, 48], fontSize=fontSize)], pos=[0, 0]))
    return obj(name, [button(sprite, anchor=anchor, pixelScale=pixelScale, onClick=click)], kids, pos=pos)


def icon_button(name, icon, click, pos, anchor="Center", sprite="ui/button_square", scale=1.5):
    return obj(name, [button(sprite, anchor=anchor, pixelScale=scale, onClick=click)],
               [obj("Icon", [img(icon, pixelScale=2, raycast=False)], pos=[0, 2])], pos=pos)


def overlay(order, alpha=0.6):
    # Dims what is beneath and takes every press that misses the panel's buttons.
    return {"type": "UiImage", "anchor": "Fill", "color": [0.02, 0.03, 0.06, alpha], "order": order}


def menu(first=None, cancel=None):
    c = {"type": "UiMenu"}
    if first:
        c["firstSelected"] = first
    if cancel:
        c["onCancel"] = cancel
    return c
