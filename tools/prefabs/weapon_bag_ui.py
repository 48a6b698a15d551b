"""Node helpers shared by the weapon-bag template generators (JSON node trees of
src/engine/core/templates.h, in a 1080 x 1920 portrait canvas)."""
import json
import os

PICS = "Assets/Resource/Textures/pics/"
PANEL = "#0E1F3AF5"
PANEL_LIGHT = "#16305AFF"
DIM = "#040A16D9"
LABEL = "#9FC3E8FF"
WHITE = "#FFFFFFFF"
GOLD = "#FFD24AFF"
CYAN_BTN = "#2BA8E0FF"
RED_BTN = "#C0392BFF"
CLEAR = "#FFFFFF00"


def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"$type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full():
    return rt(size=(0, 0), amin=(0, 0), amax=(1, 1))


def node(name, comps, children=(), active=True, scale=None):
    n = {"name": name, "layer": 5, "components": comps}
    if scale is not None:
        n["transform"] = {"scale": [scale, scale, 1]}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(color=WHITE, sprite=None, raycast=True, **extra):
    c = {"$type": "Image", "color": color}
    if sprite:
        c["sprite"] = {"$ref": sprite}
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value="", size=36, align="MiddleCenter", color=WHITE, **extra):
    c = {"$type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    c.update(extra)
    return c


def ltext(key, size=36, align="MiddleCenter", color=WHITE, **extra):
    c = {"$type": "LocalizedText", "LocalizationKey": key, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    c.update(extra)
    return c


def button(**extra):
    c = {"$type": "Button"}
    c.update(extra)
    return c


def label_button(name, key, pos, size, color=CYAN_BTN, amin=(0.5, 0.5), pivot=(0.5, 0.5), font=40, active=True,
                 extra=()):
    return node(name, [rt(pos, size, amin, pivot=pivot), image(color), button()],
                [node("Label", [full(), ltext(key, font)])] + list(extra), active)


def quality_frame(q="White"):
    return PICS + f"SupportEquips/Equipped{q}_Icon.png"


def weapon_pic(n=1):
    return PICS + f"EquipsIcon/Weapon_{n}.png"


def write(root, name, tree):
    out = os.path.join(root, "Assets", "Resource", "UIForm", name + ".prefab")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", out)


def money_icon(name, pos, amin=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A money icon: the setters give it the sprite's native 128, shown at a third of that."""
    return node(name, [rt(pos, (128, 128), amin, pivot=pivot), image(WHITE, PICS + "Money/AgesGold.png", raycast=False)],
                scale=0.36)
