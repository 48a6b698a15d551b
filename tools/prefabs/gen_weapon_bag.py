#!/usr/bin/env python3
"""Writes the weapon-bag templates: Details.prefab (weapon detail window), Warehouse.prefab,
BeforeWarSupply.prefab (war supply) and ConfirmBuy.prefab (buy confirmation).

Usage: tools/prefabs/gen_weapon_bag.py [CONTENT_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from weapon_bag_ui import (CLEAR, CYAN_BTN, DIM, GOLD, LABEL, PANEL, PANEL_LIGHT, PICS, RED_BTN, WHITE, button,
                           full, image, label_button, ltext, money_icon, node, quality_frame, rt, text, weapon_pic,
                           write)

DETAIL_WIDTH = 500


def weapon_card(name, pos, amin=(0.5, 0.5), pivot=(0.5, 0.5), clickable=False, extra=(), pic=True, icon="Icon"):
    """A 180 quality frame with the picture, the quality corner, the type icon and the element."""
    comps = [rt(pos, (180, 180), amin, pivot=pivot), image(WHITE, quality_frame())]
    if clickable:
        comps.append(button())
    children = []
    if pic:
        children.append(node("Pic", [rt((0, 0), (128, 128)), image(WHITE, weapon_pic(), raycast=False)]))
    children += [node("IconBorder", [rt((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
                 node(icon, [rt((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
                 node("Element", [rt((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, PICS + "SupportEquips/Element/Fire.png", raycast=False)], active=False)]
    return node(name, comps, children + list(extra))


def list_content(item, spacing=6):
    return node("Content", [rt((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                            {"$type": "VerticalLayoutGroup", "spacing": spacing},
                            {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [item])


def main_item():
    return node("item", [rt((0, 0), (460, 50), (0, 1), pivot=(0, 1)), text("", 30, "MiddleLeft", LABEL)], [
        node("Num", [rt((-70, 0), (200, 50), (1, 0.5), pivot=(1, 0.5)), text("", 32, "MiddleRight", "#FFE085FF")]),
        node("Element", [rt((-6, 0), (40, 40), (1, 0.5), pivot=(1, 0.5)), image(WHITE, raycast=False)], active=False),
        node("Up", [rt((-36, 0), (30, 40), (1, 0.5), pivot=(0.5, 0.5)), text("\u25B2", 28, "MiddleCenter", "#52D98AFF")], active=False),
        node("Down", [rt((-36, 0), (30, 40), (1, 0.5), pivot=(0.5, 0.5)), text("\u25BC", 28, "MiddleCenter", "#FF5A5AFF")], active=False),
    ])


def second_item():
    return node("item", [rt((0, 0), (460, 46), (0, 1), pivot=(0, 1)),
                         text("", 28, "MiddleLeft", WHITE, horizontalOverflow="Wrap")], [
        node("Image", [rt((-26, 0), (36, 36), (0, 0.5), pivot=(0.5, 0.5)), image(WHITE, raycast=False)])])


def bullet_item():
    return node("item", [rt((0, 0), (460, 56), (0, 1), pivot=(0, 1)), text("", 30, "MiddleLeft", "#7FDBFFFF")], [
        node("Button", [rt((0, 0), (150, 48), (1, 0.5), pivot=(1, 0.5)), image("#1F4E86FF"), button()],
             [node("Label", [full(), ltext("[Details.SkillTip]", 26)])])])


def detail_pane(side, x, tip_name):
    """One pane of the detail window; `side` is "Choose" or "Now"."""
    width = DETAIL_WIDTH - 40
    comps = [rt((x, 450), (DETAIL_WIDTH, 1100), pivot=(0.5, 1)),
             image(WHITE, PICS + "SupportEquips/Detail_White.png")]
    if side == "Now":
        comps.append({"$type": "Animator", "controller": {"$ref": "Assets/Resource/UIForm/Anim/DetailNow.controller"}})
    base = node("BaseInfo_" + side, [rt((0, -20), (-40, 200), (0, 1), (1, 1), (0.5, 1))], [
        weapon_card("Border", (0, -10), (0, 1), pivot=(0, 1)),
        node("nick", [rt((200, -14), (260, 56), (0, 1), pivot=(0, 1)), text("", 40, "MiddleLeft")]),
        node("region", [rt((200, -72), (260, 40), (0, 1), pivot=(0, 1)), text("", 28, "MiddleLeft", LABEL)]),
    ])
    children = [
        base,
        node("PingFenText", [rt((220, -132), (260, 40), (0, 1), pivot=(0, 1)), text("", 30, "MiddleLeft", GOLD)]),
        node("PriceText", [rt((220, -172), (260, 40), (0, 1), pivot=(0, 1)), text("", 28, "MiddleLeft", "#C9EDF1FF")]),
    ]
    if side == "Choose":
        children.append(node("CantUseTip", [rt((0, -226), (width, 44), (0.5, 1), pivot=(0.5, 1)), image("#7A1F2AE6", raycast=False)],
                             [node("Label", [full(), ltext("[Details.CantUse]", 26, color="#FFD0D0FF")])], active=False))
    children.append(node("MainInfo_" + side, [rt((0, -276), (-40, 300), (0, 1), (1, 1), (0.5, 1)),
                                               {"$type": "DetailsGroupDynamicContentChooseMainInfo_Choose" if side == "Choose"
                                                else "DetailsGroupDynamicContentNowMainInfo_Now"}],
                         [list_content(main_item())]))
    second_type = f"DetailsGroupDynamicContentInfos_{side}SecondInfo"
    bullet_type = f"DetailsGroupDynamicContentInfos_{side}BulletInfo"
    infos = node("Infos_" + side, [rt((0, -600), (-40, 480), (0, 1), (1, 1), (0.5, 1)),
                                    {"$type": "VerticalLayoutGroup", "spacing": 0}], [
        node("SecondInfo", [rt((0, 0), (width, 0), (0, 1), pivot=(0, 1)), {"$type": second_type}],
             [list_content(second_item())]),
        node("BulletInfo", [rt((0, 0), (width, 0), (0, 1), pivot=(0, 1)), {"$type": bullet_type}],
             [list_content(bullet_item())]),
        node("MiracleInfo", [rt((0, 0), (width, 80), (0, 1), pivot=(0, 1))], [
            node("Text", [rt((0, 0), (0, 80), (0, 1), (1, 1), (0.5, 1)),
                          text("", 26, "UpperLeft", "#8FB3D9FF", horizontalOverflow="Wrap", verticalOverflow="Overflow"),
                          {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])]),
    ])
    children.append(infos)
    if side == "Choose":
        children.append(node("MakeInfo", [rt((0, -16), (width, 110), (0.5, 0), pivot=(0.5, 1))], [
            node("EquipBtn", [full(), image(CYAN_BTN), button()],
                 [node("Text", [full(), text("", 44)])])]))
    else:
        children.append(node("Tag", [rt((-16, -16), (150, 44), (1, 1), pivot=(1, 1)), image("#2E8C6AE6", raycast=False)],
                             [node("Label", [full(), ltext("[Details.Equipped]", 26)])]))
        children.append(node("StateChange", [rt((0, -16), (width, 110), (0.5, 0), pivot=(0.5, 1)), image("#6B4FC8FF"), button()],
                             [node("Label", [full(), ltext("[Details.SwitchWingman]", 40)])], active=False))
    children.append(node(tip_name, [rt((0, -560), (width, 220), (0.5, 1), pivot=(0.5, 1)), image("#081428F7", raycast=False)],
                         [node("Text", [rt((0, 0), (-30, -30), (0, 0), (1, 1)),
                                        text("", 28, "UpperLeft", WHITE, horizontalOverflow="Wrap")])], active=False))
    return node(side, comps, children, active=(side == "Choose"))


def details():
    return node("Details", [full(), image(DIM), {"$type": "Details"}], [
        detail_pane("Choose", 0, "BulletTip"),
        detail_pane("Now", 260, "NBulletTip"),
        label_button("CloseBtn", "[Common.Close]", (-40, -60), (220, 100), RED_BTN, (1, 1), (1, 1)),
        node("BulletEffect", [full(), image(CLEAR), button()], active=False),
    ])


# ---- warehouse ----

def slot(n, x):
    children = [
        node("Image", [rt((0, 0), (180, 180)), image(WHITE, quality_frame()), button()]),
        node("BGImage", [rt((0, 0), (180, 180)), image(WHITE, PICS + "SupportEquips/EquippedWhiteChoosed_Icon.png", raycast=False)], active=False),
        node("root", [rt((0, 0), (128, 128)), image(WHITE, weapon_pic(), raycast=False)], active=False),
        node("IconBorder", [rt((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
        node("Element", [rt((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
    ]
    if n == 2:
        children.append(node("Icon", [rt((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/SecondWeapon_Icon.png", raycast=False)]))
    return node(f"Equips{n}", [rt((x, -10), (180, 180), (0.5, 1), pivot=(0.5, 1))], children)


def figure_row(name, y, label, value_name, label_key=None):
    label_comp = ltext(label_key, 32, "MiddleLeft", LABEL) if label_key else text("", 32, "MiddleLeft", LABEL)
    return node(name, [rt((40, y), (440, 50), (0, 1), pivot=(0, 1))], [
        node(label, [rt((0, 0), (280, 50), (0, 0.5), pivot=(0, 0.5)), label_comp]),
        node(value_name, [rt((0, 0), (160, 50), (1, 0.5), pivot=(1, 0.5)), text("", 36, "MiddleRight", "#FFE085FF")]),
    ])


def bar(name, y, key, fill_name, perc_name, color):
    return node(name, [rt((520, y), (480, 50), (0, 1), pivot=(0, 1))], [
        node("Label", [rt((0, 0), (120, 50), (0, 0.5), pivot=(0, 0.5)), ltext(key, 30, "MiddleLeft", LABEL)]),
        node("Slider", [rt((110, 0), (170, 22), (0, 0.5), pivot=(0, 0.5)), image("#0A1830FF", raycast=False)], [
            node(fill_name, [full(), image(color, raycast=False, type="Filled", fillMethod="Horizontal", fillAmount=1)])]),
        node(perc_name, [rt((0, 0), (190, 50), (1, 0.5), pivot=(1, 0.5)), text("", 26, "MiddleRight")]),
    ])


def warehouse_item():
    return node("Item", [rt((0, 0), (200, 200), (0, 1))], [
        node("Image", [rt((0, 0), (180, 180)), image(WHITE, quality_frame(), raycast=False)]),
        node("Choose", [rt((0, 0), (180, 180)), image(WHITE, PICS + "SupportEquips/EquippedWhiteChoosed_Icon.png", raycast=False)], active=False),
        node("root", [rt((0, 0), (128, 128)), image(WHITE, weapon_pic(), raycast=False)]),
        node("IconBorder", [rt((6, -6), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
        node("Icon", [rt((-4, 4), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
        node("Element", [rt((-4, -4), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
        node("CantUse", [rt((0, 10), (170, 40), (0.5, 0), pivot=(0.5, 0)), image("#7A1F2AE6", raycast=False)],
             [node("Label", [full(), ltext("[Warehouse.CantUse]", 24, color="#FFD0D0FF")])], active=False),
        node("up", [rt((-8, -50), (40, 40), (1, 1), pivot=(1, 1)), text("\u25B2", 34, "MiddleCenter", "#52D98AFF")], active=False),
        node("Button", [full(), image(CLEAR), button()]),
    ])


def warehouse():
    equips = node("Equips", [rt((0, -580), (0, 270), (0, 1), (1, 1), (0.5, 1)), {"$type": "WarehouseGroupBaseEquips"}],
                  [slot(1, -400), slot(2, -200), slot(3, 0), slot(4, 200), slot(5, 400),
                   node("GradeLabel", [rt((-10, -206), (300, 50), (0.5, 1), pivot=(1, 1)), ltext("[Warehouse.Grade]", 32, "MiddleRight", LABEL)]),
                   node("Grade", [rt((10, -206), (300, 50), (0.5, 1), pivot=(0, 1)), text("", 40, "MiddleLeft")])])
    figures = node("AttackValue", [rt((0, -860), (-60, 210), (0, 1), (1, 1), (0.5, 1)), image(PANEL, raycast=False),
                                   {"$type": "WarehouseGroupBaseAttackValue"}], [
        figure_row("Main", -20, "Label", "MainWP", "[Warehouse.MainAtk]"),
        figure_row("Vice", -80, "Text", "ViceWP"),
        figure_row("WingMan", -140, "Text", "WinManWP"),
        bar("Health", -20, "[Warehouse.HP]", "Fill_H", "HealthPerc", "#52D98AFF"),
        bar("Shield", -80, "[Warehouse.Shield]", "Fill_S", "ShieldPerc", "#3FA6F0FF"),
        label_button("Button", "[Warehouse.Figures]", (-30, 16), (300, 70), "#1F4E86FF", (1, 0), (1, 0), font=30),
    ])
    weapons = node("Weapons", [full(), {"$type": "WarehouseGroupDynamicContentWeapons"}], [
        label_button("Close", "[Common.Close]", (-40, -60), (220, 100), RED_BTN, (1, 1), (1, 1)),
        node("Buttons", [rt((-40, 770), (260, 80), (1, 0), pivot=(1, 0))], [
            label_button("Order", "[Warehouse.Sort]", (0, 0), (260, 80), "#1F4E86FF", font=34)]),
        node("BagLabel", [rt((40, 770), (500, 80), (0, 0), pivot=(0, 0)), ltext("[Warehouse.Bag]", 38, "MiddleLeft", LABEL)]),
        node("Viewport", [rt((0, 30), (-60, 720), (0, 0), (1, 0), (0.5, 0)), image(PANEL), {"$type": "RectMask2D"}], [
            node("Content", [rt((70, -20), (880, 0), (0, 1), pivot=(0, 1))], [warehouse_item()])]),
    ])
    return node("Warehouse", [full(), image("#071226FF"), {"$type": "Warehouse"}], [
        node("Title", [rt((0, -40), (600, 100), (0.5, 1), pivot=(0.5, 1)), ltext("[Warehouse.Title]", 60)]),
        node("RawImage", [rt((0, -150), (-60, 410), (0, 1), (1, 1), (0.5, 1)), {"$type": "RawImage", "color": "#1A3560FF"}, button()], [
            node("Text", [rt((0, 20), (0, 50), (0, 0), (1, 0), (0.5, 0)), ltext("[Warehouse.PreviewTip]", 28, color=LABEL)])]),
        equips, figures, weapons,
    ])


# ---- war supply ----

def odds_text(name, x, color):
    return node(name, [rt((x, -100), (170, 50), (0.5, 1), pivot=(0.5, 1)), text("", 34, "MiddleCenter", color)])


def odds_label(name, x, color):
    return node(name + "Label", [rt((x, -60), (170, 40), (0.5, 1), pivot=(0.5, 1)),
                                 ltext(f"[WarSupply.{name}]", 26, "MiddleCenter", color)])


QUALITY_TEXT = [("White", "#C9D3E0FF"), ("Blue", "#3FA6F0FF"), ("Purple", "#A463E8FF"), ("Orange", "#FF9A3CFF"), ("Red", "#FF4D5EFF")]


def goods_card(n, x):
    return node(f"Content{n}", [rt((x, -300), (290, 520), (0.5, 1), pivot=(0.5, 1)), image(PANEL_LIGHT, raycast=False)], [
        node("Border", [rt((0, -30), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame(), raycast=False)]),
        node("Pic", [rt((0, -56), (128, 128), (0.5, 1), pivot=(0.5, 1)), image(WHITE, PICS + "SupportEquips/ui_supply_box.png", raycast=False)]),
        node("IconBorder", [rt((51, -26), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
        node("Icon", [rt((-51, -154), (52, 52), (1, 1), pivot=(1, 1)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
        node("Element", [rt((-51, -34), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
        node("Name", [rt((0, -222), (270, 56), (0.5, 1), pivot=(0.5, 1)), text("", 34)]),
        label_button("Detail", "[WarSupply.Detail]", (0, -290), (220, 70), "#1F4E86FF", (0.5, 1), (0.5, 1), font=30),
        node("Buy", [rt((0, 30), (240, 96), (0.5, 0), pivot=(0.5, 0)), image(WHITE, PICS + "Buttons/button_Ages.png"), button()], [
            money_icon("Image", (48, 0), (0, 0.5)),
            node("Text", [rt((20, 0), (140, 70)), text("", 40, "MiddleCenter", GOLD)])]),
        node("NotBuy", [rt((0, 60), (260, 60), (0.5, 0), pivot=(0.5, 0)), ltext("[WarSupply.NotBuy]", 32, color=LABEL)], active=False),
        node("CantUse", [rt((0, -370), (260, 44), (0.5, 1), pivot=(0.5, 1)), image("#7A1F2AE6", raycast=False)],
             [node("Label", [full(), ltext("[Warehouse.CantUse]", 24, color="#FFD0D0FF")])], active=False),
    ])


def level_column(side, x):
    p = "C_" if side == "Curr" else "N_"
    rows = [node("Curr", [rt((0, -10), (300, 70), (0.5, 1), pivot=(0.5, 1)), text("", 56, "MiddleCenter", GOLD)]),
            node(p + "Num", [rt((0, -90), (340, 50), (0.5, 1), pivot=(0.5, 1))], [
                node("Label", [rt((0, 0), (200, 50), (0, 0.5), pivot=(0, 0.5)), ltext("[WarSupply.Slots]", 28, "MiddleLeft", LABEL)]),
                node("Num", [rt((0, 0), (120, 50), (1, 0.5), pivot=(1, 0.5)), text("", 32, "MiddleRight")])])]
    for i, (q, color) in enumerate(QUALITY_TEXT):
        rows.append(node(p + q, [rt((0, -150 - 56 * i), (340, 50), (0.5, 1), pivot=(0.5, 1))], [
            node("Label", [rt((0, 0), (200, 50), (0, 0.5), pivot=(0, 0.5)), ltext(f"[WarSupply.{q}]", 28, "MiddleLeft", color)]),
            node("Num", [rt((0, 0), (160, 50), (1, 0.5), pivot=(1, 0.5)), text("", 32, "MiddleRight", color)])]))
    return node(side, [rt((x, -120), (360, 460), (0.5, 1), pivot=(0.5, 1))], rows)


def notice_dim(name, panel, size, children):
    return node(name, [full(), image(DIM)], [node(panel, [rt((0, 0), size), image(PANEL)], children)], active=False)


def compare_card(name, x, key):
    return node(name, [rt((x, -170), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame()), button()], [
        node("Pic", [rt((0, 0), (128, 128)), image(WHITE, weapon_pic(), raycast=False)]),
        node("IconBorder", [rt((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
        node("Icon", [rt((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
        node("Element", [rt((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
        node("Name", [rt((0, -10), (320, 56), (0.5, 0), pivot=(0.5, 1)), text("", 34)]),
        node("Tag", [rt((0, 10), (200, 44), (0.5, 1), pivot=(0.5, 0)), ltext(key, 28, color=LABEL)]),
    ])


def war_supply():
    goods = node("Weapons", [full(), {"$type": "BeforeWarSupplyGroupBaseBGWeapons"}], [
        node("Viewport", [full()], [
            node("Content", [full(), {"$type": "Animator", "controller": {"$ref": "Assets/Resource/UIForm/Anim/WarSupplyGoods.controller"}}],
                 [goods_card(1, -310), goods_card(2, 0), goods_card(3, 310)])]),
        node("Reflesh", [rt((0, 40), (360, 100), (0.5, 0), pivot=(0.5, 0)), image("#1F4E86FF"), button()], [
            node("Label", [rt((30, 0), (200, 100), (0, 0.5), pivot=(0, 0.5)), ltext("[WarSupply.Refresh]", 36, "MiddleLeft")]),
            money_icon("Icon", (-120, 0), (1, 0.5)),
            node("Num", [rt((-20, 0), (80, 100), (1, 0.5), pivot=(1, 0.5)), text("30", 38, "MiddleRight", "#FFBF33FF")])]),
        node("NoGoodsTip", [rt((0, -850), (900, 60), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.NoGoods]", 34, color=LABEL)], active=False),
    ])
    current = node("CurrLevel", [rt((0, -420), (980, 150), (0.5, 1), pivot=(0.5, 1))], [
        node("Label", [rt((40, 0), (300, 56), (0, 1), pivot=(0, 1)), ltext("[WarSupply.Level]", 36, "MiddleLeft", LABEL)]),
        node("Text", [rt((250, 0), (100, 56), (0, 1), pivot=(0, 1)), text("", 44, "MiddleLeft", GOLD)]),
    ] + [odds_label(q, -360 + 180 * i, c) for i, (q, c) in enumerate(QUALITY_TEXT)]
      + [odds_text(q, -360 + 180 * i, c) for i, (q, c) in enumerate(QUALITY_TEXT)])
    level_up = node("LevelUp", [rt((-70, -410), (240, 76), (1, 1), pivot=(1, 1))], [
        node("LevelUp", [full(), image("#D9962AFF"), button()], [
            node("Max", [full(), ltext("[WarSupply.Max]", 34)], active=False),
            node("NotMax", [full()], [node("Label", [full(), ltext("[WarSupply.LevelUp]", 34)]),
                                      node("Point", [rt((-6, -6), (24, 24), (1, 1), pivot=(1, 1)), image("#FF3B3BFF", raycast=False)], active=False)])])])
    panel = node("LevelUpConfirm", [full(), image(DIM), {"$type": "BeforeWarSupplyGroupBaseLevelUpConfirm"}], [
        node("Panel", [rt((0, 0), (900, 900)), image(PANEL)], [
            node("Title", [rt((0, -30), (800, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.LevelUpTitle]", 48)]),
            node("Arrow", [rt((0, -150), (80, 80), (0.5, 1), pivot=(0.5, 1)), text("\u25B6", 48, "MiddleCenter", GOLD)])]),
        node("Curr", [rt((-220, 330), (360, 460), (0.5, 0.5), pivot=(0.5, 1))], level_column("Curr", 0)["children"]),
        node("Next", [rt((220, 330), (360, 460), (0.5, 0.5), pivot=(0.5, 1))], level_column("Next", 0)["children"]),
        node("Currency", [rt((0, -200), (400, 60))], [
            money_icon("Icon", (-110, 0)),
            node("Num", [rt((40, 0), (220, 60)), text("", 40, "MiddleLeft", GOLD)])]),
        label_button("DownTrainBtn", "[WarSupply.LevelUp]", (-190, -320), (320, 100), "#D9962AFF"),
        label_button("LeaveConfirm", "[Common.Close]", (190, -320), (320, 100), "#1F4E86FF"),
    ], active=False)
    buy_tip = notice_dim("BuyTip", "BuyBG", (760, 720), [
        node("Title", [rt((0, -30), (700, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.Bought]", 46, color=GOLD)]),
        node("Border", [rt((0, -120), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame()), button()], [
            node("IconBorder", [rt((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
            node("Image", [rt((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
            node("Element", [rt((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False)]),
        node("Pic", [rt((0, -146), (128, 128), (0.5, 1), pivot=(0.5, 1)), image(WHITE, weapon_pic(), raycast=False)]),
        node("Name", [rt((0, -320), (700, 60), (0.5, 1), pivot=(0.5, 1)), text("", 40)]),
        node("Type", [rt((0, -390), (700, 50), (0.5, 1), pivot=(0.5, 1)), text("", 30, "MiddleCenter", LABEL)]),
        node("Cost", [rt((30, -450), (160, 56), (0.5, 1), pivot=(0.5, 1)), text("", 40, "MiddleLeft")], [
            money_icon("Image", (-36, 0), (0, 0.5))]),
        label_button("Confirm", "[Common.Confirm]", (0, 40), (300, 100), CYAN_BTN, (0.5, 0), (0.5, 0)),
    ])
    change_tip = notice_dim("ChangeTip", "ChangeBG", (900, 860), [
        node("Title", [rt((0, -20), (820, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.CompareTitle]", 40, color=GOLD)]),
        compare_card("New", -220, "[WarSupply.NewWeapon]"),
        compare_card("Old", 220, "[WarSupply.OldWeapon]"),
        node("Arrow", [rt((0, -220), (80, 80), (0.5, 1), pivot=(0.5, 1)), text("\u21C4", 56, "MiddleCenter", GOLD)]),
        node("Toggle", [rt((-200, 180), (60, 60), (0.5, 0), pivot=(0.5, 0)), image("#2A4E80FF"),
                        {"$type": "Toggle", "graphic": {"$path": "ChangeTip/ChangeBG/Toggle/Check", "$component": "Image"}}], [
            node("Check", [rt((0, 0), (40, 40)), image("#52D98AFF", raycast=False)]),
            node("Label", [rt((50, 0), (440, 60), (1, 0.5), pivot=(0, 0.5)), ltext("[WarSupply.DontAsk]", 30, "MiddleLeft", LABEL)])]),
        label_button("Yes", "[WarSupply.Replace]", (-200, 40), (320, 100), "#D9962AFF", (0.5, 0), (0.5, 0)),
        label_button("No", "[WarSupply.Keep]", (200, 40), (320, 100), "#1F4E86FF", (0.5, 0), (0.5, 0)),
    ])
    destroy_tip = notice_dim("DestoryTip", "DestoryBG", (760, 640), [
        node("Title", [rt((0, -30), (700, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.Dropped]", 44, color=GOLD)]),
        node("Border", [rt((0, -120), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame()), button()], [
            node("IconBorder", [rt((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
            node("Image", [rt((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
            node("Element", [rt((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False)]),
        node("New", [rt((0, -146), (128, 128), (0.5, 1), pivot=(0.5, 1)), image(WHITE, weapon_pic()), button()]),
        node("Name", [rt((0, -330), (700, 110), (0.5, 1), pivot=(0.5, 1)), text("", 34, "MiddleCenter", WHITE, horizontalOverflow="Wrap")]),
        label_button("Confirm", "[Common.Confirm]", (0, 40), (300, 100), CYAN_BTN, (0.5, 0), (0.5, 0)),
    ])
    return node("BeforeWarSupply", [full(), image(DIM), {"$type": "BeforeWarSupply"}], [
        node("BG", [rt((0, -40), (1000, 1400)), image(PANEL)], [
            node("Title", [rt((0, -30), (800, 80), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.Title]", 56, color=GOLD)]),
            node("Box", [rt((40, -20), (110, 110), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_supply_box.png", raycast=False)]),
            goods]),
        current, level_up,
        label_button("Close", "[Common.Close]", (-40, -60), (220, 100), RED_BTN, (1, 1), (1, 1)),
        panel, buy_tip, change_tip, destroy_tip,
    ])


# ---- buy confirmation ----

def money_row(name, y, key, icon=True):
    children = [node("Label", [rt((0, 0), (260, 56), (0, 0.5), pivot=(0, 0.5)), ltext(key, 32, "MiddleLeft", LABEL)])]
    if icon:
        children.append(money_icon("Icon", (-180, 0), (1, 0.5)))
    children.append(node("Text", [rt((0, 0), (140, 56), (1, 0.5), pivot=(1, 0.5)), text("", 38, "MiddleRight")]))
    return node(name, [rt((0, y), (560, 56), (0.5, 1), pivot=(0.5, 1))], children)


def confirm_buy():
    return node("ConfirmBuy", [full(), image(DIM), {"$type": "ConfirmBuy"}], [
        node("Confirm", [rt((0, 0), (800, 1000)), image(PANEL)], [
            node("Title", [rt((0, -30), (700, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[ConfirmBuy.Title]", 48, color=GOLD)]),
            node("W_Border", [rt((0, -120), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame()), button()], [
                node("IconBorder", [rt((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
                node("Element", [rt((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
                node("Image", [rt((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)])]),
            node("Border", [rt((0, -120), (180, 180), (0.5, 1), pivot=(0.5, 1)), image("#16305AFF", raycast=False)], active=False),
            node("Pic", [rt((0, -146), (128, 128), (0.5, 1), pivot=(0.5, 1)), image(WHITE, weapon_pic(), raycast=False)], [
                node("Num", [rt((0, 0), (120, 40), (1, 0), pivot=(1, 0)), text("", 30, "MiddleRight")])]),
            node("Name", [rt((0, -320), (700, 60), (0.5, 1), pivot=(0.5, 1)), text("", 42)]),
            money_row("Price", -410, "[ConfirmBuy.Price]"),
            node("Current", [rt((0, -480), (560, 56), (0.5, 1), pivot=(0.5, 1))], [
                node("Label", [rt((0, 0), (260, 56), (0, 0.5), pivot=(0, 0.5)), ltext("[ConfirmBuy.Quantity]", 32, "MiddleLeft", LABEL)]),
                node("Text", [rt((0, 0), (140, 56), (1, 0.5), pivot=(1, 0.5)), text("1", 38, "MiddleRight")])]),
            node("Quantity", [rt((0, -480), (560, 56), (0.5, 1), pivot=(0.5, 1))], [
                node("Minus", [rt((-180, 0), (60, 56), (1, 0.5)), image("#1F4E86FF"), button(), {"$type": "EventTrigger"}],
                     [node("Label", [full(), text("-", 40)])], active=False),
                node("Add", [rt((30, 0), (60, 56), (1, 0.5)), image("#1F4E86FF"), button(), {"$type": "EventTrigger"}],
                     [node("Label", [full(), text("+", 40)])], active=False)]),
            money_row("Hold", -550, "[ConfirmBuy.Hold]"),
            money_row("Total", -620, "[ConfirmBuy.Total]"),
            label_button("Buy", "[ConfirmBuy.Buy]", (-170, 50), (300, 110), "#D9962AFF", (0.5, 0), (0.5, 0)),
            label_button("Cancel", "[ConfirmBuy.Cancel]", (170, 50), (300, 110), "#1F4E86FF", (0.5, 0), (0.5, 0)),
        ]),
    ])


def controllers(root):
    import json
    anim = os.path.join(root, "Assets", "Resource", "UIForm", "Anim")
    os.makedirs(anim, exist_ok=True)
    files = {
        "DetailNow.controller": {"name": "DetailNow", "default": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 0.1, "loop": False, "curves": [{"property": "alpha", "keys": [[0, 1], [0.1, 1]]}]}},
            {"name": "Now", "clip": {"length": 0.25, "loop": False, "curves": [{"property": "alpha", "keys": [[0, 0.3], [0.25, 1]]}]}}]},
        "WarSupplyGoods.controller": {"name": "WarSupplyGoods", "default": "In", "states": [
            {"name": "In", "clip": {"length": 0.3, "loop": False, "curves": [{"property": "alpha", "keys": [[0, 0], [0.3, 1]]}]}},
            {"name": "Transition", "clip": {"length": 0.5, "loop": False, "curves": [{"property": "alpha", "keys": [[0, 1], [0.25, 0.1], [0.5, 1]]}]}}]},
    }
    for name, body in files.items():
        with open(os.path.join(anim, name), "w", encoding="utf-8") as f:
            json.dump(body, f, indent=1)
            f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    controllers(root)
    write(root, "Details", details())
    write(root, "Warehouse", warehouse())
    write(root, "BeforeWarSupply", war_supply())
    write(root, "ConfirmBuy", confirm_buy())


if __name__ == "__main__":
    main()
