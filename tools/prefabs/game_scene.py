#!/usr/bin/env python3
"""Writes the battle screen's template GameScene.prefab, its animator controllers and its art.

    python3 tools/prefabs/game_scene.py

Outputs (relative to the repository root):
  content/Assets/Resource/UIForm/GameScene.prefab
  content/Assets/Resource/UIForm/Anim/GameScene/*.controller
  content/Assets/Resource/Textures/UI/GameScene/*.svg

The layout is in the 1080 x 1920 design space of the UI root. Object names are the paths that
the battle screen's forms bind. The SupportShop subtree comes from game_scene_support_shop.py.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_scene_support_shop  # noqa: E402
from nodes import CONTENT, WHITE, animator, button, fill, image, node, rect, ref, text, write, write_json  # noqa: E402

ART_DIR = "Assets/Resource/Textures/UI/GameScene"
ANIM_DIR = "Assets/Resource/UIForm/Anim/GameScene"

OUTLINE = "#0A1830"
NAVY = "#13294A"
PANEL = "#0E1F3AF0"
CYAN = "#3FC8F0"
SKY = "#8FE8FF"

# ---- Template helpers ----------------------------------------------------------------------------


def sprite(name):
    return ref(f"{ART_DIR}/{name}.png")


def localized_image(key):
    """A picture named by a dictionary key; the screen localizes it again with the run's own key."""
    return {"$type": "LocalizedImage", "LocalizationKey": key, "color": WHITE, "raycastTarget": False}


def anim(controller):
    return animator(f"{ANIM_DIR}/{controller}.controller")


def hide(first, second):
    """A hide controller; the delays are RuntimeUtilities::WaitFor selectors."""
    return {"$type": "Controller_HideObjCalled", "selector": first, "selector_": second}


SECOND_1 = 7
SECOND_2 = 9
SECOND_3 = 11


def clip(length, curves=(), loop=False):
    return {"length": length, "loop": loop, "curves": list(curves)}


def curve(prop, keys, path=""):
    c = {"property": prop, "keys": [list(k) for k in keys]}
    if path:
        c["path"] = path
    return c


CONTROLLERS = {
    # The hit overlays: one breath, sped up by "Speed".
    "HitOverlay": {
        "name": "HitOverlay", "default": "BreathZero",
        "states": [{"name": "BreathZero", "clip": clip(0.6, [curve("alpha", [(0, 0.2), (0.25, 1), (0.6, 0.35)])], True)}],
        "parameters": [{"name": "Speed", "type": "float", "default": 1}],
    },
    # The next-map banner: holds, then leaves.
    "NextMap": {
        "name": "NextMap", "default": "BreathLongIdle",
        "states": [
            {"name": "BreathLongIdle", "clip": clip(0.4, [curve("scale.y", [(0, 0.2), (0.4, 1)]), curve("alpha", [(0, 0), (0.4, 1)])])},
            {"name": "BreathLong", "clip": clip(2.0, [curve("alpha", [(0, 1), (1.4, 1), (2.0, 0)])])},
        ],
    },
    # The map-turn transition: a dark sweep over the screen.
    "TurnScene": {
        "name": "TurnScene", "default": "Idle",
        "states": [
            {"name": "Idle", "clip": clip(0.1, [curve("alpha", [(0, 0), (0.1, 0)])])},
            {"name": "Open", "clip": clip(1.6, [curve("alpha", [(0, 0), (0.5, 1), (1.1, 1), (1.6, 0)])])},
        ],
        "parameters": [{"name": "Open", "type": "trigger"}],
        # Back to Idle once played, so that the next Play("Open") starts the sweep again.
        "transitions": [{"from": "Any", "to": "Open", "conditions": [{"param": "Open", "mode": "trigger"}]},
                        {"from": "Open", "to": "Idle", "exitTime": 1.0}],
    },
    # The pause mask's entry.
    "Mask": {
        "name": "Mask", "default": "Idle",
        "states": [
            {"name": "Idle", "length": 0.1},
            {"name": "AnimIn", "clip": clip(0.3, [curve("alpha", [(0, 0), (0.3, 1)], "Dim")])},
        ],
    },
    # HP and shield percents blinking while low (the animator is enabled only then).
    "Blink": {
        "name": "Blink", "default": "Blink",
        "states": [{"name": "Blink", "clip": clip(0.8, [curve("alpha", [(0, 1), (0.4, 0.25), (0.8, 1)], "Text")], True)}],
    },
    "GoldText": {
        "name": "GoldText", "default": "Idle",
        "states": [
            {"name": "Idle", "length": 0.1},
            {"name": "GoldText", "clip": clip(0.3, [curve("scale.x", [(0, 1.3), (0.3, 1)]), curve("scale.y", [(0, 1.3), (0.3, 1)])])},
        ],
    },
    "GameProgress": {
        "name": "GameProgress", "default": "Idle",
        "states": [
            {"name": "Idle", "length": 0.1},
            {"name": "GameProgress", "clip": clip(0.5, [curve("scale.y", [(0, 1.15), (0.5, 1)], "GameProgress")])},
        ],
        "parameters": [{"name": "GamePause", "type": "bool", "default": 0}],
    },
    # The active skill's charge fill: ready ("Skill") and hint gone ("Skill_").
    "SkillFill": {
        "name": "SkillFill", "default": "Skill_",
        "states": [
            {"name": "Skill", "clip": clip(0.9, [curve("scale.x", [(0, 1), (0.45, 1.08), (0.9, 1)]), curve("scale.y", [(0, 1), (0.45, 1.08), (0.9, 1)])], True)},
            {"name": "Skill_", "length": 0.1},
        ],
    },
    # The skill group: charging ("SkillProgress") and resting ("SkillProgress_").
    "SkillFrame": {
        "name": "SkillFrame", "default": "SkillProgress_",
        "states": [
            {"name": "SkillProgress", "clip": clip(0.4, [curve("scale.x", [(0, 0.85), (0.4, 1)]), curve("scale.y", [(0, 0.85), (0.4, 1)])])},
            {"name": "SkillProgress_", "length": 0.1},
        ],
    },
    # A score popup rises, fades and hides itself.
    "AddScore": {
        "name": "AddScore", "default": "Show",
        "states": [{"name": "Show", "clip": clip(0.9, [curve("position.y", [(0, 0), (0.9, 60)], "Text"), curve("alpha", [(0, 1), (0.6, 1), (0.9, 0)], "Text"), curve("active", [(0, 1), (0.9, 0)])])}],
    },
    # The boss warning flashes and leaves.
    "BossShow": {
        "name": "BossShow", "default": "Show",
        "states": [{"name": "Show", "clip": clip(3.0, [curve("alpha", [(0, 0), (0.3, 1), (0.6, 0.5), (0.9, 1), (2.6, 1), (3.0, 0)], "Band"), curve("active", [(0, 1), (3.0, 0)])])}],
    },
}

