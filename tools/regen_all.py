#!/usr/bin/env python3
"""Regenerates every generated picture, sound, model and form template of the content (and the
small test templates under tests/) by running each generator of tools/ and tools/prefabs/.

    tools/regen_all.py            writes them in place
    tools/regen_all.py --check    runs them in a scratch copy of the repository and fails when two
                                  generators write one file or a written file differs from the
                                  committed one

Each file has one owner: the generator that writes it. A new generator goes into GENERATORS.
"""
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# In the order they run; none reads what another writes, but for the desktop icon, which places
# the player's flight picture and so runs after its writer.
GENERATORS = [
    "tools/gen_icons.py",
    "tools/gen_award_art.py",
    "tools/gen_codex_art.py",
    "tools/gen_hall_art.py",
    "tools/gen_hall_forms_art.py",
    "tools/gen_results_art.py",
    "tools/gen_support_stop_art.py",
    "tools/gen_weapon_bag_art.py",
    "tools/gen_bullet_art.py",
    "tools/gen_effect_art.py",
    "tools/gen_battle_backgrounds.py",
    "tools/gen_pilot_content.py",
    "tools/gen_battle_music.py",
    "tools/gen_hall_music.py",
    "tools/gen_combat_sfx.py",
    "tools/gen_demo_wav.py",
    "tools/prefabs/collection_forms.py",
    "tools/prefabs/game_scene.py",
    "tools/prefabs/game_scene_support_shop.py",
    "tools/prefabs/gen_pilot_forms.py",
    "tools/prefabs/gen_results.py",
    "tools/prefabs/gen_weapon_bag.py",
    "tools/prefabs/gong_gao_shop.py",
    "tools/prefabs/hall_forms.py",
    "tools/prefabs/illustrated.py",
    "tools/prefabs/main_hall.py",
    "tools/prefabs/main_hall_limit_enter.py",
    "tools/prefabs/new_years_activities.py",
    "tools/prefabs/side_forms.py",
    "tools/gen_app_icon.py",
]

# Runs one generator and records every file it opens for writing or moves into place (relative to
# the repository).
_TRACER = r"""
import builtins, io, json, os, runpy, sys
root, script, log = sys.argv[1], sys.argv[2], sys.argv[3]
written = set()
real_open = builtins.open

def note(file):
    written.add(os.path.relpath(os.path.realpath(os.fsdecode(file)), root).replace(os.sep, "/"))

def traced_open(file, mode="r", *args, **kwargs):
    if isinstance(file, (str, bytes, os.PathLike)) and any(m in mode for m in "wax+"):
        note(file)
    return real_open(file, mode, *args, **kwargs)

def traced_move(real):
    def move(src, dst, *args, **kwargs):
        note(dst)
        return real(src, dst, *args, **kwargs)
    return move

builtins.open = io.open = traced_open
os.replace, os.rename = traced_move(os.replace), traced_move(os.rename)
sys.argv = [script]
sys.path.insert(0, os.path.dirname(script))
try:
    runpy.run_path(script, run_name="__main__")
except SystemExit as e:
    if e.code not in (None, 0):
        raise
finally:
    with real_open(log, "w") as f:
        json.dump(sorted(written), f)
"""


def run_all(root):
    """Runs every generator in the repository at `root`; returns {file: [generators]}."""
    owners = {}
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "written.json")
        for gen in GENERATORS:
            subprocess.run([sys.executable, "-c", _TRACER, os.path.realpath(root), os.path.join(root, gen), log],
                           check=True, cwd=root, stdout=subprocess.DEVNULL)
            with open(log) as f:
                for path in json.load(f):
                    owners.setdefault(path, []).append(gen)
    return owners


def scratch_copy(dest):
    for part in ("tools", "content", "tests/screens", "packaging"):
        shutil.copytree(os.path.join(ROOT, part), os.path.join(dest, part),
                        ignore=shutil.ignore_patterns("__pycache__"))


def check():
    with tempfile.TemporaryDirectory() as tmp:
        scratch_copy(tmp)
        owners = run_all(tmp)
        faults = []
        for path, gens in sorted(owners.items()):
            if len(gens) > 1:
                faults.append(f"{path}: written by {', '.join(gens)}")
            committed = os.path.join(ROOT, path)
            if not os.path.exists(committed):
                faults.append(f"{path}: written by {gens[0]} but not committed")
            elif not filecmp.cmp(committed, os.path.join(tmp, path), shallow=False):
                faults.append(f"{path}: differs from what {gens[-1]} writes")
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(owners)} generated files, {len(faults)} faults")
    return 1 if faults else 0


def main(args):
    if args == ["--check"]:
        return check()
    if args:
        print(__doc__, file=sys.stderr)
        return 2
    owners = run_all(ROOT)
    print(f"{len(owners)} generated files written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
