"""The 16-bit mono PCM WAV files of the sound generators."""
import struct
import wave
from pathlib import Path


def pcm16(v, peak=30000):
    """A sample in -1..1 (clamped) as a 16-bit value reaching `peak`."""
    return int(max(-1.0, min(1.0, v)) * peak)


def write_pcm16(path, samples, rate):
    """Writes the 16-bit `samples` of one channel at `rate` frames a second to `path`."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples))
