#!/usr/bin/env python3
"""Builds the shipped worlds: resources/JSON/Levels/<Mode>/Levels.json and every level file they
name, by running the level generator (build/tessel-gen) on the fixed parameter sets below, and
checks them.

usage: tools/make_levels.py [--gen PATH]               rebuild the shipped worlds (make levels)
       tools/make_levels.py [--gen PATH] --check       check them and print a table per world
       tools/make_levels.py [--gen PATH] --import DIR  take the levels the workbench saved under
                                                       DIR into the slots they were saved for

An imported level is remembered by its identifier in tools/imported_levels.json, so a rebuild
makes it again from that identifier instead of choosing among the slot's candidates; nothing is
imported when any file fails the level check or is not the level its identifier makes.

Every world has a fixed seed and a stretch of one ladder of parameters per mode (board size,
pieces, tile counts, decoys, locked cells, turned pieces); level p of a world sits a fixed step
further up its stretch than level p - 1, so features come in one at a time. For each level a
handful of seeds is generated and rated (tessel-gen --rate), and the one nearest the world's
rising difficulty line is kept, so the curve is smooth though single seeds are not. Nothing is
random: the same parameters give the same files.

--check reads only the shipped files: each must be a sound level (tessel-gen --check), regenerate
byte for byte from its identifier, never be finished with help of its decoy, and keep its world's curve (rising on average, no hard level
among the first, no steep dip, each world starting above the one before it but below where that
one ended); the tutorials must be small, features must appear one at a time, and every star and
daily-bonus threshold must be reached by playing on.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from format_json import dump  # noqa: E402  (the house layout of every JSON resource)

LEVELS_PER_WORLD = 30
STARS_PER_LEVEL = 3  # every solved level earns three stars
CANDIDATES = 16  # seeds generated and rated per level
PALETTE_ROWS = 7  # the palette grid is 17 x 7
# A world after the first opens when the player is this far into the world before it.
OPEN_AT_LEVEL = 24

# Board sizes from smallest to largest, each with the real pieces that fill it.
SIZES = [((4, 3), (2, 2)), ((4, 4), (2, 3)), ((5, 4), (3, 3)), ((5, 5), (3, 4)),
         ((6, 5), (4, 4)), ((6, 6), (4, 5)), ((7, 6), (5, 5)), ((7, 7), (5, 6)),
         ((8, 7), (6, 6)), ((8, 8), (6, 7)), ((9, 8), (7, 8)), ((9, 9), (8, 8))]

TUTORIALS = {"dragging": "Prefabs/Tutorials/TutorialBasicGameplay",
             "decoys": "Prefabs/Tutorials/TutorialFakePieces",
             "turning": "Prefabs/Tutorials/TutorialRotations"}


@dataclass
class World:
    id: str
    seed: int  # level p's candidates use seeds seed * 1000 + p * CANDIDATES + j
    first: float  # the stretch of SIZES the world covers, first and last level
    last: float
    sizes: tuple = ((2, 4), (2, 5))  # tiles per piece at the first and last level
    fake: tuple = (0.0, 0.0)  # chance of a decoy, first and last level
    locked: tuple = (0.0, 0.0)
    rotated: tuple = (0.0, 0.0)  # turned pieces, first and last level (rotation only)
    tutorial: str = ""  # the first level's tutorial
    hsym: float = 0.5
    vsym: float = 0.2
    stars: int = 0  # star threshold, filled in below


def basic_worlds():
    return [
        World("basic-world-01", 1100, 0, 5, tutorial="dragging"),
        World("basic-world-02", 1200, 0.6, 6, fake=(0.3, 0.5), tutorial="decoys"),
        World("basic-world-03", 1300, 1.2, 7, ((2, 5), (2, 6)), fake=(0.2, 0.3), locked=(0.2, 0.4)),
        World("basic-world-04", 1400, 1.8, 8, ((2, 5), (2, 6)), fake=(0.3, 0.4), locked=(0.3, 0.4)),
        World("basic-world-05", 1500, 2.4, 9, ((2, 6), (3, 6)), fake=(0.3, 0.5), locked=(0.3, 0.5)),
        World("basic-world-06", 1600, 3.0, 10, ((2, 6), (3, 6)), fake=(0.4, 0.5),
              locked=(0.4, 0.5)),
        World("basic-world-07", 1700, 3.6, 11, ((3, 6), (3, 6)), fake=(0.4, 0.6),
              locked=(0.4, 0.6)),
        World("basic-world-08", 1800, 4.2, 11, ((3, 6), (3, 6)), fake=(0.5, 0.7),
              locked=(0.5, 0.7)),
    ]


def premium_worlds():
    return [
        World("premium-world-01", 2100, 3.0, 9, ((3, 6), (3, 6)), fake=(0.3, 0.5),
              locked=(0.3, 0.5), hsym=0.8, vsym=0.5),
        World("premium-world-02", 2200, 4.0, 11, ((3, 6), (3, 6)), fake=(0.4, 0.6),
              locked=(0.4, 0.6), hsym=0.8, vsym=0.5),
    ]


def rotation_worlds():
    return [
        World("rotation-world-01", 3100, 0, 5, rotated=(1, 2), tutorial="turning"),
        World("rotation-world-02", 3200, 0.6, 6, rotated=(1, 3), fake=(0.3, 0.4)),
        World("rotation-world-03", 3300, 1.2, 7, ((2, 5), (2, 6)), rotated=(2, 3),
              fake=(0.2, 0.3), locked=(0.2, 0.4)),
        World("rotation-world-04", 3400, 1.8, 8, ((2, 5), (2, 6)), rotated=(2, 4),
              fake=(0.3, 0.4), locked=(0.3, 0.4)),
    ]


def daily_worlds():
    # The daily-bonus tiers' worlds ("JSON/DailyBonus.json" names them), one level a day each.
    return [
        World("daily-world-01", 4100, 1.0, 6, fake=(0.2, 0.3), locked=(0.0, 0.2)),
        World("daily-world-02", 4200, 2.5, 8, ((2, 5), (2, 6)), fake=(0.3, 0.4), locked=(0.2, 0.4)),
        World("daily-world-03", 4300, 4.0, 11, ((3, 6), (3, 6)), fake=(0.4, 0.5),
              locked=(0.4, 0.5)),
    ]


# Folder under resources/JSON/Levels, the generator's mode, the worlds.
MODES = [("Basic", "basic", basic_worlds()), ("Premium", "premium", premium_worlds()),
         ("Rotation", "rotation", rotation_worlds()), ("Daily", "daily", daily_worlds())]


def set_thresholds():
    """The first world of basic and rotation is open from the start, premium's first opens
    halfway into basic's first, daily worlds need no stars; every next world opens when the
    player is OPEN_AT_LEVEL levels into the one before it."""
    for _, mode, worlds in MODES:
        if mode == "daily":
            continue
        start = LEVELS_PER_WORLD * STARS_PER_LEVEL // 2 if mode == "premium" else 0
        for k, world in enumerate(worlds):
            world.stars = 0 if k == 0 and mode != "premium" else (
                start + (k - 1) * LEVELS_PER_WORLD * STARS_PER_LEVEL
                + OPEN_AT_LEVEL * STARS_PER_LEVEL if k > 0 else start)


set_thresholds()


def lerp(a, b, t):
    return a + (b - a) * t


def level_args(mode, world, p):
    """The generator's parameters of level p (0-based) of a world."""
    t = p / (LEVELS_PER_WORLD - 1)
    step = min(len(SIZES) - 1, int(lerp(world.first, world.last, t) + 1e-9))
    (width, height), (pmin, pmax) = SIZES[step]
    smin = round(lerp(world.sizes[0][0], world.sizes[1][0], t))
    smax = round(lerp(world.sizes[0][1], world.sizes[1][1], t))
    fake = round(lerp(*world.fake, t), 2)
    locked = round(lerp(*world.locked, t), 2)
    rotated = "0-0"
    if mode == "rotation":
        rmin = int(lerp(world.rotated[0], world.rotated[1], t) + 1e-9)
        rotated = f"{min(rmin, pmin)}-{min(rmin + (1 if t > 0.5 else 0), pmin)}"
    if p == 0 and world.tutorial:
        # A tutorial level is small and shows just what it teaches.
        (width, height), (pmin, pmax) = SIZES[1] if world.tutorial == "decoys" else SIZES[0]
        smin, smax, locked = 2, 4, 0.0
        fake = 1.0 if world.tutorial == "decoys" else 0.0
        rotated = "1-1" if world.tutorial == "turning" else "0-0"
    return ["--mode", mode, "--width", str(width), "--height", str(height),
            "--hsym", str(world.hsym), "--vsym", str(world.vsym),
            "--pieces", f"{pmin}-{pmax}", "--sizes", f"{smin}-{smax}", "--rotated", rotated,
            "--fake", str(fake), "--locked", str(locked)]


