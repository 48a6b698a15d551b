#!/usr/bin/env python3
"""Writes the templates of the hall's small forms under content/Assets/Resource/UIForm/: the
player info bar (MyInfoDetails), the settings window (SetCenter), the system-unlocked banner
(SystemOpen), the rating prompt (RatePrompt) and the tooltip (PropDetail).

Usage: tools/prefabs/hall_forms.py [CONTENT_DIR]
"""
import sys

from nodes import GOLD, PICS, WHITE, button, component, fill, image, ltext, node, pinned, rect, text, write

CYAN = "#8FE8FFFF"
DIM = "#9AB0C8FF"

UI = PICS + "HallUI/"
MONEY = PICS + "Money/"
SHADE = "#050B1CC8"


def skill_list(type_name, name, r, item_size, detail):
    item_kids = [node("Detail", fill(), image(color="#FFFFFF01"), button())] if detail else []
    item = node("Item", pinned(0, 0.5, item_size, item_size), image(raycast=not detail, preserve=True),
                children=item_kids, active=False)
    content = node("Content", fill(), component("HorizontalLayoutGroup", spacing=18, childControlWidth=False,
                                                 childControlHeight=False), children=[item])
    return node(name, r, component(type_name), children=[node("Viewport", fill(), children=[content])])


def currency(name, icon, x):
    return node(name, pinned(x, 0.5, 250, 66), image(sprite=UI + "CurrencyPlate.png", raycast=False), children=[
        node("Icon", pinned(0, 0.5, 70, 70), image(sprite=icon, raycast=False)),
        node(name, rect((0, 0), (1, 1), (0, 0), (-90, 0)), text("0", 36, WHITE, bold=True))])


def stat_row(name, key, y):
    return node(name, rect((0.08, y), (0.92, y), (0, 0), (0, 78)), image(color="#FFFFFF0D", raycast=False), children=[
        node("Caption", rect((0, 0), (0.5, 1), (24, 0), (-24, 0)), ltext(key, 34, DIM, "MiddleLeft")),
        node(name, rect((0.42, 0), (1, 1), (-24, 0), (-24, 0)), text("", 36, WHITE, "MiddleRight"))])


def my_info_details():
    bar = node("MyInfo", rect((0, 1), (1, 1), (0, -110), (-40, 170)), image(sprite=UI + "InfoBar.png", raycast=False), children=[
        node("NickName", rect((0, 0.5), (0, 1), (400, -4), (420, 0)), children=[
            node("name", fill(), text("", 40, WHITE, "MiddleLeft", bold=True, richText=False))]),
        node("Level", rect((0, 0), (0, 0.5), (330, 6), (280, 0)), children=[
            node("Caption", rect((0, 0), (0, 1), (55, 0), (110, 0)), ltext("[MyInfo.Level]", 30, GOLD, "MiddleLeft")),
            node("Level", rect((0, 0), (1, 1), (80, 0), (-160, 0)), text("1", 34, GOLD, "MiddleLeft", bold=True))]),
        currency("AgesGold", MONEY + "AgesGold.png", 0.515),
        currency("CatFood", MONEY + "CatFood.png", 0.81),
        node("Image", fill(), children=[
            node("Button", pinned(0.085, 0.5, 136, 136), image(sprite=UI + "Avatar.png"), button()),
            # Each "+" sits on the right end of its plate, clear of the next plate's icon.
            node("AgesGold", pinned(0.615, 0.5, 56, 56), image(sprite=UI + "Plus.png"), button()),
            node("CatFood", pinned(0.905, 0.5, 56, 56), image(sprite=UI + "Plus.png"), button()),
            skill_list("MyInfoDetailsGroupDynamicContentImageBuffs", "Buffs",
                       rect((0, 0), (1, 0), (60, -44), (-140, 72), (0.5, 1)), 64, False)])])
    rows = [("InGameTime", "[MyInfo.InGameTime]"), ("CurrentRound", "[MyInfo.CurrentRound]"),
            ("PlayRoundTimes", "[MyInfo.PlayRoundTimes]"), ("PassedTimes", "[MyInfo.PassedTimes]"),
            ("PassTime", "[MyInfo.PassTime]"), ("DeathNum", "[MyInfo.DeathNum]"), ("MaxWave", "[MyInfo.MaxWave]"),
            ("MaxScore", "[MyInfo.MaxScore]")]
    stats = [stat_row(n, k, 0.84 - i * 0.068) for i, (n, k) in enumerate(rows)]
    page = node("BG", pinned(0.5, 0.5, 960, 1300), image(sprite=UI + "Panel.png"), children=[
        node("Title", rect((0, 1), (1, 1), (0, -60), (0, 90)), ltext("[MyInfo.Statistics]", 52, WHITE, bold=True)),
        *stats,
        node("BuffsTitle", rect((0.08, 0.22), (0.92, 0.22), (0, 0), (0, 60)), ltext("[MyInfo.Skills]", 36, GOLD, "MiddleLeft")),
        skill_list("MyInfoDetailsGroupDynamicContentBGBuffs", "Buffs", rect((0.08, 0.1), (0.92, 0.19)), 110, True),
        node("SetBTn", pinned(0.88, 0.955, 110, 110), image(sprite=UI + "Gear.png"), button()),
    ], active=False)
    # The page's shade: a tap beside the page folds it, as does the round button below it.
    close = node("Close", fill(), image(color=SHADE), button(), children=[
        node("Icon", pinned(0.5, 0.085, 110, 110), image(sprite=UI + "Close.png", raycast=False))], active=False)
    return node("MyInfoDetails", fill(), component("MyInfoDetails"), children=[bar, close, page])


