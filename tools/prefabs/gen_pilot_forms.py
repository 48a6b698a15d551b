#!/usr/bin/env python3
"""Writes the templates of the driver room (DriverRoom.prefab), the skill trees
(SkillState.prefab) and the bought-skin presentation (BuySkin_FX.prefab).

The tree panels place one node "Item_{id}" per node of the content's trees and one line
"Line_{parent}_{id}" per parent link, read from the SkillState records, so the template follows
the trees. Run it again after changing it or the trees; the .prefab JSON it writes is what the
game loads.

Usage: tools/prefabs/gen_pilot_forms.py [CONTENT_DIR]   (default: content/ beside tools/)
"""
import json
import os
import sys

from nodes import CYAN, FORM_DIR, GOLD, WHITE, at, button, fill, filled, image, ltext, node, rect, text, write, write_json

TREES_DIR = "Assets/Resource/Configs/LocalizationData/SkillStates/OutTrees"
NEW = "Assets/Resource/Resource/Textures/New Folder"
UI = NEW + "/Common"
PICS = "Assets/Resource/Textures/pics"

PALE = "#D4F6FFFF"
DIM = "#8FA3C0FF"
BG = "#081226F5"


# ---- building blocks ----------------------------------------------------------------------------

def text_node(name, rt, size=40, color=WHITE, align="MiddleCenter", value="", bold=False):
    return node(name, rt, [text(value, size, color, align, bold)])


def label_node(name, rt, key, size=40, color=WHITE, align="MiddleCenter"):
    return node(name, rt, [ltext(key, size, color, align)])


def panel(name, rt, kids=(), active=True, sprite=UI + "/Panel.svg", color=WHITE, raycast=True):
    return node(name, rt, [image(color, sprite, raycast)], kids, active)


def action(name, rt, key=None, style="Cyan", size=44, kids=(), active=True, text_color=WHITE):
    """A button with its sprite and, with a key, a localized label."""
    children = [label_node("Label", fill(), key, size, text_color)] if key else []
    return node(name, rt, [image(WHITE, f"{UI}/Button_{style}.svg", True), button()], children + list(kids), active)


def dim_cover(name, kids, active=False, clickable=False):
    comps = [image("#02060FCC", None, True)] + ([button()] if clickable else [])
    return node(name, fill(), comps, kids, active)


def bar(name, y, key, fill_color):
    return node(name, at(0, y, 420, 48, (0.5, 1)), [], [
        label_node("Label", rect((0, 0.5), (0, 0.5), (0, 0), (150, 48), (0, 0.5)), key, 30, PALE, "MiddleLeft"),
        node("BG", rect((0, 0.5), (0, 0.5), (160, 0), (260, 22), (0, 0.5)), [image("#0E2240FF", UI + "/Bar.svg", raycast=False)]),
        node("fill", rect((0, 0.5), (0, 0.5), (160, 0), (260, 22), (0, 0.5)),
             [filled(fill_color, UI + "/Bar.svg", amount=0.6, raycast=False)]),
    ])


