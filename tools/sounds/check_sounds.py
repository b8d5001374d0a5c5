#!/usr/bin/python3
"""Checks assets/sounds/138.wav ... 154.wav: byte layout, lengths, levels, and that they are up to date."""

# The layout is read here byte by byte, independently of the generator's writer: "RIFF" <size>
# "WAVE", an 18-byte "fmt " chunk (PCM, mono, 22050 samples/s, 22050 bytes/s, block align 1,
# 8 bits, extra size 0), a 4-byte "fact" chunk holding the sample count, a "data" chunk, and not a
# byte more. Then the samples: no clipping, a peak of at most -1 dB of full scale, silent ends.
# Then the loudness of the whole set, printed as RMS and peak in dB of full scale: every file
# within 3 dB of the others, and no wrong-answer sound (set 2) louder than a right-answer one
# (set 1), and none of the soft sounds for small children (150 to 154) as loud as the quietest
# answer sound (sets 1 and 2). Then the generator is run twice in memory and must give the files' bytes both times.
# When sox is installed it must read every file with the right number of samples.
#
#   python3 tools/sounds/check_sounds.py [SOUND_DIR]     (default: assets/sounds of this tree)

import math
import os
import re
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the tree
sys.path.insert(0, HERE)
import make_sounds  # noqa: E402

RATE = 22050
PEAK_LIMIT_DB = -1.0
SPREAD_LIMIT_DB = 3.0
RIGHT_ANSWER, WRONG_ANSWER = (138, 139, 140), (141, 142, 143)

# Resource id: (length in seconds, sample count). The count is the even number nearest to
# length x 22050, a tie going up.
EXPECTED = {
    138: (0.51, 11246), 139: (1.02, 22492), 140: (0.74, 16318),
    141: (0.55, 12128), 142: (0.70, 15436), 143: (0.66, 14554),
    144: (1.59, 35060), 145: (1.83, 40352), 146: (1.32, 29106),
    147: (0.78, 17200), 148: (1.03, 22712), 149: (0.93, 20506),
    150: (0.16, 3528), 151: (0.14, 3088), 152: (0.40, 8820), 153: (0.50, 11026), 154: (1.60, 35280),
}
# The twelve answer and farewell sounds, kept within a few dB of one another, and the soft ones.
GAME_SOUNDS = tuple(range(138, 150))
CHILD_SOUNDS = tuple(range(150, 155))


