#!/usr/bin/env python3
"""Writes the templates of the award forms: the award popup, the achievement banner, the missions
window with its achievements tab, the seven-day award, the daily award, the compensation gift and
the in-run extra award (content/Assets/Resource/UIForm/*.prefab).

The committed .prefab files are what the game loads; run this script to write them again.
Usage: tools/prefabs/collection_forms.py [CONTENT_DIR]
"""
import os
import sys


from nodes import (BUTTON, BUTTON_GREEN, BUTTON_RED, CONTENT, CYAN, FORM_DIR, FRAME, GOLD, GREY, PANEL, PANEL_DARK,
                   PICS, SLOT, SLOT_CHOSEN, UI_LAYER, WHITE, at, backdrop, button, fill, framed, image, ltext, node,
                   rect, scaled, text, text_button, write_form, write_json)


# ---- award popup ----
def award_tip():
    item = framed("Item", at(0, 80, 820, 860), children=[
        node("Title", at(0, 350, 760, 110), [text(size=68, color=GOLD)]),
        node("Glow", at(0, 150, 320, 320), [image(sprite=PICS + "Illustrated/glow.png", raycast=False)]),
        node("Image", at(0, 150, 220, 220), [image(raycast=False)], [
            node("Num", at(0, -150, 400, 70), [text(size=52, color=GOLD)])]),
        node("Text", at(0, -70, 760, 80), [text(size=54)]),
        node("Desc", at(0, -170, 740, 110), [text(size=38, color=CYAN)]),
        node("Descdown", at(0, -280, 740, 100), [text(size=34, color=GREY)]),
        node("AdProp", at(0, -380, 740, 60), [ltext("[AwardTip.AdProp]", 34, GOLD)], active=False),
    ])
    hint = node("Hint", at(0, -470, 800, 70), [ltext("[AwardTip.TapClose]", 36, GREY)])
    return backdrop("AwardTip", "AwardTip", [item, hint], tap=True)


# ---- achievement banner ----
SHOW_CONTROLLER = "Assets/Resource/UIForm/Anim/AchievementTip.controller"


def achievement_tip():
    banner = framed("BG", rect((0.5, 1), (0.5, 1), (0, -260), (900, 200)), color=PANEL, frame=GOLD, children=[
        node("Image", at(-340, 0, 150, 150), [image(raycast=False)]),
        node("Title", at(90, 40, 620, 60), [ltext("[AchievementTip.Title]", 36, GOLD, "MiddleLeft")]),
        node("Text", at(90, -30, 620, 80), [text(size=48, align="MiddleLeft")]),
    ])
    return {"name": "AchievementTip", "layer": UI_LAYER,
            "components": [fill(), {"$type": "Animator", "controller": {"$ref": SHOW_CONTROLLER}},
                           {"$type": "AudioSource"}, {"$type": "AchievementTip"}],
            "children": [banner]}


def achievement_controller():
    # Pops in, holds, shrinks away; the event hands the queue on at the end.
    return {"name": "AchievementTip", "default": "Show", "states": [{"name": "Show", "clip": {
        "length": 2.0, "loop": False,
        "curves": [{"path": "BG", "property": "scale.x", "keys": [[0, 0.2], [0.2, 1.06], [0.3, 1], [1.8, 1], [2.0, 0.2]]},
                   {"path": "BG", "property": "scale.y", "keys": [[0, 0.2], [0.2, 1.06], [0.3, 1], [1.8, 1], [2.0, 0.2]]}],
        "events": [{"time": 2.0, "function": "AchievementTipEvent"}]}}]}


# ---- missions window ----
def mission_slot(i):
    x = -300 + 200 * i
    return node(f"Content{i + 1}", at(x, 0, 180, 180), [], [
        node("BG", fill(), [image(SLOT, raycast=False)]),
        node("Choose", fill(), [image(SLOT_CHOSEN, raycast=False)], [node("Edge", fill(-6), [image("#7FDBFF55", raycast=False)])], active=False),
        node("Button", fill(), [image("#00000001"), button()]),
        node("Shade", at(0, 0, 140, 140), [image("#0A183066", raycast=False)], [node("Pic", at(0, 0, 128, 128), [image(raycast=False)])]),
        node("Finish", at(50, -50, 72, 72), [image(sprite=PICS + "Illustrated/HasGet.png", raycast=False)], active=False),
        node("Point", at(70, 70, 34, 34), [image(sprite=PICS + "Illustrated/point.png", raycast=False)], active=False),
    ])


