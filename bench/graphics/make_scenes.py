#!/usr/bin/env python3
# Writes the engine side of the scenes benchmark into the folder given:
# scenes_game.asm (for the project's assembler) and tiles.png, its tile set.
#   python3 make_scenes.py DIR
import itertools, os, sys
here = os.path.dirname(os.path.abspath(__file__))
out = []
lab = itertools.count()
def E(*lines): out.extend(lines)
# expressions: int, float, str (var ref like "self.x" / "global.s"), ("b", name) builtin var,
# ("s", text) string, (op, a, b) with op in + - * / mod, ("call", fn, args...)
def ex(e):
    if isinstance(e, bool): e = int(e)
    if isinstance(e, int):
        if -32768 <= e <= 32767: E(f"    pushi.e {e}", "    conv.i.v")
        else: E(f"    push.i {e}", "    conv.i.v")
    elif isinstance(e, float): E(f"    push.d {e!r}", "    conv.d.v")
    elif isinstance(e, str): E(f"    push.v {e}")
    elif e[0] == "b": E(f"    pushb.v {e[1]}")
    elif e[0] == "s": E(f"    push.s \"{e[1]}\"", "    conv.s.v")
    elif e[0] == "r": E(f"    push.i {e[1]}", "    conv.i.v")   # a resource index
    elif e[0] == "call":
        for a in reversed(e[2:]): ex(a)
        E(f"    call.i {e[1]}, {len(e) - 2}")
    else:
        op = {"+": "add", "-": "sub", "*": "mul", "/": "div", "mod": "mod"}[e[0]]
        ex(e[1]); ex(e[2]); E(f"    {op}.v.v")
def call(fn, *args): ex(("call", fn) + args); E("    popz.v")
def let(name, e): ex(e); E(f"    pop.v.v {name}")
def cond(a, kind, b):  # leaves the comparison result
    ex(a); ex(b); E(f"    cmp.v.v {kind}")
def loop(var, n, body):
    top, end = f"L{next(lab)}", f"L{next(lab)}"
    let(var, 0)
    E(f"{top}:"); cond(var, "lt", n); E(f"    bf {end}")
    body()
    let(var, ("+", var, 1)); E(f"    b {top}", f"{end}:")
def when(a, kind, b, body):
    skip = f"L{next(lab)}"
    cond(a, kind, b); E(f"    bf {skip}"); body(); E(f"{skip}:")

