#!/usr/bin/env python3
"""Draws the game's picture assets (weapon, skill, prop, shop, mission and money icons, monster and
boss pictures, pilot portraits, map titles and name plates) as SVG files under content/.

The records name these pictures by ".png" keys; the sprite resolver serves such a key with the
".svg" of the same name. One flat style: a dark outline, clear silhouettes, the player's side in
cool blues and cyans, enemies in warm reds, oranges and purples. Pictures that carry words in the
game carry none here: their plates and banners are drawn without text.

Usage: tools/gen_icons.py [CONTENT_DIR]   (default: content/ beside this script's folder)
"""
import math
import os
import re
import sys

OUTLINE = "#0A1830"
TILE = "#13294A"
TILE_LIGHT = "#1D3A66"
QUALITY = ["#C9D3E0", "#3FA6F0", "#A463E8", "#FF9A3C", "#FF4D5E"]
CYAN = "#7FDBFF"
CYAN_LIGHT = "#D4F6FF"
BLUE = "#3A93DC"
GOLD = "#FFC94A"
RED = "#FF4D5E"
ORANGE = "#FF9A3C"
PURPLE = "#A463E8"
GREEN = "#52D98A"
LANGUAGES = ["ChineseSimplified", "English"]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join("  " + line for line in body) + "\n</svg>\n")


