"""Small builders for the UI object templates of the hall forms (JSON node trees, the format of
src/engine/core/templates.h). Positions are in the 1080 x 1920 reference canvas."""
import json
import os

PICS = "Assets/Resource/Textures/pics/"
WHITE = "#FFFFFFFF"
CYAN = "#8FE8FFFF"
GOLD = "#FFC94AFF"
DIM = "#9AB0C8FF"


def ref(key):
    return {"$ref": key}


def rect(anchor_min=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0), pivot=None):
    r = {"$type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def at(x, y, w, h, pivot=None):
    """A rectangle of w x h centred on the anchor point (x, y) of the parent (0..1)."""
    return rect((x, y), (x, y), (0, 0), (w, h), pivot)


def fill(pad=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * pad, -2 * pad))


def node(name, r, *components, children=(), active=True, scale=None):
    n = {"name": name, "layer": 5}
    if not active:
        n["active"] = False
    if scale is not None:
        n["transform"] = {"scale": [scale, scale, 1]}
    n["components"] = [r] + [c for c in components if c]
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=WHITE, raycast=True, native=False, preserve=False, **extra):
    c = {"$type": "Image", "color": color}
    if sprite:
        c["sprite"] = ref(sprite)
    if not raycast:
        c["raycastTarget"] = False
    if native:
        c["nativeSize"] = True
    if preserve:
        c["preserveAspect"] = True
    c.update(extra)
    return c


def button(**extra):
    c = {"$type": "Button"}
    c.update(extra)
    return c


def text(value="", size=40, color=WHITE, align="MiddleCenter", bold=False, **extra):
    c = {"$type": "Text", "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if value:
        c["text"] = value
    if bold:
        c["fontStyle"] = "Bold"
    c.update(extra)
    return c


def label(key, size=36, color=WHITE, align="MiddleCenter", bold=False):
    c = {"$type": "LocalizedText", "LocalizationKey": key, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def component(type_name, **fields):
    c = {"$type": type_name}
    c.update(fields)
    return c


def write(key, tree, content=None):
    root = content or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    path = os.path.join(root, key)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")
