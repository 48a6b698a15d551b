#!/usr/bin/env python3
"""Writes the templates of the crystal store, the ranking list, the tutorial talks and the
attribute panel (content/Assets/Resource/UIForm/*.prefab)."""

from ui import CYAN, DIM, GOLD, WHITE, button, cover, fill, form, image, label, node, panel, rt, text, write

C = (0.5, 0.5)
TOP = (0.5, 1)


def title(key):
    return label("Title", rt(TOP, pos=(0, -70), size=(900, 100)), key=key, size=60, color=CYAN, bold=True)


# ---- Crystal store ---------------------------------------------------------------------------

def init_crystal():
    def figure(name, child, y):
        return node(name, rt(C, pos=(0, y), size=(860, 70)), [], [
            label(child, rt((0, 0), (1, 1)), size=42, color=WHITE)])

    slider = node("TakeSlider", rt(C, pos=(0, 0), size=(860, 64)), [image(sprite="CrystalBar_Frame.png")], [
        node("fill", rt((0, 0), (1, 1)), [fill("CrystalBar_Fill.png", 0.5)]),
        node("full", rt((0, 0), (1, 1)), [image(sprite="CrystalBar_Full.png")], active=False),
        node("percent", rt((0, 0.5), pos=(-10, 70), size=(300, 70), pivot=(0, 0.5)),
             [text("0", 48, GOLD, "MiddleLeft", True)], [
                 label("percentplus", rt((1, 0.5), pos=(20, 0), size=(160, 60), pivot=(0, 0.5)), "", 40, "#52D98AFF",
                       "MiddleLeft", True)]),
        label("progress", rt((1, 0.5), pos=(0, 70), size=(240, 70), pivot=(1, 0.5)), "0%", 44, GOLD, "MiddleRight",
              True),
    ])
    down = node("Down", rt(C, pos=(0, 170), size=(900, 260)), [], [
        node("Icon", rt(C, pos=(0, 135), size=(100, 100)), [image(sprite="Crystal.png")]),
        slider,
        node("MaxTIp", rt(C, pos=(0, -80), size=(700, 60)), [image("#E5333380")], [
            label("Text", rt((0, 0), (1, 1)), key="[CrystalFullTip]", size=36)], active=False),
    ])

    def inspire(name, y, key, cost_sprite, cost, extra=()):
        return button(name, rt(C, pos=(0, y), size=(780, 130)), "Button_Blue.png", children=[
            label("Title", rt((0, 0.5), pos=(40, 18), size=(420, 60), pivot=(0, 0.5)), key=key, size=42,
                  align="MiddleLeft", bold=True),
            node("CostIcon", rt((1, 0.5), pos=(-190, 0), size=(64, 64)), [image(sprite=cost_sprite)]),
            label("Cost", rt((1, 0.5), pos=(-110, 0), size=(120, 80)), cost, 40, GOLD, bold=True),
        ] + list(extra))

    inspire_box = node("InSpire", rt(C, pos=(0, -250), size=(800, 460)), [], [
        inspire("AgesGold", 150, "[CrystalInspireGold]", "Assets/Resource/Textures/pics/Money/AgesGold.png", "1",
                [label("Award", rt((0, 0.5), pos=(40, -28), size=(420, 44), pivot=(0, 0.5)), "", 30, "#52D98AFF",
                       "MiddleLeft")]),
        inspire("CatFood", 0, "[CrystalInspireCat]", "Assets/Resource/Textures/pics/Money/CatFood.png", "5"),
        inspire("Advertise", -150, "[CrystalInspireAD]", "Assets/Resource/Textures/pics/Money/Ticket.png", "AD",
                [node("ADProp", rt((1, 1), pos=(-30, -10), size=(150, 50)),
                      [text("", 30, "#0A1830FF", bold=True, localized="[ADProp]")], active=False)]),
    ])
    level_up = button("LevelUp", rt(C, pos=(0, -620), size=(520, 130)), "Button_Gold.png", children=[
        label("LevelUp", rt((0, 0), (1, 1)), key="[CrystalLevelUp]", size=46, color="#0A1830FF", bold=True),
        label("Max", rt((0, 0), (1, 1)), key="[CrystalMax]", size=46, color="#0A1830FF", bold=True, active=False),
    ])

    def column(name, x, head):
        return node(name, rt(C, pos=(x, 40), size=(360, 300)), [image("#0A1830C0")], [
            label("Head", rt(TOP, pos=(0, -30), size=(340, 50)), key=head, size=34, color=DIM),
            label("Curr", rt(C, pos=(0, 50), size=(340, 60)), size=36),
            label("Award", rt(C, pos=(0, -10), size=(340, 60)), size=36),
            label("TakeMax", rt(C, pos=(0, -70), size=(340, 60)), size=36),
        ])

    confirm = node("LevelUpConfirm", rt((0, 0), (1, 1)), [], [
        cover(),
        panel("Frame", rt(C, size=(860, 620)), "Panel_Gold.png", [
            label("Title", rt(TOP, pos=(0, -60), size=(800, 80)), key="[CrystalLevelUp]", size=52, color=GOLD,
                  bold=True),
        ]),
        column("Image", -200, "[CrystalNow]"),
        column("NextImage", 200, "[CrystalNext]"),
        label("Arrow", rt(C, pos=(0, 40), size=(60, 60)), ">", 60, GOLD, bold=True),
        node("Currency", rt(C, pos=(0, -170), size=(400, 60)), [], [
            node("Icon", rt(C, pos=(-80, 0), size=(56, 56)), [image(sprite="Assets/Resource/Textures/pics/Money/AgesGold.png")]),
            label("Num", rt(C, pos=(40, 0), size=(200, 60)), "0", 44, GOLD, "MiddleLeft", True),
        ]),
        node("Down", rt(C, pos=(0, -250), size=(400, 110)), [], [
            button("LevelUP", rt((0, 0), (1, 1)), "Button_Gold.png", key="[CrystalLevelUp]"),
        ]),
        button("BackConfirm", rt(C, pos=(380, 260), size=(90, 90)), "Button_Grey.png", "X", size=48),
    ], active=False)

    def row(name, y, label_key, child, value):
        return node(name, rt(C, pos=(0, y), size=(800, 60)), [], [
            label(child, rt((0, 0), (1, 1)), value, 36, WHITE)])

    watch = node("WatchAD", rt((0, 0), (1, 1)), [{"$type": "InitCrystalGroupBaseWatchAD"}], [
        cover(),
        panel("Frame", rt(C, size=(860, 620)), "Panel_Gold.png", [
            label("Title", rt(TOP, pos=(0, -60), size=(800, 80)), key="[CrystalInspireAD]", size=52, color=GOLD,
                  bold=True),
        ]),
        node("Image", rt(C, pos=(0, 130), size=(780, 70)), [], [label("Desc3", rt((0, 0), (1, 1)), size=38)]),
        node("CurrTake", rt(C, pos=(-150, 30), size=(300, 80)), [], [
            label("Num", rt(C, pos=(-60, 0), size=(160, 70)), "0", 46, GOLD, bold=True),
            label("Add", rt(C, pos=(110, 0), size=(180, 70)), "+ 0", 40, "#52D98AFF", bold=True),
        ]),
        label("Arrow", rt(C, pos=(60, 30), size=(60, 60)), ">", 50, GOLD, bold=True),
        node("CurrTakeAfter", rt(C, pos=(220, 30), size=(240, 80)), [], [
            label("Num", rt((0, 0), (1, 1)), "0", 46, GOLD, bold=True)]),
        button("Yes", rt(C, pos=(170, -190), size=(340, 120)), "Button_Gold.png", key="[CrystalWatch]", children=[
            label("Max", rt((0.5, 1), pos=(0, 40), size=(600, 50)), "", 30, DIM),
            node("ADProp", rt((1, 1), pos=(-20, 0), size=(150, 50)),
                 [text("", 30, "#0A1830FF", bold=True, localized="[ADProp]")], active=False),
        ]),
        button("No", rt(C, pos=(-190, -190), size=(300, 120)), "Button_Grey.png", key="[Cancel]"),
    ], active=False)

    up = node("Up", rt(TOP, pos=(0, -290), size=(900, 120)), [], [
        button("Help", rt((1, 0.5), pos=(-60, 0), size=(100, 100)), "Button_Blue.png", "?", size=56),
    ])
    help_overlay = node("Help", rt((0, 0), (1, 1)), [image("#050B18E8", raycast=True), {"$type": "Button"}], [
        panel("Frame", rt(C, size=(900, 900)), "Panel_Cyan.png", [
            label("Title", rt(TOP, pos=(0, -70), size=(800, 80)), key="[CrystalHelpTitle]", size=50, color=CYAN,
                  bold=True),
            label("Text", rt((0, 0), (1, 1), pos=(0, -40), size=(-120, -260)), key="[CrystalHelp]", size=38,
                  align="UpperLeft"),
        ], raycast=False),
    ], active=False)
    root = form("InitCrystal", "InitCrystal", [
        panel("Frame", rt(C, pos=(0, -60), size=(960, 1560)), "Panel_Cyan.png"),
        label("Title", rt(TOP, pos=(0, -290), size=(600, 100)), key="[UIForm.InitCrystal]", size=60, color=CYAN,
              bold=True),
        up,
        node("Level", rt(C, pos=(0, 540), size=(860, 80)), [], [
            label("Text", rt((0, 0), (1, 1)), size=52, color=GOLD, bold=True)]),
        figure("SaveSpeed", "Num", 465),
        figure("TakeMax", "TakeMax", 400),
        down,
        inspire_box,
        level_up,
        button("Exit", rt(TOP, pos=(-390, -290), size=(100, 100)), "Button_Grey.png", "<", size=56),
        confirm,
        watch,
        help_overlay,
    ])
    write("InitCrystal", root)


