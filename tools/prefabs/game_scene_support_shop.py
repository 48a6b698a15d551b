#!/usr/bin/env python3
"""The SupportShop subtree of GameScene.prefab: the support stop between two waves.

`support_shop()` returns the node the battle screen's generator hangs under the form as
"SupportShop". Run as a script it writes the small test form the support-stop tests open
(tests/screens/battle/SupportStopTest.prefab) and the animator controllers the subtree uses.

Layout (1080 x 1920 reference): the weapons page fills the screen (the preview of the player's
flight at the top, the five equipped slots, the figures, the backpack and the buttons); the goods
or synthesis panel lies over its upper half; the overload popup and the leave blocker cover all.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nodes import (CONTENT, CYAN, GOLD, ROOT, WHITE, animator, button, fill, image, label, node, rect,  # noqa: E402
                   text, write, write_json)

ANIM_DIR = "Assets/Resource/UIForm/Anim/SupportShop"
PICS = "Assets/Resource/Textures/pics/SupportShop"

PANEL = "#0E1B33F0"
PANEL_DARK = "#081226F5"
PANEL_SOLID = "#0E1B33FF"
FRAME = "#2E6FB0FF"
DIM = "#9FB3C8FF"
BUTTON = "#1F5FA8FF"
BUTTON_WARM = "#D9822BFF"
BUTTON_GREEN = "#2E9E6BFF"
QUALITIES = ["White", "Blue", "Purple", "Orange", "Red"]


def anim(controller, unscaled=False):
    return animator(f"{ANIM_DIR}/{controller}.controller", unscaled)


def pic(name, r, color=WHITE, sprite=None, active=True, raycast=False, children=()):
    return node(name, r, image(color, sprite, raycast), active=active, children=children)


def slot_pic(name, pos, size, active=True, anchor=(0.5, 0.5)):
    """An image the code fills with a sprite at its native size: fixed anchors (a stretched rect
    would add the native size to its parent's) and a blank sprite until the real one arrives."""
    return pic(name, rect(anchor, pos=pos, size=size), sprite=f"{PICS}/Blank.png", active=active)


def text_button(name, r, key, color=BUTTON, size=42, text_name="Text", active=True, extra_children=()):
    return node(name, r, image(color, f"{PICS}/Button.png"), button(), active=active,
                children=[label(text_name, fill(inset=(0, 0, 0, 0)), size=size, key=key, bold=True), *extra_children])


# ---- the goods panel ----------------------------------------------------------------------

def goods_item(i):
    x = (i - 2) * 330
    return node(f"Item{i}", rect((0.5, 0.5), pos=(x, 20), size=(310, 480)), children=[
        slot_pic("Image", (0, 0), (310, 480)),
        slot_pic("Choose", (0, 0), (310, 480), active=False),
        node("EquipBar", rect(pos=(0, 70), size=(180, 180), amin=(0.5, 0.5)), image(WHITE, f"{PICS}/Blank.png"), button()),
        slot_pic("EquipChooseBar", (0, 70), (180, 180), active=False),
        slot_pic("root", (0, 70), (128, 128)),
        slot_pic("IconBorder", (-115, 200), (56, 56), active=False),
        slot_pic("Icon", (-115, 200), (52, 52)),
        slot_pic("Element", (115, 200), (44, 44)),
        pic("up", rect(pos=(115, 145), size=(48, 48), amin=(0.5, 0.5)), sprite=f"{PICS}/Up.png", active=False),
        pic("CantUse", rect(pos=(0, 70), size=(190, 190), amin=(0.5, 0.5)), sprite=f"{PICS}/CantUse.png", active=False),
        label("Text", rect(pos=(0, -60), size=(290, 60), amin=(0.5, 0.5)), size=34),
        node("Button", rect(pos=(0, -170), size=(250, 84), amin=(0.5, 0.5)), image(BUTTON_GREEN, f"{PICS}/Button.png"), button(),
             children=[pic("Coin", rect((0, 0.5), pos=(44, 0), size=(48, 48)), sprite=f"{PICS}/Coin.png"),
                       label("Text", fill((70, 0, 10, 0)), size=40, color=GOLD, bold=True)]),
        pic("SoldOut", fill(inset=(0, 0, 0, 0)), sprite=f"{PICS}/SoldOut.png", active=False),
    ])


def shops():
    return node("Shops", fill((30, 1020, 30, 40)), image(PANEL_SOLID, f"{PICS}/Panel.png"),
                {"$type": "GameSceneGroupBaseSupportShopShops"}, anim("ShopsPanel"), active=False, children=[
        label("Title", rect((0.5, 1), pos=(0, -70), size=(500, 80)), key="[SupportShop.Title]", size=52, color=CYAN, bold=True),
        # The run's gold shows once, on the weapons page below; this figure is kept up to date hidden.
        node("GoldImage", rect((0, 1), pos=(150, -70), size=(220, 70)), image("#00000066", raycast=False), active=False, children=[
            pic("Coin", rect((0, 0.5), pos=(36, 0), size=(48, 48)), sprite=f"{PICS}/Coin.png"),
            label("GoldText", fill((70, 0, 8, 0)), size=38, color=GOLD, align="MiddleLeft")]),
        goods_item(1), goods_item(2), goods_item(3),
        node("ReflashBtn", rect((0.5, 0), pos=(-170, 70), size=(300, 96)), image(BUTTON, f"{PICS}/Button.png"), button(), children=[
            pic("Icon", rect((0, 0.5), pos=(46, 0), size=(52, 52)), sprite=f"{PICS}/Refresh.png"),
            pic("Coin", rect((0.5, 0.5), pos=(-6, 0), size=(44, 44)), sprite=f"{PICS}/Coin.png"),
            label("Text", fill((170, 0, 10, 0)), size=40, color=GOLD, align="MiddleLeft", bold=True)]),
        text_button("ReturnBagBtn", rect((0.5, 0), pos=(170, 70), size=(300, 96)), "[SupportShop.ReturnBag]", BUTTON_WARM),
        label("MinimumText", rect((0.5, 0), pos=(0, 150), size=(900, 50)), size=32, color=DIM),
    ])


# ---- the synthesis panel ------------------------------------------------------------------

def synthesis_slot(i):
    pos = {1: (-300, 110), 2: (300, 110), 3: (0, 190)}[i]
    children = [
        pic("Image", rect(size=(200, 200), amin=(0.5, 0.5)), sprite=f"{PICS}/EmptySlot.png"),
        node("Border", rect(size=(180, 180), amin=(0.5, 0.5)), image(WHITE, f"{PICS}/Blank.png", raycast=False), active=False,
             children=[slot_pic("Icon", (26, -26), (52, 52), anchor=(0, 1))]),
        slot_pic("root", (0, 0), (128, 128), active=False),
        node("Button", rect(size=(200, 200), amin=(0.5, 0.5)), image("#FFFFFF01"), button()),
    ]
    if i == 3:
        children.append(label("Text", rect((0.5, 0.5), pos=(0, -135), size=(400, 56)), size=36))
    return node(f"Item{i}", rect((0.5, 0.5), pos=pos, size=(200, 200)), children=children)


def lock_button(name, x):
    return node(name, rect((0.5, 0.5), pos=(x, 0), size=(150, 110)), image("#FFFFFF10"), button(), children=[
        pic("UnLock", rect(size=(120, 100), amin=(0.5, 0.5)), sprite=f"{PICS}/LockOpen.png"),
        slot_pic("Icon", (0, 0), (52, 52)),
        pic("Lock", rect(size=(120, 100), amin=(0.5, 0.5)), sprite=f"{PICS}/LockClosed.png", active=False),
    ])


def picker():
    item = node("Item", rect((0, 1), size=(180, 180), pivot=(0, 1)), active=False, children=[
        slot_pic("Image", (0, 0), (180, 180)), slot_pic("root", (0, 0), (128, 128)),
        slot_pic("IconBorder", (28, -28), (56, 56), anchor=(0, 1)), slot_pic("Icon", (26, -26), (52, 52), anchor=(0, 1)),
        slot_pic("Element", (-26, -26), (44, 44), anchor=(1, 1)),
        pic("AddInfo", fill(inset=(0, 0, 0, 0)), color="#000000AA", sprite=f"{PICS}/Placed.png", active=False),
        node("Button", fill(inset=(0, 0, 0, 0)), image("#FFFFFF01"), button()),
    ])
    return node("WeaponsContent", fill((30, 30, 30, 130)), image(PANEL_DARK, f"{PICS}/Panel.png"),
                {"$type": "GameSceneGroupDynamicContentSynthesisWeaponsContent"}, active=False, children=[
        label("Title", rect((0.5, 1), pos=(0, -40), size=(700, 60)), key="[SupportShop.SynthesisChoose]", size=40, color=CYAN),
        node("ViewPort", fill((20, 20, 20, 90)), {"$type": "RectMask2D"}, children=[
            node("Content", rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1)),
                 {"$type": "GridLayoutGroup", "cellSize": [180, 180], "spacing": [14, 14],
                  "padding": [10, 10, 10, 10]},
                 {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}, children=[item])]),
    ])


