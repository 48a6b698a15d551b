#!/usr/bin/env python3
"""Writes the templates of the result screens (GameSettle, Win, Game_Settle2) and their animator
controllers under content/. The committed .prefab files are what the game loads; run this after
changing the layout.

Usage: tools/prefabs/gen_results.py [CONTENT_DIR]   (default: content/ two folders up)
"""
import os
import sys

from nodes import CONTENT, CYAN, GOLD, WHITE, animator, box, fill, image, node, ref, text, write_form, write_json

UI = "Assets/Resource/Resource/Textures/JieSuanUI/"
ANIM = UI + "Anim/"
DIM = "#9FB4D6FF"


def pic(name):
    """A result-screen picture by its name (a reference passes as it is)."""
    return name if isinstance(name, dict) else ref(UI + name + ".png")


def label(name, pos, size, key, fsize=40, color=DIM, align="MiddleLeft"):
    return node(name, box(pos, size, anchor=(0.5, 0.5)), [text(size=fsize, color=color, align=align, key=key)])


def value(name, pos, size, fsize=48, color=WHITE, align="MiddleRight", extra=()):
    return node(name, box(pos, size, anchor=(0.5, 0.5)), [text("0", fsize, color, align, bold=True)] + list(extra))


def button(name, pos, size, sprite, key, fsize=48, children=(), active=True, anchor=(0.5, 0.5)):
    return node(name, box(pos, size, anchor=anchor), [image(sprite=pic(sprite)), {"$type": "Button"}],
                [node("Label", fill(), [text(size=fsize, key=key, bold=True)])] + list(children), active)


def anim(controller):
    return animator(ANIM + controller + ".controller")


def audio():
    return node("Volumes", fill(), [], [
        node("first", box(anchor=(0.5, 0.5)), [{"$type": "AudioSource", "playOnAwake": False}]),
        node("second", box(anchor=(0.5, 0.5)), [{"$type": "AudioSource", "playOnAwake": False}]),
    ])


def root(name, component, children):
    return {"name": name, "layer": 5,
            "components": [fill(), image(color="#050A16F0"), {"$type": component}],
            "children": children}


def ad_prop(pos):
    return node("ADProp", box(pos, (72, 72), anchor=(0.5, 0.5)), [image(sprite=pic({"$ref": "Assets/Resource/Textures/pics/Money/Ticket.png"}), raycast=False)])


def marker(idx, x):
    return node(f"Boss_{idx}", box((x, 0), (110, 110), anchor=(0.5, 0.5)), [], [
        node("Lose", box(size=(110, 110), anchor=(0.5, 0.5)), [image(sprite=pic("Locked"), raycast=False)]),
        node("Meet", box(size=(110, 110), anchor=(0.5, 0.5)), [image(raycast=False)], active=False),
        node("Win", box(size=(110, 110), anchor=(0.5, 0.5)), [image(raycast=False)], active=False),
    ])


def row(name, y, key, active=False):
    return node(name, box((0, y), (860, 96), anchor=(0.5, 0.5)), [image(sprite=pic("Row"), raycast=False)], [
        label("Label", (-190, 0), (420, 80), key),
        value("Text", (190, 0), (420, 80)),
    ], active)


