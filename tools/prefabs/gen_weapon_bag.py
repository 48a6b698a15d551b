#!/usr/bin/env python3
"""Writes the weapon-bag templates: Details.prefab (weapon detail window), Warehouse.prefab,
BeforeWarSupply.prefab (war supply) and ConfirmBuy.prefab (buy confirmation).

Usage: tools/prefabs/gen_weapon_bag.py [CONTENT_DIR]
"""
import os
import sys

from nodes import PICS, WHITE, box, button, fill, image, ltext, node, text, write_form, write_json

PANEL = "#0E1F3AF5"
PANEL_LIGHT = "#16305AFF"
DIM = "#040A16D9"
LABEL = "#9FC3E8FF"
GOLD = "#FFD24AFF"
CYAN_BTN = "#2BA8E0FF"
RED_BTN = "#C0392BFF"
CLEAR = "#FFFFFF00"


def label_button(name, key, pos, size, color=CYAN_BTN, amin=(0.5, 0.5), pivot=(0.5, 0.5), font=40, active=True,
                 extra=()):
    return node(name, [box(pos, size, amin, pivot=pivot), image(color), button()],
                [node("Label", [fill(), ltext(key, font)])] + list(extra), active)


def quality_frame(q="White"):
    return PICS + f"SupportEquips/Equipped{q}_Icon.png"


def weapon_pic(n=1):
    return PICS + f"EquipsIcon/Weapon_{n}.png"


