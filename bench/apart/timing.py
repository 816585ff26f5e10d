#!/usr/bin/env python3
"""The timing loop of run.sh (see there): timing.py ROOT."""
import math
import os
import subprocess
import sys
import tempfile

root = sys.argv[1]
here = os.path.join(root, "bench", "apart")
engine = os.path.join(root, "build-rel", "dravik")
# BEFORE: another build of the engine (an earlier commit's) timed in the
# same run as a side of its own, taking its turn with the others.
before = os.environ.get("BEFORE", "")
assembler = os.path.join(root, "build-rel", "tools", "dravik-asm")
repeats = int(os.environ.get("REPEATS", "3"))
scale = float(os.environ.get("SCALE", "1"))
only = [n for n in os.environ.get("ONLY", "").split(",") if n]
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

# name, rounds, encodings, object model (a node twin is then required too),
# extra substitutions. Rounds give Lua about 0.3 s or more.
ASCII = "alpha|beta|gamma|delta|epsilon|zeta|eta|"
UTF8 = "\u00e4pfel|gr\u00f6\u00dfe|\u65e5\u672c\u8a9e|\u03bd\u03b1\u03b9|\u0451\u0436\u0438\u043a|caf\u00e9|\u03c9\u03bc\u03ad\u03b3\u03b1|"
PROGRAMS = [
    ("nbody", "nbody", 160000, ("int", "real"), {}),
    ("dsmap", "dsmap", 3200, ("int", "real"), {}),
    ("sorting", "sorting", 160, ("int", "real"), {}),
    ("split_ascii", "split", 320, ("charat", "ordat"), {"WORDS": ASCII}),
    ("split_utf8", "split", 320, ("charat", "ordat"), {"WORDS": UTF8}),
    ("grid", "grid", 100, ("int", "real"), {}),
    ("tree", "tree", 150, ("named", "keyed"), {}),
    ("parse", "parse", 400, ("charcode", "charat"), {"SIZE": "200"}),
    ("shapes", "shapes", 1200, ("named", "keyed"), {}),
]


