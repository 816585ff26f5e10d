"""Checks the audio_wav game's captured output (48 kHz float stereo from
SDL's disk driver): the 1 kHz tone at its level, then the same tone an
octave up after the pitch change, then the fade to silence."""
import math
import struct
import sys

RATE = 48000
WINDOW = RATE // 20  # 50 ms


def windows(left):
    for start in range(0, len(left) - WINDOW, WINDOW):
        yield left[start:start + WINDOW]


def frequency(block):
    crossings = sum(1 for a, b in zip(block, block[1:]) if (a < 0) != (b < 0))
    return crossings / 2 / (len(block) / RATE)


def main():
    raw = open(sys.argv[1], "rb").read()
    samples = struct.unpack("<%df" % (len(raw) // 4), raw[: len(raw) // 4 * 4])
    left = samples[0::2]
    stages = []  # (frequency, peak) of each sounding window
    for block in windows(left):
        peak = max(abs(s) for s in block)
        stages.append((frequency(block) if peak > 0.01 else 0.0, peak))
    level = float(sys.argv[2])
    low = [i for i, (f, p) in enumerate(stages) if abs(f - 1000) < 30 and abs(p - level) < 0.02]
    high = [i for i, (f, p) in enumerate(stages) if abs(f - 2000) < 60 and abs(p - level) < 0.02]
    if len(low) < 10:
        sys.exit("the 1 kHz tone at level %.3f lasts %d windows: %s" % (level, len(low), stages[:40]))
    if len(high) < 5 or min(high) < max(low):
        sys.exit("the 2 kHz tone at level %.3f does not follow the 1 kHz one: %s" % (level, stages))
    after = stages[max(high) + 1:]
    fading = [p for f, p in after if 0.01 < p < level - 0.02]
    if not fading:
        sys.exit("no window of the fade between the full level and silence: %s" % after)
    if not after or after[-1][1] > 0.001:
        sys.exit("the output does not end in silence: %s" % after[-5:])
    print("1 kHz windows %d, 2 kHz windows %d, fade windows %d" % (len(low), len(high), len(fading)))


main()
