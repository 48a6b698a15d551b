#!/usr/bin/env python3
"""The main hall's no-limit entry panel (the "LimitEnter" subtree of MainHall.prefab), taken by
tools/prefabs/main_hall.py through limit_enter(). Run alone it writes the panel's own small host
template for the panel's tests (tests/screens/hall/LimitEnterHost.prefab)."""

from ui import CYAN, DIM, GOLD, WHITE, button, image, label, node, panel, rt, text, write

C = (0.5, 0.5)
RANK_OTHER = "Assets/Resource/Textures/pics/RankUI/OtherRank.png"


def stat(name, child, y, key, icon=None):
    kids = [label("Label", rt((0, 0.5), pos=(0, 0), size=(360, 70), pivot=(0, 0.5)), key=key, size=38, color=DIM,
                  align="MiddleLeft"),
            label(child, rt((1, 0.5), pos=(0, 0), size=(300, 70), pivot=(1, 0.5)), "0", 46, GOLD, "MiddleRight", True)]
    if icon:
        kids.append(node("Icon", rt((1, 0.5), pos=(-330, 0), size=(64, 64)), [image(sprite=icon)]))
    return node(name, rt(C, pos=(0, y), size=(760, 80)), [], kids)


def award(name, y):
    return node(name, rt(C, pos=(0, y), size=(760, 150)), [image("#0A1830C0")], [
        label("Challenge", rt((0, 0.5), pos=(30, 0), size=(420, 120), pivot=(0, 0.5)), "", 34, WHITE, "MiddleLeft"),
        node("Can", rt((1, 0.5), pos=(-150, 0), size=(260, 120)), [image(sprite="Award_Can.png")], [
            label("Num", rt((0, 0), (1, 1), pos=(50, 0)), "x20", 40, GOLD, bold=True)]),
        node("Cant", rt((1, 0.5), pos=(-150, 0), size=(260, 120)), [image(sprite="Award_Cant.png")], active=False),
        node("Has", rt((1, 0.5), pos=(-150, 0), size=(260, 120)), [image(sprite="Award_Has.png")], [
            label("Num", rt((0, 0), (1, 1), pos=(70, 0)), key="[NoLimitAwardTaken]", size=32, color="#52D98AFF")],
             active=False),
        button("Button", rt((1, 0.5), pos=(-150, 0), size=(260, 120)), "Button_Grey.png", color="#FFFFFF00"),
        node("Point", rt((1, 1), pos=(-30, -14), size=(30, 30)), [image("#FF3333FF")]),
    ])


def layout(name, suffix, active, y0):
    """One of the two layouts of the entry: keys, bests, the daily award and the enter button."""
    return panel(name, rt(C, pos=(0, y0), size=(860, 700)), "Panel_Gold.png", [
        label("Title", rt((0.5, 1), pos=(0, -60), size=(800, 80)), key="[NoLimitMode]", size=54, color=GOLD,
              bold=True),
        stat(f"Keys{suffix}", "Text", 200, "[NoLimitKeys]", "Key.png"),
        stat(f"Point{suffix}", "Point", 120, "[NoLimitBestScore]"),
        stat(f"Wave{suffix}", "Wave", 40, "[NoLimitBestWave]"),
        node(f"BG{'_Inter' if suffix else ''}", rt(C, pos=(0, -90), size=(760, 150)), [], [award(f"Award{suffix}", 0)]),
        node(f"Image{suffix}", rt(C, pos=(0, -260), size=(520, 140)), [], [
            button("Enter", rt((0, 0), (1, 1)), "Button_Gold.png", key="[NoLimitStart]", size=54)]),
    ], active=active, raycast=True)


def rank_row(name, y, number=""):
    return node(name, rt(C, pos=(0, y)), [image(sprite=RANK_OTHER, nativeSize=True)], [
        label("Number", rt((0, 0.5), pos=(30, 0), size=(120, 90), pivot=(0, 0.5)), number, 40, WHITE, bold=True),
        label("Name", rt((0, 0.5), pos=(170, 0), size=(400, 90), pivot=(0, 0.5)), "", 38, WHITE, "MiddleLeft", True),
        label("Point", rt((1, 0.5), pos=(-30, 0), size=(260, 90), pivot=(1, 0.5)), "", 36, WHITE, "MiddleRight"),
    ])


def first_row(name, y, sprite):
    return node(name, rt(C, pos=(0, y)), [image(sprite=sprite, nativeSize=True)], [
        label("Name", rt((0, 0.5), pos=(170, 0), size=(400, 90), pivot=(0, 0.5)), "", 38, WHITE, "MiddleLeft", True),
        label("Point", rt((1, 0.5), pos=(-30, 0), size=(260, 90), pivot=(1, 0.5)), "", 36, WHITE, "MiddleRight"),
    ])


