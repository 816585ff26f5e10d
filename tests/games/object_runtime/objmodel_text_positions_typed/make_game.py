#!/usr/bin/env python3
"""Writes the games objmodel_text_positions_typed and
objmodel_text_positions_reals: String methods over long texts read in
every order - charCodeAt forward, backward and strided, rebuilt by
substring (pieces that cut surrogate pairs and pieces that do not) and by
charAt, indexOf and lastIndexOf walks - over ASCII text, text of two-,
three- and four-byte characters (pairs of UTF-16 units) and one grown
after it was read; in the encoding the name ends with. Run at build time
(tests/games/object_runtime/CMakeLists.txt).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import write  # noqa: E402


L = []
def o(*lines): L.extend(lines)
def say(label, var):
    o(f'    push.s "{label}: "', "    conv.s.v", f"    push.v local.{var}", "    add.v.v mode=1",
      "    call.i show_debug_message, 1", "    popz.v")
def hash_step(acc, value_lines):
    o(f"    push.v local.{acc}", "    @op mul 31", *value_lines, "    add.v.v mode=1", "    @op mod 1000003",
      f"    pop.v.v local.{acc}")
def code_at(text, var):
    return [f"    push.v local.{var}", f"    @call {text} charCodeAt 1"]
def up_loop(label, var, start_lines, body, step=1):
    o(*start_lines, f"    pop.v.v local.{var}")
    o(f"{label}:", f"    push.v local.{var}", "    push.v local.n", "    cmp.v.v objlt", f"    bf {label}_end")
    body()
    o(f"    push.v local.{var}", f"    @op add {step}", f"    pop.v.v local.{var}", f"    b {label}", f"{label}_end:")
def const(var, text):
    o(f'    push.s "{text}"', "    conv.s.v", f"    pop.v.v local.{var}")

def checks(p, text):
    o(f"    @get {text} length", "    pop.v.v local.n")
    say(f"{p} length", "n")
    o("    @zero h")
    up_loop(f"{p}_fwd", "i", ["    @num 0"], lambda: hash_step("h", code_at(text, "i")))
    say(f"{p} forward", "h")
    o("    @zero h", "    push.v local.n", "    @op sub 1", "    pop.v.v local.i")
    o(f"{p}_back:", "    push.v local.i", "    @cmp objge 0", f"    bf {p}_back_end")
    hash_step("h", code_at(text, "i"))
    o("    push.v local.i", "    @op sub 1", "    pop.v.v local.i", f"    b {p}_back", f"{p}_back_end:")
    say(f"{p} backward", "h")
    o("    @zero h", "    @zero j")
    def strided():
        hash_step("h", code_at(text, "j"))
        o("    push.v local.j", "    @op add 97", "    push.v local.n", "    mod.v.v mode=1", "    pop.v.v local.j")
    up_loop(f"{p}_str", "i", ["    @num 0"], strided)
    say(f"{p} strided", "h")
    # rebuilt by substring, 5 units a piece (cutting pairs) and 6 (not)
    for width in (5, 6):
        const("u", "")
        def by_sub():
            o("    push.v local.u", "    push.v local.i", f"    @op add {width}", "    push.v local.i",
              f"    @call {text} substring 2", "    add.v.v mode=1", "    pop.v.v local.u")
        up_loop(f"{p}_sub{width}", "i", ["    @num 0"], by_sub, step=width)
        o("    push.v local.u", f"    push.v local.{text}", "    cmp.v.v objseq", "    conv.b.v", "    pop.v.v local.k")
        say(f"{p} rebuilt by {width}-unit pieces", "k")
        o("    @get u length", "    pop.v.v local.k")
        say(f"{p} units of the {width}-unit rebuild", "k")
    # charAt rebuild
    const("u", "")
    up_loop(f"{p}_chr", "i", ["    @num 0"], lambda: o("    push.v local.u", "    push.v local.i",
            f"    @call {text} charAt 1", "    add.v.v mode=1", "    pop.v.v local.u"))
    o("    @get u length", "    pop.v.v local.k")
    say(f"{p} units rebuilt by charAt", "k")
    # indexOf from each found place on, lastIndexOf back from the end
    for needle in (";", "€", "😀"):
        const("s", needle)
        for method, first, step, tag in (("indexOf", "@num 0", "add", "ix"), ("lastIndexOf", "push.v local.n", "sub", "lx")):
            o("    @zero c", "    @zero h", f"    {first}", "    push.v local.s", f"    @call {text} {method} 2",
              "    pop.v.v local.k")
            lab = f"{p}_{tag}{ord(needle[0])}"
            o(f"{lab}:", "    push.v local.k", "    @cmp objge 0", f"    bf {lab}_end", "    @inc c")
            hash_step("h", ["    push.v local.k"])
            o("    push.v local.k", f"    @op {step} 1", "    push.v local.s", f"    @call {text} {method} 2",
              "    pop.v.v local.k", f"    b {lab}", f"{lab}_end:")
            say(f"{p} {method} {needle} count", "c")
            say(f"{p} {method} {needle} places", "h")
    # the high half of a pair, searched alone
    const("s", "😀")
    o("    @num 0", "    @call s charAt 1", "    pop.v.v local.s", "    @num 0", "    push.v local.s",
      f"    @call {text} indexOf 2", "    pop.v.v local.k")
    say(f"{p} indexOf a high surrogate", "k")
    o("    @num 6", "    @op sub 12", f"    @call {text} slice 1", "    pop.v.v local.u", "    @get u length",
      "    pop.v.v local.k")
    say(f"{p} slice -6 units", "k")
    o("    push.v local.n", "    @op add 3", f"    @call {text} charCodeAt 1", "    pop.v.v local.k")
    say(f"{p} charCodeAt past end", "k")

def text(var, piece, times, read_at=None):
    const(var, "")
    o("    @zero i", f"{var}_grow:", "    push.v local.i", f"    @cmp objlt {times}", f"    bf {var}_grown")
    o(f"    push.v local.{var}", f'    push.s "{piece}"', "    conv.s.v", "    add.v.v mode=1", "    push.v local.i",
      "    add.v.v mode=1", '    push.s ";"', "    conv.s.v", "    add.v.v mode=1", f"    pop.v.v local.{var}")
    if read_at is not None:
        o("    push.v local.i", f"    @cmp objseq {read_at}", f"    bf {var}_next")
        o(f"    @get {var} length", "    pop.v.v local.k")
        say(f"{var} units while growing", "k")
        o("    @num 100", f"    @call {var} charCodeAt 1", "    pop.v.v local.k")
        say(f"{var} unit 100 while growing", "k")
        o(f"{var}_next:")
    o("    @inc i", f"    b {var}_grow", f"{var}_grown:")


def game(name):
    o("; String methods over long texts read in every order: charCodeAt forward,",
      "; backward and strided, rebuilt by substring (pieces that cut surrogate",
      "; pairs and pieces that do not) and by charAt, indexOf and lastIndexOf",
      "; walks, over ASCII text, text of two-, three- and four-byte characters",
      "; (pairs of UTF-16 units) and one grown after it was read.",
      f'.game name="{name}" width=64 height=64 objectmodel=1',
      ".object obj_main", ".event create",
      ".local t a w n i j h u k s c")
    text("a", "ab=", 60)
    checks("ascii", "a")
    text("w", "aé€😀b", 50, read_at=30)
    checks("utf8", "w")
    o(".event step", "    call.i game_end, 0", "    popz.v", "", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, " mode=1", output)
