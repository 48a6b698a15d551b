#!/usr/bin/env python3
"""Writes the hit and clear effects: their SVG sprites (Effects/Sprites) and object templates
(Effects/Models) under content/.

- Burst_1 to Burst_5: the explosions of destroyed flights (a flight's `boom`; Burst_4 is also the
  player's death): a flash that swells, a shock ring, sparks and smoke, with one sound.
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


def particles(sprite, lifetime, speed, size, count, radius=0.0, order=25, rate=0, angle=180, end=None,
              alpha="FF"):
    """A one-shot burst of `count`, or, with a `rate`, a looping stream of that many a second; a
    particle grows (or shrinks) from `size` to `end` over its lifetime."""
    system = {
        "$type": "ParticleSystem",
        "sprite": {"$ref": KEY.format("Sprites", sprite)},
        "sortingOrder": order,
        "duration": 0.2,
        "loop": rate > 0,
        "playOnAwake": True,
        "startLifetime": lifetime,
        "startSpeed": speed,
        "startSize": size,
        "startColor": "#FFFFFF" + alpha,
        "gravityModifier": 0.0,
        "maxParticles": count,
        "fadeOut": True,
        "rateOverTime": rate,
        "bursts": [] if rate > 0 else [[0, count]],
        "radius": radius,
        "angle": angle,
    }
    if end is not None:
        system["endSize"] = end
    return system


def sound(clip, volume):
    return {"$type": "AudioSource", "clip": {"$ref": f"Assets/Resource/Resource/Sounds/Effects/{clip}.wav"},
            "playOnAwake": True, "volume": volume}


def model(name, layers):
    return {"name": name, "components": [],
            "children": [{"name": child, "components": [system]} for child, system in layers]}


def burst(flash, size, sparks, sound_clip, volume, smoke=0, glow=None, ring="ring.svg", spark="spark.svg"):
    """An explosion scaled by `size` (world units across its flash): the flash swells and fades,
    a shock ring runs out, sparks fly and, for the larger ones, smoke drifts."""
    layers = []
    if smoke:
        layers.append(("Smoke", particles("smoke.svg", 1.0 + 0.15 * size, 0.9 + 0.2 * size, 0.35 * size, smoke,
                                          0.2 * size, order=24, end=0.75 * size, alpha="A0")))
    layers.append(("Flash", particles(flash, 0.42 + 0.06 * size, 0, 0.9 * size, 1, end=1.5 * size)))
    if glow:
        layers.append(("Glow", particles(glow, 0.5 + 0.05 * size, 0.4, 0.6 * size, 2, 0.15 * size, end=1.2 * size)))
    layers.append(("Ring", particles(ring, 0.45 + 0.05 * size, 0, 0.4 * size, 1, end=2.1 * size)))
    layers.append(("Sparks", particles(spark, 0.5 + 0.1 * size, 2.6 + 1.2 * size, 0.1 + 0.05 * size, sparks)))
    layers.append(("Sound", sound(sound_clip, volume)))
    return layers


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
    "Burst_1": burst("flash_orange.svg", 1.1, 12, "Burst_Small", 0.7, smoke=3),
    "Burst_2": burst("flash_red.svg", 1.7, 20, "Burst_Medium", 0.85, smoke=7),
    "Burst_3": burst("flash_red.svg", 2.6, 32, "Burst_Large", 1.0, smoke=12),
    "Burst_4": burst("flash_purple.svg", 2.0, 26, "Burst_Medium", 0.85, smoke=6, glow="flash_cyan.svg",
                     ring="wave_cyan.svg", spark="shard_cyan.svg"),
    "Burst_5": burst("flash_orange.svg", 2.6, 32, "Burst_Large", 1.0, smoke=12, glow="flash_purple.svg"),
    "Hit_S": [("Flash", particles("hit_cyan.svg", 0.2, 0, 0.55, 1, end=0.8)),
              ("Sparks", particles("shard_cyan.svg", 0.25, 3, 0.14, 5))],
    "Blast_M": [("Flash", particles("flash_cyan.svg", 0.35, 0, 1.1, 1, end=1.7)),
                ("Ring", particles("wave_cyan.svg", 0.3, 0, 0.6, 1, end=2.0)),
                ("Sparks", particles("shard_cyan.svg", 0.4, 4, 0.16, 8))],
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
