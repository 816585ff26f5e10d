#!/usr/bin/env bash
# Builds the optimised engine and assembler and runs the everyday programs
# in Dravik, Lua 5.4 and node --jitless (its interpreter alone), each game in
# two encodings (encode.py: named and keyed):
#   textparse  a text read position by position with charCodeAt and cut with
#              substring, ASCII and UTF-8, at two sizes ten times apart (the
#              larger with a tenth of the rounds: equal times mean linear)
#   utf8split  string_char_at / string_copy / string_length / string_pos
#              splitting of a UTF-8 text, by position and by cutting the rest
#   listsort   ds_list_sort of 20,000 reals, ascending and descending
#   dsmap      ds_map_set / ds_map_find_value with 1,000 string keys
#   withblocks with-blocks over eight instances
#   keyread    string keys read from an array into a local
#   selfcall   method calls working on this, and on this kept in a local
# Every side runs each program with its rounds and with none; its time is
# the processor time of the first less that of the second (start-up and
# set-up drop out alike), the best of REPEATS repeats (default 3), the sides
# alternating within each repeat. Every side must print the same result.
#
# Environment: REPEATS; ONLY (program name prefixes, comma-separated); SCALE (a factor on every
# program's rounds); SKIP_BUILD=1; BASE (a second engine, e.g. one built
# from an earlier commit: it runs alternately with this one as "base",
# and the table gives its time and this engine's ratio to it);
# CALLGRIND=1 (also counts the instructions of each Dravik game's rounds
# with valgrind --tool=callgrind, at ROUNDS_CG rounds, default 1).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ "${SKIP_BUILD:-0}" != 1 ]]; then
  DRAVIK_TARGETS="dravik dravik-asm" bash "$root/scripts/build.sh" rel >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$root" "$work" <<'PY'
import math, os, re, subprocess, sys
root, work = sys.argv[1], sys.argv[2]
here = os.path.join(root, "bench", "everyday")
engine = os.path.join(root, "build-rel", "dravik")
base = os.environ.get("BASE", "")
assembler = os.path.join(root, "build-rel", "tools", "dravik-asm")
repeats = int(os.environ.get("REPEATS", "3"))
scale = float(os.environ.get("SCALE", "1"))
only = os.environ.get("ONLY", "")
callgrind = os.environ.get("CALLGRIND", "0") == "1"
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

# name, source, rounds, substitutions, Lua and node arguments after ROUNDS.
programs = [
    ("textparse_ascii_14k", "textparse", 100, {"PIECES": "2000", "PREFIX": "ab="}, ["2000", "ab="]),
    ("textparse_ascii_140k", "textparse", 10, {"PIECES": "20000", "PREFIX": "ab="}, ["20000", "ab="]),
    ("textparse_utf8_14k", "textparse", 100, {"PIECES": "2000", "PREFIX": "éü="}, ["2000", "éü="]),
    ("textparse_utf8_140k", "textparse", 10, {"PIECES": "20000", "PREFIX": "éü="}, ["20000", "éü="]),
    ("utf8split", "utf8split", 10, {"PIECES": "2000"}, ["2000"]),
    ("listsort", "listsort", 5, {}, []),
    ("dsmap", "dsmap", 10, {}, []),
    ("withblocks", "withblocks", 20, {}, []),
    ("keyread", "keyread", 10, {}, []),
    ("selfcall_this", "selfcall", 5, {"METHOD": "bump"}, ["bump"]),
    ("selfcall_local", "selfcall", 5, {"METHOD": "bumpSelf"}, ["bumpSelf"]),
]
if only:
    programs = [p for p in programs if any(p[0].startswith(o) for o in only.split(","))]

