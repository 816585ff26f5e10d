"""Reads the output SDL's disk driver captured (48 kHz float stereo) as
50 ms windows of the left channel: (frequency, peak) of each, the frequency
0 where the window is silent."""
import struct

RATE = 48000
WINDOW = RATE // 20  # 50 ms


def frequency(block):
    crossings = sum(1 for a, b in zip(block, block[1:]) if (a < 0) != (b < 0))
    return crossings / 2 / (len(block) / RATE)


def stages(path):
    raw = open(path, "rb").read()
    samples = struct.unpack("<%df" % (len(raw) // 4), raw[: len(raw) // 4 * 4])
    left = samples[0::2]
    out = []
    for start in range(0, len(left) - WINDOW, WINDOW):
        block = left[start:start + WINDOW]
        peak = max(abs(s) for s in block)
        out.append((frequency(block) if peak > 0.01 else 0.0, peak))
    return out
