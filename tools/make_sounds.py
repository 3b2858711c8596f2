#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop.

Soft sine and triangle tones with smooth envelopes, bell-like chimes, pops and a quiet whoosh,
written as WAV and encoded to Ogg Vorbis with oggenc (Debian package vorbis-tools). Only needed
to regenerate the files under resources/Sound/; the build uses the committed .ogg files.

    python3 tools/make_sounds.py            # writes resources/Sound/Effects and Sound/Music
    python3 tools/make_sounds.py --check    # prints length and peak of every file, writes nothing
"""

import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sound")
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


def buffer(seconds):
    return [0.0] * int(seconds * RATE)


def tri(phase):
    x = (phase / TAU) % 1.0
    return 4.0 * x - 1.0 if x < 0.5 else 3.0 - 4.0 * x


def envelope(t, attack, decay):
    """Quick rise, then an exponential fall with time constant `decay`."""
    if t < attack:
        return math.sin(0.5 * math.pi * t / attack)
    return math.exp(-(t - attack) / decay)


def add_tone(buf, start, length, freq, amp, attack=0.005, decay=0.2, shape="sine", glide=0.0,
             wrap=False):
    """A tone from `start` seconds; `glide` moves the pitch by that factor over its length."""
    n = int(length * RATE)
    s0 = int(start * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + glide * t / length)
        phase += TAU * f / RATE
        wave_value = math.sin(phase) if shape == "sine" else tri(phase)
        # a short fade at the very end so nothing clicks
        tail = min(1.0, (n - i) / (0.004 * RATE))
        v = amp * envelope(t, attack, decay) * tail * wave_value
        j = s0 + i
        if wrap:
            buf[j % len(buf)] += v
        elif j < len(buf):
            buf[j] += v


def add_bell(buf, start, freq, amp, decay=0.5, length=None, wrap=False):
    """A gentle chime: a sine with two quiet inharmonic partials that fade sooner."""
    length = length or decay * 5.0
    add_tone(buf, start, length, freq, amp, 0.003, decay, wrap=wrap)
    add_tone(buf, start, length, freq * 2.76, amp * 0.18, 0.002, decay * 0.35, wrap=wrap)
    add_tone(buf, start, length, freq * 5.40, amp * 0.06, 0.001, decay * 0.15, wrap=wrap)


def add_noise(buf, start, length, amp, attack, decay, smooth_from, smooth_to, rng):
    """Filtered noise whose low-pass opens from `smooth_from` to `smooth_to` (0..1)."""
    n = int(length * RATE)
    s0 = int(start * RATE)
    low = 0.0
    low2 = 0.0
    for i in range(n):
        t = i / RATE
        k = smooth_from + (smooth_to - smooth_from) * (i / n)
        low += k * (rng.uniform(-1.0, 1.0) - low)
        low2 += k * (low - low2)
        rise = min(1.0, t / attack) if attack > 0 else 1.0
        fall = math.exp(-max(0.0, t - attack) / decay)
        tail = min(1.0, (n - i) / (0.004 * RATE))
        j = s0 + i
        if j < len(buf):
            buf[j] += amp * rise * fall * tail * low2 * 3.0


def normalise(buf, peak):
    top = max(abs(v) for v in buf) or 1.0
    return [v * peak / top for v in buf]


# --- the effects -------------------------------------------------------------------------

def click(freq):
    def make(rng):
        buf = buffer(0.09)
        add_tone(buf, 0.0, 0.09, freq, 0.8, 0.001, 0.018)
        add_tone(buf, 0.0, 0.05, freq * 2.0, 0.25, 0.001, 0.008)
        add_noise(buf, 0.0, 0.02, 0.2, 0.0005, 0.004, 0.5, 0.3, rng)
        return normalise(buf, 0.5)
    return make


def pop(freq, length, glide, peak):
    def make(rng):
        buf = buffer(length)
        add_tone(buf, 0.0, length, freq, 1.0, 0.002, length * 0.25, glide=glide)
        add_tone(buf, 0.0, length, freq * 2.0, 0.15, 0.002, length * 0.12, glide=glide)
        return normalise(buf, peak)
    return make


def chime(notes, spacing, decay, peak, length):
    def make(rng):
        buf = buffer(length)
        for i, name in enumerate(notes):
            add_bell(buf, i * spacing, note(name), 1.0, decay, length - i * spacing)
        return normalise(buf, peak)
    return make


def whoosh(rng):
    buf = buffer(0.45)
    add_noise(buf, 0.0, 0.45, 1.0, 0.16, 0.09, 0.02, 0.12, rng)
    return normalise(buf, 0.35)


def confetti(rng):
    buf = buffer(0.9)
    for _ in range(14):
        start = rng.uniform(0.0, 0.55)
        add_tone(buf, start, 0.08, rng.uniform(900, 1900), rng.uniform(0.4, 1.0), 0.001, 0.015,
                 glide=0.4)
    add_noise(buf, 0.0, 0.5, 0.5, 0.01, 0.12, 0.3, 0.1, rng)
    return normalise(buf, 0.55)


def rising_sweep(rng):
    buf = buffer(1.0)
    add_tone(buf, 0.0, 0.35, note("C5"), 0.6, 0.05, 0.4, shape="tri", glide=1.0)
    add_bell(buf, 0.3, note("C6"), 1.0, 0.25, 0.7)
    add_bell(buf, 0.3, note("G6"), 0.4, 0.2, 0.7)
    return normalise(buf, 0.6)


def hint_used(rng):
    buf = buffer(0.6)
    for i, name in enumerate(["E6", "C6", "G5"]):
        add_bell(buf, i * 0.07, note(name), 0.8, 0.12, 0.6 - i * 0.07)
    return normalise(buf, 0.5)


def gift_opened(bright):
    def make(rng):
        buf = buffer(0.7 if bright else 0.45)
        add_tone(buf, 0.0, 0.14, note("G4") if bright else note("D4"), 1.0, 0.002, 0.04,
                 glide=0.8)
        if bright:
            add_bell(buf, 0.08, note("E6"), 0.7, 0.15, 0.6)
            add_bell(buf, 0.15, note("B6"), 0.4, 0.12, 0.5)
        else:
            add_bell(buf, 0.06, note("A5"), 0.35, 0.1, 0.38)
        return normalise(buf, 0.6 if bright else 0.45)
    return make


def sparkle(rng):
    buf = buffer(1.1)
    for i, name in enumerate(["C6", "E6", "G6", "C7", "G6", "C7"]):
        add_bell(buf, i * 0.06, note(name), 0.7 - 0.05 * i, 0.18, 1.1 - i * 0.06)
    return normalise(buf, 0.6)


def fanfare(rng):
    buf = buffer(1.6)
    for i, name in enumerate(["C5", "E5", "G5"]):
        add_bell(buf, i * 0.11, note(name), 0.8, 0.3, 1.6 - i * 0.11)
    for name in ["C5", "E5", "G5", "C6"]:
        add_tone(buf, 0.33, 1.2, note(name), 0.35, 0.02, 0.45, shape="tri")
    return normalise(buf, 0.65)


EFFECTS = {
    "ButtonClick": click(1250),
    "ToggleClick": click(900),
    "DailyBonusUnlocked": chime(["C5", "E5", "G5", "C6"], 0.12, 0.35, 0.6, 1.4),
    "GachaAwarded": sparkle,
    "GachaSelectedGiftOpened": gift_opened(True),
    "GachaUnselectedGiftOpened": gift_opened(False),
    "HintAwarded": chime(["G5", "D6"], 0.1, 0.25, 0.55, 0.9),
    "HintUsed": hint_used,
    "LevelComplete": fanfare,
    "LevelCompleteConfetti": confetti,
    "LevelCompleteProgressBarFull": rising_sweep,
    "LevelCompleteStar1": chime(["E6"], 0.0, 0.18, 0.55, 0.6),
    "LevelCompleteStar2": chime(["G6"], 0.0, 0.18, 0.55, 0.6),
    "LevelCompleteStar3": chime(["C7"], 0.0, 0.18, 0.55, 0.6),
    "PieceFlying": whoosh,
    "PiecePlaced1": pop(330, 0.16, -0.35, 0.6),
    "PiecePlaced2": pop(370, 0.16, -0.35, 0.6),
    "PieceRemoved": pop(260, 0.2, 0.3, 0.5),
    "PieceRotated": click(700),
    "TilePop1": pop(620, 0.12, 0.9, 0.55),
    "TilePop2": pop(700, 0.12, 0.9, 0.55),
    "TilePop3": pop(780, 0.12, 0.9, 0.55),
}


# --- the music loop ----------------------------------------------------------------------

def music_loop(rng):
    """Eight bars of a slow, calm pentatonic arpeggio over soft pads; the tails wrap around so
    the end runs seamlessly into the start."""
    beat = 60.0 / 72.0
    bars = 8
    buf = buffer(bars * 4 * beat)
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    melody = ["E5", "G5", "A5", "G5", "C6", "A5", "G5", "E5", "D5", "E5", "G5", "E5",
              "D5", "C5", "D5", "G4"]
    for bar in range(bars):
        chord = chords[bar % 4]
        start = bar * 4 * beat
        for name in chord:
            add_tone(buf, start, 4 * beat + 0.6, note(name), 0.16, 0.6, 2.2, shape="tri",
                     wrap=True)
        add_tone(buf, start, 4 * beat, note(chord[0]) / 2, 0.22, 0.05, 1.5, wrap=True)
        for step in range(8):
            name = chord[step % 3] if step % 2 == 0 else melody[(bar * 2 + step // 4) % 16]
            freq = note(name) * (2.0 if step % 2 == 0 else 1.0)
            add_bell(buf, start + step * beat / 2, freq, 0.22 if step % 2 else 0.14, 0.35, 1.6,
                     wrap=True)
    return normalise(buf, 0.5)


MUSIC = {"Loop": music_loop}


# --- output --------------------------------------------------------------------------------

def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767))
                               for v in samples))


def encode(samples, target, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        write_wav(wav, samples)
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-o", target, wav], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="report lengths and peaks only")
    args = parser.parse_args()
    jobs = [("Effects", name, make, 2) for name, make in EFFECTS.items()]
    jobs += [("Music", name, make, 0) for name, make in MUSIC.items()]
    for folder, name, make, quality in jobs:
        rng = random.Random(name)  # the same file on every run
        samples = make(rng)
        peak = max(abs(v) for v in samples)
        rms = math.sqrt(sum(v * v for v in samples) / len(samples))
        print(f"{folder}/{name}: {len(samples) / RATE:.2f} s, peak {peak:.2f}, rms {rms:.3f}")
        if args.check:
            continue
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
        encode(samples, os.path.join(ROOT, folder, name + ".ogg"), quality)
    return 0


if __name__ == "__main__":
    sys.exit(main())
