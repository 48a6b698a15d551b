#!/usr/bin/env python3
"""Draws the pictures of the collection codex as SVG files under content/: the tab looks, the
monster slot frames by kind (unlocked and locked), the locked-monster silhouettes, the area
banners and the not-yet mark. Same flat style as tools/gen_icons.py.

Usage: tools/gen_codex_art.py [CONTENT_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_icons import CYAN, GOLD, OUTLINE, ORANGE, PURPLE, RED, TILE, TILE_LIGHT, circle, path, rect, svg  # noqa: E402

KINDS = {"Trash": ORANGE, "Elite": PURPLE, "Boss": RED}
AREAS = ["#3FA6F0", "#7FDBFF", "#FF9A3C", "#A463E8", "#5B6BD9", "#FF4D5E", "#FFC94A"]


def slot(edge, lit):
    body = [rect(6, 6, 228, 228, 28, TILE if lit else "#0C1A30", OUTLINE, 6),
            rect(16, 16, 208, 208, 22, "none", edge if lit else "#33445E", 5)]
    if lit:
        body += [rect(16, 16, 208, 70, 22, "#FFFFFF", "none", 0, ' opacity="0.06"'),
                 path("M16 60 L16 38 Q16 16 38 16 L60 16", "none", edge, 9), path("M224 180 L224 202 Q224 224 202 224 L180 224", "none", edge, 9)]
    return svg(240, 240, body)


def silhouette(kind):
    # A dark shape of the kind's size class with a question mark.
    shapes = {
        "Trash": path("M75 40 L95 80 L75 120 L55 80 Z", "#1B2B44", "#33445E", 5),
        "Elite": path("M75 24 L120 70 L100 126 L50 126 L30 70 Z", "#1B2B44", "#33445E", 5),
        "Boss": path("M20 60 L75 18 L130 60 L118 122 L32 122 Z", "#1B2B44", "#33445E", 5),
    }
    mark = path("M62 64 Q62 50 75 50 Q88 50 88 63 Q88 72 78 76 L76 86", "none", "#5B6B82", 7)
    return svg(150, 150, [shapes[kind], mark, circle(76, 100, 4, "#5B6B82", "none", 0)])


def empty_weapon():
    # An empty weapon cell: a dim frame round a dim plus.
    return svg(64, 64, [rect(4, 4, 56, 56, 12, "#0C1A30", "#33445E", 4),
                        path("M32 20 L32 44 M20 32 L44 32", "none", "#5B6B82", 5)])


def tab(on):
    fill, edge = ("#1E4E86", GOLD) if on else ("#112541", "#2C5A8C")
    body = [rect(4, 4, 432, 102, 24, fill, OUTLINE, 6), rect(12, 12, 416, 86, 18, "none", edge, 4)]
    if on:
        body.append(rect(12, 12, 416, 34, 18, "#FFFFFF", "none", 0, ' opacity="0.10"'))
    return svg(440, 110, body)


def area(color):
    return svg(1000, 190, [rect(4, 4, 992, 182, 26, TILE, OUTLINE, 6), rect(14, 14, 972, 162, 20, "none", color, 4),
                           circle(900, 95, 62, color, OUTLINE, 5, ' opacity="0.35"'), circle(900, 95, 34, TILE_LIGHT, color, 4),
                           path("M820 150 Q900 110 980 60", "none", color, 4, ' opacity="0.6"')])


def files():
    se = "Textures/pics/SupportEquips/"
    out = {se + "Ill_Tab_On.svg": tab(True), se + "Ill_Tab_Off.svg": tab(False),
           se + "Ill_Weapon_None.svg": empty_weapon(),
           se + "Ill_State_Cant.svg": svg(60, 60, [circle(30, 30, 24, "#33445E", OUTLINE, 5),
                                                   path("M30 16 L30 32 L40 38", "none", CYAN, 5)])}
    for kind, edge in KINDS.items():
        out[se + f"Ill_{kind}_UnLock.svg"] = slot(edge, True)
        out[se + f"Ill_{kind}_Lock.svg"] = slot(edge, False)
        out[se + f"Lock_{kind}.svg"] = silhouette(kind)
    for i, color in enumerate(AREAS):
        out[se + f"Ill_Area_{i + 1}.svg"] = area(color)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    for rel, body in files().items():
        p = os.path.join(root, "Assets", "Resource", rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(body)


if __name__ == "__main__":
    main()
