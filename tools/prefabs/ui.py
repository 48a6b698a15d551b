"""Builders of UI template nodes (the JSON of src/engine/core/templates.h) for the prefab
scripts: one function per widget kind, each returning a node dict."""

import json
import os

HALL = "Assets/Resource/Textures/pics/HallForms/"
WHITE = "#FFFFFFFF"
CYAN = "#7FDBFFFF"
GOLD = "#FFC94AFF"
DIM = "#9FB3CCFF"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"$type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, rect, comps=(), children=(), active=True):
    n = {"name": name, "layer": 5, "components": [rect] + list(comps)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(color=WHITE, sprite=None, raycast=False, **extra):
    c = {"$type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = {"$ref": sprite if sprite.startswith("Assets/") else HALL + sprite}
    c.update(extra)
    return c


def text(value="", size=40, color=WHITE, align="MiddleCenter", bold=False, localized=None):
    c = {"$type": "LocalizedText" if localized else "Text", "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if localized:
        c["LocalizationKey"] = localized
    elif value:
        c["text"] = value
    if bold:
        c["fontStyle"] = "Bold"
    return c


def fill(sprite, amount=1.0):
    return image(sprite=sprite, type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=amount)


# ---- Composite widgets -----------------------------------------------------------------------

def label(name, rect, value="", size=40, color=WHITE, align="MiddleCenter", bold=False, key=None, active=True):
    return node(name, rect, [text(value, size, color, align, bold, key)], active=active)


def button(name, rect, sprite="Button_Blue.png", caption=None, key=None, size=44, children=(), active=True,
           color=WHITE):
    kids = []
    if caption is not None or key:
        kids.append(label("Label", rt((0, 0), (1, 1)), caption or "", size, "#0A1830FF" if "Gold" in sprite else WHITE,
                          bold=True, key=key))
    comps = [image(color, sprite, raycast=True), {"$type": "Button"}]
    return node(name, rect, comps, kids + list(children), active)


def panel(name, rect, sprite="Panel_Cyan.png", children=(), active=True, raycast=True, comps=()):
    return node(name, rect, [image(sprite=sprite, raycast=raycast)] + list(comps), children, active)


def cover(name="Cover", color="#050B18E0"):
    """A full-screen dimmer that swallows taps below a popup."""
    return node(name, rt((0, 0), (1, 1)), [image(color, raycast=True)])


def form(name, component, children, extra=()):
    return node(name, rt((0, 0), (1, 1)), [image("#07101FF0", raycast=True), {"$type": component}] + list(extra),
                children)


def write(name, root, folder="content/Assets/Resource/UIForm"):
    path = os.path.join(ROOT, folder, name + ".prefab")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return path
