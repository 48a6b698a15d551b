#!/usr/bin/env python3
"""Draws the desktop icon (packaging/quellorbits.svg): the player's flight climbing through an
orbit ring over a starfield, on the battle's deep-space tile, in the style of the game's art.

The flight is the game's own picture (content/.../Flights/Sprites/Flight_1.svg), placed as is.

Usage: tools/gen_app_icon.py [OUT]   (default: packaging/quellorbits.svg beside this script's folder)
"""
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FLIGHT = os.path.join(ROOT, "content/Assets/Resource/Resource/Flights/Sprites/Flight_1.svg")
OUTLINE = "#0A1830"


def flight_body():
    with open(FLIGHT, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
    if not m:
        sys.exit(f"gen_app_icon: {FLIGHT} is not an SVG picture")
    return m.group(1).strip("\n")


def stars():
    rng = random.Random(7)
    out = []
    for _ in range(34):
        x, y = rng.uniform(30, 226), rng.uniform(30, 226)
        r = rng.choice([1.2, 1.6, 2.2])
        op = rng.choice([0.45, 0.7, 0.95])
        out.append(f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#D4F6FF" opacity="{op}"/>')
    return "\n".join(out)


def icon():
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <radialGradient id="space" cx="50%" cy="38%" r="70%">
      <stop offset="0" stop-color="#24457A"/>
      <stop offset="0.55" stop-color="#13294A"/>
      <stop offset="1" stop-color="#081426"/>
    </radialGradient>
    <linearGradient id="ring" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#7FDBFF" stop-opacity="0.15"/>
      <stop offset="0.5" stop-color="#7FDBFF"/>
      <stop offset="1" stop-color="#A463E8" stop-opacity="0.35"/>
    </linearGradient>
    <clipPath id="tile"><rect x="12" y="12" width="232" height="232" rx="52"/></clipPath>
  </defs>
  <rect x="12" y="12" width="232" height="232" rx="52" fill="url(#space)"/>
  <g clip-path="url(#tile)">
{stars()}
    <circle cx="196" cy="64" r="26" fill="#A463E8" stroke="{OUTLINE}" stroke-width="5"/>
    <path d="M178 54 C188 48 204 50 212 60" fill="none" stroke="#D9B8FF" stroke-width="5" stroke-linecap="round"/>
    <ellipse cx="128" cy="150" rx="104" ry="34" fill="none" stroke="{OUTLINE}" stroke-width="14" transform="rotate(-18 128 150)"/>
    <ellipse cx="128" cy="150" rx="104" ry="34" fill="none" stroke="url(#ring)" stroke-width="7" transform="rotate(-18 128 150)"/>
    <g transform="translate(48 46) scale(1.0)">
{flight_body()}
    </g>
    <path d="M30 178 C70 206 176 196 232 128" fill="none" stroke="url(#ring)" stroke-width="7" stroke-linecap="round"/>
    <circle cx="206" cy="150" r="7" fill="#FFC94A" stroke="{OUTLINE}" stroke-width="4"/>
  </g>
  <rect x="12" y="12" width="232" height="232" rx="52" fill="none" stroke="{OUTLINE}" stroke-width="8"/>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "packaging", "quellorbits.svg")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(icon())
    return 0


if __name__ == "__main__":
    sys.exit(main())
