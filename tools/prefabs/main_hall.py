#!/usr/bin/env python3
"""Writes content/Assets/Resource/UIForm/MainHall.prefab: the main hall between runs.

Usage: tools/prefabs/main_hall.py [CONTENT_DIR]
"""
import os
import sys

from main_hall_limit_enter import limit_enter
from nodes import (CONTENT, GOLD, PICS, WHITE, button, component, fill, image, ltext, node, pinned, rect, text,
                   write_form, write_json)

CYAN = "#8FE8FFFF"

HALL = PICS + "MainHall/"
ANIM = "Assets/Resource/Resource/UIAnim/"
TILE = 176


def tile_label(key):
    return node("Label", rect((0, 0), (1, 0), (0, -26), (60, 52), (0.5, 1)), ltext(key, 34, WHITE, bold=True))


def red_dot(name="point"):
    return node(name, pinned(0.92, 0.92, 54, 54), image(sprite=HALL + "RedDot.png", raycast=False), active=False)


def state(with_close):
    kids = [red_dot()]
    if with_close:
        kids.append(node("Close", pinned(0.5, 0.5, 86, 86), image(sprite=HALL + "Lock.png", raycast=False), active=False))
    return node("State", fill(), children=kids)


def shade():
    return node("Shade", fill(6), image(color="#050B1CB0"), button(), active=False)


def unlock(anim_name, touch=False):
    """The one-time unlock animation: a glow over the button, tapped once."""
    glow = node(anim_name, pinned(0.5, 0.5, 230, 230),
                image(sprite=HALL + "UnlockGlow.png", raycast=False),
                component("Animator", controller={"$ref": ANIM + "UnlockClick.controller"}),
                children=[node("Button", pinned(0.5, 0.5, TILE, TILE), image(color="#FFFFFF01"), button())])
    kids = [glow]
    if touch:
        kids.append(node("Touch", pinned(0.75, 0.2, 96, 96), image(sprite=HALL + "Touch.png", raycast=False),
                         component("Animator", controller={"$ref": ANIM + "TouchHint.controller"}), active=False))
    return node("Unlock", fill(), component("Controller_HideObjCalled", selector=6, selector_=4),
                children=kids, active=False)


def system(name, icon, key, x, y, anim=None, touch=False):
    """A hall system button: the icon tile, its label, red dot, lock look and unlock animation."""
    kids = [tile_label(key)]
    if anim:
        kids += [shade(), state(True), unlock(anim, touch)]
    else:
        kids.append(state(False))
    return node(name, pinned(x, y, TILE, TILE), image(sprite=HALL + f"Icon_{icon}.png"), button(), children=kids)


def plain(name, icon, key, x, y, dot=False):
    kids = [tile_label(key)]
    if dot:
        kids.append(red_dot())
    return node(name, pinned(x, y, TILE, TILE), image(sprite=HALL + f"Icon_{icon}.png"), button(), children=kids)


def guide(name, x, y, size=230):
    return node(name, pinned(x, y, size, size), image(sprite=HALL + "GuideRing.png", raycast=False),
                component("Animator", controller={"$ref": ANIM + "TouchHint.controller"}), active=False)