class Fault(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Fault(message)


def read_samples(image):
    """The data chunk of a WAVE image with exactly the game's layout; Fault otherwise."""
    expect(len(image) >= 58, "%d bytes, shorter than the headers" % len(image))
    riff, riff_size, wave = struct.unpack_from("<4sI4s", image, 0)
    expect(riff == b"RIFF", "does not start with RIFF")
    expect(wave == b"WAVE", "form is %r, not WAVE" % wave)
    expect(riff_size == len(image) - 8, "RIFF size %d, file holds %d" % (riff_size, len(image) - 8))
    tag, size = struct.unpack_from("<4sI", image, 12)
    expect(tag == b"fmt " and size == 18, "first chunk %r of %d bytes, not an 18-byte fmt" % (tag, size))
    fmt = struct.unpack_from("<HHIIHHH", image, 20)
    expect(fmt == (1, 1, RATE, RATE, 1, 8, 0), "fmt fields %r" % (fmt,))
    tag, size = struct.unpack_from("<4sI", image, 38)
    expect(tag == b"fact" and size == 4, "second chunk %r of %d bytes, not a 4-byte fact" % (tag, size))
    (fact_count,) = struct.unpack_from("<I", image, 46)
    tag, size = struct.unpack_from("<4sI", image, 50)
    expect(tag == b"data", "third chunk is %r, not data" % tag)
    expect(size == len(image) - 58, "data size %d, %d bytes follow" % (size, len(image) - 58))
    expect(fact_count == size, "fact says %d samples, data holds %d" % (fact_count, size))
    return image[58:]


def check_samples(samples, seconds, count):
    expect(len(samples) == count, "%d samples, expected %d" % (len(samples), count))
    expect(count % 2 == 0 and abs(count - seconds * RATE) <= 1.0 + 1e-6,
           "count %d is not the even number nearest to %.2f s" % (count, seconds))
    low, high = min(samples), max(samples)
    expect(low > 0 and high < 255, "clipped: samples reach %d..%d" % (low, high))
    peak = decibels(max(128 - low, high - 128) / 127.0)
    expect(peak <= PEAK_LIMIT_DB, "peak is %.1f dBFS, above %.1f" % (peak, PEAK_LIMIT_DB))
    edge = RATE // 1000  # the first and last millisecond
    for name, part in (("start", samples[:edge]), ("end", samples[-edge:])):
        drift = max(abs(s - 128) for s in part)
        expect(drift <= 2, "the %s is not silent: %d away from 128" % (name, drift))
    expect(samples[0] == 128 and samples[-1] == 128, "first or last sample is not 128")
    rms = decibels(math.sqrt(sum((v - 128) ** 2 for v in samples) / len(samples)) / 127.0)
    return peak, rms


def decibels(ratio):
    return 20.0 * math.log10(ratio) if ratio > 0 else -math.inf


def check_balance(loudness):
    """Faults of the set's loudness as a whole, given each file's RMS in dBFS."""
    faults = []
    if len(loudness) == len(EXPECTED):
        spread = max(loudness[r] for r in GAME_SOUNDS) - min(loudness[r] for r in GAME_SOUNDS)
        print("loudness spread %.1f dB (at most %.1f)" % (spread, SPREAD_LIMIT_DB))
        if spread > SPREAD_LIMIT_DB:
            faults.append("the loudest and the quietest sound are %.1f dB apart" % spread)
        loudest_wrong = max(WRONG_ANSWER, key=lambda r: loudness[r])
        quietest_right = min(RIGHT_ANSWER, key=lambda r: loudness[r])
        if loudness[loudest_wrong] > loudness[quietest_right]:
            faults.append("wrong answer %d (%.1f dBFS) is louder than right answer %d (%.1f dBFS)"
                          % (loudest_wrong, loudness[loudest_wrong], quietest_right,
                             loudness[quietest_right]))
        quietest_answer = min(RIGHT_ANSWER + WRONG_ANSWER, key=lambda r: loudness[r])
        for r in CHILD_SOUNDS:
            if loudness[r] > loudness[quietest_answer]:
                faults.append("soft sound %d (%.1f dBFS) is louder than answer sound %d (%.1f dBFS)"
                              % (r, loudness[r], quietest_answer, loudness[quietest_answer]))
    for fault in faults:
        print("balance  FAULT  %s" % fault)
    return len(faults)


def main(argv):
    sound_dir = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "assets", "sounds")
    sox = shutil.which("sox")
    faults = 0
    loudness = {}
    for resource_id, (seconds, count) in sorted(EXPECTED.items()):
        path = os.path.join(sound_dir, "%d.wav" % resource_id)
        try:
            with open(path, "rb") as f:
                image = f.read()
            peak, rms = check_samples(read_samples(image), seconds, count)
            loudness[resource_id] = rms
            first, second = make_sounds.build(resource_id), make_sounds.build(resource_id)
            expect(first == second, "the generator gave different bytes on two runs")
            expect(first == image, "the file differs from what make_sounds.py makes now")
            if sox:
                stat = subprocess.run([sox, path, "-n", "stat"], capture_output=True, text=True)
                expect(stat.returncode == 0, "sox cannot read it: %s" % stat.stderr.strip())
                read = re.search(r"Samples read:\s*(\d+)", stat.stderr)
                expect(read is not None and int(read.group(1)) == count, "sox reads another length")
            print("%d.wav  ok  %6d bytes  %5d samples  %.2f s  RMS %5.1f dBFS  peak %5.1f dBFS%s"
                  % (resource_id, len(image), count, seconds, rms, peak, "  sox ok" if sox else ""))
        except (OSError, Fault, struct.error) as fault:
            print("%d.wav  FAULT  %s" % (resource_id, fault))
            faults += 1
    balance = check_balance(loudness)
    print("all %d sounds ok" % len(EXPECTED) if faults == 0 else "%d of %d sounds faulty" % (faults, len(EXPECTED)))
    return 1 if faults or balance else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