def run(args, cwd=None):
    """Processor seconds and the output of one run."""
    child = subprocess.Popen(args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{args} failed")
    return usage.ru_utime + usage.ru_stime, out

def result_line(out, word):
    lines = [l.strip() for l in out.splitlines() if l.strip().startswith(word)]
    return lines[-1] if lines else "<no result>"

def instructions(game_dir, binary):
    out = os.path.join(game_dir, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", binary, "-game", "data.win",
                    "-noerrors"], cwd=game_dir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    text = open(out).read()
    m = re.search(r"^summary:\s*(\d+)", text, re.M) or re.search(r"^totals:\s*(\d+)", text, re.M)
    return int(m.group(1)) if m else 0

engines = {"dravik": engine}
if base:
    engines["base"] = base
rows = []
for name, src, rounds, subs, extra in programs:
    rounds = max(1, int(rounds * scale))
    sides, dirs = {}, {}
    for enc in ("named", "keyed"):
        for r in (0, rounds, int(os.environ.get("ROUNDS_CG", "1"))):
            d = os.path.join(work, f"{name}_{enc}_{r}")
            if os.path.isdir(d):
                continue
            os.makedirs(d)
            text = subprocess.run([sys.executable, os.path.join(here, "encode.py"), os.path.join(here, src + ".src"),
                                   enc, str(r)] + [f"{k}={v}" for k, v in subs.items()],
                                  capture_output=True, text=True, check=True).stdout
            with open(os.path.join(d, "game.asm"), "w") as f:
                f.write(text)
            subprocess.run([assembler, os.path.join(d, "game.asm"), "-o", os.path.join(d, "data.win")], check=True)
        for side, binary in engines.items():
            sides[f"{side} {enc}"] = lambda r, n=name, e=enc, b=binary: run(
                [b, "-game", "data.win", "-noerrors"], os.path.join(work, f"{n}_{e}_{r}"))
            dirs[f"{side} {enc}"] = (binary, enc)
    sides["lua"] = lambda r, f=os.path.join(here, src + ".lua"), a=extra: run(["lua5.4", f, str(r)] + a)
    sides["node"] = lambda r, f=os.path.join(here, src + ".js"), a=extra: run(["node", "--jitless", f, str(r)] + a)
    best, results = {}, {}
    word = src
    for _ in range(repeats):
        for side, go in sides.items():
            t0, _ = go(0)
            t1, out = go(rounds)
            if t1 > t0:
                best[side] = min(t1 - t0, best.get(side, t1 - t0))
            results[side] = result_line(out, word)
    if len(set(results.values())) != 1:
        print(f"{name}: the sides disagree: {results}")
    counts = {}
    if callgrind:
        r_cg = int(os.environ.get("ROUNDS_CG", "1"))
        for side, (binary, enc) in dirs.items():
            full = instructions(os.path.join(work, f"{name}_{enc}_{r_cg}"), binary)
            none = instructions(os.path.join(work, f"{name}_{enc}_0"), binary)
            counts[side] = (full - none) / r_cg
    for enc in ("named", "keyed"):
        side = "dravik " + enc
        if any(s not in best for s in (side, "lua", "node")):
            print(f"{name}/{enc}: too short to time at this scale")
            continue
        b = best.get("base " + enc)
        rows.append((f"{name}/{enc}", best[side], b, best["lua"], best["node"], counts.get(side), counts.get("base " + enc)))
    print(f"{name}: {results.get('lua')}", flush=True)

print()
head = f"{'program':<28}{'dravik s':>9}{'base s':>9}{'lua s':>8}{'node s':>8}{'/lua':>7}{'/node':>7}{'/base':>7}"
if callgrind:
    head += f"{'Minstr/round':>14}{'base Minstr':>13}"
print(head)
for n, d, b, l, j, c, cb in rows:
    line = f"{n:<28}{d:>9.3f}{(b if b else float('nan')):>9.3f}{l:>8.3f}{j:>8.3f}{d / l:>7.2f}{d / j:>7.2f}"
    line += f"{(d / b if b else float('nan')):>7.2f}"
    if callgrind:
        line += f"{(c or 0) / 1e6:>14.1f}{(cb or 0) / 1e6:>13.1f}"
    print(line)
if rows:
    gl = math.exp(sum(math.log(r[1] / r[3]) for r in rows) / len(rows))
    gj = math.exp(sum(math.log(r[1] / r[4]) for r in rows) / len(rows))
    print(f"{'geometric mean':<28}{'':>34}{gl:>7.2f}{gj:>7.2f}")
PY