# ---- Ranking list ----------------------------------------------------------------------------

def rank_list():
    def toggle(name, x, key, on=False):
        return node(name, rt(C, pos=(x, 540), size=(280, 100)),
                    [image("#1D3A66FF", raycast=True),
                     {"$type": "Toggle", "isOn": on, "group": {"$path": "RankBG", "$component": "ToggleGroup"},
                      "graphic": {"$path": f"RankBG/{name}/On", "$component": "Image"}}], [
                        node("On", rt((0, 0), (1, 1)), [image("#3A93DCFF")]),
                        label("Label", rt((0, 0), (1, 1)), key=key, size=36, bold=True)])

    def cell(name, x, w, align="MiddleCenter", size=38):
        return label(name, rt((0, 0.5), pos=(x, 0), size=(w, 90), pivot=(0, 0.5)), "", size, WHITE, align, True)

    item = node("Item", rt(TOP, pos=(0, 0), size=(860, 110), pivot=(0.5, 1)),
                [image(sprite="Assets/Resource/Textures/pics/RankUI/OtherRank.png")], [
                    cell("ranking", 20, 120), cell("name", 170, 420, "MiddleLeft"), cell("score", 560, 280, size=34)],
                active=False)
    scroll = node("ListScroll", rt(C, pos=(0, -20), size=(900, 1000)),
                  [{"$type": "RankListGroupDynamicContentRankBGListScroll"}], [
                      node("Viewport", rt((0, 0), (1, 1)),
                           [image("#0A183080", raycast=True), {"$type": "RectMask2D"},
                            {"$type": "ScrollRect", "content": {"$path": "RankBG/ListScroll/Viewport/Content", "$component": "RectTransform"},
                             "viewport": {"$path": "RankBG/ListScroll/Viewport", "$component": "RectTransform"}}], [
                               node("Content", rt((0, 1), (1, 1), size=(0, 0), pivot=(0.5, 1)),
                                    [{"$type": "VerticalLayoutGroup", "spacing": 14, "childControlHeight": False,
                                      "childControlWidth": False, "padding": [20, 20, 14, 14]}], [item]),
                               label("Empty", rt(C, pos=(0, 0), size=(800, 120)), key="[RankList.Empty]", size=40,
                                     color="#8FA3C0FF"),
                           ]),
                      node("MyInfo", rt(C, pos=(0, -610), size=(880, 120)),
                           [image(sprite="Assets/Resource/Textures/pics/RankUI/MyRank.png")], [
                               cell("ranking", 20, 140), cell("name", 170, 420, "MiddleLeft"),
                               cell("score", 580, 280, size=34)]),
                  ])
    rank_bg = node("RankBG", rt(C, pos=(0, -20), size=(960, 1500)), [{"$type": "ToggleGroup"}], [
        label("Title", rt(C, pos=(0, 660), size=(860, 90)), "", 56, CYAN, bold=True),
        toggle("TotalScore", -300, "[RankTotalScore]", True),
        toggle("TotalWave", 0, "[RankTotalWave]"),
        toggle("PassCountWithTime", 300, "[RankPassCount]"),
        scroll,
    ])
    root = form("RankList", "RankList", [
        panel("Frame", rt(C, pos=(0, -20), size=(980, 1600)), "Panel_Purple.png"),
        rank_bg,
        button("Close", rt(C, pos=(430, 760), size=(100, 100)), "Button_Grey.png", "X", size=52),
    ])
    write("RankList", root)


