#!/usr/bin/env python3
"""Writes the game's short sounds (assets/audio/*.wav) and the clip assets that name them
(assets/audio/*.json), from the recipes below. Standard library only.

The written files are committed; the game reads only them. Run this after changing a recipe:

    tools/make_sounds.py            # write the files
    tools/make_sounds.py --check    # exit 1 when a written file is out of date

Every sound is a sum of a few decaying partials (and, for the till, a burst of seeded noise), so
the same recipe always makes the same bytes. They are short and mono: they play many times a
second while the player stands in a zone, at a pitch that climbs with each repeat.
"""

import io
import json
import math
import pathlib
import struct
import sys
import wave

sys.dont_write_bytecode = True  # the tests run this from the source tree: leave it clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import generated_files  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
AUDIO = ROOT / "assets" / "audio"
RATE = 22050
PEAK = 0.6          # of full scale, after mixing: loud enough, with room for overlapping repeats
EDGE = 0.003        # seconds of fade at each end, so that no sound starts or stops with a click


def note(name):
    """The frequency of a note such as "C5" or "G#6" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


class Mix:
    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def partial(self, frequency, start, length, level, decay, glide_to=None):
        """A sine from `start` for `length` seconds, falling off with time constant `decay`;
        with `glide_to` its frequency moves there exponentially over the length."""
        first = int(start * RATE)
        count = min(int(length * RATE), len(self.samples) - first)
        phase = 0.0
        for i in range(count):
            t = i / RATE
            f = frequency if glide_to is None else frequency * (glide_to / frequency) ** (t / length)
            phase += 2 * math.pi * f / RATE
            attack = min(1.0, t / 0.004)
            self.samples[first + i] += level * attack * math.exp(-t / decay) * math.sin(phase)
        return self

    def bell(self, frequency, start, length, level, decay):
        """A struck tone: the fundamental with two quieter, quicker overtones."""
        self.partial(frequency, start, length, level, decay)
        self.partial(frequency * 2.76, start, length, level * 0.3, decay * 0.4)
        self.partial(frequency * 5.4, start, length, level * 0.12, decay * 0.25)
        return self

    def noise(self, start, length, level, decay, seed):
        """A burst of white noise, smoothed a little (a one-pole low-pass) so that it rustles."""
        first = int(start * RATE)
        count = min(int(length * RATE), len(self.samples) - first)
        state, smooth = seed, 0.0
        for i in range(count):
            state = (1103515245 * state + 12345) & 0x7FFFFFFF
            white = state / 0x3FFFFFFF - 1.0
            smooth += 0.45 * (white - smooth)
            self.samples[first + i] += level * math.exp(-(i / RATE) / decay) * smooth
        return self

    def pcm(self):
        peak = max(1e-9, max(abs(s) for s in self.samples))
        edge = int(EDGE * RATE)
        frames = bytearray()
        for i, s in enumerate(self.samples):
            fade = min(1.0, i / edge, (len(self.samples) - 1 - i) / edge)
            frames += struct.pack("<h", int(round(32767 * PEAK * fade * s / peak)))
        return bytes(frames)


def collect():
    # A quick rising blip: picking up is the sound heard most, so it is the shortest.
    return Mix(0.07).partial(note("E5"), 0, 0.07, 1.0, 0.03, glide_to=note("B5")) \
        .partial(note("E6"), 0, 0.07, 0.25, 0.02, glide_to=note("B6"))


def pay():
    # A coin dropped into a box: a bright clink that dies away fast.
    return Mix(0.1).bell(note("G6"), 0, 0.1, 1.0, 0.03).bell(note("D7"), 0.012, 0.088, 0.5, 0.025)


def sell():
    # The till: a rustle, then two bell strokes a fourth apart.
    return Mix(0.26).noise(0, 0.04, 0.5, 0.012, seed=7) \
        .bell(note("E6"), 0.02, 0.24, 1.0, 0.07).bell(note("A6"), 0.09, 0.17, 0.9, 0.07)


def upgrade():
    # A major arpeggio going up: something got better.
    mix = Mix(0.5)
    for i, name in enumerate(["C5", "E5", "G5", "C6"]):
        mix.partial(note(name), i * 0.07, 0.5 - i * 0.07, 1.0, 0.12)
        mix.partial(note(name) * 2, i * 0.07, 0.5 - i * 0.07, 0.2, 0.06)
    return mix


def unlock():
    # A sweep up and a sparkle: a new building appears.
    return Mix(0.45).partial(note("C5"), 0, 0.25, 0.8, 0.2, glide_to=note("C7")) \
        .bell(note("E7"), 0.22, 0.23, 0.7, 0.08).bell(note("G7"), 0.3, 0.15, 0.5, 0.06)


def door():
    # A short fanfare for the level's end: a chord, then the same chord an octave up, held.
    mix = Mix(0.9)
    for name in ["C5", "E5", "G5"]:
        mix.partial(note(name), 0, 0.16, 0.7, 0.1)
    for name in ["C5", "G5", "C6", "E6"]:
        mix.partial(note(name), 0.16, 0.74, 0.8, 0.3)
        mix.partial(note(name) * 2, 0.16, 0.74, 0.15, 0.15)
    return mix


SOUNDS = {"collect": collect, "pay": pay, "sell": sell, "upgrade": upgrade, "unlock": unlock, "door": door}


def wav_bytes(mix):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(mix.pcm())
    return out.getvalue()


def outputs():
    """Every file this tool writes, as {path: bytes}."""
    files = {}
    for name, recipe in SOUNDS.items():
        files[AUDIO / f"{name}.wav"] = wav_bytes(recipe())
        clip = {"type": "AudioClip", "file": f"audio/{name}.wav"}
        files[AUDIO / f"{name}.json"] = (json.dumps(clip) + "\n").encode()
    return files


def main():
    return generated_files.main(__doc__.splitlines()[0], outputs, "make_sounds.py")


if __name__ == "__main__":
    sys.exit(main())