def game_settle():
    info = node("GameInfo", box((0, -670), (960, 680), anchor=(0.5, 1)), [image(sprite=pic("Panel"), raycast=False)], [
        node("BossInfo", box((-300, 220), (200, 200), anchor=(0.5, 0.5)), [], [
            node("MeetBoss", box(size=(170, 170), anchor=(0.5, 0.5)), [image(preserveAspect=True, raycast=False)], active=False)]),
        # Between the boss picture and the egg badge at the top right, which it used to run under.
        node("BeKilledTimes", box((40, 190), (380, 150), anchor=(0.5, 0.5)), [text("", 38, "#FFB0B8FF", "MiddleLeft")], active=False),
        row("TotalDamage", 90, "[Settle.TotalDamage]"),
        row("KillNum", -16, "[Settle.KillNum]"),
        row("TotalPoint", -122, "[Settle.PassTime]"),
        node("NewRecord", box((330, -72), (200, 92), anchor=(0.5, 0.5)), [image(sprite=pic("NewRecord"), raycast=False)], [
            node("Label", fill(), [text(size=34, key="[Settle.NewRecord]", bold=True)])], active=False),
        node("GameProgress", box((0, -275), (860, 200), anchor=(0.5, 0.5)), [], [
            node("Progress", box((0, 0), (800, 28), anchor=(0.5, 0.5)), [image(sprite=pic("Course"), raycast=False)]),
            node("Progress1", box((0, 0), (800, 28), anchor=(0.5, 0.5)), [image(sprite=pic("Course"), raycast=False)], active=False),
            node("Round", box(size=(860, 200), anchor=(0.5, 0.5)), [], [
                marker(1, -136), marker(2, 128), marker(3, 400), marker(4, 350),
                node("PlayerFight", box((-400, 62), (80, 80), anchor=(0.5, 0.5)), [image(sprite=pic("PlayerIcon"), raycast=False)]),
            ]),
        ], active=False),
    ])
    win = node("Win", box((0, -272), (960, 100), anchor=(0.5, 1)), [], [
        node("SpendTime", box((0, 0), (620, 96), anchor=(0.5, 0.5)), [image(sprite=pic("Row"), raycast=False)], [
            label("Label", (-140, 0), (300, 90), "[Settle.SpendTime]"),
            node("TimeText", box((140, 0), (300, 90), anchor=(0.5, 0.5)), [text("00 : 00", 56, CYAN, "MiddleRight", bold=True)]),
        ], active=False),
        node("WinImage", box((390, 0), (180, 94), anchor=(0.5, 0.5)),
             [{"$type": "LocalizedImage", "sprite": pic("Victory"), "LocalizationKey": "[Settle.WinImage]", "raycastTarget": False,
               "preserveAspect": True}], active=False),
    ])

    def bar_panel(name, y, fill_node, fill_sprite, level_extra, texts):
        return node(name, box((0, y), (960, 150), anchor=(0.5, 0.5)), [image(sprite=pic("PanelWide"), raycast=False)], [
            node("LevelText", box((-390, 10), (120, 100), anchor=(0.5, 0.5)), [text("1", 64, GOLD, bold=True)] + level_extra),
            node(fill_node, box((60, 20), (760, 34), anchor=(0.5, 0.5)), [image(sprite=pic("BarBG"), raycast=False)], [
                node("Fill", fill(), [image(sprite=pic(fill_sprite), type="Filled", fillMethod="Horizontal",
                                                        fillAmount=0, raycast=False)])]),
        ] + texts, active=False)

    player = bar_panel("Flight", 130, "FillBG", "BarFill", [anim("Jump")], [
        node("ExpText", box((-90, -40), (420, 60), anchor=(0.5, 0.5)), [text("", 36, WHITE, "MiddleLeft")]),
        node("NextExp", box((330, -40), (200, 60), anchor=(0.5, 0.5)), [text("", 36, DIM, "MiddleRight")]),
        node("Percent", box((60, 20), (200, 40), anchor=(0.5, 0.5)), [text("0%", 30, WHITE)]),
    ])
    pilot = bar_panel("Driver", -40, "DFillBG", "DriverFill", [], [
        node("DriverName", box((-390, -48), (200, 44), anchor=(0.5, 0.5)), [text("", 30, DIM)]),
        node("GetExp", box((-90, -40), (420, 60), anchor=(0.5, 0.5)), [text("", 36, WHITE, "MiddleLeft")]),
        node("NextExp", box((330, -40), (200, 60), anchor=(0.5, 0.5)), [text("", 36, DIM, "MiddleRight")]),
        node("Percent", box((60, 20), (200, 40), anchor=(0.5, 0.5)), [text("0%", 30, WHITE)]),
    ])
    skill = node("SkillPoint", box((-240, -190), (460, 120), anchor=(0.5, 0.5)), [image(sprite=pic("Row"), raycast=False)], [
        node("UIGameSettle", box((-170, 0), (96, 96), anchor=(0.5, 0.5)), [image(sprite=pic("SkillPoint"), raycast=False), anim("PopIn")], active=False),
        label("Label", (20, 22), (260, 50), "[Settle.SkillPoint]", 30),
        node("Num", box((60, -22), (260, 56), anchor=(0.5, 0.5)), [text("+ 0", 44, CYAN, "MiddleLeft", bold=True)]),
    ], active=False)
    gold = node("Gold", box((240, -190), (460, 120), anchor=(0.5, 0.5)), [image(sprite=pic("Row"), raycast=False)], [
        node("UIGameSettle", box((-170, 0), (96, 96), anchor=(0.5, 0.5)),
             [image(sprite=pic({"$ref": "Assets/Resource/Textures/pics/Money/AgesGold.png"}), raycast=False), anim("PopIn")], active=False),
        label("Label", (20, 22), (260, 50), "[Settle.Gold]", 30),
        node("GoldText", box((60, -22), (260, 56), anchor=(0.5, 0.5)), [text("0", 44, GOLD, "MiddleLeft", bold=True), anim("GoldText")]),
    ], active=False)
    confirm = node("WatchADConfirm", fill(), [image(color="#000000B0")], [
        node("Image", box((0, 0), (820, 520), anchor=(0.5, 0.5)), [image(sprite=pic("Panel"))], [
            node("Text", box((0, 90), (720, 220), anchor=(0.5, 0.5)), [text(size=46, key="[Settle.DoubleGoldAsk]")]),
            button("No", (-200, -150), (320, 120), "ButtonGrey", "[Settle.No]"),
            button("Yes", (200, -150), (320, 120), "ButtonGold", "[Settle.Yes]", children=[ad_prop((130, 40))]),
        ]),
    ], active=False)
    settle = node("Settle", fill(), [], [
        node("Button", fill(), [image(color="#00000001"), {"$type": "Button"}]),
        node("TitleImage", box((0, -140), (900, 170), anchor=(0.5, 1)), [image(sprite=pic("Title"), raycast=False)], [
            node("Title", fill(), [text("", 72, WHITE, bold=True)])]),
        win,
        info,
        # Inside the figures panel's top-right corner (the panel spans 330 to 1010 from the top).
        node("EggPoint", box((355, -415), (200, 70), anchor=(0.5, 1)), [image(sprite=pic("Row"), raycast=False)], [
            node("Icon", box((-60, 0), (64, 64), anchor=(0.5, 0.5)), [image(sprite=pic("Egg"), raycast=False)]),
            node("Text", box((40, 0), (140, 64), anchor=(0.5, 0.5)), [text("+0", 36, GOLD, "MiddleLeft")]),
        ]),
        node("PlayerInfo", box((0, 580), (960, 520), anchor=(0.5, 0)), [], [player, pilot, skill, gold]),
        button("WatchAD", (-230, 150), (420, 130), "ButtonGold", "[Settle.DoubleGold]", 44,
               children=[ad_prop((180, 50))], active=False, anchor=(0.5, 0)),
        button("Submit", (230, 150), (420, 130), "ButtonBlue", "[Settle.Submit]", active=False, anchor=(0.5, 0)),
        confirm,
    ])
    return root("GameSettle", "GameSettle", [audio(), settle])


