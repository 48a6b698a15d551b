#!/usr/bin/env python3
"""Writes the templates of the crystal store, the ranking list, the tutorial talks and the
attribute panel (content/Assets/Resource/UIForm/*.prefab)."""

from nodes import (CYAN, GOLD, WHITE, cover, fill, filled, form, hall_pic, image, label, node, panel, rect, sprite_button,
                   text, write_form)

DIM = "#9FB3CCFF"

C = (0.5, 0.5)
TOP = (0.5, 1)


def title(key):
    return label("Title", rect(TOP, pos=(0, -70), size=(900, 100)), key=key, size=60, color=CYAN, bold=True)


# ---- Crystal store ---------------------------------------------------------------------------

def init_crystal():
    def figure(name, child, y):
        return node(name, rect(C, pos=(0, y), size=(860, 70)), [], [
            label(child, fill(), size=42, color=WHITE)])

    slider = node("TakeSlider", rect(C, pos=(0, 0), size=(860, 64)), [image(sprite=hall_pic("CrystalBar_Frame.png"), raycast=False)], [
        node("fill", fill(), [filled(sprite=hall_pic("CrystalBar_Fill.png"), amount=0.5, raycast=False)]),
        node("full", fill(), [image(sprite=hall_pic("CrystalBar_Full.png"), raycast=False)], active=False),
        node("percent", rect((0, 0.5), pos=(-10, 70), size=(300, 70), pivot=(0, 0.5)),
             [text("0", 48, GOLD, "MiddleLeft", True)], [
                 label("percentplus", rect((1, 0.5), pos=(20, 0), size=(160, 60), pivot=(0, 0.5)), "", 40, "#52D98AFF",
                       "MiddleLeft", True)]),
        label("progress", rect((1, 0.5), pos=(0, 70), size=(240, 70), pivot=(1, 0.5)), "0%", 44, GOLD, "MiddleRight",
              True),
    ])
    down = node("Down", rect(C, pos=(0, 170), size=(900, 260)), [], [
        node("Icon", rect(C, pos=(0, 135), size=(100, 100)), [image(sprite=hall_pic("Crystal.png"), raycast=False)]),
        slider,
        node("MaxTIp", rect(C, pos=(0, -80), size=(700, 60)), [image("#E5333380", raycast=False)], [
            label("Text", fill(), key="[CrystalFullTip]", size=36)], active=False),
    ])

    def inspire(name, y, key, cost_sprite, cost, extra=()):
        return sprite_button(name, rect(C, pos=(0, y), size=(780, 130)), "Button_Blue.png", children=[
            label("Title", rect((0, 0.5), pos=(40, 18), size=(420, 60), pivot=(0, 0.5)), key=key, size=42,
                  align="MiddleLeft", bold=True),
            node("CostIcon", rect((1, 0.5), pos=(-190, 0), size=(64, 64)), [image(sprite=hall_pic(cost_sprite), raycast=False)]),
            label("Cost", rect((1, 0.5), pos=(-110, 0), size=(120, 80)), cost, 40, GOLD, bold=True),
        ] + list(extra))

    inspire_box = node("InSpire", rect(C, pos=(0, -250), size=(800, 460)), [], [
        inspire("AgesGold", 150, "[CrystalInspireGold]", "Assets/Resource/Textures/pics/Money/AgesGold.png", "1",
                [label("Award", rect((0, 0.5), pos=(40, -28), size=(420, 44), pivot=(0, 0.5)), "", 30, "#52D98AFF",
                       "MiddleLeft")]),
        inspire("CatFood", 0, "[CrystalInspireCat]", "Assets/Resource/Textures/pics/Money/CatFood.png", "5"),
        inspire("Advertise", -150, "[CrystalInspireAD]", "Assets/Resource/Textures/pics/Money/Ticket.png", "AD",
                [node("ADProp", rect((1, 1), pos=(-30, -10), size=(150, 50)),
                      [text("", 30, "#0A1830FF", bold=True, key="[ADProp]")], active=False)]),
    ])
    level_up = sprite_button("LevelUp", rect(C, pos=(0, -620), size=(520, 130)), "Button_Gold.png", children=[
        label("LevelUp", fill(), key="[CrystalLevelUp]", size=46, color="#0A1830FF", bold=True),
        label("Max", fill(), key="[CrystalMax]", size=46, color="#0A1830FF", bold=True, active=False),
    ])

    def column(name, x, head):
        return node(name, rect(C, pos=(x, 40), size=(360, 300)), [image("#0A1830C0", raycast=False)], [
            label("Head", rect(TOP, pos=(0, -30), size=(340, 50)), key=head, size=34, color=DIM),
            label("Curr", rect(C, pos=(0, 50), size=(340, 60)), size=36),
            label("Award", rect(C, pos=(0, -10), size=(340, 60)), size=36),
            label("TakeMax", rect(C, pos=(0, -70), size=(340, 60)), size=36),
        ])

    confirm = node("LevelUpConfirm", fill(), [], [
        cover(),
        panel("Frame", rect(C, size=(860, 620)), "Panel_Gold.png", [
            label("Title", rect(TOP, pos=(0, -60), size=(800, 80)), key="[CrystalLevelUp]", size=52, color=GOLD,
                  bold=True),
        ]),
        column("Image", -200, "[CrystalNow]"),
        column("NextImage", 200, "[CrystalNext]"),
        label("Arrow", rect(C, pos=(0, 40), size=(60, 60)), ">", 60, GOLD, bold=True),
        node("Currency", rect(C, pos=(0, -170), size=(400, 60)), [], [
            node("Icon", rect(C, pos=(-80, 0), size=(56, 56)), [image(sprite="Assets/Resource/Textures/pics/Money/AgesGold.png", raycast=False)]),
            label("Num", rect(C, pos=(40, 0), size=(200, 60)), "0", 44, GOLD, "MiddleLeft", True),
        ]),
        node("Down", rect(C, pos=(0, -250), size=(400, 110)), [], [
            sprite_button("LevelUP", fill(), "Button_Gold.png", key="[CrystalLevelUp]"),
        ]),
        sprite_button("BackConfirm", rect(C, pos=(380, 260), size=(90, 90)), "Button_Grey.png", "X", size=48),
    ], active=False)

    def row(name, y, label_key, child, value):
        return node(name, rect(C, pos=(0, y), size=(800, 60)), [], [
            label(child, fill(), value, 36, WHITE)])

    watch = node("WatchAD", fill(), [{"$type": "InitCrystalGroupBaseWatchAD"}], [
        cover(),
        panel("Frame", rect(C, size=(860, 620)), "Panel_Gold.png", [
            label("Title", rect(TOP, pos=(0, -60), size=(800, 80)), key="[CrystalInspireAD]", size=52, color=GOLD,
                  bold=True),
        ]),
        node("Image", rect(C, pos=(0, 130), size=(780, 70)), [], [label("Desc3", fill(), size=38)]),
        node("CurrTake", rect(C, pos=(-150, 30), size=(300, 80)), [], [
            label("Num", rect(C, pos=(-60, 0), size=(160, 70)), "0", 46, GOLD, bold=True),
            label("Add", rect(C, pos=(110, 0), size=(180, 70)), "+ 0", 40, "#52D98AFF", bold=True),
        ]),
        label("Arrow", rect(C, pos=(60, 30), size=(60, 60)), ">", 50, GOLD, bold=True),
        node("CurrTakeAfter", rect(C, pos=(220, 30), size=(240, 80)), [], [
            label("Num", fill(), "0", 46, GOLD, bold=True)]),
        sprite_button("Yes", rect(C, pos=(170, -190), size=(340, 120)), "Button_Gold.png", key="[CrystalWatch]", children=[
            label("Max", rect((0.5, 1), pos=(0, 40), size=(600, 50)), "", 30, DIM),
            node("ADProp", rect((1, 1), pos=(-20, 0), size=(150, 50)),
                 [text("", 30, "#0A1830FF", bold=True, key="[ADProp]")], active=False),
        ]),
        sprite_button("No", rect(C, pos=(-190, -190), size=(300, 120)), "Button_Grey.png", key="[Cancel]"),
    ], active=False)

    up = node("Up", rect(TOP, pos=(0, -290), size=(900, 120)), [], [
        sprite_button("Help", rect((1, 0.5), pos=(-60, 0), size=(100, 100)), "Button_Blue.png", "?", size=56),
    ])
    help_overlay = node("Help", fill(), [image("#050B18E8"), {"$type": "Button"}], [
        panel("Frame", rect(C, size=(900, 900)), "Panel_Cyan.png", [
            label("Title", rect(TOP, pos=(0, -70), size=(800, 80)), key="[CrystalHelpTitle]", size=50, color=CYAN,
                  bold=True),
            label("Text", rect((0, 0), (1, 1), pos=(0, -40), size=(-120, -260)), key="[CrystalHelp]", size=38,
                  align="UpperLeft"),
        ], raycast=False),
    ], active=False)
    root = form("InitCrystal", "InitCrystal", [
        panel("Frame", rect(C, pos=(0, -60), size=(960, 1560)), "Panel_Cyan.png"),
        label("Title", rect(TOP, pos=(0, -290), size=(600, 100)), key="[UIForm.InitCrystal]", size=60, color=CYAN,
              bold=True),
        up,
        node("Level", rect(C, pos=(0, 540), size=(860, 80)), [], [
            label("Text", fill(), size=52, color=GOLD, bold=True)]),
        figure("SaveSpeed", "Num", 465),
        figure("TakeMax", "TakeMax", 400),
        down,
        inspire_box,
        level_up,
        sprite_button("Exit", rect(TOP, pos=(-390, -290), size=(100, 100)), "Button_Grey.png", "<", size=56),
        confirm,
        watch,
        help_overlay,
    ])
    write_form("InitCrystal", root)


