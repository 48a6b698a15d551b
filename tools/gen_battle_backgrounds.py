#!/usr/bin/env python3
"""Writes the scrolling backgrounds of the battle maps: for each map a far layer (stars and dust)
and a near layer (the map's own features), each a strip that tiles vertically, and the map's
object template with its Controller_BGAnim (two copies of each strip, leapfrogging downwards).

The strips are 700 x 1100 pixels drawn at scale 2 (14 x 22 field units, the field being 12 wide
and about 21.3 high); nothing is drawn across the top or bottom edge, so the copies join without
a seam. Run from the repository root; the output is deterministic.
"""
import json
import math
import os
import random

W, H = 700, 1100
SCALE = 2.0
DIS = H / 100.0 * SCALE  # strip length in field units
ROOT = "content/Assets/Resource/Resource/Maps"
KEY = "Assets/Resource/Resource/Maps"

# Per map: star tint, dust colour, feature kind and its palette, and the two layer speeds.
MAPS = {
    1: dict(star="#CFE6FF", dust="#3A6BD8", kind="asteroids", a="#26325A", b="#44598A", c="#141B36", speeds=(0.6, 1.8)),
    2: dict(star="#F0D8FF", dust="#9A3FD8", kind="nebula", a="#B84AE0", b="#FF7AC8", c="#4A1A7A", speeds=(0.5, 1.5)),
    3: dict(star="#FFE2C8", dust="#D8603A", kind="debris", a="#8A3A2A", b="#FF8A4A", c="#3A140E", speeds=(0.7, 2.0)),
    4: dict(star="#D0FFF4", dust="#1FB5A9", kind="station", a="#2A5A6A", b="#6FE8D0", c="#0E2A36", speeds=(0.6, 2.2)),
    999: dict(star="#FFF2C0", dust="#E0A030", kind="grid", a="#8A6A1A", b="#FFD060", c="#3A2A08", speeds=(0.8, 2.6)),
}


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            + "\n".join(body) + "\n</svg>\n")


def glow(x, y, rx, ry, rings, step, fills, opacity, rotations=None):
    """A soft cloud: one ellipse per fill, each a radial gradient that fades smoothly to its edge
    (stacked flat rings would band), the inner ones smaller by `step` and optionally rotated."""
    out = []
    for k in range(min(rings, len(fills) + 1)):
        f = 1 - k * step
        fill = fills[k % len(fills)]
        peak = 1 - (1 - opacity) ** max(1, rings - k)  # what the stacked rings reached at the centre
        gid = f"g{x:.0f}_{y:.0f}_{k}_{fill[1:]}"
        turn = f' transform="rotate({rotations[k]:.0f} {x:.0f} {y:.0f})"' if rotations else ""
        out.append(f'  <defs><radialGradient id="{gid}"><stop offset="0" stop-color="{fill}" stop-opacity="{peak:.3f}"/>'
                   f'<stop offset="0.55" stop-color="{fill}" stop-opacity="{peak * 0.45:.3f}"/>'
                   f'<stop offset="1" stop-color="{fill}" stop-opacity="0"/></radialGradient></defs>')
        out.append(f'  <ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rx * f:.0f}" ry="{ry * f:.0f}" fill="url(#{gid})"{turn}/>')
    return out


def far_layer(rng, m):
    out = []
    # Soft dust clouds, kept clear of the strip's ends.
    for _ in range(5):
        x, y = rng.uniform(60, W - 60), rng.uniform(180, H - 180)
        rx, ry = rng.uniform(90, 170), rng.uniform(60, 140)
        out += glow(x, y, rx, ry, 4, 0.22, [m["dust"]], 0.05)
    for _ in range(150):
        x, y = rng.uniform(4, W - 4), rng.uniform(6, H - 6)
        r = rng.choice([0.8, 1.0, 1.2, 1.6, 2.2])
        out.append(f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{m["star"]}" '
                   f'opacity="{rng.uniform(0.35, 0.95):.2f}"/>')
    for _ in range(8):  # a few bright four-point stars
        x, y, s = rng.uniform(20, W - 20), rng.uniform(20, H - 20), rng.uniform(5, 9)
        out.append(f'  <path d="M{x:.0f} {y - s:.0f} L{x + s * 0.25:.1f} {y:.0f} L{x:.0f} {y + s:.0f} '
                   f'L{x - s * 0.25:.1f} {y:.0f} Z M{x - s:.0f} {y:.0f} L{x:.0f} {y + s * 0.25:.1f} '
                   f'L{x + s:.0f} {y:.0f} L{x:.0f} {y - s * 0.25:.1f} Z" fill="{m["star"]}" opacity="0.9"/>')
    return svg(out)


