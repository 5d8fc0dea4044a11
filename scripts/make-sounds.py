#!/usr/bin/env python3
"""Writes the program's two short sounds into data/: Welcome.wav (Help > Message from Dr Orlo)
and Intro1.wav (the About box). Soft bell-like notes, made here so the installation owns them;
run it again after changing a note."""
import math
import struct
import wave
from pathlib import Path

RATE = 22050


def bell(frequency, seconds, volume=0.35):
    samples = []
    for n in range(int(RATE * seconds)):
        t = n / RATE
        envelope = min(1.0, t / 0.01) * math.exp(-4.0 * t)
        tone = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(2 * math.pi * 2 * frequency * t)
        samples.append(volume * envelope * tone / 1.3)
    return samples


def mix(notes):
    """notes: (start in seconds, samples)"""
    length = max(int(start * RATE) + len(samples) for start, samples in notes)
    out = [0.0] * length
    for start, samples in notes:
        offset = int(start * RATE)
        for i, value in enumerate(samples):
            out[offset + i] += value
    return out


def write(path, samples):
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


data = Path(__file__).resolve().parent.parent / "data"
write(data / "Welcome.wav", mix([(0.0, bell(659.25, 0.5)), (0.18, bell(880.0, 0.6))]))
write(data / "Intro1.wav", mix([(0.0, bell(523.25, 0.45)), (0.14, bell(659.25, 0.45)), (0.28, bell(783.99, 0.6))]))
