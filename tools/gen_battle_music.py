#!/usr/bin/env python3
"""Writes the four battle music loops (Sounds/BG/Scene_1.wav to Scene_4.wav under content/):
short 16-bit mono PCM WAVs of a driving bass, a bright arpeggio and a soft beat over four
chords, two bars at 120 beats a minute that loop seamlessly (every note ends inside its slot).
Each track has its own key and chords."""
import math
import os
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wav import pcm16, write_pcm16  # noqa: E402

RATE = 22050
BEAT = 0.5  # seconds
BEATS = 8   # two bars; a chord every two beats

# Chords as semitones above A2 (110 Hz): root, third, fifth.
TRACKS = {
    1: [(0, 3, 7), (8, 12, 15), (3, 7, 10), (10, 14, 17)],   # Am F C G
    2: [(2, 5, 9), (10, 14, 17), (5, 9, 12), (0, 4, 7)],     # Bm G D A
    3: [(-2, 1, 5), (5, 8, 12), (3, 6, 10), (0, 4, 7)],      # Gm Dm Cm A
    4: [(5, 8, 12), (1, 5, 8), (8, 12, 15), (3, 7, 10)],     # Dm Bb F C
}


def freq(semitone):
    return 110.0 * 2 ** (semitone / 12)


def note(t, f, length, attack=0.005, decay=6.0):
    """A plucked tone at time t into a slot of `length` seconds (0 outside it)."""
    if t < 0 or t >= length:
        return 0.0
    env = min(1.0, t / attack) * math.exp(-t * decay) * min(1.0, (length - t) / 0.01)
    return env * (math.sin(2 * math.pi * f * t) + 0.25 * math.sin(2 * math.pi * 2 * f * t))


def samples(chords):
    n = int(RATE * BEAT * BEATS)
    eighth, sixteenth = BEAT / 2, BEAT / 4
    for i in range(n):
        t = i / RATE
        chord = chords[int(t // (2 * BEAT)) % len(chords)]
        # Bass: the root an octave down on every eighth, the fifth on the off-beats of a bar's end.
        k = int(t // eighth)
        bass_note = chord[2] - 12 if k % 8 == 7 else chord[0] - 12
        bass = note(t - k * eighth, freq(bass_note), eighth, decay=7.0)
        # Arpeggio: root, third, fifth, octave up and down in sixteenths, two octaves up.
        s = int(t // sixteenth)
        step = [0, 1, 2, 3, 2, 1][s % 6]
        tone = chord[step] if step < 3 else chord[0] + 12
        arp = note(t - s * sixteenth, freq(tone + 24), sixteenth, decay=14.0)
        # Beat: a falling thump on each beat and a soft tick on the off-beat.
        b = int(t // BEAT)
        tb = t - b * BEAT
        kick = math.sin(2 * math.pi * (55 + 90 * math.exp(-tb * 30)) * tb) * math.exp(-tb * 12)
        toff = tb - BEAT / 2
        tick = math.sin(2 * math.pi * 3520 * toff) * math.exp(-toff * 60) if toff >= 0 else 0.0
        # Pad: the chord held softly under everything, swelling within its two beats.
        tc = t % (2 * BEAT)
        swell = math.sin(math.pi * tc / (2 * BEAT)) ** 2
        pad = sum(math.sin(2 * math.pi * freq(x + 12) * t) for x in chord) / 3
        v = 0.30 * bass + 0.16 * arp + 0.32 * kick + 0.05 * tick + 0.10 * pad * swell
        yield pcm16(v)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    folder = root / "Assets/Resource/Resource/Sounds/BG"
    for number, chords in TRACKS.items():
        out = folder / f"Scene_{number}.wav"
        write_pcm16(out, samples(chords), RATE)
        print(out)


if __name__ == "__main__":
    main()
