#!/usr/bin/env python3
"""Builds the shipped worlds: resources/JSON/Levels/<Mode>/Levels.json and every level file they
name, by running the level generator (build/tessel-gen) on the fixed parameter sets below. The
same sets always give the same levels, so the shipped files can be rebuilt and checked.

usage: tools/make_levels.py [--gen PATH] [--check | --import DIR]
  --gen PATH    the generator to run (default: build/tessel-gen beside this folder)
  --check       build into a temporary folder, report every shipped file that differs or is
                missing, and run the generator's own level-file check; exits 1 on any difference
  --import DIR  take the levels the workbench saved under DIR (the game's data folder, or any
                folder holding its JSON/Levels/...), check each, and put them into the shipped
                worlds in the slots they were saved for; nothing is written if any fails

An imported level is remembered by its identifier in tools/imported_levels.json, so a rebuild
makes it again from that identifier instead of the slot's parameter set below.

Within a world the levels grow gently: a larger board, then more pieces, then decoys and locked
cells. Every level's seed is its world's seed plus its position, so one level can be remade on
its own with `tessel-gen --mode MODE --seed N ...` (its identifier is the level file's "id").
"""
import argparse
import filecmp
import json
import os
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from format_json import dump  # noqa: E402  (the house layout of every JSON resource)


@dataclass
class Level:
    width: int
    height: int
    pieces: str  # real pieces, "MIN-MAX"
    sizes: str = "2-5"  # tiles per piece
    fake: float = 0.0  # chance of a decoy piece
    locked: float = 0.0  # chance of locked cells
    rotated: str = "0-0"  # pieces shown turned (rotation levels only)


@dataclass
class World:
    id: str
    stars: int  # star threshold
    seed: int  # the first level's seed; each next level adds 1
    levels: list = field(default_factory=list)
    hsym: float = 0.5  # chances of a mirrored board
    vsym: float = 0.2


# Folder under resources/JSON/Levels and the mode name the generator is given.
MODES = [
    ("Basic", "basic", [
        World("basic-world-01", 0, 1100, [
            Level(4, 3, "2-2", "2-4"),
            Level(4, 4, "2-3", "2-4"),
            Level(5, 4, "3-3", "2-4"),
            Level(5, 5, "3-4", "2-5"),
            Level(6, 5, "4-4", "2-5"),
            Level(6, 6, "4-5", "2-5"),
        ]),
        World("basic-world-02", 15, 1200, [
            Level(5, 5, "3-4", "2-5", locked=0.2),
            Level(6, 5, "4-4", "2-5", locked=0.2),
            Level(6, 6, "4-5", "2-5", locked=0.3),
            Level(7, 6, "5-5", "2-6", locked=0.3),
            Level(7, 7, "5-6", "2-6", fake=0.2, locked=0.3),
            Level(8, 7, "6-6", "2-6", fake=0.3, locked=0.3),
        ]),
        World("basic-world-03", 33, 1300, [
            Level(6, 6, "4-5", "2-6", fake=0.2, locked=0.3),
            Level(7, 6, "5-6", "2-6", fake=0.3, locked=0.4),
            Level(7, 7, "6-6", "2-6", fake=0.3, locked=0.4),
            Level(8, 7, "6-7", "2-6", fake=0.4, locked=0.4),
            Level(8, 8, "7-7", "2-6", fake=0.4, locked=0.5),
            Level(9, 8, "7-8", "2-6", fake=0.5, locked=0.5),
        ]),
    ]),
    ("Premium", "premium", [
        World("premium-world-01", 24, 2100, [
            Level(6, 6, "4-5", "3-6", locked=0.3),
            Level(7, 6, "5-5", "3-6", fake=0.2, locked=0.3),
            Level(7, 7, "5-6", "3-6", fake=0.3, locked=0.4),
            Level(8, 7, "6-6", "3-6", fake=0.3, locked=0.4),
            Level(8, 8, "6-7", "3-6", fake=0.4, locked=0.5),
        ], hsym=0.8, vsym=0.5),
        World("premium-world-02", 45, 2200, [
            Level(7, 7, "5-6", "3-6", fake=0.3, locked=0.4),
            Level(8, 7, "6-7", "3-6", fake=0.4, locked=0.4),
            Level(8, 8, "7-7", "3-6", fake=0.4, locked=0.5),
            Level(9, 8, "7-8", "3-6", fake=0.5, locked=0.5),
            Level(9, 9, "8-8", "3-6", fake=0.5, locked=0.5),
        ], hsym=0.8, vsym=0.5),
    ]),
    ("Rotation", "rotation", [
        World("rotation-world-01", 0, 3100, [
            Level(4, 3, "2-2", "2-4", rotated="1-1"),
            Level(4, 4, "2-3", "2-4", rotated="1-1"),
            Level(5, 4, "3-3", "2-4", rotated="1-2"),
            Level(5, 5, "3-4", "2-5", rotated="2-2"),
            Level(6, 5, "4-4", "2-5", rotated="2-3"),
        ]),
        World("rotation-world-02", 27, 3200, [
            Level(5, 5, "3-4", "2-5", locked=0.2, rotated="2-2"),
            Level(6, 5, "4-4", "2-5", locked=0.3, rotated="2-3"),
            Level(6, 6, "4-5", "2-5", locked=0.3, rotated="3-3"),
            Level(7, 6, "5-5", "2-6", fake=0.2, locked=0.3, rotated="3-4"),
            Level(7, 7, "5-6", "2-6", fake=0.3, locked=0.4, rotated="4-4"),
        ]),
    ]),
    # The daily-bonus tiers' worlds ("JSON/DailyBonus.json" names them), one level a day each.
    ("Daily", "daily", [
        World("daily-world-01", 0, 4100, [
            Level(5, 5, "3-4", "2-5", locked=0.2),
            Level(6, 5, "4-4", "2-5", locked=0.2),
            Level(6, 6, "4-5", "2-5", fake=0.2, locked=0.3),
            Level(7, 6, "5-5", "2-6", fake=0.2, locked=0.3),
        ]),
        World("daily-world-02", 0, 4200, [
            Level(6, 6, "4-5", "2-6", fake=0.2, locked=0.3),
            Level(7, 6, "5-6", "2-6", fake=0.3, locked=0.3),
            Level(7, 7, "5-6", "2-6", fake=0.3, locked=0.4),
            Level(8, 7, "6-6", "2-6", fake=0.3, locked=0.4),
        ]),
        World("daily-world-03", 0, 4300, [
            Level(7, 7, "5-6", "3-6", fake=0.3, locked=0.4),
            Level(8, 7, "6-7", "3-6", fake=0.4, locked=0.4),
            Level(8, 8, "7-7", "3-6", fake=0.4, locked=0.5),
            Level(9, 8, "7-8", "3-6", fake=0.5, locked=0.5),
        ]),
    ]),
]


