#!/usr/bin/env python3
"""Writes the demo's click sound: a short 16-bit mono PCM WAV (a decaying two-tone beep)."""
import math
import os
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wav import pcm16, write_pcm16  # noqa: E402

RATE = 22050
SECONDS = 0.25


def samples():
    n = int(RATE * SECONDS)
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 14.0)
        v = 0.55 * math.sin(2 * math.pi * 880 * t) + 0.25 * math.sin(2 * math.pi * 1320 * t)
        yield pcm16(v * env, 32000)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else (
        Path(__file__).resolve().parent.parent / "content/Assets/Resource/Demo/Audio/click.wav")
    write_pcm16(out, samples(), RATE)
    print(out)


if __name__ == "__main__":
    main()
