#!/usr/bin/env bash
# Frame pacing measured from outside the engine: assembles a game that runs
# 300 frames at room speed 60 and ends itself, plays it offscreen with the
# optimised build, and reports the time from "Entering main loop." to the
# line the game prints on its 300th frame (target 5 s +- 2 %). Medians of
# three runs.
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
import statistics, subprocess, sys, time
engine, game = sys.argv[1], sys.argv[2]
runs = []
for _ in range(3):
    p = subprocess.Popen([engine, "-game", game], stdout=subprocess.PIPE, text=True)
    start = end = None
    for line in p.stdout:
        if start is None and "Entering main loop." in line:
            start = time.monotonic()
        if end is None and line.strip() == "frame 300":
            end = time.monotonic()
    p.wait()
    if start is None or end is None:
        sys.exit(f"run failed (exit {p.returncode})")
    runs.append(end - start)
m = statistics.median(runs)
print(f"300 frames at speed 60: median {m:.3f} s over {len(runs)} runs "
      f"({', '.join(f'{r:.3f}' for r in runs)}); target 5.000 s +- 2 %: "
      f"{'within' if abs(m - 5.0) <= 0.1 else 'OUTSIDE'}")
PY
