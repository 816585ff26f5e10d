"""Checks the music_mp3 game's captured output (48 kHz float stereo from
SDL's disk driver): the 1 kHz MP3 tone at its level, then at half that level
after the volume change, then silence after the stop. The MIDI sound's tone
after it is counted but not required: how much of it the driver writes
before the game ends depends on the driver's pace."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from audio_capture import stages as read_stages  # noqa: E402


def main():
    stages = read_stages(sys.argv[1])
    level = float(sys.argv[2])

    def at(lvl, first=0):
        return [i for i, (f, p) in enumerate(stages) if i >= first and abs(f - 1000) < 30 and abs(p - lvl) < 0.02]

    half = at(level / 2)
    if len(half) < 10:
        sys.exit("the tone at half level lasts %d windows: %s" % (len(half), stages))
    full = [i for i in at(level) if i < min(half)]
    if len(full) < 10:
        sys.exit("the tone at level %.3f lasts %d windows before the half level: %s" % (level, len(full), stages[:60]))
    # The stop leaves silence. The MIDI sound's tone comes after it, but how
    # much of it the disk driver writes before the game ends depends on the
    # driver's pace against the game's frames, so the game's own output
    # checks that it plays.
    gap = [i for i in range(max(half), len(stages)) if stages[i][1] < 0.001]
    if not gap:
        sys.exit("no silence after the stop: %s" % stages)
    midi = at(level, gap[0])
    print("full windows %d, half windows %d, midi windows %d" % (len(full), len(half), len(midi)))


main()
