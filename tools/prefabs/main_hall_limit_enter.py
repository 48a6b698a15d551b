"""The main hall's no-limit entry panel (the "LimitEnter" subtree of MainHall.prefab), taken by
tools/prefabs/main_hall.py. The hall shows it from the no-limit button (and runs the ResetUI of
the panel component on it, when it has one) and hides it on the return from a run."""
from hall_ui import fill, image, node


def limit_enter():
    return node("LimitEnter", fill(), image(color="#050B1CE6"), active=False)
