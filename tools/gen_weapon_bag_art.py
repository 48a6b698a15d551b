#!/usr/bin/env python3
"""Draws the weapon-bag screens' pictures as SVG files under content/: the quality frames and
their chosen forms, the quality corners, the detail-window pane borders, the weapon-type and
element icons, the buy buttons and the war-supply box.

Same flat style as tools/gen_icons.py: dark outline, clear shapes, quality colours from white to
red. Usage: tools/gen_weapon_bag_art.py [CONTENT_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_icons import circle, path, rect, svg  # noqa: E402

OUTLINE = "#0A1830"
TILE = "#13294A"
TILE_LIGHT = "#1D3A66"
QUALITIES = ["White", "Blue", "Purple", "Orange", "Red"]
QUALITY = {"White": "#C9D3E0", "Blue": "#3FA6F0", "Purple": "#A463E8", "Orange": "#FF9A3C", "Red": "#FF4D5E"}
CYAN = "#7FDBFF"
CYAN_LIGHT = "#D4F6FF"
BLUE = "#3A93DC"
GOLD = "#FFC94A"
ORANGE = "#FF9A3C"
RED = "#FF4D5E"
PURPLE = "#A463E8"
GREEN = "#52D98A"


def frame(color, chosen=False):
    """A 180 square slot: dark well, quality rim, soft highlight; the chosen form glows."""
    body = []
    if chosen:
        body.append(rect(2, 2, 176, 176, 30, "none", color, 6, ' opacity="0.45"'))
    body += [rect(8, 8, 164, 164, 26, TILE, OUTLINE, 6),
             rect(15, 15, 150, 150, 21, TILE_LIGHT if not chosen else "#25497E", color, 6),
             path("M24 40 C24 28 30 22 42 22 L138 22 C150 22 156 28 156 40 Z", "#FFFFFF", "none", 0,
                  ' opacity="0.08"')]
    if chosen:
        body.append(rect(15, 15, 150, 150, 21, color, "none", 0, ' opacity="0.16"'))
    return svg(180, 180, body)


def corner(color):
    """The quality tag in a card's top-left corner."""
    return svg(56, 56, [path("M4 4 L52 4 L4 52 Z", color, OUTLINE, 4),
                        path("M12 12 L30 12 L12 30 Z", "#FFFFFF", "none", 0, ' opacity="0.35"')])


def pane(color):
    """The detail window's pane: a tall dark panel with a quality rim and a title band."""
    return svg(500, 1200, [rect(6, 6, 488, 1188, 28, "#0E1F3AF2", OUTLINE, 8),
                           rect(14, 14, 472, 1172, 22, "none", color, 5),
                           rect(14, 14, 472, 210, 22, color, "none", 0, ' opacity="0.14"'),
                           path("M40 226 L460 226", "none", color, 3, ' opacity="0.6"')])


def element(kind, detail=False):
    size = 48 if detail else 44
    c = size / 2
    if kind == "Fire":
        shape = [circle(c, c, c - 3, "#3A1410", OUTLINE, 3),
                 path(f"M{c} {c-14} C{c+9} {c-4} {c+11} {c+2} {c+11} {c+6} C{c+11} {c+13} {c+6} {c+16} {c} {c+16} "
                      f"C{c-6} {c+16} {c-11} {c+13} {c-11} {c+6} C{c-11} {c} {c-5} {c-3} {c-3} {c-8} "
                      f"C{c-1} {c-3} {c+1} {c-2} {c+2} {c-2} C{c+1} {c-7} {c-1} {c-10} {c} {c-14} Z", ORANGE, OUTLINE, 2.5)]
    elif kind == "Ice":
        arms = " ".join(f"M{c} {c} L{c + dx} {c + dy}" for dx, dy in
                        [(0, -14), (0, 14), (12, -7), (-12, 7), (12, 7), (-12, -7)])
        shape = [circle(c, c, c - 3, "#0F2A44", OUTLINE, 3), path(arms, "none", CYAN_LIGHT, 4),
                 circle(c, c, 4, CYAN, OUTLINE, 2)]
    elif kind == "Thunder":
        shape = [circle(c, c, c - 3, "#2E2A10", OUTLINE, 3),
                 path(f"M{c+4} {c-15} L{c-8} {c+2} L{c-1} {c+2} L{c-4} {c+15} L{c+8} {c-3} L{c+1} {c-3} Z",
                      GOLD, OUTLINE, 2.5)]
    else:  # the plain point before a line
        shape = [circle(c, c, 9, CYAN, OUTLINE, 3), circle(c - 2, c - 2, 3, CYAN_LIGHT, "none", 0)]
    return svg(size, size, shape)


