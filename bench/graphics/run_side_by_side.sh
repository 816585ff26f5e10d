#!/usr/bin/env bash
# The sprite scene in the engine and in LÖVE, side by side on the same
# renderer: N moving 32 x 32 sprites in an 800 x 600 window (sprites_game.asm,
# made by the assembler, and love/main.lua), both under one Xvfb and so both
# on Mesa's software renderer through GLX. Each round runs every case of both
# sides one after the other, the side that goes first alternating between
# rounds, so a busy spell of a shared machine falls on both; each side's best
# round counts.
#
# Printed: frames per second of each side and the ratio engine / LÖVE, for the
# moving scene and for a fixed one (nothing moves, no per-instance code), with
# the processor time per frame of each side split into its main thread and
# the renderer's rasteriser threads (read from /proc over the measured
# frames; on a busy machine the fairer measure of work). Then the engine
# alone with drawing off (the step events) and with its sprites outside the
# view (step events and draw-event dispatch, nothing drawn), and the
# processor time per frame and per instance each part adds. Last, the fixed
# scene with the application surface switched off beside it and LÖVE's: the
# share of the frame the surface's own pass onto the window takes.
#
#   bash bench/graphics/run_side_by_side.sh [build dir, default build-rel] [N ...]
#
# ROUNDS (default 3) rounds; CPUS (default 0-3) pins both sides to the same
# processors with taskset, and LP_NUM_THREADS (default: the number of those
# processors) gives both renderers the same rasteriser threads. The Debian
# packages "love" and "xvfb" are installed with apt-get when missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build-rel}"
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 10000 50000)

missing=()
command -v love >/dev/null || missing+=(love)
command -v Xvfb >/dev/null || missing+=(xvfb)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y "${missing[@]}" >/dev/null || { apt-get update >/dev/null && apt-get install -y "${missing[@]}" >/dev/null; }
fi

asm="$build/tools/dravik-asm"
[ -x "$asm" ] || asm="$(find "$build" -name dravik-asm -type f -perm -u+x | head -1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$asm" "$here/sprites_game.asm" -o "$work/data.win"
mkdir "$work/love"
cp "$here/love/main.lua" "$here/love/conf.lua" "$here/ball.png" "$work/love/"

exec python3 - "$work" "$build/dravik" "${ROUNDS:-3}" "${CPUS:-0-3}" "${counts[@]}" <<'PY'
import os, re, socket, subprocess, sys, time

work, engine, rounds, cpus = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
counts = [int(n) for n in sys.argv[5:]]
ticks = os.sysconf("SC_CLK_TCK")

# One X server for both sides; -displayfd hands back a free display number.
# On a shared machine a server now and then goes away at start (another one
# took its number): it counts only once it has stayed up and takes
# connections, and a run that fails with the server gone gets a new one.
def takes_connections(server, number):
    if server.poll() is not None:
        return False
    try:
        with socket.socket(socket.AF_UNIX) as s:
            s.connect(f"/tmp/.X11-unix/X{number}")
        return True
    except OSError:
        return False

def start_x():
    for attempt in range(10):
        rfd, wfd = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                  pass_fds=[wfd], stderr=subprocess.DEVNULL)
        os.close(wfd)
        number = os.read(rfd, 64).decode().split()
        os.close(rfd)
        time.sleep(0.5)
        if number and takes_connections(server, number[0]):
            return server, number[0]
        server.terminate()
        server.wait()
    sys.exit("Xvfb did not start")

