#!/usr/bin/env python3
"""Draws the art of the endless entry, crystal store, ranking list, tutorial talks and attribute
panel as SVG files in the icon style of gen_icons.py (flat fills, dark outline)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_icons import (BLUE, CYAN, CYAN_LIGHT, GOLD, GREEN, ORANGE, OUTLINE, PURPLE, RED, TILE,  # noqa: E402
                       TILE_LIGHT, circle, path, rect, star_points, write_files)
from gen_icons import svg as svg_lines  # noqa: E402


def svg(w, h, body):
    return svg_lines(w, h, [body])

PICS = "Assets/Resource/Textures/pics"


def panel(w, h, frame, fill=TILE, inner=TILE_LIGHT):
    return svg(w, h, rect(4, 4, w - 8, h - 8, 26, fill, width=6)
               + rect(12, 12, w - 24, h - 24, 20, inner, stroke=frame, width=4)
               + path(f"M24 22 L{w - 24} 22 L{w - 24} 40 L24 40 Z", "#FFFFFF", stroke="none", width=0,
                      extra=' opacity="0.06"'))


def rank_row(frame, inner, medal=None):
    w, h = 860, 110
    body = rect(4, 4, w - 8, h - 8, 22, inner, stroke=frame, width=5)
    body += path(f"M20 14 L{w - 20} 14 L{w - 20} 30 L20 30 Z", "#FFFFFF", stroke="none", width=0, extra=' opacity="0.07"')
    if medal:
        color, rank = medal
        body += path("M40 20 L60 56 L80 20 Z", RED) + path("M70 20 L90 56 L110 20 Z", BLUE)
        body += circle(75, 66, 30, color, width=5) + circle(75, 66, 19, "none", stroke="#FFFFFF", width=3,
                                                            extra=' opacity="0.6"')
        body += f'<text x="75" y="77" font-size="30" font-family="sans-serif" font-weight="bold" text-anchor="middle" fill="{OUTLINE}">{rank}</text>'
    return svg(w, h, body)


def key():
    body = circle(26, 32, 16, GOLD, width=5) + circle(26, 32, 6, TILE, width=3)
    body += path("M40 28 L60 28 L60 36 L56 36 L56 44 L50 44 L50 36 L40 36 Z", GOLD, width=4)
    return svg(64, 64, body)


def crystal():
    body = path("M32 6 L52 24 L32 58 L12 24 Z", CYAN, width=4)
    body += path("M32 6 L40 24 L32 58 L24 24 Z", CYAN_LIGHT, width=2)
    body += path("M12 24 L52 24", "none", width=3)
    return svg(64, 64, body)


def award_state(state):
    w, h = 260, 120
    frame = {"Can": GOLD, "Cant": "#56657A", "Has": GREEN}[state]
    body = rect(4, 4, w - 8, h - 8, 20, TILE, stroke=frame, width=5)
    body += path("M30 40 L70 40 L70 92 L30 92 Z", frame if state != "Cant" else "#3A4658", width=4)
    body += path("M24 30 L76 30 L76 44 L24 44 Z", ORANGE if state == "Can" else "#56657A", width=4)
    if state == "Has":
        body += path("M92 62 L110 80 L140 44", "none", stroke=GREEN, width=10, extra=' stroke-linecap="round"')
    return svg(w, h, body)


def bar(w, h, color, light):
    body = rect(2, 2, w - 4, h - 4, h / 2 - 2, color, width=3)
    body += path(f"M{h / 2} 7 L{w - h / 2} 7 L{w - h / 2} {h / 2 - 2} L{h / 2} {h / 2 - 2} Z", light, stroke="none",
                 width=0, extra=' opacity="0.45"')
    return svg(w, h, body)


def bubble(right):
    w, h = 940, 300
    # The tail rises from the top edge towards the speaker's portrait, which stands above the
    # bubble's top corner on the speaker's side (110 in from that edge).
    x = w - 110 if right else 110
    tail = f"M{x - 34} 62 L{x} 4 L{x + 34} 62 Z"
    body = path(tail, TILE_LIGHT, stroke=CYAN, width=5) + rect(6, 50, w - 12, h - 56, 30, TILE_LIGHT, stroke=CYAN, width=5)
    body += path(f"M{x - 22} 48 L{x + 22} 48 L{x + 22} 58 L{x - 22} 58 Z", TILE_LIGHT, stroke="none", width=0)
    body += path(f"M30 64 L{w - 30} 64 L{w - 30} 84 L30 84 Z", "#FFFFFF", stroke="none", width=0, extra=' opacity="0.06"')
    return svg(w, h, body)


def guide_picture():
    w, h = 900, 900
    body = rect(6, 6, w - 12, h - 12, 36, TILE, stroke=CYAN, width=6)
    for x, y in ((170, 160), (690, 220), (420, 120), (760, 560), (130, 640)):
        body += path(star_points(x, y, 12, 5), CYAN_LIGHT, stroke="none", width=0)
    # the ship, a finger dragging it and the slow-motion ring
    body += circle(450, 520, 170, "none", stroke=PURPLE, width=6, extra=' stroke-dasharray="18 14" opacity="0.8"')
    body += path("M450 380 L520 560 L450 520 L380 560 Z", BLUE, width=7)
    body += path("M450 410 L485 520 L450 500 L415 520 Z", CYAN, stroke="none", width=0)
    body += path("M430 560 L450 610 L470 560 Z", ORANGE, width=4)
    body += circle(600, 720, 44, "#F2D3B8", width=6) + path("M600 700 L600 640", "none", stroke="#F2D3B8", width=26,
                                                                extra=' stroke-linecap="round"')
    body += path("M600 700 L600 640", "none", stroke=OUTLINE, width=4, extra=' stroke-linecap="round" opacity="0"')
    body += path("M520 760 L680 760", "none", stroke=CYAN, width=6, extra=' stroke-dasharray="12 10"')
    return svg(w, h, body)


def files():
    out = {}
    out[f"{PICS}/RankUI/first.svg"] = rank_row(GOLD, "#3A2F10", (GOLD, 1))
    out[f"{PICS}/RankUI/second.svg"] = rank_row("#C9D3E0", "#24324A", ("#C9D3E0", 2))
    out[f"{PICS}/RankUI/third.svg"] = rank_row(ORANGE, "#3A2414", (ORANGE, 3))
    out[f"{PICS}/RankUI/MyRank.svg"] = rank_row(CYAN, "#17406A")
    out[f"{PICS}/RankUI/OtherRank.svg"] = rank_row(PURPLE, "#231E45")
    hall = f"{PICS}/HallForms"
    out[f"{hall}/Key.svg"] = key()
    out[f"{hall}/Crystal.svg"] = crystal()
    for state in ("Can", "Cant", "Has"):
        out[f"{hall}/Award_{state}.svg"] = award_state(state)
    out[f"{hall}/CrystalBar_Frame.svg"] = bar(860, 64, "#0A1830", "#1D3A66")
    out[f"{hall}/CrystalBar_Fill.svg"] = bar(860, 64, CYAN, "#FFFFFF")
    out[f"{hall}/CrystalBar_Full.svg"] = bar(860, 64, RED, "#FFC0C6")
    out[f"{hall}/RatingBar_Frame.svg"] = bar(420, 28, "#0A1830", "#1D3A66")
    out[f"{hall}/RatingBar_Fill.svg"] = bar(420, 28, GREEN, "#FFFFFF")
    out[f"{hall}/LifeBar_Fill.svg"] = bar(600, 40, RED, "#FFFFFF")
    out[f"{hall}/ShieldBar_Fill.svg"] = bar(600, 40, CYAN, "#FFFFFF")
    out[f"{hall}/Bubble_Right.svg"] = bubble(True)
    out[f"{hall}/Bubble_Left.svg"] = bubble(False)
    out[f"{hall}/GuidePicture.svg"] = guide_picture()
    out[f"{hall}/Panel_Cyan.svg"] = panel(960, 1400, CYAN)
    out[f"{hall}/Panel_Purple.svg"] = panel(960, 1400, PURPLE)
    out[f"{hall}/Panel_Gold.svg"] = panel(860, 620, GOLD)
    out[f"{hall}/Button_Blue.svg"] = svg(360, 120, rect(4, 4, 352, 112, 40, BLUE, width=6)
                                         + path("M30 18 L330 18 L330 44 L30 44 Z", "#FFFFFF", stroke="none", width=0,
                                                extra=' opacity="0.18"'))
    out[f"{hall}/Button_Gold.svg"] = svg(360, 120, rect(4, 4, 352, 112, 40, GOLD, width=6)
                                         + path("M30 18 L330 18 L330 44 L30 44 Z", "#FFFFFF", stroke="none", width=0,
                                                extra=' opacity="0.25"'))
    out[f"{hall}/Button_Grey.svg"] = svg(360, 120, rect(4, 4, 352, 112, 40, "#56657A", width=6))
    return out


def main():
    write_files(files())


if __name__ == "__main__":
    main()
