#!/usr/bin/env bash
# Times held_id_loop (game.asm): 1,000,000 game-style turns, plain and with
# one q = inst.x through an id held in a local, on the run loop's fast
# cases, on the handlers only (DRAVIK_HANDLERS_ONLY=1) and on the checked
# handlers (DRAVIK_CHECKED_ONLY=1). Each figure is the processor time the
# loop adds to a play of the same game with that loop's count set to 0 (the
# best of ROUNDS rounds, default 3; rounds alternate binaries and paths, so
# a busy spell of a shared machine falls on all of them). Every binary
# given is played in the same rounds, so a before and an after build are
# timed in one run:  run.sh old/dravik build-rel/dravik
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
asm=${ASM:-"$root/build-rel/tools/dravik-asm"}
rounds=${ROUNDS:-3}
binaries=("$@")
[[ ${#binaries[@]} -gt 0 ]] || binaries=("$root/build-rel/dravik")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The variants: both loops empty, the plain loop alone, the read loop alone.
sed -e 's/push.i 1000000 ; plain turns/push.i 0/' -e 's/push.i 1000000 ; read turns/push.i 0/' \
  "$here/game.asm" >"$work/none.asm"
sed -e 's/push.i 1000000 ; read turns/push.i 0/' "$here/game.asm" >"$work/plain.asm"
sed -e 's/push.i 1000000 ; plain turns/push.i 0/' "$here/game.asm" >"$work/read.asm"
for v in none plain read; do
  mkdir -p "$work/$v"
  "$asm" "$work/$v.asm" -o "$work/$v/data.win"
done
python3 - "$work" "$rounds" "${binaries[@]}" <<'PY'
import os, resource, subprocess, sys
work, rounds, binaries = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
modes = {"fast": {}, "handlers": {"DRAVIK_HANDLERS_ONLY": "1"}, "checked": {"DRAVIK_CHECKED_ONLY": "1"}}
best = {}
def play(binary, variant, extra):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", **extra)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run([binary, "-game", "data.win"], cwd=f"{work}/{variant}", env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)
for _ in range(rounds):
    for b in binaries:
        for mode, extra in modes.items():
            for variant in ("none", "plain", "read"):
                t = play(b, variant, extra)
                key = (b, mode, variant)
                best[key] = min(best.get(key, float("inf")), t)
print(f"{'binary':<36}{'path':<10}{'plain ms':>10}{'q = inst.x ms':>15}")
for b in binaries:
    for mode in modes:
        none = best[(b, mode, "none")]
        plain = 1000 * (best[(b, mode, "plain")] - none)
        read = 1000 * (best[(b, mode, "read")] - none)
        print(f"{b[-36:]:<36}{mode:<10}{plain:>10.0f}{read:>15.0f}")
PY
