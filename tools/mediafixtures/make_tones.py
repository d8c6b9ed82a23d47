#!/usr/bin/env python3
"""Writes the media tests' source tones as 16-bit PCM WAVs: chirp8k.wav (8000 Hz mono, 3200
samples: ten GSM blocks) and tone22k.wav (22050 Hz mono, half a second, for the MP3 clip)."""

import math
import struct
import sys
import wave


def write(path, rate, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples))


def chirp(rate, count):
    # A rising sweep with a soft start and end, so the codec has speech-like change to follow.
    out = []
    for n in range(count):
        t = n / rate
        f = 300 + 1500 * n / count
        envelope = math.sin(math.pi * n / count)
        out.append(int(round(12000 * envelope * math.sin(2 * math.pi * f * t))))
    return out


def tone(rate, count):
    return [int(round(10000 * math.sin(2 * math.pi * 440 * n / rate))) for n in range(count)]


def main():
    out = sys.argv[1]
    write(f"{out}/chirp8k.wav", 8000, chirp(8000, 3200))
    write(f"{out}/tone22k.wav", 22050, tone(22050, 11025))


if __name__ == "__main__":
    main()