def main_hall():
    start_bg = node("GameStartBG", fill(), children=[
        node("Driver", pinned(0.5, 0.6, 128, 128), image(sprite=PICS + "Drivers/Driver_1_Skin_0.png", raycast=False, native=True),
             component("Animator"), scale=3.6, active=False),
        # The flying pilot and flight, on a plate below the portrait.
        node("PilotName", pinned(0.5, 0.435, 640, 84), image(color="#0A1830C8", raycast=False),
             children=[node("Text", fill(), text("", 40, WHITE, bold=True))]),
        node("GameStart", pinned(0.5, 0.115, 600, 180), image(sprite=HALL + "StartButton.png"), button(), children=[
            node("Label", rect((0, 0.3), (1, 1)), ltext("[MainHall.GameStart]", 64, WHITE, bold=True)),
            node("Stage", rect((0.15, 0.08), (0.85, 0.4)), text("", 32, "#D4F6FFFF"))]),
        node("StartCrystal", pinned(0.13, 0.115, 150, 150), image(sprite=HALL + "Icon_Crystal.png"), button(),
             children=[tile_label("[MainHall.Crystal]")]),
        node("NoLimitStart", pinned(0.87, 0.115, 150, 150), button(), image(color="#FFFFFF01"), children=[
            node("NoLimit_open", fill(), image(sprite=HALL + "Icon_NoLimit.png", raycast=False)),
            node("NoLimit_close", fill(), image(sprite=HALL + "Icon_NoLimitLocked.png", raycast=False), children=[
                node("Lock", pinned(0.5, 0.5, 72, 72), image(sprite=HALL + "Lock.png", raycast=False))], active=False),
            tile_label("[MainHall.NoLimit]")]),
        plain("DayAward", "DayAward", "[MainHall.DayAward]", 0.89, 0.53),
    ])
    layer1 = node("Layer1", fill(), children=[
        plain("GongGao_Shop", "Shop", "[MainHall.Shop]", 0.11, 0.80),
        plain("Warehouse", "Warehouse", "[MainHall.Warehouse]", 0.11, 0.665),
        plain("NewYearActivity", "NewYear", "[MainHall.NewYear]", 0.11, 0.395),
    ])
    tips = node("Tips", pinned(0.5, 0.46, 840, 300), image(sprite=HALL + "TipPanel.png", raycast=False),
                component("Animator", controller={"$ref": ANIM + "TipShow.controller"}),
                children=[node("Name", rect((0, 1), (1, 1), (0, -60), (-80, 80)), text("", 48, GOLD, bold=True)),
                          node("Text", rect((0, 0), (1, 1), (0, -40), (-80, -140)), text("", 40, CYAN))],
                active=False)
    return node("MainHall", fill(), image(sprite=HALL + "HallBG.png"), component("MainHall"), children=[
        layer1,
        system("DayMission", "DayMission", "[MainHall.DayMission]", 0.89, 0.80, "DayMission"),
        plain("SevenDays", "SevenDays", "[MainHall.SevenDays]", 0.89, 0.665),
        system("illustrated", "Codex", "[MainHall.Codex]", 0.11, 0.53, "Illustrated"),
        system("DriveRoom", "DriverRoom", "[MainHall.DriverRoom]", 0.2, 0.27, "DriverRoom"),
        system("SkillState", "SkillTree", "[MainHall.SkillTree]", 0.5, 0.27, "SkillState", touch=True),
        system("WarSupply", "WarSupply", "[MainHall.WarSupply]", 0.8, 0.27, "WaySupply"),
        start_bg,
        guide("GameStartBG_Guide", 0.5, 0.115, 640),
        guide("GongGao_Shop_Guide", 0.11, 0.80),
        guide("Others_Guide", 0.5, 0.27, 900),
        guide("SkillTree_Guide", 0.5, 0.27),
        tips,
        limit_enter(),
    ])


def controllers():
    """The animator controllers the hall uses: the unlock glow's idle pulse and its "click", the
    tip's appearance and the tutorial's pulsing rings."""
    pulse = {"length": 1.2, "loop": True, "curves": [
        {"property": "scale.x", "keys": [[0, 1], [0.6, 1.08], [1.2, 1]]},
        {"property": "scale.y", "keys": [[0, 1], [0.6, 1.08], [1.2, 1]]}]}
    unlock = {"name": "UnlockClick", "default": "idle", "parameters": [{"name": "click", "type": "trigger"}],
              "states": [{"name": "idle", "clip": pulse},
                         {"name": "click", "clip": {"length": 0.5, "loop": False, "curves": [
                             {"property": "scale.x", "keys": [[0, 1], [0.5, 1.8]]},
                             {"property": "scale.y", "keys": [[0, 1], [0.5, 1.8]]},
                             {"property": "alpha", "keys": [[0, 1], [0.5, 0]]}]}}],
              "transitions": [{"from": "Any", "to": "click", "conditions": [{"param": "click", "mode": "trigger"}]}]}
    tip = {"name": "TipShow", "default": "show", "states": [{"name": "show", "clip": {"length": 2.5, "loop": False, "curves": [
        {"property": "scale.x", "keys": [[0, 0.8], [0.12, 1.05], [0.2, 1]]},
        {"property": "scale.y", "keys": [[0, 0.8], [0.12, 1.05], [0.2, 1]]},
        {"property": "active", "keys": [[0, 1], [2.5, 0]]}]}}]}
    touch = {"name": "TouchHint", "default": "pulse", "states": [{"name": "pulse", "clip": pulse}]}
    return {ANIM + "UnlockClick.controller": unlock, ANIM + "TipShow.controller": tip,
            ANIM + "TouchHint.controller": touch}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else None
    write_form("MainHall", main_hall(), content)
    for key, tree in controllers().items():
        write_json(os.path.join(content or CONTENT, key), tree)


if __name__ == "__main__":
    main()