def run(args, cwd=None):
    """Processor seconds and the output of one run."""
    child = subprocess.Popen(args, cwd=cwd, env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{args} failed")
    return usage.ru_utime + usage.ru_stime, out


def result(out, name):
    lines = [l.strip() for l in out.splitlines() if l.strip().startswith(name + " ")]
    return lines[-1] if lines else "<no result>"


def sides_of(work, label, name, rounds, encodings, subs):
    """Each side: a function of the rounds giving (seconds, output)."""
    sides = {}
    # A text substitution goes into the game source as a string literal.
    extra = [f"{k}={v}" if v.isdigit() else f'{k}="{v}"' for k, v in subs.items()]
    tag = label + "_" + "_".join(v for v in subs.values() if v.isdigit())
    for enc in encodings:
        for r in (0, rounds):
            d = os.path.join(work, f"{tag}_{enc}_{r}")
            os.makedirs(d, exist_ok=True)
            text = subprocess.run([sys.executable, os.path.join(here, "forms.py"),
                                   os.path.join(here, name + ".src"), enc, str(r)] + extra,
                                  capture_output=True, text=True, check=True).stdout
            with open(os.path.join(d, "game.asm"), "w") as f:
                f.write(text)
            subprocess.run([assembler, os.path.join(d, "game.asm"), "-o",
                            os.path.join(d, "data.win")], check=True)
        sides["dravik " + enc] = lambda r, e=enc: run(
            [engine, "-game", "data.win", "-noerrors"],
            os.path.join(work, f"{tag}_{e}_{r}"))
        if before:
            sides["before " + enc] = lambda r, e=enc: run(
                [before, "-game", "data.win", "-noerrors"],
                os.path.join(work, f"{tag}_{e}_{r}"))
    args = [str(v) for v in subs.values()]
    sides["lua"] = lambda r: run(["lua5.4", os.path.join(here, name + ".lua"), str(r)] + args)
    sides["node"] = lambda r: run(["node", "--jitless", os.path.join(here, name + ".js"), str(r)] + args)
    return sides


def measure(sides, name, rounds):
    fastest_base, fastest_full, results = {}, {}, {}
    # A first run of each side warms the caches it reads at start-up (the
    # first engine run after a while pays the graphics driver's start).
    for go in sides.values():
        go(0)
    for _ in range(repeats):
        for side, go in sides.items():
            base, _ = go(0)
            full, out = go(rounds)
            fastest_base[side] = min(base, fastest_base.get(side, base))
            fastest_full[side] = min(full, fastest_full.get(side, full))
            results[side] = result(out, name)
    # The fastest run with rounds less the fastest without: each minimum is
    # the run least disturbed by the machine. The smallest of the repeats'
    # differences would instead favour a repeat whose start-up happened to
    # be slow, and the engine's start-up (the graphics driver's) is longer
    # than some programs' work, so identical engines differed by half.
    best = {side: fastest_full[side] - fastest_base[side]
            for side in sides if fastest_full[side] > fastest_base[side]}
    if len(set(results.values())) != 1:
        print(f"{name}: the sides disagree: {results}", flush=True)
    return best, results


def main():
    load = os.getloadavg()[0]
    rows = []
    with tempfile.TemporaryDirectory() as work:
        for label, name, rounds, encodings, subs in PROGRAMS:
            if only and label not in only:
                continue
            rounds = max(1, int(rounds * scale))
            sides = sides_of(work, label, name, rounds, encodings, subs)
            best, results = measure(sides, name, rounds)
            print(f"{label}: {results['lua']}", flush=True)
            for enc in encodings:
                side = "dravik " + enc
                if any(s not in best for s in (side, "lua", "node")):
                    print(f"{label}/{enc}: too short to time (left out)")
                    continue
                rows.append((f"{label}/{enc}", best[side], best["lua"], best["node"], best.get("before " + enc)))
        print()
        print(f"load average at the start: {load:.1f}, at the end: {os.getloadavg()[0]:.1f}")
        if before:
            rows = [r for r in rows if r[4]]
            print(f"| program | before ms | engine ms | Lua ms | node ms | before /Lua | /Lua | before /node | /node |")
            print(f"|---|---|---|---|---|---|---|---|---|")
            for n, d, l, j, b in rows:
                print(f"| {n} | {b * 1000:.0f} | {d * 1000:.0f} | {l * 1000:.0f} | {j * 1000:.0f} | "
                      f"{b / l:.2f} | {d / l:.2f} | {b / j:.2f} | {d / j:.2f} |")
        else:
            print(f"| program | engine ms | Lua ms | node ms | /Lua | /node |")
            print(f"|---|---|---|---|---|---|")
            for n, d, l, j, _ in rows:
                print(f"| {n} | {d * 1000:.0f} | {l * 1000:.0f} | {j * 1000:.0f} | {d / l:.2f} | {d / j:.2f} |")
        if rows:
            def mean(a, b):
                return math.exp(sum(math.log(r[a] / r[b]) for r in rows) / len(rows))
            if before:
                print(f"| geometric mean | | | | | {mean(4, 2):.2f} | {mean(1, 2):.2f} | {mean(4, 3):.2f} | "
                      f"{mean(1, 3):.2f} |")
            else:
                print(f"| geometric mean | | | | {mean(1, 2):.2f} | {mean(1, 3):.2f} |")
        # Scaling: the parser over texts ten and a hundred times longer, with
        # a tenth and a hundredth of the rounds: the same work.
        if not only or "parse" in only:
            print()
            print("| parse, text size | rounds | engine charcode ms | engine charat ms | Lua ms |")
            print("|---|---|---|---|---|")
            for size, rounds in (("200", 400), ("2000", 40), ("20000", 4)):
                rounds = max(1, int(rounds * scale))
                sides = sides_of(work, "parse", "parse", rounds, ("charcode", "charat"), {"SIZE": size})
                for side in ["node"] + [s for s in sides if s.startswith("before ")]:
                    del sides[side]
                best, _ = measure(sides, "parse", rounds)
                print(f"| {size} records | {rounds} | {best.get('dravik charcode', 0) * 1000:.0f} | "
                      f"{best.get('dravik charat', 0) * 1000:.0f} | {best.get('lua', 0) * 1000:.0f} |", flush=True)


main()