# ---- Art ----------------------------------------------------------------------------------------


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


def crack(seed):
    import math
    import random
    rnd = random.Random(seed)
    cx, cy = rnd.uniform(360, 720), rnd.uniform(700, 1200)
    lines = []
    for i in range(9):
        a = i * 2 * math.pi / 9 + rnd.uniform(-0.2, 0.2)
        pts = [(cx, cy)]
        r = 0
        for _ in range(5):
            r += rnd.uniform(90, 220)
            pts.append((cx + r * math.cos(a + rnd.uniform(-0.15, 0.15)), cy + r * math.sin(a + rnd.uniform(-0.15, 0.15))))
        d = "M" + " L".join(f"{x:.0f},{y:.0f}" for x, y in pts)
        lines.append(f'<path d="{d}" fill="none" stroke="#0A1830" stroke-width="9" stroke-linejoin="round"/>')
        lines.append(f'<path d="{d}" fill="none" stroke="#CFF6FF" stroke-width="4" stroke-linejoin="round"/>')
    for k in range(3):
        rr = 70 + k * 120
        lines.append(f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{rr}" fill="none" stroke="#9FE6FF" stroke-width="3" stroke-dasharray="40 50" opacity="0.8"/>')
    return svg(1080, 1920, '<rect width="1080" height="1920" fill="#5FC8F0" opacity="0.10"/>\n' + "\n".join(lines))


def art():
    a = {}
    a["HitRed.svg"] = svg(1080, 1920, """<defs><radialGradient id="g" cx="50%" cy="50%" r="70%">
<stop offset="55%" stop-color="#FF2030" stop-opacity="0"/><stop offset="100%" stop-color="#FF2030" stop-opacity="0.85"/></radialGradient></defs>
<rect width="1080" height="1920" fill="url(#g)"/>""")
    for i in range(1, 4):
        a[f"Crack_{i}.svg"] = crack(i * 7)
    a["Panel.svg"] = svg(200, 200, f'<rect x="5" y="5" width="190" height="190" rx="28" fill="{NAVY}" stroke="{OUTLINE}" stroke-width="8"/>\n<rect x="16" y="16" width="168" height="36" rx="14" fill="#1C3A66"/>')
    a["Frame.svg"] = svg(200, 200, f'<rect x="5" y="5" width="190" height="190" rx="24" fill="#0E1F3A" stroke="{CYAN}" stroke-width="6"/>')
    a["Button.svg"] = svg(240, 96, f'<rect x="4" y="4" width="232" height="88" rx="44" fill="#1E6FB5" stroke="{OUTLINE}" stroke-width="7"/>\n<rect x="22" y="14" width="196" height="26" rx="13" fill="#4FB4F0" opacity="0.7"/>')
    a["ButtonWarm.svg"] = svg(240, 96, f'<rect x="4" y="4" width="232" height="88" rx="44" fill="#C8702A" stroke="{OUTLINE}" stroke-width="7"/>\n<rect x="22" y="14" width="196" height="26" rx="13" fill="#F0B060" opacity="0.7"/>')
    a["ButtonGrey.svg"] = svg(240, 96, f'<rect x="4" y="4" width="232" height="88" rx="44" fill="#3A4A64" stroke="{OUTLINE}" stroke-width="7"/>')
    a["Bar.svg"] = svg(360, 28, f'<rect x="3" y="3" width="354" height="22" rx="11" fill="#0B1830" stroke="{OUTLINE}" stroke-width="5"/>\n<rect x="8" y="8" width="344" height="12" rx="6" fill="#1C3A66"/>')
    a["TopShade.svg"] = svg(8, 64, '<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#050B18" stop-opacity="0.85"/>'
                              '<stop offset="0.6" stop-color="#050B18" stop-opacity="0.45"/><stop offset="1" stop-color="#050B18" stop-opacity="0"/>'
                              '</linearGradient></defs><rect width="8" height="64" fill="url(#s)"/>')
    a["BarFillWhite.svg"] = svg(360, 28, '<rect x="0" y="0" width="360" height="28" rx="12" fill="#FFFFFF"/>')
    a["BarFill.svg"] = svg(360, 28, '<rect x="0" y="0" width="360" height="28" rx="12" fill="#FF5A3C"/>\n<rect x="6" y="4" width="348" height="8" rx="4" fill="#FFB08A" opacity="0.8"/>')
    a["Marker.svg"] = svg(64, 64, f'<path d="M32 4 L56 52 L32 42 L8 52 Z" fill="{CYAN}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    a["NodeAhead.svg"] = svg(40, 40, f'<circle cx="20" cy="20" r="14" fill="#1C3A66" stroke="{OUTLINE}" stroke-width="5"/>')
    a["NodePassed.svg"] = svg(40, 40, f'<circle cx="20" cy="20" r="14" fill="{CYAN}" stroke="{OUTLINE}" stroke-width="5"/>\n<circle cx="20" cy="20" r="5" fill="#FFFFFF"/>')
    a["NodeBoss.svg"] = svg(52, 52, f'<path d="M26 4 L48 26 L26 48 L4 26 Z" fill="#E04040" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    a["Gold.svg"] = svg(64, 64, f'<path d="M32 4 L56 24 L32 60 L8 24 Z" fill="#FFD23C" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n<path d="M32 4 L40 24 L32 60 L24 24 Z" fill="#FFF0A0"/>')
    a["Clock.svg"] = svg(64, 64, f'<circle cx="32" cy="32" r="26" fill="#1C3A66" stroke="{OUTLINE}" stroke-width="5"/>\n<path d="M32 16 V32 L44 40" fill="none" stroke="{SKY}" stroke-width="6" stroke-linecap="round"/>')
    a["Ring.svg"] = svg(200, 200, f'<circle cx="100" cy="100" r="92" fill="#0B1830" stroke="{OUTLINE}" stroke-width="8"/>')
    a["RingFill.svg"] = svg(200, 200, f'<circle cx="100" cy="100" r="80" fill="none" stroke="{CYAN}" stroke-width="22"/>')
    a["SkillIcon.svg"] = svg(120, 120, f'<path d="M60 8 L74 46 L112 46 L82 70 L94 110 L60 86 L26 110 L38 70 L8 46 L46 46 Z" fill="{CYAN}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>')
    a["Bubble.svg"] = svg(200, 120, f'<path d="M14 6 H186 Q194 6 194 14 V98 Q194 106 186 106 H40 L20 118 L26 106 H14 Q6 106 6 98 V14 Q6 6 14 6 Z" fill="{NAVY}" stroke="{CYAN}" stroke-width="5"/>')
    a["Gear.svg"] = svg(96, 96, f'<circle cx="48" cy="48" r="38" fill="#1E6FB5" stroke="{OUTLINE}" stroke-width="6"/>\n<circle cx="48" cy="48" r="14" fill="{OUTLINE}"/>\n' + "".join(f'<rect x="42" y="2" width="12" height="18" rx="3" fill="#1E6FB5" stroke="{OUTLINE}" stroke-width="4" transform="rotate({k * 45} 48 48)"/>' for k in range(8)))
    a["Ship.svg"] = svg(96, 96, f'<circle cx="48" cy="48" r="42" fill="#1E6FB5" stroke="{OUTLINE}" stroke-width="6"/>\n<path d="M48 16 L66 70 L48 60 L30 70 Z" fill="{SKY}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    a["Bag.svg"] = svg(96, 96, f'<circle cx="48" cy="48" r="42" fill="#1E6FB5" stroke="{OUTLINE}" stroke-width="6"/>\n<rect x="26" y="34" width="44" height="36" rx="6" fill="{SKY}" stroke="{OUTLINE}" stroke-width="5"/>\n<path d="M38 34 V26 H58 V34" fill="none" stroke="{OUTLINE}" stroke-width="5"/>')
    a["Dot.svg"] = svg(32, 32, f'<circle cx="16" cy="16" r="11" fill="#FF4040" stroke="{OUTLINE}" stroke-width="4"/>')
    a["Heart.svg"] = svg(64, 64, f'<path d="M32 56 L8 30 Q2 14 18 10 Q28 8 32 20 Q36 8 46 10 Q62 14 56 30 Z" fill="#FF5A6A" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    a["Shield.svg"] = svg(64, 64, f'<path d="M32 4 L56 14 V32 Q56 50 32 60 Q8 50 8 32 V14 Z" fill="{CYAN}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    a["CatFood.svg"] = svg(64, 64, f'<ellipse cx="32" cy="40" rx="26" ry="16" fill="#F0A040" stroke="{OUTLINE}" stroke-width="5"/>\n<path d="M12 34 Q32 14 52 34" fill="#FFD080" stroke="{OUTLINE}" stroke-width="5"/>')
    a["Advert.svg"] = svg(64, 64, f'<rect x="6" y="12" width="52" height="40" rx="8" fill="#7A5AE0" stroke="{OUTLINE}" stroke-width="5"/>\n<path d="M26 22 L42 32 L26 42 Z" fill="#FFFFFF"/>')
    a["Ticket.svg"] = svg(64, 40, f'<rect x="4" y="4" width="56" height="32" rx="6" fill="#FFD23C" stroke="{OUTLINE}" stroke-width="4"/>\n<circle cx="32" cy="20" r="6" fill="{OUTLINE}"/>')
    a["Warning.svg"] = svg(1080, 220, '<rect width="1080" height="220" fill="#2A0608" opacity="0.85"/>\n' + "".join(f'<path d="M{x} 0 h60 l-60 40 h-60 Z M{x} 220 h60 l-60 -40 h-60 Z" fill="#FF3030"/>' for x in range(0, 1200, 120)))
    a["Invest.svg"] = svg(160, 160, f'<circle cx="80" cy="80" r="72" fill="#0B1830" stroke="{OUTLINE}" stroke-width="8"/>\n<path d="M40 104 L64 74 L84 90 L118 50" fill="none" stroke="#FFD23C" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>\n<path d="M100 48 H120 V68" fill="none" stroke="#FFD23C" stroke-width="12" stroke-linecap="round"/>')
    a["InvestFill.svg"] = svg(160, 160, '<circle cx="80" cy="80" r="66" fill="none" stroke="#FFD23C" stroke-width="10" opacity="0.9"/>')
    a["Light.svg"] = svg(200, 200, '<rect x="0" y="0" width="200" height="200" rx="28" fill="none" stroke="#8FE8FF" stroke-width="10"/>')
    a["Check.svg"] = svg(48, 48, f'<rect x="4" y="4" width="40" height="40" rx="8" fill="#0B1830" stroke="{CYAN}" stroke-width="4"/>')
    a["CheckOn.svg"] = svg(48, 48, f'<path d="M12 24 L21 34 L37 14" fill="none" stroke="{SKY}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
    a["Close.svg"] = svg(72, 72, f'<circle cx="36" cy="36" r="30" fill="#C83A3A" stroke="{OUTLINE}" stroke-width="5"/>\n<path d="M24 24 L48 48 M48 24 L24 48" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>')
    a["Dim.svg"] = svg(8, 8, '<rect width="8" height="8" fill="#050B18"/>')
    a["CardBorder.svg"] = svg(160, 160, f'<rect x="5" y="5" width="150" height="150" rx="20" fill="#13294A" stroke="{OUTLINE}" stroke-width="8"/>')
    a["Element.svg"] = svg(48, 48, f'<circle cx="24" cy="24" r="18" fill="#FF8A3C" stroke="{OUTLINE}" stroke-width="4"/>')
    a["CaDan.svg"] = svg(120, 60, f'<rect x="4" y="4" width="112" height="52" rx="26" fill="#7A5AE0" stroke="{OUTLINE}" stroke-width="5"/>')
    a["Wipe.svg"] = svg(8, 8, '<rect width="8" height="8" fill="#0A1830"/>')
    a.update(game_scene_support_shop.art())
    return a


# ---- The screen -------------------------------------------------------------------------------


def hud_text(name, r, value="", size=40, color=WHITE, align="MiddleCenter", key=None, active=True, children=()):
    return node(name, [r, text(value, size, color, align, key=key)], children, active)


def map_state():
    seg = lambda i, x, sp: node(f"Progress_{i}", [rect(pos=(x, 0), size=(44, 44))], [
        node("Image1", [fill(), image(sprite=sprite(sp if i == 3 else "NodeAhead"), raycast=False)]),
        node("Image2", [fill(), image(sprite=sprite("NodePassed"), raycast=False)], active=False),
    ])
    top = node("Image", [rect(amin=(0.5, 1), pos=(0, -60), size=(1080, 120), pivot=(0.5, 1))], [
        hud_text("TimeText", rect(amin=(0, 0.5), pos=(140, 0), size=(260, 70), pivot=(0, 0.5)), "00:00", 46, SKY, "MiddleLeft",
                 children=[node("Clock", [rect(amin=(0, 0.5), pos=(-50, 0), size=(60, 60)), image(sprite=sprite("Clock"), raycast=False)])]),
        hud_text("WaveText", rect(amin=(0, 0.5), pos=(60, 0), size=(300, 70), pivot=(0, 0.5)), "", 44, SKY, "MiddleLeft"),
        hud_text("ScoreText", rect(amin=(0.5, 0.5), pos=(0, 0), size=(420, 80)), "0", 60, WHITE),
        hud_text("ScoreRateText", rect(amin=(0.5, 0.5), pos=(0, -70), size=(420, 50)), "", 34, SKY),
        node("CaDanCache", [rect(amin=(0.5, 0.5), pos=(0, -140), size=(300, 80))], [
            node("CaDan", [rect(size=(120, 60)), image(sprite=sprite("CaDan"), raycast=False), hide(SECOND_1, 0)], [
                hud_text("Point", fill(), "", 32, WHITE)], active=False),
        ]),
    ])
    gold = node("GoldImage", [rect(amin=(1, 1), pos=(-60, -120), size=(250, 70), pivot=(1, 0.5)), image(sprite=sprite("Panel"), color="#FFFFFFD0", raycast=False)], [
        node("Icon", [rect(amin=(0, 0.5), pos=(40, 0), size=(52, 52)), image(sprite=sprite("Gold"), raycast=False)]),
        hud_text("GoldText", rect(amin=(0, 0.5), pos=(80, 0), size=(160, 60), pivot=(0, 0.5)), "0", 44, "#FFE27AFF", "MiddleLeft"),
    ])
    gold["children"][1]["components"].append(anim("GoldText"))
    progress = node("Progress", [rect(amin=(0.5, 1), pos=(0, -220), size=(560, 90)), anim("GameProgress")], [
        node("GameProgress", [rect(size=(360, 28)), image(sprite=sprite("Bar"), raycast=False)], [
            node("Battle", [rect(amin=(0, 0.5), pos=(-120, 0), size=(200, 40)), localized_image("[GameScene.MapProgress]")]),
            seg(1, -52, "NodeAhead"), seg(2, 52, "NodeAhead"), seg(3, 155, "NodeBoss"),
            node("Myself", [rect(pos=(-155, 34), size=(50, 50)), image(sprite=sprite("Marker"), raycast=False)]),
        ]),
    ])
    add_score = node("AddScore", [rect(amin=(0.5, 1), pos=(0, -190), size=(300, 60)), anim("AddScore")], [
        hud_text("Text", fill(), "+0", 44, "#FFE27AFF")], active=False)
    add_score_ = node("AddScore_", [rect(amin=(0.5, 1), pos=(0, -190), size=(300, 60))], active=False)
    skill = node("SkillProgress", [rect(amin=(1, 0), pos=(-120, 300), size=(190, 190)), image(sprite=sprite("Ring"), raycast=False), anim("SkillFrame")], [
        node("Icon", [rect(size=(110, 110)), image(sprite=sprite("SkillIcon"), raycast=False)]),
        node("Image", [rect(size=(190, 190)), image(sprite=sprite("RingFill"), type="Filled", fillMethod="Radial360", fillAmount=0, raycast=False), anim("SkillFill")]),
        node("Guide", [rect(pos=(-250, 130), size=(420, 120)), image(sprite=sprite("Bubble"), raycast=False)], [
            hud_text("GuideText", fill(), "", 32, WHITE, key="[SkillGuideTip]")], active=False),
    ])
    # A shade under the head-up figures keeps them legible over a boss at the top of the field.
    shade = node("TopShade", [rect((0, 1), (1, 1), size=(0, 400), pivot=(0.5, 1)), image(sprite=sprite("TopShade"), raycast=False)])
    return node("MapState", [fill(), {"$type": "GameSceneGroupBaseMapState"}],
                [shade, top, gold, progress, add_score, add_score_, skill])


def weapon_card():
    return node("Item", [rect(size=(170, 170))], [
        node("Image", [fill(), image(sprite=sprite("CardBorder")), button()]),
        node("root", [rect(size=(120, 120)), image(raycast=False)]),
        node("IconBorder", [fill(), image(sprite=sprite("Frame"), raycast=False)]),
        node("Icon", [rect(amin=(0, 1), pos=(28, -28), size=(40, 40)), image(raycast=False)]),
        node("Element", [rect(amin=(1, 1), pos=(-28, -28), size=(40, 40)), image(sprite=sprite("Element"), raycast=False)]),
    ], active=False)


def mask():
    def stat(name, icon, y, color):
        blink = node(name, [rect(pos=(0, y), size=(560, 90)), image(sprite=sprite("Panel"), color="#FFFFFFE0", raycast=False), anim("Blink")], [
            node("Icon", [rect(amin=(0, 0.5), pos=(60, 0), size=(60, 60)), image(sprite=sprite(icon), raycast=False)]),
            hud_text(f"{name}Text", rect(amin=(0, 0.5), pos=(120, 0), size=(400, 80), pivot=(0, 0.5)), "100%", 52, color, "MiddleLeft"),
        ])
        return blink
    main_work = node("MainWork", [fill(), {"$type": "GameSceneGroupDynamicContentMaskMainWork"}], [
        node("Dim", [fill(), image(sprite=sprite("Dim"), color="#050B18E6")]),
        node("Panel", [rect(pos=(0, 80), size=(940, 1100)), image(sprite=sprite("Panel"), raycast=False)], [
            hud_text("Title", rect(amin=(0.5, 1), pos=(0, -70), size=(800, 80)), "", 50, SKY, key="[MaskWeapons]"),
        ]),
        node("Viewport", [rect(pos=(0, 40), size=(860, 900)), {"$type": "RectMask2D"}], [
            node("Content", [fill(), {"$type": "GridLayoutGroup", "cellSize": [180, 180], "spacing": [28, 28], "constraintCount": 4}], [weapon_card()]),
        ]),
        node("Image", [rect(pos=(0, -560), size=(300, 100)), image(sprite=sprite("Button")), button()], [
            hud_text("Text", fill(), "", 44, WHITE, key="[MaskBack]")]),
    ], active=False)
    return node("Mask", [fill(), {"$type": "GameSceneGroupBaseMask"}, anim("Mask")], [
        node("Btn_ExitPause", [fill(), image(sprite=sprite("Dim"), color="#050B18A0"), {"$type": "EventTrigger"}], [
            node("Dim", [fill(), image(sprite=sprite("Dim"), color="#00000000", raycast=False)]),
        ]),
        hud_text("Title", rect(pos=(0, 420), size=(900, 110)), "", 80, SKY, key="[MaskPause]"),
        hud_text("Tip", rect(pos=(0, -420), size=(900, 70)), "", 40, WHITE, key="[MaskTouchTip]"),
        stat("Health", "Heart", 150, "#FF9AA4FF"),
        stat("Shield", "Shield", 30, "#9FE6FFFF"),
        node("Btn_SetCenter", [rect(amin=(1, 1), pos=(-90, -380), size=(110, 110)), image(sprite=sprite("Gear")), button()], [
            node("point", [rect(amin=(1, 1), pos=(-10, -10), size=(30, 30)), image(sprite=sprite("Dot"), raycast=False)])]),
        node("StateBtn", [rect(amin=(1, 1), pos=(-90, -510), size=(110, 110)), image(sprite=sprite("Ship")), button()]),
        node("WeaponsBtn", [rect(amin=(1, 1), pos=(-90, -640), size=(110, 110)), image(sprite=sprite("Bag")), button()]),
        main_work,
    ], active=False)


def revive():
    def choice(name, icon, sp, y, label_key, cost=False):
        kids = [node("Icon", [rect(amin=(0, 0.5), pos=(60, 0), size=(64, 64)), image(sprite=sprite(icon), raycast=False)]),
                hud_text("Text", rect(pos=(30, 0), size=(300, 80)), "", 42, WHITE, key=label_key)]
        if cost:
            kids.append(hud_text("Cost", rect(amin=(1, 0.5), pos=(-60, 0), size=(120, 80)), "30", 44, WHITE))
        return node(name, [rect(pos=(0, y), size=(600, 104)), image(sprite=sprite(sp)), button()], kids)
    watch = choice("WatchAD", "Advert", "Button", -165, None)
    watch["children"].append(node("ADProp", [rect(amin=(1, 1), pos=(-20, -6), size=(110, 44)), image(sprite=sprite("Ticket"), raycast=False),
                                             text("", 26, "#0A1830FF", key="[ADPropTip]")], active=False))
    # The offer dims the whole battle behind its card (and takes every tap while it shows).
    panel = node("Revive", [fill(), image("#050B18C8", sprite("Dim"))], [
        node("Card", [rect(pos=(0, 60), size=(860, 1000)), image(sprite=sprite("Panel"))]),
        # The title on the card's header band, the countdown below it.
        hud_text("Title", rect(pos=(0, 395), size=(760, 90)), "", 60, SKY, key="[ReviveTitle]"),
        node("CountDown", [rect(pos=(0, 190), size=(200, 200)), image(sprite=sprite("Ring"), raycast=False)], [
            hud_text("ReviveText", fill(), "10", 104, "#FFEB04FF")]),
        hud_text("tip", rect(pos=(0, 45), size=(760, 60)), "", 36, WHITE),
        choice("CatFoodRevive", "CatFood", "ButtonWarm", -45, "[ReviveByCatFood]", cost=True),
        choice("AgesRevive", "Gold", "ButtonWarm", -45, "[ReviveByGold]", cost=True),
        watch,
        hud_text("tips", rect(pos=(0, -255), size=(760, 50)), "", 30, SKY),
        node("No", [rect(pos=(0, -355), size=(360, 100)), image(sprite=sprite("ButtonGrey")), button()], [
            hud_text("Text", fill(), "", 42, WHITE, key="[ReviveGiveUp]")]),
    ], active=False)
    panel["children"][5]["active"] = False  # the gold revive stays hidden
    return node("Revive", [fill(), {"$type": "GameSceneGroupBaseRevive"}], [panel])


def invest_image():
    def side(name, y, sp, btn_key):
        low = name == "Risk"
        return node(name, [rect(pos=(0, y), size=(820, 400)), image(sprite=sprite("Frame"), raycast=False)], [
            node("Light", [fill(), image(sprite=sprite("Light"), raycast=False)], active=False),
            hud_text("Desc" if low else "Text", rect(amin=(0.5, 1), pos=(0, -50), size=(760, 60)), "", 36, WHITE),
            hud_text("Get", rect(amin=(0.5, 1), pos=(0, -120), size=(760, 60)), "", 36, SKY),
            *([hud_text("RestTime", rect(amin=(0.5, 1), pos=(0, -190), size=(760, 50)), "", 32, "#FFE27AFF")] if low else []),
            node(f"{name}Btn", [rect(amin=(1, 0), pos=(-170, 70), size=(280, 96)), image(sprite=sprite(sp)), button()], [
                hud_text("Text", fill(), "", 40, WHITE, key=btn_key)]),
            node(f"Tg_{name}", [rect(amin=(0, 0), pos=(80, 70), size=(48, 48)), image(sprite=sprite("Check")),
                                {"$type": "Toggle", "isOn": False, "graphic": {"$path": f"InvestImage/{name}/Tg_{name}/Check", "$component": "Image"}}], [
                node("Check", [fill(), image(sprite=sprite("CheckOn"), raycast=False)]),
                hud_text("Label", rect(amin=(0, 0.5), pos=(40, 0), size=(300, 50), pivot=(0, 0.5)), "", 32, "#1A8587FF", "MiddleLeft",
                         key="[InvestDefault]"),
            ]),
        ])
    return node("InvestImage", [fill(), {"$type": "GameSceneGroupBaseInvestImage"}], [
        node("Dim", [fill(), image(sprite=sprite("Dim"), color="#050B18C0")]),
        node("Panel", [rect(pos=(0, 0), size=(920, 1240)), image(sprite=sprite("Panel"), raycast=False)], [
            hud_text("Title", rect(amin=(0.5, 1), pos=(0, -70), size=(800, 80)), "", 56, SKY, key="[InvestTitle]")]),
        side("Risk", 230, "ButtonWarm", "[InvestRisk]"),
        side("Stable", -210, "Button", "[InvestStable]"),
        node("Point", [rect(pos=(0, -490), size=(500, 70))], [hud_text("Text", fill(), "", 38, "#FFE27AFF")]),
        node("Close", [rect(pos=(400, 560), size=(90, 90)), image(sprite=sprite("Close")), button()]),
    ], active=False)


def skills():
    slot = node("item", [rect(size=(110, 110)), image(sprite=sprite("Ring"), raycast=False)], [
        node("root", [rect(size=(80, 80)), image(sprite=sprite("SkillIcon"), raycast=False)]),
        node("Time", [rect(size=(80, 80)), image(sprite=sprite("SkillIcon"), color="#0A1830B0", type="Filled", fillMethod="Radial360", fillAmount=1, raycast=False)]),
        node("Button", [fill(), image(sprite=sprite("Dim"), color="#00000001"), button()]),
        hud_text("layer", rect(amin=(1, 0), pos=(-14, 14), size=(60, 40)), "", 28, WHITE, "LowerRight"),
    ], active=False)
    return node("Skills", [rect(amin=(0, 0.5), pos=(90, 0), size=(140, 900)), {"$type": "GameSceneGroupDynamicContentSkills"}], [
        node("Content", [fill(), {"$type": "VerticalLayoutGroup", "spacing": 16, "childControlWidth": False, "childControlHeight": False}], [slot]),
        node("BuffDesc", [rect(amin=(0, 0.5), pos=(360, 0), size=(480, 160)), image(sprite=sprite("Bubble"), raycast=False)], [
            hud_text("Description", fill(), "", 30, WHITE)], active=False),
    ])


def game_scene():
    hit_red = node("HitRed", [fill(), image(sprite=sprite("HitRed"), raycast=False), anim("HitOverlay"), hide(SECOND_1, SECOND_3)], active=False)
    hit_glass = node("HitGlass", [fill(), image(sprite=sprite("Crack_1"), raycast=False), anim("HitOverlay"), hide(SECOND_1, SECOND_3),
                                  {"$type": "Controller_SpriteCache", "sprites": [f"{ART_DIR}/Crack_{i}.png" for i in range(1, 4)]}], active=False)
    boss_show = node("BossShow", [rect(pos=(0, 250), size=(1080, 420)), anim("BossShow")], [
        node("Band", [rect(pos=(0, -60), size=(1080, 220)), image(sprite=sprite("Warning"), raycast=False)]),
        node("pic", [rect(pos=(0, 110), size=(300, 300)), image(raycast=False)]),
        # The name between the plate's end ornaments, where the longest translation fits.
        node("name", [rect(pos=(0, -40), size=(520, 110)), localized_image("[GameScene.BossName]")], [
            hud_text("Text", rect(size=(320, 100)), "", 42, "#FFE27AFF")]),
        hud_text("eName", rect(pos=(0, -130), size=(800, 50)), "", 34, "#FFB0A0FF"),
    ], active=False)
    boss_hp = node("BossHP", [rect(amin=(0.5, 1), pos=(0, -330), size=(900, 110))], [
        node("Image", [fill()], [
            hud_text("Name", rect(amin=(0.5, 1), pos=(0, -20), size=(800, 44)), "", 34, "#FFB0A0FF"),
            node("HP", [rect(pos=(0, -22), size=(860, 40)), image(sprite=sprite("Bar"), raycast=False)], [
                node("Slider", [fill(), {"$type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1, "value": 1,
                                                     "fillRect": {"$path": "BossHP/Image/HP/Slider/Fill", "$component": "RectTransform"}}], [
                    node("Fill", [fill(), image(sprite=sprite("BarFill"), raycast=False)])]),
                hud_text("Text", fill(), "", 28, WHITE),
            ]),
        ]),
    ], active=False)
    next_map = node("NextMap", [rect(pos=(0, 120), size=(1080, 420)), image(sprite=sprite("Dim"), color="#0A1830C8", raycast=False), anim("NextMap"), hide(SECOND_1, 0)], [
        node("Image", [rect(pos=(0, 70), size=(640, 160)), localized_image("[GameScene.MapPicture]")]),
        hud_text("Title", rect(pos=(0, 190), size=(900, 70)), "", 48, SKY),
        hud_text("Desc", rect(pos=(0, -80), size=(900, 120)), "", 34, WHITE),
    ], active=False)
    # On the real clock: a support stop leaves with the battle's time stopped, and the sweep is
    # what shows the tap on its leave button was taken.
    turn = node("TurnScene", [fill(), image(sprite=sprite("Wipe"), color="#0A1830FF", raycast=False),
                              animator(f"{ANIM_DIR}/TurnScene.controller", unscaled=True)])
    invest_btn = node("InvestBtn", [rect(amin=(1, 0.5), pos=(-100, 180), size=(160, 160))], [
        node("Icon", [fill(), image(sprite=sprite("Invest"), color="#FFFFFF60", raycast=False)]),
        node("Fill", [fill(), image(sprite=sprite("Invest"), type="Filled", fillMethod="Radial360", fillAmount=0), button()]),
        hud_text("Text", rect(pos=(0, -100), size=(240, 44)), "", 30, "#FFE27AFF"),
        hud_text("TakeEffect", rect(pos=(0, -140), size=(240, 40)), "", 28, SKY),
        hud_text("AutoChoose", rect(pos=(0, 0), size=(160, 80)), "", 48, WHITE),
    ], active=False)
    damage = node("Damage", [rect(amin=(0, 1), pos=(40, -420), size=(460, 240), pivot=(0, 1))], [
        hud_text("Total", rect(amin=(0, 1), pos=(0, 0), size=(460, 50), pivot=(0, 1)), "", 30, WHITE, "MiddleLeft"),
        hud_text("Main", rect(amin=(0, 1), pos=(0, -50), size=(460, 50), pivot=(0, 1)), "", 30, WHITE, "MiddleLeft"),
        hud_text("Second", rect(amin=(0, 1), pos=(0, -100), size=(460, 50), pivot=(0, 1)), "", 30, WHITE, "MiddleLeft"),
        hud_text("Wingman", rect(amin=(0, 1), pos=(0, -150), size=(460, 50), pivot=(0, 1)), "", 30, WHITE, "MiddleLeft"),
        node("Clear", [rect(amin=(0, 1), pos=(0, -200), size=(160, 40), pivot=(0, 1)), image(sprite=sprite("ButtonGrey")), button()]),
    ], active=False)
    # The player's HP and shield, always in sight at the bottom left (the pause mask shows figures).
    def bar(name, icon, y, color):
        return node(name, [rect(amin=(0, 0), pos=(250, y), size=(300, 26)), image(sprite=sprite("Bar"), raycast=False)], [
            node("Icon", [rect(amin=(0, 0.5), pos=(-34, 0), size=(48, 48)), image(sprite=sprite(icon), raycast=False)]),
            node("Fill", [fill(), image(color, sprite("BarFillWhite"), raycast=False, type="Filled", fillMethod="Horizontal",
                                        fillOrigin=0, fillAmount=1)]),
        ])
    player_state = node("PlayerState", [fill()], [
        bar("Health", "Heart", 150, "#FF6F7DFF"), bar("Shield", "Shield", 100, "#5FC8FFFF")])
    tip = hud_text("PlayTimesTip", rect(amin=(0.5, 0), pos=(0, 80), size=(900, 50)), "", 30, WHITE, active=False)
    return node("GameScene", [fill(), {"$type": "GameScene"}], [
        hit_red, hit_glass, map_state(), player_state, skills(), invest_btn, damage, tip, boss_hp, boss_show, next_map,
        invest_image(), revive(), mask(), game_scene_support_shop.support_shop(), turn,
    ])


def main():
    write("Assets/Resource/UIForm/GameScene.prefab", game_scene())
    for name, ctl in CONTROLLERS.items():
        write_json(os.path.join(CONTENT, ANIM_DIR, f"{name}.controller"), ctl)
    for name, body in art().items():
        path = os.path.join(CONTENT, ART_DIR, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(body)

if __name__ == "__main__":
    main()
