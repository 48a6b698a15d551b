"""The SupportShop subtree of GameScene.prefab: the support stop's frame.

game_scene.py calls support_shop(ui) and places the node it returns as the child "SupportShop"
of the battle screen. `ui` is game_scene's helper module (node, rect, image, text, ...).

Until the support stop's screens are built the stop is answered by the run's stand-in, which
needs no widget: the node is an empty, inactive full-screen panel.
"""


def support_shop(ui):
    return ui.node("SupportShop", [ui.rect(stretch=True)], active=False)


def art():
    """SVG files of the subtree, as {file name: text}, written beside the battle screen's art."""
    return {}