def preview():
    rows = [rank_row(f"Item_{i + 1}", 224 - 112 * i, "500+") for i in range(5)]
    medals = ["first", "second", "third", "OtherRank", "OtherRank"]
    firsts = [first_row("Item_1", 224, "Assets/Resource/Textures/pics/RankUI/first.png")]
    firsts += [node(f"FItem_{i + 1}", rt(C, pos=(0, 224 - 112 * i)),
                    [image(sprite=f"Assets/Resource/Textures/pics/RankUI/{medals[i]}.png", nativeSize=True)], [
                        label("Name", rt((0, 0.5), pos=(170, 0), size=(400, 90), pivot=(0, 0.5)), "", 38, WHITE,
                              "MiddleLeft", True)]) for i in range(1, 5)]
    return panel("BG", rt(C, pos=(0, 340), size=(960, 720)), "Panel_Purple.png", [
        label("Title", rt((0.5, 1), pos=(0, -55), size=(700, 70)), key="[NoLimitRankPreview]", size=44, color=CYAN,
              bold=True),
        node("RankBG", rt(C, pos=(0, -30), size=(880, 580)), [image("#0A183040")], rows),
        node("FirstRankBG", rt(C, pos=(0, -30), size=(880, 580)), [image("#0A183040")], firsts, active=False),
        button("RankList", rt((1, 1), pos=(-120, -55), size=(180, 80)), "Button_Blue.png", key="[NoLimitRankAll]",
               size=32),
    ])


def spurt():
    return node("Spurt", rt((0, 0), (1, 1)), [image("#050B18E0", raycast=True)], [
        panel("Image", rt(C, size=(900, 760)), "Panel_Gold.png", [
            label("Title", rt((0.5, 1), pos=(0, -60), size=(800, 80)), key="[SpurtTitle]", size=52, color=GOLD,
                  bold=True),
            label("Desc1", rt(C, pos=(0, 190), size=(800, 80)), "", 38),
            label("Desc2", rt(C, pos=(0, 110), size=(800, 70)), "", 36, "#52D98AFF"),
            button("Yes", rt(C, pos=(0, -20), size=(600, 120)), "Button_Gold.png", children=[
                node("Icon", rt((0, 0.5), pos=(80, 0), size=(64, 64)),
                     [image(sprite="Assets/Resource/Textures/pics/Money/CatFood.png")]),
                label("Label", rt((0, 0), (1, 1), pos=(40, 0)), key="[SpurtCat]", size=42, color="#0A1830FF",
                      bold=True)]),
            button("AD", rt(C, pos=(0, -160), size=(600, 120)), "Button_Blue.png", children=[
                label("Text", rt((0, 0), (1, 1)), "", 40, WHITE, bold=True),
                node("ADProp", rt((1, 1), pos=(-20, 0), size=(150, 50)),
                     [text("", 30, "#0A1830FF", bold=True, localized="[ADProp]")], active=False)]),
            button("No", rt(C, pos=(0, -295), size=(600, 110)), "Button_Grey.png", key="[SpurtNo]", size=40),
        ]),
    ], active=False)


def agreement():
    return node("Agreement", rt((0, 0), (1, 1)), [image("#050B18E8", raycast=True)], [
        panel("Page", rt(C, size=(900, 1100)), "Panel_Cyan.png", [
            label("Title", rt((0.5, 1), pos=(0, -70), size=(800, 80)), key="[AgreementTitle]", size=52, color=CYAN,
                  bold=True),
            label("Body", rt((0, 0), (1, 1), pos=(0, 20), size=(-120, -400)), key="[AgreementText]", size=36,
                  align="UpperLeft"),
        ]),
        node("Name", rt(C, pos=(0, 380), size=(800, 70)), [], [
            label("Text", rt((0, 0), (1, 1)), "", 40, GOLD, bold=True)]),
        node("SignName", rt(C, pos=(180, -300), size=(400, 70)), [], [
            label("Text", rt((0, 0), (1, 1)), "", 40, GOLD, "MiddleRight", True)]),
        node("BG", rt(C, pos=(180, -370), size=(400, 60)), [], [
            label("TIme", rt((0, 0), (1, 1)), "", 32, DIM, "MiddleRight")]),
        button("Close", rt(C, pos=(0, -480), size=(360, 110)), "Button_Gold.png", key="[AgreementClose]"),
    ], active=False)


def limit_enter():
    return node("LimitEnter", rt((0, 0), (1, 1)), [image("#050B1CF0", raycast=True),
                                                    {"$type": "MainHallGroupBaseLimitEnter"}], [
        preview(),
        layout("ImageBG_Inter", "1", True, -420),
        layout("ImageBG", "", False, -420),
        button("Back", rt((0, 0), pos=(100, 110), size=(110, 110)), "Button_Grey.png", "<", size=60),
        button("AgreementBtn", rt((1, 0), pos=(-100, 110), size=(110, 110)), "Button_Blue.png", "i", size=56),
        spurt(),
        agreement(),
    ], active=False)


def host():
    """A bare root holding the panel, as the hall does."""
    return node("LimitEnterHost", rt((0, 0), (1, 1)), [], [limit_enter()])


if __name__ == "__main__":
    write("LimitEnterHost", host(), "tests/screens/hall")
