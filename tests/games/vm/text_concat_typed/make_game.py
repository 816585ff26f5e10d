#!/usr/bin/env python3
"""Writes the games text_concat_typed (a game of version 1) and
text_concat_reals (version 2): texts joined by add.v.v - a chain whose
middle results only the stack holds (grown in place), a text another
local still holds (copied, the other left as it was), a text joined with
itself, empty texts, a text a script grew and returned, long ASCII and
UTF-8 texts built piece by piece and then read by position (the
character index of a long text: first, block edges, last, past the end,
huge and negative counts). In the encoding the name ends with. Run at
build time (tests/games/vm/CMakeLists.txt).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import hash_step_lines, say_lines, write  # noqa: E402

L = []
def o(*lines): L.extend(x if x.endswith(":") or x.startswith(".") or x.startswith(";") else "    " + x
                        for x in lines)
def say(label, var): L.extend(say_lines(label, var))
def const(text): return [f'push.s "{text}"', "conv.s.v"]
def join(*pieces):
    # pieces: lists of lines each pushing a value; joined left to right
    out = list(pieces[0])
    for p in pieces[1:]: out += list(p) + ["add.v.v"]
    return out
def local(v): return [f"push.v local.{v}"]
def num_text(v): return [f"push.v local.{v}", "call.i string, 1"]
def show_text(label, var):
    # the text, its characters and its bytes
    say(label, var)
    o(f"push.v local.{var}", "call.i string_length, 1", "pop.v.v local.k")
    say(f"{label} chars", "k")
    o(f"push.v local.{var}", "call.i string_byte_length, 1", "pop.v.v local.k")
    say(f"{label} bytes", "k")


def build_long(var, piece, times):
    # var = var + piece + string(i) + ";" times over (the local holds var,
    # so the first join copies it; the two after grow the new text)
    o(*const(""), f"pop.v.v local.{var}", "@zero i", f"{var}_grow:", "push.v local.i", f"@cmp lt {times}",
      f"bf {var}_grown")
    o(*join(local(var), const(piece), num_text("i"), const(";")), f"pop.v.v local.{var}")
    o("@inc i", f"b {var}_grow", f"{var}_grown:")


def reads(p, var):
    o(f"push.v local.{var}", "call.i string_length, 1", "pop.v.v local.n")
    say(f"{p} chars", "n")
    o("@zero h")
    # every character's code, and the characters at the block edges again
    o("@zero i", f"{p}_all:", "push.v local.i", "push.v local.n", "cmp.v.v lt", f"bf {p}_all_end", "@inc i")
    L.extend(hash_step_lines("h", ["    push.v local.i", f"    push.v local.{var}", "    call.i string_ord_at, 2"]))
    o(f"b {p}_all", f"{p}_all_end:")
    say(f"{p} codes", "h")
    for at in ("1", "63", "64", "65", "128", "129"):
        o(f"@num {at}", f"push.v local.{var}", "call.i string_char_at, 2", "pop.v.v local.c")
        say(f"{p} char {at}", "c")
    for label, lines in (("last", ["push.v local.n"]), ("past end", ["push.v local.n", "@op add 1"])):
        o(*lines, f"push.v local.{var}", "call.i string_char_at, 2", "pop.v.v local.c")
        say(f"{p} char {label}", "c")
    # copies: from 60 for 10, from 0 for 5, from -3 for 8, from 100 for a
    # count past every end, from the last for 5, of 0 characters
    for label, start, count in (("60,10", "60", "10"), ("0,5", "0", "5"), ("-3,8", "-3", "8"),
                                ("n-2,huge", None, "2147483647"), ("65,0", "65", "0")):
        # (a count past 16 bits is pushed as a real in both encodings)
        o(f"@num {count}" if len(count) < 5 else f"push.d {count}.0", *([] if len(count) < 5 else ["conv.d.v"]))
        if start is None:
            o("push.v local.n", "@op sub 2")
        else:
            o(f"@num {start}")
        o(f"push.v local.{var}", "call.i string_copy, 3", "pop.v.v local.c")
        say(f"{p} copy {label}", "c")


def game(encoding, name):
    version = 1 if encoding == "typed" else 2
    o("; Texts joined by add.v.v: in place where only the stack holds the left",
      "; text, copied where another value holds it; long texts built so and",
      "; read by position.",
      f'.game name="{name}" width=64 height=64' + (" major=2" if version == 2 else ""))
    # a script growing its own local (s = s + "ab", in place) and returning it
    o(".script scr_grown args=1", ".local s i", *const("<"), "pop.v.v local.s", "@zero i", "sg_top:",
      "push.v local.i", "push.v arg.0", "cmp.v.v lt", "bf sg_end",
      "push.v local.s", 'push.s "ab\\u00e9"', "add.s.v", "pop.v.v local.s", "@inc i", "b sg_top", "sg_end:",
      "push.v local.s", "ret.v")
    o(".object obj_main", ".event create", ".local a b c d u t w n i k h")
    # a chain of constants and a made text: the first join copies, the rest grow
    o(*join(const("ab"), const("cd"), const("\\u00e9"), const(""), const("\\u20acx")), "pop.v.v local.u")
    show_text("chain", "u")
    o("@num 7", "call.i string, 1", "pop.v.v local.k")
    o(*join(local("k"), const("-"), local("k"), const("\\u65e5"), local("k")), "pop.v.v local.u")
    show_text("made chain", "u")
    # a text two locals hold: joining it leaves both as they were
    o(*join(const("base"), num_text("k")), "pop.v.v local.a", "push.v local.a", "pop.v.v local.b")
    o(*join(local("a"), const("!"), const("?")), "pop.v.v local.c")
    say("a", "a")
    say("b", "b")
    say("c", "c")
    o("push.v local.a", "push.v local.b", "cmp.v.v eq", "conv.b.v", "pop.v.v local.k")
    say("a is b", "k")
    # one record on both sides, alone and after a join made it
    o(*join(local("a"), local("a")), "pop.v.v local.d")
    say("a+a", "d")
    o(*join(local("a"), const("|")), "pop.v.v local.t", *join(local("t"), local("t"), local("t")), "pop.v.v local.d")
    say("t+t+t", "d")
    # empty texts on either side of a text only the stack holds
    o(*join(const(""), const(""), const("")), "pop.v.v local.d")
    show_text("empties", "d")
    o(*join(local("a"), const("x"), const(""), const("y"), const("")), "pop.v.v local.d")
    say("with empties", "d")
    # a text a script grew in its own block, then joined as the stack's alone
    o("@num 4", "call.i scr_grown, 1", *const(">"), "add.v.v", *const("\\u00e4"), "add.v.v", "pop.v.v local.d")
    show_text("grown", "d")
    o("@num 0", "call.i scr_grown, 1", *const(""), "add.v.v", "pop.v.v local.d")
    show_text("grown none", "d")
    # long texts built by joins, then read by position
    build_long("t", "ab=", 120)
    reads("ascii", "t")
    build_long("w", "\\u65e5\\u00e9x\\u20ac", 90)
    reads("utf8", "w")
    o(".event step", "call.i game_end, 0", "popz.v", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(encoding, name), encoding, "", output)