# ---- Ranking list ----------------------------------------------------------------------------

def rank_list():
    def toggle(name, x, key, on=False):
        return node(name, rect(C, pos=(x, 540), size=(280, 100)),
                    [image("#1D3A66FF"),
                     {"$type": "Toggle", "isOn": on, "group": {"$path": "RankBG", "$component": "ToggleGroup"},
                      "graphic": {"$path": f"RankBG/{name}/On", "$component": "Image"}}], [
                        node("On", fill(), [image("#3A93DCFF", raycast=False)]),
                        label("Label", fill(), key=key, size=36, bold=True)])

    def cell(name, x, w, align="MiddleCenter", size=38):
        return label(name, rect((0, 0.5), pos=(x, 0), size=(w, 90), pivot=(0, 0.5)), "", size, WHITE, align, True)

    item = node("Item", rect(TOP, pos=(0, 0), size=(860, 110), pivot=(0.5, 1)),
                [image(sprite="Assets/Resource/Textures/pics/RankUI/OtherRank.png", raycast=False)], [
                    cell("ranking", 20, 120), cell("name", 170, 420, "MiddleLeft"), cell("score", 560, 280, size=34)],
                active=False)
    scroll = node("ListScroll", rect(C, pos=(0, -20), size=(900, 1000)),
                  [{"$type": "RankListGroupDynamicContentRankBGListScroll"}], [
                      node("Viewport", fill(),
                           [image("#0A183080"), {"$type": "RectMask2D"},
                            {"$type": "ScrollRect", "content": {"$path": "RankBG/ListScroll/Viewport/Content", "$component": "RectTransform"},
                             "viewport": {"$path": "RankBG/ListScroll/Viewport", "$component": "RectTransform"}}], [
                               node("Content", rect((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1)),
                                    [{"$type": "VerticalLayoutGroup", "spacing": 14, "childControlHeight": False,
                                      "childControlWidth": False, "padding": [20, 20, 14, 14]}], [item]),
                               label("Empty", rect(C, pos=(0, 0), size=(800, 120)), key="[RankList.Empty]", size=40,
                                     color="#8FA3C0FF"),
                           ]),
                      node("MyInfo", rect(C, pos=(0, -610), size=(880, 120)),
                           [image(sprite="Assets/Resource/Textures/pics/RankUI/MyRank.png", raycast=False)], [
                               cell("ranking", 20, 140), cell("name", 170, 420, "MiddleLeft"),
                               cell("score", 580, 280, size=34)]),
                  ])
    rank_bg = node("RankBG", rect(C, pos=(0, -20), size=(960, 1500)), [{"$type": "ToggleGroup"}], [
        label("Title", rect(C, pos=(0, 660), size=(860, 90)), "", 56, CYAN, bold=True),
        toggle("TotalScore", -300, "[RankTotalScore]", True),
        toggle("TotalWave", 0, "[RankTotalWave]"),
        toggle("PassCountWithTime", 300, "[RankPassCount]"),
        scroll,
    ])
    root = form("RankList", "RankList", [
        panel("Frame", rect(C, pos=(0, -20), size=(980, 1600)), "Panel_Purple.png"),
        rank_bg,
        sprite_button("Close", rect(C, pos=(415, 735), size=(100, 100)), "Button_Grey.png", "X", size=52),
    ])
    write_form("RankList", root)


