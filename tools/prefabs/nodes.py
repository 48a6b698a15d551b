"""Builders of object-template nodes (the JSON of src/engine/core/templates.h) for every template
script in this folder: rectangles, nodes, the common components and the writer.

A builder writes a field only when it differs from the value the loader gives a missing one, and
the writer puts every key in one order, so a template's text depends only on what it holds, never
on which helper made it. Positions are in the 1080 x 1920 reference canvas."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
FORM_DIR = "Assets/Resource/UIForm"
PICS = "Assets/Resource/Textures/pics/"
UI_LAYER = 5
WHITE = "#FFFFFFFF"
GOLD = "#FFC94AFF"
CYAN = "#7FDBFFFF"
CENTRE = (0.5, 0.5)


def ref(key):
    return {"$ref": key}


# ---- rectangles --------------------------------------------------------------------------------

def rect(amin=CENTRE, amax=None, pos=(0, 0), size=(0, 0), pivot=None):
    """A RectTransform by its anchors; amax defaults to amin (a fixed-size box)."""
    r = {"$type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None and tuple(pivot) != CENTRE:
        r["pivot"] = list(pivot)
    return r


def box(pos=(0, 0), size=(100, 100), anchor=CENTRE, pivot=None, amax=None):
    """A box of `size` at `pos` from the anchor point `anchor` of the parent."""
    return rect(anchor, amax, pos, size, pivot)


def at(x, y, w, h, anchor=CENTRE, pivot=None):
    """A w x h box centred at (x, y) from the anchor point of the parent."""
    return rect(anchor, anchor, (x, y), (w, h), pivot)


def pinned(x, y, w, h, pivot=None):
    """A w x h box centred on the anchor point (x, y) of the parent (0..1)."""
    return rect((x, y), (x, y), (0, 0), (w, h), pivot)


def fill(inset=0):
    """Stretched over the parent, `inset` in from each edge: one number, or (left, bottom, right,
    top)."""
    left, bottom, right, top = (inset,) * 4 if isinstance(inset, (int, float)) else inset
    return rect((0, 0), (1, 1), ((left - right) / 2 if left != right else 0, (bottom - top) / 2 if bottom != top else 0),
                (-(left + right), -(bottom + top)))


# ---- nodes and components ----------------------------------------------------------------------

def node(name, *parts, children=(), active=True, scale=None):
    """An object. `parts` are components and child nodes, alone or in lists, in any grouping
    (a component has a "$type", a child a "name"); a bare bool is `active`, None is skipped."""
    comps, kids = [], []

    def take(p):
        if p is None:
            return
        if isinstance(p, bool):
            nonlocal active
            active = p
        elif isinstance(p, dict):
            (kids if "name" in p else comps).append(p)
        else:
            for q in p:
                take(q)

    take(parts)
    take(children)
    n = {"name": name, "layer": UI_LAYER}
    if not active:
        n["active"] = False
    if scale is not None:
        n["transform"] = {"scale": [scale, scale, 1]}
    n["components"] = comps
    if kids:
        n["children"] = kids
    return n


def scaled(n, k):
    """The node `n` drawn at k times its size."""
    n["transform"] = {"scale": [k, k, 1]}
    return n


def component(type_name, **fields):
    c = {"$type": type_name}
    c.update(fields)
    return c


def image(color=WHITE, sprite=None, raycast=True, native=False, preserve=False, **extra):
    c = {"$type": "Image", "color": color}
    if sprite:
        c["sprite"] = ref(sprite) if isinstance(sprite, str) else sprite
    if not raycast:
        c["raycastTarget"] = False
    if native:
        c["nativeSize"] = True
    if preserve:
        c["preserveAspect"] = True
    c.update(extra)
    return c


def filled(color=WHITE, sprite=None, amount=1.0, raycast=True, **extra):
    """An image drawn filled from the left up to `amount`."""
    return image(color, sprite, raycast, type="Filled", fillMethod="Horizontal", fillAmount=amount, **extra)


def text(value="", size=40, color=WHITE, align="MiddleCenter", bold=False, key=None, rich=True, **extra):
    """A Text, or with `key` a LocalizedText showing that dictionary entry."""
    c = {"$type": "LocalizedText" if key else "Text", "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if key:
        c["LocalizationKey"] = key
    elif value:
        c["text"] = value
    if bold:
        c["fontStyle"] = "Bold"
    if not rich:
        c["richText"] = False
    c.update(extra)
    return c


def ltext(key, size=40, color=WHITE, align="MiddleCenter", bold=False, **extra):
    return text(size=size, color=color, align=align, bold=bold, key=key, **extra)


def button(interactable=True, **extra):
    c = {"$type": "Button"}
    if not interactable:
        c["interactable"] = False
    c.update(extra)
    return c


def animator(controller, unscaled=False):
    c = {"$type": "Animator", "controller": ref(controller)}
    if unscaled:
        c["updateMode"] = "UnscaledTime"
    return c


# ---- writing -----------------------------------------------------------------------------------

NODE_KEYS = ("name", "layer", "active", "transform", "components", "children")
RECT_KEYS = ("$type", "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta")


def canonical(value):
    """`value` with every object's keys in the one written order: a node's as NODE_KEYS, a
    rectangle's as RECT_KEYS, any other object's "$" keys first and then by name."""
    if isinstance(value, list):
        return [canonical(v) for v in value]
    if not isinstance(value, dict):
        return value
    if "name" in value and "components" in value:
        order = NODE_KEYS
    elif value.get("$type") == "RectTransform":
        order = RECT_KEYS
    else:
        order = ()
    rank = {k: i for i, k in enumerate(order)}
    keys = sorted(value, key=lambda k: (rank.get(k, len(order)), not k.startswith("$"), k))
    return {k: canonical(value[k]) for k in keys}


def dump(tree):
    return json.dumps(canonical(tree), indent=1, ensure_ascii=False) + "\n"


def write_json(path, data, indent=1):
    """Writes `data` as it is (animator controllers and other non-template JSON)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=indent, ensure_ascii=False) + "\n")


