#!/usr/bin/env python3
"""Draws the support stop's pictures as SVG files under content/: its panels, buttons and marks
(pics/SupportShop), the goods cards and prop bars of the shop (pics/Shop) and the synthesis
result glows (Effects/Models/SyncSuccess_*.prefab with their sprites).

The same flat style as tools/gen_icons.py: a dark outline, clean shapes, the player's side in cool
blues and cyans; the quality colours white, blue, purple, orange, red.

Usage: tools/gen_support_stop_art.py [CONTENT_DIR]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_icons import circle, path, svg  # noqa: E402
from gen_icons import rect as rrect  # noqa: E402

OUTLINE = "#0A1830"
TILE = "#13294A"
TILE_LIGHT = "#1D3A66"
CYAN = "#7FDBFF"
CYAN_LIGHT = "#D4F6FF"
BLUE = "#3A93DC"
GOLD = "#FFC94A"
RED = "#FF4D5E"
GREEN = "#52D98A"
QUALITY = {"White": "#C9D3E0", "Blue": "#3FA6F0", "Purple": "#A463E8", "Orange": "#FF9A3C", "Red": "#FF4D5E"}
EFFECT_NAMES = {"White": "White", "Blue": "Blue", "Purple": "Purple", "Orange": "Yellow", "Red": "Red"}


def gradient(gid, top, bottom):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def card(color, chosen):
    glow = f' opacity="{0.9 if chosen else 0.55}"'
    body = [gradient("g", TILE_LIGHT, TILE),
            rrect(6, 6, 298, 468, 26, "url(#g)", width=6),
            rrect(16, 16, 278, 448, 20, "none", color, 4, glow),
            path("M40 16 H270 L250 40 H60 Z", color, width=3)]
    if chosen:
        body.append(rrect(2, 2, 306, 476, 30, "none", CYAN_LIGHT, 4))
    return svg(310, 480, body)


def prop_bar(chosen):
    body = [rrect(8, 8, 164, 164, 26, "#16402F", width=6),
            rrect(18, 18, 144, 144, 20, "none", GREEN, 4, f' opacity="{1 if chosen else 0.6}"')]
    if chosen:
        body.append(rrect(2, 2, 176, 176, 30, "none", CYAN_LIGHT, 4))
    return svg(180, 180, body)


def main(content):
    pics = os.path.join(content, "Assets", "Resource", "Textures", "pics")
    out = {}
    for q, color in QUALITY.items():
        out[f"Shop/{q}Equipment_Icon.svg"] = card(color, False)
        out[f"Shop/{q}ChoosedEquipment_Icon.svg"] = card(color, True)
    out["Shop/Prop_NotChoose.svg"] = prop_bar(False)
    out["Shop/Prop_Choose.svg"] = prop_bar(True)
    s = "SupportShop/"
    out[s + "Blank.svg"] = svg(4, 4, [])
    out[s + "SlotBack.svg"] = svg(176, 176, [rrect(6, 6, 164, 164, 26, TILE, width=6),
                                             rrect(18, 18, 140, 140, 18, "none", BLUE, 3, ' stroke-dasharray="14 10" opacity="0.6"')])
    out[s + "Backdrop.svg"] = svg(1080, 1920, [gradient("g", "#0B1A36", "#03070F"),
                                               '<rect width="1080" height="1920" fill="url(#g)"/>'] +
                                  [circle(x, y, r, CYAN_LIGHT, "none", 0, f' opacity="{o}"')
                                   for x, y, r, o in [(90, 140, 3, 0.7), (960, 260, 2, 0.6), (300, 620, 2, 0.5),
                                                      (820, 900, 3, 0.6), (140, 1300, 2, 0.5), (1000, 1500, 3, 0.7),
                                                      (520, 1780, 2, 0.5), (700, 420, 2, 0.6)]])
    out[s + "Panel.svg"] = svg(400, 300, [rrect(4, 4, 392, 292, 28, "#0E1B33", width=6),
                                          rrect(14, 14, 372, 272, 22, "none", BLUE, 3, ' opacity="0.7"')])
    out[s + "Button.svg"] = svg(300, 100, [rrect(4, 4, 292, 92, 30, "#FFFFFF", width=6),
                                           path("M30 26 H270", "none", "#FFFFFF", 6, ' opacity="0.5"')])
    out[s + "Coin.svg"] = svg(64, 64, [circle(32, 32, 27, GOLD, width=5), circle(32, 32, 16, "none", "#B8860B", 4),
                                       path("M32 22 V42", "none", "#B8860B", 4)])
    out[s + "Up.svg"] = svg(64, 64, [circle(32, 32, 27, GREEN), path("M32 16 L46 34 H37 V48 H27 V34 H18 Z", "#FFFFFF", width=3)])
    out[s + "CantUse.svg"] = svg(200, 200, [circle(100, 100, 80, "none", RED, 14, ' opacity="0.9"'),
                                            path("M44 156 L156 44", "none", RED, 14, ' opacity="0.9"')])
    out[s + "SoldOut.svg"] = svg(310, 480, [rrect(6, 6, 298, 468, 26, "#0A1830", "none", 0, ' opacity="0.55"'),
                                            rrect(30, 190, 250, 90, 16, "none", RED, 8, ' transform="rotate(-18 155 235)"'),
                                            path("M70 235 H240", "none", RED, 10, ' transform="rotate(-18 155 235)"')])
    out[s + "Refresh.svg"] = svg(64, 64, [path("M50 22 A22 22 0 1 0 54 38", "none", CYAN_LIGHT, 7),
                                          path("M42 10 L54 22 L40 28 Z", CYAN_LIGHT, width=3)])
    out[s + "Merge.svg"] = svg(120, 120, [path("M14 30 L52 60 L14 90", "none", CYAN, 10),
                                          path("M106 30 L68 60 L106 90", "none", CYAN, 10),
                                          circle(60, 60, 14, GOLD, width=4)])
    out[s + "EmptySlot.svg"] = svg(220, 220, [rrect(6, 6, 208, 208, 30, TILE, width=6),
                                              rrect(20, 20, 180, 180, 22, "none", BLUE, 4, ' stroke-dasharray="18 12" opacity="0.8"'),
                                              path("M110 70 V150 M70 110 H150", "none", CYAN, 10)])
    out[s + "LockOpen.svg"] = svg(120, 100, [rrect(6, 6, 108, 88, 20, TILE_LIGHT, width=5),
                                             rrect(14, 14, 92, 72, 14, "none", CYAN, 3, ' opacity="0.7"')])
    out[s + "LockClosed.svg"] = svg(120, 100, [rrect(6, 6, 108, 88, 20, "#3A1E2E", width=5),
                                               path("M44 46 V36 A16 16 0 0 1 76 36 V46", "none", RED, 6),
                                               rrect(36, 46, 48, 34, 8, RED, width=4)])
    out[s + "Placed.svg"] = svg(180, 180, [rrect(4, 4, 172, 172, 20, "#0A1830", "none", 0, ' opacity="0.6"'),
                                           path("M50 92 L78 120 L132 62", "none", GREEN, 12)])
    out[s + "AdvertButton.svg"] = svg(230, 110, [rrect(4, 4, 222, 102, 34, "#FFFFFF", width=6)])
    out[s + "Advert.svg"] = svg(64, 64, [rrect(6, 12, 52, 40, 10, "#FFFFFF", width=4), path("M27 22 L42 32 L27 42 Z", RED, width=3)])
    out[s + "BarBack.svg"] = svg(300, 40, [rrect(3, 3, 294, 34, 16, "#06101F", width=4)])
    out[s + "BarFill.svg"] = svg(300, 40, [rrect(2, 2, 296, 36, 16, "#FFFFFF", "none", 0),
                                           path("M16 12 H284", "none", "#FFFFFF", 4, ' opacity="0.6"')])
    out[s + "Check.svg"] = svg(46, 46, [rrect(3, 3, 40, 40, 10, TILE, CYAN, 3)])
    out[s + "Checked.svg"] = svg(46, 46, [path("M9 24 L19 34 L37 12", "none", "#FFFFFF", 7)])
    out[s + "PreviewRing.svg"] = svg(760, 560, [rrect(6, 6, 748, 548, 40, "none", CYAN, 6),
                                                path("M40 6 H200 M560 6 H720 M40 554 H200 M560 554 H720", "none", CYAN_LIGHT, 10)])
    for rel, text in out.items():
        p = os.path.join(pics, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)
    effects = os.path.join(content, "Assets", "Resource", "Resource", "Effects")
    for q, color in QUALITY.items():
        name = f"SyncSuccess_{EFFECT_NAMES[q]}"
        rays = [path(f"M120 120 L{120 + 110 * dx} {120 + 110 * dy}", "none", color, 10, ' opacity="0.8"')
                for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)]]
        glow = svg(240, 240, rays + [circle(120, 120, 70, color, "none", 0, ' opacity="0.35"'),
                                     circle(120, 120, 52, "none", color, 8)])
        sp = os.path.join(effects, "Sprites", f"{name}.svg")
        os.makedirs(os.path.dirname(sp), exist_ok=True)
        with open(sp, "w", encoding="utf-8") as f:
            f.write(glow)
        prefab = {"name": name, "transform": {"scale": [1.4, 1.4, 1]},
                  "components": [{"$type": "SpriteRenderer", "sprite": {"$ref": f"Assets/Resource/Resource/Effects/Sprites/{name}.svg"},
                                  "sortingOrder": 40}],
                  "children": [{"name": "root", "transform": {"scale": [0.55, 0.55, 1]},
                                "components": [{"$type": "SpriteRenderer", "sortingOrder": 41}]}]}
        mp = os.path.join(effects, "Models", f"{name}.prefab")
        with open(mp, "w", encoding="utf-8") as f:
            json.dump(prefab, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "content"))