def world_folder(world_index):
    return f"World{world_index + 1:02d}"


def generate(gen, mode, world, index, level):
    args = [gen, "--mode", mode, "--seed", str(world.seed + index),
            "--width", str(level.width), "--height", str(level.height),
            "--hsym", str(world.hsym), "--vsym", str(world.vsym),
            "--pieces", level.pieces, "--sizes", level.sizes, "--rotated", level.rotated,
            "--fake", str(level.fake), "--locked", str(level.locked)]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{world.id} level {index + 1}: {run.stderr.strip()}\n  {' '.join(args)}")
    json.loads(run.stdout)  # a level file must be JSON; the text is kept as tessel-gen wrote it
    return run.stdout


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(path, value):
    write_text(path, dump(value) + "\n")


IMPORTED = os.path.join(ROOT, "tools", "imported_levels.json")


def read_imported():
    """Slot path -> level identifier of every level taken over from the workbench."""
    if not os.path.exists(IMPORTED):
        return {}
    with open(IMPORTED, encoding="utf-8") as f:
        return json.load(f)


def generate_id(gen, mode, level_id):
    run = subprocess.run([gen, "--mode", mode, level_id], capture_output=True, text=True)
    if run.returncode != 0:
        return None, run.stderr.strip()
    return run.stdout, None


def build(gen, out):
    """Writes every worlds file and level file under `out` (a resources folder); returns the
    paths written, relative to it."""
    written = []
    imported = read_imported()
    for folder, mode, worlds in MODES:
        entries = []
        for w, world in enumerate(worlds):
            paths = []
            for i, level in enumerate(world.levels):
                path = f"JSON/Levels/{folder}/{world_folder(w)}/Level{i + 1:02d}.json"
                if path in imported:
                    text, error = generate_id(gen, mode, imported[path])
                    if text is None:
                        sys.exit(f"{path} (imported as {imported[path]}): {error}")
                else:
                    text = generate(gen, mode, world, i, level)
                write_text(os.path.join(out, path), text)
                written.append(path)
                paths.append(path)
            entries.append({"id": world.id, "name": f"{world.id}-name",
                            "description": f"{world.id}-description",
                            "starThreshold": world.stars, "levels": paths})
        path = f"JSON/Levels/{folder}/Levels.json"
        write_json(os.path.join(out, path), {"worlds": entries})
        written.append(path)
    return written


