#!/usr/bin/env python3
"""Shoots every form and a few fixed battle moments of the game in a window and lays them out
as one labelled contact sheet (PNG), so the whole game can be looked at in one picture.

The forms are opened with --open on a veteran's save: a first start plays the development
cheats (tutorial ended, every system unlocked, money, monsters), a few more starts take the
gifts the hall offers on entering, and every form is then shot on a copy of that save. The
battle moments come from seeded --run starts with the autopilot and a script that waits for
each moment (a window runs on the real clock, so these are close to, not exactly, the same).

Usage: tools/contact_sheet.py [--binary PATH] [--out FILE] [--lang zh|en|both]
                              [--only NAME,NAME] [--no-battle] [--keep DIR] [--jobs N]
The window is SDL's offscreen driver unless DISPLAY is set. Needs PIL (Debian: python3-pil).
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:  # a Python of its own (pyenv, venv) without the system's packages
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("contact_sheet: PIL is missing (apt-get install python3-pil)")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEED = 7

# Every form that --open can show, in the order of the sheet. The battle and settle forms are
# shot from real runs below; opened from the hall they would show an empty battle.
FORMS = [
    "UIForm_MainHall", "UIForm_MyInfoDetail", "UIForm_Warehouse", "UIForm_WeaponDetail",
    "UIForm_WarSupply", "UIForm_PropDetail", "UIForm_ConfirmBuy", "UIForm_SkillState",
    "UIForm_DriveRoom", "UIForm_PlayerDetail", "UIForm_illustrated", "UIForm_MissionCenter",
    "UIForm_AchievementTip", "UIForm_SevenDays", "UIForm_DayAward", "UIForm_GongGaoShop",
    "UIForm_InitCrystal", "UIForm_Rank", "UIForm_Setting", "UIForm_NewYearActivity",
    "UIForm_OpenSystem", "UIForm_AwardTip", "UIForm_ExtraAward", "UIForm_RatePrompt",
    "UIForm_Compensate", "UIForm_Forbid", "UIForm_GuideTalks", "UIForm_Win",
]

# The close button of each gift the hall shows on entering (taken once, on the veteran's save).
GIFTS = {
    "UIForm_Compensate": ["BG/Get"],
    "UIForm_SevenDays": ["DetailBG/Days_1/Get"],
    "UIForm_DayAward": ["BG/GetBtn"],
    "UIForm_OpenSystem": ["Close"],
}

# Screens reached by taps from an opened form: (label, form, script steps before the shot).
# The veteran has collected a weapon in a run, so the codex's weapon page has one to show. The
# forms these reach are not shot bare: opened by --open alone they would show no content.
SCRIPTED = [
    ("Warehouse", "UIForm_MainHall", "tap Layer1/Warehouse\nwait 3"),  # the hall puts the flight in its preview
    ("WeaponDetail", "UIForm_WarSupply", "tap BG/Weapons/Viewport/Content/Content1/Detail\nwait 1"),
    ("ConfirmBuy", "UIForm_WarSupply", "tap BG/Weapons/Viewport/Content/Content1/Buy\nwait 1"),
    ("PropDetail", "UIForm_GongGaoShop", "tap BG/FuctionalProp/GridGroup/Content/Item/Detail\nwait 1"),
    ("AwardTip", "UIForm_DayAward", "tap BG/GetBtn\nwait 1"),
    ("Codex: weapon page", "UIForm_illustrated",
     "tap AllillustratSys/Weapons/Viewport/Content/*/Content/Item/Image\nwait 1"),
    ("Codex: monsters", "UIForm_illustrated", "tap AllillustratSys/Tabs/Enemies\nwait 1"),
    ("Codex: area", "UIForm_illustrated",
     "tap AllillustratSys/Tabs/Enemies\nwait 1\ntap AllillustratSys/Monsters/Viewport/Content/Area_First\nwait 1"),
    ("Codex: locked monster", "UIForm_illustrated",
     "tap AllillustratSys/Tabs/Enemies\nwait 1\ntap AllillustratSys/Monsters/Viewport/Content/Area_First\nwait 1\n"
     "tap BackGround/AreaDetails/Scroll/Viewport/Content/Area_First/Slot/Button\nwait 1"),
]

# Battle moments: (label, run mode, script steps before the shot). Each run is one start;
# its shots are taken in order. A label ending in "*" is a burst: BURST frames 0.15 s apart, of
# which the sheet shows the four with the most explosion light in one cell (an explosion's orange
# is also the colour of some ships, so one frame alone may miss it). The endless run
# answers its first revive offer itself (the autopilot leaves an offer to a script that taps it).
BURST = 20
BATTLES = [
    ("normal", [("battle start", "until UIForm_GameScene 60\nwait 6"),
                ("support stop", "until GameSceneGroupBaseSupportShop 600\nwait 1"),
                # Right after the stop, with a fresh wave coming in and the next stop far off.
                ("explosions*", "wait 8"),
                ("mid-run", "wait 30"),
                ("boss intro", "until BossShow 900\nwait 0.6"),
                ("boss fight", "wait 5"),
                ("results", "until UIForm_GameSettle 900\nwait 4")]),
    ("endless", [("endless battle", "until UIForm_GameScene 60\nwait 20"),
                 ("revive offer", "until Revive/Revive 900\nwait 1"),
                 ("endless results", "tap Revive/Revive/CatFoodRevive\nuntil UIForm_GameSettle2 900\nwait 2.5")]),
]


def run(binary, save, args, script_text, env, timeout=900):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script_text)
        script = f.name
    try:
        p = subprocess.run([binary, "--save-dir", save, "--seed", str(SEED), "--script", script] + args,
                           env=env, capture_output=True, text=True, timeout=timeout)
        return p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        return -1, "timed out"
    finally:
        os.unlink(script)


def top_form(out):
    for line in out.splitlines():
        if line.startswith('{"screen"'):
            return json.loads(line)["screen"]["form"]
    return ""


# The preference keys of the hall systems' unlock animations: 1 = seen, so no banner is queued.
SEEN_KEYS = ("CrystalSys", "DayMissionSys", "WarSupplySys", "IllustratedSys", "DriverRoomSys",
             "SkillTreeSys", "NoLimitModeSys")


def set_prefs(save, language):
    prefs = os.path.join(save, "prefs.json")
    try:
        with open(prefs, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        data = {}
    values = data.setdefault("values", {})
    for key in SEEN_KEYS:
        values[key] = {"int": 1}
    if language:
        values["Setting.Language"] = {"string": language}
    with open(prefs, "w", encoding="utf-8") as f:
        json.dump(data, f)


# A run with gold to spend at its stops, so that the codex holds a collected weapon.
COLLECT = "until UIForm_GameScene 60\ncheat AddGatherGold\nuntil UIForm_GameSettle 900\nuntil UIForm_MainHall 300\nwait 1\n"


def make_veteran(binary, save, language):
    """A save past the tutorial with every system unlocked, a weapon in the codex and no gift
    left to show."""
    env = dict(os.environ)
    cheats = "\n".join("cheat " + c for c in (
        "EndTutorial", "AddOutGameMoney", "AddOutGameMoney", "UnlockAllMonsters", "AddLevel",
        "AddLevel", "AddGatherWeapons", "UnlockAllSystems")) + "\nwait 1\n"
    code, out = run(binary, save, ["--headless", "--development"], cheats, env)
    if code != 0:
        sys.exit("contact_sheet: the cheats failed:\n" + out[-2000:])
    set_prefs(save, language)
    code, out = run(binary, save, ["--headless", "--development", "--run", "normal", "--autopilot"], COLLECT, env)
    if code != 0:
        print("contact_sheet: the collecting run failed:\n" + out[-600:], file=sys.stderr)
    for _ in range(10):
        code, out = run(binary, save, ["--headless"], "wait 1.5\nscreen\n", env)
        form = top_form(out)
        if form == "UIForm_MainHall" or form not in GIFTS:
            return form
        steps = "".join(f"wait 1\ntap {path}\nwait 1.5\n" for path in GIFTS[form])
        run(binary, save, ["--headless"], steps, env)
    return top_form(out)


def window_env():
    env = dict(os.environ)
    if not env.get("DISPLAY"):
        env["SDL_VIDEODRIVER"] = "offscreen"
    return env


def shoot_form(binary, veteran, work, tag):
    save = os.path.join(work, "save-" + tag)
    shutil.copytree(veteran, save, ignore=shutil.ignore_patterns("*.lock"))
    png = os.path.join(work, tag + ".png")
    code, out = run(binary, save, ["--open", tag], f"wait 1.5\nscreenshot {png}\n", window_env(), timeout=120)
    shutil.rmtree(save, ignore_errors=True)
    return [(tag.replace("UIForm_", ""), png if os.path.exists(png) else None, "" if code == 0 else out[-300:])]


def shoot_scripted(binary, veteran, work, label, tag, steps):
    name = "".join(c if c.isalnum() else "-" for c in label)
    save = os.path.join(work, "save-" + name)
    shutil.copytree(veteran, save, ignore=shutil.ignore_patterns("*.lock"))
    png = os.path.join(work, name + ".png")
    code, out = run(binary, save, ["--open", tag], f"wait 1.5\n{steps}\nscreenshot {png}\n", window_env(), timeout=120)
    shutil.rmtree(save, ignore_errors=True)
    return [(label, png if os.path.exists(png) else None, "" if code == 0 else out[-300:])]


def blast_light(png):
    """How much of the frame glows like an explosion's flash and sparks (orange to pale gold;
    the stars and bullets are white or blue, the ships' reds darker)."""
    pic = Image.open(png).convert("RGB").reduce(2)
    return sum(1 for r, g, b in pic.getdata() if r > 230 and g > 140 and b < 120)