def synthesis():
    return node("Synthesis", fill((30, 1020, 30, 40)), image(PANEL_SOLID, f"{PICS}/Panel.png"),
                {"$type": "GameSceneGroupBaseSupportShopSynthesis"}, anim("SynthesisPanel"), active=False, children=[
        label("Title", rect((0.5, 1), pos=(0, -70), size=(500, 80)), key="[SupportShop.SynthesisTitle]", size=52, color=CYAN, bold=True),
        node("GatherGoldImage", rect((0, 1), pos=(150, -70), size=(220, 70)), image("#00000066", raycast=False), active=False, children=[
            pic("Coin", rect((0, 0.5), pos=(36, 0), size=(48, 48)), sprite=f"{PICS}/Coin.png")]),
        label("GatherGold", rect((0, 1), pos=(185, -70), size=(150, 70)), size=38, color=GOLD, align="MiddleLeft", active=False),
        pic("Arrow", rect((0.5, 0.5), pos=(0, 30), size=(120, 120)), sprite=f"{PICS}/Merge.png"),
        synthesis_slot(1), synthesis_slot(2), synthesis_slot(3),
        node("SynthesisCost", rect((0.5, 0.5), pos=(0, -60), size=(260, 70)), image("#00000066", raycast=False),
             anim("SynthesisCost"), {"$type": "SynthesisCostEvents"}, children=[
            pic("Coin", rect((0, 0.5), pos=(36, 0), size=(44, 44)), sprite=f"{PICS}/Coin.png"),
            label("gold", fill((70, 0, 8, 0)), "----", size=38, color=GOLD)]),
        node("WeaponProbability", rect((0.5, 0.5), pos=(0, -150), size=(800, 110)), active=False, children=[
            lock_button("Main", -320), lock_button("Second", -160), lock_button("Wingman", 0),
            lock_button("Flank", 160), lock_button("Engine", 320)]),
        text_button("AddBtn", rect((0.5, 0), pos=(-330, 70), size=(280, 96)), "[SupportShop.SynthesisAuto]", BUTTON),
        text_button("SynthesisBtn", rect((0.5, 0), pos=(0, 70), size=(280, 96)), "[SupportShop.SynthesisStart]", BUTTON_GREEN),
        text_button("ReturnBagBtn", rect((0.5, 0), pos=(330, 70), size=(280, 96)), "[SupportShop.ReturnBag]", BUTTON_WARM),
        picker(),
        text_button("AddOneEquip", rect((0.5, 0), pos=(0, 60), size=(300, 90)), "[SupportShop.SynthesisClose]", BUTTON_WARM, active=False),
    ])