def slots():
    """Slot path of every shipped level -> the mode its world belongs to."""
    found = {}
    for folder, mode, worlds in MODES:
        for w, world in enumerate(worlds):
            for i in range(len(world.levels)):
                found[f"JSON/Levels/{folder}/{world_folder(w)}/Level{i + 1:02d}.json"] = mode
    return found


def import_levels(gen, folder):
    """Takes the workbench's level files under `folder` into the shipped worlds; 0 on success."""
    if not os.path.isdir(folder):
        print(f"no folder {folder}", file=sys.stderr)
        return 2
    known = slots()
    candidates = []
    for base, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            full = os.path.join(base, name)
            rel = os.path.relpath(full, folder).replace(os.sep, "/")
            # The data folder itself, its JSON folder or its JSON/Levels folder may be given.
            slot = next((c for c in (rel, "JSON/" + rel, "JSON/Levels/" + rel) if c in known),
                        None)
            if slot is None:
                if name != "Levels.json":
                    print(f"skipped {full}: not the slot of a shipped level")
                continue
            candidates.append((full, slot))
    if not candidates:
        print(f"no workbench levels under {folder}", file=sys.stderr)
        return 1
    check = subprocess.run([gen, "--check", *[c[0] for c in candidates]],
                           capture_output=True, text=True)
    if check.returncode != 0:
        print(check.stdout + check.stderr, end="", file=sys.stderr)
        print("nothing imported: a level failed the check", file=sys.stderr)
        return 1
    texts = {}
    failures = []
    for full, slot in candidates:
        try:
            with open(full, encoding="utf-8") as f:
                saved = json.load(f)
            level_id = saved["id"]
        except (OSError, ValueError, KeyError, TypeError) as error:
            failures.append(f"{full}: not a level file with an id ({error})")
            continue
        text, error = generate_id(gen, known[slot], str(level_id))
        if text is None:
            failures.append(f"{full}: {error}")
        elif json.loads(text) != saved:
            # The shipped worlds are rebuilt from identifiers; a level edited after saving
            # would be lost at the next rebuild.
            failures.append(f"{full}: is not the level its identifier {level_id} makes")
        else:
            texts[slot] = (str(level_id), text)
    if failures:
        for failure in failures:
            print(failure, file=sys.stderr)
        print("nothing imported", file=sys.stderr)
        return 1
    imported = read_imported()
    for slot, (level_id, text) in sorted(texts.items()):
        write_text(os.path.join(ROOT, "resources", slot), text)
        imported[slot] = level_id
        print(f"imported resources/{slot} ({level_id})")
    write_json(IMPORTED, dict(sorted(imported.items())))
    return 0


def main():
    parser = argparse.ArgumentParser(description="Builds the shipped worlds and levels.")
    parser.add_argument("--gen", default=os.path.join(ROOT, "build", "tessel-gen"))
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--check", action="store_true")
    group.add_argument("--import", dest="import_dir", metavar="DIR")
    options = parser.parse_args()
    if not os.access(options.gen, os.X_OK):
        sys.exit(f"no level generator at {options.gen} (build it first: cmake --build build)")
    resources = os.path.join(ROOT, "resources")
    if options.import_dir:
        return import_levels(options.gen, options.import_dir)
    if not options.check:
        written = build(options.gen, resources)
        print(f"wrote {len(written)} files under resources/JSON/Levels")
        return 0
    with tempfile.TemporaryDirectory() as scratch:
        written = build(options.gen, scratch)
        differing = [p for p in written
                     if not os.path.exists(os.path.join(resources, p))
                     or not filecmp.cmp(os.path.join(scratch, p), os.path.join(resources, p),
                                        shallow=False)]
    for path in differing:
        print(f"differs from its parameters: resources/{path}")
    levels = [os.path.join(resources, p) for p in written if not p.endswith("/Levels.json")]
    check = subprocess.run([options.gen, "--check", *levels], capture_output=True, text=True)
    if check.returncode != 0:
        print(check.stdout + check.stderr, end="")
    if differing or check.returncode != 0:
        return 1
    print(f"{len(written)} files match their parameters and pass the level check")
    return 0


if __name__ == "__main__":
    sys.exit(main())
