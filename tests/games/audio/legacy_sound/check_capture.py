"""Checks the legacy_sound game's captured output (48 kHz float stereo from
SDL's disk driver): the 1 kHz tone at its level, then at half that level
after the volume change, then a gradual fade of about one second that ends
in silence."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from audio_capture import stages as read_stages  # noqa: E402


def main():
    stages = read_stages(sys.argv[1])
    level = float(sys.argv[2])

    def at(lvl):
        return [i for i, (f, p) in enumerate(stages) if abs(f - 1000) < 30 and abs(p - lvl) < 0.015]

    full, half = at(level), at(level / 2)
    if len(full) < 10:
        sys.exit("the tone at level %.3f lasts %d windows: %s" % (level, len(full), stages[:60]))
    if len(half) < 10 or min(half) < max(full):
        sys.exit("the tone at half level does not follow the full one: %s" % stages)
    after = stages[max(half) + 1:]
    fading = [p for f, p in after if 0.01 < p < level / 2 - 0.015]
    # one second of fade is twenty windows; allow for the frame clock's jitter
    if len(fading) < 12:
        sys.exit("the fade lasts %d windows: %s" % (len(fading), after))
    if any(b > a + 0.01 for a, b in zip(fading, fading[1:])):
        sys.exit("the fade does not fall steadily: %s" % fading)
    if after[-1][1] > 0.001:
        sys.exit("the output does not end in silence: %s" % after[-5:])
    print("full windows %d, half windows %d, fade windows %d" % (len(full), len(half), len(fading)))


main()
