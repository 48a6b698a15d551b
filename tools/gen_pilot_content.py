#!/usr/bin/env python3
"""Writes the pilot and skill-tree content: pilots 2 and 3 with their flights, models and skins,
the skin models of pilot 1, the three skill trees (attack 10101..., defence 20101/20102...,
support 30101...), the skill-tree achievements 17-21, and the pictures they name (pilot
portraits, flight sprites, tree nodes, tree lines, fruit buttons, standing borders, the buy
buttons and the cat-food icon). Run it again after changing it; the records and SVGs it writes
are what the game loads.

Usage: tools/gen_pilot_content.py [CONTENT_DIR]   (default: content/ beside this script's folder)
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_icons as gi  # noqa: E402

DEV = "Assets/Resource/Configs/LocalizationData"
MODELS = "Assets/Resource/Resource/Flights/Models"
SPRITES = "Assets/Resource/Resource/Flights/Sprites"
PICS = "Assets/Resource/Textures/pics"
NEW = "Assets/Resource/Resource/Textures/New Folder"


def ref(key):
    return {"$ref": key}


def skill_ref(sid):
    return ref(f"{DEV}/SkillStates/OutTrees/SkillState_{sid}.asset")


# ---- flights and models -----------------------------------------------------------------------

# Flight sprite palettes: (hull, accent, canopy) replacing the colours of Flight_1.svg.
FLIGHT_PALETTES = {
    "Flight_1_Skin_1": ("#C03048", "#FF8A9A", "#FFD1D8"),
    "Flight_1_Skin_3": ("#D9A21C", "#FFE08A", "#FFF4CC"),
    "Flight_2": ("#1F9E8F", "#6FF2DC", "#D4FFF6"),
    "Flight_2_Skin_1": ("#5B3FC4", "#B39BFF", "#E6DDFF"),
    "Flight_3": ("#3A6FE0", "#9CC4FF", "#E0EEFF"),
    "Flight_3_Skin_1": ("#E0619E", "#FFB3D6", "#FFE6F2"),
}


def recolour(svg_text, palette):
    """Flight_1's blues become the palette's hull, accent and canopy colours."""
    hull, accent, canopy = palette
    mapping = {"#2A8CFF": hull, "#2F86D9": hull, "#1B4E9C": hull, "#3A93DC": hull, "#4FB0F5": hull,
               "#5CC8F7": accent, "#7CF3FF": accent, "#8FDFFF": accent, "#A6EBFF": canopy, "#E9FDFF": canopy}
    for old, new in mapping.items():
        svg_text = re.sub(old, new, svg_text, flags=re.IGNORECASE)
    return svg_text


def model_from(base_model, sprite_key, name):
    model = json.loads(json.dumps(base_model))
    model["name"] = name

    def walk(node):
        for comp in node.get("components", []):
            sp = comp.get("sprite")
            if isinstance(sp, dict) and sp.get("$ref", "").endswith("/Flight_1.svg"):
                comp["sprite"] = ref(sprite_key)
        for child in node.get("children", []):
            walk(child)
    walk(model)
    return model


def flight(fid, driver, health, shield, damage, rate):
    return {
        "$type": "FlightConfig", "uniqueId": fid, "realName": f"[Flight.{fid}.realName]",
        "width": 0.6, "height": 0.6, "health": health, "defense": 20, "shield": shield,
        "resueShieldPerTime": 10, "damage": damage, "scoreHit": 0, "hitDamage": 0,
        "flightFlies": [{"angle": 0, "shots": [{"shotRate": rate, "bulletDB": ref(f"{DEV}/Configs/BulletDB/Bullet_1001.asset")}]}],
        "objPath": f"{MODELS}/Flight_{fid}.prefab", "obj": ref(f"{MODELS}/Flight_{fid}.prefab"),
        "driver": ref(f"{DEV}/Configs/DriverDB/Driver_{driver}.asset"), "notWeapon": True,
    }


# ---- pilots -----------------------------------------------------------------------------------

def skin(pilot, sid, price=0, cat=False, not_sale=False, own_model=None, effect=0):
    s = {"uniqueId": sid, "sp": ref(f"{PICS}/Drivers/Driver_{pilot}_Skin_{sid}.png"),
         "name": f"[Driver.{pilot}.skin{sid}]", "lihui": ref(f"{PICS}/Drivers/Driver_{pilot}_Skin_{sid}_Full.png"),
         "skinEffect": effect}
    if own_model:
        s["flightPrefeb"] = ref(f"{MODELS}/{own_model}.prefab")
        s["objPath"] = f"{MODELS}/{own_model}.prefab"
    if not_sale:
        s["notSale"] = True
    if cat:
        s["catFoodBuy"] = True
    if price:
        s["price"] = price
    return s


def standing(pilot, sid, kind, goals, award, num, same=True, awards=None, percent=False):
    s = {"uniqueID": sid, "standingsType": kind, "requireNum": goals,
         "desc": f"[Driver.{pilot}.standing{sid}.desc]", "awardDesc": f"[Driver.{pilot}.standing{sid}.award]",
         "standingsAwardType": award, "awardNum": num}
    if percent:
        s["isPercent"] = True
    if not same:
        s["awardSame"] = False
        s["awards"] = awards
    return s


def pilot_texts(pilot):
    return {k: f"[Driver.{pilot}.{k}]" for k in ("realName", "simpleName", "country", "hobby", "trait", "stotyBG", "skillDesc", "flightName")}


def driver_2():
    d = {"$type": "DriverConfig", "uniqueId": 2, **pilot_texts(2), "sex": True, "age": 26, "height": 1.82,
         "weight": 74, "power": 4, "survive": 2, "difficulty": 3, "effect": "CantTakeSecondWeapon", "maxLevel": 20,
         "levelUpAwards": [
             {"type": "Health", "awardNum": 50},
             {"type": "Shield", "awardNum": 25},
             {"type": "WingmanDamage", "baseCount": 0.05, "awardNum": 0.05, "isPercent": True},
             {"type": "Dodge", "baseCount": 1, "awardNum": 0.5, "needLevel": 3},
             {"type": "LockSkill", "needLevel": 5},
             {"type": "PromoteSkill", "needLevel": 20}],
         "unLockSkill": skill_ref(101), "promoteSkill": skill_ref(102), "passiveSkill": [skill_ref(104)],
         "personalPassiveSkill": 104, "catFoodUnLock": False, "unLockTake": 3000,
         "skins": [skin(2, 0), skin(2, 1, price=1200, own_model="Flight_2_Skin_1"),
                   skin(2, 2, price=60, cat=True, effect=5), skin(2, 3, not_sale=True)],
         "flight": 2,
         "standings": [
             standing(2, 1, "PlayGamesNum", [5, 20, 50], "AgesGold", 500),
             standing(2, 2, "UseDriverHours", [120, 600, 1200], "Health", 40),
             standing(2, 3, "WingmanKill", [100, 500, 2000], "CriticalAndDamage", 2, percent=True),
             standing(2, 4, "CollectSkinNum", [1, 2, 3], "Shield", 0, same=False, awards=[20, 30, 50]),
             standing(2, 5, "FinishStandingsNum", [3, 6, 12], "AgesGold", 800)]}
    return d


def driver_3():
    d = {"$type": "DriverConfig", "uniqueId": 3, **pilot_texts(3), "sex": False, "age": 19, "height": 1.6,
         "weight": 47, "power": 2, "survive": 4, "difficulty": 1, "effect": "MoreProbabilityProp", "maxLevel": 10,
         "levelUpAwards": [
             {"type": "Health", "awardNum": 70},
             {"type": "Shield", "awardNum": 30},
             {"type": "PercentHealth", "baseCount": 0.02, "awardNum": 0.01, "needLevel": 2, "isPercent": True},
             {"type": "LockSkill", "needLevel": 5},
             {"type": "PromoteSkill", "needLevel": 10}],
         "unLockSkill": skill_ref(101), "promoteSkill": skill_ref(102), "passiveSkill": [skill_ref(105)],
         "personalPassiveSkill": 105, "catFoodUnLock": True, "unLockTake": 200,
         "skins": [skin(3, 0), skin(3, 1, price=80, cat=True, own_model="Flight_3_Skin_1", effect=3),
                   skin(3, 2, not_sale=True)],
         "flight": 3,
         "standings": [
             standing(3, 1, "MainWeaponKill", [100, 500, 2000], "MainDamage", 2, percent=True),
             standing(3, 2, "RecoverHealth", [1000, 5000, 20000], "PercentHealth", 1, percent=True),
             standing(3, 3, "FinishStandingsNum", [2, 4, 6], "AgesGold", 600)]}
    return d


# ---- skill trees --------------------------------------------------------------------------------

# id: (attribute, values per level, isPercent, cost per level, parents with needed levels, children)
TREES = {
    2: {
        10101: ("AttackMain", [4, 8, 12], True, [1, 1, 2], [], [10201, 10202]),
        10201: ("CriticalHit", [2, 4, 6], False, [1, 2, 2], [(10101, 1)], [10301]),
        10202: ("AttackWingman", [4, 8, 12], True, [1, 2, 2], [(10101, 1)], [10302]),
        10301: ("Violence", [5, 10, 15], True, [2, 2, 3], [(10201, 2)], [10401]),
        10302: ("AttackSecond", [4, 8, 12], True, [2, 2, 3], [(10202, 2)], [10401]),
        10401: ("InjureAdd", [3, 6], True, [3, 4], [(10301, 1), (10302, 1)], [10601]),
        10601: ("AllElementAdd", [10], True, [5], [(10401, 2)], []),
    },
    3: {
        20101: ("Health", [100, 200, 300], False, [1, 1, 2], [], [20201]),
        20102: ("Shield", [40, 80, 120], False, [1, 1, 2], [], [20202]),
        20201: ("Defense", [10, 20, 30], False, [1, 2, 2], [(20101, 1)], [20301]),
        20202: ("ShieldResume", [2, 4, 6], False, [1, 2, 2], [(20102, 1)], [20301]),
        20301: ("AllElementFree", [5, 10], True, [3, 4], [(20201, 2), (20202, 2)], []),
    },
    4: {
        30101: ("Dodage", [1, 2, 3], False, [1, 1, 2], [], [30201, 30202]),
        30201: ("ScoreHit", [5, 10, 15], True, [1, 2, 2], [(30101, 1)], [30301]),
        30202: ("InjureFree", [2, 4, 6], True, [1, 2, 2], [(30101, 1)], []),
        30301: ("Physical", [5, 10], False, [2, 3], [(30201, 2)], []),
    },
}
TREE_COLORS = {2: gi.RED, 3: gi.CYAN, 4: gi.GREEN}
TREE_GLYPHS = {2: gi.glyph_crosshair, 3: gi.glyph_shield, 4: gi.glyph_star}


def node(nid, spec):
    attribute, values, percent, cost, parents, children = spec
    return {"$type": "SkillStateConfig", "uniqueId": nid, "realName": f"[Skill.{nid}.realName]",
            "EffectDatas": [{"effectType": "Attributes", "attribute": attribute, "obj": "Player",
                             "attriPerLevel": values, **({"isPercent": True} if percent else {})}],
            "truedesc": f"[Skill.{nid}.truedesc]", "treeDesc": f"[Skill.{nid}.treeDesc]",
            "sp": ref(f"{PICS}/Skills/Skill_{nid}.png"), "maxSp": ref(f"{PICS}/Skills/Skill_{nid}_Max.png"),
            "canSp": ref(f"{PICS}/Skills/Skill_{nid}_Can.png"), "cantSp": ref(f"{PICS}/Skills/Skill_{nid}_Cant.png"),
            "cost": cost, "lowerNodes": children, "upperSkills": [p for p, _ in parents],
            "upperNeedLevel": [n for _, n in parents], "showInMainHall": True}


def achievement(aid, level, award):
    return {"$type": "AchievementConfig", "uniqueId": aid, "realName": f"[Achievement.{aid}.realName]",
            "desc": f"[Achievement.{aid}.desc]", "actype": "AddTreeSkiil", "needNum": 1, "level": level,
            "awardNum": award}


# ---- pictures -----------------------------------------------------------------------------------

PILOT_COLORS = {
    (2, 0): ("#1F9E8F", "#6FF2DC"), (2, 1): ("#5B3FC4", "#B39BFF"), (2, 2): ("#2E8F4E", "#9BF5B8"),
    (2, 3): ("#8A8F99", "#E6ECF5"), (3, 0): ("#3A6FE0", "#9CC4FF"), (3, 1): ("#E0619E", "#FFB3D6"),
    (3, 2): ("#D9A21C", "#FFE08A"),
}


def pilot_pictures(out):
    for (pilot, sid), colours in PILOT_COLORS.items():
        gi.SKIN_COLORS[sid] = colours
        out[f"{PICS}/Drivers/Driver_{pilot}_Skin_{sid}.svg"] = gi.driver_icon(sid)
        out[f"{PICS}/Drivers/Driver_{pilot}_Skin_{sid}_Full.svg"] = gi.driver_full(sid)


def line_svg(long, can):
    colour = gi.RED if can else "#3A4A63"
    h = 220 if long else 110
    return gi.svg(24, h, [gi.rect(4, 2, 16, h - 4, 8, colour, gi.OUTLINE, 4)])


def fruit_button(kind, open_):
    colour = {"Attack": gi.RED, "Defense": gi.CYAN, "Support": gi.GREEN}[kind] if open_ else "#56657A"
    body = [gi.circle(64, 64, 58, gi.TILE, gi.OUTLINE, 6), gi.circle(64, 64, 46, "#1D3A66", colour, 6),
            gi.path("M64 30 C86 36 94 58 84 78 C76 94 52 94 44 78 C34 58 42 36 64 30 Z", colour, gi.OUTLINE, 4),
            gi.path("M64 30 C66 22 72 18 80 18", "none", gi.GREEN, 5)]
    return gi.svg(128, 128, body)


def panel(w, h, frame, fill="#13294A"):
    return gi.svg(w, h, [gi.rect(4, 4, w - 8, h - 8, 18, fill, gi.OUTLINE, 6),
                         gi.rect(12, 12, w - 24, h - 24, 12, "none", frame, 4)])


def ui_pictures(out):
    for nid_tree, nodes in TREES.items():
        colour, glyph = TREE_COLORS[nid_tree], TREE_GLYPHS[nid_tree]
        g = (lambda fn, c: (lambda: fn(c)))(glyph, colour)
        for nid in nodes:
            out[f"{PICS}/Skills/Skill_{nid}.svg"] = gi.icon(gi.GOLD, g, inner="#3A2F10")
            out[f"{PICS}/Skills/Skill_{nid}_Max.svg"] = gi.icon(colour, g)
            out[f"{PICS}/Skills/Skill_{nid}_Can.svg"] = gi.icon(gi.GREEN, g)
            out[f"{PICS}/Skills/Skill_{nid}_Cant.svg"] = gi.icon("#56657A", g, dim=True)
    for long in (True, False):
        for can in (True, False):
            out[f"{NEW}/SkillState/Tree_2/Line_{'Long' if long else 'Short'}_{'Can' if can else 'Cant'}.svg"] = line_svg(long, can)
    for kind in ("Attack", "Defense", "Support"):
        for open_ in (True, False):
            out[f"{NEW}/SkillState/SkillExtend/{kind}_{'Open' if open_ else 'Not'}.svg"] = fruit_button(kind, open_)
    out[f"{NEW}/SkillState/Desc/LevelUp.svg"] = panel(320, 110, gi.CYAN, "#12305A")
    out[f"{NEW}/SkillState/Desc/LevelUpClick.svg"] = panel(320, 110, gi.GOLD, "#3A2F10")
    for name, frame in (("Max", gi.GOLD), ("Can", gi.GREEN), ("Cant", "#3A4A63")):
        out[f"{NEW}/DriverRoom/DriverInfo/Standings/Entry{name}.svg"] = panel(920, 190, frame)
    out[f"{NEW}/DriverRoom/DriverInfo/Standings/buttonMax.svg"] = panel(240, 96, gi.GOLD, "#3A2F10")
    out[f"{NEW}/DriverRoom/DriverInfo/Standings/buttonCan.svg"] = panel(240, 96, gi.GREEN, "#12305A")
    # The buy buttons and the cat-food icon are the weapon bag's and the awards' (their art scripts).
    common(out)
    out[f"{NEW}/Common/Glow.svg"] = gi.svg(256, 256, [
        gi.circle(128, 128, 120 - i * 24, gi.CYAN, "none", 0, f' opacity="{0.08 + i * 0.05:.2f}"') for i in range(5)])


def common(out):
    """Panels, buttons, arrows, bars, badges and markers of the pilot screens."""
    c = f"{NEW}/Common"
    o = gi.OUTLINE
    out[f"{c}/Panel.svg"] = gi.svg(256, 256, [gi.rect(4, 4, 248, 248, 28, "#10213F", o, 6),
                                              gi.rect(14, 14, 228, 228, 20, "none", "#2C5A8C", 4),
                                              gi.path("M30 22 L226 22", "none", "#7FDBFF", 4, ' opacity="0.5"')])
    for name, fill, frame in (("Cyan", "#12305A", gi.CYAN), ("Gold", "#D99A1C", "#FFE08A"), ("Red", "#8C2233", "#FF8A9A")):
        out[f"{c}/Button_{name}.svg"] = gi.svg(300, 110, [gi.rect(4, 4, 292, 102, 30, fill, o, 6),
                                                          gi.rect(14, 12, 272, 40, 18, "#FFFFFF", "none", 0, ' opacity="0.12"'),
                                                          gi.rect(12, 12, 276, 86, 24, "none", frame, 4)])
    arrow = "M72 20 L28 75 L72 130"
    out[f"{c}/Button_ArrowL.svg"] = gi.svg(110, 150, [gi.rect(4, 4, 102, 142, 26, "#12305A", o, 6),
                                                      gi.path(arrow, "none", gi.CYAN, 12)])
    out[f"{c}/Button_ArrowR.svg"] = gi.svg(110, 150, [gi.rect(4, 4, 102, 142, 26, "#12305A", o, 6),
                                                      gi.path("M38 20 L82 75 L38 130", "none", gi.CYAN, 12)])
    out[f"{c}/Arrow_R.svg"] = gi.svg(90, 90, [gi.path("M16 30 L52 30 L52 14 L80 45 L52 76 L52 60 L16 60 Z", gi.GOLD, o, 5)])
    out[f"{c}/Bar.svg"] = gi.svg(260, 24, [gi.rect(2, 2, 256, 20, 10, "#FFFFFF", o, 3)])
    out[f"{c}/Row.svg"] = gi.svg(420, 64, [gi.rect(3, 3, 414, 58, 14, "#12305A", o, 4)])
    out[f"{c}/Ring.svg"] = gi.svg(170, 170, [gi.circle(85, 85, 76, "none", "#FFFFFF", 8)])
    out[f"{c}/Lock.svg"] = gi.svg(64, 64, [gi.path("M20 28 L20 20 C20 8 44 8 44 20 L44 28", "none", "#C9D3E0", 6),
                                           gi.rect(12, 28, 40, 30, 6, "#56657A", o, 4)])
    out[f"{c}/Badge.svg"] = gi.svg(300, 70, [gi.rect(3, 3, 294, 64, 32, gi.GOLD, o, 5)])
    out[f"{c}/RedDot.svg"] = gi.svg(36, 36, [gi.circle(18, 18, 14, gi.RED, o, 4)])
    out[f"{c}/Star.svg"] = gi.svg(56, 56, [gi.path(gi.star_points(28, 29, 25, 11), gi.GOLD, o, 3)])
    out[f"{c}/Room.svg"] = gi.svg(460, 560, [gi.rect(4, 4, 452, 552, 30, "#10213F", o, 6),
                                             gi.rect(16, 16, 428, 528, 22, "none", "#2C5A8C", 4)])
    out[f"{c}/RoomCurr.svg"] = gi.svg(460, 560, [gi.rect(4, 4, 452, 552, 30, "#16355F", o, 6),
                                                 gi.rect(16, 16, 428, 528, 22, "none", gi.GOLD, 6)])
    out[f"{c}/Line.svg"] = gi.svg(22, 110, [gi.rect(3, 2, 16, 106, 8, "#FFFFFF", o, 3)])
    rays = [gi.path(f"M128 128 L{128 + 120 * math.cos(math.radians(a)):.1f} {128 + 120 * math.sin(math.radians(a)):.1f} "
                    f"L{128 + 120 * math.cos(math.radians(a + 12)):.1f} {128 + 120 * math.sin(math.radians(a + 12)):.1f} Z",
                    gi.GOLD, "none", 0, ' opacity="0.35"') for a in range(0, 360, 30)]
    out[f"{c}/Burst.svg"] = gi.svg(256, 256, rays + [gi.circle(128, 128, 40, "#FFF4CC", "none", 0, ' opacity="0.6"')])
    stars = []
    import random
    rnd = random.Random(32)
    for _ in range(90):
        x, y, r = rnd.uniform(0, 1080), rnd.uniform(0, 1920), rnd.choice([1.2, 1.8, 2.6])
        stars.append(gi.circle(round(x, 1), round(y, 1), r, "#D4F6FF", "none", 0, f' opacity="{rnd.uniform(0.3, 0.9):.2f}"'))
    out[f"{c}/Space.svg"] = gi.svg(1080, 1920, [
        '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0A1A36"/>'
        '<stop offset="1" stop-color="#050B18"/></linearGradient></defs>',
        '<rect width="1080" height="1920" fill="url(#g)"/>',
        gi.circle(860, 420, 320, "#1B4E9C", "none", 0, ' opacity="0.18"'),
        gi.circle(200, 1500, 420, "#5B3FC4", "none", 0, ' opacity="0.12"')] + stars)


# ---- output -------------------------------------------------------------------------------------

def records(root):
    out = {}
    base_model = json.load(open(os.path.join(root, MODELS, "Flight_1.prefab"), encoding="utf-8"))
    base_sprite = open(os.path.join(root, SPRITES, "Flight_1.svg"), encoding="utf-8").read()
    for name, palette in FLIGHT_PALETTES.items():
        out[f"{SPRITES}/{name}.svg"] = recolour(base_sprite, palette)
        out[f"{MODELS}/{name}.prefab"] = json.dumps(model_from(base_model, f"{SPRITES}/{name}.svg", name), indent=2,
                                                    ensure_ascii=False) + "\n"
    js = lambda r: json.dumps(r, indent=2, ensure_ascii=False) + "\n"  # noqa: E731
    out[f"{DEV}/Configs/FlightDB/Flight_2.asset"] = js(flight(2, 2, 900, 260, 55, 9))
    out[f"{DEV}/Configs/FlightDB/Flight_3.asset"] = js(flight(3, 3, 1200, 360, 50, 7))
    out[f"{DEV}/Configs/DriverDB/Driver_2.asset"] = js(driver_2())
    out[f"{DEV}/Configs/DriverDB/Driver_3.asset"] = js(driver_3())
    for nodes in TREES.values():
        for nid, spec in nodes.items():
            out[f"{DEV}/SkillStates/OutTrees/SkillState_{nid}.asset"] = js(node(nid, spec))
    for aid, level, award in ((17, "CopperCup", 10), (18, "SilverCup", 30), (19, "SilverCup", 30),
                              (20, "SilverCup", 30), (21, "GoldCup", 80)):
        out[f"{DEV}/Configs/AchievementDB/Achievement_{aid}.asset"] = js(achievement(aid, level, award))
    pilot_pictures(out)
    ui_pictures(out)
    return out


def update_indexes(root):
    """Adds pilots 2 and 3 to the flight index, the tree nodes to SkillStateFiles and the
    achievements to their index (each once), editing the files' text in place."""
    def edit(key, fn):
        p = os.path.join(root, key)
        text = open(p, encoding="utf-8").read()
        with open(p, "w", encoding="utf-8") as f:
            f.write(fn(text))

    def append_refs(text, list_name, keys):
        for k in keys:
            line = '    {"$ref": "%s"}' % k
            if k in text:
                continue
            start = text.index('"%s": [' % list_name)
            close = text.index("\n  ]", start)
            text = text[:close] + ",\n" + line + text[close:]
        return text

    def achievements(text):
        m = re.search(r'"allAchievements": \[([^\]]*)\]', text)
        ids = [int(x) for x in m.group(1).split(",") if x.strip()]
        ids += [a for a in (17, 18, 19, 20, 21) if a not in ids]
        return text[:m.start(1)] + ", ".join(str(i) for i in ids) + text[m.end(1):]

    def pilot_1(text):
        # Critical adds points, not a ratio.
        return text.replace('"needLevel": 2,\n      "isPercent": true\n', '"needLevel": 2\n')

    edit(f"{DEV}/Configs/FlightDB/Flightillustrated.asset",
         lambda t: append_refs(t, "allDriver", [f"{DEV}/Configs/DriverDB/Driver_{i}.asset" for i in (2, 3)]))
    edit(f"{DEV}/SkillStates/SkillStateFiles.asset",
         lambda t: append_refs(t, "ssc", [f"{DEV}/SkillStates/OutTrees/SkillState_{n}.asset"
                                          for nodes in TREES.values() for n in nodes]))
    edit(f"{DEV}/Configs/AchievementDB/AchievementIllustrated.asset", achievements)
    edit(f"{DEV}/Configs/DriverDB/Driver_1.asset", pilot_1)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    for key, text in records(root).items():
        p = os.path.join(root, key)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)
    update_indexes(root)


if __name__ == "__main__":
    main()