def money_icon(name, pos, amin=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A money icon: the setters give it the sprite's native 128, shown at a third of that."""
    return node(name, [box(pos, (128, 128), amin, pivot=pivot), image(WHITE, PICS + "Money/AgesGold.png", raycast=False)],
                scale=0.36)


DETAIL_WIDTH = 500


def weapon_card(name, pos, amin=(0.5, 0.5), pivot=(0.5, 0.5), clickable=False, extra=(), pic=True, icon="Icon"):
    """A 180 quality frame with the picture, the quality corner, the type icon and the element."""
    comps = [box(pos, (180, 180), amin, pivot=pivot), image(WHITE, quality_frame())]
    if clickable:
        comps.append(button())
    children = []
    if pic:
        children.append(node("Pic", [box((0, 0), (128, 128), anchor=(0.5, 0.5)), image(WHITE, weapon_pic(), raycast=False)]))
    children += [node("IconBorder", [box((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
                 node(icon, [box((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
                 node("Element", [box((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, PICS + "SupportEquips/Element/Fire.png", raycast=False)], active=False)]
    return node(name, comps, children + list(extra))


def list_content(item, spacing=6, indent=0):
    layout = {"$type": "VerticalLayoutGroup", "spacing": spacing}
    if indent:
        layout["padding"] = [indent, 0, 0, 0]
    return node("Content", [box((0, 0), (0, 0), (0, 1), amax=(1, 1), pivot=(0.5, 1)), layout,
                            {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [item])


def main_item():
    return node("item", [box((0, 0), (460, 50), (0, 1), pivot=(0, 1)), text("", 30, align="MiddleLeft", color=LABEL)], [
        node("Num", [box((-70, 0), (200, 50), (1, 0.5), pivot=(1, 0.5)), text("", 32, align="MiddleRight", color="#FFE085FF")]),
        node("Element", [box((-6, 0), (40, 40), (1, 0.5), pivot=(1, 0.5)), image(WHITE, raycast=False)], active=False),
        node("Up", [box((-36, 0), (30, 40), (1, 0.5), pivot=(0.5, 0.5)), text("\u25B2", 28, align="MiddleCenter", color="#52D98AFF")], active=False),
        node("Down", [box((-36, 0), (30, 40), (1, 0.5), pivot=(0.5, 0.5)), text("\u25BC", 28, align="MiddleCenter", color="#FF5A5AFF")], active=False),
    ])


def second_item():
    return node("item", [box((0, 0), (460, 46), (0, 1), pivot=(0, 1)),
                         text("", 28, align="MiddleLeft", color=WHITE, horizontalOverflow="Wrap")], [
        node("Image", [box((-26, 0), (36, 36), (0, 0.5), pivot=(0.5, 0.5)), image(WHITE, raycast=False)])])


def bullet_item():
    return node("item", [box((0, 0), (460, 56), (0, 1), pivot=(0, 1)), text("", 30, align="MiddleLeft", color="#7FDBFFFF")], [
        node("Button", [box((0, 0), (150, 48), (1, 0.5), pivot=(1, 0.5)), image("#1F4E86FF"), button()],
             [node("Label", [fill(), ltext("[Details.SkillTip]", 26)])])])


def detail_pane(side, x, tip_name):
    """One pane of the detail window; `side` is "Choose" or "Now"."""
    width = DETAIL_WIDTH - 40
    comps = [box((x, 450), (DETAIL_WIDTH, 1100), pivot=(0.5, 1), anchor=(0.5, 0.5)),
             image(WHITE, PICS + "SupportEquips/Detail_White.png")]
    if side == "Now":
        comps.append({"$type": "Animator", "controller": {"$ref": "Assets/Resource/UIForm/Anim/DetailNow.controller"}})
    base = node("BaseInfo_" + side, [box((0, -20), (-40, 200), (0, 1), amax=(1, 1), pivot=(0.5, 1))], [
        weapon_card("Border", (10, -14), (0, 1), pivot=(0, 1)),
        node("nick", [box((200, -14), (260, 56), (0, 1), pivot=(0, 1)), text("", 40, align="MiddleLeft")]),
        node("region", [box((200, -72), (260, 40), (0, 1), pivot=(0, 1)), text("", 28, align="MiddleLeft", color=LABEL)]),
    ])
    children = [
        base,
        node("PingFenText", [box((220, -132), (260, 40), (0, 1), pivot=(0, 1)), text("", 30, align="MiddleLeft", color=GOLD)]),
        node("PriceText", [box((220, -172), (260, 40), (0, 1), pivot=(0, 1)), text("", 28, align="MiddleLeft", color="#C9EDF1FF")]),
    ]
    if side == "Choose":
        children.append(node("CantUseTip", [box((0, -226), (width, 44), (0.5, 1), pivot=(0.5, 1)), image("#7A1F2AE6", raycast=False)],
                             [node("Label", [fill(), ltext("[Details.CantUse]", 26, color="#FFD0D0FF")])], active=False))
    children.append(node("MainInfo_" + side, [box((0, -276), (-40, 300), (0, 1), amax=(1, 1), pivot=(0.5, 1)),
                                               {"$type": "DetailsGroupDynamicContentChooseMainInfo_Choose" if side == "Choose"
                                                else "DetailsGroupDynamicContentNowMainInfo_Now"}],
                         [list_content(main_item())]))
    second_type = f"DetailsGroupDynamicContentInfos_{side}SecondInfo"
    bullet_type = f"DetailsGroupDynamicContentInfos_{side}BulletInfo"
    # The pane is as tall as the block's lists and flavour plus 600: the block starts a little
    # higher than that so that the flavour keeps a margin above the pane's bottom edge.
    infos = node("Infos_" + side, [box((0, -576), (-40, 480), (0, 1), amax=(1, 1), pivot=(0.5, 1)),
                                    {"$type": "VerticalLayoutGroup", "spacing": 0}], [
        node("SecondInfo", [box((0, 0), (width, 0), (0, 1), pivot=(0, 1)), {"$type": second_type}],
             # Indented so that each row's icon, left of its text, stays inside the pane.
             [list_content(second_item(), indent=44)]),
        node("BulletInfo", [box((0, 0), (width, 0), (0, 1), pivot=(0, 1)), {"$type": bullet_type}],
             [list_content(bullet_item())]),
        node("MiracleInfo", [box((0, 0), (width, 80), (0, 1), pivot=(0, 1))], [
            node("Text", [box((0, 0), (-32, 80), (0, 1), amax=(1, 1), pivot=(0.5, 1)),
                          text("", 26, align="UpperLeft", color="#8FB3D9FF", horizontalOverflow="Wrap", verticalOverflow="Overflow"),
                          {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])]),
    ])
    children.append(infos)
    if side == "Choose":
        children.append(node("MakeInfo", [box((0, -16), (width, 110), (0.5, 0), pivot=(0.5, 1))], [
            node("EquipBtn", [fill(), image(CYAN_BTN), button()],
                 [node("Text", [fill(), text("", 44)])])]))
    else:
        children.append(node("Tag", [box((-16, -16), (150, 44), (1, 1), pivot=(1, 1)), image("#2E8C6AE6", raycast=False)],
                             [node("Label", [fill(), ltext("[Details.Equipped]", 26)])]))
        children.append(node("StateChange", [box((0, -16), (width, 110), (0.5, 0), pivot=(0.5, 1)), image("#6B4FC8FF"), button()],
                             [node("Label", [fill(), ltext("[Details.SwitchWingman]", 40)])], active=False))
    children.append(node(tip_name, [box((0, -560), (width, 220), (0.5, 1), pivot=(0.5, 1)), image("#081428F7", raycast=False)],
                         [node("Text", [box((0, 0), (-30, -30), (0, 0), amax=(1, 1)),
                                        text("", 28, align="UpperLeft", color=WHITE, horizontalOverflow="Wrap")])], active=False))
    return node(side, comps, children, active=(side == "Choose"))


def details():
    return node("Details", [fill(), image(DIM), {"$type": "Details"}], [
        detail_pane("Choose", 0, "BulletTip"),
        detail_pane("Now", 260, "NBulletTip"),
        label_button("CloseBtn", "[Common.Close]", (-40, -230), (220, 100), RED_BTN, (1, 1), (1, 1)),
        node("BulletEffect", [fill(), image(CLEAR), button()], active=False),
    ])


# ---- warehouse ----

def slot(n, x):
    children = [
        node("Image", [box((0, 0), (180, 180), anchor=(0.5, 0.5)), image(WHITE, quality_frame()), button()]),
        node("BGImage", [box((0, 0), (180, 180), anchor=(0.5, 0.5)), image(WHITE, PICS + "SupportEquips/EquippedWhiteChoosed_Icon.png", raycast=False)], active=False),
        node("root", [box((0, 0), (128, 128), anchor=(0.5, 0.5)), image(WHITE, weapon_pic(), raycast=False)], active=False),
        node("IconBorder", [box((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
        node("Element", [box((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
    ]
    if n == 2:
        children.append(node("Icon", [box((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/SecondWeapon_Icon.png", raycast=False)]))
    return node(f"Equips{n}", [box((x, -10), (180, 180), (0.5, 1), pivot=(0.5, 1))], children)


def figure_row(name, y, label, value_name, label_key=None):
    label_comp = ltext(label_key, 32, align="MiddleLeft", color=LABEL) if label_key else text("", 32, align="MiddleLeft", color=LABEL)
    return node(name, [box((40, y), (440, 50), (0, 1), pivot=(0, 1))], [
        node(label, [box((0, 0), (280, 50), (0, 0.5), pivot=(0, 0.5)), label_comp]),
        node(value_name, [box((0, 0), (160, 50), (1, 0.5), pivot=(1, 0.5)), text("", 36, align="MiddleRight", color="#FFE085FF")]),
    ])


def bar(name, y, key, fill_name, perc_name, color):
    return node(name, [box((520, y), (480, 50), (0, 1), pivot=(0, 1))], [
        node("Label", [box((0, 0), (120, 50), (0, 0.5), pivot=(0, 0.5)), ltext(key, 30, align="MiddleLeft", color=LABEL)]),
        node("Slider", [box((110, 0), (170, 22), (0, 0.5), pivot=(0, 0.5)), image("#0A1830FF", raycast=False)], [
            node(fill_name, [fill(), image(color, raycast=False, type="Filled", fillMethod="Horizontal", fillAmount=1)])]),
        node(perc_name, [box((0, 0), (190, 50), (1, 0.5), pivot=(1, 0.5)), text("", 26, align="MiddleRight")]),
    ])


def warehouse_item():
    return node("Item", [box((0, 0), (200, 200), (0, 1))], [
        node("Image", [box((0, 0), (180, 180), anchor=(0.5, 0.5)), image(WHITE, quality_frame(), raycast=False)]),
        node("Choose", [box((0, 0), (180, 180), anchor=(0.5, 0.5)), image(WHITE, PICS + "SupportEquips/EquippedWhiteChoosed_Icon.png", raycast=False)], active=False),
        node("root", [box((0, 0), (128, 128), anchor=(0.5, 0.5)), image(WHITE, weapon_pic(), raycast=False)]),
        node("IconBorder", [box((6, -6), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
        node("Icon", [box((-4, 4), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
        node("Element", [box((-4, -4), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
        node("CantUse", [box((0, 10), (170, 40), (0.5, 0), pivot=(0.5, 0)), image("#7A1F2AE6", raycast=False)],
             [node("Label", [fill(), ltext("[Warehouse.CantUse]", 24, color="#FFD0D0FF")])], active=False),
        node("up", [box((-8, -50), (40, 40), (1, 1), pivot=(1, 1)), text("\u25B2", 34, align="MiddleCenter", color="#52D98AFF")], active=False),
        node("Button", [fill(), image(CLEAR), button()]),
    ])


def warehouse():
    equips = node("Equips", [box((0, -580), (0, 270), (0, 1), amax=(1, 1), pivot=(0.5, 1)), {"$type": "WarehouseGroupBaseEquips"}],
                  [slot(1, -400), slot(2, -200), slot(3, 0), slot(4, 200), slot(5, 400),
                   node("GradeLabel", [box((-10, -206), (300, 50), (0.5, 1), pivot=(1, 1)), ltext("[Warehouse.Grade]", 32, align="MiddleRight", color=LABEL)]),
                   node("Grade", [box((10, -206), (300, 50), (0.5, 1), pivot=(0, 1)), text("", 40, align="MiddleLeft")])])
    figures = node("AttackValue", [box((0, -860), (-60, 210), (0, 1), amax=(1, 1), pivot=(0.5, 1)), image(PANEL, raycast=False),
                                   {"$type": "WarehouseGroupBaseAttackValue"}], [
        figure_row("Main", -20, "Label", "MainWP", "[Warehouse.MainAtk]"),
        figure_row("Vice", -80, "Text", "ViceWP"),
        figure_row("WingMan", -140, "Text", "WinManWP"),
        bar("Health", -20, "[Warehouse.HP]", "Fill_H", "HealthPerc", "#52D98AFF"),
        bar("Shield", -80, "[Warehouse.Shield]", "Fill_S", "ShieldPerc", "#3FA6F0FF"),
        label_button("Button", "[Warehouse.Figures]", (-30, 16), (300, 70), "#1F4E86FF", (1, 0), (1, 0), font=30),
    ])
    weapons = node("Weapons", [fill(), {"$type": "WarehouseGroupDynamicContentWeapons"}], [
        label_button("Close", "[Common.Close]", (-40, -60), (220, 100), RED_BTN, (1, 1), (1, 1)),
        node("Buttons", [box((-40, 770), (260, 80), (1, 0), pivot=(1, 0))], [
            label_button("Order", "[Warehouse.Sort]", (0, 0), (260, 80), "#1F4E86FF", font=34)]),
        node("BagLabel", [box((40, 770), (500, 80), (0, 0), pivot=(0, 0)), ltext("[Warehouse.Bag]", 38, align="MiddleLeft", color=LABEL)]),
        node("Viewport", [box((0, 30), (-60, 720), (0, 0), amax=(1, 0), pivot=(0.5, 0)), image(PANEL), {"$type": "RectMask2D"}], [
            node("Content", [box((70, -20), (880, 0), (0, 1), pivot=(0, 1))], [warehouse_item()]),
            node("Empty", [box((0, 0), (860, 140)), ltext("[Warehouse.Empty]", 36, color=LABEL)], active=False)]),
    ])
    return node("Warehouse", [fill(), image("#071226FF"), {"$type": "Warehouse"}], [
        node("Title", [box((0, -40), (600, 100), (0.5, 1), pivot=(0.5, 1)), ltext("[Warehouse.Title]", 60)]),
        node("RawImage", [box((0, -150), (-60, 410), (0, 1), amax=(1, 1), pivot=(0.5, 1)), {"$type": "RawImage", "color": "#FFFFFFFF"}, button()], [
            # At the top, clear of the flight.
            node("Text", [box((0, -12), (0, 50), (0, 1), amax=(1, 1), pivot=(0.5, 1)), ltext("[Warehouse.PreviewTip]", 28, color=LABEL)])]),
        equips, figures, weapons,
    ])


# ---- war supply ----

def odds_text(name, x, color):
    return node(name, [box((x, -100), (170, 50), (0.5, 1), pivot=(0.5, 1)), text("", 34, align="MiddleCenter", color=color)])


def odds_label(name, x, color):
    return node(name + "Label", [box((x, -60), (170, 40), (0.5, 1), pivot=(0.5, 1)),
                                 ltext(f"[WarSupply.{name}]", 26, align="MiddleCenter", color=color)])


QUALITY_TEXT = [("White", "#C9D3E0FF"), ("Blue", "#3FA6F0FF"), ("Purple", "#A463E8FF"), ("Orange", "#FF9A3CFF"), ("Red", "#FF4D5EFF")]


def goods_card(n, x):
    return node(f"Content{n}", [box((x, -300), (290, 520), (0.5, 1), pivot=(0.5, 1)), image(PANEL_LIGHT, raycast=False)], [
        node("Border", [box((0, -30), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame(), raycast=False)]),
        node("Pic", [box((0, -56), (128, 128), (0.5, 1), pivot=(0.5, 1)), image(WHITE, PICS + "SupportEquips/ui_supply_box.png", raycast=False)]),
        node("IconBorder", [box((51, -26), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
        node("Icon", [box((-51, -154), (52, 52), (1, 1), pivot=(1, 1)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
        node("Element", [box((-51, -34), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
        node("Name", [box((0, -222), (270, 56), (0.5, 1), pivot=(0.5, 1)), text("", 34)]),
        label_button("Detail", "[WarSupply.Detail]", (0, -290), (220, 70), "#1F4E86FF", (0.5, 1), (0.5, 1), font=30),
        node("Buy", [box((0, 30), (240, 96), (0.5, 0), pivot=(0.5, 0)), image(WHITE, PICS + "Buttons/button_Ages.png"), button()], [
            money_icon("Image", (48, 0), (0, 0.5)),
            node("Text", [box((20, 0), (140, 70), anchor=(0.5, 0.5)), text("", 40, align="MiddleCenter", color=GOLD)])]),
        node("NotBuy", [box((0, 60), (260, 60), (0.5, 0), pivot=(0.5, 0)), ltext("[WarSupply.NotBuy]", 32, color=LABEL)], active=False),
        node("CantUse", [box((0, -370), (260, 44), (0.5, 1), pivot=(0.5, 1)), image("#7A1F2AE6", raycast=False)],
             [node("Label", [fill(), ltext("[Warehouse.CantUse]", 24, color="#FFD0D0FF")])], active=False),
    ])


def level_column(side, x):
    p = "C_" if side == "Curr" else "N_"
    rows = [node("Curr", [box((0, -10), (300, 70), (0.5, 1), pivot=(0.5, 1)), text("", 56, align="MiddleCenter", color=GOLD)]),
            node(p + "Num", [box((0, -90), (340, 50), (0.5, 1), pivot=(0.5, 1))], [
                node("Label", [box((0, 0), (200, 50), (0, 0.5), pivot=(0, 0.5)), ltext("[WarSupply.Slots]", 28, align="MiddleLeft", color=LABEL)]),
                node("Num", [box((0, 0), (120, 50), (1, 0.5), pivot=(1, 0.5)), text("", 32, align="MiddleRight")])])]
    for i, (q, color) in enumerate(QUALITY_TEXT):
        rows.append(node(p + q, [box((0, -150 - 56 * i), (340, 50), (0.5, 1), pivot=(0.5, 1))], [
            node("Label", [box((0, 0), (200, 50), (0, 0.5), pivot=(0, 0.5)), ltext(f"[WarSupply.{q}]", 28, align="MiddleLeft", color=color)]),
            node("Num", [box((0, 0), (160, 50), (1, 0.5), pivot=(1, 0.5)), text("", 32, align="MiddleRight", color=color)])]))
    return node(side, [box((x, -120), (360, 460), (0.5, 1), pivot=(0.5, 1))], rows)


def notice_dim(name, panel, size, children):
    return node(name, [fill(), image(DIM)], [node(panel, [box((0, 0), size, anchor=(0.5, 0.5)), image(PANEL)], children)], active=False)


def compare_card(name, x, key):
    return node(name, [box((x, -170), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame()), button()], [
        node("Pic", [box((0, 0), (128, 128), anchor=(0.5, 0.5)), image(WHITE, weapon_pic(), raycast=False)]),
        node("IconBorder", [box((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
        node("Icon", [box((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
        node("Element", [box((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
        node("Name", [box((0, -10), (320, 56), (0.5, 0), pivot=(0.5, 1)), text("", 34)]),
        node("Tag", [box((0, 10), (200, 44), (0.5, 1), pivot=(0.5, 0)), ltext(key, 28, color=LABEL)]),
    ])


def war_supply():
    goods = node("Weapons", [fill(), {"$type": "BeforeWarSupplyGroupBaseBGWeapons"}], [
        node("Viewport", [fill()], [
            node("Content", [fill(), {"$type": "Animator", "controller": {"$ref": "Assets/Resource/UIForm/Anim/WarSupplyGoods.controller"}}],
                 [goods_card(1, -310), goods_card(2, 0), goods_card(3, 310)])]),
        node("Reflesh", [box((0, 40), (360, 100), (0.5, 0), pivot=(0.5, 0)), image("#1F4E86FF"), button()], [
            node("Label", [box((30, 0), (200, 100), (0, 0.5), pivot=(0, 0.5)), ltext("[WarSupply.Refresh]", 36, align="MiddleLeft")]),
            money_icon("Icon", (-120, 0), (1, 0.5)),
            node("Num", [box((-20, 0), (80, 100), (1, 0.5), pivot=(1, 0.5)), text("30", 38, align="MiddleRight", color="#FFBF33FF")])]),
        node("NoGoodsTip", [box((0, -850), (900, 60), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.NoGoods]", 34, color=LABEL)], active=False),
    ])
    current = node("CurrLevel", [box((0, -420), (980, 150), (0.5, 1), pivot=(0.5, 1))], [
        node("Label", [box((40, 0), (300, 56), (0, 1), pivot=(0, 1)), ltext("[WarSupply.Level]", 36, align="MiddleLeft", color=LABEL)]),
        node("Text", [box((250, 0), (100, 56), (0, 1), pivot=(0, 1)), text("", 44, align="MiddleLeft", color=GOLD)]),
    ] + [odds_label(q, -360 + 180 * i, c) for i, (q, c) in enumerate(QUALITY_TEXT)]
      + [odds_text(q, -360 + 180 * i, c) for i, (q, c) in enumerate(QUALITY_TEXT)])
    level_up = node("LevelUp", [box((-70, -410), (240, 76), (1, 1), pivot=(1, 1))], [
        node("LevelUp", [fill(), image("#D9962AFF"), button()], [
            node("Max", [fill(), ltext("[WarSupply.Max]", 34)], active=False),
            node("NotMax", [fill()], [node("Label", [fill(), ltext("[WarSupply.LevelUp]", 34)]),
                                      node("Point", [box((-6, -6), (24, 24), (1, 1), pivot=(1, 1)), image("#FF3B3BFF", raycast=False)], active=False)])])])
    panel = node("LevelUpConfirm", [fill(), image(DIM), {"$type": "BeforeWarSupplyGroupBaseLevelUpConfirm"}], [
        node("Panel", [box((0, 0), (900, 900), anchor=(0.5, 0.5)), image(PANEL)], [
            node("Title", [box((0, -30), (800, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.LevelUpTitle]", 48)]),
            node("Arrow", [box((0, -150), (80, 80), (0.5, 1), pivot=(0.5, 1)), text("\u25B6", 48, align="MiddleCenter", color=GOLD)])]),
        node("Curr", [box((-220, 330), (360, 460), (0.5, 0.5), pivot=(0.5, 1))], level_column("Curr", 0)["children"]),
        node("Next", [box((220, 330), (360, 460), (0.5, 0.5), pivot=(0.5, 1))], level_column("Next", 0)["children"]),
        node("Currency", [box((0, -200), (400, 60), anchor=(0.5, 0.5))], [
            money_icon("Icon", (-110, 0)),
            node("Num", [box((40, 0), (220, 60), anchor=(0.5, 0.5)), text("", 40, align="MiddleLeft", color=GOLD)])]),
        label_button("DownTrainBtn", "[WarSupply.LevelUp]", (-190, -320), (320, 100), "#D9962AFF"),
        label_button("LeaveConfirm", "[Common.Close]", (190, -320), (320, 100), "#1F4E86FF"),
    ], active=False)
    buy_tip = notice_dim("BuyTip", "BuyBG", (760, 720), [
        node("Title", [box((0, -30), (700, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.Bought]", 46, color=GOLD)]),
        node("Border", [box((0, -120), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame()), button()], [
            node("IconBorder", [box((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
            node("Image", [box((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
            node("Element", [box((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False)]),
        node("Pic", [box((0, -146), (128, 128), (0.5, 1), pivot=(0.5, 1)), image(WHITE, weapon_pic(), raycast=False)]),
        node("Name", [box((0, -320), (700, 60), (0.5, 1), pivot=(0.5, 1)), text("", 40)]),
        node("Type", [box((0, -390), (700, 50), (0.5, 1), pivot=(0.5, 1)), text("", 30, align="MiddleCenter", color=LABEL)]),
        node("Cost", [box((30, -450), (160, 56), (0.5, 1), pivot=(0.5, 1)), text("", 40, align="MiddleLeft")], [
            money_icon("Image", (-36, 0), (0, 0.5))]),
        label_button("Confirm", "[Common.Confirm]", (0, 40), (300, 100), CYAN_BTN, (0.5, 0), (0.5, 0)),
    ])
    change_tip = notice_dim("ChangeTip", "ChangeBG", (900, 860), [
        node("Title", [box((0, -20), (820, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.CompareTitle]", 40, color=GOLD)]),
        compare_card("New", -220, "[WarSupply.NewWeapon]"),
        compare_card("Old", 220, "[WarSupply.OldWeapon]"),
        node("Arrow", [box((0, -220), (80, 80), (0.5, 1), pivot=(0.5, 1)), text("\u21C4", 56, align="MiddleCenter", color=GOLD)]),
        node("Toggle", [box((-200, 180), (60, 60), (0.5, 0), pivot=(0.5, 0)), image("#2A4E80FF"),
                        {"$type": "Toggle", "graphic": {"$path": "ChangeTip/ChangeBG/Toggle/Check", "$component": "Image"}}], [
            node("Check", [box((0, 0), (40, 40), anchor=(0.5, 0.5)), image("#52D98AFF", raycast=False)]),
            node("Label", [box((50, 0), (440, 60), (1, 0.5), pivot=(0, 0.5)), ltext("[WarSupply.DontAsk]", 30, align="MiddleLeft", color=LABEL)])]),
        label_button("Yes", "[WarSupply.Replace]", (-200, 40), (320, 100), "#D9962AFF", (0.5, 0), (0.5, 0)),
        label_button("No", "[WarSupply.Keep]", (200, 40), (320, 100), "#1F4E86FF", (0.5, 0), (0.5, 0)),
    ])
    destroy_tip = notice_dim("DestoryTip", "DestoryBG", (760, 640), [
        node("Title", [box((0, -30), (700, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.Dropped]", 44, color=GOLD)]),
        node("Border", [box((0, -120), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame()), button()], [
            node("IconBorder", [box((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
            node("Image", [box((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)]),
            node("Element", [box((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False)]),
        node("New", [box((0, -146), (128, 128), (0.5, 1), pivot=(0.5, 1)), image(WHITE, weapon_pic()), button()]),
        node("Name", [box((0, -330), (700, 110), (0.5, 1), pivot=(0.5, 1)), text("", 34, align="MiddleCenter", color=WHITE, horizontalOverflow="Wrap")]),
        label_button("Confirm", "[Common.Confirm]", (0, 40), (300, 100), CYAN_BTN, (0.5, 0), (0.5, 0)),
    ])
    return node("BeforeWarSupply", [fill(), image(DIM), {"$type": "BeforeWarSupply"}], [
        # As tall as its cards and the refresh button: the top edge 300 below the screen's top.
        node("BG", [box((0, 160), (1000, 1000), anchor=(0.5, 0.5)), image(PANEL)], [
            node("Title", [box((0, -30), (800, 80), (0.5, 1), pivot=(0.5, 1)), ltext("[WarSupply.Title]", 56, color=GOLD)]),
            node("Box", [box((40, -20), (110, 110), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_supply_box.png", raycast=False)]),
            goods]),
        current, level_up,
        # Inside the panel's lower right corner, beside the refresh button.
        label_button("Close", "[Common.Close]", (-60, 660), (220, 100), RED_BTN, (1, 0), (1, 0)),
        panel, buy_tip, change_tip, destroy_tip,
    ])


# ---- buy confirmation ----

def money_row(name, y, key, icon=True):
    children = [node("Label", [box((0, 0), (260, 56), (0, 0.5), pivot=(0, 0.5)), ltext(key, 32, align="MiddleLeft", color=LABEL)])]
    if icon:
        children.append(money_icon("Icon", (-180, 0), (1, 0.5)))
    children.append(node("Text", [box((0, 0), (140, 56), (1, 0.5), pivot=(1, 0.5)), text("", 38, align="MiddleRight")]))
    return node(name, [box((0, y), (560, 56), (0.5, 1), pivot=(0.5, 1))], children)


def confirm_buy():
    return node("ConfirmBuy", [fill(), image(DIM), {"$type": "ConfirmBuy"}], [
        node("Confirm", [box((0, 0), (800, 1000), anchor=(0.5, 0.5)), image(PANEL)], [
            node("Title", [box((0, -30), (700, 70), (0.5, 1), pivot=(0.5, 1)), ltext("[ConfirmBuy.Title]", 48, color=GOLD)]),
            node("W_Border", [box((0, -120), (180, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, quality_frame()), button()], [
                node("IconBorder", [box((-4, 4), (56, 56), (0, 1), pivot=(0, 1)), image(WHITE, PICS + "SupportEquips/ui_item_White.png", raycast=False)]),
                node("Element", [box((6, 6), (44, 44), (1, 1), pivot=(1, 1)), image(WHITE, raycast=False)], active=False),
                node("Image", [box((6, -6), (52, 52), (1, 0), pivot=(1, 0)), image(WHITE, PICS + "EquipsIcon/MainWeapon_Icon.png", raycast=False)])]),
            node("Border", [box((0, -120), (180, 180), (0.5, 1), pivot=(0.5, 1)), image("#16305AFF", raycast=False)], active=False),
            node("Pic", [box((0, -146), (128, 128), (0.5, 1), pivot=(0.5, 1)), image(WHITE, weapon_pic(), raycast=False)], [
                node("Num", [box((0, 0), (120, 40), (1, 0), pivot=(1, 0)), text("", 30, align="MiddleRight")])]),
            node("Name", [box((0, -320), (700, 60), (0.5, 1), pivot=(0.5, 1)), text("", 42)]),
            money_row("Price", -410, "[ConfirmBuy.Price]"),
            node("Current", [box((0, -480), (560, 56), (0.5, 1), pivot=(0.5, 1))], [
                node("Label", [box((0, 0), (260, 56), (0, 0.5), pivot=(0, 0.5)), ltext("[ConfirmBuy.Quantity]", 32, align="MiddleLeft", color=LABEL)]),
                node("Text", [box((0, 0), (140, 56), (1, 0.5), pivot=(1, 0.5)), text("1", 38, align="MiddleRight")])]),
            node("Quantity", [box((0, -480), (560, 56), (0.5, 1), pivot=(0.5, 1))], [
                node("Minus", [box((-180, 0), (60, 56), (1, 0.5)), image("#1F4E86FF"), button(), {"$type": "EventTrigger"}],
                     [node("Label", [fill(), text("-", 40)])], active=False),
                node("Add", [box((30, 0), (60, 56), (1, 0.5)), image("#1F4E86FF"), button(), {"$type": "EventTrigger"}],
                     [node("Label", [fill(), text("+", 40)])], active=False)]),
            money_row("Hold", -550, "[ConfirmBuy.Hold]"),
            money_row("Total", -620, "[ConfirmBuy.Total]"),
            label_button("Buy", "[ConfirmBuy.Buy]", (-170, 50), (300, 110), "#D9962AFF", (0.5, 0), (0.5, 0)),
            label_button("Cancel", "[ConfirmBuy.Cancel]", (170, 50), (300, 110), "#1F4E86FF", (0.5, 0), (0.5, 0)),
        ]),
    ])


def controllers(root):
    anim = os.path.join(root, "Assets", "Resource", "UIForm", "Anim")
    files = {
        "DetailNow.controller": {"name": "DetailNow", "default": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 0.1, "loop": False, "curves": [{"property": "alpha", "keys": [[0, 1], [0.1, 1]]}]}},
            {"name": "Now", "clip": {"length": 0.25, "loop": False, "curves": [{"property": "alpha", "keys": [[0, 0.3], [0.25, 1]]}]}}]},
        "WarSupplyGoods.controller": {"name": "WarSupplyGoods", "default": "In", "states": [
            {"name": "In", "clip": {"length": 0.3, "loop": False, "curves": [{"property": "alpha", "keys": [[0, 0], [0.3, 1]]}]}},
            {"name": "Transition", "clip": {"length": 0.5, "loop": False, "curves": [{"property": "alpha", "keys": [[0, 1], [0.25, 0.1], [0.5, 1]]}]}}]},
    }
    for name, body in files.items():
        write_json(os.path.join(anim, name), body)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    controllers(root)
    write_form("Details", details(), root)
    write_form("Warehouse", warehouse(), root)
    write_form("BeforeWarSupply", war_supply(), root)
    write_form("ConfirmBuy", confirm_buy(), root)


if __name__ == "__main__":
    main()
