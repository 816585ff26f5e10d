#!/usr/bin/env bash
# Six kinds of scene in the engine and in LÖVE 11.4, side by side on the same
# software renderer (one Xvfb, both pinned to the same processors): the
# scenes of make_scenes.py (assembled with the project's assembler) and their
# twins in love/scenes/main.lua. Each round runs every scene on both sides one
# after the other, the side that goes first alternating between rounds; each
# side's best round counts. ENGINE_BEFORE=path/to/another/dravik adds that
# executable as a third side (figures before and after a change in one run).
#
# First each side saves its 30th frame of each scene, and the script prints
# how far the engine's frame is from LÖVE's (mean difference per channel, and
# the share of pixels differing by more than 48 in a channel): the two draw the
# same picture, though not to the pixel (text rasterisers, filtering rounding,
# particle randomness differ).
#
# Printed per scene: frames per second of each side, engine / LÖVE, and the
# processor time per frame split into the main thread and the others (the
# renderer's rasteriser threads), read from /proc over the measured frames.
#
#   bash bench/graphics/run_scenes.sh [build dir, default build-rel] [scene ...]
#
# ROUNDS (default 3), CPUS (default 0-3; LP_NUM_THREADS defaults to their
# number). The Debian packages "love", "xvfb" and "fonts-dejavu-core" are
# installed with apt-get when missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build-rel}" && pwd)"
shift || true
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(0 1 2 3 4 5)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

missing=()
command -v love >/dev/null || missing+=(love)
command -v Xvfb >/dev/null || missing+=(xvfb)
[ -f "$font" ] || missing+=(fonts-dejavu-core)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y "${missing[@]}" >/dev/null || { apt-get update >/dev/null && apt-get install -y "${missing[@]}" >/dev/null; }
fi

asm="$build/tools/dravik-asm"
[ -x "$asm" ] || asm="$(find "$build" -name dravik-asm -type f -perm -u+x | head -1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/ball.png" "$font" "$work/"
python3 "$here/make_scenes.py" "$work"
"$asm" "$work/scenes_game.asm" -o "$work/data.win"
mkdir "$work/love"
cp "$here/love/scenes/main.lua" "$here/love/conf.lua" "$work/ball.png" "$work/tiles.png" "$font" "$work/love/"

exec python3 - "$work" "$build/dravik" "${ENGINE_BEFORE:-}" "${ROUNDS:-3}" "${CPUS:-0-3}" "${scenes[@]}" <<'PY'
import os, re, socket, struct, subprocess, sys, time, zlib

work, engine, before, rounds, cpus = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
scenes = [int(s) for s in sys.argv[6:]]
names = ["2,000 sprites rotated, scaled, tinted, filtered", "250 lines of TrueType text, coloured",
         "100x75 tile layer of 8x8 tiles + 500 sprites", "6,000 primitives", "30,000 particles",
         "200 sprites into a surface, drawn x2"]
ticks = os.sysconf("SC_CLK_TCK")
save_area = os.path.join(os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share"), "scenes_bench")
sides = ["engine", "love"] + (["before"] if before else [])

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

def command(side, scene, save):
    if side == "love":
        return ["love", f"{work}/love", str(scene), save]
    return [engine if side == "engine" else before, "-game", f"{work}/data.win", "-scene", str(scene), save]

def run(side, scene):
    p = subprocess.Popen(["taskset", "-c", cpus] + command(side, scene, "-"), env=env, cwd=work,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    result, start = None, None
    for line in p.stdout:
        if line.startswith("clock started"):
            start = thread_times(p.pid)
        m = re.match(r"scene \d+: fps ([\d.]+) frames (\d+)", line)
        if m and start:
            end = thread_times(p.pid)
            frames = int(m[2])
            result = (float(m[1]), 1000 * (end[0] - start[0]) / frames, 1000 * (end[1] - start[1]) / frames)
    p.wait()
    print(f"{side} scene {scene}: " + ("failed" if not result else
          "fps %.2f, ms per frame: main %.2f, others %.2f" % result), file=sys.stderr)
    return result

def read_png(path):
    data = open(path, "rb").read()
    pos, idat, w, palette = 8, b"", 0, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if ctype not in (2, 3, 6) or (depth != 8 and ctype != 3):
                return None
            channels = {2: 3, 3: 1, 6: 4}[ctype]
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    # Palette images may pack 1, 2 or 4 bits a pixel.
    stride = w * channels if depth == 8 else (w * depth + 7) // 8
    raw, rows, prev = zlib.decompress(idat), [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if ctype == 3:
            per = 8 // depth
            index = [(line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1) for x in range(w)]
            rows.append(b"".join(palette[3 * i:3 * i + 3] for i in index))
        else:
            rows.append(bytes(line[j] for j in range(stride) if j % channels < 3))
        prev = line
    return w, h, rows

def compare(scene):
    paths = {}
    for side in ("engine", "love"):
        name = f"scene{scene}_{side}.png"
        paths[side] = f"{work}/{name}"
        # The engine writes a game's files into its save area: the name only.
        subprocess.run(["taskset", "-c", cpus] + command(side, scene, name if side == "engine" else paths[side]),
                       env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        saved = os.path.join(save_area, name)
        if side == "engine" and os.path.exists(saved):
            os.replace(saved, paths[side])
    if not all(os.path.exists(p) for p in paths.values()):
        return "no frame saved"
    images = [read_png(paths[side]) for side in ("engine", "love")]
    if None in images:
        return "a saved frame is in a form this script does not read"
    (w, h, a), (w2, h2, b) = images
    if (w, h) != (w2, h2):
        return f"sizes differ: {w}x{h} and {w2}x{h2}"
    total = far = 0
    for ra, rb in zip(a, b):
        for i in range(0, len(ra), 3):
            d = [abs(ra[i + k] - rb[i + k]) for k in range(3)]
            total += sum(d)
            far += max(d) > 48
    return f"mean difference {total / (3 * w * h):.2f} a channel, {100 * far / (w * h):.1f} % of pixels far apart"

best = {}
try:
    for scene in scenes:
        print(f"scene {scene} frames compared, engine and LÖVE: {compare(scene)}")
    for round in range(rounds):
        for scene in scenes:
            order = sides if round % 2 == 0 else list(reversed(sides))
            for side in order:
                r = run(side, scene)
                if r:
                    old = best.get((side, scene))
                    best[(side, scene)] = (max(r[0], old[0]), min(r[1], old[1]), min(r[2], old[2])) if old else r
finally:
    xvfb.terminate()

print(f"processors {cpus}, rasteriser threads {env['LP_NUM_THREADS']}; best of {rounds}")
print("processor ms per frame: main + others (the renderer's threads)")
for scene in scenes:
    e, l, b = best.get(("engine", scene)), best.get(("love", scene)), best.get(("before", scene))
    print(f"{scene} {names[scene]}")
    for label, r in (("engine", e), ("before", b), ("LÖVE", l)):
        if r:
            ratio = f"{r[0] / l[0]:5.2f}x LÖVE" if l and label != "LÖVE" else ""
            print(f"    {label:<7}{r[0]:9.1f} fps {ratio:>11}   {r[1]:6.2f} + {r[2]:6.2f} ms")
PY