xvfb, display = start_x()
threads = int(subprocess.check_output(["taskset", "-c", cpus, "nproc"]))
env = dict(os.environ, DISPLAY=":" + display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11",
           LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", str(threads)))

def thread_times(pid):
    """Processor seconds of the main thread and of all the others."""
    main = rest = 0.0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            fields = open(f"/proc/{pid}/task/{tid}/stat").read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        t = (int(fields[11]) + int(fields[12])) / ticks
        if int(tid) == pid:
            main += t
        else:
            rest += t
    return main, rest

def run(side, n, mode, retried=False):
    if side == "engine":
        cmd = [engine, "-game", f"{work}/data.win", "-sprites", str(n), str(mode)]
    else:
        cmd = ["love", f"{work}/love", str(n)] + (["fixed"] if mode == 3 else [])
    p = subprocess.Popen(["taskset", "-c", cpus] + cmd, env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    result, start = None, None
    for line in p.stdout:
        if line.startswith("renderer "):
            run.renderer = line.split(" ", 1)[1].strip()
        if line.startswith("clock started"):
            start = thread_times(p.pid)
        m = re.match(r"sprites \d+ mode \d+: fps ([\d.]+) frames (\d+)", line)
        if m and start:
            end = thread_times(p.pid)
            frames = int(m[2])
            result = (float(m[1]), 1000 * (end[0] - start[0]) / frames, 1000 * (end[1] - start[1]) / frames)
    p.wait()
    global xvfb
    if not result and not retried and not takes_connections(xvfb, env["DISPLAY"][1:]):
        xvfb.terminate()
        xvfb, number = start_x()
        env["DISPLAY"] = ":" + number
        return run(side, n, mode, True)
    print(f"{side} {n} mode {mode}: " + ("failed" if not result else
          "fps %.2f, ms per frame: main %.2f, rasteriser %.2f" % result), file=sys.stderr)
    return result
run.renderer = "?"

best = {}
def keep(key, r):
    if r:
        old = best.get(key)
        best[key] = (max(r[0], old[0]), min(r[1], old[1]), min(r[2], old[2])) if old else r

try:
    for round in range(rounds):
        for n in counts:
            order = [("engine", 0), ("love", 0), ("engine", 3), ("love", 3)]
            if round % 2:
                order = [("love", 0), ("engine", 0), ("love", 3), ("engine", 3)]
            for side, mode in order + [("engine", 1), ("engine", 2), ("engine", 4)]:
                keep((side, n, mode), run(side, n, mode))
finally:
    xvfb.terminate()

print(f"renderer {run.renderer}; processors {cpus}, rasteriser threads {env['LP_NUM_THREADS']}; best of {rounds}")
print()
print(f"{'sprites':>8} {'scene':<7}{'engine fps':>11}{'LÖVE fps':>10}{'ratio':>7}"
      f"   processor ms per frame, main + rasteriser: engine, LÖVE")
for n in counts:
    for mode, scene in ((0, "moving"), (3, "fixed")):
        e, l = best.get(("engine", n, mode)), best.get(("love", n, mode))
        if e and l:
            print(f"{n:>8} {scene:<7}{e[0]:>11.2f}{l[0]:>10.2f}{e[0] / l[0]:>7.2f}"
                  f"   {e[1]:7.2f} + {e[2]:7.2f}, {l[1]:7.2f} + {l[2]:7.2f}")
print()
print("engine alone: processor ms per frame (ns per instance) each part adds, from the best of each case:")
print("step events = main thread with drawing off; draw events and frame = whole process with the sprites")
print("culled, less the step events; sprites drawn = whole process with the sprites drawn, less the culled case")
print(f"{'sprites':>8}{'step events':>22}{'draw events, frame':>22}{'sprites drawn':>22}")
for n in counts:
    full, off, culled = (best.get(("engine", n, m)) for m in (0, 1, 2))
    if not (full and off and culled):
        continue
    step = off[1]
    dispatch = culled[1] + culled[2] - step
    drawing = full[1] + full[2] - (culled[1] + culled[2])
    cell = lambda ms: f"{ms:8.3f} ({ms * 1e6 / n:7.0f})"
    print(f"{n:>8}{cell(step):>22}{cell(dispatch):>22}{cell(drawing):>22}")
print()
print("the fixed scene with and without the application surface: fps, processor ms per frame main + rasteriser")
print(f"{'sprites':>8}{'engine, surface':>32}{'engine, no surface':>32}{'LÖVE':>32}")
for n in counts:
    rows = [best.get(k) for k in (("engine", n, 3), ("engine", n, 4), ("love", n, 3))]
    if all(rows):
        print(f"{n:>8}" + "".join(f"{r[0]:>10.2f}{r[1]:>10.2f} +{r[2]:>10.2f}" for r in rows))
PY
