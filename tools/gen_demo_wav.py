#!/usr/bin/env python3
"""Writes the demo's click sound: a short 16-bit mono PCM WAV (a decaying two-tone beep)."""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
SECONDS = 0.25


def samples():
    n = int(RATE * SECONDS)
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 14.0)
        v = 0.55 * math.sin(2 * math.pi * 880 * t) + 0.25 * math.sin(2 * math.pi * 1320 * t)
        yield int(max(-1.0, min(1.0, v * env)) * 32000)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else (
        Path(__file__).resolve().parent.parent / "content/Assets/Resource/Demo/Audio/click.wav")
    out.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(out), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples()))
    print(out)


if __name__ == "__main__":
    main()