def rock(rng, x, y, r, m):
    """A distant asteroid: dim, close to the sky's hue and softly rimmed, so that it reads as
    scenery behind the flights and never as something to dodge."""
    pts = []
    n = rng.randint(7, 10)
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * rng.uniform(0.72, 1.0)
        pts.append(f"{x + rr * math.cos(a):.0f} {y + rr * math.sin(a):.0f}")
    d = "M" + " L".join(pts) + " Z"
    return [f'  <path d="{d}" fill="{m["a"]}" stroke="{m["c"]}" stroke-width="2" stroke-linejoin="round" opacity="0.7"/>',
            f'  <circle cx="{x - r * 0.25:.0f}" cy="{y - r * 0.2:.0f}" r="{r * 0.22:.0f}" fill="{m["c"]}" opacity="0.45"/>',
            f'  <path d="M{x - r * 0.5:.0f} {y - r * 0.55:.0f} Q{x:.0f} {y - r * 0.8:.0f} {x + r * 0.45:.0f} {y - r * 0.5:.0f}" '
            f'stroke="{m["b"]}" stroke-width="2" fill="none" stroke-linecap="round" opacity="0.5"/>']


def near_layer(rng, m):
    out = []
    kind = m["kind"]
    # Features stay at the sides, leaving the middle of the field readable; only straight lines
    # running the whole strip length may touch its ends (they continue into the next copy).
    sides = [(40, 170), (W - 170, W - 40)]
    if kind == "asteroids":
        for i in range(9):
            lo, hi = sides[i % 2]
            out += rock(rng, rng.uniform(lo, hi), 90 + i * 115 + rng.uniform(-20, 20), rng.uniform(12, 30), m)
    elif kind == "nebula":
        for i in range(6):
            lo, hi = sides[i % 2]
            x, y = rng.uniform(lo, hi), 120 + i * 165
            out += glow(x, y, 110, 70, 5, 0.17, [m["b"], m["a"]], 0.07, [rng.uniform(-30, 30) for _ in range(5)])
        for i in range(14):
            x, y = rng.uniform(30, W - 30), rng.uniform(40, H - 40)
            out.append(f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.uniform(2, 4):.1f}" fill="{m["b"]}" opacity="0.8"/>')
    elif kind == "debris":
        for i in range(10):
            lo, hi = sides[i % 2]
            x, y, s = rng.uniform(lo, hi), 80 + i * 100, rng.uniform(20, 40)
            a = rng.uniform(0, 180)
            out.append(f'  <path d="M{x - s:.0f} {y - s * 0.3:.0f} L{x + s * 0.8:.0f} {y - s * 0.5:.0f} L{x + s:.0f} {y + s * 0.3:.0f} '
                       f'L{x - s * 0.6:.0f} {y + s * 0.5:.0f} Z" fill="{m["a"]}" stroke="{m["c"]}" stroke-width="5" '
                       f'stroke-linejoin="round" transform="rotate({a:.0f} {x:.0f} {y:.0f})"/>')
            out.append(f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="{s * 0.18:.0f}" fill="{m["b"]}" opacity="0.9"/>')
    elif kind == "station":
        for i, y in enumerate((180, 550, 920)):
            x0 = 0 if i % 2 == 0 else W - 150
            out.append(f'  <rect x="{x0}" y="{y - 40}" width="150" height="80" rx="10" fill="{m["a"]}" stroke="{m["c"]}" stroke-width="6"/>')
            for k in range(4):
                out.append(f'  <rect x="{x0 + 14 + k * 32}" y="{y - 18}" width="20" height="36" rx="4" fill="{m["b"]}" opacity="0.75"/>')
            xr = x0 + 150 if i % 2 == 0 else x0
            out.append(f'  <path d="M{xr} {y} L{xr + (40 if i % 2 == 0 else -40)} {y}" stroke="{m["c"]}" stroke-width="10" stroke-linecap="round"/>')
        for y in range(60, H - 140, 140):
            out.append(f'  <rect x="6" y="{y}" width="10" height="60" rx="4" fill="{m["b"]}" opacity="0.35"/>')
            out.append(f'  <rect x="{W - 16}" y="{y + 70}" width="10" height="60" rx="4" fill="{m["b"]}" opacity="0.35"/>')
    else:  # grid: the endless map's gold lattice
        for y in range(50, H - 20, 100):
            out.append(f'  <path d="M0 {y} L{W} {y}" stroke="{m["b"]}" stroke-width="2" opacity="0.16"/>')
        for x in range(50, W, 100):
            out.append(f'  <path d="M{x} 0 L{x} {H}" stroke="{m["b"]}" stroke-width="2" opacity="0.12"/>')
        for i in range(8):
            x, y = rng.choice(range(50, W, 100)), rng.choice(range(150, H - 100, 100))
            out.append(f'  <path d="M{x} {y - 12} L{x + 12} {y} L{x} {y + 12} L{x - 12} {y} Z" fill="{m["b"]}" opacity="0.55" '
                       f'stroke="{m["c"]}" stroke-width="3"/>')
    # Slightly muted, so that the flights stand out against it.
    return svg(['  <g opacity="0.85">'] + out + ['  </g>'])


def decoration(m, map_id):
    # A planet or beacon that the background shows now and then.
    if map_id == 999:
        return svg([f'  <circle cx="350" cy="550" r="120" fill="{m["b"]}" opacity="0.15"/>'])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="360" height="360" viewBox="0 0 360 360">\n'
            f'  <circle cx="180" cy="180" r="150" fill="{m["dust"]}" opacity="0.10"/>\n'
            f'  <circle cx="180" cy="180" r="118" fill="{m["a"]}" stroke="{m["c"]}" stroke-width="8"/>\n'
            f'  <path d="M70 150 Q180 110 290 150 Q180 136 70 170 Z" fill="{m["b"]}" opacity="0.45"/>\n'
            f'  <path d="M80 214 Q180 190 284 216 Q180 206 86 232 Z" fill="{m["c"]}" opacity="0.5"/>\n'
            f'  <circle cx="136" cy="126" r="26" fill="#FFFFFF" opacity="0.18"/>\n'
            f'</svg>\n')