def type_icon(kind):
    body = [circle(26, 26, 23, "#0E1F3A", OUTLINE, 3)]
    if kind == "MainWeapon":
        body += [rect(17, 10, 7, 24, 3, CYAN, OUTLINE, 2.5), rect(28, 10, 7, 24, 3, CYAN, OUTLINE, 2.5),
                 rect(13, 30, 26, 11, 4, BLUE, OUTLINE, 2.5)]
    elif kind == "SecondWeapon":
        body += [path("M26 8 C32 14 33 20 33 26 L33 38 L19 38 L19 26 C19 20 20 14 26 8 Z", CYAN, OUTLINE, 2.5),
                 path("M19 30 L12 41 L19 40 Z", BLUE, OUTLINE, 2), path("M33 30 L40 41 L33 40 Z", BLUE, OUTLINE, 2)]
    elif kind == "Wingman":
        body += [path("M26 9 L42 38 L26 33 L10 38 Z", BLUE, OUTLINE, 2.5),
                 path("M26 16 L31 29 L26 27 L21 29 Z", CYAN_LIGHT, OUTLINE, 2)]
    elif kind == "Flank":
        body += [path("M14 14 L38 22 L38 32 L14 40 Z", BLUE, OUTLINE, 2.5), path("M19 21 L33 25 L33 29 L19 33 Z", CYAN, "none", 0)]
    else:
        body += [path("M18 10 L34 10 L38 26 L14 26 Z", BLUE, OUTLINE, 2.5),
                 path("M16 31 C18 40 22 44 26 45 C30 44 34 40 36 31 Z", ORANGE, OUTLINE, 2.5)]
    return svg(52, 52, body)


def buy_button(fill, rim):
    return svg(240, 96, [rect(4, 4, 232, 88, 40, fill, OUTLINE, 6), rect(12, 10, 216, 36, 18, "#FFFFFF", "none", 0,
                                                                          ' opacity="0.18"'),
                         rect(10, 10, 220, 76, 34, "none", rim, 3)])


def supply_box():
    return svg(160, 160, [
        rect(20, 52, 120, 88, 12, "#2F5C8F", OUTLINE, 6),
        rect(12, 36, 136, 30, 10, "#3A93DC", OUTLINE, 6),
        rect(68, 36, 24, 104, 4, GOLD, OUTLINE, 5),
        path("M80 36 C66 14 46 16 50 30 C53 38 70 36 80 36 Z", GOLD, OUTLINE, 5),
        path("M80 36 C94 14 114 16 110 30 C107 38 90 36 80 36 Z", GOLD, OUTLINE, 5),
        path("M32 84 L56 84 M32 104 L52 104", "none", CYAN_LIGHT, 5, ' opacity="0.6"')])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    pics = os.path.join(root, "Assets", "Resource", "Textures", "pics")
    files = {}
    for q in QUALITIES:
        files[f"SupportEquips/Equipped{q}_Icon.svg"] = frame(QUALITY[q])
        files[f"SupportEquips/Equipped{q}Choosed_Icon.svg"] = frame(QUALITY[q], chosen=True)
        files[f"SupportEquips/ui_item_{q}.svg"] = corner(QUALITY[q])
        files[f"SupportEquips/Detail_{q}.svg"] = pane(QUALITY[q])
    for kind in ["Fire", "Ice", "Thunder"]:
        files[f"SupportEquips/Element/{kind}.svg"] = element(kind)
        files[f"SupportEquips/Element/Detail_{kind}.svg"] = element(kind, detail=True)
    files["SupportEquips/Element/Detail_Point.svg"] = element("Point", detail=True)
    files["SupportEquips/ui_supply_box.svg"] = supply_box()
    for kind in ["MainWeapon", "SecondWeapon", "Wingman", "Flank", "Engine"]:
        files[f"EquipsIcon/{kind}_Icon.svg"] = type_icon(kind)
    files["Buttons/button_Ages.svg"] = buy_button("#D9962A", GOLD)
    files["Buttons/button_CatFood.svg"] = buy_button("#B04C8C", "#F2A6D6")
    files["Buttons/button_double.svg"] = buy_button("#2E8C6A", GREEN)
    for rel, text in files.items():
        out = os.path.join(pics, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(files)} pictures under {pics}")


if __name__ == "__main__":
    main()
