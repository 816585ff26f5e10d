"""Checks the audio_ogg_sources game's captured output (48 kHz float stereo
from SDL's disk driver): the tone an octave up (2 kHz) at its level from the
last of six sources for at least a second, never the silenced 1 kHz voices,
and silence once it is stopped."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from audio_capture import stages as read_stages  # noqa: E402


def main():
    stages = read_stages(sys.argv[1])
    level = float(sys.argv[2])
    high = [i for i, (f, p) in enumerate(stages) if abs(f - 2000) < 60 and abs(p - level) < 0.02]
    if len(high) < 20:
        sys.exit("the 2 kHz tone at level %.3f lasts %d windows: %s" % (level, len(high), stages[:60]))
    # The mixer runs beside the game, so a voice started and silenced in one
    # event can sound for the part of a mix pass that fell between the two
    # calls (a slow build makes that pass long). From the last voice's tone
    # on, every silenced voice must stay silent.
    low = [i for i, (f, p) in enumerate(stages) if abs(f - 1000) < 30 and p > 0.01 and i > min(high)]
    if low:
        sys.exit("a silenced voice sounds at 1 kHz in windows %s" % low)
    loud = [p for i, (f, p) in enumerate(stages) if p > level + 0.02 and i > min(high)]
    if loud:
        sys.exit("windows louder than one voice: %s" % loud)
    after = stages[max(high) + 1:]
    if not after or after[-1][1] > 0.001:
        sys.exit("the output does not end in silence: %s" % after[-5:])
    print("2 kHz windows %d" % len(high))


main()