import zlib, struct
def png(path, w, h, pixel):
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
# 8 x 8 tiles of 8 x 8 pixels: tile t has a colour of its own and a darker frame.
def tile_pixel(x, y):
    t = (y // 8) * 8 + x // 8
    r, g, b = 40 + (t * 37) % 200, 40 + (t * 91) % 200, 40 + (t * 53) % 200
    if x % 8 in (0, 7) or y % 8 in (0, 7): r, g, b = r // 2, g // 2, b // 2
    return (r, g, b, 255)
png(sys.argv[1] + "/tiles.png", 64, 64, tile_pixel)

tiles = " ".join(str(1 + (c * 7 + r * 3) % 63) for r in range(75) for c in range(100))

hdr = open(os.path.join(here, "scenes_head.asm")).read()
E(hdr)
# ---- the clock: frame count, timing, saving, ending --------------------------
E(".object obj_clock persistent=1", ".event create")
let("self.frame", 0); let("self.reported", 0)
E(".event step")
ex("global.save"); ex(("s", "-")); E("    cmp.v.v eq", "    bt timing")
let("self.frame", ("+", "self.frame", 1))
def save():
    call("screen_save", "global.save")
    call("game_end")
when("self.frame", "eq", 30, save)
E("    b going", "timing:")
ex("self.reported"); ex(0); E("    cmp.v.v eq", "    bt measuring")
when(("-", ("b", "current_time"), "self.reported"), "ge", 300, lambda: call("game_end"))
E("    b going", "measuring:")
let("self.frame", ("+", "self.frame", 1))
def start():
    let("self.started", ("b", "current_time"))
    call("show_debug_message", ("s", "clock started"))
when("self.frame", "eq", 10, start)
def measure():
    let("self.elapsed", ("-", ("b", "current_time"), "self.started"))
    def report():
        msg = ("+", ("+", ("+", ("+", ("+", ("s", "scene "), ("call", "string", "global.scene")), ("s", ": fps ")),
               ("call", "string", ("/", ("*", ("-", "self.frame", 10), 1000.0), "self.elapsed"))), ("s", " frames ")),
               ("call", "string", ("-", "self.frame", 10)))
        call("show_debug_message", msg)
        let("self.reported", ("b", "current_time"))
    when("self.elapsed", "ge", 2000, report)
when("self.frame", "gt", 10, measure)
E("going:")

# ---- the start room: "-game FILE -scene S SAVE" -------------------------------
E(".object obj_start", ".event create")
let("global.scene", 0); let("global.save", ("s", "-"))
def params():
    let("global.scene", ("call", "real", ("call", "parameter_string", ("-", ("call", "parameter_count"), 2))))
    let("global.save", ("call", "parameter_string", ("-", ("call", "parameter_count"), 1)))
when(("call", "parameter_count"), "ge", 5, params)
call("instance_create_depth", 0, 0, 0, ("r", "obj_clock"))
call("room_goto", ("+", ("r", "rm_rotated"), "global.scene"))

# ---- scene 0: 2,000 sprites rotated, scaled, tinted, filtered -----------------
E(".object obj_rotated", ".event create")
call("texture_set_interpolation", 1)
E(".event draw")
def rotated():
    i = "self.i"
    call("draw_sprite_ext", ("r", "spr_ball"), 0, ("mod", ("*", i, 97), 800), ("mod", ("*", i, 61), 600),
         ("+", 0.75, ("*", ("mod", i, 4), 0.25)), ("+", 0.75, ("*", ("mod", i, 4), 0.25)),
         ("+", ("*", "obj_clock.frame", 2), i), ("+", 0x4080FF, ("*", ("mod", i, 16), 0x0C0800)), 0.8)
loop("self.i", 2000, rotated)

# ---- scene 1: 250 lines of TrueType text, coloured -----------------------------
E(".object obj_text", ".event create")
let("self.font", ("call", "font_add", ("s", "DejaVuSans.ttf"), 9, 0, 0, 32, 127))
E(".event draw")
call("draw_set_font", "self.font")
def text():
    i = "self.i"
    call("draw_text_colour", ("*", ("mod", i, 5), 160), ("*", ("/", ("-", i, ("mod", i, 5)), 5), 12),
         ("+", ("s", "Line number "), ("call", "string", i)),
         ("+", 0x40C0FF, ("*", ("mod", i, 7), 0x100A00)), ("+", 0x40C0FF, ("*", ("mod", i, 7), 0x100A00)),
         ("+", 0x40C0FF, ("*", ("mod", i, 7), 0x100A00)), ("+", 0x40C0FF, ("*", ("mod", i, 7), 0x100A00)), 1)
loop("self.i", 250, text)

# ---- scene 2: a 100 x 75 tile layer of 8 x 8 tiles and 500 moving sprites ------
E(".object obj_tiles", ".event create")
loop("self.i", 500, lambda: call("instance_create_depth", ("mod", ("*", "self.i", 97), 800),
                                 ("mod", ("*", "self.i", 61), 600), 0, ("r", "obj_ball")))

# ---- scene 3: 6,000 primitives ------------------------------------------------
E(".object obj_primitives", ".event draw")
def prim():
    i = "self.i"
    call("draw_set_colour", ("+", 0x3060C0, ("*", ("mod", i, 11), 0x0A1408)))
    let("self.px", ("mod", ("+", ("*", i, 97), "obj_clock.frame"), 800))
    let("self.py", ("mod", ("*", i, 61), 600))
    call("draw_rectangle", "self.px", "self.py", ("+", "self.px", 7), ("+", "self.py", 7), 0)
    let("self.i", ("+", i, 1))
    call("draw_triangle", "self.py", "self.px", ("+", "self.py", 10), "self.px", "self.py", ("+", "self.px", 10), 0)
loop("self.i", 6000, prim)

# ---- scene 4: 30,000 particles ----------------------------------------------------
E(".object obj_particles", ".event create")
let("self.ps", ("call", "part_system_create"))
let("self.pt", ("call", "part_type_create"))
call("part_type_sprite", "self.pt", ("r", "spr_ball"), 0, 0, 0)
call("part_type_size", "self.pt", 0.25, 0.25, 0, 0)
call("part_type_life", "self.pt", 60, 60)
call("part_type_speed", "self.pt", 1, 3, 0, 0)
call("part_type_direction", "self.pt", 0, 360, 0, 0)
E(".event step")
call("part_particles_create", "self.ps", 400, 300, "self.pt", 500)

# ---- scene 5: 200 sprites into a 400 x 300 surface, drawn at twice its size ----
E(".object obj_surface", ".event create")
let("self.surf", -1)
E(".event draw")
def make(): let("self.surf", ("call", "surface_create", 400, 300))
ex(("call", "surface_exists", "self.surf")); E("    conv.v.b", "    bt have_surface"); make(); E("have_surface:")
call("surface_set_target", "self.surf")
call("draw_clear_alpha", 0x403020, 1)
loop("self.i", 200, lambda: call("draw_sprite", ("r", "spr_ball"), 0,
                                 ("mod", ("+", ("*", "self.i", 97), "obj_clock.frame"), 400),
                                 ("mod", ("*", "self.i", 61), 300)))
call("surface_reset_target")
call("draw_surface_ext", "self.surf", 0, 0, 2, 2, 0, 0xFFFFFF, 1)

E(open(os.path.join(here, "scenes_tail.asm")).read().replace("@TILES@", tiles))
open(sys.argv[1] + "/scenes_game.asm", "w").write("\n".join(out) + "\n")