def scroll_list(name, rt, item, layout, comps=(), kids=(), active=True, bg=True):
    """A list: Viewport (masked) / Content (laid out) / the item template."""
    content = node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), [layout,
                   {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [item])
    viewport = node("Viewport", fill(), [{"$type": "RectMask2D"}, image("#00000001", None, True),
                                         {"$type": "ScrollRect", "content": {"$path": "./Content", "$component": "RectTransform"},
                                          "viewport": {"$path": ".", "$component": "RectTransform"},
                                          "horizontal": False, "vertical": True}], [content])
    own = [image(WHITE, UI + "/Panel.svg", True)] if bg else []
    return node(name, rt, own + list(comps), [viewport] + list(kids), active)


def vlist(spacing=16, pad=16):
    return {"$type": "VerticalLayoutGroup", "spacing": spacing, "childAlignment": "UpperCenter",
            "padding": [pad, pad, pad, pad]}


# ---- the driver room ----------------------------------------------------------------------------

def award_list(name, x, title_key, item_color):
    item = node("Item", at(0, 0, 420, 64), [image("#12305AFF", UI + "/Row.svg", raycast=False)], [
        text_node("Type", rect((0, 0.5), (0, 0.5), (20, 0), (220, 60), (0, 0.5)), 32, PALE, "MiddleLeft"),
        text_node("Num", rect((1, 0.5), (1, 0.5), (-20, 0), (180, 60), (1, 0.5)), 34, item_color, "MiddleRight", bold=True),
    ])
    lst = scroll_list(name, at(x, 60, 450, 440), item, vlist(10, 12),
                      [{"$type": "DriverRoomGroupDynamicContent" + name}],
                      [label_node("Title", rect((0.5, 1), (0.5, 1), (0, 36), (420, 56)), title_key, 36, GOLD)])
    return lst


def level_up_confirm():
    confirm = panel("Confirm", at(0, 0, 980, 1320), [
        text_node("DriverName", at(0, 590, 700, 80), 56, WHITE, bold=True),
        node("Up", at(0, 480, 900, 110), [], [
            node("Curr", at(-230, 0, 300, 110), [], [
                label_node("Label", at(0, 30, 300, 44), "[DriverRoom.CurrLevel]", 30, DIM),
                text_node("Curr", at(0, -22, 300, 70), 60, CYAN, bold=True)]),
            node("Arrow", at(0, 0, 90, 90), [image(WHITE, UI + "/Arrow_R.svg", raycast=False)]),
            node("Next", at(230, 0, 300, 110), [], [
                label_node("Label", at(0, 30, 300, 44), "[DriverRoom.NextLevel]", 30, DIM),
                text_node("Curr", at(0, -22, 300, 70), 60, GOLD, bold=True)])]),
        award_list("CurrAwards", -235, "[DriverRoom.CurrLevel]", CYAN),
        award_list("NextAwards", 235, "[DriverRoom.NextLevel]", GOLD),
        node("FillBG", at(0, -330, 860, 56), [image("#0E2240FF", UI + "/Bar.svg", raycast=False)], [
            node("fill", fill(4), [filled("#52D98AFF", UI + "/Bar.svg", amount=0.3, raycast=False)]),
            text_node("Percent", fill(), 34, WHITE)]),
        node("Book", at(-200, -440, 420, 120), [], [
            node("ExpBook", at(-120, 0, 110, 110), [image(WHITE, PICS + "/OutProps/OutProp_1.png", True), button(),
                                                   {"$type": "EventTrigger"}]),
            label_node("Label", at(70, 20, 260, 44), "[DriverRoom.Books]", 28, DIM, "MiddleLeft"),
            text_node("Num", at(70, -24, 260, 50), 40, WHITE, "MiddleLeft")]),
        node("Down", at(220, -440, 440, 120), [], [
            node("Currency", at(-110, 0, 200, 70), [], [
                node("Icon", at(-60, 0, 64, 64), [image(WHITE, PICS + "/Money/AgesGold.png", raycast=False)]),
                text_node("Num", at(40, 0, 140, 64), 40, GOLD, "MiddleLeft")]),
            action("TrainBtn", at(110, 0, 220, 100), "[DriverRoom.Train]", "Gold", 40)]),
    ])
    return node("LevelUpConfirm", fill(), [], [
        node("ConfirmBack", fill(), [image("#02060FCC", None, True), button()]), confirm], active=False)


def skins_view():
    item = node("Item", at(0, 0, 200, 300), [], [
        node("Image", at(0, 0, 200, 300), [image("#12305A00", raycast=False)]),
        node("Choose", at(0, 0, 220, 320), [image(GOLD, UI + "/Ring.svg", raycast=False)], active=False),
        node("Pic", at(0, 0, 80, 80), [image(WHITE, raycast=False)]),
        node("NotUnLock", at(0, -40, 90, 90), [image(WHITE, UI + "/Lock.svg", raycast=False)]),
    ])
    # Item x positions are taken from the container's left edge: 100, 330 and 560 are the left,
    # centre and right places, -130 and 790 the places out of view.
    content = node("Content", rect((0, 0.5), (0, 0.5), (0, 0), (1, 1), (0, 0.5)), [], [item])
    viewport = node("Viewport", at(0, 40, 660, 460), [{"$type": "RectMask2D"}], [content])
    return node("Skins", rect((0, 0), (1, 0), (0, 40), (0, 760), (0.5, 0)), [
        image(WHITE, UI + "/Panel.svg", True), {"$type": "DriverRoomGroupDynamicContentDriverInfoSkins"}], [
        label_node("Title", at(0, 330, 600, 70, (0.5, 0.5)), "[DriverRoom.Skins]", 48, GOLD),
        viewport,
        action("Left", at(-450, 40, 110, 140), None, "ArrowL"),
        action("Right", at(450, 40, 110, 140), None, "ArrowR"),
        node("SkinName", at(0, -210, 700, 70), [], [text_node("Text", fill(), 46, WHITE, bold=True)]),
        text_node("SkinEffect", at(0, -270, 800, 50), 34, "#52D98AFF"),
        node("UnLock", at(0, -330, 340, 100), [image(WHITE, PICS + "/Buttons/button_Ages.png", True), button()], [
            node("Icon", at(-90, 0, 64, 64), [image(WHITE, PICS + "/Money/AgesGold.png", raycast=False)]),
            text_node("Text", at(30, 0, 180, 80), 42, WHITE, "MiddleLeft", bold=True),
            text_node("NotSale", fill(), 40, DIM)], active=False),
    ], active=False)


def standings_view():
    item = node("Item", at(0, 0, 920, 190), [], [
        node("Image", at(0, 0, 920, 190), [image(WHITE, NEW + "/DriverRoom/DriverInfo/Standings/EntryCant.png", raycast=False)]),
        text_node("Desc", rect((0, 1), (0, 1), (40, -20), (560, 60), (0, 1)), 36, WHITE, "MiddleLeft"),
        node("Progress", rect((0, 0), (0, 0), (40, 36), (560, 44), (0, 0)), [image("#0E2240FF", UI + "/Bar.svg", raycast=False)], [
            node("Fill", fill(3), [filled(WHITE, UI + "/Bar.svg", amount=0.5, raycast=False)]),
            text_node("Text", fill(), 30, WHITE)]),
        node("GetBtn", rect((1, 0.5), (1, 0.5), (-40, 0), (240, 96), (1, 0.5)),
             [image(WHITE, NEW + "/DriverRoom/DriverInfo/Standings/buttonCan.png", True), button()],
             [text_node("Text", fill(), 30, WHITE)]),
        node("Max", rect((1, 1), (1, 1), (-20, -10), (120, 50), (1, 1)), [image(GOLD, UI + "/Badge.svg", raycast=False)],
             [label_node("Label", fill(), "[DriverRoom.Max]", 28, "#3A2F10FF")], active=False),
    ])

    def summary_text(name, x, y):
        return text_node(name, at(x, y, 320, 46), 30, PALE, "MiddleLeft")
    summary = panel("Summary", rect((0.5, 1), (0.5, 1), (0, -190), (980, 320), (0.5, 1)), [
        label_node("Title", at(0, 125, 600, 50), "[DriverRoom.Gained]", 34, GOLD),
        node("Left", at(-330, -20, 320, 220), [], [summary_text("MainDamage", 0, 75), summary_text("WingmanDamage", 0, 25),
                                                   summary_text("Critical", 0, -25), summary_text("CriticalDamage", 0, -75)]),
        node("Mid", at(0, -20, 320, 220), [], [summary_text("Health", 0, 75), summary_text("Shield", 0, 25),
                                               summary_text("Dodge", 0, -25), summary_text("HealthPecent", 0, -75)]),
        node("Right", at(330, -20, 320, 220), [], [summary_text("AllElement", 0, 75), summary_text("AgesGold", 0, 25),
                                                   summary_text("InfinityScore", 0, -25),
                                                   summary_text("PhysiclPenetrate", 0, -75)]),
    ])
    lst = scroll_list("Standings", fill(), item, vlist(18, 12), [{"$type": "DriverRoomGroupDynamicContentDriverInfoStandings"}],
                      [node("TotalSupplys", rect((0.5, 1), (0.5, 1), (0, -110), (900, 80)), [], [
                          text_node("Owner", fill(), 52, WHITE, bold=True)]), summary], active=False)
    # The list area sits below the summary.
    lst["children"][0]["components"][0] = rect((0, 0), (1, 1), (0, -260), (-60, -600))
    lst["components"][1] = image(WHITE, UI + "/Space.svg", True)
    return lst


def skill_block(kind, x, icon_sprite):
    short = "A" if kind == "Active" else "P"
    return node(kind, at(x, 0, 240, 240), [], [
        node(kind + "Icon", at(0, 30, 150, 150), [image(WHITE, icon_sprite, True), button()], [
            node("Lock", at(45, -45, 64, 64), [image(WHITE, UI + "/Lock.svg", raycast=False)], active=(kind == "Active"))]),
        text_node("Text", at(0, -80, 240, 50), 32, PALE),
        panel(short + "_DescBG", at(0 if kind == "Active" else 0, 300, 620, 260), [
            text_node("Name", rect((0, 1), (1, 1), (0, -20), (-40, 60), (0.5, 1)), 38, GOLD, "MiddleLeft", bold=True),
            text_node("Desc", rect((0, 0), (1, 1), (0, -30), (-40, -110)), 32, PALE, "UpperLeft")], active=False),
    ])


def driver_info():
    kids = [
        node("Preview", rect((1, 1), (1, 1), (-40, -260), (330, 430), (1, 1)), [image(WHITE, UI + "/Panel.svg", raycast=False)], [
            node("Image", fill(10), [], [node("RawImage", fill(), [{"$type": "RawImage", "color": WHITE, "raycastTarget": False}])])]),
        node("LevelInfo", rect((0, 1), (0, 1), (50, -250), (560, 180), (0, 1)), [], [
            text_node("DriverName", rect((0, 1), (1, 1), (0, 0), (0, 90), (0, 1)), 72, WHITE, "MiddleLeft", bold=True),
            node("Level", rect((0, 0), (0, 0), (0, 0), (300, 70), (0, 0)), [image(WHITE, UI + "/Badge.svg", raycast=False)], [
                label_node("Label", rect((0, 0.5), (0, 0.5), (20, 0), (120, 60), (0, 0.5)), "[DriverRoom.Level]", 32, "#3A2F10FF", "MiddleLeft"),
                text_node("Text", rect((1, 0.5), (1, 0.5), (-20, 0), (140, 60), (1, 0.5)), 42, "#3A2F10FF", "MiddleRight", bold=True)])]),
        node("Bars", rect((0, 1), (0, 1), (60, -470), (440, 200), (0, 1)), [], [
            bar("Power", 0, "[DriverRoom.Power]", "#FF4D5EFF"), bar("Survive", -64, "[DriverRoom.Survive]", "#52D98AFF"),
            bar("Dificulty", -128, "[DriverRoom.Difficulty]", "#FFC94AFF")]),
        node("Flight", rect((1, 1), (1, 1), (-40, -700), (330, 60), (1, 1)), [], [
            label_node("Label", rect((0, 0.5), (0, 0.5), (0, 0), (120, 50), (0, 0.5)), "[DriverRoom.Flight]", 30, DIM, "MiddleLeft"),
            text_node("Text", rect((1, 0.5), (1, 0.5), (0, 0), (200, 50), (1, 0.5)), 36, CYAN, "MiddleRight", bold=True)]),
        action("LastDriver", at(-470, 0, 110, 150), None, "ArrowL"),
        action("NextDriver", at(470, 0, 110, 150), None, "ArrowR"),
        action("Close", rect((1, 1), (1, 1), (-40, -60), (200, 100), (1, 1)), "[DriverRoom.Close]", "Red", 40),
        node("Skill", rect((0.5, 0), (0.5, 0), (0, 560), (900, 260), (0.5, 0)), [], [
            skill_block("Active", -140, PICS + "/Skills/Skill_101.png"),
            skill_block("Passive", 140, PICS + "/Skills/Skill_103.png")]),
        action("StoryBG", rect((0, 0), (0, 0), (60, 600), (220, 100), (0, 0)), "[DriverRoom.Story]", "Cyan", 38),
        panel("NotUnLock", rect((0, 0), (1, 0), (0, 60), (-80, 440), (0.5, 0)), [
            text_node("DriverEffect", at(0, 120, 860, 120), 36, PALE),
            node("Cost", at(0, 10, 360, 80), [], [
                node("Image", at(-90, 0, 72, 72), [image(WHITE, PICS + "/Money/AgesGold.png", raycast=False)]),
                text_node("Text", at(40, 0, 200, 80), 50, GOLD, "MiddleLeft", bold=True)]),
            action("UnLock", at(0, -120, 420, 120), "[DriverRoom.Wake]", "Gold", 48)], active=False),
        panel("HasUnLock", rect((0, 0), (1, 0), (0, 60), (-80, 440), (0.5, 0)), [
            action("SetDriver", at(0, 110, 460, 130), None, "Gold", kids=[
                label_node("Setting", fill(), "[DriverRoom.Setting]", 50, "#3A2F10FF"),
                label_node("NotSetting", fill(), "[DriverRoom.Set]", 50, WHITE)]),
            action("LevelUp", at(-300, -80, 260, 110), "[DriverRoom.LevelUp]", "Cyan", 42, kids=[
                node("Point", rect((1, 1), (1, 1), (-6, -6), (36, 36), (0.5, 0.5)), [image(WHITE, UI + "/RedDot.svg", raycast=False)], active=False)]),
            action("Skin", at(0, -80, 260, 110), "[DriverRoom.Skins]", "Cyan", 42),
            action("BtnStandings", at(300, -80, 260, 110), "[DriverRoom.Standings]", "Cyan", 42)]),
        skins_view(),
        standings_view(),
        node("DriverStory", fill(), [image("#02060FCC", None, True), button()], [
            panel("DriverStory", at(0, 0, 900, 900), [
                label_node("Title", rect((0.5, 1), (0.5, 1), (0, -50), (600, 70)), "[DriverRoom.Story]", 48, GOLD),
                node("Story", rect((0, 0), (1, 1), (0, -40), (-80, -200)), [{"$type": "RectMask2D"}, image("#00000001", None, True),
                     {"$type": "ScrollRect", "content": {"$path": "./Content", "$component": "RectTransform"},
                      "viewport": {"$path": ".", "$component": "RectTransform"}, "horizontal": False}], [
                    node("Content", rect((0, 1), (1, 1), (0, 0), (0, 700), (0.5, 1)), [], [
                        text_node("Text", fill(), 38, PALE, "UpperLeft")])])])], active=False),
        action("ReturnBuy", rect((0.5, 0), (0.5, 0), (0, 120), (420, 120), (0.5, 0)), "[DriverRoom.Return]", "Gold", 48,
               active=False),
        dim_cover("UnLockDriver", [panel("Confirm", at(0, 0, 860, 560), [
            text_node("Desc1", at(0, 160, 760, 80), 48, WHITE, bold=True),
            text_node("Desc2", at(0, 40, 760, 120), 38, PALE),
            action("UnLock", at(-190, -170, 320, 110), "[DriverRoom.Confirm]", "Gold", 44),
            action("Cancel", at(190, -170, 320, 110), "[DriverRoom.Cancel]", "Cyan", 44)])]),
        level_up_confirm(),
    ]
    return node("DriverInfo", fill(), [{"$type": "DriverRoomGroupBaseDownDriverInfo"}], kids)


def dormitory():
    room = node("Room", at(0, 0, 460, 560), [], [
        node("BG", fill(), [image(WHITE, UI + "/Room.svg", raycast=False)]),
        node("Curr", fill(), [image(WHITE, UI + "/RoomCurr.svg", raycast=False)], active=False),
        # The pilot's small picture at its native size, shown large.
        node("Driver", at(0, 50, 256, 384), [image(WHITE, native=True, raycast=False), {"$type": "Animator"}], scale=2.6),
        node("Lock", at(0, 20, 120, 120), [image(WHITE, UI + "/Lock.svg", raycast=False)], active=False),
        node("Name", rect((0, 0), (1, 0), (0, 30), (-40, 70), (0.5, 0)), [image("#0A1830CC", raycast=False)], [text_node("Text", fill(), 38, WHITE)]),
        node("Btn", fill(), [image("#00000001", None, True), button()]),
    ])
    grid = {"$type": "GridLayoutGroup", "cellSize": [460, 560], "spacing": [40, 40], "constraint": "FixedColumnCount",
            "constraintCount": 2, "childAlignment": "UpperCenter", "padding": [20, 20, 30, 30]}
    lst = scroll_list("Dormitory", fill(), room, grid, [{"$type": "DriverRoomGroupDynamicContentDormitory"}], [
        node("Header", rect((0, 1), (1, 1), (0, 0), (0, 200), (0.5, 1)), [image("#0A1830F0", raycast=False)], [
            label_node("Title", at(0, -10, 700, 100), "[DriverRoom.Title]", 64, WHITE)]),
        action("Button", rect((0, 1), (0, 1), (40, -50), (200, 100), (0, 1)), "[DriverRoom.Back]", "Red", 40)], bg=False)
    lst["children"][0]["components"][0] = rect((0, 0), (1, 1), (0, -100), (0, -200))
    lst["components"].insert(1, image(WHITE, UI + "/Space.svg", True))
    return lst


def driver_room():
    return node("DriverRoom", fill(), [image(BG, UI + "/Space.svg", True), {"$type": "DriverRoom"}], [
        node("Glow", at(-80, 90, 760, 760), [image("#7FDBFF66", UI + "/Glow.svg", raycast=False)]),
        node("DriverPic", at(-80, 90, 400, 600), [image(WHITE, PICS + "/Drivers/Driver_1_Skin_0_Full.png", raycast=False)]),
        node("RawImage", at(0, 200, 900, 1200), [{"$type": "RawImage", "color": WHITE, "raycastTarget": False}], active=False),
        node("Down", fill(), [{"$type": "DriverRoomGroupBaseDown"}], [driver_info()]),
        dormitory(),
    ])


# ---- skill trees --------------------------------------------------------------------------------

def read_trees(root):
    nodes = {}
    folder = os.path.join(root, TREES_DIR)
    for name in os.listdir(folder):
        if not name.endswith(".asset"):
            continue
        rec = json.load(open(os.path.join(folder, name), encoding="utf-8"))
        uid = rec.get("uniqueId", 0)
        if uid >= 10000:
            nodes[uid] = rec
    return nodes


def layout_tree(nodes, roots):
    """Rows by depth from the roots (a node sits one row below its deepest parent), spread evenly."""
    depth = {}
    frontier = [(r, 0) for r in roots]
    while frontier:
        nid, d = frontier.pop(0)
        if nid not in nodes or depth.get(nid, -1) >= d:
            continue
        depth[nid] = d
        frontier += [(c, d + 1) for c in nodes[nid].get("lowerNodes", [])]
    rows = {}
    for nid, d in sorted(depth.items()):
        rows.setdefault(d, []).append(nid)
    pos = {}
    for d, ids in rows.items():
        for i, nid in enumerate(ids):
            x = (i - (len(ids) - 1) / 2) * 300
            pos[nid] = (x, 420 - d * 200)
    return pos


def tree_panel(number, roots, nodes):
    pos = layout_tree(nodes, roots)
    lines, items = [], []
    for nid, (x, y) in pos.items():
        for parent in nodes[nid].get("upperSkills", []):
            if parent not in pos:
                continue
            px, py = pos[parent]
            mx, my = (x + px) / 2, (y + py) / 2
            import math
            length = math.hypot(x - px, y - py)
            angle = math.degrees(math.atan2(x - px, py - y))
            long = nid == 10601
            comps = [image(WHITE, f"{NEW}/SkillState/Tree_2/Line_{'Long' if long else 'Short'}_Cant.png", raycast=False)] if number == 2 else []
            kids = [] if number == 2 else [
                node("Can", fill(), [image("#7FDBFFFF", UI + "/Line.svg", raycast=False)], active=False),
                node("Cant", fill(), [image("#3A4A63FF", UI + "/Line.svg", raycast=False)])]
            line = node(f"Line_{parent}_{nid}", at(mx, my, 22, length - 120), comps, kids)
            line["transform"] = {"euler": [0, 0, angle]}
            lines.append(line)
    for nid, (x, y) in pos.items():
        sprite = f"{PICS}/Skills/Skill_{nid}_Cant.png"
        badge = node("Max", rect((1, 1), (1, 1), (0, 0), (56, 56)), [image(WHITE, UI + "/Star.svg", raycast=False)], active=False)
        choose = node("Choose", at(0, 0, 170, 170), [image(GOLD, UI + "/Ring.svg", raycast=False)], active=False)
        if number == 2:
            item = node(f"Item_{nid}", at(x, y, 128, 128), [image(WHITE, sprite, True), button()],
                        [choose, badge, node("Anim", fill(), [{"$type": "Animator"}])])
        else:
            item = node(f"Item_{nid}", at(x, y, 140, 140), [], [
                choose, node("Image", at(0, 0, 128, 128), [image(WHITE, sprite, True), button()]), badge,
                node("Anim", fill(), [{"$type": "Animator"}])])
        items.append(item)
    titles = {2: "[SkillState.Tree2]", 3: "[SkillState.Tree3]", 4: "[SkillState.Tree4]"}
    return node(f"Trees_{number}", rect((0, 0), (1, 1), (0, 180), (0, -660)), [{"$type": f"SkillStateGroupBaseTrees_{number}"}], [
        label_node("Title", rect((0.5, 1), (0.5, 1), (0, -10), (600, 80), (0.5, 1)), titles[number], 56, GOLD),
        node(f"Trees_{number}", at(0, -40, 1000, 1100), [], lines + items),
        node("Effect", at(0, 0, 220, 220), [image(WHITE, UI + "/Burst.svg", raycast=False),
                                            {"$type": "Animator", "controller": {"$ref": LEVEL_UP}}], active=False),
    ], active=(number == 2))


def skill_desc():
    return node("Desc", rect((0, 0), (1, 0), (0, 170), (-60, 470), (0.5, 0)),
                [image(WHITE, UI + "/Panel.svg", True), {"$type": "SkillStateGroupBaseDesc"}], [ 
        # Inside the frame, level with the name.
        node("Number", rect((1, 1), (1, 1), (-60, -46), (220, 60), (1, 1)), [], [text_node("Text", fill(), 36, WHITE, "MiddleRight")]),
        node("SkillDesc", fill(20), [], [
            node("Border", rect((0, 1), (0, 1), (20, -20), (160, 200), (0, 1)), [], [
                node("pic", at(0, 20, 128, 128), [image(WHITE, raycast=False)]),
                text_node("level", at(0, -80, 160, 44), 34, GOLD)]),
            text_node("nick", rect((0, 1), (0, 1), (210, -20), (500, 64), (0, 1)), 48, WHITE, "MiddleLeft", bold=True),
            text_node("desc", rect((0, 1), (0, 1), (210, -90), (560, 60), (0, 1)), 34, PALE, "MiddleLeft"),
            text_node("attribute", rect((0, 1), (0, 1), (210, -160), (560, 50), (0, 1)), 34, CYAN, "MiddleLeft"),
            text_node("nextAttr", rect((0, 1), (0, 1), (210, -215), (560, 50), (0, 1)), 34, GOLD, "MiddleLeft"),
            node("upgrade", rect((1, 0), (1, 0), (-20, 20), (300, 110), (1, 0)),
                 [image(WHITE, NEW + "/SkillState/Desc/LevelUp.png", True), button()], [
                text_node("Text", at(0, 18, 280, 56), 40, WHITE, bold=True),
                node("upgradeNum", at(0, -30, 280, 44), [], [node("Num", fill(), [], [
                    node("Icon", at(-70, 0, 40, 40), [image(WHITE, UI + "/Star.svg", raycast=False)]),
                    text_node("Text", at(20, 0, 120, 44), 32, WHITE, "MiddleLeft")])])])]),
    ])


def fruit_entry(group, i, key):
    return node(f"{group}_{i}", at((i - 2) * 300 if group == "Attack" else (i - 1.5) * 320, 60, 280, 300), [], [
        node("NotChoose", fill(), [image(WHITE, UI + "/Room.svg", raycast=False)]),
        node("Choose", fill(), [image(WHITE, UI + "/RoomCurr.svg", raycast=False)], active=False),
        node("Icon", at(0, 50, 128, 128), [image(WHITE, f"{NEW}/SkillState/SkillExtend/{group}_Open.png", raycast=False)]),
        label_node("Name", at(0, -50, 260, 50), key, 30, WHITE),
        text_node("Curr", at(0, -100, 260, 50), 32, "#52D98AFF"),
        node("Detail", fill(), [image("#00000001", None, True), button()]),
    ])


def fruit_confirm():
    names = {"Attack": ["[SkillFruit.MainDamage]", "[SkillFruitSecondDamage]", "[SkillFruitWingmanDamage]"],
             "Defense": ["[SkillFruitPhysicTol]", "[SkillFruitElementTol]"],
             "Support": ["[SkillFruitExpImprove]", "[SkillFruitAgesImprove]"]}
    groups = [node(g, at(0, 300, 1000, 360), [], [fruit_entry(g, i + 1, k) for i, k in enumerate(keys)], active=(g == "Attack"))
              for g, keys in names.items()]

    def side(name, x):
        return node(name, at(x, 20, 380, 220), [], [
            text_node("EffectType", at(0, 70, 380, 50), 34, PALE),
            text_node("Level", at(0, 15, 380, 50), 40, WHITE, bold=True),
            text_node("EffectNum", at(0, -50, 380, 60), 48, "#52D98AFF", bold=True)])
    level_up = panel("LevelUp", at(0, -230, 940, 520), [
        text_node("Title", at(0, 200, 700, 70), 48, GOLD, bold=True),
        side("Curr", -220), node("Arrow", at(0, 20, 90, 90), [image(WHITE, UI + "/Arrow_R.svg", raycast=False)]), side("Next", 220),
        node("upgrade", at(0, -170, 360, 110), [image(WHITE, UI + "/Button_Gold.svg", True), button()], [
            label_node("Label", at(0, 16, 340, 56), "[SkillState.FruitUp]", 40, WHITE),
            node("Num", at(0, -30, 340, 40), [], [label_node("Text", fill(), "[SkillState.FruitCost]", 28, WHITE)])])],
        active=False)
    submit = dim_cover("Submit", [panel("Image", at(0, 0, 760, 420), [
        label_node("Text", at(0, 80, 660, 120), "[SkillState.FruitUp]", 44, WHITE),
        action("submit", at(-170, -110, 280, 110), "[SkillState.Yes]", "Gold"),
        action("cancel", at(170, -110, 280, 110), "[SkillState.No]", "Cyan")])])
    return node("FruitConfirm", fill(), [image(WHITE, UI + "/Space.svg", True), {"$type": "SkillStateGroupBaseFruitConfirm"}], [
        text_node("Title", rect((0.5, 1), (0.5, 1), (0, -200), (800, 100)), 64, GOLD, bold=True),
        node("Number", rect((0.5, 1), (0.5, 1), (0, -300), (400, 60)), [], [
            label_node("Label", at(-80, 0, 200, 60), "[SkillState.Points]", 34, DIM),
            text_node("Num", at(90, 0, 140, 60), 44, WHITE, bold=True)]),
        *groups, level_up, submit], active=False)


def skill_state(root):
    nodes = read_trees(root)
    return node("SkillState", fill(), [image(BG, UI + "/Space.svg", True), {"$type": "SkillState"}], [
        tree_panel(2, [10101], nodes), tree_panel(3, [20101, 20102], nodes), tree_panel(4, [30101], nodes),
        action("LastTree", rect((0, 0.5), (0, 0.5), (20, 300), (110, 150), (0, 0.5)), None, "ArrowL"),
        action("NextTree", rect((1, 0.5), (1, 0.5), (-20, 300), (110, 150), (1, 0.5)), None, "ArrowR"),
        skill_desc(),
        node("Bottom", rect((0, 0), (1, 0), (0, 40), (-60, 120), (0.5, 0)), [], [
            action("ResetSkillBtn", rect((0, 0.5), (0, 0.5), (0, 0), (300, 110), (0, 0.5)), "[SkillState.Reset]", "Cyan", 42,
                   kids=[node("AD", rect((1, 1), (1, 1), (-6, -6), (48, 48)), [image(WHITE, PICS + "/Money/Ticket.png", raycast=False)], active=False)]),
            node("Extend", rect((1, 0.5), (1, 0.5), (0, 0), (120, 120), (1, 0.5)),
                 [image(WHITE, NEW + "/SkillState/SkillExtend/Attack_Not.png", True), button()]),
            label_node("ExtendLabel", rect((1, 0.5), (1, 0.5), (-130, 0), (200, 60), (1, 0.5)), "[SkillState.Fruits]", 36, PALE, "MiddleRight")]),
        fruit_confirm(),
        node("Top", rect((0, 1), (1, 1), (0, 0), (0, 180), (0.5, 1)), [image("#0A1830F0", raycast=False)], [
            label_node("Title", at(0, -10, 600, 90), "[SkillState.Title]", 60, WHITE),
            action("CloseBtn", rect((1, 0.5), (1, 0.5), (-30, -10), (200, 100), (1, 0.5)), "[SkillState.Close]", "Red", 40),
            node("Number", rect((0, 0.5), (0, 0.5), (40, -10), (320, 80), (0, 0.5)), [image(WHITE, UI + "/Badge.svg", raycast=False)], [
                node("Icon", at(-110, 0, 56, 56), [image(WHITE, UI + "/Star.svg", raycast=False)]),
                text_node("Text", at(30, 0, 200, 70), 40, "#3A2F10FF", bold=True)])]),
        node("FruitTip", at(0, 0, 760, 200), [image(WHITE, UI + "/Panel.svg", True), button()], [
            label_node("Text", fill(20), "[SkillState.FruitTip]", 40, WHITE)], active=False),
        dim_cover("Reset", [panel("Image", at(0, 0, 800, 520), [
            text_node("Desc1", at(0, 140, 700, 80), 48, WHITE, bold=True),
            text_node("Desc2", at(0, 30, 700, 80), 38, PALE),
            action("Yes", at(-180, -150, 300, 110), "[SkillState.Yes]", "Gold",
                   kids=[node("AD", rect((1, 1), (1, 1), (-6, -6), (48, 48)), [image(WHITE, PICS + "/Money/Ticket.png", raycast=False)], active=False)]),
            action("No", at(180, -150, 300, 110), "[SkillState.No]", "Cyan")])]),
        dim_cover("Submit", [panel("Image", at(0, 0, 800, 460), [
            text_node("Text", at(0, 70, 700, 160), 42, WHITE),
            action("submit", at(-180, -140, 300, 110), "[SkillState.Yes]", "Gold"),
            action("cancel", at(180, -140, 300, 110), "[SkillState.No]", "Cyan")])]),
    ])


def buy_skin_fx():
    """The bought-skin presentation: a glow, rays and the new picture ("Pic")."""
    return {"name": "BuySkin_FX", "components": [], "children": [
        {"name": "Glow", "transform": {"position": [0, 0, 0], "scale": [6, 6, 1]},
         "components": [{"$type": "SpriteRenderer", "sprite": {"$ref": UI + "/Glow.svg"}, "sortingOrder": 1}]},
        {"name": "Rays", "transform": {"position": [0, 0, 0], "scale": [5, 5, 1]},
         "components": [{"$type": "SpriteRenderer", "sprite": {"$ref": UI + "/Burst.svg"}, "sortingOrder": 2}]},
        {"name": "Pic", "transform": {"position": [0, 0, 0], "scale": [1.6, 1.6, 1]},
         "components": [{"$type": "SpriteRenderer", "sortingOrder": 3}]}]}


def resolve_paths(tree):
    """Turns paths written relative to their own node ("./Content", ".") into paths below the
    template's root, as the template format wants them."""
    def walk(n, path):
        for comp in n.get("components", []):
            for value in comp.values():
                if isinstance(value, dict) and value.get("$path", "").startswith("."):
                    rest = value["$path"][1:].lstrip("/")
                    value["$path"] = "/".join(p for p in (path, rest) if p)
        for child in n.get("children", []):
            walk(child, "/".join(p for p in (path, child["name"]) if p))
    walk(tree, "")
    return tree


# The level-up burst over a bought node: it swells and fades out.
LEVEL_UP = "Assets/Resource/UIForm/Anim/SkillState/LevelUp.controller"


def level_up_controller():
    keys = lambda *k: [list(p) for p in k]
    return {"name": "LevelUp", "default": "Idle", "states": [
        {"name": "Idle", "clip": {"length": 0.01, "loop": False, "curves": [{"property": "alpha", "keys": keys((0, 0))}]}},
        {"name": "LevelUp", "clip": {"length": 0.6, "loop": False, "curves": [
            {"property": "scale.x", "keys": keys((0, 0.5), (0.25, 1.25), (0.6, 1.5))},
            {"property": "scale.y", "keys": keys((0, 0.5), (0.25, 1.25), (0.6, 1.5))},
            {"property": "alpha", "keys": keys((0, 1), (0.3, 1), (0.6, 0))}]}}]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    outputs = {
        f"{FORM_DIR}/DriverRoom.prefab": resolve_paths(driver_room()),
        f"{FORM_DIR}/SkillState.prefab": resolve_paths(skill_state(root)),
        "Assets/Resource/Resource/Effects/Models/BuySkin_FX.prefab": buy_skin_fx(),
    }
    for key, tree in outputs.items():
        write(key, tree, root)
    write_json(os.path.join(root, LEVEL_UP), level_up_controller())


if __name__ == "__main__":
    main()
