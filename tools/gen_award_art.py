#!/usr/bin/env python3
"""Draws the pictures of the award forms as SVG files under content/: the achievement cups
(medal_1-3), the achievement item backgrounds (Finish, CanGet, NotFinish) and the red dot, the
large and small money icons the award popup and the missions show, the seven-day items (day
tiles, the day-7 cards, the double badge) and the revive prop the extra award offers. Same flat
style as tools/gen_icons.py.

Usage: tools/gen_award_art.py [CONTENT_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_icons import GOLD, GREEN, OUTLINE, TILE, TILE_LIGHT, CYAN, RED, circle, path, rect, svg, tile  # noqa: E402


def cup(metal, shade):
    return svg(128, 128, [
        circle(64, 64, 58, TILE, OUTLINE, 6), circle(64, 64, 50, "none", metal, 4, ' opacity="0.6"'),
        path("M40 30 L88 30 L84 62 C82 76 74 84 64 84 C54 84 46 76 44 62 Z", metal),
        path("M40 36 C26 36 26 58 44 60", "none", OUTLINE, 5), path("M88 36 C102 36 102 58 84 60", "none", OUTLINE, 5),
        path("M58 84 L70 84 L72 96 L56 96 Z", shade), rect(44, 96, 40, 12, 4, metal),
        path("M52 38 L56 38 L55 64 L51 62 Z", "#FFFFFF", "none", 0, ' opacity="0.45"'),
    ])


def item_bg(fill, edge, glow):
    body = [rect(4, 4, 992, 192, 26, fill, OUTLINE, 6), rect(12, 12, 976, 176, 20, "none", edge, 4)]
    if glow:
        body.append(rect(12, 12, 976, 60, 20, "#FFFFFF", "none", 0, ' opacity="0.07"'))
    return svg(1000, 200, body)


def coin(face, rim, mark):
    return svg(128, 128, tile(rim) + [circle(64, 64, 36, face), circle(64, 64, 24, "none", rim, 5), mark])


def pile(face, rim, mark):
    return svg(160, 160, [
        circle(80, 80, 74, "#3FC8F0", "none", 0, ' fill-opacity="0.18"'), circle(56, 96, 34, face), circle(104, 96, 34, face),
        circle(80, 64, 40, face), circle(80, 64, 27, "none", rim, 5), mark])


CAT_MARK = path("M68 56 C64 48 58 48 54 54 C50 60 52 70 60 74 L70 80 L80 74 C88 70 90 60 86 54 C82 48 76 48 72 56 Z",
                "#FFF2D6", OUTLINE, 3)


def files():
    ills = "Textures/pics/Illustrated/"
    out = {
        ills + "medal_1.svg": cup("#D9884A", "#A35A26"),
        ills + "medal_2.svg": cup("#C9D3E0", "#8793A6"),
        ills + "medal_3.svg": cup(GOLD, "#C98F1C"),
        ills + "Finish.svg": item_bg("#1B2B44", "#5B6B82", False),
        ills + "CanGet.svg": item_bg("#173F5C", GOLD, True),
        ills + "NotFinish.svg": item_bg(TILE, "#2C5A8C", False),
        ills + "point.svg": svg(40, 40, [circle(20, 20, 16, RED, OUTLINE, 4), circle(15, 15, 4, "#FFFFFF", "none", 0)]),
    }
    money = "Textures/pics/Money/"
    out[money + "goods_3.svg"] = pile(GOLD, "#C98F1C", path("M74 50 L86 50 L86 78 L74 78 Z", "#FFE9A6", "none", 0))
    out[money + "goods_4.svg"] = pile("#F4A259", "#B8642A", CAT_MARK.replace("M68 56", "M76 56").replace("L70 80", "L78 80"))
    out[money + "CatFood.svg"] = coin("#F4A259", "#B8642A", CAT_MARK.replace("M68 56", "M64 56").replace("L70 80", "L64 80"))
    out[money + "ui_goods1.svg"] = svg(128, 128, tile(CYAN) + [
        path("M24 44 L104 44 L104 56 C96 56 96 72 104 72 L104 84 L24 84 L24 72 C32 72 32 56 24 56 Z", CYAN),
        path("M52 54 L76 64 L52 74 Z", "#FFFFFF", OUTLINE, 3)])
    out[money + "ui_goods2.svg"] = svg(128, 128, tile(GREEN) + [
        path("M30 34 L64 42 L98 34 L98 92 L64 100 L30 92 Z", "#2FB57A"), path("M64 42 L64 100", "none", OUTLINE, 4),
        path("M40 50 L56 54 M40 62 L56 66 M72 54 L88 50 M72 66 L88 62", "none", "#D4F6FF", 4)])
    out[money + "ui_GOLD.svg"] = coin("#B48CFF", "#6B45C8", path(
        "M70 44 L70 76 C70 82 62 86 56 84 C50 82 50 74 56 72 C60 70 64 72 64 72 L64 48 L82 44 L82 54 L70 56",
        "#FFFFFF", OUTLINE, 3))
    out[ills + "glow.svg"] = svg(320, 320, [circle(160, 160, r, "#7FDBFF", "none", 0, f' fill-opacity="{a}"')
                                             for r, a in ((158, 0.05), (130, 0.07), (100, 0.09), (70, 0.12))])
    out[ills + "HasGet.svg"] = svg(96, 96, [circle(48, 48, 42, GREEN, OUTLINE, 6),
                                            path("M28 50 L42 64 L70 34", "none", "#FFFFFF", 9)])
    out["Textures/pics/Props/Prop_10.svg"] = svg(128, 128, tile(CYAN) + [
        path("M64 96 C40 80 26 66 26 50 C26 38 36 30 46 30 C54 30 60 34 64 42 C68 34 74 30 82 30 C92 30 102 38 102 50 "
             "C102 66 88 80 64 96 Z", "#3A93DC"),
        path("M56 52 L72 52 M64 44 L64 60", "none", "#D4F6FF", 6)])
    days = "Textures/pics/SevenDays/"
    out[days + "day_canget.svg"] = svg(250, 270, [rect(4, 4, 242, 262, 26, "#FFD76A", OUTLINE, 6),
                                                   rect(12, 12, 226, 246, 20, "#FFE9A6", "#FFF6D8", 4),
                                                   rect(12, 12, 226, 64, 20, "#FFFFFF", "none", 0, ' opacity="0.35"')])
    out[days + "day7_item.svg"] = svg(810, 280, [rect(4, 4, 802, 272, 30, TILE, OUTLINE, 6),
                                                  rect(12, 12, 786, 256, 24, TILE_LIGHT, GOLD, 4),
                                                  rect(12, 12, 786, 70, 24, "#FFFFFF", "none", 0, ' opacity="0.06"')])
    out[days + "day7_canget.svg"] = svg(810, 280, [rect(4, 4, 802, 272, 30, "#FFD76A", OUTLINE, 6),
                                                    rect(12, 12, 786, 256, 24, "#FFE9A6", "#FFF6D8", 4)])
    out[days + "day_item.svg"] = svg(250, 270, [rect(4, 4, 242, 262, 26, TILE, OUTLINE, 6),
                                                 rect(12, 12, 226, 246, 20, TILE_LIGHT, "#2C5A8C", 4),
                                                 rect(12, 12, 226, 64, 20, "#FFFFFF", "none", 0, ' opacity="0.06"')])
    out[days + "day7_skin.svg"] = svg(200, 200, [
        circle(100, 100, 92, "#3FC8F0", "none", 0, ' fill-opacity="0.18"'),
        path("M100 20 L124 84 L176 104 L124 122 L112 176 L100 150 L88 176 L76 122 L24 104 L76 84 Z", "#3A93DC"),
        path("M100 40 L114 90 L100 132 L86 90 Z", CYAN, OUTLINE, 4), circle(100, 84, 10, "#D4F6FF", OUTLINE, 3)])
    out[days + "double.svg"] = svg(200, 100, [
        path("M10 20 L190 20 L176 50 L190 80 L10 80 L24 50 Z", RED),
        path("M62 36 L82 64 M82 36 L62 64", "none", "#FFFFFF", 7),
        path("M100 36 C100 28 122 28 122 38 C122 48 100 52 100 64 L124 64", "none", "#FFFFFF", 7)])
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    base = os.path.join(root, "Assets", "Resource")
    for rel, body in files().items():
        p = os.path.join(base, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(body)


if __name__ == "__main__":
    main()
