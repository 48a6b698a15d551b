#!/usr/bin/env python3
"""Writes the bullet sprites (SVG) and bullet models (object templates) of the demo content.

Every bullet kind of content/.../BulletDB gets Bullets/Sprites/Bullet_<id>.svg and
Bullets/Models/Bullet_<id>.prefab. Sprites are drawn at 100 pixels per unit, pointing up (the
direction of flight); the picture sits on a child "Pic" half its height above the model's
origin, which is the bullet's base point. Player bullets are cool blues and cyans, enemy
bullets warm reds, oranges and purples, all flat with a dark outline.

    python3 tools/gen_bullet_art.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Assets", "Resource", "Resource",
                    "Bullets")
OUTLINE_PLAYER = "#06233f"
OUTLINE_ENEMY = "#3a0a12"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}</svg>\n')


def needle(w, h, fill, core, outline):
    """A pointed shot: a lozenge with a bright core."""
    s = max(2, round(min(w, h) * 0.12))
    return svg(w, h,
               f'  <path d="M{w/2} {s} L{w-s} {h*0.38} L{w*0.62} {h-s} L{w*0.38} {h-s} L{s} {h*0.38} Z" '
               f'fill="{fill}" stroke="{outline}" stroke-width="{s}" stroke-linejoin="round"/>\n'
               f'  <path d="M{w/2} {h*0.18} L{w*0.62} {h*0.45} L{w/2} {h*0.8} L{w*0.38} {h*0.45} Z" fill="{core}"/>\n')


def orb(w, h, fill, core, outline):
    """A round enemy shot with a light centre."""
    s = max(2, round(min(w, h) * 0.1))
    return svg(w, h,
               f'  <ellipse cx="{w/2}" cy="{h/2}" rx="{w/2-s}" ry="{h/2-s}" fill="{fill}" stroke="{outline}" '
               f'stroke-width="{s}"/>\n'
               f'  <ellipse cx="{w/2}" cy="{h*0.45}" rx="{w*0.22}" ry="{h*0.22}" fill="{core}"/>\n')


def shell(w, h, fill, core, outline):
    """A cannon shell or missile: a rounded body with fins and a flame."""
    s = max(2, round(w * 0.08))
    return svg(w, h,
               f'  <path d="M{w*0.5} {h*0.85} L{w*0.32} {h} L{w*0.68} {h} Z" fill="#ffb347"/>\n'
               f'  <path d="M{w*0.5} {s} C{w*0.82} {h*0.18} {w*0.78} {h*0.5} {w*0.72} {h*0.82} L{w*0.28} {h*0.82} '
               f'C{w*0.22} {h*0.5} {w*0.18} {h*0.18} {w*0.5} {s} Z" fill="{fill}" stroke="{outline}" '
               f'stroke-width="{s}" stroke-linejoin="round"/>\n'
               f'  <path d="M{w*0.28} {h*0.62} L{s} {h*0.86} L{w*0.3} {h*0.8} Z M{w*0.72} {h*0.62} L{w-s} {h*0.86} '
               f'L{w*0.7} {h*0.8} Z" fill="{core}" stroke="{outline}" stroke-width="{s*0.6}"/>\n'
               f'  <ellipse cx="{w*0.5}" cy="{h*0.32}" rx="{w*0.12}" ry="{h*0.1}" fill="{core}"/>\n')


def beam(w, h, fill, core, outline):
    """A laser: a long bar with a white core and soft ends."""
    s = max(3, round(w * 0.08))
    return svg(w, h,
               f'  <rect x="{s}" y="{s}" width="{w-2*s}" height="{h-2*s}" rx="{w/2-s}" fill="{fill}" '
               f'fill-opacity="0.85" stroke="{outline}" stroke-width="{s}"/>\n'
               f'  <rect x="{w*0.38}" y="{w*0.3}" width="{w*0.24}" height="{h-w*0.6}" rx="{w*0.12}" fill="{core}"/>\n')


def spark(w, h, fill, core, outline):
    """An electric bolt."""
    s = max(2, round(w * 0.08))
    return svg(w, h,
               f'  <path d="M{w*0.62} {s} L{w*0.2} {h*0.55} L{w*0.48} {h*0.55} L{w*0.34} {h-s} L{w*0.82} {h*0.42} '
               f'L{w*0.54} {h*0.42} Z" fill="{fill}" stroke="{outline}" stroke-width="{s}" stroke-linejoin="round"/>\n'
               f'  <path d="M{w*0.56} {h*0.16} L{w*0.36} {h*0.5} L{w*0.5} {h*0.5} Z" fill="{core}"/>\n')


def wave(w, h, fill, core, outline):
    """A wide energy wave of the pilot's skill: a crescent across the field."""
    s = max(4, round(h * 0.06))
    return svg(w, h,
               f'  <path d="M{s} {h-s} Q{w/2} {-h*0.55} {w-s} {h-s} Q{w/2} {h*0.35} {s} {h-s} Z" fill="{fill}" '
               f'fill-opacity="0.8" stroke="{outline}" stroke-width="{s}" stroke-linejoin="round"/>\n'
               f'  <path d="M{w*0.12} {h*0.8} Q{w/2} {h*0.05} {w*0.88} {h*0.8} Q{w/2} {h*0.45} {w*0.12} {h*0.8} Z" '
               f'fill="{core}" fill-opacity="0.9"/>\n')