def win_form():
    return root("Win", "Win", [
        node("TitleImage", box((0, -190), (900, 170), anchor=(0.5, 1)), [image(sprite=pic("Title"), raycast=False)], [
            node("Title", fill(), [text(size=72, key="[Settle.WinTitle]", bold=True)])]),
        node("Card", box((0, -1005), (980, 470), anchor=(0.5, 1)), [image(sprite=pic("PanelWide"), raycast=False)]),
        node("BG", box((0, -540), (960, 460), anchor=(0.5, 1)), [image(sprite=pic("Panel"), raycast=False)], [
            node("Game2", box(size=(900, 420), anchor=(0.5, 0.5)), [image(preserveAspect=True, raycast=False)])]),
        node("GamePassed", box((0, -875), (960, 120), anchor=(0.5, 1)), [], [
            node("Text", fill(), [text("", 72, GOLD, bold=True)])]),
        node("NewPlace", box((0, -1000), (900, 110), anchor=(0.5, 1)), [image(sprite=pic("Row"), raycast=False)], [
            node("Text", fill(), [text("", 44, WHITE)])]),
        node("NewEnemies", box((0, -1130), (900, 110), anchor=(0.5, 1)), [image(sprite=pic("Row"), raycast=False)], [
            node("Text", fill(), [text("", 44, CYAN)])]),
        button("Exit", (0, 260), (460, 140), "ButtonBlue", "[Settle.Continue]", anchor=(0.5, 0)),
    ])