# ---- the weapons page ---------------------------------------------------------------------

SLOT_TYPES = {1: "MainWeapon", 2: "SecondWeapon", 3: "Wingman", 4: "Flank", 5: "Engine"}


def equip_slot(i, x, y):
    kind = SLOT_TYPES[i]
    return node(str(i), rect((0.5, 0.5), pos=(x, y), size=(180, 180)), children=[
        pic("SlotBack", rect(size=(176, 176), amin=(0.5, 0.5)), sprite=f"{PICS}/SlotBack.png"),
        slot_pic("BG2", (0, 0), (180, 180), active=False),
        slot_pic("BGImage", (0, 0), (180, 180)),
        slot_pic("IconBorder", (28, -28), (56, 56), anchor=(0, 1)),
        pic("Icon", rect((0, 1), pos=(26, -26), size=(52, 52)), sprite=f"Assets/Resource/Textures/pics/EquipsIcon/{kind}_Icon.png"),
        # Inside the frame, above its bottom rim.
        node("Caption", rect((0.5, 0), pos=(0, 32), size=(148, 34)), image("#0A1830B0", raycast=False), children=[
            label("Text", fill(), size=26, color=DIM, key=f"[Weapontype.{kind}]")]),
        slot_pic("root", (0, 0), (128, 128), active=False),
        slot_pic("Element", (-26, -26), (44, 44), active=False, anchor=(1, 1)),
        node("Image", fill(inset=(0, 0, 0, 0)), image("#FFFFFF01"), button()),
    ])


