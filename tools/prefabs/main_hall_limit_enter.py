#!/usr/bin/env python3
"""The main hall's no-limit entry panel (the "LimitEnter" subtree of MainHall.prefab), taken by
tools/prefabs/main_hall.py through limit_enter(). Run alone it writes the panel's own small host
template for the panel's tests (tests/screens/hall/LimitEnterHost.prefab)."""

from nodes import CYAN, GOLD, ROOT, WHITE, fill, hall_pic, image, label, node, panel, rect, sprite_button, text, write

DIM = "#9FB3CCFF"

C = (0.5, 0.5)
RANK_OTHER = "Assets/Resource/Textures/pics/RankUI/OtherRank.png"


def stat(name, child, y, key, icon=None):
    kids = [label("Label", rect((0, 0.5), pos=(0, 0), size=(360, 70), pivot=(0, 0.5)), key=key, size=38, color=DIM,
                  align="MiddleLeft"),
            label(child, rect((1, 0.5), pos=(0, 0), size=(300, 70), pivot=(1, 0.5)), "0", 46, GOLD, "MiddleRight", True)]
    if icon:
        kids.append(node("Icon", rect((1, 0.5), pos=(-330, 0), size=(64, 64)), [image(sprite=hall_pic(icon), raycast=False)]))
    return node(name, rect(C, pos=(0, y), size=(760, 80)), [], kids)


def award(name, y):
    return node(name, rect(C, pos=(0, y), size=(760, 150)), [image("#0A1830C0", raycast=False)], [
        label("Challenge", rect((0, 0.5), pos=(30, 0), size=(420, 120), pivot=(0, 0.5)), "", 34, WHITE, "MiddleLeft"),
        node("Can", rect((1, 0.5), pos=(-150, 0), size=(260, 120)), [image(sprite=hall_pic("Award_Can.png"), raycast=False)], [
            label("Num", rect((0, 0), (1, 1), pos=(50, 0)), "x20", 40, GOLD, bold=True)]),
        node("Cant", rect((1, 0.5), pos=(-150, 0), size=(260, 120)), [image(sprite=hall_pic("Award_Cant.png"), raycast=False)], active=False),
        node("Has", rect((1, 0.5), pos=(-150, 0), size=(260, 120)), [image(sprite=hall_pic("Award_Has.png"), raycast=False)], [
            label("Num", rect((0, 0), (1, 1), pos=(70, 0)), key="[NoLimitAwardTaken]", size=32, color="#52D98AFF")],
             active=False),
        sprite_button("Button", rect((1, 0.5), pos=(-150, 0), size=(260, 120)), "Button_Grey.png", color="#FFFFFF00"),
        node("Point", rect((1, 1), pos=(-30, -14), size=(30, 30)), [image("#FF3333FF", raycast=False)]),
    ])


def layout(name, suffix, active, y0):
    """One of the two layouts of the entry: keys, bests, the daily award and the enter button."""
    return panel(name, rect(C, pos=(0, y0), size=(860, 700)), "Panel_Gold.png", [
        label("Title", rect((0.5, 1), pos=(0, -60), size=(800, 80)), key="[NoLimitMode]", size=54, color=GOLD,
              bold=True),
        stat(f"Keys{suffix}", "Text", 200, "[NoLimitKeys]", "Key.png"),
        stat(f"Point{suffix}", "Point", 120, "[NoLimitBestScore]"),
        stat(f"Wave{suffix}", "Wave", 40, "[NoLimitBestWave]"),
        node(f"BG{'_Inter' if suffix else ''}", rect(C, pos=(0, -90), size=(760, 150)), [], [award(f"Award{suffix}", 0)]),
        node(f"Image{suffix}", rect(C, pos=(0, -260), size=(520, 140)), [], [
            sprite_button("Enter", fill(), "Button_Gold.png", key="[NoLimitStart]", size=54)]),
    ], active=active)


def rank_row(name, y, number=""):
    return node(name, rect(C, pos=(0, y)), [image(sprite=RANK_OTHER, nativeSize=True, raycast=False)], [
        label("Number", rect((0, 0.5), pos=(30, 0), size=(120, 90), pivot=(0, 0.5)), number, 40, WHITE, bold=True),
        label("Name", rect((0, 0.5), pos=(170, 0), size=(400, 90), pivot=(0, 0.5)), "", 38, WHITE, "MiddleLeft", True),
        label("Point", rect((1, 0.5), pos=(-30, 0), size=(260, 90), pivot=(1, 0.5)), "", 36, WHITE, "MiddleRight"),
    ])


def first_row(name, y, sprite):
    return node(name, rect(C, pos=(0, y)), [image(sprite=hall_pic(sprite), nativeSize=True, raycast=False)], [
        label("Name", rect((0, 0.5), pos=(170, 0), size=(400, 90), pivot=(0, 0.5)), "", 38, WHITE, "MiddleLeft", True),
        label("Point", rect((1, 0.5), pos=(-30, 0), size=(260, 90), pivot=(1, 0.5)), "", 36, WHITE, "MiddleRight"),
    ])


