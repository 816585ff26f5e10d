#!/usr/bin/env bash
# Builds the optimised engine and assembler, runs the object benchmark
# (property get/set, method calls and closure calls over 10,000 objects) in
# Dravik, Lua 5.4 and node --jitless (its interpreter alone), and prints the
# time ratios (the best of ROUNDS rounds, default 5, on every side).
# Dravik's time is the processor time of a run with PASSES passes less that
# of a run with none (start-up and building the objects).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
passes=${PASSES:-50}
if [[ "${SKIP_BUILD:-0}" != 1 ]]; then
  DRAVIK_TARGETS="dravik dravik-asm" bash "$root/scripts/build.sh" rel >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 0 "$passes"; do
  mkdir -p "$work/p$n"
  sed "s/PASSES/$n/" "$root/bench/object_runtime/objects.asm" >"$work/p$n/game.asm"
  "$root/build-rel/tools/dravik-asm" "$work/p$n/game.asm" -o "$work/p$n/data.win"
done
python3 - "$root" "$work" "$passes" "${ROUNDS:-5}" <<'PY'
import os, resource, subprocess, sys
root, work, passes, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
def cpu_of(args, cwd):
    # Processor time of the child.
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(args, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
def inner(args):
    return float(subprocess.run(args, capture_output=True, text=True, check=True).stdout.split()[1])
engine = os.path.join(root, "build-rel", "dravik")
runs = {
    "base": lambda: cpu_of([engine, "-game", "data.win", "-noerrors"], os.path.join(work, "p0")),
    "full": lambda: cpu_of([engine, "-game", "data.win", "-noerrors"], os.path.join(work, "p" + passes)),
    "lua": lambda: inner(["lua5.4", os.path.join(root, "bench/object_runtime/objects.lua"), passes]),
    "node": lambda: inner(["node", "--jitless", os.path.join(root, "bench/object_runtime/objects.js"), passes]),
}
# The best of each over the rounds; every round runs all four, so a slow
# spell of a shared machine falls on every side rather than on one.
best = {}
for _ in range(rounds):
    for name, run in runs.items():
        t = run()
        best[name] = min(t, best.get(name, t))
dravik = max(best["full"] - best["base"], 1e-6)
lua, node = best["lua"], best["node"]
print(f"{'program':<10}{'dravik s':>10}{'lua s':>10}{'node s':>10}{'dravik/lua':>12}{'dravik/node':>13}")
print(f"{'objects':<10}{dravik:>10.4f}{lua:>10.4f}{node:>10.4f}{dravik / lua:>12.2f}{dravik / node:>13.2f}")
PY
