#!/usr/bin/env python3
"""Builds the shipped worlds: resources/JSON/Levels/<Mode>/Levels.json and every level file they
name, by running the level generator (build/tessel-gen) on the fixed parameter sets below. The
same sets always give the same levels, so the shipped files can be rebuilt and checked.

usage: tools/make_levels.py [--gen PATH] [--check]
  --gen PATH  the generator to run (default: build/tessel-gen beside this folder)
  --check     build into a temporary folder, report every shipped file that differs or is
              missing, and run the generator's own level-file check; exits 1 on any difference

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


def build(gen, out):
    """Writes every worlds file and level file under `out` (a resources folder); returns the
    paths written, relative to it."""
    written = []
    for folder, mode, worlds in MODES:
        entries = []
        for w, world in enumerate(worlds):
            paths = []
            for i, level in enumerate(world.levels):
                path = f"JSON/Levels/{folder}/{world_folder(w)}/Level{i + 1:02d}.json"
                write_text(os.path.join(out, path), generate(gen, mode, world, i, level))
                written.append(path)
                paths.append(path)
            entries.append({"id": world.id, "name": f"{world.id}-name",
                            "description": f"{world.id}-description",
                            "starThreshold": world.stars, "levels": paths})
        path = f"JSON/Levels/{folder}/Levels.json"
        write_json(os.path.join(out, path), {"worlds": entries})
        written.append(path)
    return written


def main():
    parser = argparse.ArgumentParser(description="Builds the shipped worlds and levels.")
    parser.add_argument("--gen", default=os.path.join(ROOT, "build", "tessel-gen"))
    parser.add_argument("--check", action="store_true")
    options = parser.parse_args()
    if not os.access(options.gen, os.X_OK):
        sys.exit(f"no level generator at {options.gen} (build it first: cmake --build build)")
    resources = os.path.join(ROOT, "resources")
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