def equips():
    slots = [equip_slot(1, -412, -10), equip_slot(2, -206, -10), equip_slot(3, 0, -10), equip_slot(4, 206, -10),
             equip_slot(5, 412, -10)]
    # The grade sits in the figures' gold row, beside the gold (the figures' plate lies under it).
    return node("Equips", rect((0.5, 1), pos=(0, -1005), size=(1040, 200)), {"$type": "GameSceneGroupBaseWeaponsEquips"},
                children=[*slots,
                          node("GradeLabel", rect((0, 1), pos=(365, -385), size=(140, 50)), text(size=30, color=DIM, align="MiddleRight", key="[SupportShop.Grade]")),
                          label("Grade", rect((0, 1), pos=(490, -385), size=(90, 50)), size=34, align="MiddleLeft", bold=True)])


def bar(name, fill_name, color, key, y):
    return node(name, rect((0, 1), (0.5, 1), pos=(0, y), size=(-20, 56), pivot=(0.5, 1)), children=[
        label("Label", rect((0, 0.5), pos=(70, 0), size=(120, 50)), size=30, color=DIM, align="MiddleLeft", key=key),
        node("Slider", fill((140, 12, 150, 12)), image("#00000088", f"{PICS}/BarBack.png", raycast=False), children=[
            node(fill_name, fill((4, 4, 4, 4)), image(color, f"{PICS}/BarFill.png", raycast=False,
                                                      type="Filled", fillMethod="Horizontal", fillOrigin=0))]),
        label(name + "Perc", rect((1, 0.5), pos=(-72, 0), size=(144, 50)), size=28, align="MiddleRight"),
    ])


def attack_row(name, fig, y, key):
    return node(name, rect((0.5, 1), (1, 1), pos=(0, y), size=(-20, 56), pivot=(0.5, 1)), children=[
        label("Text", rect((0, 0.5), pos=(150, 0), size=(280, 50)), size=30, color=DIM, align="MiddleLeft", key=key),
        label(fig, rect((1, 0.5), pos=(-100, 0), size=(190, 50)), size=34, color=CYAN, align="MiddleRight", bold=True),
    ])


