#!/usr/bin/env python3
"""Writes the game's sound effects and music layers as small WAV files (mono, 16-bit, 22.05 kHz).

Everything is synthesised here from sine, square and noise voices, so the output is the same on
every run and needs nothing but Python. Usage: tools/make_sounds.py [content folder]
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


class Noise:
    """A small linear congruential generator: the same noise on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def envelope(i, n, attack=0.01, release=0.05):
    t = i / RATE
    total = n / RATE
    if t < attack:
        return t / attack
    if t > total - release:
        return max(0.0, (total - t) / release)
    return 1.0


def tone(freq, seconds, volume=0.5, shape="sine", slide=0.0, attack=0.01, release=0.05):
    """A voice whose frequency moves linearly by `slide` Hz over its length."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        f = freq + slide * i / max(1, n - 1)
        phase += 2.0 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0.0 else -1.0
            v *= 0.5
        elif shape == "saw":
            v = ((phase / math.pi) % 2.0) - 1.0
            v *= 0.6
        else:
            v = math.sin(phase)
        out.append(v * volume * envelope(i, n, attack, release))
    return out


def noise(seconds, volume=0.4, seed=1, smooth=0.0, attack=0.005, release=0.05):
    n = int(round(seconds * RATE))
    gen = Noise(seed)
    out = []
    last = 0.0
    for i in range(n):
        last = smooth * last + (1.0 - smooth) * gen.next()
        out.append(last * volume * envelope(i, n, attack, release))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def tremolo(samples, rate, depth):
    return [v * (1.0 - depth * 0.5 * (1.0 + math.sin(2.0 * math.pi * rate * i / RATE)))
            for i, v in enumerate(samples)]


def notes(pitches, beat, volume=0.3, shape="sine"):
    return seq(*[tone(p, beat, volume, shape, release=beat * 0.4) if p else silence(beat) for p in pitches])


def hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


SOUNDS = {
    "avatar_congrats": lambda: notes([hz(3), hz(7), hz(10), hz(15)], 0.09, 0.35, "square"),
    "avatar_greeting": lambda: notes([hz(5), hz(10)], 0.1, 0.35, "square"),
    "avatar_mumble": lambda: mix(tremolo(tone(180, 0.35, 0.4, "saw", slide=-40), 11, 0.8)),
    "button_tap": lambda: tone(1200, 0.04, 0.5, release=0.03),
    "buy_item": lambda: notes([hz(12), hz(19)], 0.06, 0.4),
    "reward_fanfare": lambda: notes([hz(0), hz(4), hz(7), hz(12), 0, hz(12)], 0.1, 0.35, "square"),
    "buy_upgrade": lambda: tone(500, 0.25, 0.45, slide=700),
    "crusher_crushing": lambda: mix(noise(0.8, 0.5, seed=7, smooth=0.6), tone(55, 0.8, 0.4, "saw")),
    "crusher_start": lambda: mix(tone(60, 0.5, 0.4, "saw", slide=40), noise(0.5, 0.2, seed=3, smooth=0.8)),
    "crusher_stop": lambda: mix(tone(100, 0.4, 0.4, "saw", slide=-50), noise(0.4, 0.2, seed=4, smooth=0.8)),
    "customer_paid": lambda: notes([hz(16), hz(21)], 0.07, 0.4),
    "diamond_received": lambda: notes([hz(24), hz(28), hz(31)], 0.05, 0.35),
    "discard": lambda: tone(400, 0.18, 0.45, slide=-250),
    "engine_forklift": lambda: tremolo(tone(90, 0.6, 0.45, "saw", slide=30), 18, 0.5),
    "engine_tow_truck": lambda: tremolo(tone(70, 0.7, 0.45, "saw", slide=25), 14, 0.5),
    "focus": lambda: tone(880, 0.12, 0.35, attack=0.04, release=0.06),
    "hired_employee": lambda: notes([hz(7), hz(12), hz(16)], 0.07, 0.35),
    "job_cancelled": lambda: notes([hz(0), hz(-5)], 0.1, 0.35, "square"),
    "mellow_hydraulic_whirl": lambda: mix(tone(150, 0.7, 0.3, slide=80), noise(0.7, 0.15, seed=9, smooth=0.9)),
    "money_collected": lambda: notes([hz(19), hz(24)], 0.05, 0.35),
    "barn_find_honk": lambda: seq(tone(330, 0.18, 0.4, "square"), silence(0.05), tone(330, 0.25, 0.4, "square")),
    "quest_complete": lambda: notes([hz(7), hz(11), hz(14), hz(19)], 0.08, 0.35),
    "reward_offered": lambda: tone(660, 0.2, 0.35, slide=220),
    "scrap_dropped": lambda: mix(noise(0.25, 0.5, seed=5, smooth=0.3), tone(120, 0.25, 0.3, slide=-60)),
    "vehicle_drop_off": lambda: mix(noise(0.3, 0.35, seed=6, smooth=0.7), tone(80, 0.3, 0.4, slide=-30)),
}

# The three stage layers share length and rate, so the player can keep them on one sample.
BEAT = 0.375  # 160 beats a minute: 8 beats make a 3 s loop
MUSIC = {
    "music_stage1": lambda: mix(notes([hz(-21), 0, hz(-14), 0, hz(-21), 0, hz(-16), 0], BEAT, 0.35),
                                notes([hz(-9)] * 8, BEAT, 0.06, "square")),
    "music_stage2": lambda: notes([hz(3), hz(7), hz(10), hz(7), hz(3), hz(7), hz(12), hz(10)], BEAT, 0.18),
    "music_stage3": lambda: notes([0, hz(15), 0, hz(19), 0, hz(15), 0, hz(22)], BEAT, 0.12, "square"),
    "music_pause": lambda: mix(tone(hz(-9), 3.0, 0.15, attack=0.5, release=0.5),
                               tone(hz(-5), 3.0, 0.1, attack=0.5, release=0.5)),
    "music_tutorial": lambda: notes([hz(0), hz(4), hz(7), hz(4)] * 2, BEAT, 0.2),
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    for folder, table in (("Sound", SOUNDS), ("Music", MUSIC)):
        target = content / folder
        target.mkdir(parents=True, exist_ok=True)
        for name, make in table.items():
            write(target / (name + ".wav"), make())
    print(f"wrote {len(SOUNDS)} sounds and {len(MUSIC)} music layers under {content}")


if __name__ == "__main__":
    main()
