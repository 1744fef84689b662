#!/usr/bin/env python3
"""Writes data/sounds/menu_music.wav: the main menu's loop, a slow minor arpeggio over a
low drone (8-bit mono 11025 Hz like the other placeholder sounds). Run from the checkout."""
import math
import wave

RATE = 11025
BEAT = 0.375  # seconds per note
# A minor, F major, C major, E major: four bars of eight notes each (MIDI numbers).
BARS = [(57, [69, 72, 76, 72, 69, 72, 76, 79]), (53, [65, 69, 72, 69, 65, 69, 72, 77]),
        (48, [64, 67, 72, 67, 64, 67, 72, 76]), (52, [64, 68, 71, 68, 64, 68, 71, 76])]


def freq(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def main():
    samples = []
    for bass, notes in BARS:
        for note in notes:
            n = int(BEAT * RATE)
            for i in range(n):
                t = i / RATE
                env = min(1.0, t * 40) * math.exp(-3.0 * t)
                v = 0.45 * env * math.sin(2 * math.pi * freq(note) * t)
                v += 0.08 * math.sin(2 * math.pi * freq(bass - 12) * (len(samples) / RATE))
                samples.append(v)
    with wave.open("data/sounds/menu_music.wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 127 * s))) for s in samples))


if __name__ == "__main__":
    main()
