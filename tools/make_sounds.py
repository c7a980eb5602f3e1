#!/usr/bin/env python3
"""Makes the game's short sound clips (mono, 16-bit, 22050 Hz WAV) into data/sounds/.

One death sound per character skin (the clip names in data/assets/skins.json), the obstacle
hit of the character template, and the stroke release and win played by the main scene. Every clip is synthesised from a few sine, square, saw and noise
voices, so the output is the same on every run:  python3 tools/make_sounds.py [out_dir]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(t, length, attack=0.01, release=0.08):
    """A linear attack and release, 1 in between."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def render(length, voice):
    """Samples of `length` seconds; voice(t) returns a value in [-1, 1]."""
    return [voice(i / RATE) for i in range(int(length * RATE))]


class Oscillator:
    """Integrates a changing frequency so pitch glides stay smooth."""

    def __init__(self):
        self.phase = 0.0

    def step(self, freq):
        self.phase += 2 * math.pi * freq / RATE
        return self.phase


def meow():
    osc = Oscillator()
    length = 0.45

    def voice(t):
        x = t / length
        freq = 480 + 380 * math.sin(math.pi * min(1.0, x * 1.3)) + 12 * math.sin(2 * math.pi * 7 * t)
        p = osc.step(freq)
        tone = math.sin(p) + 0.5 * math.sin(2 * p) + 0.25 * math.sin(3 * p)
        return 0.5 * tone * envelope(t, length, 0.03, 0.15)

    return render(length, voice)


def growl(rng):
    osc = Oscillator()
    length = 0.5

    def voice(t):
        p = osc.step(85 + 15 * math.sin(2 * math.pi * 3 * t))
        saw = (p / math.pi) % 2 - 1
        rumble = 0.6 + 0.4 * math.sin(2 * math.pi * 28 * t)
        return (0.55 * saw * rumble + 0.12 * rng.uniform(-1, 1)) * envelope(t, length, 0.05, 0.15)

    return render(length, voice)


def squeak():
    osc = Oscillator()
    length = 0.16

    def voice(t):
        p = osc.step(1800 + 5000 * t)
        return 0.45 * math.sin(p) * envelope(t, length, 0.005, 0.05)

    return render(length, voice)


def croak():
    osc = Oscillator()
    length = 0.38

    def voice(t):
        burst = 1.0 if (t % 0.19) < 0.14 else 0.0
        p = osc.step(110 + 40 * ((t % 0.19) / 0.19))
        pulse = 1.0 if math.sin(p) > 0.6 else -0.3
        return 0.45 * pulse * burst * envelope(t, length, 0.01, 0.06)

    return render(length, voice)


def hiss(rng):
    length = 0.45
    state = {"last": 0.0}

    def voice(t):
        white = rng.uniform(-1, 1)
        # A one-pole high-pass keeps the bright part of the noise.
        high = white - state["last"]
        state["last"] = white
        return 0.3 * high * envelope(t, length, 0.06, 0.2)

    return render(length, voice)


def beep():
    osc = Oscillator()
    length = 0.3

    def voice(t):
        p = osc.step(880 if t < 0.14 else 587)
        gap = 0.0 if 0.13 < t < 0.16 else 1.0
        return 0.3 * (1.0 if math.sin(p) >= 0 else -1.0) * gap * envelope(t, length, 0.005, 0.04)

    return render(length, voice)


def cheep():
    osc = Oscillator()
    length = 0.26

    def voice(t):
        local = t % 0.13
        p = osc.step(2600 + 9000 * local)
        return 0.4 * math.sin(p) * envelope(local, 0.13, 0.005, 0.05)

    return render(length, voice)


def huff(rng):
    length = 0.32
    state = {"low": 0.0}

    def voice(t):
        # A one-pole low-pass makes a breathy puff of the noise.
        state["low"] += 0.08 * (rng.uniform(-1, 1) - state["low"])
        return 2.2 * state["low"] * envelope(t, length, 0.02, 0.25)

    return render(length, voice)


def thud(rng):
    osc = Oscillator()
    length = 0.25

    def voice(t):
        p = osc.step(40 + 60 * math.exp(-t * 25))
        click = rng.uniform(-1, 1) * math.exp(-t * 120)
        return (0.7 * math.sin(p) * math.exp(-t * 14) + 0.25 * click) * envelope(t, length, 0.002, 0.05)

    return render(length, voice)


def stroke(rng):
    """A short soft swish when the drawn line is let go."""
    length = 0.14
    state = {"low": 0.0}

    def voice(t):
        state["low"] += 0.25 * (rng.uniform(-1, 1) - state["low"])
        return 1.2 * state["low"] * math.sin(math.pi * t / length)

    return render(length, voice)


def win():
    """A rising major arpeggio."""
    notes = [523.25, 659.25, 783.99, 1046.5]
    step = 0.11
    length = step * len(notes) + 0.2
    osc = Oscillator()

    def voice(t):
        index = min(len(notes) - 1, int(t / step))
        p = osc.step(notes[index])
        local = t - index * step
        fade = math.exp(-local * (3 if index == len(notes) - 1 else 9))
        tone = math.sin(p) + 0.3 * math.sin(2 * p)
        return 0.35 * tone * fade * envelope(t, length, 0.005, 0.1)

    return render(length, voice)


def write(path, samples):
    frames = b"".join(
        struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20261227)
    clips = {
        "meow": meow(),
        "growl": growl(rng),
        "squeak": squeak(),
        "croak": croak(),
        "hiss": hiss(rng),
        "beep": beep(),
        "cheep": cheep(),
        "huff": huff(rng),
        "thud": thud(rng),
        "stroke": stroke(rng),
        "win": win(),
    }
    for name, samples in clips.items():
        write(os.path.join(out_dir, name + ".wav"), samples)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
