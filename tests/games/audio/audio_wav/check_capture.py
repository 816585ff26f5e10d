"""Checks the audio_wav game's captured output (48 kHz float stereo from
SDL's disk driver): the 1 kHz tone at its level, then the same tone an
octave up after the pitch change, then the fade to silence."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from audio_capture import stages as read_stages  # noqa: E402


def main():
    stages = read_stages(sys.argv[1])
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
