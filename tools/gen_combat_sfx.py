#!/usr/bin/env python3
"""Writes the combat sound effects: explosions of three sizes, the graze whistle and the pickup
chime, as short 16-bit mono PCM WAVs under content/ (deterministic: the noise is seeded)."""
import math
import os
import random
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wav import pcm16, write_pcm16  # noqa: E402

RATE = 22050
ROOT = Path(__file__).resolve().parent.parent / "content/Assets/Resource/Resource/Sounds"


def explosion(seconds, low, decay, seed):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    smooth = 0.0
    for i in range(n):
        t = i / RATE
        # Low-passed noise for the blast, a falling sine for the thump.
        smooth += (rng.uniform(-1, 1) - smooth) * 0.18
        thump = math.sin(2 * math.pi * low * t * (1 - 0.5 * t / seconds))
        env = math.exp(-t * decay) * min(1.0, t * 400)
        yield (0.75 * smooth * 2.2 + 0.45 * thump) * env


def graze():
    n = int(RATE * 0.3)
    for i in range(n):
        t = i / RATE
        f = 1400 + 2600 * t / 0.3
        env = math.sin(math.pi * t / 0.3) ** 2
        yield 0.4 * math.sin(2 * math.pi * f * t) * env


def pickup():
    notes = [(784, 0.0), (988, 0.05), (1319, 0.1)]
    n = int(RATE * 0.2)
    for i in range(n):
        t = i / RATE
        v = 0.0
        for f, start in notes:
            if t >= start:
                u = t - start
                v += 0.3 * math.sin(2 * math.pi * f * u) * math.exp(-u * 18)
        yield v


def write(path, samples):
    write_pcm16(path, (pcm16(s) for s in samples), RATE)
    print(path)


def main():
    write(ROOT / "Effects/Burst_Small.wav", explosion(0.45, 90, 9, 1))
    write(ROOT / "Effects/Burst_Medium.wav", explosion(0.9, 65, 5, 2))
    write(ROOT / "Effects/Burst_Large.wav", explosion(1.5, 45, 3, 3))
    write(ROOT / "Others/Cadan.wav", graze())
    write(ROOT / "Others/TakeProp.wav", pickup())


if __name__ == "__main__":
    main()