def preview():
    rows = [rank_row(f"Item_{i + 1}", 224 - 112 * i, "500+") for i in range(5)]
    medals = ["first", "second", "third", "OtherRank", "OtherRank"]
    firsts = [first_row("Item_1", 224, "Assets/Resource/Textures/pics/RankUI/first.png")]
    firsts += [node(f"FItem_{i + 1}", rect(C, pos=(0, 224 - 112 * i)),
                    [image(sprite=f"Assets/Resource/Textures/pics/RankUI/{medals[i]}.png", nativeSize=True, raycast=False)], [
                        label("Name", rect((0, 0.5), pos=(170, 0), size=(400, 90), pivot=(0, 0.5)), "", 38, WHITE,
                              "MiddleLeft", True)]) for i in range(1, 5)]
    return panel("BG", rect(C, pos=(0, 340), size=(960, 720)), "Panel_Purple.png", [
        label("Title", rect((0.5, 1), pos=(0, -55), size=(700, 70)), key="[NoLimitRankPreview]", size=44, color=CYAN,
              bold=True),
        node("RankBG", rect(C, pos=(0, -30), size=(880, 580)), [image("#0A183040", raycast=False)], rows),
        node("FirstRankBG", rect(C, pos=(0, -30), size=(880, 580)), [image("#0A183040", raycast=False)], firsts, active=False),
        sprite_button("RankList", rect((1, 1), pos=(-120, -55), size=(180, 80)), "Button_Blue.png", key="[NoLimitRankAll]",
               size=32),
    ])


def spurt():
    return node("Spurt", fill(), [image("#050B18E0")], [
        panel("Image", rect(C, size=(900, 760)), "Panel_Gold.png", [
            label("Title", rect((0.5, 1), pos=(0, -60), size=(800, 80)), key="[SpurtTitle]", size=52, color=GOLD,
                  bold=True),
            label("Desc1", rect(C, pos=(0, 190), size=(800, 80)), "", 38),
            label("Desc2", rect(C, pos=(0, 110), size=(800, 70)), "", 36, "#52D98AFF"),
            sprite_button("Yes", rect(C, pos=(0, -20), size=(600, 120)), "Button_Gold.png", children=[
                node("Icon", rect((0, 0.5), pos=(80, 0), size=(64, 64)),
                     [image(sprite="Assets/Resource/Textures/pics/Money/CatFood.png", raycast=False)]),
                label("Label", rect((0, 0), (1, 1), pos=(40, 0)), key="[SpurtCat]", size=42, color="#0A1830FF",
                      bold=True)]),
            sprite_button("AD", rect(C, pos=(0, -160), size=(600, 120)), "Button_Blue.png", children=[
                label("Text", fill(), "", 40, WHITE, bold=True),
                node("ADProp", rect((1, 1), pos=(-20, 0), size=(150, 50)),
                     [text("", 30, "#0A1830FF", bold=True, key="[ADProp]")], active=False)]),
            sprite_button("No", rect(C, pos=(0, -295), size=(600, 110)), "Button_Grey.png", key="[SpurtNo]", size=40),
        ]),
    ], active=False)


def agreement():
    return node("Agreement", fill(), [image("#050B18E8")], [
        panel("Page", rect(C, size=(900, 1100)), "Panel_Cyan.png", [
            label("Title", rect((0.5, 1), pos=(0, -70), size=(800, 80)), key="[AgreementTitle]", size=52, color=CYAN,
                  bold=True),
            label("Body", rect((0, 0), (1, 1), pos=(0, 20), size=(-120, -400)), key="[AgreementText]", size=36,
                  align="UpperLeft"),
        ]),
        node("Name", rect(C, pos=(0, 380), size=(800, 70)), [], [
            label("Text", fill(), "", 40, GOLD, bold=True)]),
        node("SignName", rect(C, pos=(180, -300), size=(400, 70)), [], [
            label("Text", fill(), "", 40, GOLD, "MiddleRight", True)]),
        node("BG", rect(C, pos=(180, -370), size=(400, 60)), [], [
            label("TIme", fill(), "", 32, DIM, "MiddleRight")]),
        sprite_button("Close", rect(C, pos=(0, -480), size=(360, 110)), "Button_Gold.png", key="[AgreementClose]"),
    ], active=False)


def limit_enter():
    return node("LimitEnter", fill(), [image("#050B1CF0"),
                                                    {"$type": "MainHallGroupBaseLimitEnter"}], [
        preview(),
        layout("ImageBG_Inter", "1", True, -420),
        layout("ImageBG", "", False, -420),
        sprite_button("Back", rect((0, 0), pos=(100, 110), size=(110, 110)), "Button_Grey.png", "<", size=60),
        sprite_button("AgreementBtn", rect((1, 0), pos=(-100, 110), size=(110, 110)), "Button_Blue.png", "i", size=56),
        spurt(),
        agreement(),
    ], active=False)


def host():
    """A bare root holding the panel, as the hall does."""
    return node("LimitEnterHost", fill(), [], [limit_enter()])


if __name__ == "__main__":
    write("tests/screens/hall/LimitEnterHost.prefab", host(), ROOT)