def run(args, allow_failure=False):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0 and not allow_failure:
        sys.exit(f"{' '.join(args)}\n{done.stderr.strip()}")
    return done.stdout


def rate(gen, mode, files):
    """The difficulty of each level file (rotation levels may turn their pieces)."""
    ratings = {}
    for k in range(0, len(files), 200):
        out = run([gen, "--mode", "rotation" if mode == "rotation" else "basic", "--rate",
                   *files[k:k + 200]])
        for line in out.splitlines():
            entry = json.loads(line)
            # null: the search was cut short and the level's difficulty is unknown.
            ratings[entry["file"]] = entry["difficulty"]
    return [ratings[f] for f in files]


def summary(level):
    pieces = [p for p in level["pieces"] if not p["fake"]]
    bottom = 0
    for piece in level["pieces"]:
        lx, ly = map(int, piece["location"].split(","))
        for offset in piece["offsets"]:
            bottom = max(bottom, ly + int(offset.split(",")[1]))
    return {"pieces": len(pieces), "fake": len(level["pieces"]) - len(pieces),
            "paletteBottom": bottom,
            "locked": level["board"]["cells"].count(-2),
            "turned": sum(1 for p in pieces if p["rotation"] != 0),
            "cells": sum(1 for c in level["board"]["cells"] if c >= 0),
            "size": (level["board"]["width"], level["board"]["height"])}