# ---- Tutorial talks --------------------------------------------------------------------------

def guide_talks():
    def bubble(name, right):
        x = 0
        return node(name, rt((0.5, 0), pos=(x, 330), size=(940, 300)),
                    [image(sprite="Bubble_Right.png" if right else "Bubble_Left.png", raycast=True),
                     {"$type": "Button"}], [
                        node("Image", rt((1, 1) if right else (0, 1), pos=(-110 if right else 110, 40), size=(180, 180),
                                         pivot=(0.5, 0)),
                             [image(sprite="Assets/Resource/Textures/pics/Drivers/Driver_1_Skin_0.png")]),
                        label("talk", rt((0, 0), (1, 1), pos=(0, 30), size=(-90, -120)), "", 44, WHITE, "UpperLeft"),
                        button("btn", rt((1, 0) if right else (0, 0), pos=(-120 if right else 120, 90), size=(200, 80)),
                               "Button_Grey.png", key="[GuideTalks.skip]", size=34, active=False),
                    ], active=False)

    skip = node("skip", rt((0, 0), (1, 1)), [], [
        cover(),
        panel("Frame", rt(C, size=(860, 560)), "Panel_Gold.png", [
            label("Title", rt(TOP, pos=(0, -80), size=(780, 80)), key="[GuideSkipTitle]", size=50, color=GOLD,
                  bold=True),
            label("Text", rt(C, pos=(0, 20), size=(760, 200)), key="[GuideSkipDesc]", size=38),
        ]),
        button("Keep", rt(C, pos=(-190, -180), size=(320, 120)), "Button_Blue.png", key="[GuideKeep]"),
        button("Jump", rt(C, pos=(190, -180), size=(320, 120)), "Button_Gold.png", key="[GuideJump]"),
    ], active=False)
    picture = node("skipImage", rt((0, 0), (1, 1)), [], [
        button("BGButton", rt((0, 0), (1, 1)), "Button_Grey.png", color="#050B18E8", children=[
            node("Picture", rt(C, pos=(0, 120), size=(900, 900)), [image(sprite="GuidePicture.png")]),
            label("Caption", rt(C, pos=(0, -420), size=(900, 120)), key="[GuideTalks.picture]", size=44, color=CYAN),
        ]),
    ], active=False)
    name_panel = node("checkName", rt((0, 0), (1, 1)), [], [
        cover(),
        panel("Frame", rt(C, pos=(0, 60), size=(900, 700)), "Panel_Cyan.png", [
            label("title", rt(TOP, pos=(0, -80), size=(800, 90)), key="[GuideTalks.nameTitle]", size=52, color=CYAN,
                  bold=True),
        ]),
        node("name", rt(C, pos=(-50, 130), size=(620, 110)),
             [image("#0A1830FF", raycast=True),
              {"$type": "InputField", "characterLimit": 24, "textComponent": {"$path": "checkName/name/Text",
                                                                               "$component": "Text"}}], [
                 label("Text", rt((0, 0), (1, 1), size=(-40, 0)), "", 46, WHITE, "MiddleLeft")]),
        button("roll", rt(C, pos=(330, 130), size=(120, 110)), "Button_Blue.png", key="[GuideRoll]", size=36),
        label("Warning", rt(C, pos=(0, 20), size=(800, 70)), "", 34, "#FF3333FF", active=False),
        button("yes", rt(C, pos=(190, -160), size=(320, 120)), "Button_Gold.png", key="[GuideTalks.confirm]"),
        button("no", rt(C, pos=(-190, -160), size=(320, 120)), "Button_Grey.png", key="[GuideQuit]"),
    ], active=False)
    root = node("GuideTalks", rt((0, 0), (1, 1)), [{"$type": "GuideTalks"}], [
        node("mask", rt((0, 0), (1, 1)), [image("#000000C0"), {"$type": "Animator"}], active=False),
        bubble("skip_right", True),
        bubble("skip_left", False),
        picture,
        name_panel,
        skip,
    ])
    write("GuideTalks", root)


