#!/usr/bin/env python3
"""Draws the result screens' pictures as SVG files under content/: the boss badges of the course
bar (BOSS<id>.svg met, BOSS<id>_Die.svg defeated, from the bosses' flight sprites), the
map-passed banners GamePass2-5 and the panels, bars, markers and icons of the three screens.

Usage: tools/gen_results_art.py [CONTENT_DIR]   (default: content/ beside this script's folder)
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_icons import BLUE, CYAN, CYAN_LIGHT, GOLD, GREEN, ORANGE, OUTLINE, RED, svg  # noqa: E402

PANEL = "#0F2140"
PANEL_LIGHT = "#1D3A66"
BOSSES = [301, 302, 303]


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def inner(svg_text):
    """The body and the view box size of an SVG file."""
    m = re.search(r'viewBox="0 0 ([0-9.]+) ([0-9.]+)"', svg_text)
    w, h = float(m.group(1)), float(m.group(2))
    body = svg_text[svg_text.index(">", svg_text.index("<svg")) + 1:svg_text.rindex("</svg>")]
    return body.strip(), w, h


def boss_badge(flight_svg, dead):
    body, w, h = inner(flight_svg)
    scale = 150.0 / max(w, h)
    tx = 100 - w * scale / 2
    ty = 100 - h * scale / 2
    ring = "#6B7385" if dead else ORANGE
    lines = [
        f'<circle cx="100" cy="100" r="94" fill="#2A0E1C" stroke="{OUTLINE}" stroke-width="8"/>',
        f'<circle cx="100" cy="100" r="84" fill="none" stroke="{ring}" stroke-width="8"/>',
        f'<g transform="translate({tx:.1f} {ty:.1f}) scale({scale:.4f})">{body}</g>',
    ]
    if dead:
        lines += [
            '<circle cx="100" cy="100" r="88" fill="#0A0F1C" opacity="0.55"/>',
            f'<path d="M52 52 L148 148 M148 52 L52 148" stroke="{OUTLINE}" stroke-width="22" stroke-linecap="round"/>',
            f'<path d="M52 52 L148 148 M148 52 L52 148" stroke="{RED}" stroke-width="12" stroke-linecap="round"/>',
        ]
    # Drawn on a 200-unit grid, shown at 110 pixels: the markers take the badge's native size.
    return svg(200, 200, lines).replace('width="200" height="200"', 'width="110" height="110"', 1)


def banner(n):
    stars = []
    for i in range(n - 1):
        cx = 450 - (n - 2) * 60 + i * 120
        stars.append(f'<path d="M{cx} 70 L{cx+17} 108 L{cx+58} 112 L{cx+27} 138 L{cx+36} 178 L{cx} 157 L{cx-36} 178 '
                     f'L{cx-27} 138 L{cx-58} 112 L{cx-17} 108 Z" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="6" '
                     f'stroke-linejoin="round"/>')
    hue = ["#1E6FD9", "#3A93DC", "#7A5CE8", "#E0A030"][n - 2]
    return svg(900, 420, [
        f'<path d="M40 60 L860 60 L820 210 L860 360 L40 360 L80 210 Z" fill="{PANEL}" stroke="{OUTLINE}" stroke-width="10" stroke-linejoin="round"/>',
        f'<path d="M90 84 L810 84 L776 210 L810 336 L90 336 L124 210 Z" fill="{hue}" opacity="0.55"/>',
        f'<circle cx="450" cy="250" r="120" fill="{CYAN}" opacity="0.18"/>',
        f'<path d="M450 200 L490 290 L450 272 L410 290 Z" fill="{CYAN_LIGHT}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M300 318 L600 318" stroke="{CYAN}" stroke-width="8" stroke-linecap="round"/>',
    ] + stars)


def rounded(w, h, fill, stroke=OUTLINE, r=28, accent=None):
    lines = [f'<rect x="5" y="5" width="{w-10}" height="{h-10}" rx="{r}" fill="{fill}" stroke="{stroke}" stroke-width="8"/>']
    if accent:
        lines.append(f'<rect x="22" y="16" width="{w-44}" height="8" rx="4" fill="{accent}" opacity="0.8"/>')
    return svg(w, h, lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content")
    flights = os.path.join(root, "Assets/Resource/Resource/Flights/Sprites")
    configs = os.path.join(root, "Assets/Resource/Configs/LocalizationData/Configs/FlightDB")
    pictures = set()
    for boss in BOSSES:
        with open(os.path.join(flights, f"Flight_{boss}.svg"), encoding="utf-8") as f:
            flight = f.read()
        # The result screen names a badge by the boss config's settle-picture id (jiesuanSp);
        # bosses sharing one are drawn after the first of them.
        with open(os.path.join(configs, f"Flight_{boss}.asset"), encoding="utf-8") as f:
            picture = json.load(f).get("jiesuanSp", 0)
        for name in [boss] + ([picture] if picture and picture not in pictures else []):
            write(root, f"Assets/Resource/Textures/pics/Boss/BOSS{name}.svg", boss_badge(flight, False))
            write(root, f"Assets/Resource/Textures/pics/Boss/BOSS{name}_Die.svg", boss_badge(flight, True))
        pictures.add(picture)
    for n in range(2, 6):
        write(root, f"Assets/Resource/Resource/Textures/JieSuanUI/Win/GamePass{n}.svg", banner(n))

    ui = "Assets/Resource/Resource/Textures/JieSuanUI/"
    write(root, ui + "Panel.svg", rounded(960, 640, PANEL, accent=CYAN))
    write(root, ui + "PanelWide.svg", rounded(960, 200, PANEL, accent=BLUE))
    write(root, ui + "Row.svg", rounded(860, 96, PANEL_LIGHT, r=20))
    write(root, ui + "Title.svg", svg(900, 170, [
        f'<path d="M30 20 L870 20 L840 150 L60 150 Z" fill="{PANEL}" stroke="{OUTLINE}" stroke-width="10" stroke-linejoin="round"/>',
        f'<path d="M70 40 L830 40 L812 130 L88 130 Z" fill="{BLUE}" opacity="0.45"/>',
        f'<path d="M120 150 L780 150" stroke="{CYAN}" stroke-width="8" stroke-linecap="round"/>']))
    write(root, ui + "BarBG.svg", svg(800, 36, [
        f'<rect x="3" y="3" width="794" height="30" rx="15" fill="#081326" stroke="{OUTLINE}" stroke-width="6"/>']))
    write(root, ui + "BarFill.svg", svg(800, 36, [
        f'<rect x="0" y="0" width="800" height="36" rx="18" fill="{CYAN}"/>',
        f'<rect x="10" y="6" width="780" height="8" rx="4" fill="{CYAN_LIGHT}" opacity="0.8"/>']))
    write(root, ui + "DriverFill.svg", svg(800, 36, [
        f'<rect x="0" y="0" width="800" height="36" rx="18" fill="{GREEN}"/>',
        f'<rect x="10" y="6" width="780" height="8" rx="4" fill="#C8F7DA" opacity="0.8"/>']))
    write(root, ui + "Course.svg", svg(800, 28, [
        f'<rect x="3" y="3" width="794" height="22" rx="11" fill="#16304F" stroke="{OUTLINE}" stroke-width="6"/>',
        f'<path d="M20 14 L780 14" stroke="{BLUE}" stroke-width="6" stroke-dasharray="18 14" stroke-linecap="round"/>']))
    write(root, ui + "Locked.svg", svg(200, 200, [
        f'<circle cx="100" cy="100" r="94" fill="#1A2438" stroke="{OUTLINE}" stroke-width="8"/>',
        '<circle cx="100" cy="100" r="84" fill="none" stroke="#3C4A66" stroke-width="8"/>',
        f'<path d="M76 96 L76 78 A24 24 0 0 1 124 78 L124 96" fill="none" stroke="#8A96AE" stroke-width="12"/>',
        f'<rect x="62" y="94" width="76" height="58" rx="10" fill="#8A96AE" stroke="{OUTLINE}" stroke-width="6"/>']))
    write(root, ui + "PlayerIcon.svg", svg(120, 120, [
        f'<path d="M60 6 L82 56 L112 80 L112 96 L74 88 L66 112 L54 112 L46 88 L8 96 L8 80 L38 56 Z" fill="{BLUE}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M60 26 L70 60 L50 60 Z" fill="{CYAN_LIGHT}"/>']))
    write(root, ui + "NewRecord.svg", svg(240, 110, [
        f'<path d="M14 18 L226 18 L206 55 L226 92 L14 92 L34 55 Z" fill="{RED}" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>',
        f'<path d="M52 34 L188 34" stroke="#FFD0D5" stroke-width="6" stroke-linecap="round"/>']))
    write(root, ui + "Victory.svg", svg(420, 220, [
        f'<path d="M210 10 L250 80 L330 60 L300 130 L370 170 L50 170 L120 130 L90 60 L170 80 Z" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>',
        f'<rect x="40" y="160" width="340" height="48" rx="14" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="8"/>',
        f'<circle cx="210" cy="110" r="24" fill="#FFF2B0" stroke="{OUTLINE}" stroke-width="6"/>']))
    write(root, ui + "SkillPoint.svg", svg(120, 120, [
        f'<path d="M60 6 L74 44 L114 46 L82 70 L94 110 L60 86 L26 110 L38 70 L6 46 L46 44 Z" fill="{CYAN}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>']))
    write(root, ui + "CatFood.svg", svg(120, 120, [
        f'<ellipse cx="60" cy="64" rx="50" ry="42" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="6"/>',
        f'<path d="M22 38 L30 8 L50 28 Z M98 38 L90 8 L70 28 Z" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'<circle cx="44" cy="60" r="7" fill="{OUTLINE}"/><circle cx="76" cy="60" r="7" fill="{OUTLINE}"/>']))
    write(root, ui + "Egg.svg", svg(120, 120, [
        f'<ellipse cx="60" cy="64" rx="40" ry="50" fill="#FFE6C2" stroke="{OUTLINE}" stroke-width="6"/>',
        f'<path d="M26 66 L42 54 L60 68 L78 54 L94 66" fill="none" stroke="{RED}" stroke-width="8" stroke-linejoin="round"/>']))
    for name, color in (("ButtonBlue", BLUE), ("ButtonGold", ORANGE), ("ButtonGrey", "#4A5670")):
        write(root, ui + f"{name}.svg", svg(420, 130, [
            f'<rect x="5" y="5" width="410" height="120" rx="36" fill="{color}" stroke="{OUTLINE}" stroke-width="8"/>',
            f'<rect x="26" y="18" width="368" height="22" rx="11" fill="#FFFFFF" opacity="0.25"/>']))


if __name__ == "__main__":
    main()