def switch_row(name, key, y):
    return node(name, rect((0.12, y), (0.88, y), (0, 0), (0, 110)), children=[
        node("Caption", rect((0, 0), (0.6, 1)), ltext(key, 40, WHITE, "MiddleLeft")),
        node("Btn_On", pinned(0.85, 0.5, 200, 90), image(sprite=UI + "SwitchOn.png"), button()),
        node("Btn_Off", pinned(0.85, 0.5, 200, 90), image(sprite=UI + "SwitchOff.png"), button(), active=False)])


def slider_row(name, key, y, lo, hi):
    return node(name, rect((0.12, y), (0.88, y), (0, 0), (0, 150)), children=[
        node("Caption", rect((0, 0.5), (0.6, 1)), ltext(key, 40, WHITE, "MiddleLeft")),
        node("point", rect((0, 0.75), (0, 0.75), (-30, 0), (40, 40)), image(sprite=PICS + "MainHall/RedDot.png", raycast=False),
             active=False),
        node("FillAmount", rect((0.6, 0.5), (1, 1)), text("1.00", 40, CYAN, "MiddleRight", bold=True)),
        node("Slider", rect((0, 0), (1, 0.5), (0, 0), (-40, 0)),
             component("Slider", minValue=lo, maxValue=hi, value=lo,
                       fillRect={"$path": f"{name}/Slider/Fill Area/Fill", "$component": "RectTransform"},
                       handleRect={"$path": f"{name}/Slider/Handle Slide Area/Handle", "$component": "RectTransform"}),
             children=[
                 node("Background", rect((0, 0.25), (1, 0.75)), image(sprite=UI + "SliderBack.png")),
                 node("Fill Area", rect((0, 0.25), (1, 0.75)), children=[
                     node("Fill", rect((0, 0), (0, 1)), image(sprite=UI + "SliderFill.png", raycast=False))]),
                 node("Handle Slide Area", fill(), children=[
                     node("Handle", rect((0, 0), (0, 1), (0, 0), (70, 0)), image(sprite=UI + "SliderHandle.png", preserve=True))])])])


def back_button(name, sprite, key, x):
    return node(name, pinned(x, 0.5, 250, 110), image(sprite=UI + sprite), button(), children=[
        node("Text", fill(), ltext(key, 38, WHITE, bold=True))])