def tab(name, key, x):
    return node(name, at(x, 0, 420, 110), [image("#00000001"), button()], [
        node("NoChoose", fill(), [image(SLOT, raycast=False)], [node("Text", fill(), [ltext(key, 44, GREY)])]),
        node("Image", fill(), [image(BUTTON, raycast=False)], [node("Text", fill(), [ltext(key, 46)])], active=False),
        node("HasNewTip", at(190, 40, 34, 34), [image(sprite=PICS + "Illustrated/point.png", raycast=False)], active=False),
    ])


def achievement_item():
    return node("Item", rect((0, 1), (1, 1), (0, 0), (-40, 200), (0.5, 1)),
                [image(WHITE, sprite=PICS + "Illustrated/NotFinish.png", raycast=False)], [
        node("Icon", at(-360, 0, 140, 140), [image(raycast=False)]),
        node("Name", at(-30, 55, 480, 60), [text(size=42, color=GOLD, align="MiddleLeft")]),
        node("Desc", at(-30, 0, 480, 50), [text(size=32, color=CYAN, align="MiddleLeft")]),
        node("Progress", at(-30, -55, 480, 36), [image(PANEL_DARK, raycast=False)], [
            node("Fill", fill(3), [image(BUTTON_GREEN, type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0, raycast=False)]),
            node("Text", fill(), [text(size=28)])]),
        node("Finish", at(300, 60, 120, 60), [ltext("[Achievement.Finish]", 30, GOLD)], active=False),
        node("GetBtn", at(320, -20, 200, 90), [image("#00000001"), button(False)], [
            node("HasGet", fill(), [image("#5B6B82FF", raycast=False)], [node("Text", fill(), [ltext("[HasGet]", 36)])], active=False),
            node("CanGet", fill(), [image(BUTTON_GREEN, raycast=False)], [node("Text", fill(), [ltext("[Achievement.CanGet]", 36)])],
                 active=False),
            node("CantGet", fill(), [image("#33445EFF", raycast=False)], [node("Text", fill(), [ltext("[Achievement.CantGet]", 32, GREY)])]),
        ]),
    ], active=False)