def write(key, tree, root=None):
    """Writes the template `tree` to `key` (a path under the content folder, or with `root` under
    that folder) and returns the path."""
    path = os.path.join(root or CONTENT, key)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(tree))
    return path


def write_form(name, tree, root=None):
    """Writes the UI form template `name` (Assets/Resource/UIForm/<name>.prefab)."""
    return write(f"{FORM_DIR}/{name}.prefab", tree, root)


# ---- composite widgets -------------------------------------------------------------------------

HALL = PICS + "HallForms/"


def hall_pic(name):
    """A hall-forms picture by its file name (a full key passes as it is)."""
    return name if name.startswith("Assets/") else HALL + name


def label(name, r, value="", size=40, color=WHITE, align="MiddleCenter", bold=False, key=None, active=True):
    """A node showing one text (with `key`, that dictionary entry)."""
    return node(name, r, text(value, size, color, align, bold, key), active=active)


def sprite_button(name, r, sprite="Button_Blue.png", caption=None, key=None, size=44, children=(), active=True,
                  color=WHITE):
    """A hall-forms button with its caption (dark on a gold sprite)."""
    kids = []
    if caption is not None or key:
        kids.append(label("Label", fill(), caption or "", size, "#0A1830FF" if "Gold" in sprite else WHITE,
                          bold=True, key=key))
    return node(name, r, image(color, hall_pic(sprite)), button(), kids, children, active)


def panel(name, r, sprite="Panel_Cyan.png", children=(), active=True, raycast=True, comps=()):
    return node(name, r, image(sprite=hall_pic(sprite), raycast=raycast), comps, children, active)


def cover(name="Cover", color="#050B18E0"):
    """A full-screen dimmer that swallows taps below a popup."""
    return node(name, fill(), image(color))


def form(name, component_type, children, extra=()):
    """A full-screen form root with its form component."""
    return node(name, fill(), image("#07101FF0"), {"$type": component_type}, extra, children)


# ---- framed windows (the award, codex, shop and event forms) ----------------------------------

BACKDROP = "#040A16D9"
FRAME = "#3FC8F0FF"
PANEL = "#0F2444F7"
PANEL_DARK = "#0A1830FF"
SLOT = "#17355FFF"
SLOT_CHOSEN = "#2A5C96FF"
GREY = "#9AA8BEFF"
BUTTON = "#2385D9FF"
BUTTON_GREEN = "#2FB57AFF"
BUTTON_RED = "#C0392BFF"
RED_DOT = "#FF4D5EFF"


def framed(name, r, color=PANEL, frame=FRAME, children=(), comps=(), active=True, width=6):
    """A panel: a frame colour with the fill inset inside it."""
    return node(name, r, image(frame, raycast=False), comps, node("Fill", fill(width), image(color, raycast=False)),
                children, active=active)


def text_button(name, r, key, color=BUTTON, interactable=True, size=46, extra=()):
    return node(name, r, image(color), button(interactable), node("Text", fill(), ltext(key, size)), extra)


def backdrop(name, form_type, children, tap=False, comps=()):
    """A form's full-screen dimmed root (with `tap`, a button over it)."""
    return node(name, fill(), image(BACKDROP), button() if tap else None, comps, {"$type": form_type}, children)