def ring(w, h, fill, core, outline):
    """A hollow enemy ring bullet."""
    s = max(2, round(w * 0.1))
    return svg(w, h,
               f'  <circle cx="{w/2}" cy="{h/2}" r="{w/2-s}" fill="{fill}" stroke="{outline}" stroke-width="{s}"/>\n'
               f'  <circle cx="{w/2}" cy="{h/2}" r="{w*0.2}" fill="{core}" stroke="{outline}" stroke-width="{s*0.7}"/>\n')


# id: (shape, width px, height px, fill, core, player)
KINDS = {
    1001: (needle, 22, 56, "#37c8ff", "#e8fbff", True),
    1101: (needle, 22, 56, "#9fd8ff", "#ffffff", True),
    1102: (needle, 24, 58, "#3fa9ff", "#e0f4ff", True),
    1103: (needle, 24, 60, "#5b7bff", "#e6ebff", True),
    1104: (needle, 28, 66, "#19e0d0", "#eafffc", True),
    1105: (needle, 32, 74, "#4fe3ff", "#ffffff", True),
    1201: (shell, 44, 76, "#2f8fe0", "#bfe6ff", True),
    1202: (shell, 40, 80, "#27b7c9", "#d8fbff", True),
    1203: (beam, 72, 1400, "#44d7ff", "#ffffff", True),
    1301: (needle, 18, 44, "#7fe9ff", "#ffffff", True),
    1302: (spark, 40, 64, "#6ad0ff", "#ffffff", True),
    10002: (wave, 2200, 250, "#58c8ff", "#e2f7ff", True),
    10003: (wave, 2400, 350, "#6fa8ff", "#f0f4ff", True),
    2001: (orb, 60, 60, "#ff5a3c", "#ffd9c2", False),
    2002: (needle, 30, 62, "#ff8a2a", "#fff0c2", False),
    2003: (ring, 90, 90, "#b04aff", "#ffb3f2", False),
    2004: (orb, 42, 52, "#ff3f6c", "#ffd0dc", False),
    2005: (needle, 34, 86, "#ff6a1f", "#ffe6b0", False),
    2006: (ring, 96, 96, "#ff7a2e", "#ffe14d", False),
    2007: (orb, 48, 48, "#d94cff", "#f7d0ff", False),
}


def model(uid, height_px, player):
    return {
        "name": f"Bullet_{uid}",
        "components": [],
        "children": [{
            "name": "Pic",
            "transform": {"position": [0, round(height_px / 200.0, 3), 0]},
            "components": [{
                "$type": "SpriteRenderer",
                "sprite": {"$ref": f"Assets/Resource/Resource/Bullets/Sprites/Bullet_{uid}.svg"},
                "sortingOrder": 5 if player else 6,
            }],
        }],
    }


def main():
    os.makedirs(os.path.join(ROOT, "Sprites"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "Models"), exist_ok=True)
    for uid, (shape, w, h, fill, core, player) in KINDS.items():
        outline = OUTLINE_PLAYER if player else OUTLINE_ENEMY
        with open(os.path.join(ROOT, "Sprites", f"Bullet_{uid}.svg"), "w") as f:
            f.write(shape(w, h, fill, core, outline))
        with open(os.path.join(ROOT, "Models", f"Bullet_{uid}.prefab"), "w") as f:
            f.write(json.dumps(model(uid, h, player), indent=1) + "\n")


if __name__ == "__main__":
    main()
