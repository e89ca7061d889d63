#!/usr/bin/env python3
"""Synthesises the shipped sounds (content/sounds/) and the audio test fixtures (tests/fixtures/audio/).

Not part of the build: run it after changing a sound, and commit the WAVs it writes.
Every file is mono, 22.05 kHz, 16-bit; the noise is seeded, so a run writes the same bytes every time.
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
ROOT = Path(__file__).resolve().parent.parent


def write(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def seconds(s):
    return range(int(s * RATE))


def envelope(i, n, attack=0.005, release=0.05):
    t, left = i / RATE, (n - i) / RATE
    return min(1.0, t / attack if attack else 1.0, left / release if release else 1.0)


def tone(freq, length, volume=0.5, decay=0.0):
    n = int(length * RATE)
    return [volume * envelope(i, n) * math.exp(-decay * i / RATE) * math.sin(2 * math.pi * freq * i / RATE) for i in range(n)]


def sweep(f0, f1, length, volume=0.5, noise=0.0, rng=None):
    n, phase, out = int(length * RATE), 0.0, []
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase) + (noise * (rng.random() * 2 - 1) if noise else 0)
        out.append(volume * envelope(i, n, 0.002, 0.03) * s)
    return out


def notes(freqs, each, volume=0.4):
    out = []
    for f in freqs:
        out += tone(f, each, volume, decay=3)
    return out


def click():
    return tone(2000, 0.04, 0.6, decay=80)


def hit(rng):
    n, last, out = int(0.1 * RATE), 0.0, []
    for i in range(n):
        last += 0.35 * ((rng.random() * 2 - 1) - last)  # a one-pole low-pass on white noise
        out.append(0.8 * math.exp(-30 * i / RATE) * last)
    return out


def ambient():
    # 2.5 s whose partials all fit a whole number of cycles, so the loop has no seam.
    length = 2.5
    partials = [(110.0, 0.12), (164.8, 0.08), (220.0, 0.05)]
    out = []
    for i in seconds(length):
        t = i / RATE
        swell = 0.75 + 0.25 * math.sin(2 * math.pi * t / length)
        out.append(swell * sum(a * math.sin(2 * math.pi * f * t) for f, a in partials))
    return out


def main():
    rng = random.Random(20240611)
    sounds = ROOT / "content" / "sounds"
    write(sounds / "Click.wav", click())
    write(sounds / "Win.wav", notes([523.25, 659.25, 783.99, 1046.5], 0.15))
    write(sounds / "Lose.wav", notes([392.0, 349.23, 311.13, 261.63], 0.15))
    write(sounds / "Ambient.wav", ambient())
    write(sounds / "Merge.wav", sweep(300, 900, 0.25, 0.5))
    write(sounds / "Shoot.wav", sweep(1200, 300, 0.12, 0.4, noise=0.3, rng=rng))
    write(sounds / "Hit.wav", hit(rng))

    fixtures = ROOT / "tests" / "fixtures" / "audio" / "sounds"
    write(fixtures / "Tone.wav", tone(440, 0.5, 0.5))
    (fixtures / "Broken.wav").write_bytes(b"RIFF\x10\x00\x00\x00WAVEthis is not a wave file")


if __name__ == "__main__":
    main()