# ---- Tutorial talks --------------------------------------------------------------------------

def guide_talks():
    def bubble(name, right):
        x = 0
        return node(name, rect((0.5, 0), pos=(x, 330), size=(940, 300)),
                    [image(sprite=hall_pic("Bubble_Right.png" if right else "Bubble_Left.png")),
                     {"$type": "Button"}], [
                        node("Image", rect((1, 1) if right else (0, 1), pos=(-110 if right else 110, 40), size=(180, 180),
                                         pivot=(0.5, 0)),
                             [image(sprite="Assets/Resource/Textures/pics/Drivers/Driver_1_Skin_0.png", raycast=False)]),
                        label("talk", rect((0, 0), (1, 1), pos=(0, -10), size=(-90, -120)), "", 44, WHITE, "UpperLeft"),
                        sprite_button("btn", rect((1, 0) if right else (0, 0), pos=(-120 if right else 120, 90), size=(200, 80)),
                               "Button_Grey.png", key="[GuideTalks.skip]", size=34, active=False),
                    ], active=False)

    skip = node("skip", fill(), [], [
        cover(),
        panel("Frame", rect(C, size=(860, 560)), "Panel_Gold.png", [
            label("Title", rect(TOP, pos=(0, -80), size=(780, 80)), key="[GuideSkipTitle]", size=50, color=GOLD,
                  bold=True),
            label("Text", rect(C, pos=(0, 20), size=(760, 200)), key="[GuideSkipDesc]", size=38),
        ]),
        sprite_button("Keep", rect(C, pos=(-190, -180), size=(320, 120)), "Button_Blue.png", key="[GuideKeep]"),
        sprite_button("Jump", rect(C, pos=(190, -180), size=(320, 120)), "Button_Gold.png", key="[GuideJump]"),
    ], active=False)
    picture = node("skipImage", fill(), [], [
        sprite_button("BGButton", fill(), "Button_Grey.png", color="#050B18E8", children=[
            node("Picture", rect(C, pos=(0, 120), size=(900, 900)), [image(sprite=hall_pic("GuidePicture.png"), raycast=False)]),
            label("Caption", rect(C, pos=(0, -420), size=(900, 120)), key="[GuideTalks.picture]", size=44, color=CYAN),
        ]),
    ], active=False)
    name_panel = node("checkName", fill(), [], [
        cover(),
        panel("Frame", rect(C, pos=(0, 60), size=(900, 700)), "Panel_Cyan.png", [
            label("title", rect(TOP, pos=(0, -80), size=(800, 90)), key="[GuideTalks.nameTitle]", size=52, color=CYAN,
                  bold=True),
        ]),
        node("name", rect(C, pos=(-50, 130), size=(620, 110)),
             [image("#0A1830FF"),
              {"$type": "InputField", "characterLimit": 24, "textComponent": {"$path": "checkName/name/Text",
                                                                               "$component": "Text"}}], [
                 label("Text", rect((0, 0), (1, 1), size=(-40, 0)), "", 46, WHITE, "MiddleLeft")]),
        sprite_button("roll", rect(C, pos=(330, 130), size=(120, 110)), "Button_Blue.png", key="[GuideRoll]", size=36),
        label("Warning", rect(C, pos=(0, 20), size=(800, 70)), "", 34, "#FF3333FF", active=False),
        sprite_button("yes", rect(C, pos=(190, -160), size=(320, 120)), "Button_Gold.png", key="[GuideTalks.confirm]"),
        sprite_button("no", rect(C, pos=(-190, -160), size=(320, 120)), "Button_Grey.png", key="[GuideQuit]"),
    ], active=False)
    root = node("GuideTalks", fill(), [{"$type": "GuideTalks"}], [
        node("mask", fill(), [image("#000000C0", raycast=False), {"$type": "Animator"}], active=False),
        bubble("skip_right", True),
        bubble("skip_left", False),
        picture,
        name_panel,
        skip,
    ])
    write_form("GuideTalks", root)


