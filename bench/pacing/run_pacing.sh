#!/usr/bin/env bash
# Frame pacing measured from outside the engine: assembles a game that runs
# 300 frames at room speed 60 and ends itself, plays it offscreen with the
# optimised build, and reports the time from "Entering main loop." to the
# line the game prints on its 300th frame (target 5 s +- 2 %), and the
# processor time the main thread spent meanwhile, as a share of one core (an
# idle game waits most of each frame: goal at most 10 %). Medians of three
# runs.
#
#   bash bench/pacing/run_pacing.sh [build dir, default build]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
engine="$build/dravik"
asm="$build/tools/dravik-asm"
[ -x "$asm" ] || asm="$(find "$build" -name dravik-asm -type f -perm -u+x | head -1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$asm" "$here/game.asm" -o "$work/data.win"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
python3 - "$engine" "$work/data.win" <<'PY'
import os, statistics, subprocess, sys, time
engine, game = sys.argv[1], sys.argv[2]
tick = os.sysconf("SC_CLK_TCK")

def main_thread_seconds(pid):
    # utime and stime of the main thread (its id is the process id).
    with open(f"/proc/{pid}/task/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick

runs = []
loads = []
for _ in range(3):
    p = subprocess.Popen([engine, "-game", game], stdout=subprocess.PIPE, text=True)
    start = end = None
    for line in p.stdout:
        if start is None and "Entering main loop." in line:
            start = time.monotonic()
            cpu_start = main_thread_seconds(p.pid)
        if end is None and line.strip() == "frame 300":
            end = time.monotonic()
            cpu_end = main_thread_seconds(p.pid)
    p.wait()
    if start is None or end is None:
        sys.exit(f"run failed (exit {p.returncode})")
    runs.append(end - start)
    loads.append((cpu_end - cpu_start) / (end - start))
m = statistics.median(runs)
print(f"300 frames at speed 60: median {m:.3f} s over {len(runs)} runs "
      f"({', '.join(f'{r:.3f}' for r in runs)}); target 5.000 s +- 2 %: "
      f"{'within' if abs(m - 5.0) <= 0.1 else 'OUTSIDE'}")
load = statistics.median(loads)
print(f"main thread: median {100 * load:.1f} % of a core "
      f"({', '.join(f'{100 * l:.1f}' for l in loads)}); goal at most 10 %: "
      f"{'within' if load <= 0.10 else 'OUTSIDE'}")
PY