def set_center():
    panel = node("Panel", pinned(0.5, 0.5, 960, 1180), image(sprite=UI + "Panel.png"), children=[
        node("Title", rect((0, 1), (1, 1), (0, -64), (0, 96)), ltext("[UIForm.SetCenter]", 54, WHITE, bold=True))])
    return node("SetCenter", fill(), image(color=SHADE), component("SetCenter"), children=[
        panel,
        switch_row("MusicSetting", "[SetCenter.Music]", 0.7),
        switch_row("SoundSetting", "[SetCenter.Sound]", 0.635),
        switch_row("VibrateSetting", "[SetCenter.Vibrate]", 0.57),
        slider_row("SensitivitySetting", "[SetCenter.Sensitivity]", 0.48, 0, 1),
        slider_row("TranspareSetting", "[SetCenter.Transpare]", 0.39, 0, 1),
        node("Back", rect((0.1, 0.27), (0.9, 0.27), (0, 0), (0, 130)), children=[
            back_button("Btn_Confirm", "ButtonGreen.png", "[SetCenter.Confirm]", 0.17),
            back_button("Btn_Cancel", "ButtonGrey.png", "[SetCenter.Cancel]", 0.5),
            back_button("Btn_ExitGame", "ButtonRed.png", "[BackHall]", 0.83)]),
    ])


def system_open():
    bg = node("BG", pinned(0.5, 0.5, 900, 700), image(sprite=UI + "SmallPanel.png"), children=[
        node("Glow", pinned(0.5, 0.66, 300, 300), image(sprite=PICS + "MainHall/UnlockGlow.png", raycast=False)),
        node("SysPic", pinned(0.5, 0.66, 128, 128), image(raycast=False), scale=1.6),
        node("OpenNeed", rect((0.06, 0.36), (0.94, 0.44)), text("", 36, GOLD)),
        node("Desc", rect((0.06, 0.22), (0.94, 0.36)), text("", 38, WHITE)),
        node("Close", pinned(0.5, 0.1, 300, 110), image(sprite=UI + "ButtonBlue.png"), button(), children=[
            node("Label", fill(), ltext("[SystemOpen.Close]", 40, WHITE, bold=True))])])
    title = node("Title", pinned(0.5, 0.7, 900, 120), children=[node("Text", fill(), text("", 56, GOLD, bold=True))])
    return node("SystemOpen", fill(), image(color=SHADE), component("SystemOpen"), children=[bg, title])


def rate_prompt():
    box = node("Image", pinned(0.5, 0.5, 900, 620), image(sprite=UI + "SmallPanel.png"), children=[
        node("Title", rect((0, 1), (1, 1), (0, -80), (0, 100)), ltext("[RatePrompt.Title]", 52, GOLD, bold=True)),
        node("Stars", rect((0.1, 0.5), (0.9, 0.66)), text("★★★★★", 72, GOLD)),
        node("Desc", rect((0.08, 0.3), (0.92, 0.5)), ltext("[RatePrompt.Desc]", 38, WHITE)),
        node("No", pinned(0.28, 0.14, 300, 110), image(sprite=UI + "ButtonGrey.png"), button(), children=[
            node("Label", fill(), ltext("[RatePrompt.No]", 38, WHITE, bold=True))]),
        node("Yes", pinned(0.72, 0.14, 300, 110), image(sprite=UI + "ButtonGreen.png"), button(), children=[
            node("Label", fill(), ltext("[RatePrompt.Yes]", 38, WHITE, bold=True))])])
    return node("RatePrompt", fill(), image(color=SHADE), component("RatePrompt"), children=[box])


def prop_detail():
    detail = node("Detail", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (760, 500), (0.5, 1)), image(sprite=UI + "Tooltip.png"), children=[
        node("Name", rect((0, 1), (1, 1), (0, -50), (-60, 70)), text("", 44, GOLD, "MiddleLeft", bold=True)),
        node("Desc", rect((0, 0), (1, 1), (0, -30), (-60, -170)), text("", 34, WHITE, "UpperLeft")),
        node("DescDown", rect((0, 0), (1, 0), (0, 80), (-60, 60)), text("", 30, CYAN, "MiddleLeft")),
        node("Quantity", rect((0, 0), (1, 0), (0, 30), (-60, 50)), text("", 30, DIM, "MiddleRight"), active=False)])
    return node("PropDetail", fill(), image(color="#050B1C60"), button(), component("PropDetail"), children=[detail])


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else None
    for name, tree in (("MyInfoDetails", my_info_details()), ("SetCenter", set_center()), ("SystemOpen", system_open()),
                       ("RatePrompt", rate_prompt()), ("PropDetail", prop_detail())):
        write(f"Assets/Resource/UIForm/{name}.prefab", tree, content)


if __name__ == "__main__":
    main()
