#!/usr/bin/env python3
"""Writes the New Year event window's template (content/Assets/Resource/UIForm/NewYearsActivities.prefab):
three tabs (milestones, egg shop, activity missions), the list of all milestones, the egg shop's buy
dialog and the help panel.

The committed .prefab file is what the game loads; run this script to write it again.
Usage: tools/prefabs/new_years_activities.py [CONTENT_DIR]
"""
import sys

from nodes import (BUTTON, BUTTON_GREEN, CYAN, FRAME, GOLD, GREY, PANEL, PANEL_DARK, PICS, SLOT, SLOT_CHOSEN, WHITE,
                   at, backdrop, button, fill, framed, image, ltext, node, rect, text, text_button, write_form)

EGG = PICS + "Money/EggPoint.png"
DOT = PICS + "Illustrated/point.png"
ROOT = "NewYearsActivities/BG/"


def bar(name, r, size=30):
    return node(name, r, [image(PANEL_DARK, raycast=False)], [
        node("fill", fill(3), [image(BUTTON_GREEN, type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0, raycast=False)]),
        node("Progress", fill(), [text(size=size)])])


def tab_frame(name, key, x, dot):
    children = [
        node("NotChoose", fill(), [image(SLOT, raycast=False)], [node("Text", fill(), [ltext(key, 40, GREY)])]),
        node("Choose", fill(), [image(SLOT_CHOSEN, raycast=False)], [node("Text", fill(), [ltext(key, 42, GOLD)])], active=False),
        node("Button", fill(), [image("#00000001"), button()]),
    ]
    if dot:
        children.append(node("Point", at(130, 40, 34, 34), [image(sprite=DOT, raycast=False)], active=False))
    return node(name, at(x, 600, 300, 100), [], children)