def mid_main_work():
    return node("MidMainWork", fill((20, 610, 20, 1115)), {"$type": "GameSceneGroupBaseWeaponsMidMainWork"}, children=[
        pic("Plate", fill(inset=(0, 0, 0, 0)), color=PANEL, sprite=f"{PICS}/Panel.png"),
        bar("Health", "Fill_H", "#52D98AFF", "[SupportShop.HP]", -20),
        bar("Shield", "Fill_S", "#3FA6F0FF", "[SupportShop.Shield]", -82),
        node("GoldImageinsupporshop", rect((0, 1), pos=(160, -175), size=(240, 64)), image("#00000066", raycast=False), children=[
            pic("Coin", rect((0, 0.5), pos=(36, 0), size=(46, 46)), sprite=f"{PICS}/Coin.png"),
            node("GoldText", fill((70, 0, 8, 0)), text(size=38, color=GOLD, align="MiddleLeft", bold=True), anim("GoldText"))]),
        attack_row("Main", "MainWP", -20, "[SupportShop.MainAtk]"),
        attack_row("Vice", "ViceWP", -82, "[SecondAtk]"),
        attack_row("WingMan", "WinManWP", -144, "[WingmanAtk]"),
        text_button("Btn_Warehouse", rect((0.5, 0), pos=(-350, -540), size=(320, 104)), "[SupportShop.Warehouse]", BUTTON, size=40),
        node("AttackValue", rect((0.5, 0), pos=(0, -540), size=(300, 104)), children=[
            node("Button", fill(inset=(0, 0, 0, 0)), image(BUTTON, f"{PICS}/Button.png"), button(),
                 children=[label("Text", fill(inset=(0, 0, 0, 0)), size=36, key="[SupportShop.AttackDetail]", bold=True)])]),
        text_button("LeaveBtn", rect((0.5, 0), pos=(350, -540), size=(320, 104)), "[SupportShop.Leave]", BUTTON_GREEN, size=40),
    ])