def shoot_login(binary, veteran, work):
    """The login screen: a window start with nobody clicking stays on it."""
    save = os.path.join(work, "save-login")
    shutil.copytree(veteran, save, ignore=shutil.ignore_patterns("*.lock"))
    png = os.path.join(work, "Login.png")
    try:
        p = subprocess.run([binary, "--save-dir", save, "--seed", str(SEED), "--frames", "400", "--screenshot", png],
                           env=window_env(), capture_output=True, text=True, timeout=120)
        err = p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        err = "timed out"
    shutil.rmtree(save, ignore_errors=True)
    return [("Login", png if os.path.exists(png) else None, err[-300:])]


VERDICTS = ("forbidden", "congrats", "warning")


def shoot_verdict(binary, veteran, work, verdict):
    """The age-gate form with one verdict. The form shows a verdict only when the gate sends it,
    so the shot plays from a copy of the content whose template shows that verdict."""
    content = os.path.join(work, "content-" + verdict)
    shutil.rmtree(content, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "content"), content)
    form = os.path.join(content, "Assets/Resource/UIForm/Forbidden.prefab")
    with open(form, encoding="utf-8") as f:
        tree = json.load(f)
    for child in tree.get("children", []):
        if child["name"] in VERDICTS:
            child["active"] = child["name"] == verdict
    with open(form, "w", encoding="utf-8") as f:
        json.dump(tree, f)
    save = os.path.join(work, "save-forbid-" + verdict)
    shutil.copytree(veteran, save, ignore=shutil.ignore_patterns("*.lock"))
    png = os.path.join(work, f"Forbid-{verdict}.png")
    code, out = run(binary, save, ["--open", "UIForm_Forbid", "--content", content], f"wait 1.5\nscreenshot {png}\n",
                    window_env(), timeout=120)
    shutil.rmtree(save, ignore_errors=True)
    shutil.rmtree(content, ignore_errors=True)
    return [(f"Forbid: {verdict}", png if os.path.exists(png) else None, "" if code == 0 else out[-300:])]


