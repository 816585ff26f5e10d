#!/usr/bin/env bash
# Times the programs of this folder, written apart from the engine's own
# benchmarks, in Dravik (each program in two encodings a compiler may emit),
# Lua 5.4 and node --jitless, and checks that every side prints the same
# result line. A side's time is the processor time of its fastest run with
# the program's rounds less that of its fastest run with none (start-up and
# set-up drop out alike), over REPEATS (default 3) turns, the sides taking
# turns within each repeat so that a change in the machine's load meets
# them all.
# Prints a table of times and ratios with their geometric means, then the
# scaling check of the parser: the same work over texts ten and a hundred
# times longer (a tenth and a hundredth of the rounds).
#
# Environment: REPEATS; ONLY (comma-separated program names); SCALE (a
# factor on every program's rounds); SKIP_BUILD=1; BEFORE (another build's
# engine, an earlier commit's, timed in the same run: the table then gives
# its times and ratios beside this tree's).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [[ "${SKIP_BUILD:-0}" != 1 ]]; then
  DRAVIK_TARGETS="dravik dravik-asm" bash "$root/scripts/build.sh" rel >/dev/null
fi
exec python3 "$here/timing.py" "$root"