# ---- Attribute panel -------------------------------------------------------------------------

def info_details():
    def rating(name, y, key):
        return node(name, rt(C, pos=(0, y), size=(860, 70)), [], [
            label("Label", rt((0, 0.5), pos=(0, 0), size=(300, 60), pivot=(0, 0.5)), key=key, size=36, color=DIM,
                  align="MiddleLeft"),
            node("Frame", rt((0, 0.5), pos=(300, 0), size=(420, 28), pivot=(0, 0.5)),
                 [image(sprite="RatingBar_Frame.png")]),
            node("Slider", rt((0, 0.5), pos=(300, 0), size=(420, 28), pivot=(0, 0.5)), [fill("RatingBar_Fill.png", 0)]),
            label("Value", rt((1, 0.5), pos=(0, 0), size=(140, 60), pivot=(1, 0.5)), "0", 36, WHITE, "MiddleRight",
                  True),
        ])

    def bar(name, y, key, sprite, perc):
        return node(name, rt(C, pos=(0, y), size=(860, 70)), [], [
            label("Label", rt((0, 0.5), pos=(0, 0), size=(200, 60), pivot=(0, 0.5)), key=key, size=38, color=DIM,
                  align="MiddleLeft"),
            node("Frame", rt((0, 0.5), pos=(200, 0), size=(600, 40), pivot=(0, 0.5)),
                 [image(sprite="RatingBar_Frame.png")]),
            node("Slider", rt((0, 0.5), pos=(200, 0), size=(600, 40), pivot=(0, 0.5)), [fill(sprite, 1)]),
            label(perc, rt((0, 0.5), pos=(200, 0), size=(600, 40), pivot=(0, 0.5)), "", 30, WHITE, bold=True),
        ])

    def weapon_row(name, y, wp, icons=()):
        return node(name, rt(C, pos=(0, y), size=(860, 70)), [], list(icons) + [
            label(wp, rt((0, 0.5), pos=(90, 0), size=(640, 60), pivot=(0, 0.5)), "", 36, WHITE, "MiddleLeft"),
            node("Element", rt((1, 0.5), pos=(-40, 0), size=(64, 64)), [image()], active=False),
        ])

    def slot_icon(name, glyph, active=True):
        return node(name, rt((0, 0.5), pos=(40, 0), size=(64, 64)),
                    [image(sprite=f"Assets/Resource/Textures/pics/EquipsIcon/Weapon_{glyph}.png")], active=active)

    def element(name, x, y, key, icon):
        return node(name, rt(C, pos=(x, y), size=(270, 90)), [image("#1D3A66FF", raycast=True), {"$type": "Button"}], [
            node("Icon", rt((0, 0.5), pos=(40, 0), size=(56, 56)),
                 [image(sprite=f"Assets/Resource/Textures/pics/SupportEquips/Element/Detail_{icon}.png")]),
            label("Label", rt((0, 0.5), pos=(76, 14), size=(190, 40), pivot=(0, 0.5)), key=key, size=26, color=DIM,
                  align="MiddleLeft"),
            label("Text", rt((0, 0.5), pos=(76, -18), size=(190, 40), pivot=(0, 0.5)), "0%", 32, WHITE, "MiddleLeft",
                  True),
        ])

    def skill(name, y):
        return node(name, rt(C, pos=(0, y), size=(860, 150)), [image("#0A1830C0")], [
            node("Icon", rt((0, 0.5), pos=(75, 0), size=(110, 110)), [image()]),
            label("name", rt((0, 1), pos=(150, -10), size=(690, 50), pivot=(0, 1)), "", 36, GOLD, "MiddleLeft", True),
            label("Desc", rt((0, 1), pos=(150, -60), size=(690, 80), pivot=(0, 1)), "", 28, WHITE, "UpperLeft"),
        ])

    root = form("InfoDetails", "InfoDetails", [
        panel("Frame", rt(C, pos=(0, -20), size=(980, 1720)), "Panel_Cyan.png"),
        title("[UIForm.InfoDetails]"),
        button("CloseBtn", rt(C, pos=(430, 800), size=(100, 100)), "Button_Grey.png", "X", size=52),
        node("Bars", rt(C, pos=(0, 640), size=(860, 200)), [], []),
        bar("Life_Slider", 660, "[InfoHealth]", "LifeBar_Fill.png", "HealthPerc"),
        bar("Shield_Slider", 580, "[InfoShield]", "ShieldBar_Fill.png", "ShieldPerc"),
        node("Ratings", rt(C, pos=(0, 300), size=(860, 480)), [], [
            rating("PhysicalPenetration", 200, "[InfoPhysical]"),
            rating("Critical", 120, "[InfoCritical]"),
            rating("Dodge", 40, "[InfoDodge]"),
            rating("DamageDeepened", -40, "[InfoInjureAdd]"),
            rating("ReduceInjury", -120, "[InfoInjureFree]"),
            rating("Violence", -200, "[InfoViolence]"),
        ]),
        node("Weapons", rt(C, pos=(0, -60), size=(860, 260)), [image("#0A1830C0")], [
            weapon_row("Main", 100, "MainWP", [slot_icon("Icon", 11)]),
            weapon_row("Vice", 20, "ViceWP", [slot_icon("ViceWepon", 21), slot_icon("SecWingman", 31, False)]),
            weapon_row("WingMan", -60, "WinManWP", [slot_icon("Icon", 31)]),
        ]),
        node("Element", rt(C, pos=(0, -330), size=(860, 220)), [], [
            element("FireUp", -290, 50, "[Attribute.FireAdd]", "Fire"),
            element("IceUp", 0, 50, "[Attribute.IceAdd]", "Ice"),
            element("ThunderUp", 290, 50, "[Attribute.ThunderAdd]", "Thunder"),
            element("FireTolerance", -290, -60, "[Attribute.FireFree]", "Fire"),
            element("IceTolerance", 0, -60, "[Attribute.IceFree]", "Ice"),
            element("ThunderTolerance", 290, -60, "[Attribute.ThunderFree]", "Thunder"),
        ]),
        node("Skills", rt(C, pos=(0, -620), size=(860, 330)), [], [skill("Active", 80), skill("Passive", -85)]),
    ])
    write("InfoDetails", root)


if __name__ == "__main__":
    init_crystal()
    rank_list()
    guide_talks()
    info_details()