def achievements_tab():
    cups = []
    for i, (name, label) in enumerate([("CopperCup", 1), ("SilverCup", 2), ("GoldCup", 3)]):
        cups.append(node(f"Cup{label}", at(-330 + 190 * i, 0, 170, 100), [], [
            node("Icon", at(-40, 0, 80, 80), [image(sprite=PICS + f"Illustrated/medal_{label}.png", raycast=False)]),
            node(name + "Text", at(40, 0, 90, 80), [text("0", 44, GOLD, "MiddleLeft")])]))
    cup_bar = node("Cups", rect((0, 1), (1, 1), (0, -70), (0, 140)), [image(PANEL_DARK, raycast=False)], cups + [
        text_button("OneClickGetButton", at(340, 0, 260, 100), "[Achievement.OneClick]", BUTTON_GREEN, False, 38)])
    scroll = node("Achievements", rect((0, 0), (1, 1), (0, -80), (-20, -180)),
                  [image(PANEL_DARK, raycast=False), {"$type": "ScrollRect", "content": {"$path": "MissionCenter/Achievements/Achievements/Viewport/Content"},
                                       "viewport": {"$path": "MissionCenter/Achievements/Achievements/Viewport"}, "horizontal": False,
                                       "vertical": True}], [
        node("Viewport", fill(), [image("#FFFFFF01", raycast=False), {"$type": "RectMask2D"}], [
            node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                 [{"$type": "VerticalLayoutGroup", "spacing": 16, "padding": [20, 20, 16, 16],
                   "childControlWidth": True, "childControlHeight": False},
                  {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                 [achievement_item()])])])
    return node("Achievements", rect((0, 0), (1, 1), (0, -180), (-60, -520)),
                [{"$type": "MissionCenterGroupDynamicContentMissionCenterAchievements"}], [cup_bar, scroll], active=False)


def mission_center():
    mission = node("Mission", rect((0, 0), (1, 1), (0, -180), (-60, -520)), [], [
        node("Slots", rect((0, 1), (1, 1), (0, -140), (0, 240)), [image(PANEL_DARK, raycast=False)], [mission_slot(i) for i in range(4)]),
        node("BGBorder", rect((0, 0), (1, 1), (0, -130), (0, -300)), [image(FRAME, raycast=False)],
             [node("Fill", fill(5), [image(PANEL, raycast=False)])]),
        node("BlueLight", at(0, 120, 360, 360), [image(sprite=PICS + "Illustrated/glow.png", raycast=False)]),
        node("BGFinish", at(0, 120, 200, 200), [image(sprite=PICS + "Illustrated/HasGet.png", raycast=False)], active=False),
        node("AllDown", at(0, -40, 800, 100), [ltext("[MissionAllDown]", 50, GOLD)], active=False),
    ])
    detail = node("Detail", rect((0, 0), (1, 1), (0, -220), (-60, -560)), [], [
        node("Image", at(0, 340, 260, 260),
             [{"$type": "LocalizedImage", "color": WHITE, "raycastTarget": False,
               "LocalizationKey": "[MissionCenter.DetailImage]"}]),
        node("Mission", at(0, 40, 820, 120), [text(size=44)]),
        node("Text", at(60, -70, 400, 70), [text(size=44, color=GOLD, align="MiddleLeft")], [
            scaled(node("Image", at(-250, 0, 70, 70), [image(raycast=False)]), 0.55)]),
        node("Progress", at(0, -160, 600, 60), [text(size=40, color=CYAN)]),
        text_button("Submit", at(-200, -320, 340, 120), "[Mission.Submit]", BUTTON_GREEN, False),
        node("Reflesh", at(200, -320, 340, 120), [image(BUTTON), button(False)], [
            node("Label", at(-60, 0, 160, 100), [ltext("[Mission.Reflesh]", 42)]),
            node("Icon", at(50, 0, 52, 52), [image(sprite=PICS + "Money/AgesGold.png", raycast=False)]),
            node("Text", at(120, 0, 80, 100), [text("20", 42, align="MiddleLeft")])]),
    ])
    mission["children"].append(detail)
    center = node("MissionCenter", fill(), [], [
        framed("Frame", rect((0, 0), (1, 1), (0, -60), (-60, -260))),
        node("Title", rect((0, 1), (1, 1), (0, -260), (0, 120)), [ltext("[UIForm.MissionCenter]", 64, GOLD)]),
        node("Tabs", rect((0, 1), (1, 1), (0, -390), (0, 110)), [], [
            tab("Mission_b", "[MissionCenter.Mission]", -220), tab("AcChievements_b", "[MissionCenter.Achievements]", 220)]),
        mission, achievements_tab(),
    ])
    # Inside the frame's top right, beside the title.
    close = text_button("Button", rect((1, 1), (1, 1), (-150, -260), (200, 100)), "[Common.Close]", BUTTON_RED)
    return backdrop("MissionCenter", "MissionCenter", [center, close])


# ---- seven-day award ----
DAYS = [(1, "AgesGold", "goods_3"), (2, "CatFood", "goods_4"), (3, "ExpBook", "ui_goods2"),
        (4, "AgesGold", "goods_3"), (5, "CatFood", "goods_4"), (6, "ExpBook", "ui_goods2")]


def day_item(name, label_key, icon, x, y, w, h, day_text=True, claimed_mark=True, bg="day_item", canget="day_canget"):
    children = [node("CanGet", fill(), [image(sprite=PICS + f"SevenDays/{canget}.png", raycast=False)], active=False),
                node("Icon", at(0, -15 if day_text else 0, 130, 130), [image(sprite=PICS + icon, raycast=False)])]
    if day_text:
        children.append(node("Day", at(0, h / 2 - 36, w - 20, 56), [ltext(label_key, 36, CYAN)]))
        children.append(node("Num", at(0, -h / 2 + 32, w - 100, 48), [text(size=34, color=GOLD, bold=True)]))
    if claimed_mark:
        children.append(node("HasGet", at(w / 2 - 44, -h / 2 + 44, 72, 72),
                             [image(sprite=PICS + "Illustrated/HasGet.png", raycast=False)], active=False))
    children.append(node("Get", fill(), [image("#00000001"), button(False)]))
    return node(name, at(x, y, w, h), [image(sprite=PICS + f"SevenDays/{bg}.png", raycast=False)], children)


def seven_days():
    items = []
    for i, (day, _, icon) in enumerate(DAYS):
        col, row = i % 3, i // 3
        items.append(day_item(f"Days_{day}", f"[SevenDays.Day{day}]", f"Money/{icon}.png",
                              -280 + 280 * col, 330 - 300 * row, 250, 270))
    items.append(day_item("Days_7", "[SevenDays.Day7]", "SevenDays/day7_skin.png", 0, -300, 810, 280,
                          day_text=False, claimed_mark=False, bg="day7_item", canget="day7_canget"))
    items.append(day_item("Days_7_2", "[SevenDays.Day7]", "Money/goods_4.png", 0, -300, 810, 280,
                          day_text=False, claimed_mark=False, bg="day7_item", canget="day7_canget"))
    for it in items[-2:]:
        it["children"].insert(2, node("Label", at(-250, 0, 300, 80), [ltext("[SevenDays.Day7]", 52, "#E8A21AFF")]))
    detail = framed("DetailBG", at(0, -40, 960, 1300), children=[
        node("Title", at(0, 560, 800, 110), [ltext("[UIForm.SevenDaysAward]", 64, GOLD)]),
        # Right of the title in either language.
        node("Double", at(375, 560, 170, 86), [{"$type": "LocalizedImage", "color": WHITE, "raycastTarget": False,
                                                 "LocalizationKey": "[SevenDays.DoubleImage]",
                                                 "sprite": {"$ref": PICS + "SevenDays/double.png"}}]),
    ] + items)
    back = text_button("Back", at(0, -600, 300, 110), "[Common.Close]", BUTTON_RED)
    return backdrop("SevenDaysAward", "SevenDaysAward", [detail, back])


# ---- daily award, compensation ----
def day_award():
    bg = framed("BG", at(0, 0, 860, 900), comps=[button()], children=[
        node("Title", at(0, 360, 760, 100), [ltext("[UIForm.DayAwardDetail]", 62, GOLD)]),
        node("Icon", at(0, 140, 220, 220), [image(sprite=PICS + "Money/goods_3.png", raycast=False)]),
        node("Desc", at(0, -20, 760, 80), [ltext("[DayAward.Desc]", 42, CYAN)]),
        text_button("GetBtn", at(-200, -180, 340, 130), "[DayAward.Get]", BUTTON),
        text_button("DoubleGetBtn", at(200, -180, 340, 130), "[DayAward.DoubleGet]", BUTTON_GREEN, extra=[
            node("Badge", at(150, 55, 80, 80), [image(sprite=PICS + "SevenDays/double.png", raycast=False)])]),
        node("tips", at(0, -310, 760, 60), [text(size=34, color=GREY)]),
        node("UseADProp", at(0, -380, 760, 60), [ltext("[AwardTip.AdProp]", 32, GOLD)], active=False),
    ])
    bg["components"][1]["raycastTarget"] = True
    return backdrop("DayAwardDetail", "DayAwardDetail", [bg], tap=True)


def compensate():
    bg = framed("BG", at(0, 0, 860, 820), children=[
        node("Title", at(0, 320, 760, 100), [ltext("[UIForm.Compensate]", 62, GOLD)]),
        node("Icon", at(0, 110, 220, 220), [image(sprite=PICS + "Money/goods_4.png", raycast=False)]),
        node("Num", at(0, -50, 400, 70), [text("+ 100", 52, GOLD)]),
        node("Desc", at(0, -140, 760, 90), [ltext("[Compensate.Desc]", 38, CYAN)]),
        text_button("Get", at(0, -290, 380, 130), "[Compensate.Get]", BUTTON_GREEN),
    ])
    return backdrop("Compensate", "Compensate", [bg])


# ---- in-run extra award ----
def extra_award():
    bg = framed("BG", at(0, 40, 860, 1000), children=[
        node("Title", at(0, 410, 760, 100), [ltext("[UIForm.ExtraAward]", 62, GOLD)]),
        node("Glow", at(0, 180, 320, 320), [image(sprite=PICS + "Illustrated/glow.png", raycast=False)]),
        node("effect", at(0, -60, 760, 140), [text(size=40, color=CYAN)]),
        text_button("watch", at(200, -260, 340, 130), "[ExtraAward.Take]", BUTTON_GREEN),
        text_button("no", at(-200, -260, 340, 130), "[ExtraAward.No]", "#33445EFF"),
        node("tips", at(0, -380, 760, 60), [text(size=34, color=GREY)]),
        node("UseADProp", at(0, -440, 760, 60), [ltext("[AwardTip.AdProp]", 32, GOLD)], active=False),
    ])
    award = node("award", at(0, 220, 220, 220), [image(raycast=False)])
    return backdrop("ExtraAward", "ExtraAward", [bg, award])


FORMS = {
    "AwardTip": award_tip, "AchievementTip": achievement_tip, "MissionCenter": mission_center,
    "SevenDaysAward": seven_days, "DayAwardDetail": day_award, "Compensate": compensate,
    "ExtraAward": extra_award,
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else None
    for name, build in FORMS.items():
        write_form(name, build(), root)
    write_json(os.path.join(root or CONTENT, FORM_DIR, "Anim", "AchievementTip.controller"), achievement_controller())

if __name__ == "__main__":
    main()