def backpack():
    item = node("Item", rect((0, 1), size=(180, 180), pivot=(0, 1)), active=False, children=[
        slot_pic("Image", (0, 0), (180, 180)),
        slot_pic("Choosed", (0, 0), (180, 180), active=False),
        slot_pic("root", (0, 0), (128, 128)),
        slot_pic("IconBorder", (28, -28), (56, 56), anchor=(0, 1)),
        slot_pic("Icon", (26, -26), (52, 52), anchor=(0, 1)),
        slot_pic("Element", (-26, -26), (44, 44), active=False, anchor=(1, 1)),
        pic("up", rect((1, 1), pos=(-26, -72), size=(40, 40)), sprite=f"{PICS}/Up.png", active=False),
        pic("CantUse", rect(size=(150, 150), amin=(0.5, 0.5)), sprite=f"{PICS}/CantUse.png", active=False),
        node("Button", fill(inset=(0, 0, 0, 0)), image("#FFFFFF01"), button()),
        node("Toggle", rect((1, 0), pos=(-26, 26), size=(46, 46)), image("#0A1830CC", f"{PICS}/Check.png"), {"$type": "Toggle", "interactable": False},
             children=[pic("Selected", fill((6, 6, 6, 6)), color=CYAN, sprite=f"{PICS}/Checked.png", active=False)]),
    ])
    return node("Bagpack", fill((20, 140, 20, 1320)), {"$type": "GameSceneGroupDynamicContentWeaponsBagpack"}, children=[
        node("AllScreen", rect((0.5, 0.5), size=(1200, 2400)), image("#00000066"), button(), active=False),
        pic("Plate", fill(inset=(0, 0, 0, 0)), color=PANEL, sprite=f"{PICS}/Panel.png"),
        label("Title", rect((0, 1), pos=(150, -40), size=(260, 60)), size=36, color=CYAN, key="[SupportShop.Backpack]", align="MiddleLeft"),
        label("Overload", rect((0, 1), pos=(420, -40), size=(260, 60)), size=34, align="MiddleLeft"),
        node("Viewport", fill((16, 6, 16, 76)), {"$type": "RectMask2D"}, {"$type": "ScrollRect", "horizontal": False},
             children=[node("Content", rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1)),
                            {"$type": "GridLayoutGroup", "cellSize": [180, 180], "spacing": [22, 6],
                             "padding": [14, 14, 10, 10]},
                            {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}, children=[item]),
                       # Shown while the backpack holds nothing.
                       label("Empty", rect((0.5, 0.5), size=(900, 120)), size=34, color="#8FB3D9FF",
                             key="[SupportShop.BagEmpty]", active=False)]),
        node("Buttons", rect((1, 1), pos=(-250, -40), size=(460, 70)), children=[
            text_button("Order", rect((0, 0.5), pos=(110, 0), size=(210, 66)), "[SupportShop.Sort]", BUTTON, size=34),
            text_button("Sale", rect((1, 0.5), pos=(-110, 0), size=(210, 66)), "[SupportShop.Sale]", BUTTON_WARM, size=34)]),
        node("SalePrice", rect((0.5, 0), pos=(0, -70), size=(1000, 120)), image(PANEL_DARK, f"{PICS}/Panel.png"), active=False, children=[
            label("Title", rect((0, 0.5), pos=(210, 0), size=(380, 60)), size=34, align="MiddleLeft"),
            pic("Coin", rect((0.5, 0.5), pos=(-20, 0), size=(48, 48)), sprite=f"{PICS}/Coin.png"),
            label("PriceText", rect((0.5, 0.5), pos=(90, 0), size=(160, 60)), "0", size=40, color=GOLD, align="MiddleLeft", bold=True),
            text_button("Cancel", rect((1, 0.5), pos=(-310, 0), size=(180, 76)), "[SupportShop.Cancel]", BUTTON, size=34),
            text_button("Submit", rect((1, 0.5), pos=(-110, 0), size=(180, 76)), "[SupportShop.Sell]", BUTTON_GREEN, size=34)]),
    ])


def weapons():
    return node("Weapons", fill(inset=(0, 0, 0, 0)), {"$type": "GameSceneGroupBaseSupportShopWeapons"}, children=[
        node("RawImage", rect((0.5, 1), pos=(0, -370), size=(760, 560)), {"$type": "RawImage", "color": WHITE}, button(), children=[
            pic("Ring", fill((-10, -10, -10, -10)), color="#7FDBFF55", sprite=f"{PICS}/PreviewRing.png"),
            label("Text", rect((0.5, 0), pos=(0, 40), size=(700, 50)), size=30, color=DIM, key="[SupportShop.PreviewTip]")]),
        mid_main_work(), equips(), backpack(),
    ])


# ---- the overload popup -------------------------------------------------------------------

def overload():
    row = node("Item", rect((0, 1), (1, 1), size=(0, 56), pivot=(0.5, 1)),
               text(size=36, align="MiddleCenter"), active=False)
    return node("OverLoad", fill(inset=(0, 0, 0, 0)), image("#000000B3"), {"$type": "GameSceneGroupBaseSupportShopOverLoad"}, active=False, children=[
        node("MainContent", rect((0.5, 0.5), pos=(0, 60), size=(900, 760)), image(PANEL, f"{PICS}/Panel.png"), children=[
            label("Title", rect((0.5, 1), pos=(0, -60), size=(700, 70)), key="[SupportShop.OverloadTitle]", size=48, color=CYAN, bold=True),
            label("Up", rect((0.5, 1), pos=(0, -160), size=(820, 110)), size=36),
            node("Down", rect((0.5, 1), pos=(0, -240), size=(760, 360), pivot=(0.5, 1)),
                 {"$type": "GameSceneGroupDynamicContentMainContentDown"}, children=[
                node("Content", rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1)),
                     {"$type": "VerticalLayoutGroup", "spacing": 4, "childControlWidth": True},
                     {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}, children=[row])]),
        ]),
        label("Text", rect((0.5, 0.5), pos=(0, -240), size=(820, 60)), size=38, color=GOLD),
        text_button("YesSale", rect((0.5, 0.5), pos=(-200, -380), size=(340, 110)), "[SupportShop.OverloadSell]", BUTTON_GREEN),
        text_button("DonotSale", rect((0.5, 0.5), pos=(200, -380), size=(340, 110)), "[SupportShop.OverloadBack]", BUTTON_WARM),
    ])


