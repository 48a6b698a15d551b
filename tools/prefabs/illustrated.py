#!/usr/bin/env python3
"""Writes the template of the collection codex (content/Assets/Resource/UIForm/illustrated.prefab):
the two tabs, the five weapon lists in one scroll view, the weapon page with its three text lists,
the seven area buttons, the area page with one slot container per area, and the monster page.

The committed .prefab file is what the game loads; run this script to write it again.
Usage: tools/prefabs/illustrated.py [CONTENT_DIR]
"""
import sys

from nodes import (BACKDROP, BUTTON, BUTTON_GREEN, BUTTON_RED, CYAN, FRAME, GOLD, GREY, PANEL, PANEL_DARK, PICS, SLOT,
                   WHITE, at, button, fill, framed, image, ltext, node, rect, scaled, text, text_button, write_form)

SE = PICS + "SupportEquips/"
ROOT = ""
# Slots per area: at least the monsters each area lists, with room for more.
AREA_SLOTS = 6
WEAPON_LISTS = [("allMains", "[Weapontype.MainWeapon]"), ("allSeconds", "[Weapontype.SecondWeapon]"),
                ("allWingmans", "[Weapontype.Wingman]"), ("allFlanks", "[Weapontype.Flank]"),
                ("allEngines", "[Weapontype.Engine]")]


def scroll(name, r, path, content_children, comps=(), content_comps=None, children=()):
    """A vertical scroll view whose content grows with its children."""
    content_comps = content_comps if content_comps is not None else [
        {"$type": "VerticalLayoutGroup", "spacing": 18, "padding": [10, 10, 10, 10], "childControlWidth": True,
         "childControlHeight": False},
        {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]
    return node(name, r, [image("#FFFFFF01"),
                          {"$type": "ScrollRect", "content": {"$path": path + "/Viewport/Content"},
                           "viewport": {"$path": path + "/Viewport"}, "horizontal": False, "vertical": True}]
                + list(comps), [
        node("Viewport", fill(), [image("#FFFFFF01", raycast=False), {"$type": "RectMask2D"}], [
            node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), content_comps, content_children)])]
        + list(children))


def tab(name, key, x):
    return node(name, at(x, 0, 440, 110), [image("#00000001"), button()], [
        node("NotChoosed", fill(), [image(sprite=SE + "Ill_Tab_Off.png", raycast=False)]),
        node("Choosed", fill(), [image(sprite=SE + "Ill_Tab_On.png", raycast=False)], active=False),
        node("Text", fill(), [ltext(key, 46, "#F28F08FF")]),
        node("HasNewTip", at(200, 40, 40, 40), [image(sprite=PICS + "Illustrated/point.png", raycast=False)], active=False),
    ])


def weapon_item():
    return node("Item", at(0, 0, 180, 230), [], [
        node("Image", at(0, 25, 170, 170), [image(SLOT), button()]),
        node("root", at(0, 25, 120, 120), [image(raycast=False)]),
        node("IconBorder", at(-60, 85, 48, 48), [image(raycast=False)]),
        node("Element", at(60, 85, 40, 40), [image(raycast=False)], active=False),
        node("nick", at(0, -90, 180, 44), [text(size=28, color=WHITE)]),
        node("CanGet", at(68, 92, 36, 36), [image(sprite=PICS + "Illustrated/point.png", raycast=False)], active=False),
    ], active=False)