def candidates(gen, scratch, mode, world, p):
    """(identifier, rating, summary) of the seeds tried for level p."""
    seed = world.seed * 1000 + p * CANDIDATES
    out = run([gen, *level_args(mode, world, p), "--count", str(CANDIDATES), "--seed", str(seed)],
              allow_failure=True)
    levels = [json.loads(line) for line in out.splitlines() if line.strip()]
    files = []
    for j, level in enumerate(levels):
        path = os.path.join(scratch, f"{world.id}-{p:02d}-{j:02d}.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(level, f)
        files.append(path)
    ratings = rate(gen, mode, files) if files else []
    found = []
    for level, r in zip(levels, ratings):
        if r is None:
            continue
        s = summary(level)
        s["decoyFinishes"] = decoy_can_finish(level, mode == "rotation")
        found.append((level["id"], r, s))
    return found


def choose(world, found, floor):
    """Per level the candidate nearest the world's rising line, never fewer real pieces than the
    level before, never one whose decoy can help finish the board, a decoy in the decoy
    tutorial. The line starts above `floor`, where the world
    before it started; returns the chosen candidates and where the line starts."""
    first = sorted(r for _, r, _ in found[1 if world.tutorial else 0])
    last = sorted(r for _, r, _ in found[-1])
    low = max(first[len(first) // 5], floor + 0.2)
    high = max(low + 1.0, last[len(last) * 4 // 5])
    # No level may have more pieces than every later level can match.
    caps = [max((o[2]["pieces"] for o in options), default=0) for options in found]
    for p in range(len(caps) - 2, -1, -1):
        caps[p] = min(caps[p], caps[p + 1])
    chosen, pieces = [], 0
    for p, options in enumerate(found):
        target = lerp(low, high, p / (LEVELS_PER_WORLD - 1))
        usable = [o for o in options
                  if pieces <= o[2]["pieces"] <= caps[p] and not o[2]["decoyFinishes"]]
        if p == 0 and world.tutorial == "decoys":
            usable = [o for o in usable if o[2]["fake"] > 0]
        # The game screen's buttons sit right under the palette, over its lowest row: a tile
        # there is hard to pick up, so such levels are taken only when nothing else fits.
        clear = [o for o in usable if o[2]["paletteBottom"] < PALETTE_ROWS - 1]
        usable = clear or usable
        if not usable:
            sys.exit(f"{world.id} level {p + 1}: no seed fits; change its parameters")
        best = min(usable, key=lambda o: (abs(o[1] - target), o[0]))
        chosen.append(best)
        pieces = best[2]["pieces"]
    return chosen, low


def level_text(gen, mode, level_id, tutorial):
    text = run([gen, "--mode", mode, level_id])
    if tutorial:
        # The tutorial goes last, in the layout the level file writes it.
        body = text.rstrip()
        assert body.endswith("}")
        text = body[:-1].rstrip() + f',\n    "tutorial": "{TUTORIALS[tutorial]}"\n}}\n'
    return text


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def replace_all(writes):
    """Writes every (path, text) to a temporary file beside it first and renames them over the
    old files only once all are written, so a failure part way changes nothing."""
    temps = []
    try:
        for path, text in writes:
            folder = os.path.dirname(path)
            os.makedirs(folder, exist_ok=True)
            fd, temp = tempfile.mkstemp(prefix=os.path.basename(path) + ".tmp.", dir=folder)
            temps.append((temp, path))
            with os.fdopen(fd, "w", encoding="utf-8") as f:
                f.write(text)
                f.flush()
                os.fsync(f.fileno())
            os.chmod(temp, 0o644)
    except BaseException:
        for temp, _ in temps:
            try:
                os.unlink(temp)
            except OSError:
                pass
        raise
    for temp, path in temps:
        os.replace(temp, path)


def write_json(path, value):
    write_text(path, dump(value) + "\n")


IMPORTED = os.path.join(ROOT, "tools", "imported_levels.json")


def read_imported():
    """Slot path -> level identifier of every level taken over from the workbench."""
    if not os.path.exists(IMPORTED):
        return {}
    with open(IMPORTED, encoding="utf-8") as f:
        return json.load(f)


LEVEL_ID = re.compile(r"[0-9a-fA-F]{22}")


def generate_id(gen, mode, level_id):
    # After "--": an identifier is never taken for an option, whatever a file holds.
    run = subprocess.run([gen, "--mode", mode, "--", level_id], capture_output=True, text=True)
    if run.returncode != 0:
        return None, run.stderr.strip()
    return run.stdout, None


def build(gen):
    resources = os.path.join(ROOT, "resources")
    imported = read_imported()
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(6) as pool:
        for folder, mode, worlds in MODES:
            base = os.path.join(resources, "JSON", "Levels", folder)
            shutil.rmtree(base, ignore_errors=True)
            entries = []
            floor = 0.0
            for w, world in enumerate(worlds):
                found = list(pool.map(lambda p: candidates(gen, scratch, mode, world, p),
                                      range(LEVELS_PER_WORLD)))
                chosen, floor = choose(world, found, floor)
                for p in range(LEVELS_PER_WORLD):
                    slot = f"JSON/Levels/{folder}/World{w + 1:02d}/Level{p + 1:02d}.json"
                    if slot in imported:
                        chosen[p] = (imported[slot],) + tuple(chosen[p][1:])
                texts = list(pool.map(
                    lambda p: level_text(gen, mode, chosen[p][0], world.tutorial if p == 0
                                         else ""), range(LEVELS_PER_WORLD)))
                paths = []
                for p, text in enumerate(texts):
                    path = f"JSON/Levels/{folder}/World{w + 1:02d}/Level{p + 1:02d}.json"
                    os.makedirs(os.path.dirname(os.path.join(resources, path)), exist_ok=True)
                    with open(os.path.join(resources, path), "w", encoding="utf-8") as f:
                        f.write(text)
                    paths.append(path)
                entries.append({"id": world.id, "name": f"{world.id}-name",
                                "description": f"{world.id}-description",
                                "starThreshold": world.stars, "levels": paths})
                print(f"{world.id}: {LEVELS_PER_WORLD} levels", flush=True)
            with open(os.path.join(base, "Levels.json"), "w", encoding="utf-8") as f:
                f.write(dump({"worlds": entries}) + "\n")


# --- can the decoy finish a board? -------------------------------------------------------------
# The board counts as done when every playable cell is covered, whatever covers it, so a decoy
# that fills its share of the board alongside some real pieces would be a second, wrong answer.
# Cells are odd-q offset coordinates; a piece's offsets are steps from its first tile on the
# palette, at its palette location, so its shape is taken in cube coordinates from there, and a
# turn is a sixth of a turn about the first tile.

def to_cube(col, row):
    return col, -col - (row - (col - (col & 1)) // 2), row - (col - (col & 1)) // 2


def to_offset(x, _y, z):
    return x, z + (x - (x & 1)) // 2


def shapes(piece, turns_allowed):
    """The piece's tiles as cube displacements from its first tile, in every turn allowed."""
    lx, ly = map(int, piece["location"].split(","))
    ox, oy, oz = to_cube(lx, ly)
    tiles = []
    for offset in piece["offsets"]:
        dx, dy = map(int, offset.split(","))
        x, y, z = to_cube(lx + dx, ly + dy)
        tiles.append((x - ox, y - oy, z - oz))
    result = []
    for _ in range(6 if turns_allowed else 1):
        if tiles not in result:
            result.append(tiles)
        tiles = [(-z, -x, -y) for x, y, z in tiles]
    return result


def placements(level, piece, turns_allowed, cells):
    found = set()
    for shape in shapes(piece, turns_allowed):
        for cell in cells:
            cx, cy, cz = to_cube(*cell)
            for tx, ty, tz in shape:  # each tile in turn on this cell
                covered = frozenset(to_offset(cx + x - tx, cy + y - ty, cz + z - tz)
                                    for x, y, z in shape)
                if covered <= cells:
                    found.add(covered)
    return found


def decoy_can_finish(level, turns_allowed, node_cap=20000):
    """True when some real pieces and the decoy together cover every playable cell exactly (or
    the search gives up, which counts as true)."""
    board = level["board"]
    w = board["width"]
    cells = frozenset((i % w, i // w) for i, v in enumerate(board["cells"]) if v >= 0)
    decoys = [p for p in level["pieces"] if p["fake"]]
    real = [p for p in level["pieces"] if not p["fake"]]
    if not decoys:
        return False
    sizes = [len(p["offsets"]) for p in real]
    reachable = {0}
    for size in sizes:
        reachable |= {r + size for r in reachable}
    options = [placements(level, p, turns_allowed, cells) for p in real]
    nodes = [0]

    def cover(free, unused):
        if not free:
            return True
        nodes[0] += 1
        if nodes[0] > node_cap:
            return True
        target = min(free)
        for i in unused:
            for spot in options[i]:
                if target in spot and spot <= free:
                    if cover(free - spot, unused - {i}):
                        return True
        return False

    for decoy in decoys:
        if len(cells) - len(decoy["offsets"]) not in reachable:
            continue
        for spot in placements(level, decoy, turns_allowed, cells):
            if cover(cells - spot, frozenset(range(len(real)))):
                return True
    return False


def solution_matches(level, turns_allowed):
    """Every real piece's cells of the solution are one of its placements (a self-test of the
    geometry above)."""
    board = level["board"]
    w = board["width"]
    cells = frozenset((i % w, i // w) for i, v in enumerate(board["cells"]) if v >= 0)
    for index, piece in enumerate(level["pieces"]):
        if piece["fake"]:
            continue
        own = frozenset((i % w, i // w) for i, v in enumerate(board["cells"]) if v == index)
        if own not in placements(level, piece, turns_allowed, cells):
            return False
    return True


# --- the check ---------------------------------------------------------------------------------

def curve_faults(world_id, ratings):
    faults = []
    n = len(ratings)
    third = max(1, n // 3)
    if statistics.mean(ratings[-third:]) <= statistics.mean(ratings[:third]):
        faults.append("does not grow harder from its first levels to its last")
    median = statistics.median(ratings)
    for p in range(min(5, n)):
        if p > 0 and ratings[p] > median + 0.25:
            faults.append(f"level {p + 1} ({ratings[p]}) is harder than the world's median "
                          f"({median})")
    for i in range(5, n - 4):
        before, after = statistics.mean(ratings[i - 5:i]), statistics.mean(ratings[i:i + 5])
        if after < before - 0.75:
            faults.append(f"falls from {before:.2f} to {after:.2f} at level {i + 1}")
    return [f"{world_id}: {f}" for f in faults]


def reach_faults(mode, worlds, basic_first):
    """Playing only this mode's open levels, the player never runs out of levels while a world
    is still closed. A first world that needs stars must be reached in basic world 1."""
    faults = []
    if not worlds:
        return faults
    stars = worlds[0]["starThreshold"]
    if stars > basic_first:
        faults.append(f"{worlds[0]['id']} needs {stars} stars, more than basic world 1 gives")
    for before, world in zip(worlds, worlds[1:]):
        stars += STARS_PER_LEVEL * len(before["levels"])
        if world["starThreshold"] > stars:
            faults.append(f"{world['id']} needs {world['starThreshold']} stars, but the worlds "
                          f"before it give only {stars}")
        if world["starThreshold"] < before["starThreshold"]:
            faults.append(f"{world['id']} opens before {before['id']}")
    return faults


def check(gen):
    resources = os.path.join(ROOT, "resources")
    faults, table = [], []
    worlds_of = {}
    files_of = {}
    for folder, mode, worlds in MODES:
        with open(os.path.join(resources, "JSON", "Levels", folder, "Levels.json"),
                  encoding="utf-8") as f:
            shipped = json.load(f)["worlds"]
        worlds_of[mode] = shipped
        expected = [w.id for w in worlds]
        if [w["id"] for w in shipped] != expected:
            faults.append(f"{folder}/Levels.json names {[w['id'] for w in shipped]}, "
                          f"not {expected}")
        for world, params in zip(shipped, worlds):
            if world["starThreshold"] != params.stars:
                faults.append(f"{world['id']}: threshold {world['starThreshold']}, "
                              f"its parameters say {params.stars}")
            if len(world["levels"]) < LEVELS_PER_WORLD:
                faults.append(f"{world['id']}: only {len(world['levels'])} levels")
        files_of[mode] = [(world, [os.path.join(resources, p) for p in world["levels"]])
                          for world in shipped]

    every = [f for mode in files_of for _, files in files_of[mode] for f in files]
    missing = [f for f in every if not os.path.isfile(f)]
    faults += [f"missing: {os.path.relpath(f, ROOT)}" for f in missing]
    if missing:
        return faults, table
    sound = subprocess.run([gen, "--check", *every], capture_output=True, text=True)
    if sound.returncode != 0:
        faults += [line for line in (sound.stdout + sound.stderr).splitlines()
                   if "ok" not in line.split()[-1:]]

    texts = {}
    for f in every:
        with open(f, encoding="utf-8") as h:
            texts[f] = h.read()
    levels = {f: json.loads(t) for f, t in texts.items()}

    def regenerates(item):
        mode, f = item
        level = levels[f]
        made = run([gen, "--mode", mode, level["id"]], allow_failure=True)
        tutorial = level.get("tutorial", "")
        name = next((k for k, v in TUTORIALS.items() if v == tutorial), "")
        expected = made
        if tutorial and made:
            body = made.rstrip()
            expected = body[:-1].rstrip() + f',\n    "tutorial": "{TUTORIALS[name]}"\n}}\n'
        return f if (not made or expected != texts[f] or (tutorial and not name)) else None

    jobs = [(mode, f) for mode in files_of for _, files in files_of[mode] for f in files]
    with ThreadPoolExecutor(6) as pool:
        for bad in pool.map(regenerates, jobs):
            if bad:
                faults.append(f"does not regenerate from its identifier: {os.path.relpath(bad)}")

    header = (f"{'world':18} {'levels':>6} {'rating min':>10} {'median':>7} {'max':>6} "
              f"{'grids':>11} {'pieces':>7} {'decoys':>6} {'locked':>6} {'turned':>6}")
    table.append(header)
    basic_first = STARS_PER_LEVEL * len(worlds_of["basic"][0]["levels"])
    for folder, mode, plans in MODES:
        starts = []
        seen = {}  # feature -> first level that has it
        for w, (world, files) in enumerate(files_of[mode]):
            ratings = rate(gen, mode, files)
            faults += curve_faults(world["id"], ratings)
            # A tutorial is easy on purpose: the world starts with the levels after it.
            skip = 1 if levels[files[0]].get("tutorial") else 0
            start = statistics.mean(ratings[skip:skip + 5])
            end = statistics.mean(ratings[-5:])
            if starts:
                previous_start, previous_end = starts[-1]
                if start <= previous_start:
                    faults.append(f"{world['id']} starts at {start:.2f}, not above where the "
                                  f"world before it began ({previous_start:.2f})")
                if start > previous_end + 0.5:
                    faults.append(f"{world['id']} starts at {start:.2f}, far above where the "
                                  f"world before it ended ({previous_end:.2f})")
            starts.append((start, end))
            sums = [summary(levels[f]) for f in files]
            for f in files:
                if decoy_can_finish(levels[f], mode == "rotation"):
                    faults.append(f"{os.path.relpath(f, ROOT)}: the decoy can help finish it")
                elif not solution_matches(levels[f], mode == "rotation"):
                    faults.append(f"{os.path.relpath(f, ROOT)}: a piece does not match its cells")
            for p, (f, s) in enumerate(zip(files, sums)):
                for feature in ("fake", "locked", "turned"):
                    if s[feature] and feature not in seen:
                        seen[feature] = (w, p)
            tutorial = levels[files[0]].get("tutorial")
            plan = plans[w] if w < len(plans) else None
            if plan and plan.tutorial:
                s = sums[0]
                if tutorial != TUTORIALS[plan.tutorial]:
                    faults.append(f"{world['id']} level 1 does not name the "
                                  f"{plan.tutorial} tutorial")
                if s["pieces"] > 3 or s["cells"] > 12 or s["locked"]:
                    faults.append(f"{world['id']} level 1 is too big for a tutorial: {s}")
                if plan.tutorial == "decoys" and not s["fake"]:
                    faults.append(f"{world['id']} level 1 teaches decoys but has none")
                if plan.tutorial == "turning" and not s["turned"]:
                    faults.append(f"{world['id']} level 1 teaches turning but turns nothing")
            for f in files[1:]:
                if levels[f].get("tutorial"):
                    faults.append(f"{os.path.relpath(f, ROOT)} names a tutorial; only a "
                                  f"world's first level may")
            grids = sorted({s["size"] for s in sums}, key=lambda g: (g[0] * g[1], g))
            pieces = [s["pieces"] for s in sums]
            table.append(
                f"{world['id']:18} {len(files):>6} {min(ratings):>10.2f} "
                f"{statistics.median(ratings):>7.2f} {max(ratings):>6.2f} "
                f"{'%dx%d-%dx%d' % (*grids[0], *grids[-1]):>11} "
                f"{'%d-%d' % (min(pieces), max(pieces)):>7} "
                f"{sum(1 for s in sums if s['fake']):>6} {sum(1 for s in sums if s['locked']):>6} "
                f"{sum(1 for s in sums if s['turned']):>6}")
        firsts = [v for v in seen.values()]
        if len(set(firsts)) != len(firsts):
            faults.append(f"{mode}: {', '.join(seen)} all first appear in the same level")
        if mode != "daily":
            faults += reach_faults(mode, worlds_of[mode], basic_first)

    faults += daily_faults(resources, worlds_of)
    return faults, table


def daily_faults(resources, worlds_of):
    """Each tier's threshold is a level of one of the first worlds, reached by playing on, and
    no two tiers open at the same place."""
    with open(os.path.join(resources, "JSON", "DailyBonus.json"), encoding="utf-8") as f:
        tiers = json.load(f)["tiers"]
    faults, places = [], []
    daily_ids = {w["id"] for w in worlds_of["daily"]}
    for name, tier in tiers.items():
        if tier["world"] not in daily_ids:
            faults.append(f"{name}: no daily world {tier['world']}")
        at = tier["unlockThreshold"]
        worlds = worlds_of.get(at["mode"], [])
        index = next((i for i, w in enumerate(worlds) if w["id"] == at["world"]), None)
        if index is None or not 1 <= at["level"] <= len(worlds[index]["levels"]):
            faults.append(f"{name}: opens at a level that does not exist: {at}")
            continue
        if index > 2:
            faults.append(f"{name}: opens in {at['world']}, past the first worlds")
        if worlds[index]["starThreshold"] > STARS_PER_LEVEL * sum(
                len(w["levels"]) for w in worlds_of["basic"][:index + 1]):
            faults.append(f"{name}: {at['world']} is not reached by playing on")
        places.append((at["mode"], at["world"], at["level"]))
    if len(set(places)) != len(places):
        faults.append("two daily-bonus tiers open at the same level")
    return faults


def slots():
    """Slot path of every shipped level -> the mode its world belongs to."""
    found = {}
    for folder, mode, worlds in MODES:
        for w in range(len(worlds)):
            for i in range(LEVELS_PER_WORLD):
                found[f"JSON/Levels/{folder}/World{w + 1:02d}/Level{i + 1:02d}.json"] = mode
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
        if not isinstance(level_id, str) or not LEVEL_ID.fullmatch(level_id):
            failures.append(f"{full}: its id {json.dumps(level_id)} is not a level identifier "
                            "(22 hexadecimal digits)")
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
    writes = []
    for slot, (level_id, text) in sorted(texts.items()):
        writes.append((os.path.join(ROOT, "resources", slot), text))
        imported[slot] = level_id
    writes.append((IMPORTED, dump(dict(sorted(imported.items()))) + "\n"))
    try:
        replace_all(writes)
    except OSError as error:
        print(f"nothing imported: {error}", file=sys.stderr)
        return 1
    for slot, (level_id, _) in sorted(texts.items()):
        print(f"imported resources/{slot} ({level_id})")
    return 0


def main():
    parser = argparse.ArgumentParser(description="Builds and checks the shipped worlds.")
    parser.add_argument("--gen", default=os.path.join(ROOT, "build", "tessel-gen"))
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--check", action="store_true")
    group.add_argument("--import", dest="import_dir", metavar="DIR")
    options = parser.parse_args()
    if not os.access(options.gen, os.X_OK):
        sys.exit(f"no level generator at {options.gen} (build it first: cmake --build build)")
    if options.import_dir:
        return import_levels(options.gen, options.import_dir)
    if not options.check:
        build(options.gen)
        return 0
    faults, table = check(options.gen)
    print("\n".join(table))
    for fault in faults:
        print(f"FAULT: {fault}")
    if faults:
        return 1
    print("every shipped level is sound, regenerates from its identifier and keeps its curve")
    return 0


if __name__ == "__main__":
    sys.exit(main())
