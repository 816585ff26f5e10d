#!/usr/bin/env bash
# Builds the optimised engine and assembler and runs the object-model
# benchmarks in Dravik, Lua 5.4 and node --jitless (its interpreter alone):
#   objects    property get/set, method calls and closure calls over 10,000
#              objects (objects.asm / .lua / .js)
#   corpus/    four programs written apart from the engine's fast paths,
#              each in two encodings a compiler may emit (encode.py):
#              particles, list, arrays, strings
# Every side runs each program with its rounds and with none; its time is
# the processor time of the first less that of the second (start-up and
# set-up drop out alike), the best of REPEATS repeats (default 5), the sides
# alternating within each repeat. Peak memory is the resident peak of the
# run with its rounds. Prints each program's times, ratios and memory, and
# the geometric means of the ratios. Every side must print the same result.
#
# Environment: REPEATS; ONLY (a program name, e.g. ONLY=list); SCALE (a
# factor on every program's rounds); SKIP_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ "${SKIP_BUILD:-0}" != 1 ]]; then
  DRAVIK_TARGETS="dravik dravik-asm" bash "$root/scripts/build.sh" rel >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$root" "$work" <<'PY'
import math, os, subprocess, sys
root, work = sys.argv[1], sys.argv[2]
bench = os.path.join(root, "bench", "object_runtime")
corpus = os.path.join(bench, "corpus")
engine = os.path.join(root, "build-rel", "dravik")
assembler = os.path.join(root, "build-rel", "tools", "dravik-asm")
repeats = int(os.environ.get("REPEATS", "5"))
scale = float(os.environ.get("SCALE", "1"))
only = os.environ.get("ONLY", "")
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

# name, rounds, Dravik games (encoding -> source maker), Lua and JS twins.
# Each program's rounds take Lua at least about 0.4 s: the engine's start-up
# varies by about 0.1 s between runs, and a shorter program times that.
programs = [
    ("objects", 1000, {"bench": lambda r: open(os.path.join(bench, "objects.asm")).read().replace("PASSES", str(r))},
     os.path.join(bench, "objects.lua"), os.path.join(bench, "objects.js")),
]
for name, rounds in (("particles", 1000), ("list", 50), ("arrays", 5), ("strings", 5)):
    src = os.path.join(corpus, name + ".src")
    makers = {enc: (lambda r, s=src, e=enc: subprocess.run(
        [sys.executable, os.path.join(corpus, "encode.py"), s, e, str(r)],
        capture_output=True, text=True, check=True).stdout) for enc in ("named", "keyed")}
    programs.append((name, rounds, makers, os.path.join(corpus, name + ".lua"), os.path.join(corpus, name + ".js")))
if only:
    programs = [p for p in programs if p[0] == only]

def run(args, cwd=None):
    """Processor seconds, peak resident kilobytes and the output of one run."""
    child = subprocess.Popen(args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit(f"{args} failed with {child.returncode}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out

def result_line(out, name):
    # The program's result line (the engine prints other lines too).
    lines = [l.strip() for l in out.splitlines() if l.strip().startswith(name)]
    return lines[-1] if lines else "<no result>"

rows = []
for name, rounds, makers, lua, js in programs:
    rounds = max(1, int(rounds * scale))
    sides = {}
    for enc, make in makers.items():
        for r in (0, rounds):
            d = os.path.join(work, f"{name}_{enc}_{r}")
            os.makedirs(d, exist_ok=True)
            with open(os.path.join(d, "game.asm"), "w") as f:
                f.write(make(r))
            subprocess.run([assembler, os.path.join(d, "game.asm"), "-o", os.path.join(d, "data.win")], check=True)
        sides["dravik " + enc] = lambda r, n=name, e=enc: run(
            [engine, "-game", "data.win", "-noerrors"], os.path.join(work, f"{n}_{e}_{r}"))
    sides["lua"] = lambda r, f=lua: run(["lua5.4", f, str(r)])
    sides["node"] = lambda r, f=js: run(["node", "--jitless", f, str(r)])
    best, peak, results = {}, {}, {}
    for _ in range(repeats):
        for side, go in sides.items():
            base, _, _ = go(0)
            full, rss, out = go(rounds)
            # A run with its rounds no slower than the one without measured
            # nothing but noise (a scale too small): it gives no time.
            if full > base:
                t = full - base
                best[side] = min(t, best.get(side, t))
            peak[side] = max(rss, peak.get(side, 0))
            results[side] = result_line(out, name)
    if len(set(results.values())) != 1:
        print(f"{name}: the sides disagree: {results}")
    for enc in makers:
        side = "dravik " + enc
        if any(s not in best for s in (side, "lua", "node")):
            print(f"{name}/{enc}: too short to time at this scale (left out of the means)")
            continue
        rows.append((f"{name}/{enc}", best[side], best["lua"], best["node"], peak[side], peak["lua"], peak["node"]))
    print(f"{name}: {results['lua']}", flush=True)

print()
print(f"{'program':<18}{'dravik s':>9}{'lua s':>8}{'node s':>8}{'/lua':>7}{'/node':>7}"
      f"{'dravik MB':>11}{'lua MB':>8}{'node MB':>9}")
for n, d, l, j, dm, lm, jm in rows:
    print(f"{n:<18}{d:>9.3f}{l:>8.3f}{j:>8.3f}{d / l:>7.2f}{d / j:>7.2f}{dm / 1024:>11.1f}{lm / 1024:>8.1f}{jm / 1024:>9.1f}")
if rows:
    gl = math.exp(sum(math.log(r[1] / r[2]) for r in rows) / len(rows))
    gj = math.exp(sum(math.log(r[1] / r[3]) for r in rows) / len(rows))
    print(f"{'geometric mean':<18}{'':>25}{gl:>7.2f}{gj:>7.2f}")
PY