def strip(name, sprite, y, order):
    return {"name": name, "transform": {"position": [0, y, 0], "scale": [SCALE, SCALE, 1]},
            "components": [{"$type": "SpriteRenderer", "sprite": {"$ref": sprite}, "sortingOrder": order}]}


def main():
    os.makedirs(f"{ROOT}/Sprites", exist_ok=True)
    for map_id, m in MAPS.items():
        rng = random.Random(map_id)
        layers = []
        for layer, make, order in (("Far", far_layer, -900), ("Near", near_layer, -880)):
            name = f"Map_{map_id}_{layer}.svg"
            with open(f"{ROOT}/Sprites/{name}", "w") as f:
                f.write(make(rng, m))
            layers.append((layer, f"{KEY}/Sprites/{name}", order))
        deco = f"Map_{map_id}_Deco.svg"
        with open(f"{ROOT}/Sprites/{deco}", "w") as f:
            f.write(decoration(m, map_id))
        children = []
        for layer, key, order in layers:
            children.append(strip(f"{layer}_1", key, 0, order))
            children.append(strip(f"{layer}_2", key, DIS, order))
        children.append({"name": "Deco", "active": False,
                         "transform": {"position": [-3.5 if map_id % 2 else 3.5, 4, 0], "scale": [1.6, 1.6, 1]},
                         "components": [{"$type": "SpriteRenderer", "sprite": {"$ref": f"{KEY}/Sprites/{deco}"},
                                         "sortingOrder": -890}]})
        bg = {"$type": "Controller_BGAnim", "dis": DIS,
              "roller_1": [{"$path": f"{layer}_1"} for layer, _, _ in layers],
              "roller_2": [{"$path": f"{layer}_2"} for layer, _, _ in layers],
              "rollSpeed": list(m["speeds"]),
              "single": [{"$path": "Deco"}]}
        prefab = {"name": f"Map_{map_id}", "components": [bg], "children": children}
        with open(f"{ROOT}/Map_{map_id}.prefab", "w") as f:
            json.dump(prefab, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