def weapon_list(name, key):
    # A card per weapon type: a heading with a gold mark, the packed grid, and a line in place of
    # the grid while nothing of the type is collected.
    return node(name, rect((0, 1), (1, 1), (0, 0), (0, 320), (0.5, 1)),
                [image("#24548AFF", raycast=False), {"$type": "illustratedGroupDynamicContentContent" + name}], [
        node("Fill", fill(3), [image("#0B1C36FF", raycast=False)]),
        node("Image", rect((0, 1), (1, 1), (0, -28), (-6, 52)), [image("#163A66FF", raycast=False)], [
            node("Mark", rect((0, 0), (0, 1), (10, 0), (8, -14)), [image(GOLD, raycast=False)]),
            node("Title", rect((0, 0), (0.6, 1), (30, 0), (0, 0)), [ltext(key, 36, GOLD, "MiddleLeft")]),
            node("UnLockNUm", rect((0.6, 0), (1, 1), (-20, 0), (0, 0)), [text(size=34, color=CYAN, align="MiddleRight")]),
        ]),
        node("Content", rect((0, 1), (1, 1), (0, -60), (0, 0), (0.5, 1)),
             [{"$type": "GridLayoutGroup", "cellSize": [180, 230], "spacing": [10, 10], "padding": [14, 14, 10, 10],
               "constraint": "FixedColumnCount", "constraintCount": 5},
              {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [weapon_item()]),
        node("Empty", rect((0, 1), (1, 1), (0, -105), (-40, 80)), [], [
            node("Slot", at(50, 0, 64, 64, (0, 0.5)), [image(sprite=SE + "Ill_Weapon_None.png", raycast=False)]),
            node("Text", rect((0, 0), (1, 1), (55, 0), (-130, 0)),
                 [ltext("[Illustrated.NoWeaponYet]", 30, GREY, "MiddleLeft")])], active=False),
    ])


def weapons_tab():
    path = ROOT + "AllillustratSys/Weapons"
    lists = [weapon_list(n, k) for n, k in WEAPON_LISTS]
    # Below the list, inside the frame.
    get = text_button("WeaponGet", rect((0.5, 0), (0.5, 0), (0, -60), (400, 100)), "[Illustrated.OneClick]",
                      BUTTON_GREEN, False)
    return scroll("Weapons", rect((0, 0), (1, 1), (0, -180), (-60, -760)), path, lists, children=[get])


def text_rows(name, comp, r, size=34, color=WHITE, with_desc=False):
    children = [node("Text", rect((0, 0), (1, 0), (0, 30), (0, 60)), [text(size=28, color=GREY, align="UpperLeft")])] \
        if with_desc else []
    item = node("item", rect((0, 1), (1, 1), (0, 0), (0, 110 if with_desc else 50), (0.5, 1)),
                [text(size=size, color=color, align="UpperLeft" if with_desc else "MiddleLeft")], children, active=False)
    return node(name, r, [{"$type": comp}], [
        node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
             [{"$type": "VerticalLayoutGroup", "spacing": 6, "childControlWidth": True, "childControlHeight": False},
              {"$type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [item])])


def award_block(label_key):
    return node("Award", rect((0, 0), (1, 0), (0, 240), (-100, 220)), [image(PANEL_DARK, raycast=False)], [
        node("Icon", at(-330, 20, 110, 110), [image(sprite=PICS + "Money/CatFood.png", raycast=False)], [
            node("Text", at(0, -70, 160, 50), [text(size=36, color=GOLD)])]),
        node("Desc", at(-20, 40, 440, 60), [text(size=36, color="#369982FF", align="MiddleLeft")]),
        node("Desc2", at(-20, -30, 440, 60), [text(size=32, color=CYAN, align="MiddleLeft")]),
        node("has", at(330, 40, 90, 90), [image(sprite=PICS + "Illustrated/HasGet.png", raycast=False)], active=False),
        node("cant", at(330, 40, 60, 60), [image(sprite=SE + "Ill_State_Cant.png", raycast=False)], active=False),
        node("can", at(330, 40, 60, 60), [image(sprite=PICS + "Illustrated/point.png", raycast=False)], active=False),
        node("GetBtn", at(290, -50, 220, 90), [image(BUTTON_GREEN), button(False)], [
            node("Text", fill(), [ltext(label_key, 38, GREY)])]),
    ])


def nav(name, x, glyph, w=90):
    return node(name, rect((0.5, 1), (0.5, 1), (x, -560), (w, 140)), [image("#1E4E86EE"), button()], [
        node("Text", fill(), [text(glyph, 70, CYAN)])])


def page_frame(name, comp, children, active=False):
    # The frame swallows its own taps (a page that closes on a tap closes only outside it).
    frame = framed("Frame", rect((0, 0), (1, 1), (0, -40), (-60, -300)), comps=[button()])
    frame["components"][1]["raycastTarget"] = True
    return node(name, fill(), [image(BACKDROP), {"$type": comp}], [frame] + list(children), active=active)


def weapon_page():
    path = ROOT + "BackGround/WeaponDetails/"
    base = node("BaseInfo", rect((0.5, 1), (0.5, 1), (0, -500), (900, 340)), [], [
        node("Image", at(-300, 0, 260, 260), [image(SLOT, raycast=False)]),
        node("pic", at(-300, 0, 190, 190), [image(raycast=False)]),
        # On the corners of the quality frame (168 wide, inside the 260 slot).
        node("IconBorder", at(-360, 60, 56, 56), [image(raycast=False)]),
        node("Element", at(-237, 63, 50, 50), [image(raycast=False)], active=False),
        node("Icon", at(40, 60, 80, 80), [image(raycast=False)]),
        node("region", at(200, 60, 260, 70), [text(size=38, color=CYAN, align="MiddleLeft")]),
    ])
    story = scroll("ChooseStoryBG", rect((0.5, 1), (0.5, 1), (150, -620), (560, 130)), path + "ChooseStoryBG", [],
                   content_comps=[])
    # The story is the viewport's one text.
    story["children"][0]["name"] = "StoryBG"
    story["children"][0]["children"] = [node("Text", fill(), [text(size=28, color=GREY, align="UpperLeft")])]
    story["components"][2]["content"] = {"$path": path + "ChooseStoryBG/StoryBG/Text"}
    story["components"][2]["viewport"] = {"$path": path + "ChooseStoryBG/StoryBG"}
    main = node("Choose", rect((0, 1), (1, 1), (0, -850), (-100, 260)), [image(PANEL_DARK, raycast=False)], [
        text_rows("MainInfo", "illustratedGroupDynamicContentChooseMainInfo", rect((0, 1), (1, 1), (0, -10), (-40, 240), (0.5, 1)))])
    # Down to the award block.
    second = node("ViewPort", rect((0, 1), (1, 1), (0, -1270), (-100, 540)), [image(PANEL_DARK, raycast=False)], [
        node("SecondBG", rect((0, 1), (1, 1), (0, -10), (-40, 480), (0.5, 1)),
             [{"$type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": True, "childControlHeight": False}], [
            text_rows("SecondInfo", "illustratedGroupDynamicContentSecondBGSecondInfo",
                      rect((0, 1), (1, 1), (0, 0), (0, 120), (0.5, 1)), color=CYAN),
            text_rows("BulletInfo", "illustratedGroupDynamicContentSecondBGBulletInfo",
                      rect((0, 1), (1, 1), (0, 0), (0, 160), (0.5, 1)), color=GOLD, with_desc=True)])])
    children = [node("Title", rect((0, 1), (1, 1), (-95, -260), (-390, 110)), [image(PANEL_DARK, raycast=False)], [
                    node("Text", fill(), [text(size=56, color=GOLD)])]),
                base, story, main, second, award_block("[Illustrated.Get]"),
                nav("LastWeapon", -462, "<", 60), nav("NextWeapon", 462, ">", 60),
                text_button("Close", rect((1, 1), (1, 1), (-150, -260), (180, 100)), "[Common.Close]", BUTTON_RED, size=40)]
    return page_frame("WeaponDetails", "illustratedGroupBaseBackGroundWeaponDetails", children)


AREA_BUTTONS = ["First", "Second", "Third", "Fourth", "Fifth", "Sisth", "Seventh"]


def area_button(i, name):
    return node("Area_" + name, rect((0, 1), (1, 1), (0, 0), (0, 190), (0.5, 1)),
                [image(sprite=SE + f"Ill_Area_{i + 1}.png"), button(False)], [
        node("Name", at(-180, 30, 480, 70), [ltext(f"[Illustrated.Area{i + 1}]", 46, WHITE, "MiddleLeft")]),
        node("percent", at(-180, -40, 480, 50), [text("0 / 0", 34, CYAN, "MiddleLeft")]),
        node("progress", at(300, 0, 200, 70), [text("", 44, GOLD)]),
        node("UnLock", fill(), [image("#050B18CC", raycast=False)], [
            node("Lock", at(0, 0, 80, 80), [image(sprite=SE + "Lock_Trash.png", raycast=False)]),
            node("Text", at(0, -60, 600, 50), [ltext("[Illustrated.AreaLocked]", 32, GREY)])]),
        node("canGet", at(420, 70, 40, 40), [image(sprite=PICS + "Illustrated/point.png", raycast=False)], active=False),
    ])


def monsters_tab():
    path = ROOT + "AllillustratSys/Monsters"
    panel = scroll("Monsters", rect((0, 0), (1, 1), (0, -210), (-60, -640)), path,
                   [area_button(i, n) for i, n in enumerate(AREA_BUTTONS)],
                   comps=[{"$type": "illustratedGroupBaseAllillustratSysMonsters"}])
    panel["active"] = False
    return panel


def slot():
    return node("Slot", at(0, 0, 240, 240), [image(sprite=SE + "Ill_Trash_Lock.png", raycast=False)], [
        node("Image", at(0, 0, 150, 150), [image(raycast=False)]),
        node("CanGet", at(90, 90, 40, 40), [image(sprite=PICS + "Illustrated/point.png", raycast=False)], active=False),
        node("Button", fill(), [image("#00000001"), button()]),
    ])


def area_page():
    path = ROOT + "BackGround/AreaDetails/Scroll"
    containers = []
    for i, name in enumerate(["First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh"]):
        containers.append(node("Area_" + name, rect((0, 1), (1, 1), (0, 0), (0, 520), (0.5, 1)),
                               [{"$type": "GridLayoutGroup", "cellSize": [240, 240], "spacing": [30, 30],
                                 "padding": [40, 40, 10, 10], "constraint": "FixedColumnCount", "constraintCount": 3}],
                               [slot() for _ in range(AREA_SLOTS)], active=False))
    sc = scroll("Scroll", rect((0, 0), (1, 1), (0, -40), (-100, -640)), path, containers,
                content_comps=[{"$type": "VerticalLayoutGroup", "childControlWidth": True, "childControlHeight": False}])
    children = [node("BG", rect((0, 1), (1, 1), (0, -260), (-100, 110)), [image(PANEL_DARK, raycast=False)], [
                    node("Title", rect((0, 0), (0.6, 1), (30, 0), (0, 0)), [ltext("[Illustrated.AreaTitle]", 50, GOLD, "MiddleLeft")]),
                    node("UnLockNum", rect((0.6, 0), (1, 1), (-30, 0), (0, 0)), [text(size=44, color=CYAN, align="MiddleRight")])]),
                sc,
                text_button("OnClickGet", rect((0.5, 0), (0.5, 0), (0, 195), (420, 120)), "[Illustrated.OneClick]",
                            BUTTON_GREEN, False)]
    page = page_frame("AreaDetails", "illustratedGroupBaseBackGroundAreaDetails", children)
    page["components"].insert(2, button())
    return page


def monster_page():
    children = [
        node("Title", rect((0, 1), (1, 1), (-95, -260), (-390, 110)), [image(PANEL_DARK, raycast=False)], [node("Text", fill(), [text(size=56, color=GOLD)])]),
        node("BaseInfo", rect((0.5, 1), (0.5, 1), (0, -560), (440, 440)), [image(sprite=SE + "Ill_Boss_UnLock.png", raycast=False)], [
            scaled(node("pic", at(0, 0, 128, 128), [image(raycast=False)]), 2.4)]),
        node("Content", rect((0, 1), (1, 1), (0, -1020), (-100, 400)), [image(PANEL_DARK, raycast=False),
             {"$type": "VerticalLayoutGroup", "spacing": 14, "padding": [24, 24, 20, 20], "childControlWidth": True,
              "childControlHeight": False}], [
            node("Desc", rect((0, 1), (1, 1), (0, 0), (0, 100), (0.5, 1)), [text(size=32, align="UpperLeft")]),
            node("Desc2", rect((0, 1), (1, 1), (0, 0), (0, 100), (0.5, 1)), [text(size=32, align="UpperLeft")]),
            node("Desc3", rect((0, 1), (1, 1), (0, 0), (0, 100), (0.5, 1)), [text(size=32, align="UpperLeft")])]),
        # The two tallies on one plate, split by a rule.
        node("Experience", rect((0, 1), (1, 1), (0, -1320), (-100, 120)), [image("#24548AFF", raycast=False)], [
            node("Fill", fill(3), [image(PANEL_DARK, raycast=False)]),
            node("Rule", rect((0.5, 0), (0.5, 1), (0, 0), (3, -30)), [image("#24548AFF", raycast=False)]),
            node("KillTimes", rect((0, 0), (0.5, 1), (0, 0), (0, 0)), [text(size=36, color=CYAN)]),
            node("BeKilledTimes", rect((0.5, 0), (1, 1), (0, 0), (0, 0)), [text(size=36, color="#FF8A6BFF")])]),
        award_block("[Illustrated.Get]"),
        nav("LastMonster", -420, "<"), nav("NextMonster", 420, ">"),
        text_button("Close", rect((1, 1), (1, 1), (-150, -260), (180, 100)), "[Common.Close]", BUTTON_RED, size=40),
    ]
    return page_frame("MonsterDetails", "illustratedGroupBaseBackGroundMonsterDetails", children)


def illustrated():
    header = node("AllillustratSys", fill(), [], [
        node("Title", rect((0, 1), (1, 1), (0, -230), (0, 120)), [ltext("[UIForm.illustrated]", 66, GOLD)]),
        node("Tabs", rect((0, 1), (1, 1), (0, -360), (0, 110)), [], [
            tab("Equipments", "[Illustrated.Weapons]", -230), tab("Enemies", "[Illustrated.Monsters]", 230)]),
        node("CountPlate", rect((0.5, 1), (0.5, 1), (0, -460), (360, 64)), [image("#24548AFF", raycast=False)], [
            node("Fill", fill(3), [image(PANEL_DARK, raycast=False)])]),
        node("HasUnLockNum", rect((0, 1), (1, 1), (0, -460), (0, 70)), [text(size=40, color=CYAN)]),
        weapons_tab(), monsters_tab(),
    ])
    frame = framed("Frame", rect((0, 0), (1, 1), (0, -40), (-30, -240)), color=PANEL, frame=FRAME)
    background = node("BackGround", fill(), [], [
        text_button("Button", rect((0, 1), (0, 1), (130, -150), (220, 100)), "[Common.Back]", BUTTON, size=44),
        area_page(), monster_page(), weapon_page()])
    return {"name": "illustrated", "layer": 5,
            "components": [fill(), image("#050B18F2"), {"$type": "illustrated"}],
            "children": [frame, header, background]}


def main():
    write_form("illustrated", illustrated(), sys.argv[1] if len(sys.argv) > 1 else None)

if __name__ == "__main__":
    main()