def support_shop():
    """The support stop's node (inactive until a stop opens)."""
    return node("SupportShop", fill(inset=(0, 0, 0, 0)), image("#050B18F2", f"{PICS}/Backdrop.png"), {"$type": "GameSceneGroupBaseSupportShop"},
                active=False, children=[
        weapons(),
        shops(), synthesis(),
        node("WatchAD", rect((1, 1), pos=(-165, -110), size=(220, 90)), image(BUTTON_WARM, f"{PICS}/AdvertButton.png"), button(), children=[
            pic("Icon", rect((0, 0.5), pos=(46, 0), size=(60, 60)), sprite=f"{PICS}/Advert.png"),
            label("Text", fill((80, 0, 6, 0)), size=38, color=GOLD, align="MiddleLeft", bold=True),
            node("UseADProp", rect((0.5, 0), pos=(0, -26), size=(230, 40)), text(size=26, color=CYAN, key="[SupportShop.UseADProp]"), active=False)]),
        overload(),
        node("LeaveBlock", fill(inset=(0, 0, 0, 0)), image("#00000001"), active=False),
    ])


# ---- animator controllers -----------------------------------------------------------------

def controllers():
    pulse = lambda prop, a, b, t: {"property": prop, "keys": [[0, a], [t / 2, b], [t, a]]}
    return {
        "SynthesisCost": {"name": "SynthesisCost", "default": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 1, "loop": True, "curves": []}},
            {"name": "Round", "clip": {"length": 1.2, "loop": False,
                                       "curves": [pulse("scale.x", 1, 1.25, 1.2), pulse("scale.y", 1, 1.25, 1.2)],
                                       "events": [{"time": 0.6, "function": "SynthesisAnimEvent"},
                                                  {"time": 1.2, "function": "SynthesisEndAnim"}]}}]},
        "GoldText": {"name": "GoldText", "default": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 1, "loop": True, "curves": []}},
            {"name": "GoldText", "clip": {"length": 0.4, "loop": False,
                                          "curves": [pulse("scale.x", 1, 1.3, 0.4), pulse("scale.y", 1, 1.3, 0.4)]}}]},
        "ShopsPanel": {"name": "ShopsPanel", "default": "Open", "states": [
            {"name": "Open", "clip": {"length": 0.3, "loop": False,
                                      "curves": [{"property": "alpha", "keys": [[0, 0.2], [0.3, 1]]}],
                                      "events": [{"time": 0, "function": "OpenAnim"}, {"time": 0.3, "function": "AnimEvent"}]}}]},
        "SynthesisPanel": {"name": "SynthesisPanel", "default": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 1, "loop": True, "curves": []}}]},
    }


def main():
    for name, c in controllers().items():
        write_json(os.path.join(CONTENT, ANIM_DIR, f"{name}.controller"), c)
    test_form = node("SupportStopTest", fill(), {"$type": "SupportStopTestHost"}, children=[support_shop()])
    write("tests/screens/battle/SupportStopTest.prefab", test_form, ROOT)

if __name__ == "__main__":
    sys.exit(main())


def art():
    """The subtree's pictures are drawn by tools/gen_support_stop_art.py."""
    return {}
