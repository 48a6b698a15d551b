#!/usr/bin/env python3
"""Draws the pictures of the main hall and its small forms as SVG files under content/: the hall
backdrop, the system buttons with their lock, red dot and unlock glow, the start plates, the
system-unlocked banner icons, the info bar, the settings switches and sliders and the tooltip
panel. Same flat style as tools/gen_icons.py (whose helpers it uses).

Usage: tools/gen_hall_art.py [CONTENT_DIR]   (default: content/ beside this script's folder)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_icons as gi  # noqa: E402

OUT = gi.OUTLINE
HALL = "Assets/Resource/Textures/pics/MainHall/"
SYSTEM = "Assets/Resource/Textures/pics/MainHallSystem/"
UI = "Assets/Resource/Textures/pics/HallUI/"


def backdrop():
    rnd = random.Random(28)
    w, h = 1080, 1920
    body = [
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#050B1C"/><stop offset="0.55" stop-color="#0B1F3F"/>'
        '<stop offset="1" stop-color="#123563"/></linearGradient>'
        '<radialGradient id="neb" cx="0.7" cy="0.3" r="0.5">'
        '<stop offset="0" stop-color="#3A2A7A" stop-opacity="0.55"/><stop offset="1" stop-color="#3A2A7A" stop-opacity="0"/>'
        '</radialGradient>'
        '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
        '<stop offset="0" stop-color="#7FDBFF" stop-opacity="0.35"/><stop offset="1" stop-color="#7FDBFF" stop-opacity="0"/>'
        '</radialGradient></defs>',
        f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>',
        f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#neb)"/>',
    ]
    for _ in range(140):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.8)
        r = rnd.choice([1.5, 2, 2.5, 3.5])
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="#D4F6FF" opacity="{rnd.uniform(0.3, 0.9):.2f}"/>')
    # A ringed planet at the upper left.
    body += [gi.circle(190, 430, 120, "#2F86D9", OUT, 6),
             '<path d="M100 380 C150 330 260 350 300 420 C250 380 150 370 100 380 Z" fill="#7FDBFF" opacity="0.35"/>',
             '<ellipse cx="190" cy="440" rx="210" ry="42" fill="none" stroke="#FFC94A" stroke-width="10" opacity="0.8" transform="rotate(-14 190 440)"/>']
    # The hangar deck: a platform with light strips, where the pilot stands.
    body += [f'<ellipse cx="540" cy="1240" rx="430" ry="90" fill="url(#glow)"/>',
             gi.path("M0 1380 L1080 1380 L1080 1920 L0 1920 Z", "#0D223F", OUT, 6),
             gi.path("M0 1380 L1080 1380 L1000 1440 L80 1440 Z", "#1D3A66", OUT, 5),
             '<path d="M120 1410 L960 1410" stroke="#7FDBFF" stroke-width="6" opacity="0.7"/>',
             gi.path("M250 1230 L830 1230 L900 1300 L180 1300 Z", "#1D3A66", OUT, 6),
             '<path d="M230 1265 L850 1265" stroke="#7FDBFF" stroke-width="5" opacity="0.6"/>']
    for i in range(7):
        x = 80 + i * 155
        body.append(gi.rect(x, 1500, 90, 16, 8, "#2F86D9", OUT, 3, ' opacity="0.6"'))
    return gi.svg(w, h, body)


def plate(w, h, fill, frame, rx=None):
    rx = rx if rx is not None else h / 2
    return [gi.rect(4, 4, w - 8, h - 8, rx, fill, OUT, 6),
            gi.rect(12, 12, w - 24, h - 24, max(rx - 8, 4), "none", frame, 4),
            f'<path d="M{rx} 16 L{w - rx} 16 C{w - rx + 20} 16 {w - 24} 24 {w - 22} {h / 2 - 4} L22 {h / 2 - 4} C24 24 {rx - 20} 16 {rx} 16 Z" fill="#FFFFFF" opacity="0.12"/>']


def panel(w, h, fill="#0F2445", frame=gi.CYAN):
    return gi.svg(w, h, [gi.rect(4, 4, w - 8, h - 8, 28, fill, OUT, 6),
                         gi.rect(14, 14, w - 28, h - 28, 20, "none", frame, 3, ' opacity="0.8"'),
                         gi.rect(14, 14, w - 28, 46, 20, "#FFFFFF", "none", 0, ' opacity="0.06"')])


def icon(glyph, frame=gi.CYAN):
    return gi.svg(128, 128, gi.tile(frame) + glyph)


def glyph_box():
    return [gi.path("M28 48 L64 30 L100 48 L100 88 L64 106 L28 88 Z", gi.BLUE),
            gi.path("M28 48 L64 66 L100 48", "none", OUT, 5), gi.path("M64 66 L64 106", "none", OUT, 5),
            gi.path("M46 39 L82 57", "none", gi.CYAN_LIGHT, 6)]


def glyph_cart():
    return [gi.path("M24 34 L40 34 L50 80 L96 80 L104 46 L44 46", "none", OUT, 7),
            gi.path("M44 46 L104 46 L96 80 L50 80 Z", gi.GOLD, OUT, 5),
            gi.circle(54, 96, 8, gi.CYAN), gi.circle(90, 96, 8, gi.CYAN)]


def glyph_lantern():
    return [gi.path("M64 18 L64 30", "none", OUT, 5), gi.rect(46, 28, 36, 10, 4, gi.GOLD, OUT, 4),
            gi.path("M36 60 C36 40 92 40 92 60 C92 82 36 82 36 60 Z", gi.RED),
            gi.rect(46, 82, 36, 10, 4, gi.GOLD, OUT, 4), gi.path("M64 92 L64 106", "none", gi.GOLD, 5)]


def glyph_list():
    out = [gi.rect(32, 22, 64, 86, 10, "#E8F4FF")]
    for i, y in enumerate((44, 64, 84)):
        out.append(gi.path(f"M42 {y} L50 {y + 7} L60 {y - 6}", "none", gi.GREEN if i < 2 else "#9AB0C8", 5))
        out.append(gi.path(f"M68 {y} L86 {y}", "none", "#3A5A80", 5))
    return out


def glyph_calendar(mark="7"):
    return [gi.rect(26, 30, 76, 70, 10, "#E8F4FF"), gi.rect(26, 30, 76, 20, 10, gi.RED),
            gi.rect(40, 22, 8, 18, 3, gi.CYAN, OUT, 3), gi.rect(80, 22, 8, 18, 3, gi.CYAN, OUT, 3),
            f'<text x="64" y="92" font-family="sans-serif" font-weight="bold" font-size="38" text-anchor="middle" fill="#13294A">{mark}</text>']


def glyph_gift():
    return [gi.rect(28, 50, 72, 52, 8, gi.PURPLE), gi.rect(22, 38, 84, 18, 6, "#C28BF5"),
            gi.rect(58, 38, 12, 64, 2, gi.GOLD, OUT, 3),
            gi.path("M64 38 C50 16 34 26 44 38 Z", gi.GOLD, OUT, 4), gi.path("M64 38 C78 16 94 26 84 38 Z", gi.GOLD, OUT, 4)]


def glyph_book():
    return [gi.path("M20 34 C40 26 56 28 64 38 L64 102 C56 92 40 90 20 98 Z", gi.CYAN),
            gi.path("M108 34 C88 26 72 28 64 38 L64 102 C72 92 88 90 108 98 Z", gi.BLUE),
            gi.path("M30 48 C40 44 50 44 56 48", "none", OUT, 3), gi.path("M30 62 C40 58 50 58 56 62", "none", OUT, 3)]


def glyph_pilot():
    return [gi.path("M26 110 C26 88 42 78 64 78 C86 78 102 88 102 110 Z", gi.BLUE),
            gi.circle(64, 52, 26, "#F2C9A0"), gi.path("M38 50 C38 22 90 22 90 50 L84 40 L44 40 Z", gi.CYAN, OUT, 4),
            gi.rect(44, 44, 40, 12, 6, "#0E2A4A", OUT, 3)]


def glyph_tree():
    return [gi.path("M64 100 L64 58 M64 74 L40 50 M64 66 L88 42", "none", OUT, 9),
            gi.path("M64 100 L64 58 M64 74 L40 50 M64 66 L88 42", "none", gi.CYAN, 4),
            gi.circle(64, 40, 12, gi.GOLD), gi.circle(38, 48, 10, gi.GREEN), gi.circle(90, 40, 10, gi.GREEN),
            gi.circle(64, 100, 9, gi.BLUE)]


def glyph_crate():
    return [gi.rect(26, 44, 76, 56, 8, gi.ORANGE), gi.path("M26 62 L102 62", "none", OUT, 5),
            gi.path("M54 24 L74 24 L74 44 L54 44 Z", gi.CYAN, OUT, 4),
            gi.path("M64 24 L64 12 M58 18 L64 12 L70 18", "none", OUT, 4), gi.rect(56, 56, 16, 14, 3, gi.GOLD, OUT, 3)]


def glyph_crystal():
    return [gi.path("M64 16 L92 48 L64 110 L36 48 Z", gi.CYAN),
            gi.path("M36 48 L92 48 M64 16 L56 48 L64 110 M64 16 L72 48", "none", OUT, 3),
            gi.path("M46 40 L56 26", "none", "#FFFFFF", 5)]


def glyph_infinity(color=gi.PURPLE):
    d = "M64 64 C50 40 24 40 24 64 C24 88 50 88 64 64 C78 40 104 40 104 64 C104 88 78 88 64 64 Z"
    return [gi.path(d, "none", OUT, 16), gi.path(d, "none", color, 9)]


def glyph_gear(color="#C9D3E0"):
    pts = []
    for i in range(16):
        r = 44 if i % 2 == 0 else 34
        a = math.radians(i * 22.5)
        pts.append(f"{64 + r * math.cos(a):.1f} {64 + r * math.sin(a):.1f}")
    return [gi.path("M" + " L".join(pts) + " Z", color), gi.circle(64, 64, 14, "#13294A")]


SYSTEM_ICONS = {
    "Warehouse": (glyph_box, gi.CYAN), "Shop": (glyph_cart, gi.GOLD), "NewYear": (glyph_lantern, gi.RED),
    "DayMission": (glyph_list, gi.GREEN), "SevenDays": (lambda: glyph_calendar("7"), gi.GOLD),
    "DayAward": (glyph_gift, gi.PURPLE), "Codex": (glyph_book, gi.CYAN), "DriverRoom": (glyph_pilot, gi.CYAN),
    "SkillTree": (glyph_tree, gi.GREEN), "WarSupply": (glyph_crate, gi.ORANGE), "Crystal": (glyph_crystal, gi.CYAN),
    "NoLimit": (glyph_infinity, gi.PURPLE), "NoLimitLocked": (lambda: glyph_infinity("#5A6A80"), "#5A6A80"),
}

# The banner pictures of the unlocked systems, by SystemKind member name.
BANNER_ICONS = {"StartCrystal": "Crystal", "DayMission": "DayMission", "WarSupply": "WarSupply",
                "Illustrated": "Codex", "DriverRoom": "DriverRoom", "SkillTree": "SkillTree", "NoLimitMode": "NoLimit"}


def lock():
    return gi.svg(96, 96, [gi.path("M30 44 L30 32 C30 12 66 12 66 32 L66 44", "none", OUT, 12),
                           gi.path("M30 44 L30 32 C30 12 66 12 66 32 L66 44", "none", "#C9D3E0", 6),
                           gi.rect(20, 42, 56, 44, 10, gi.GOLD), gi.circle(48, 60, 7, OUT, OUT, 1),
                           gi.rect(45, 62, 6, 14, 3, OUT, OUT, 1)])


def red_dot():
    return gi.svg(48, 48, [gi.circle(24, 24, 18, "#FF3B4E", OUT, 5), gi.circle(19, 18, 5, "#FFFFFF", "none", 0, ' opacity="0.6"')])


def unlock_glow():
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        rays.append(f'<path d="M{100 + 40 * math.cos(a):.1f} {100 + 40 * math.sin(a):.1f} L{100 + 92 * math.cos(a):.1f} {100 + 92 * math.sin(a):.1f}" '
                    f'stroke="#FFE9A6" stroke-width="8" stroke-linecap="round" opacity="0.8"/>')
    return gi.svg(200, 200, ['<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFC94A" stop-opacity="0.9"/>'
                             '<stop offset="1" stop-color="#FFC94A" stop-opacity="0"/></radialGradient></defs>',
                             '<circle cx="100" cy="100" r="98" fill="url(#g)"/>'] + rays +
                  [gi.circle(100, 100, 40, "none", gi.GOLD, 6)])


def touch_hint():
    return gi.svg(96, 96, [gi.circle(40, 28, 20, "none", gi.CYAN_LIGHT, 5, ' opacity="0.8"'),
                           gi.path("M34 30 L34 70 L26 62 C20 58 14 64 20 70 L38 90 L74 90 L80 60 C80 52 70 50 66 56 "
                                   "C66 48 56 46 54 54 C54 46 44 44 44 52 L44 30 C44 22 34 22 34 30 Z", "#FFFFFF")])


def guide_ring():
    return gi.svg(200, 200, [gi.circle(100, 100, 88, "none", gi.CYAN_LIGHT, 10, ' opacity="0.9"'),
                             gi.circle(100, 100, 74, "none", gi.CYAN, 5, ' opacity="0.6" stroke-dasharray="18 12"')])


def start_plate():
    w, h = 600, 180
    return gi.svg(w, h, ['<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#52E0FF"/>'
                         '<stop offset="1" stop-color="#1C7ED6"/></linearGradient></defs>']
                  + plate(w, h, "url(#s)", "#D4F6FF")
                  + [gi.path("M70 90 L110 64 L110 116 Z", "#FFFFFF", OUT, 4), gi.path("M530 90 L490 64 L490 116 Z", "#FFFFFF", OUT, 4)])


def button(w, h, top, bottom, frame):
    gid = f"b{top[1:]}"
    return gi.svg(w, h, [f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
                         f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'] + plate(w, h, f"url(#{gid})", frame, 36))


def info_bar():
    w, h = 1040, 170
    return gi.svg(w, h, [gi.rect(4, 4, w - 8, h - 8, 40, "#0F2445", OUT, 6, ' opacity="0.95"'),
                         gi.rect(14, 14, w - 28, h - 28, 32, "none", gi.CYAN, 3, ' opacity="0.7"'),
                         gi.rect(24, 20, w - 48, 50, 25, "#FFFFFF", "none", 0, ' opacity="0.05"')])


def avatar():
    return gi.svg(128, 128, [gi.circle(64, 64, 58, "#1D3A66", OUT, 6), gi.circle(64, 64, 50, "none", gi.CYAN, 4)]
                  + [f'<g transform="translate(4 2) scale(0.94)">{"".join(glyph_pilot())}</g>'])


def currency_plate():
    w, h = 300, 72
    return gi.svg(w, h, [gi.rect(4, 4, w - 8, h - 8, 32, "#081A33", OUT, 5), gi.rect(10, 10, w - 20, h - 20, 26, "none", "#2F5E93", 3)])


def plus():
    return gi.svg(64, 64, [gi.circle(32, 32, 26, gi.GREEN, OUT, 5), gi.path("M32 18 L32 46 M18 32 L46 32", "none", "#FFFFFF", 7)])


def switch(on):
    w, h = 200, 90
    fill = gi.GREEN if on else "#3A4A60"
    knob = 145 if on else 55
    return gi.svg(w, h, [gi.rect(6, 8, w - 12, h - 16, 37, fill, OUT, 6),
                         gi.rect(16, 16, w - 32, 20, 10, "#FFFFFF", "none", 0, ' opacity="0.15"'),
                         gi.circle(knob, 45, 30, "#F2F7FF", OUT, 5)])


def slider_back():
    return gi.svg(600, 40, [gi.rect(4, 6, 592, 28, 14, "#081A33", OUT, 5)])


def slider_fill():
    return gi.svg(600, 40, ['<defs><linearGradient id="f" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#1C7ED6"/>'
                            '<stop offset="1" stop-color="#7FDBFF"/></linearGradient></defs>',
                            gi.rect(4, 6, 592, 28, 14, "url(#f)", OUT, 5)])


def slider_handle():
    return gi.svg(80, 80, [gi.circle(40, 40, 32, "#F2F7FF", OUT, 6), gi.circle(40, 40, 14, gi.CYAN, OUT, 3)])


def login_backdrop():
    """The login screen: deep space with a nebula, stars and a ringed planet rising at the bottom
    (flat layers only: the rasteriser draws no gradient fills)."""
    rnd = random.Random(41)
    w, h = 1080, 1920
    body = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="#081230"/>']
    for cx, cy, r, colour, op in ((300, 620, 520, "#5A3AA8", 0.10), (300, 620, 360, "#5A3AA8", 0.10),
                                  (260, 600, 200, "#8A5AE0", 0.10), (860, 1150, 420, "#1C7ED6", 0.10),
                                  (860, 1150, 260, "#3FA6F0", 0.10)):
        body.append(gi.circle(cx, cy, r, colour, "none", 0, f' opacity="{op}"'))
    for _ in range(220):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.85)
        r = rnd.choice([1.5, 2, 2, 2.5, 3.5])
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="#D4F6FF" opacity="{rnd.uniform(0.3, 0.95):.2f}"/>')
    for x, y in ((180, 300), (880, 520), (760, 1180)):
        body.append(f'<path d="M{x} {y - 18} L{x + 5} {y - 5} L{x + 18} {y} L{x + 5} {y + 5} L{x} {y + 18} '
                    f'L{x - 5} {y + 5} L{x - 18} {y} L{x - 5} {y - 5} Z" fill="#FFFFFF" opacity="0.9"/>')
    # The planet's limb at the bottom, lit from the upper left, with its ring.
    body += [gi.circle(540, 2350, 820, "#173D73", OUT, 8),
             gi.circle(470, 2330, 770, "#1F4F8F", "none", 0),
             gi.circle(420, 2320, 700, "#2A66AD", "none", 0, ' opacity="0.6"'),
             '<ellipse cx="540" cy="1690" rx="700" ry="90" fill="none" stroke="#0A1830" stroke-width="20" opacity="0.8"/>',
             '<ellipse cx="540" cy="1690" rx="700" ry="90" fill="none" stroke="#FFC94A" stroke-width="10" opacity="0.75"/>']
    return gi.svg(w, h, body)


def login_emblem():
    """The logo's emblem: an orbit ring around a glowing core, two small moons on the ring."""
    w, h = 900, 420
    body = [gi.circle(450, 210, r, "#7FDBFF", "none", 0, f' opacity="{op}"')
            for r, op in ((200, 0.08), (150, 0.10), (100, 0.12))]
    body += ['<ellipse cx="450" cy="210" rx="420" ry="120" fill="none" stroke="#0A1830" stroke-width="20" transform="rotate(-12 450 210)"/>',
             '<ellipse cx="450" cy="210" rx="420" ry="120" fill="none" stroke="#7FDBFF" stroke-width="10" transform="rotate(-12 450 210)"/>',
             gi.circle(62, 260, 22, gi.GOLD, OUT, 6), gi.circle(838, 158, 16, "#D4F6FF", OUT, 5)]
    return gi.svg(w, h, body)


