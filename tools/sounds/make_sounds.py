#!/usr/bin/python3
"""Synthesises the game's sound effects and writes them as assets/sounds/138.wav ... 154.wav.

138 to 149 are the answer and farewell sounds; 150 to 154 the soft sounds played only while
"ちいさい こ むけ" is on: a step onto opened ground, a bump, a new map, ground opening and the
ending's jingle."""

# Every sound is built from additive tones (a few partials under one pitch curve) with an attack,
# an exponential decay and a release, mixed into a float buffer, given a few milliseconds of fade
# at both ends, scaled to the same loudness (RMS over the whole sound, with a small trim for the
# sounds that must not stand out) under a peak ceiling, and stored as unsigned 8-bit mono at
# 22050 samples per second with triangular dither. Only the standard library is used and the
# dither comes from a generator seeded with the sound's id, so every run writes the same bytes.
#
#   python3 tools/sounds/make_sounds.py [OUTPUT_DIR]     (default: assets/sounds of this tree)

import math
import os
import random
import struct
import sys
from fractions import Fraction

RATE = 22050
# Loudness of every sound as RMS in dB of full scale. A wrong answer must never sound louder than
# a right one, and the long hums of set 3 are heard often while a child puzzles: those are set a
# little lower. All stay within 3 dB of one another.
LOUDNESS_DB = -15.0
TRIM_DB = {141: -1.5, 142: -2.0, 143: -1.5, 144: -2.0, 146: -2.0}
# The sounds for small children come often (every bump, every new map) and must stay in the
# background: never as loud as an answer sound. The jingle is the loudest of them.
CHILD_TRIM_DB = {150: -6.0, 151: -7.0, 152: -6.0, 153: -4.0, 154: -2.5}
TRIM_DB.update(CHILD_TRIM_DB)
# No sample goes above -1 dB of full scale, dither included (an 8-bit step is 1/127).
PEAK_CEILING = 10.0 ** (-1.0 / 20.0) - 1.5 / 127.0
EDGE_FADE = 0.005
TWO_PI = 2.0 * math.pi

# Resource id, set, length in seconds (as written, so the sample count is computed exactly).
SOUNDS = [
    (138, 1, "0.51"), (139, 1, "1.02"), (140, 1, "0.74"),
    (141, 2, "0.55"), (142, 2, "0.70"), (143, 2, "0.66"),
    (144, 3, "1.59"), (145, 3, "1.83"), (146, 3, "1.32"),
    (147, 4, "0.78"), (148, 4, "1.03"), (149, 4, "0.93"),
    (150, 0, "0.16"), (151, 0, "0.14"), (152, 0, "0.40"), (153, 0, "0.50"), (154, 0, "1.60"),
]


def sample_count(seconds):
    """The even sample count nearest to seconds x RATE; a tie goes up, so no sound is cut short.

    An even count keeps the data chunk free of a RIFF pad byte."""
    exact = Fraction(seconds) * RATE
    return 2 * math.floor(exact / 2 + Fraction(1, 2))


