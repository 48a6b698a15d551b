#!/usr/bin/env python3
"""Writes the hit and clear effects: their SVG sprites (Effects/Sprites) and object templates
(Effects/Models) under content/.

- Hit_S: the small spark where a player gun bullet strikes (BulletDB collide effects).
- Blast_M: the medium blast of the player's cannon shells (BulletDB collide effects).
- CleanFX, CleanFX_Yellow: the flash over the field when every enemy bullet is cleared, the
  yellow one when the bullets turn into crystals.
- Healing: the green crosses rising over the player when a skill heals.
- FireGlow_FX: the gold glitter over the field while the gold scene lasts (loops).
- Sprint_FX: the speed streaks of the sprint between maps (loops).

The player's side is drawn in cool cyans, the crystal clear in gold, flat with a dark outline
(tools/gen_icons.py helpers). Each effect is a one-shot of particle bursts that fades out.

Usage: tools/gen_effect_art.py [CONTENT_DIR]   (default: content/ beside this script's folder)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_icons import circle, path, star_points, svg  # noqa: E402

OUTLINE = "#06233F"
KEY = "Assets/Resource/Resource/Effects/{0}/{1}"


def burst_flash(fill, core, centre):
    """A many-pointed flash with a light centre (128 px)."""
    return svg(128, 128, [path(star_points(64, 64, 60, 30, 8, -90), fill, OUTLINE, 4),
                          path(star_points(64, 64, 40, 22, 8, -67.5), core, OUTLINE, 3),
                          circle(64, 64, 15, centre, OUTLINE, 3)])


def hit_flash():
    """A four-pointed hit spark, wide across (64 px)."""
    return svg(64, 64, [path(star_points(32, 32, 30, 8, 4, -90), "#7FDBFF", OUTLINE, 3),
                        path(star_points(32, 32, 17, 6, 4, -45), "#D4F6FF", OUTLINE, 2),
                        circle(32, 32, 5, "#FFFFFF", "none", 0)])


def shard(fill):
    """A small lozenge spark (32 px)."""
    return svg(32, 32, [path("M16 1 L21 16 L16 31 L11 16 Z", fill, OUTLINE, 2)])


def heal_cross():
    """A rounded plus (48 px)."""
    return svg(48, 48, [path("M18 4 H30 V18 H44 V30 H30 V44 H18 V30 H4 V18 H18 Z", "#5BE38A", OUTLINE, 3),
                        path("M21 9 H27 V21 H39 V27 H27 V39 H21 V27 H9 V21 H21 Z", "#C8FFD9", "none", 0)])


def sparkle(fill, core):
    """A four-pointed glint (48 px)."""
    return svg(48, 48, [path(star_points(24, 24, 22, 5, 4, -90), fill, OUTLINE, 2),
                        circle(24, 24, 4, core, "none", 0)])


def streak():
    """A long thin light streak, bright at the head, upright in a square (128 px: particles are
    drawn square)."""
    return svg(128, 128, [path("M64 2 L69 20 L65 126 L63 126 L59 20 Z", "#7FDBFF", OUTLINE, 2),
                          path("M64 6 L66 20 L64 60 L62 20 Z", "#FFFFFF", "none", 0)])


def wave_ring(colour):
    """A wide bright ring (256 px): the clear wave."""
    return svg(256, 256, [circle(128, 128, 112, "none", OUTLINE, 22),
                          circle(128, 128, 112, "none", colour, 12),
                          circle(128, 128, 112, "none", "#FFFFFF", 3, ' opacity="0.8"')])


def particles(sprite, lifetime, speed, size, count, radius=0.0, order=25, rate=0, angle=180):
    """A one-shot burst of `count`, or, with a `rate`, a looping stream of that many a second."""
    return {
        "$type": "ParticleSystem",
        "sprite": {"$ref": KEY.format("Sprites", sprite)},
        "sortingOrder": order,
        "duration": 0.2,
        "loop": rate > 0,
        "playOnAwake": True,
        "startLifetime": lifetime,
        "startSpeed": speed,
        "startSize": size,
        "startColor": "#FFFFFFFF",
        "gravityModifier": 0.0,
        "maxParticles": count,
        "fadeOut": True,
        "rateOverTime": rate,
        "bursts": [] if rate > 0 else [[0, count]],
        "radius": radius,
        "angle": angle,
    }


def model(name, layers):
    return {"name": name, "components": [],
            "children": [{"name": child, "components": [system]} for child, system in layers]}


SPRITES = {
    "hit_cyan.svg": hit_flash(),
    "shard_cyan.svg": shard("#9FE8FF"),
    "shard_gold.svg": shard("#FFD34A"),
    "flash_cyan.svg": burst_flash("#3FA6F0", "#7FDBFF", "#E8FBFF"),
    "wave_cyan.svg": wave_ring("#7FDBFF"),
    "wave_gold.svg": wave_ring("#FFC94A"),
    "flash_gold.svg": burst_flash("#FF9A3C", "#FFC94A", "#FFF4C2"),
    "cross_green.svg": heal_cross(),
    "wave_green.svg": wave_ring("#5BE38A"),
    "sparkle_gold.svg": sparkle("#FFC94A", "#FFFFFF"),
    "streak_cyan.svg": streak(),
}

MODELS = {
    "Hit_S": [("Flash", particles("hit_cyan.svg", 0.12, 0, 0.45, 1)),
              ("Sparks", particles("shard_cyan.svg", 0.18, 2.5, 0.1, 4))],
    "Blast_M": [("Flash", particles("flash_cyan.svg", 0.25, 0, 1.3, 1)),
                ("Ring", particles("wave_cyan.svg", 0.2, 0, 1.6, 1)),
                ("Sparks", particles("shard_cyan.svg", 0.3, 4, 0.14, 8))],
    "CleanFX": [("Wave", particles("wave_cyan.svg", 0.5, 0, 9.0, 1)),
                ("Flash", particles("flash_cyan.svg", 0.3, 0, 3.0, 1)),
                ("Sparks", particles("shard_cyan.svg", 0.6, 6, 0.22, 24, 1.0))],
    "CleanFX_Yellow": [("Wave", particles("wave_gold.svg", 0.5, 0, 9.0, 1)),
                       ("Flash", particles("flash_gold.svg", 0.3, 0, 3.0, 1)),
                       ("Sparks", particles("shard_gold.svg", 0.6, 6, 0.22, 24, 1.0))],
    "Healing": [("Ring", particles("wave_green.svg", 0.35, 0, 2.2, 1)),
                ("Crosses", particles("cross_green.svg", 0.8, 2.0, 0.35, 8, 0.6, angle=40))],
    "FireGlow_FX": [("Glitter", particles("sparkle_gold.svg", 1.4, 0.6, 0.3, 60, 6.0, order=6, rate=14)),
                    ("Shards", particles("shard_gold.svg", 1.8, 0.4, 0.16, 60, 6.0, order=6, rate=10))],
    "Sprint_FX": [("Streaks", particles("streak_cyan.svg", 0.35, -30, 1.4, 80, 6.0, order=6, rate=45, angle=2))],
}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                 "content")
    effects = os.path.join(content, "Assets", "Resource", "Resource", "Effects")
    os.makedirs(os.path.join(effects, "Sprites"), exist_ok=True)
    os.makedirs(os.path.join(effects, "Models"), exist_ok=True)
    for name, text in SPRITES.items():
        with open(os.path.join(effects, "Sprites", name), "w") as f:
            f.write(text)
    for name, layers in MODELS.items():
        with open(os.path.join(effects, "Models", name + ".prefab"), "w") as f:
            f.write(json.dumps(model(name, layers), indent=1) + "\n")


if __name__ == "__main__":
    main()