def files():
    out = {HALL + "LoginBG.svg": login_backdrop(), HALL + "LoginEmblem.svg": login_emblem(),HALL + "HallBG.svg": backdrop(), HALL + "Lock.svg": lock(), HALL + "RedDot.svg": red_dot(),
           HALL + "UnlockGlow.svg": unlock_glow(), HALL + "Touch.svg": touch_hint(), HALL + "GuideRing.svg": guide_ring(),
           HALL + "StartButton.svg": start_plate(), HALL + "TipPanel.svg": panel(840, 300)}
    for name, (glyph, frame) in SYSTEM_ICONS.items():
        out[HALL + f"Icon_{name}.svg"] = icon(glyph(), frame)
    for kind, name in BANNER_ICONS.items():
        glyph, frame = SYSTEM_ICONS[name]
        out[SYSTEM + f"{kind}.svg"] = icon(glyph(), frame)
    out.update({UI + "InfoBar.svg": info_bar(), UI + "Avatar.svg": avatar(), UI + "CurrencyPlate.svg": currency_plate(),
                UI + "Plus.svg": plus(), UI + "Gear.svg": gi.svg(128, 128, glyph_gear()),
                UI + "Panel.svg": panel(960, 1300), UI + "SmallPanel.svg": panel(900, 700),
                UI + "Tooltip.svg": panel(760, 500, "#0C1E3A", gi.GOLD),
                UI + "SwitchOn.svg": switch(True), UI + "SwitchOff.svg": switch(False),
                UI + "SliderBack.svg": slider_back(), UI + "SliderFill.svg": slider_fill(), UI + "SliderHandle.svg": slider_handle(),
                UI + "ButtonBlue.svg": button(360, 130, "#52E0FF", "#1C7ED6", "#D4F6FF"),
                UI + "ButtonGrey.svg": button(360, 130, "#7C8CA3", "#44546B", "#C9D3E0"),
                UI + "ButtonRed.svg": button(360, 130, "#FF7A7A", "#C0392B", "#FFD0D0"),
                UI + "ButtonGreen.svg": button(360, 130, "#7DF0A8", "#27AE60", "#D8FFE6"),
                UI + "Close.svg": gi.svg(96, 96, [gi.circle(48, 48, 40, gi.RED, OUT, 6),
                                                  gi.path("M32 32 L64 64 M64 32 L32 64", "none", "#FFFFFF", 9)])})
    return out


def main():
    gi.write_files(files())


if __name__ == "__main__":
    main()
