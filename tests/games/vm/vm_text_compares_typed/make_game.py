#!/usr/bin/env python3
"""Writes the games vm_text_compares_typed and vm_text_compares_reals: two
texts compared by every kind (lt le eq ne ge gt), the answer kept in a
local and taken by a branch; texts constant, made at run time, the same
record on both sides, one-character texts string_char_at gives, ASCII and
UTF-8, empty; and a text beside a number, in the encoding the name ends
with. Each line prints the kinds that held as the bits of one number
(lt 1, le 2, eq 4, ne 8, ge 16, gt 32). Run at build time
(tests/games/vm/CMakeLists.txt).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import write  # noqa: E402

L = []
KINDS = ("lt", "le", "eq", "ne", "ge", "gt")


def o(*lines):
    L.extend(x if x.endswith(":") or x.startswith(".") else "    " + x for x in lines)


def const(text):
    return [f'push.s "{text}"', "conv.s.v"]


def made(a, b):
    return const(a) + const(b) + ["add.v.v"]


def char_at(text, i):
    return ["@num " + str(i)] + const(text) + ["call.i string_char_at, 2"]


# label, left, right
PAIRS = [
    ("abc, abc", const("abc"), const("abc")),
    ("abc, abd", const("abc"), const("abd")),
    ("abd, abc", const("abd"), const("abc")),
    ("made abc, abc", made("ab", "c"), const("abc")),
    ("made abc, made abd", made("a", "bc"), made("ab", "d")),
    ("same record", ["push.v local.t"], ["push.v local.t"]),
    ("empty, empty", const(""), made("", "")),
    ("empty, a", const(""), const("a")),
    ("a, empty", const("a"), const("")),
    ("ab, abc", const("ab"), const("abc")),
    ("Z, a", const("Z"), const("a")),
    ("\\u00e9, e", const("\\u00e9"), const("e")),
    ("\\u00ff, ~", const("\\u00ff"), const("~")),
    ("\\u65e5\\u672c, \\u65e5\\u672c\\u8a9e", made("\\u65e5", "\\u672c"), const("\\u65e5\\u672c\\u8a9e")),
    ("char at 2 of abc, b", char_at("abc", 2), const("b")),
    ("char at 1 of \\u00e4x, \\u00e4", char_at("\\u00e4x", 1), const("\\u00e4")),
    ("char at 9 of abc, empty", char_at("abc", 9), const("")),
    ("text 2, number 2", const("2"), ["@num 2"]),
    ("number 3, text 3", ["@num 3"], const("3")),
]


def compares(n, label, left, right):
    for form in ("kept", "branched"):
        o("@zero s")
        for k, kind in enumerate(KINDS):
            skip = f"skip_{n}_{form}_{kind}"
            o(*left, *right, f"cmp.v.v {kind}")
            if form == "kept":
                o("conv.b.v", "pop.v.v local.r", "push.v local.r", "conv.v.b")
            o(f"bf {skip}", "push.v local.s", f"@op add {1 << k}", "pop.v.v local.s", f"{skip}:")
        o(f'push.s "{label}, {form}: "', "conv.s.v", "push.v local.s", "call.i string, 1", "add.v.v",
          "call.i show_debug_message, 1", "popz.v")


def game(name):
    L.append("; Two texts compared by every kind, kept and branched on.")
    o(f'.game name="{name}" width=64 height=64', ".object obj_main", ".event create", ".local t s r")
    o(*made("sa", "me"), "pop.v.v local.t")
    for n, (label, left, right) in enumerate(PAIRS):
        compares(n, label, left, right)
    o(".event step", "call.i game_end, 0", "popz.v", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, "", output)