def game_settle2():
    def line(name, y, key, extra=()):
        return node(name, box((0, y), (860, 130), anchor=(0.5, 1)), [image(sprite=pic("Row"), raycast=False)], [
            label("Label", (-200, 0), (400, 100), key, 42),
            node(name, box((180, 0), (440, 100), anchor=(0.5, 0.5)), [text("0", 60, CYAN, "MiddleRight", bold=True)]),
            node("NewRecord", box((340, 70), (200, 92), anchor=(0.5, 0.5)), [image(sprite=pic("NewRecord"), raycast=False)], [
                node("Label", fill(), [text(size=34, key="[Settle.NewRecord]", bold=True)])], active=False),
        ] + list(extra), active=False)

    def rank(name, y):
        return node(name, box((0, y), (860, 100), anchor=(0.5, 1)), [image(sprite=pic("Row"), raycast=False)], [
            node("From", box((-250, 0), (200, 80), anchor=(0.5, 0.5)), [text("", 40)]),
            node("Image", box((0, 0), (80, 80), anchor=(0.5, 0.5)), [image(sprite=pic("SkillPoint"), raycast=False)]),
            node("To", box((250, 0), (200, 80), anchor=(0.5, 0.5)), [text("", 40)]),
            node("NewRecord", box((340, 50), (200, 92), anchor=(0.5, 0.5)), [image(sprite=pic("NewRecord"), raycast=False)], active=False),
        ], active=False)

    award = node("Award", box((0, -1150), (860, 260), anchor=(0.5, 1)), [image(sprite=pic("PanelWide"), raycast=False)], [
        label("Title", (0, 52), (800, 64), "[Settle.Award]", 40, GOLD, "MiddleCenter"),
        node("CatFood", box((0, -35), (600, 110), anchor=(0.5, 0.5)), [image(sprite=pic("Row"), raycast=False)], [
            node("Icon", box((-220, 0), (90, 90), anchor=(0.5, 0.5)), [image(sprite=pic("CatFood"), raycast=False)]),
            node("Text", box((60, 0), (400, 90), anchor=(0.5, 0.5)), [text("+ 0", 56, GOLD, "MiddleLeft", bold=True)]),
        ], active=False),
        node("Ages", box((0, -130), (600, 110), anchor=(0.5, 0.5)), [image(sprite=pic("Row"), raycast=False)], [
            node("Icon", box((-220, 0), (90, 90), anchor=(0.5, 0.5)), [image(sprite=pic({"$ref": "Assets/Resource/Textures/pics/Money/AgesGold.png"}), raycast=False)]),
            node("Text", box((60, 0), (400, 90), anchor=(0.5, 0.5)), [text("+ 0", 56, GOLD, "MiddleLeft", bold=True)]),
        ], active=False),
    ], active=False)
    settle = node("Settle", fill(), [], [
        node("SkipAnim", fill(), [image(color="#00000001"), {"$type": "Button"}]),
        node("TitleImage", box((0, -200), (900, 170), anchor=(0.5, 1)), [image(sprite=pic("Title"), raycast=False)], [
            node("Title", fill(), [text(size=72, key="[Settle.EndlessTitle]", bold=True)])]),
        # The mode's title picture, in the player's language, on the card's head above the rows.
        node("Card", box((0, -835), (960, 960), anchor=(0.5, 1)), [image(sprite=pic("Panel"), raycast=False)], [
            node("Icon", box((0, 418), (480, 96), anchor=(0.5, 0.5)),
                 [{"$type": "LocalizedImage", "sprite": ref("Assets/Resource/Textures/Localizations/English/MapTitle_999.png"),
                   "LocalizationKey": "[Settle.EndlessPicture]", "raycastTarget": False, "preserveAspect": True}])]),
        line("Wave", -560, "[Settle.Wave]"),
        line("Point", -710, "[Settle.Score]"),
        rank("WaveRank", -860),
        rank("Rank", -970),
        award,
        node("ReturnHall", box((0, 560), (460, 140), anchor=(0.5, 0)), [], [
            node("Button", fill(), [image(sprite=pic("ButtonBlue")), {"$type": "Button"}], [
                node("Label", fill(), [text(size=48, key="[Settle.ReturnHall]", bold=True)])]),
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
    content = sys.argv[1] if len(sys.argv) > 1 else CONTENT
    for name, tree in (("GameSettle", game_settle()), ("Win", win_form()), ("Game_Settle2", game_settle2())):
        write_form(name, tree, content)
    pop = {"name": "PopIn", "default": "Pop", "states": [{"name": "Pop", "clip": {"length": 0.3, "loop": False, "curves": [
        {"property": "scale.x", "keys": [[0, 0.2], [0.2, 1.2], [0.3, 1]]},
        {"property": "scale.y", "keys": [[0, 0.2], [0.2, 1.2], [0.3, 1]]}]}}]}
    for name, tree in (("Jump", controller("Jump", "Jump", pulse(1.5, 0.3), 0.3)),
                       ("GoldText", controller("GoldText", "GoldText", pulse(1.4, 0.5), 0.5)),
                       ("PopIn", pop)):
        write_json(os.path.join(content, ANIM, name + ".controller"), tree)


if __name__ == "__main__":
    main()