def path(d, fill, stroke=OUTLINE, width=5, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"{extra}/>'


def circle(cx, cy, r, fill, stroke=OUTLINE, width=5, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{width}"{extra}/>'


def rect(x, y, w, h, rx, fill, stroke=OUTLINE, width=5, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" stroke="{stroke}" stroke-width="{width}"{extra}/>'


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def tile(frame, inner=None, dim=False):
    """The square tile behind an icon: dark fill, a coloured frame, a soft top highlight."""
    body = [rect(4, 4, 120, 120, 22, TILE, OUTLINE, 6),
            rect(11, 11, 106, 106, 17, inner or TILE_LIGHT, frame, 5),
            '<path d="M18 30 C18 20 22 16 32 16 L96 16 C106 16 110 20 110 30 Z" fill="#FFFFFF" opacity="0.08"/>']
    if dim:
        body.append(rect(11, 11, 106, 106, 17, "#0A1830", "none", 0, ' opacity="0.45"'))
    return body


def pips(count, color):
    """Quality pips along the tile's lower edge."""
    out = []
    start = 64 - (count - 1) * 9
    for i in range(count):
        out.append(path(star_points(start + i * 18, 104, 7, 3.2), color, OUTLINE, 2.5))
    return out


# ---- Glyphs (centred near 64, 60 on a 128 tile) --------------------------------------------

def glyph_cannon():
    return [rect(44, 24, 14, 50, 6, CYAN), rect(70, 24, 14, 50, 6, CYAN),
            rect(36, 64, 56, 26, 9, BLUE), rect(50, 70, 28, 10, 4, CYAN_LIGHT, OUTLINE, 3)]


def glyph_missile():
    return [path("M64 18 C76 30 78 44 78 58 L78 82 L50 82 L50 58 C50 44 52 30 64 18 Z", CYAN),
            path("M64 18 C70 24 73 30 74 36 L54 36 C55 30 58 24 64 18 Z", RED, OUTLINE, 4),
            path("M50 66 L36 86 L50 84 Z", BLUE, OUTLINE, 4), path("M78 66 L92 86 L78 84 Z", BLUE, OUTLINE, 4),
            path("M56 84 L72 84 L64 96 Z", GOLD, OUTLINE, 3)]


def glyph_drone():
    return [path("M64 22 L98 82 L64 72 L30 82 Z", BLUE),
            path("M64 34 L74 62 L64 58 L54 62 Z", CYAN_LIGHT, OUTLINE, 4),
            circle(64, 84, 6, CYAN, OUTLINE, 3)]


def glyph_pod():
    return [path("M40 30 L88 46 L88 74 L40 90 Z", BLUE),
            path("M48 42 L80 52 L80 68 L48 78 Z", CYAN, OUTLINE, 3),
            rect(84, 52, 14, 16, 4, CYAN_LIGHT, OUTLINE, 4)]


def glyph_engine():
    return [path("M48 26 L80 26 L88 60 L40 60 Z", BLUE),
            rect(36, 58, 56, 12, 5, CYAN),
            path("M44 72 C48 92 56 100 64 104 C72 100 80 92 84 72 Z", ORANGE, OUTLINE, 4),
            path("M54 72 C56 84 60 90 64 92 C68 90 72 84 74 72 Z", GOLD, "none", 0)]


WEAPON_GLYPHS = [glyph_cannon, glyph_missile, glyph_drone, glyph_pod, glyph_engine]


def glyph_cross(color=GREEN):
    return [path("M52 28 L76 28 L76 48 L96 48 L96 72 L76 72 L76 92 L52 92 L52 72 L32 72 L32 48 L52 48 Z", color)]


def glyph_bolt(color=GOLD):
    return [path("M72 18 L40 66 L62 66 L54 102 L90 50 L68 50 Z", color)]


def glyph_star(color=GOLD):
    return [path(star_points(64, 60, 38, 16), color)]


def glyph_shield(color=CYAN):
    return [path("M64 20 L96 32 C96 66 84 88 64 100 C44 88 32 66 32 32 Z", color),
            path("M64 34 L84 42 C84 64 76 78 64 86 Z", CYAN_LIGHT, "none", 0)]


def glyph_flame(color=ORANGE):
    return [path("M64 18 C82 40 94 56 94 74 C94 92 80 102 64 102 C48 102 34 92 34 74 C34 60 44 52 50 40 C54 52 58 56 62 56 C60 44 60 30 64 18 Z", color),
            path("M64 62 C72 72 78 78 78 86 C78 94 72 98 64 98 C56 98 50 94 50 86 C50 78 58 72 64 62 Z", GOLD, "none", 0)]


def glyph_frost(color=CYAN):
    out = []
    for a in range(0, 180, 60):
        r = math.radians(a)
        dx, dy = 36 * math.cos(r), 36 * math.sin(r)
        out.append(f'<line x1="{64 - dx:.1f}" y1="{60 - dy:.1f}" x2="{64 + dx:.1f}" y2="{60 + dy:.1f}" stroke="{OUTLINE}" stroke-width="14" stroke-linecap="round"/>')
        out.append(f'<line x1="{64 - dx:.1f}" y1="{60 - dy:.1f}" x2="{64 + dx:.1f}" y2="{60 + dy:.1f}" stroke="{color}" stroke-width="7" stroke-linecap="round"/>')
    out.append(circle(64, 60, 9, CYAN_LIGHT, OUTLINE, 4))
    return out


def glyph_ring(color=PURPLE):
    return [circle(64, 60, 34, "none", OUTLINE, 16), circle(64, 60, 34, "none", color, 9),
            circle(64, 60, 12, CYAN_LIGHT, OUTLINE, 4)]


def glyph_arrow(color=GREEN):
    return [path("M64 18 L96 54 L76 54 L76 100 L52 100 L52 54 L32 54 Z", color)]


def glyph_magnet():
    return [path("M34 32 L54 32 L54 64 C54 72 74 72 74 64 L74 32 L94 32 L94 64 C94 100 34 100 34 64 Z", RED),
            rect(34, 28, 20, 14, 3, CYAN_LIGHT, OUTLINE, 4), rect(74, 28, 20, 14, 3, CYAN_LIGHT, OUTLINE, 4)]


def glyph_coin(color=GOLD):
    return [circle(64, 62, 34, color), circle(64, 62, 23, "none", "#C98F1C", 5),
            path("M58 48 L70 48 L70 76 L58 76 Z", "#FFE9A6", "none", 0)]


def glyph_coins():
    return [circle(50, 72, 24, GOLD), circle(78, 64, 24, GOLD), circle(62, 46, 24, GOLD),
            circle(62, 46, 14, "none", "#C98F1C", 4)]


def glyph_crate():
    return [rect(30, 34, 68, 58, 8, "#C08040"), path("M30 50 L98 50", "none", OUTLINE, 5),
            path("M56 34 L56 50 M72 34 L72 50", "none", OUTLINE, 5), rect(56, 58, 16, 14, 3, GOLD, OUTLINE, 4)]


def glyph_potion(color=RED):
    return [path("M54 22 L74 22 L74 42 C90 50 96 62 96 72 C96 90 82 100 64 100 C46 100 32 90 32 72 C32 62 38 50 54 42 Z", CYAN_LIGHT),
            path("M38 72 C38 88 50 94 64 94 C78 94 90 88 90 72 Z", color, "none", 0),
            rect(50, 16, 28, 10, 3, "#C08040", OUTLINE, 4)]


def glyph_key(color=GOLD):
    return [circle(46, 48, 20, color), circle(46, 48, 8, TILE, OUTLINE, 4),
            path("M60 58 L98 96 L88 104 L82 98 L76 104 L70 98 L76 92 L54 70 Z", color)]


def glyph_ticket(color=ORANGE):
    return [path("M24 40 L104 40 L104 54 C96 54 96 68 104 68 L104 82 L24 82 L24 68 C32 68 32 54 24 54 Z", color),
            path("M76 44 L76 78", "none", OUTLINE, 3, ' stroke-dasharray="5 5"'),
            path(star_points(50, 61, 11, 5), GOLD, OUTLINE, 3)]


def glyph_gem(color=PURPLE):
    return [path("M40 36 L88 36 L104 56 L64 100 L24 56 Z", color),
            path("M24 56 L104 56 M40 36 L54 56 L64 100 L74 56 L88 36", "none", OUTLINE, 3),
            path("M44 40 L56 54 L36 54 Z", "#FFFFFF", "none", 0, ' opacity="0.5"')]


def glyph_book(color=BLUE):
    return [path("M24 34 C40 28 54 30 64 38 C74 30 88 28 104 34 L104 92 C88 86 74 88 64 96 C54 88 40 86 24 92 Z", color),
            path("M64 38 L64 96", "none", OUTLINE, 4), path("M34 48 L54 46 M34 60 L54 58 M74 46 L94 48 M74 58 L94 60", "none", CYAN_LIGHT, 4)]


def glyph_crosshair(color=RED):
    return [circle(64, 60, 32, "none", OUTLINE, 14), circle(64, 60, 32, "none", color, 7),
            path("M64 16 L64 40 M64 80 L64 104 M20 60 L44 60 M84 60 L108 60", "none", OUTLINE, 11),
            path("M64 16 L64 40 M64 80 L64 104 M20 60 L44 60 M84 60 L108 60", "none", color, 5),
            circle(64, 60, 6, color, OUTLINE, 3)]


def glyph_flag(color=GREEN):
    return [path("M38 22 L38 104", "none", OUTLINE, 10), path("M38 22 L38 104", "none", CYAN_LIGHT, 5),
            path("M40 26 C60 18 72 36 94 28 L94 64 C72 72 60 54 40 62 Z", color)]


def glyph_lantern():
    return [path("M64 14 L64 26", "none", OUTLINE, 5), rect(48, 22, 32, 8, 3, GOLD, OUTLINE, 4),
            path("M40 40 C40 28 88 28 88 40 L88 78 C88 92 40 92 40 78 Z", RED),
            path("M54 34 C50 50 50 70 54 86 M74 34 C78 50 78 70 74 86", "none", "#B02A3A", 4),
            rect(48, 86, 32, 8, 3, GOLD, OUTLINE, 4), path("M56 96 L56 110 M64 96 L64 112 M72 96 L72 110", "none", GOLD, 4)]


def glyph_firework():
    out = []
    for i in range(8):
        a = math.radians(i * 45)
        x1, y1 = 64 + 12 * math.cos(a), 56 + 12 * math.sin(a)
        x2, y2 = 64 + 40 * math.cos(a), 56 + 40 * math.sin(a)
        c = [RED, GOLD, ORANGE, PURPLE][i % 4]
        out.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round"/>')
        out.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{c}" stroke-width="5" stroke-linecap="round"/>')
    out.append(circle(64, 56, 8, "#FFFFFF", OUTLINE, 4))
    return out


def glyph_envelope():
    return [rect(30, 24, 68, 80, 8, RED), path("M30 34 C50 54 78 54 98 34", "none", OUTLINE, 5),
            circle(64, 54, 11, GOLD, OUTLINE, 4)]


SKILL_GLYPHS = {41: glyph_cross, 101: glyph_shield, 102: lambda: glyph_shield(GOLD), 103: lambda: glyph_crosshair(CYAN),
                201: glyph_flame, 202: glyph_frost, 203: glyph_bolt, 204: glyph_ring,
                301: glyph_magnet, 302: glyph_coins, 303: glyph_arrow, 304: glyph_star,
                501: lambda: glyph_arrow(RED), 502: lambda: glyph_shield(GREEN), 503: lambda: glyph_bolt(CYAN)}

PROP_GLYPHS = {1: glyph_cross, 2: lambda: glyph_star(GREEN), 3: glyph_magnet, 4: glyph_coins, 5: glyph_arrow}
OUT_PROP_GLYPHS = {1: glyph_crate, 2: glyph_potion, 3: glyph_key, 4: glyph_ticket, 5: glyph_gem, 6: glyph_book,
                   7: glyph_shield, 8: glyph_coin}
MISSION_GLYPHS = {1001: glyph_crosshair, 1002: lambda: glyph_crosshair(ORANGE), 1003: lambda: glyph_crosshair(PURPLE),
                  2001: glyph_star, 3001: glyph_flag, 3002: lambda: glyph_flag(BLUE),
                  4001: glyph_cannon, 5001: glyph_missile, 5002: glyph_engine}
MISSION_FRAMES = {1001: RED, 1002: ORANGE, 1003: PURPLE, 2001: GOLD, 3001: GREEN, 3002: BLUE, 4001: CYAN,
                  5001: PURPLE, 5002: ORANGE}
NEW_YEAR_GLYPHS = {1: glyph_lantern, 2: glyph_firework, 3: glyph_envelope}


# ---- Enemies (warm, nose pointing down) -----------------------------------------------------

def enemy(kind, s=1.0, ox=0, oy=0):
    """An enemy silhouette in a 128 box, scaled by s and moved by (ox, oy)."""
    def P(d, fill, w=5):
        return f'<g transform="translate({ox} {oy}) scale({s})">{path(d, fill, OUTLINE, w / s)}</g>'
    if kind == 101:  # Scout: a small red dart
        return [P("M64 104 L92 40 L64 52 L36 40 Z", RED), P("M64 92 L72 62 L64 66 L56 62 Z", "#FFD0B0", 4)]
    if kind == 102:  # Striker: an orange arrowhead with wing blades
        return [P("M64 108 L100 30 L78 44 L64 24 L50 44 L28 30 Z", ORANGE), P("M64 90 L74 54 L64 60 L54 54 Z", "#FFE3B0", 4)]
    if kind == 103:  # Bomber: a wide purple body
        return [P("M24 48 L104 48 L96 76 L72 92 L56 92 L32 76 Z", PURPLE), P("M48 28 L80 28 L84 50 L44 50 Z", "#7A3FB8"),
                P("M54 62 L74 62 L70 78 L58 78 Z", "#F2C6FF", 4)]
    if kind == 201:  # Warden: a heavy red elite with side guns
        return [P("M40 24 L88 24 L100 64 L76 104 L52 104 L28 64 Z", "#D9344A"), P("M16 44 L32 44 L32 84 L16 84 Z", ORANGE),
                P("M96 44 L112 44 L112 84 L96 84 Z", ORANGE), P("M54 58 L74 58 L70 82 L58 82 Z", "#FFD0B0", 4)]
    if kind == 202:  # Lancer: a long orange elite
        return [P("M64 116 L80 56 L104 20 L76 32 L64 12 L52 32 L24 20 L48 56 Z", ORANGE), P("M64 92 L70 60 L64 52 L58 60 Z", "#FFF0C8", 4)]
    if kind == 301:  # Dreadnought: a layered purple fortress with turrets
        return [P("M20 30 L108 30 L116 62 L92 100 L36 100 L12 62 Z", "#6E35A8"), P("M34 40 L94 40 L98 62 L82 88 L46 88 L30 62 Z", PURPLE),
                P("M8 50 L26 50 L26 78 L8 78 Z", RED), P("M102 50 L120 50 L120 78 L102 78 Z", RED),
                P("M52 56 L76 56 L72 80 L56 80 Z", "#FF9AB0", 4)]
    if kind == 302:  # Tempest: a red-orange ring ship
        return [P("M64 14 C96 14 114 36 114 62 C114 90 92 112 64 112 C36 112 14 90 14 62 C14 36 32 14 64 14 Z", "#D9344A"),
                P("M64 34 C82 34 94 46 94 62 C94 80 80 92 64 92 C48 92 34 80 34 62 C34 46 46 34 64 34 Z", ORANGE),
                P("M64 48 C72 48 80 54 80 62 C80 72 72 78 64 78 C56 78 48 72 48 62 C48 54 56 48 64 48 Z", GOLD, 4)]
    raise KeyError(kind)


def monster_tile(kind):
    frame = {101: RED, 102: ORANGE, 103: PURPLE, 201: RED, 202: ORANGE, 301: PURPLE, 302: RED}[kind]
    return svg(128, 128, tile(frame, "#2A1530") + enemy(kind, 0.8, 12.8, 8))


def monster_shape(kind):
    """The monster alone, on a clear ground: the codex's picture of it (black while locked)."""
    return svg(128, 128, enemy(kind, 1.15, -9.6, -12))


# The boss models' layers (sprite, position and scale in field units, as in the model templates),
# so that the warning's portrait shows the very ship that flies in.
BOSS_LAYERS = {
    301: [("Flight_301", (0, 0), 1.3), ("Turret_301", (-2.3, -0.7), 1.2), ("Turret_301", (2.3, -0.7), 1.2)],
    302: [("Flight_302_Ring", (0, 0.35), 1.45), ("Flight_302", (0, 0), 1.3)],
}
FLIGHT_SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Assets", "Resource",
                              "Resource", "Flights", "Sprites")


def sprite_body(name):
    """The inner markup and pixel size of a flight sprite."""
    with open(os.path.join(FLIGHT_SPRITES, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    head = re.search(r'<svg[^>]*width="([0-9.]+)"[^>]*height="([0-9.]+)"[^>]*>', text)
    return text[head.end():text.rindex("</svg>")], float(head.group(1)), float(head.group(2))


def boss_picture(kind):
    back = [rect(4, 4, 248, 248, 30, "#1A0F2A", OUTLINE, 6)]
    glow = "#FF4D5E" if kind == 301 else "#A463E8"
    for i, op in enumerate([0.10, 0.10, 0.12]):
        back.append(circle(128, 128, 110 - i * 28, glow, "none", 0, f' opacity="{op}"'))
    layers = []  # (markup, unit width, unit height, x, y, units per sprite pixel)
    for name, (x, y), scale in BOSS_LAYERS[kind]:
        body, w, h = sprite_body(name)
        layers.append((body, w * scale / 100, h * scale / 100, x, y, scale / 100))
    x0 = min(x - w / 2 for _, w, _, x, _, _ in layers)
    x1 = max(x + w / 2 for _, w, _, x, _, _ in layers)
    y0 = min(y - h / 2 for _, _, h, _, y, _ in layers)
    y1 = max(y + h / 2 for _, _, h, _, y, _ in layers)
    fit = 210 / max(x1 - x0, y1 - y0)  # portrait pixels per field unit
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    # Drawn nose down, as the boss flies in (its model turns the sprites half round).
    out = ['<g transform="rotate(180 128 128)">']
    for body, w, h, x, y, unit in layers:
        px, py = 128 + (x - cx - w / 2) * fit, 128 - (y - cy + h / 2) * fit
        out.append(f'<g transform="translate({px:.1f} {py:.1f}) scale({unit * fit:.4f})">{body}</g>')
    out.append("</g>")
    return svg(256, 256, back + out)


def name_plate(kind):
    color = "#D9344A" if kind == 302 else "#7A3FB8"
    # Wide enough between its end ornaments for the longest name ("Dreadnought").
    return svg(480, 96, [path("M18 48 L48 10 L432 10 L462 48 L432 86 L48 86 Z", color, OUTLINE, 6),
                         path("M40 48 L60 24 L420 24 L440 48 L420 72 L60 72 Z", "none", GOLD, 4),
                         path("M62 48 L76 34 L90 48 L76 62 Z", GOLD, OUTLINE, 3),
                         path("M390 48 L404 34 L418 48 L404 62 Z", GOLD, OUTLINE, 3)])


# ---- Pilots ----------------------------------------------------------------------------------

SKIN_COLORS = {0: ("#2F86D9", "#7FDBFF"), 1: ("#C03048", "#FF8A9A"), 3: ("#D9A21C", "#FFE08A")}


def helmet(cx, cy, s, suit, light):
    def T(body):
        return f'<g transform="translate({cx} {cy}) scale({s})">{body}</g>'
    return [T(path("M-40 10 C-40 -30 -22 -46 0 -46 C22 -46 40 -30 40 10 L36 30 L-36 30 Z", suit, OUTLINE, 5 / s)),
            T(path("M-30 -6 C-30 -24 -16 -32 0 -32 C16 -32 30 -24 30 -6 L26 12 L-26 12 Z", "#0E2A4A", OUTLINE, 4 / s)),
            T(path("M-22 -10 C-20 -20 -10 -26 2 -26 L-4 -4 Z", light, "none", 0)),
            T(rect(-44, -2, 10, 22, 4, light, OUTLINE, 3 / s)), T(rect(34, -2, 10, 22, 4, light, OUTLINE, 3 / s))]


def driver_icon(skin):
    """The pilot's bust on a clear ground, so that a tint makes a silhouette of the pilot."""
    suit, light = SKIN_COLORS[skin]
    body = [path("M10 126 C10 98 32 84 64 84 C96 84 118 98 118 126 Z", suit, OUTLINE, 5),
            path("M48 86 L64 108 L80 86", "none", light, 5),
            rect(24, 104, 16, 12, 3, light, OUTLINE, 3),
            path("M86 110 L102 110", "none", light, 5)]
    body += helmet(64, 52, 1.05, suit, light)
    return svg(128, 128, body)


def driver_full(skin):
    suit, light = SKIN_COLORS[skin]
    body = [rect(4, 4, 248, 376, 30, "#0F2140", OUTLINE, 6)]
    for i, op in enumerate([0.10, 0.12, 0.14]):
        body.append(circle(128, 150, 120 - i * 30, light, "none", 0, f' opacity="{op}"'))
    body.append(path("M40 372 L48 230 C52 200 84 186 128 186 C172 186 204 200 208 230 L216 372 Z", suit))
    body.append(path("M96 192 L128 250 L160 192", "none", light, 8))
    body.append(path("M70 260 L96 260 L96 300 L70 300 Z", light, OUTLINE, 4))
    body.append(path("M110 330 L146 330", "none", light, 8))
    body += helmet(128, 130, 1.8, suit, light)
    return svg(256, 384, body)


# ---- Map titles and progress strips -----------------------------------------------------------

SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
            "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit(ch, x, y, w, h, color):
    t = 15
    seg = {"a": (x, y, w, t), "g": (x, y + h / 2 - t / 2, w, t), "d": (x, y + h - t, w, t),
           "f": (x, y, t, h / 2), "b": (x + w - t, y, t, h / 2), "e": (x, y + h / 2, t, h / 2),
           "c": (x + w - t, y + h / 2, t, h / 2)}
    return [rect(*seg[s], 3, color, OUTLINE, 3) for s in SEGMENTS[ch]]


MAP_COLORS = {1: "#3FA6F0", 2: "#52D98A", 3: "#A463E8", 4: "#FF9A3C", 999: "#FF4D5E"}


def map_title(map_id):
    color = MAP_COLORS[map_id]
    body = [path("M20 60 L56 12 L424 12 L460 60 L424 108 L56 108 Z", "#13294A", OUTLINE, 6),
            path("M44 60 L70 26 L410 26 L436 60 L410 94 L70 94 Z", "none", color, 5)]
    if map_id == 999:
        body.append('<path d="M240 60 C220 36 188 36 188 60 C188 84 220 84 240 60 C260 36 292 36 292 60 C292 84 260 84 240 60 Z" '
                    f'fill="none" stroke="{OUTLINE}" stroke-width="16"/>')
        body.append('<path d="M240 60 C220 36 188 36 188 60 C188 84 220 84 240 60 C260 36 292 36 292 60 C292 84 260 84 240 60 Z" '
                    f'fill="none" stroke="{color}" stroke-width="8"/>')
    else:
        body += digit(str(map_id), 216, 28, 48, 64, color)
    body.append(path(star_points(120, 60, 16, 7), color, OUTLINE, 3))
    body.append(path(star_points(360, 60, 16, 7), color, OUTLINE, 3))
    return svg(480, 120, body)


def map_progress(map_id):
    color = MAP_COLORS[map_id]
    body = [rect(3, 3, 314, 34, 17, "#13294A", OUTLINE, 5)]
    for i in range(5):
        x = 34 + i * 63
        body.append(circle(x, 20, 8 if i < 4 else 11, color, OUTLINE, 3))
    return svg(320, 40, body)


# ---- Output ------------------------------------------------------------------------------------

def weapon_icon(weapon_id):
    kind, quality = divmod(weapon_id, 10)
    quality -= 1
    body = tile(QUALITY[quality]) + WEAPON_GLYPHS[kind]() + pips(quality + 1, QUALITY[quality])
    return svg(128, 128, body)


def icon(frame, glyph, dim=False, inner=None):
    return svg(128, 128, tile(frame, inner, dim) + glyph())


def files():
    pics = "Assets/Resource/Textures/pics"
    out = {}
    for wid in [q + 1 + base for base in (0, 10, 20, 30, 40) for q in range(5)]:
        out[f"{pics}/EquipsIcon/Weapon_{wid}.svg"] = weapon_icon(wid)
    for sid, g in SKILL_GLYPHS.items():
        out[f"{pics}/Skills/Skill_{sid}.svg"] = icon(CYAN if sid < 500 else GOLD, g)
        if sid >= 500:  # skill-tree node states
            out[f"{pics}/Skills/Skill_{sid}_Can.svg"] = icon(GREEN, g)
            out[f"{pics}/Skills/Skill_{sid}_Cant.svg"] = icon("#56657A", g, dim=True)
            out[f"{pics}/Skills/Skill_{sid}_Max.svg"] = icon(GOLD, g, inner="#3A2F10")
    for pid, g in PROP_GLYPHS.items():
        out[f"{pics}/Props/Prop_{pid}.svg"] = icon(GREEN, g)
    for pid, g in OUT_PROP_GLYPHS.items():
        out[f"{pics}/OutProps/OutProp_{pid}.svg"] = icon(BLUE, g)
    for mid, g in MISSION_GLYPHS.items():
        out[f"{pics}/Missions/Mission_{mid}.svg"] = icon(MISSION_FRAMES[mid], g)
    out[f"{pics}/Money/AgesGold.svg"] = icon(GOLD, glyph_coin)
    out[f"{pics}/Money/Ticket.svg"] = icon(ORANGE, glyph_ticket)
    for nid, g in NEW_YEAR_GLYPHS.items():
        out[f"{pics}/NewYear/NYProp_{nid}.svg"] = icon(RED, g, inner="#3A1420")
    for kind in (101, 102, 103, 201, 202, 301, 302):
        out[f"{pics}/Monsters/Flight_{kind}.svg"] = monster_tile(kind)
    for kind in (101, 102, 103, 201, 202):
        out[f"{pics}/Monsters/Flight_{kind}_Shape.svg"] = monster_shape(kind)
    for kind in (301, 302):
        out[f"{pics}/Boss/Boss_{kind}.svg"] = boss_picture(kind)
        for lang in LANGUAGES:
            out[f"{pics}/Boss/{lang}/BossName_{kind}.svg"] = name_plate(kind)
    for skin in (0, 1, 3):
        out[f"{pics}/Drivers/Driver_1_Skin_{skin}.svg"] = driver_icon(skin)
        out[f"{pics}/Drivers/Driver_1_Skin_{skin}_Full.svg"] = driver_full(skin)
    for map_id in MAP_COLORS:
        for lang in LANGUAGES:
            out[f"Assets/Resource/Textures/Localizations/{lang}/MapTitle_{map_id}.svg"] = map_title(map_id)
            out[f"Assets/Resource/Textures/Localizations/{lang}/MapProgress_{map_id}.svg"] = map_progress(map_id)
    return out


def write_files(texts):
    """Writes {asset key: text} under the content folder (the first argument, else content/)."""
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    for key, text in texts.items():
        p = os.path.join(root, key)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    write_files(files())


if __name__ == "__main__":
    main()
