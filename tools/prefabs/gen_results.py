#!/usr/bin/env python3
"""Writes the templates of the result screens (GameSettle, Win, Game_Settle2) and their animator
controllers under content/. The committed .prefab files are what the game loads; run this after
changing the layout.

Usage: tools/prefabs/gen_results.py [CONTENT_DIR]   (default: content/ two folders up)
"""
import json
import os
import sys

UI = "Assets/Resource/Resource/Textures/JieSuanUI/"
ANIM = UI + "Anim/"
WHITE = "#FFFFFFFF"
CYAN = "#7FDBFFFF"
GOLD = "#FFC94AFF"
DIM = "#9FB4D6FF"


def pic(name):
    return {"$ref": UI + name + ".png"}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"$type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, r, comps=(), children=(), active=True):
    n = {"name": name, "layer": 5, "components": [r] + list(comps)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=WHITE, raycast=False, **extra):
    c = {"$type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = pic(sprite) if isinstance(sprite, str) else sprite
    c.update(extra)
    return c


def text(value="", size=44, color=WHITE, align="MiddleCenter", key=None, bold=False):
    c = {"$type": "LocalizedText" if key else "Text", "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "richText": True}
    if key:
        c["LocalizationKey"] = key
    else:
        c["text"] = value
    if bold:
        c["fontStyle"] = "Bold"
    return c


def label(name, pos, size, key, fsize=40, color=DIM, align="MiddleLeft"):
    return node(name, rect(pos, size), [text(size=fsize, color=color, align=align, key=key)])


def value(name, pos, size, fsize=48, color=WHITE, align="MiddleRight", extra=()):
    return node(name, rect(pos, size), [text("0", fsize, color, align, bold=True)] + list(extra))


def button(name, pos, size, sprite, key, fsize=48, children=(), active=True, anchor=(0.5, 0.5)):
    return node(name, rect(pos, size, anchor=anchor), [image(sprite, raycast=True), {"$type": "Button"}],
                [node("Label", rect(stretch=True), [text(size=fsize, key=key, bold=True)])] + list(children), active)


def animator(controller):
    return {"$type": "Animator", "controller": {"$ref": ANIM + controller + ".controller"}}


def audio():
    return node("Volumes", rect(stretch=True), [], [
        node("first", rect(), [{"$type": "AudioSource", "playOnAwake": False}]),
        node("second", rect(), [{"$type": "AudioSource", "playOnAwake": False}]),
    ])


def root(name, component, children):
    return {"name": name, "layer": 5,
            "components": [rect(stretch=True), image(color="#050A16F0", raycast=True), {"$type": component}],
            "children": children}


def ad_prop(pos):
    return node("ADProp", rect(pos, (72, 72)), [image({"$ref": "Assets/Resource/Textures/pics/Money/Ticket.png"})])


def marker(idx, x):
    return node(f"Boss_{idx}", rect((x, 0), (110, 110)), [], [
        node("Lose", rect(size=(110, 110)), [image("Locked")]),
        node("Meet", rect(size=(110, 110)), [image()], active=False),
        node("Win", rect(size=(110, 110)), [image()], active=False),
    ])


def row(name, y, key, active=False):
    return node(name, rect((0, y), (860, 96)), [image("Row")], [
        label("Label", (-190, 0), (420, 80), key),
        value("Text", (190, 0), (420, 80)),
    ], active)


def game_settle():
    info = node("GameInfo", rect((0, -670), (960, 680), anchor=(0.5, 1)), [image("Panel")], [
        node("BossInfo", rect((-300, 220), (200, 200)), [], [
            node("MeetBoss", rect(size=(170, 170)), [image(preserveAspect=True)], active=False)]),
        node("BeKilledTimes", rect((100, 200), (460, 150)), [text("", 40, "#FFB0B8FF", "MiddleLeft")], active=False),
        row("TotalDamage", 90, "[Settle.TotalDamage]"),
        row("KillNum", -16, "[Settle.KillNum]"),
        row("TotalPoint", -122, "[Settle.PassTime]"),
        node("NewRecord", rect((330, -72), (200, 92)), [image("NewRecord")], [
            node("Label", rect(stretch=True), [text(size=34, key="[Settle.NewRecord]", bold=True)])], active=False),
        node("GameProgress", rect((0, -275), (860, 200)), [], [
            node("Progress", rect((0, 0), (800, 28)), [image("Course")]),
            node("Progress1", rect((0, 0), (800, 28)), [image("Course")], active=False),
            node("Round", rect(size=(860, 200)), [], [
                marker(1, -136), marker(2, 128), marker(3, 400), marker(4, 350),
                node("PlayerFight", rect((-400, 62), (80, 80)), [image("PlayerIcon")]),
            ]),
        ], active=False),
    ])
    win = node("Win", rect((0, -272), (960, 100), anchor=(0.5, 1)), [], [
        node("SpendTime", rect((0, 0), (620, 96)), [image("Row")], [
            label("Label", (-140, 0), (300, 90), "[Settle.SpendTime]"),
            node("TimeText", rect((140, 0), (300, 90)), [text("00 : 00", 56, CYAN, "MiddleRight", bold=True)]),
        ], active=False),
        node("WinImage", rect((390, 0), (180, 94)),
             [{"$type": "LocalizedImage", "sprite": pic("Victory"), "LocalizationKey": "[Settle.WinImage]", "raycastTarget": False,
               "preserveAspect": True}], active=False),
    ])

    def bar_panel(name, y, fill_node, fill_sprite, level_extra, texts):
        return node(name, rect((0, y), (960, 150)), [image("PanelWide")], [
            node("LevelText", rect((-390, 10), (120, 100)), [text("1", 64, GOLD, bold=True)] + level_extra),
            node(fill_node, rect((60, 20), (760, 34)), [image("BarBG")], [
                node("Fill", rect(stretch=True), [image(fill_sprite, type="Filled", fillMethod="Horizontal",
                                                        fillAmount=0)])]),
        ] + texts, active=False)

    player = bar_panel("Flight", 130, "FillBG", "BarFill", [animator("Jump")], [
        node("ExpText", rect((-90, -40), (420, 60)), [text("", 36, WHITE, "MiddleLeft")]),
        node("NextExp", rect((330, -40), (200, 60)), [text("", 36, DIM, "MiddleRight")]),
        node("Percent", rect((60, 20), (200, 40)), [text("0%", 30, WHITE)]),
    ])
    pilot = bar_panel("Driver", -40, "DFillBG", "DriverFill", [], [
        node("DriverName", rect((-390, -48), (200, 44)), [text("", 30, DIM)]),
        node("GetExp", rect((-90, -40), (420, 60)), [text("", 36, WHITE, "MiddleLeft")]),
        node("NextExp", rect((330, -40), (200, 60)), [text("", 36, DIM, "MiddleRight")]),
        node("Percent", rect((60, 20), (200, 40)), [text("0%", 30, WHITE)]),
    ])
    skill = node("SkillPoint", rect((-240, -190), (460, 120)), [image("Row")], [
        node("UIGameSettle", rect((-170, 0), (96, 96)), [image("SkillPoint"), animator("PopIn")], active=False),
        label("Label", (20, 22), (260, 50), "[Settle.SkillPoint]", 30),
        node("Num", rect((60, -22), (260, 56)), [text("+ 0", 44, CYAN, "MiddleLeft", bold=True)]),
    ], active=False)
    gold = node("Gold", rect((240, -190), (460, 120)), [image("Row")], [
        node("UIGameSettle", rect((-170, 0), (96, 96)),
             [image({"$ref": "Assets/Resource/Textures/pics/Money/AgesGold.png"}), animator("PopIn")], active=False),
        label("Label", (20, 22), (260, 50), "[Settle.Gold]", 30),
        node("GoldText", rect((60, -22), (260, 56)), [text("0", 44, GOLD, "MiddleLeft", bold=True), animator("GoldText")]),
    ], active=False)
    confirm = node("WatchADConfirm", rect(stretch=True), [image(color="#000000B0", raycast=True)], [
        node("Image", rect((0, 0), (820, 520)), [image("Panel", raycast=True)], [
            node("Text", rect((0, 90), (720, 220)), [text(size=46, key="[Settle.DoubleGoldAsk]")]),
            button("No", (-200, -150), (320, 120), "ButtonGrey", "[Settle.No]"),
            button("Yes", (200, -150), (320, 120), "ButtonGold", "[Settle.Yes]", children=[ad_prop((130, 40))]),
        ]),
    ], active=False)
    settle = node("Settle", rect(stretch=True), [], [
        node("Button", rect(stretch=True), [image(color="#00000001", raycast=True), {"$type": "Button"}]),
        node("TitleImage", rect((0, -140), (900, 170), anchor=(0.5, 1)), [image("Title")], [
            node("Title", rect(stretch=True), [text("", 72, WHITE, bold=True)])]),
        win,
        info,
        # Inside the figures panel's top-right corner (the panel spans 330 to 1010 from the top).
        node("EggPoint", rect((355, -415), (200, 70), anchor=(0.5, 1)), [image("Row")], [
            node("Icon", rect((-60, 0), (64, 64)), [image("Egg")]),
            node("Text", rect((40, 0), (140, 64)), [text("+0", 36, GOLD, "MiddleLeft")]),
        ]),
        node("PlayerInfo", rect((0, 580), (960, 520), anchor=(0.5, 0)), [], [player, pilot, skill, gold]),
        button("WatchAD", (-230, 150), (420, 130), "ButtonGold", "[Settle.DoubleGold]", 44,
               children=[ad_prop((180, 50))], active=False, anchor=(0.5, 0)),
        button("Submit", (230, 150), (420, 130), "ButtonBlue", "[Settle.Submit]", active=False, anchor=(0.5, 0)),
        confirm,
    ])
    return root("GameSettle", "GameSettle", [audio(), settle])


def win_form():
    return root("Win", "Win", [
        node("TitleImage", rect((0, -190), (900, 170), anchor=(0.5, 1)), [image("Title")], [
            node("Title", rect(stretch=True), [text(size=72, key="[Settle.WinTitle]", bold=True)])]),
        node("Card", rect((0, -1005), (980, 470), anchor=(0.5, 1)), [image("PanelWide")]),
        node("BG", rect((0, -540), (960, 460), anchor=(0.5, 1)), [image("Panel")], [
            node("Game2", rect(size=(900, 420)), [image(preserveAspect=True)])]),
        node("GamePassed", rect((0, -875), (960, 120), anchor=(0.5, 1)), [], [
            node("Text", rect(stretch=True), [text("", 72, GOLD, bold=True)])]),
        node("NewPlace", rect((0, -1000), (900, 110), anchor=(0.5, 1)), [image("Row")], [
            node("Text", rect(stretch=True), [text("", 44, WHITE)])]),
        node("NewEnemies", rect((0, -1130), (900, 110), anchor=(0.5, 1)), [image("Row")], [
            node("Text", rect(stretch=True), [text("", 44, CYAN)])]),
        button("Exit", (0, 260), (460, 140), "ButtonBlue", "[Settle.Continue]", anchor=(0.5, 0)),
    ])


def game_settle2():
    def line(name, y, key, extra=()):
        return node(name, rect((0, y), (860, 130), anchor=(0.5, 1)), [image("Row")], [
            label("Label", (-200, 0), (400, 100), key, 42),
            node(name, rect((180, 0), (440, 100)), [text("0", 60, CYAN, "MiddleRight", bold=True)]),
            node("NewRecord", rect((340, 70), (200, 92)), [image("NewRecord")], [
                node("Label", rect(stretch=True), [text(size=34, key="[Settle.NewRecord]", bold=True)])], active=False),
        ] + list(extra), active=False)

    def rank(name, y):
        return node(name, rect((0, y), (860, 100), anchor=(0.5, 1)), [image("Row")], [
            node("From", rect((-250, 0), (200, 80)), [text("", 40)]),
            node("Image", rect((0, 0), (80, 80)), [image("SkillPoint")]),
            node("To", rect((250, 0), (200, 80)), [text("", 40)]),
            node("NewRecord", rect((340, 50), (200, 92)), [image("NewRecord")], active=False),
        ], active=False)

    award = node("Award", rect((0, -1150), (860, 260), anchor=(0.5, 1)), [image("PanelWide")], [
        label("Title", (0, 52), (800, 64), "[Settle.Award]", 40, GOLD, "MiddleCenter"),
        node("CatFood", rect((0, -35), (600, 110)), [image("Row")], [
            node("Icon", rect((-220, 0), (90, 90)), [image("CatFood")]),
            node("Text", rect((60, 0), (400, 90)), [text("+ 0", 56, GOLD, "MiddleLeft", bold=True)]),
        ], active=False),
        node("Ages", rect((0, -130), (600, 110)), [image("Row")], [
            node("Icon", rect((-220, 0), (90, 90)), [image({"$ref": "Assets/Resource/Textures/pics/Money/AgesGold.png"})]),
            node("Text", rect((60, 0), (400, 90)), [text("+ 0", 56, GOLD, "MiddleLeft", bold=True)]),
        ], active=False),
    ], active=False)
    settle = node("Settle", rect(stretch=True), [], [
        node("SkipAnim", rect(stretch=True), [image(color="#00000001", raycast=True), {"$type": "Button"}]),
        node("TitleImage", rect((0, -200), (900, 170), anchor=(0.5, 1)), [image("Title")], [
            node("Title", rect(stretch=True), [text(size=72, key="[Settle.EndlessTitle]", bold=True)])]),
        node("Card", rect((0, -865), (960, 900), anchor=(0.5, 1)), [image("Panel")], [
            node("Icon", rect((0, 340), (480, 120)),
                 [image({"$ref": "Assets/Resource/Textures/Localizations/English/MapTitle_999.png"}, preserveAspect=True)])]),
        line("Wave", -560, "[Settle.Wave]"),
        line("Point", -710, "[Settle.Score]"),
        rank("WaveRank", -860),
        rank("Rank", -970),
        award,
        node("ReturnHall", rect((0, 560), (460, 140), anchor=(0.5, 0)), [], [
            node("Button", rect(stretch=True), [image("ButtonBlue", raycast=True), {"$type": "Button"}], [
                node("Label", rect(stretch=True), [text(size=48, key="[Settle.ReturnHall]", bold=True)])]),
        ], active=False),
    ])
    return root("Game_Settle2", "Game_Settle2", [audio(), settle])


def controller(name, state, curves, length, loop=False):
    return {"name": name, "default": "Idle", "states": [
        {"name": "Idle", "clip": {"length": 0.01, "loop": False, "curves": []}},
        {"name": state, "clip": {"length": length, "loop": loop, "curves": curves}}]}


def pulse(peak, length):
    keys = [[0, 1], [length * 0.4, peak], [length, 1]]
    return [{"property": "scale.x", "keys": keys}, {"property": "scale.y", "keys": keys}]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    forms = os.path.join(content, "Assets/Resource/UIForm")
    for name, tree in (("GameSettle", game_settle()), ("Win", win_form()), ("Game_Settle2", game_settle2())):
        with open(os.path.join(forms, name + ".prefab"), "w", encoding="utf-8") as f:
            json.dump(tree, f, ensure_ascii=False, indent=1)
            f.write("\n")
    anim = os.path.join(content, ANIM)
    os.makedirs(anim, exist_ok=True)
    pop = {"name": "PopIn", "default": "Pop", "states": [{"name": "Pop", "clip": {"length": 0.3, "loop": False, "curves": [
        {"property": "scale.x", "keys": [[0, 0.2], [0.2, 1.2], [0.3, 1]]},
        {"property": "scale.y", "keys": [[0, 0.2], [0.2, 1.2], [0.3, 1]]}]}}]}
    for name, tree in (("Jump", controller("Jump", "Jump", pulse(1.5, 0.3), 0.3)),
                       ("GoldText", controller("GoldText", "GoldText", pulse(1.4, 0.5), 0.5)),
                       ("PopIn", pop)):
        with open(os.path.join(anim, name + ".controller"), "w", encoding="utf-8") as f:
            json.dump(tree, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
