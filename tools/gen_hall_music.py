#!/usr/bin/env python3
"""Writes the main hall's music loop: a calm 16-bit mono PCM WAV of soft pad chords over a slow
pulse, eight bars that loop seamlessly (content/Assets/Resource/Resource/Sounds/BG/Hall_Temporary.wav)."""
import math
import os
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wav import pcm16, write_pcm16  # noqa: E402

RATE = 22050
BEAT = 0.6  # seconds per beat
BARS = 8
# Chord roots (Hz) per bar: Am, F, C, G, twice.
CHORDS = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (261.63, 329.63, 392.0), (196.0, 246.94, 293.66)] * 2
MELODY = [659.25, 587.33, 523.25, 587.33, 523.25, 440.0, 392.0, 440.0]


def samples():
    bar_len = 4 * BEAT
    n = int(RATE * bar_len * BARS)
    for i in range(n):
        t = i / RATE
        bar = int(t // bar_len) % BARS
        tb = t - bar * bar_len
        # Pad: the chord with a slow swell inside each bar (zero at the bar edges, so loops join).
        swell = math.sin(math.pi * tb / bar_len) ** 2
        pad = sum(math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t) for f in CHORDS[bar])
        # Pulse: a soft low note on every beat.
        tbeat = tb % BEAT
        pulse = math.sin(2 * math.pi * CHORDS[bar][0] / 2 * t) * math.exp(-tbeat * 6.0)
        # Bell: one melody note on the bar's first beat.
        bell = math.sin(2 * math.pi * MELODY[bar] * t) * math.exp(-tb * 2.5) if tb < 2 * BEAT else 0.0
        v = 0.07 * pad * swell + 0.22 * pulse + 0.18 * bell
        yield pcm16(v)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else (
        Path(__file__).resolve().parent.parent / "content/Assets/Resource/Resource/Sounds/BG/Hall_Temporary.wav")
    write_pcm16(out, samples(), RATE)


if __name__ == "__main__":
    main()