# ---- Attribute panel -------------------------------------------------------------------------

def info_details():
    def rating(name, y, key):
        return node(name, rect(C, pos=(0, y), size=(860, 70)), [], [
            label("Label", rect((0, 0.5), pos=(0, 0), size=(300, 60), pivot=(0, 0.5)), key=key, size=36, color=DIM,
                  align="MiddleLeft"),
            node("Frame", rect((0, 0.5), pos=(300, 0), size=(420, 28), pivot=(0, 0.5)),
                 [image(sprite=hall_pic("RatingBar_Frame.png"), raycast=False)]),
            node("Slider", rect((0, 0.5), pos=(300, 0), size=(420, 28), pivot=(0, 0.5)), [filled(sprite=hall_pic("RatingBar_Fill.png"), amount=0, raycast=False)]),
            label("Value", rect((1, 0.5), pos=(0, 0), size=(140, 60), pivot=(1, 0.5)), "0", 36, WHITE, "MiddleRight",
                  True),
        ])

    def bar(name, y, key, sprite, perc):
        return node(name, rect(C, pos=(0, y), size=(860, 70)), [], [
            label("Label", rect((0, 0.5), pos=(0, 0), size=(200, 60), pivot=(0, 0.5)), key=key, size=38, color=DIM,
                  align="MiddleLeft"),
            node("Frame", rect((0, 0.5), pos=(200, 0), size=(600, 40), pivot=(0, 0.5)),
                 [image(sprite=hall_pic("RatingBar_Frame.png"), raycast=False)]),
            node("Slider", rect((0, 0.5), pos=(200, 0), size=(600, 40), pivot=(0, 0.5)), [filled(sprite=hall_pic(sprite), amount=1, raycast=False)]),
            label(perc, rect((0, 0.5), pos=(200, 0), size=(600, 40), pivot=(0, 0.5)), "", 30, WHITE, bold=True),
        ])

    def weapon_row(name, y, wp, icons=()):
        return node(name, rect(C, pos=(0, y), size=(860, 70)), [], list(icons) + [
            label(wp, rect((0, 0.5), pos=(90, 0), size=(640, 60), pivot=(0, 0.5)), "", 36, WHITE, "MiddleLeft"),
            node("Element", rect((1, 0.5), pos=(-40, 0), size=(64, 64)), [image(raycast=False)], active=False),
        ])

    def slot_icon(name, glyph, active=True):
        return node(name, rect((0, 0.5), pos=(40, 0), size=(64, 64)),
                    [image(sprite=f"Assets/Resource/Textures/pics/EquipsIcon/Weapon_{glyph}.png", raycast=False)], active=active)

    def element(name, x, y, key, icon):
        return node(name, rect(C, pos=(x, y), size=(270, 90)), [image("#1D3A66FF"), {"$type": "Button"}], [
            node("Icon", rect((0, 0.5), pos=(40, 0), size=(56, 56)),
                 [image(sprite=f"Assets/Resource/Textures/pics/SupportEquips/Element/Detail_{icon}.png", raycast=False)]),
            label("Label", rect((0, 0.5), pos=(76, 14), size=(190, 40), pivot=(0, 0.5)), key=key, size=26, color=DIM,
                  align="MiddleLeft"),
            label("Text", rect((0, 0.5), pos=(76, -18), size=(190, 40), pivot=(0, 0.5)), "0%", 32, WHITE, "MiddleLeft",
                  True),
        ])

    def skill(name, y):
        return node(name, rect(C, pos=(0, y), size=(860, 150)), [image("#0A1830C0", raycast=False)], [
            node("Icon", rect((0, 0.5), pos=(75, 0), size=(110, 110)), [image(raycast=False)]),
            label("name", rect((0, 1), pos=(150, -10), size=(690, 50), pivot=(0, 1)), "", 36, GOLD, "MiddleLeft", True),
            label("Desc", rect((0, 1), pos=(150, -60), size=(690, 80), pivot=(0, 1)), "", 28, WHITE, "UpperLeft"),
        ])

    root = form("InfoDetails", "InfoDetails", [
        panel("Frame", rect(C, pos=(0, -20), size=(980, 1720)), "Panel_Cyan.png"),
        # Inside the frame's head, beside the close button (above it, it sat on the info bar).
        label("Title", rect(TOP, pos=(0, -190), size=(700, 100)), key="[UIForm.InfoDetails]", size=60, color=CYAN, bold=True),
        sprite_button("CloseBtn", rect(C, pos=(430, 800), size=(100, 100)), "Button_Grey.png", "X", size=52),
        node("Bars", rect(C, pos=(0, 640), size=(860, 200)), [], []),
        bar("Life_Slider", 660, "[InfoHealth]", "LifeBar_Fill.png", "HealthPerc"),
        bar("Shield_Slider", 580, "[InfoShield]", "ShieldBar_Fill.png", "ShieldPerc"),
        node("Ratings", rect(C, pos=(0, 300), size=(860, 480)), [], [
            rating("PhysicalPenetration", 200, "[InfoPhysical]"),
            rating("Critical", 120, "[InfoCritical]"),
            rating("Dodge", 40, "[InfoDodge]"),
            rating("DamageDeepened", -40, "[InfoInjureAdd]"),
            rating("ReduceInjury", -120, "[InfoInjureFree]"),
            rating("Violence", -200, "[InfoViolence]"),
        ]),
        node("Weapons", rect(C, pos=(0, -85), size=(860, 260)), [image("#0A1830C0", raycast=False)], [
            weapon_row("Main", 100, "MainWP", [slot_icon("Icon", 11)]),
            weapon_row("Vice", 20, "ViceWP", [slot_icon("ViceWepon", 21), slot_icon("SecWingman", 31, False)]),
            weapon_row("WingMan", -60, "WinManWP", [slot_icon("Icon", 31)]),
        ]),
        node("Element", rect(C, pos=(0, -330), size=(860, 220)), [], [
            element("FireUp", -290, 50, "[Attribute.FireAdd]", "Fire"),
            element("IceUp", 0, 50, "[Attribute.IceAdd]", "Ice"),
            element("ThunderUp", 290, 50, "[Attribute.ThunderAdd]", "Thunder"),
            element("FireTolerance", -290, -60, "[Attribute.FireFree]", "Fire"),
            element("IceTolerance", 0, -60, "[Attribute.IceFree]", "Ice"),
            element("ThunderTolerance", 290, -60, "[Attribute.ThunderFree]", "Thunder"),
        ]),
        node("Skills", rect(C, pos=(0, -620), size=(860, 330)), [], [skill("Active", 80), skill("Passive", -85)]),
    ])
    write_form("InfoDetails", root)


if __name__ == "__main__":
    init_crystal()
    rank_list()
    guide_talks()
    info_details()
