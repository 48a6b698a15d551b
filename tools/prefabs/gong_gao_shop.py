#!/usr/bin/env python3
"""Writes the hall shop's template (content/Assets/Resource/UIForm/GongGaoShop.prefab): a nine-cell
shelf of props with the paid refresh, the countdown to the next stock and the close button.

The committed .prefab file is what the game loads; run this script to write it again.
Usage: tools/prefabs/gong_gao_shop.py [CONTENT_DIR]
"""
import sys

from nodes import (BUTTON, CYAN, FRAME, GOLD, GREY, PANEL, PICS, SLOT, WHITE, at, backdrop, button, fill, framed,
                   image, ltext, node, rect, scaled, text, text_button, write_form)

CELL = (280, 420)
SHADE = "#050B18B0"


def shelf_item():
    w, h = CELL
    return node("Item", at(0, 0, w, h), [], [
        framed("Frame", fill(), color=SLOT, width=4),
        # Between the card's left edge and the detail button.
        node("Name", at(-24, 170, w - 72, 56), [text(size=28, color=WHITE)]),
        node("root", at(0, 40, 150, 150), [image(raycast=False)]),
        node("Num", at(70, -30, 120, 44), [text(size=32, color=GOLD, align="MiddleRight")]),
        node("DayLock", at(0, -78, w - 40, 40), [image("#0A1830C0", raycast=False)], [
            node("Text", fill(), [text(size=28, color=CYAN)])]),
        node("Detail", at(w / 2 - 34, h / 2 - 34, 52, 52), [image(CYAN), button()], [
            node("Text", fill(), [text("i", 36, "#0A1830FF")])]),
        node("Buy", at(0, -150, 220, 88), [image(), button()], [
            scaled(node("Image", at(-72, 0, 52, 52), [image(raycast=False)]), 0.42),
            node("Price", at(22, 0, 140, 70), [text(size=38, color=WHITE)])]),
        node("NotBuy", at(0, -150, 220, 88), [image("#3A4658FF", raycast=False)], [
            node("Text", fill(), [ltext("[GongGaoShop.SoldOut]", 34, GREY)])], active=False),
        node("SoldOut", at(0, 40, w - 24, 200), [image(SHADE, raycast=False)], [
            node("Text", at(0, 0, 240, 70), [ltext("[GongGaoShop.SoldOut]", 46, "#FF6B6BFF")])], active=False),
        node("Off", at(-w / 2 + 50, h / 2 - 30, 90, 44), [image("#C0392BFF", raycast=False)], active=False),
    ])


def shelf_lines():
    w, h = CELL
    rows = []
    for i in range(3):
        y = 640 - (h + 24) * i - h
        rows.append(node("Line%d" % i, rect((0.5, 1), (0.5, 1), (0, y - 740), (930, 14)), [image("#3FC8F066", raycast=False)]))
    return rows


def gong_gao_shop():
    w, h = CELL
    grid = node("GridGroup", at(0, 40, 930, 1330), [], [
        node("Shelf3", fill(), [], shelf_lines()),
        node("Content", rect((0.5, 1), (0.5, 1), (0, 0), (3 * w + 2 * 24, 3 * h + 2 * 24), pivot=(0.5, 1)),
             [{"$type": "GridLayoutGroup", "cellSize": [w, h], "spacing": [24, 24], "constraintCount": 3}],
             [shelf_item()]),
    ])
    refresh = node("Refresh", at(-250, -720, 340, 110), [image(BUTTON), button()], [
        node("Label", at(-60, 14, 180, 50), [ltext("[GongGaoShop.Refresh]", 36)]),
        node("Icon", at(70, 14, 44, 44), [image(sprite=PICS + "Money/CatFood.png", raycast=False)]),
        node("Cost", at(126, 14, 70, 50), [text(size=36, color=GOLD)]),
        node("Times", at(0, -28, 320, 40), [text(size=28, color=CYAN)]),
    ])
    countdown = node("CountDown", at(200, -720, 440, 110), [image("#0A1830C0", raycast=False)], [
        node("Label", at(0, 24, 420, 44), [ltext("[GongGaoShop.CountDown]", 30, GREY)]),
        node("Time", at(0, -22, 420, 56), [text(size=44, color=GOLD)]),
    ])
    close = text_button("Close", at(440, 760, 96, 96), "", color="#C0392BFF")
    close["children"] = [node("Text", fill(), [text("X", 56)])]
    panel = node("FuctionalProp", fill(), [{"$type": "GongGaoShopGroupDynamicContentBGFuctionalProp"}],
                 [grid, refresh, countdown, close])
    bg = framed("BG", at(0, -20, 1000, 1640), color=PANEL, frame=FRAME, children=[
        node("Title", at(0, 760, 600, 90), [ltext("[GongGaoShop.Title]", 60, GOLD)]),
        panel,
    ])
    return backdrop("GongGaoShop", "GongGaoShop", [bg])


def main():
    write_form("GongGaoShop", gong_gao_shop(), sys.argv[1] if len(sys.argv) > 1 else None)

if __name__ == "__main__":
    main()