def shoot_battle(binary, veteran, work, mode, moments):
    save = os.path.join(work, "save-run-" + mode)
    shutil.copytree(veteran, save, ignore=shutil.ignore_patterns("*.lock"))
    lines, pngs = [], []
    for label, steps in moments:
        stem = os.path.join(work, "run-" + label.strip("*").replace(" ", "-"))
        if label.endswith("*"):
            burst = [f"{stem}-{i}.png" for i in range(BURST)]
            lines.append(steps + "\n" + "".join(f"screenshot {f}\nwait 0.15\n" for f in burst))
        else:
            burst = [stem + ".png"]
            lines.append(steps + f"\nscreenshot {burst[0]}\n")
        pngs.append((label.strip("*"), burst))
    code, out = run(binary, save, ["--run", mode, "--autopilot"], "".join(lines), window_env(), timeout=1800)
    shutil.rmtree(save, ignore_errors=True)
    shots = []
    for label, burst in pngs:
        taken = [f for f in burst if os.path.exists(f)]
        png = mosaic(sorted(taken, key=blast_light)[-4:], burst[0][:-6] + "-best.png") if len(burst) > 1 else (
            taken[0] if taken else None)
        shots.append((label, png, "" if png else out[-300:]))
    return shots


def mosaic(pngs, out):
    """The frames (at most four, in the order taken) as one picture of 2 x 2 quarters."""
    if not pngs:
        return None
    pngs = sorted(pngs, key=lambda f: int(f.rsplit("-", 1)[1][:-4]))
    first = Image.open(pngs[0])
    w, h = first.width // 2, first.height // 2
    img = Image.new("RGB", (w * 2, h * 2), "#0A0F1C")
    for i, f in enumerate(pngs):
        img.paste(Image.open(f).convert("RGB").resize((w, h)), ((i % 2) * w, (i // 2) * h))
    img.save(out)
    return out


def font(size):
    for path in ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                 "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def sheet(shots, out, title, cols=7, cell_w=300):
    cell_h = cell_w * 16 // 9
    label_h = 40
    rows = (len(shots) + cols - 1) // cols
    pad = 12
    head = 64
    img = Image.new("RGB", (pad + cols * (cell_w + pad), head + rows * (cell_h + label_h + pad) + pad), "#0A0F1C")
    d = ImageDraw.Draw(img)
    d.text((pad, 14), title, fill="#FFFFFF", font=font(32))
    small = font(22)
    for i, (label, png, err) in enumerate(shots):
        x = pad + (i % cols) * (cell_w + pad)
        y = head + (i // cols) * (cell_h + label_h + pad)
        if png:
            pic = Image.open(png).convert("RGB")
            pic.thumbnail((cell_w, cell_h))
            img.paste(pic, (x + (cell_w - pic.width) // 2, y))
        else:
            d.rectangle([x, y, x + cell_w - 1, y + cell_h - 1], outline="#FF5A5A", width=3)
            d.multiline_text((x + 10, y + 10), "no picture\n" + "\n".join(err.strip().splitlines()[-4:])[:200],
                             fill="#FF9A9A", font=font(14))
        d.text((x + 4, y + cell_h + 6), label, fill="#FFD36A" if png else "#FF5A5A", font=small)
    img.save(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/default/src/app/quellorbits"))
    ap.add_argument("--out", default="contact-sheet.png", help="the sheet; with --lang both, -zh/-en are added")
    ap.add_argument("--lang", choices=("zh", "en", "both"), default="zh")
    ap.add_argument("--only", default="", help="comma-separated form names (UIForm_ optional) to shoot; "
                    "'scripted' for the screens reached by taps, 'battle' for the runs")
    ap.add_argument("--no-battle", action="store_true", help="skip the battle runs (they take minutes)")
    ap.add_argument("--keep", default="", help="keep the single pictures in this folder")
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    if not os.access(binary, os.X_OK):
        sys.exit(f"contact_sheet: no game binary at {binary} (build it first)")
    forms, scripted, battles = FORMS, SCRIPTED, BATTLES
    if a.only:
        names = a.only.split(",")
        wanted = {n if n.startswith("UIForm_") else "UIForm_" + n for n in names if n not in ("battle", "scripted")}
        forms = [f for f in FORMS if f in wanted] + sorted(wanted - set(FORMS))
        scripted = SCRIPTED if "scripted" in names else []
        battles = BATTLES if "battle" in names else []
    languages = {"zh": ["ChineseSimplified"], "en": ["English"], "both": ["ChineseSimplified", "English"]}[a.lang]
    for language in languages:
        work = os.path.abspath(a.keep) if a.keep else tempfile.mkdtemp(prefix="qo-sheet-")
        if a.keep and len(languages) > 1:
            work = os.path.join(work, language)
        os.makedirs(work, exist_ok=True)
        veteran = os.path.join(work, "veteran")
        shutil.rmtree(veteran, ignore_errors=True)
        os.makedirs(veteran)
        top = make_veteran(binary, veteran, language)
        if top != "UIForm_MainHall":
            print(f"contact_sheet: the hall still shows {top or 'no form'} on entering", file=sys.stderr)
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            jobs = [] if a.only else [pool.submit(shoot_login, binary, veteran, work)]
            if not a.no_battle:  # the longest first
                jobs += [pool.submit(shoot_battle, binary, veteran, work, mode, moments) for mode, moments in battles]
            reached = {"UIForm_" + label for label, _, _ in SCRIPTED}
            jobs += [pool.submit(shoot_form, binary, veteran, work, tag) for tag in forms if tag not in reached]
            jobs += [pool.submit(shoot_scripted, binary, veteran, work, *shot) for shot in scripted]
            if "UIForm_Forbid" in forms:
                jobs += [pool.submit(shoot_verdict, binary, veteran, work, v) for v in VERDICTS]
            shots = [s for j in jobs for s in j.result()]
        out = a.out
        if len(languages) > 1:
            stem, ext = os.path.splitext(a.out)
            out = f"{stem}-{'zh' if language == 'ChineseSimplified' else 'en'}{ext or '.png'}"
        sheet(shots, out, f"Quell Orbits — {language} — seed {SEED}")
        missing = [label for label, png, _ in shots if not png]
        print(f"contact_sheet: {out}: {len(shots) - len(missing)} pictures"
              + (f", none for {', '.join(missing)}" if missing else ""))
        if not a.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