def hz(name):
    """Frequency of a note name such as "C6" or "F#4" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    semitone += (int(rest) - 4) * 12
    return 440.0 * 2.0 ** (semitone / 12.0)


def glide(points):
    """A pitch curve through (time, Hz) points, straight in semitones between them."""
    def pitch(t):
        if t <= points[0][0]:
            return points[0][1]
        for (t0, f0), (t1, f1) in zip(points, points[1:]):
            if t <= t1:
                x = (t - t0) / (t1 - t0)
                return f0 * (f1 / f0) ** x
        return points[-1][1]
    return pitch


def eased_glide(points, power):
    """Like glide, but each segment starts slowly and speeds up (a question's rising end)."""
    def pitch(t):
        if t <= points[0][0]:
            return points[0][1]
        for (t0, f0), (t1, f1) in zip(points, points[1:]):
            if t <= t1:
                x = ((t - t0) / (t1 - t0)) ** power
                return f0 * (f1 / f0) ** x
        return points[-1][1]
    return pitch


# Timbres: (frequency ratio, amplitude, extra decay per second of that partial).
CHIME = [(1.0, 1.0, 0.0), (2.0, 0.35, 6.0), (3.0, 0.14, 10.0), (4.2, 0.08, 16.0)]
BRASS = [(1.0, 1.0, 0.0), (2.0, 0.75, 0.0), (3.0, 0.55, 0.0), (4.0, 0.38, 0.0),
         (5.0, 0.26, 0.0), (6.0, 0.16, 0.0), (7.0, 0.10, 0.0), (8.0, 0.06, 0.0)]
HARP = [(1.0, 1.0, 0.0), (2.0, 0.45, 4.0), (3.0, 0.22, 8.0), (4.0, 0.12, 12.0), (5.0, 0.06, 16.0)]
SPRING = [(1.0, 1.0, 0.0), (2.0, 0.5, 1.0), (3.0, 0.3, 2.0), (4.0, 0.16, 3.0), (5.0, 0.08, 4.0)]
WHISTLE = [(1.0, 1.0, 0.0), (2.0, 0.07, 0.0), (3.0, 0.025, 0.0)]
KAZOO = [(float(k), 1.0 / k ** 0.55, 0.0) for k in range(1, 15)]
HUM = [(1.0, 1.0, 0.0), (2.0, 0.45, 0.0), (3.0, 0.22, 0.0), (4.0, 0.10, 0.0), (5.0, 0.05, 0.0)]
MARIMBA = [(1.0, 1.0, 0.0), (3.93, 0.28, 14.0), (9.2, 0.06, 30.0), (2.0, 0.08, 6.0)]
THEREMIN = [(1.0, 1.0, 0.0), (2.0, 0.16, 0.0), (3.0, 0.05, 0.0)]
SOFT_BELL = [(1.0, 1.0, 0.0), (2.0, 0.28, 3.0), (3.01, 0.10, 6.0), (4.16, 0.06, 9.0),
             (0.5, 0.10, 2.0)]
MUSIC_BOX = [(1.0, 1.0, 0.0), (2.0, 0.18, 5.0), (3.0, 0.10, 9.0), (5.95, 0.05, 18.0)]
VIBES = [(1.0, 1.0, 0.0), (4.0, 0.20, 10.0), (10.0, 0.04, 25.0), (2.0, 0.06, 4.0)]


class Mix:
    """A float buffer that tones are added into."""

    def __init__(self, count):
        self.samples = [0.0] * count

    def tone(self, start, dur, pitch, partials, amp=1.0, attack=0.005, decay=None,
             release=0.03, vibrato=None, tremolo=None, wah=None):
        """Adds one tone.

        pitch is Hz or a function of the tone's own time; vibrato is (rate Hz, depth in
        semitones, delay s), faded in over 0.1 s after the delay; tremolo is (rate Hz, depth);
        wah is a function of time in (0, 1] that weights the partial of ratio r by wah ** (r - 1),
        so that a low value closes the sound and a high one opens it."""
        first = round(start * RATE)
        count = min(round(dur * RATE), len(self.samples) - first)
        phase = 0.0
        for j in range(count):
            t = j / RATE
            f = pitch(t) if callable(pitch) else pitch
            if vibrato is not None:
                rate, depth, delay = vibrato
                ramp = min(1.0, max(0.0, (t - delay) / 0.1))
                f *= 2.0 ** (depth * ramp * math.sin(TWO_PI * rate * t) / 12.0)
            phase += TWO_PI * f / RATE
            level = amp * self._envelope(t, dur, attack, decay, release)
            if tremolo is not None:
                rate, depth = tremolo
                level *= 1.0 - depth * 0.5 * (1.0 - math.cos(TWO_PI * rate * t))
            opening = wah(t) if wah is not None else 1.0
            value = 0.0
            for ratio, weight, damp in partials:
                # Partials fade out smoothly as they near the Nyquist frequency.
                room = (0.42 * RATE - ratio * f) / (0.06 * RATE)
                if room <= 0.0:
                    continue
                w = weight * min(1.0, room)
                if damp:
                    w *= math.exp(-damp * t)
                if wah is not None:
                    w *= opening ** (ratio - 1.0)
                value += w * math.sin(ratio * phase)
            self.samples[first + j] += level * value

    @staticmethod
    def _envelope(t, dur, attack, decay, release):
        level = 1.0
        if t < attack:
            level = math.sin(0.5 * math.pi * t / attack) ** 2
        if decay is not None:
            level *= math.exp(-t / decay)
        left = dur - t
        if left < release:
            level *= math.sin(0.5 * math.pi * max(0.0, left) / release) ** 2
        return level

    def master(self, loudness_db, seed):
        """Fades both ends, scales to the loudness under the peak ceiling and returns unsigned
        8-bit samples, quantised with TPDF dither so that long decays fade out smoothly instead
        of stepping into grain. The dither fades with the ends, which stay exactly silent."""
        samples = self.samples
        edge = round(EDGE_FADE * RATE)
        fade = [1.0] * len(samples)
        for j in range(edge):
            gain = math.sin(0.5 * math.pi * j / edge) ** 2
            samples[j] *= gain
            samples[-1 - j] *= gain
            fade[j] = fade[-1 - j] = gain
        peak = max(abs(s) for s in samples)
        rms = math.sqrt(sum(s * s for s in samples) / len(samples))
        scale = min(10.0 ** (loudness_db / 20.0) / rms, PEAK_CEILING / peak) * 127.0
        noise = random.Random(seed)
        out = bytearray(len(samples))
        for j, s in enumerate(samples):
            dither = (noise.random() + noise.random() - 1.0) * fade[j]
            out[j] = 128 + round(s * scale + dither)
        return bytes(out)


# Set 1: correct answer.

def sound_138(mix):
    """Four rising chimes, C E G C, the last one ringing."""
    for k, note in enumerate(["C6", "E6", "G6", "C7"]):
        start = 0.08 * k
        last = k == 3
        mix.tone(start, 0.51 - start, hz(note), CHIME, amp=1.0 if last else 0.8,
                 decay=0.16 if last else 0.10, release=0.06,
                 vibrato=(6.0, 0.12, 0.05) if last else None)


def sound_139(mix):
    """A little brass fanfare, ta-ta-ta taaa, ending on a C major chord with vibrato."""
    for k in range(3):
        start = 0.13 * k
        mix.tone(start, 0.11, hz("G5"), BRASS, amp=0.75, attack=0.012, decay=0.25, release=0.03,
                 wah=lambda t: min(1.0, 0.35 + t / 0.03 * 0.45))
    for note, amp in (("C6", 0.8), ("E5", 0.45), ("G4", 0.3)):
        mix.tone(0.40, 0.62, hz(note), BRASS, amp=amp, attack=0.018, decay=0.9, release=0.14,
                 vibrato=(5.5, 0.22, 0.12),
                 wah=lambda t: min(0.85, 0.35 + t / 0.05 * 0.5) - 0.25 * max(0.0, t - 0.3))


def sound_140(mix):
    """A quick harp run up a G major arpeggio into a shimmering chord."""
    run = ["G5", "B5", "D6", "G6", "B6", "D7", "G7"]
    for k, note in enumerate(run):
        start = 0.04 * k
        mix.tone(start, 0.74 - start, hz(note), HARP, amp=0.55, attack=0.003, decay=0.09,
                 release=0.05)
    for note in ("G6", "B6", "D7"):
        mix.tone(0.28, 0.46, hz(note), CHIME, amp=0.5, attack=0.01, decay=0.22, release=0.08,
                 tremolo=(11.0, 0.45))


# Set 2: wrong answer.

def sound_141(mix):
    """A soft "oh-oh": two round notes stepping gently down, nothing that laughs."""
    mix.tone(0.0, 0.26, hz("A5"), SOFT_BELL, amp=0.8, attack=0.02, decay=0.25, release=0.06)
    mix.tone(0.22, 0.33, hz("F5"), SOFT_BELL, amp=0.75, attack=0.02, decay=0.22, release=0.12,
             vibrato=(5.0, 0.1, 0.1))


def sound_142(mix):
    """A slide whistle going up a little and then all the way down."""
    curve = glide([(0.0, 1350.0), (0.07, 1500.0), (0.62, 360.0)])
    mix.tone(0.0, 0.70, curve, WHISTLE, attack=0.02, release=0.08, vibrato=(6.5, 0.35, 0.05))


def sound_143(mix):
    """A warm hummed "mm-hm", two low notes, the second a little lower and fading kindly."""
    mix.tone(0.0, 0.30, hz("E4"), HUM, amp=0.75, attack=0.04, release=0.08,
             wah=lambda t: 0.4 + 0.15 * min(1.0, t / 0.1))
    mix.tone(0.30, 0.36, hz("C4"), HUM, amp=0.7, attack=0.04, decay=0.4, release=0.14,
             vibrato=(4.5, 0.12, 0.1), wah=lambda t: 0.4 + 0.1 * min(1.0, t / 0.2))


# Set 3: a question that has no answer.

def sound_144(mix):
    """A hummed "hmm ... hmm?": a low steady hum, then one that wobbles upward."""
    droop = glide([(0.0, hz("A3")), (0.5, hz("G3"))])
    mix.tone(0.0, 0.5, droop, HUM, amp=0.8, attack=0.05, release=0.1,
             vibrato=(5.0, 0.15, 0.1), wah=lambda t: 0.55 + 0.2 * min(1.0, t / 0.1))
    rise = eased_glide([(0.0, hz("G3")), (0.1, hz("F#3")), (0.9, hz("E4"))], 2.2)
    mix.tone(0.62, 0.97, rise, HUM, amp=0.85, attack=0.05, release=0.14,
             vibrato=(6.0, 0.55, 0.15), wah=lambda t: 0.5 + 0.35 * min(1.0, t / 0.8))


def sound_145(mix):
    """A wondering marimba tune, C A B ... G D, left hanging on the D."""
    notes = [(0.00, "C5"), (0.25, "A4"), (0.50, "B4"), (1.00, "G4"), (1.25, "D5")]
    for start, note in notes:
        last = note == "D5"
        pitch = glide([(0.0, hz(note)), (0.25, hz(note)), (0.55, hz(note) * 1.03)]) if last \
            else hz(note)
        mix.tone(start, 1.83 - start if last else 0.5, pitch, MARIMBA, amp=1.0 if last else 0.85,
                 attack=0.003, decay=0.28 if last else 0.14, release=0.08,
                 vibrato=(5.5, 0.3, 0.2) if last else None)


def sound_146(mix):
    """One long theremin-like "ooo-ooh?", dipping first and then wobbling up."""
    curve = eased_glide([(0.0, 600.0), (0.35, 520.0), (1.2, 880.0)], 1.6)
    mix.tone(0.0, 1.32, curve, THEREMIN, attack=0.06, release=0.16, vibrato=(4.8, 0.7, 0.05),
             tremolo=(2.4, 0.25))


# Set 4: farewell.

def sound_147(mix):
    """Three soft bells going down, G E C."""
    for k, note in enumerate(["G6", "E6", "C6"]):
        start = 0.14 * k
        mix.tone(start, 0.78 - start, hz(note), SOFT_BELL, amp=0.8, attack=0.004,
                 decay=0.28 if k == 2 else 0.18, release=0.1)


def sound_148(mix):
    """A music box saying bye-bye: E D C, down to G, and home on C."""
    notes = [(0.00, "E6"), (0.15, "D6"), (0.30, "C6"), (0.50, "G5"), (0.68, "C6")]
    for start, note in notes:
        last = start == 0.68
        mix.tone(start, 1.03 - start, hz(note), MUSIC_BOX, amp=0.8, attack=0.003,
                 decay=0.22 if last else 0.12, release=0.08)


def sound_149(mix):
    """A vibraphone F major chord rolled downwards, C A F C, all notes left ringing."""
    for k, note in enumerate(["C6", "A5", "F5", "C5"]):
        start = 0.1 * k
        mix.tone(start, 0.93 - start, hz(note), VIBES, amp=0.7, attack=0.006, decay=0.3,
                 release=0.12, tremolo=(5.5, 0.3))


# For small children.

def sound_150(mix):
    """A step onto ground that has just opened: one soft pluck and its fifth."""
    mix.tone(0.0, 0.16, hz("E6"), MUSIC_BOX, amp=0.7, attack=0.004, decay=0.06, release=0.04)
    mix.tone(0.05, 0.11, hz("B6"), MUSIC_BOX, amp=0.5, attack=0.004, decay=0.05, release=0.04)


def sound_151(mix):
    """A bump: a low soft knock, like a hand on a cushion."""
    thud = glide([(0.0, 190.0), (0.12, 120.0)])
    mix.tone(0.0, 0.14, thud, HUM, amp=0.9, attack=0.004, decay=0.05, release=0.04,
             wah=lambda t: 0.3)


def sound_152(mix):
    """A new map: three soft bells going up."""
    for k, note in enumerate(["G5", "C6", "E6"]):
        start = 0.09 * k
        mix.tone(start, 0.40 - start, hz(note), SOFT_BELL, amp=0.6, attack=0.006, decay=0.12,
                 release=0.06)


def sound_153(mix):
    """Ground opening: a short rising glide with a little shimmer on top."""
    rise = eased_glide([(0.0, hz("C5")), (0.32, hz("C6"))], 1.6)
    mix.tone(0.0, 0.40, rise, WHISTLE, amp=0.55, attack=0.02, release=0.08)
    for k, note in enumerate(["E6", "G6", "C7"]):
        start = 0.18 + 0.07 * k
        mix.tone(start, 0.50 - start, hz(note), CHIME, amp=0.4, attack=0.004, decay=0.08,
                 release=0.05)


def sound_154(mix):
    """The ending's jingle: a music-box tune up to the high C, and a last chord."""
    tune = [("C6", 0.0), ("E6", 0.15), ("G6", 0.30), ("E6", 0.45), ("G6", 0.60), ("C7", 0.75)]
    for note, start in tune:
        mix.tone(start, 0.34, hz(note), MUSIC_BOX, amp=0.6, attack=0.004, decay=0.16, release=0.06)
    for note, amp in (("C6", 0.5), ("E6", 0.4), ("G6", 0.4), ("C7", 0.45)):
        mix.tone(0.95, 0.65, hz(note), CHIME, amp=amp, attack=0.008, decay=0.3, release=0.15,
                 tremolo=(6.0, 0.25))


VOICES = {
    138: sound_138, 139: sound_139, 140: sound_140,
    141: sound_141, 142: sound_142, 143: sound_143,
    144: sound_144, 145: sound_145, 146: sound_146,
    147: sound_147, 148: sound_148, 149: sound_149,
    150: sound_150, 151: sound_151, 152: sound_152, 153: sound_153, 154: sound_154,
}


def wave_image(samples):
    """A RIFF WAVE image: "fmt " (18 bytes), "fact" and "data", unsigned 8-bit mono."""
    count = len(samples)
    fmt = struct.pack("<HHIIHHH", 1, 1, RATE, RATE, 1, 8, 0)
    body = (b"WAVE"
            + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"fact" + struct.pack("<I", 4) + struct.pack("<I", count)
            + b"data" + struct.pack("<I", count) + samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def build(resource_id):
    """The WAVE image of one sound."""
    seconds = next(length for rid, _, length in SOUNDS if rid == resource_id)
    mix = Mix(sample_count(seconds))
    VOICES[resource_id](mix)
    return wave_image(mix.master(LOUDNESS_DB + TRIM_DB.get(resource_id, 0.0), resource_id))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for resource_id, _, _ in SOUNDS:
        path = os.path.join(out_dir, "%d.wav" % resource_id)
        with open(path, "wb") as out:
            out.write(build(resource_id))
        print("wrote", os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