def scroll(path, item, r, spacing=14):
    return node("Viewport", r, [image("#FFFFFF01", raycast=False), {"$type": "RectMask2D"}], [
        node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
             [{"$type": "VerticalLayoutGroup", "spacing": spacing, "padding": [16, 16, 12, 12],
               "childControlWidth": True, "childControlHeight": False},
              {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [item])])


def infinite_rank():
    border = node("Border", at(0, 120, 260, 260), [image(SLOT, raycast=False)], [
        node("root", at(0, 20, 160, 160), [image(raycast=False)]),
        node("Text", at(0, -90, 220, 60), [text(size=44, color=GOLD)]),
        node("Point", at(110, 110, 40, 40), [image(sprite=DOT, raycast=False)], active=False)])
    gather = node("AccumulateGather", at(0, -260, 900, 200), [], [
        text_button("Border", at(-170, 0, 300, 110), "[NewYear.Claim]", BUTTON_GREEN, False, 42),
        text_button("DetailBtn", at(170, 0, 300, 110), "[NewYear.AllMilestones]", BUTTON, True, 40)])
    return node("InfiniteRank", fill(), [{"$type": "NewYearsActivitiesGroupBaseActivitiesInfiniteRank"}], [
        node("Label", at(0, 390, 800, 70), [ltext("[NewYear.ScoreGoal]", 44, CYAN)]),
        border,
        bar("Slider", at(0, -90, 760, 60), 34),
        gather], active=False)


def milestone_item():
    return node("Item", rect((0, 1), (1, 1), (0, 0), (0, 130), (0.5, 1)), [image(SLOT, raycast=False)], [
        bar("Slider", at(-60, 0, 600, 50)),
        node("AlreadyGet", at(340, 0, 180, 70), [image("#2FB57ACC", raycast=False)], [
            node("Text", fill(), [ltext("[HasGet]", 32)])], active=False)], active=False)


def point_awards():
    return framed("PointAwards", at(0, -40, 900, 1200), PANEL, FRAME, comps=[
        {"$type": "NewYearsActivitiesGroupDynamicContentBGPointAwards"}], children=[
        node("Title", at(0, 540, 700, 80), [ltext("[NewYear.AllMilestones]", 50, GOLD)]),
        node("Close", at(400, 550, 80, 80), [image("#C0392BFF"), button()], [
            node("Text", fill(), [text("X", 48)])]),
        scroll(ROOT + "PointAwards/Viewport", milestone_item(), rect((0, 0), (1, 1), (0, -50), (-40, -160)))], active=False)


def mission_item():
    return node("Item", rect((0, 1), (1, 1), (0, 0), (0, 170), (0.5, 1)), [image(SLOT, raycast=False)], [
        node("Day", at(-380, 50, 100, 44), [image("#E8453CFF", raycast=False)], [node("Text", fill(), [ltext("[NewYear.Daily]", 26)])],
             active=False),
        node("Desc", at(-80, 45, 480, 56), [text(size=36, color=WHITE, align="MiddleLeft")]),
        bar("Slider", at(-80, -30, 480, 40), 26),
        node("Get", at(320, 0, 200, 110), [image(BUTTON_GREEN), button(False)], [
            node("Icon", at(-50, 0, 60, 60), [image(sprite=EGG, raycast=False)]),
            node("Award", at(30, 0, 110, 60), [text(size=38, color=GOLD)]),
            node("Point", at(90, 45, 32, 32), [image(sprite=DOT, raycast=False)], active=False)]),
        node("Finished", at(320, 0, 200, 110), [image("#5B6B82FF", raycast=False)], [
            node("Text", fill(), [ltext("[HasGet]", 36)])], active=False)], active=False)


def missions():
    return node("Missions", fill(), [{"$type": "NewYearsActivitiesGroupDynamicContentActivitiesMissions"}], [
        node("ScrollList", at(0, 570, 800, 60), [], [
            node("Label", at(-120, 0, 400, 60), [ltext("[NewYear.MissionsDone]", 38, CYAN, "MiddleRight")]),
            node("State", at(170, 0, 180, 60), [text(size=40, color=GOLD, align="MiddleLeft")])]),
        scroll(ROOT + "Activities/Missions/Viewport", mission_item(), rect((0, 0), (1, 1), (0, -80), (-20, -200)))],
        active=False)


def shop_item():
    return node("Item", rect((0, 1), (1, 1), (0, 0), (0, 190), (0.5, 1)), [image(SLOT, raycast=False)], [
        node("Border", at(-330, 0, 160, 160), [image(PANEL_DARK), button()], [
            node("root", at(0, 0, 130, 130), [image(raycast=False)])]),
        node("Name", at(-60, 40, 340, 60), [text(size=40, color=WHITE, align="MiddleLeft")]),
        node("Limit", at(-60, -30, 340, 50), [], [
            node("Label", at(-100, 0, 140, 50), [ltext("[NewYear.Stock]", 30, GREY, "MiddleLeft")]),
            node("Num", at(60, 0, 180, 50), [text(size=32, color=CYAN, align="MiddleLeft")])]),
        node("Buy", at(300, 0, 220, 100), [image("#FFD79AFF"), button()], [
            node("Icon", at(-60, 0, 56, 56), [image(sprite=EGG, raycast=False)]),
            node("Price", at(24, 0, 130, 60), [text(size=40)])]),
        node("Soldout", at(300, 0, 220, 100), [image("#3A4658E6", raycast=False)], [
            node("Text", fill(), [ltext("[GongGaoShop.SoldOut]", 34, "#FF6B6BFF")])], active=False)], active=False)


def shop():
    return node("Shop", fill(), [{"$type": "NewYearsActivitiesGroupDynamicContentActivitiesShop"}], [
        node("Point", at(0, 570, 500, 70), [image(PANEL_DARK, raycast=False)], [
            node("Icon", at(-190, 0, 60, 60), [image(sprite=EGG, raycast=False)]),
            node("Label", at(-40, 0, 220, 60), [ltext("[MoneyType.EggPoint]", 36, CYAN)]),
            node("Text", at(150, 0, 160, 60), [text(size=42, color=GOLD)])]),
        scroll(ROOT + "Activities/Shop/Viewport", shop_item(), rect((0, 0), (1, 1), (0, -80), (-20, -200)))],
        active=False)


def buy_confirm():
    step = lambda name, x, sign: node(name, at(x, 0, 90, 90), [image(BUTTON), button(),
                                                              {"$type": "EventTrigger"}], [
        node("Text", fill(), [text(sign, 56)])])
    return framed("BuyConfirm", at(0, -40, 820, 900), PANEL, FRAME,
                  comps=[{"$type": "NewYearsActivitiesGroupBaseBGBuyConfirm"}], children=[
        node("Border", at(0, 270, 220, 220), [image(SLOT, raycast=False)], [node("Pic", at(0, 0, 180, 180), [image(raycast=False)])]),
        node("Awards", at(0, 0, 820, 900), [], [
            node("Name", at(0, 120, 700, 70), [text(size=46, color=GOLD)]),
            text_button("Cancel", at(-180, -360, 280, 110), "[Cancel]", "#5B6B82FF"),
            text_button("Confirm", at(180, -360, 280, 110), "[NewYear.Buy]", BUTTON_GREEN)]),
        node("Price", at(0, 50, 600, 60), [], [
            node("Label", at(-90, 0, 260, 60), [ltext("[NewYear.UnitPrice]", 34, GREY, "MiddleRight")]),
            node("Icon", at(70, 0, 50, 50), [image(sprite=EGG, raycast=False)]),
            node("Text", at(170, 0, 140, 60), [text(size=40, color=WHITE, align="MiddleLeft")])]),
        node("Quantity", at(0, -60, 600, 110), [], [
            step("Minus", -170, "-"), step("Add", 170, "+"),
            node("Text", at(0, -80, 600, 50), [text(size=30, color=CYAN)])]),
        node("Current", at(0, -60, 200, 100), [image(PANEL_DARK, raycast=False)], [node("Text", fill(), [text("1", 50)])]),
        node("Hold", at(-170, -230, 300, 60), [], [
            node("Label", at(-60, 0, 160, 60), [ltext("[NewYear.Held]", 32, GREY, "MiddleRight")]),
            node("Text", at(80, 0, 120, 60), [text(size=36, color=CYAN, align="MiddleLeft")])]),
        node("Total", at(170, -230, 300, 60), [], [
            node("Label", at(-60, 0, 160, 60), [ltext("[NewYear.Total]", 32, GREY, "MiddleRight")]),
            node("Text", at(80, 0, 120, 60), [text(size=36, color=GOLD, align="MiddleLeft")])])], active=False)


def help_panel():
    lines = [node("Line%d" % i, at(0, 330 - 110 * i, 760, 100), [ltext("[NewYear.Help%d]" % i, 34, WHITE, "MiddleLeft")])
             for i in range(1, 6)]
    return framed("Help", at(0, -40, 880, 1000), PANEL, FRAME, children=[
        node("Title", at(0, 440, 700, 80), [ltext("[NewYear.HelpTitle]", 50, GOLD)]),
        node("Close", at(390, 450, 80, 80), [image("#C0392BFF"), button()], [
            node("Text", fill(), [text("X", 48)])])] + lines, active=False)


def new_years_activities():
    title = node("Title", at(0, 740, 800, 110), [], [
        node("Text", fill(), [ltext("[NewYear.Title]", 64, GOLD)]),
        # Left of the title, clear of its longest translation and of the close button.
        node("Help", at(-400, 0, 80, 80), [image(CYAN), button()], [
            node("Text", fill(), [text("?", 52, "#0A1830FF")])])])
    close = node("Close", at(440, 760, 96, 96), [image("#C0392BFF"), button()], [
        node("Text", fill(), [text("X", 56)])])
    activities = node("Activities", at(0, -120, 940, 1280), [image(PANEL_DARK, raycast=False)], [infinite_rank(), shop(), missions()])
    bg = framed("BG", at(0, -20, 1000, 1700), PANEL, "#FF6B4AFF", children=[
        title, close,
        tab_frame("SpurtRankBtn", "[NewYear.Milestones]", -310, True),
        tab_frame("ShopBtn", "[NewYear.EggShop]", 0, False),
        tab_frame("DayActBtn", "[NewYear.Missions]", 310, True),
        activities, point_awards(), buy_confirm(), help_panel()])
    return backdrop("NewYearsActivities", "NewYearsActivities", [bg])


def main():
    write_form("NewYearsActivities", new_years_activities(), sys.argv[1] if len(sys.argv) > 1 else None)

if __name__ == "__main__":
    main()
