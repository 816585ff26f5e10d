#!/usr/bin/env python3
"""Writes the games text_char_reads_typed, text_char_reads_reals and
text_char_reads_om: a character read with string_char_at and handed at
once to ord, or compared with a constant text on either side (each
compare kind, its answer kept or taken by a branch), at every position of an ASCII text and
of a text of two-, three- and four-byte characters and bytes that are no
UTF-8 (short, and long enough to be indexed): before the start, past the
end, fractional, NaN and beyond int32. Each read is also made the long way
(the character kept in a local, then ord or the compare), and the game
counts where the two differ. A number and a text of digits handed in
place of the text and the position. In the encoding the name ends with
(_om: the reals encoding in a game with the object model). Run at build
time (tests/games/vm/CMakeLists.txt).

    python3 make_game.py typed|reals|om NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import hash_step_lines, say_lines, write  # noqa: E402

L = []
def o(*lines): L.extend(lines)
def say(label, var): o(*say_lines(label, var))
def var(v): return [f"    push.v local.{v}"]
def num(n): return [f"    @num {n}"]
def text(s): return [f'    push.s "{s}"', "    conv.s.v"]
def raw(b): return [f"    @num {b}", "    call.i ansi_char, 1"]
def append(target, value_lines):
    o(f"    push.v local.{target}", *value_lines, "    add.v.v", f"    pop.v.v local.{target}")
def char_at(t, i): return i + t + ["    call.i string_char_at, 2"]
def label(stem): return f"{stem}_{len(L)}"
def count_unless_equal(counter, a, b):
    skip = label("same")
    o(*a, *b, "    cmp.v.v eq", f"    bt {skip}", f"    @inc {counter}", f"{skip}:")

CONSTANTS = ["", "a", "|", "\u00e9", "\u65e5", "ab", "~"]
KINDS = ["lt", "le", "eq", "ne", "ge", "gt"]

def reads(p, position):
    """Every read of the character of local t at the position `position`
    pushes: its code folded into h, each compare's answer kept (folded into
    h) and taken by a branch (counted in taken), the long way's differences
    counted in bad."""
    o(*char_at(var("t"), position), "    pop.v.v local.c")
    o(*char_at(var("t"), position), "    call.i ord, 1", "    pop.v.v local.k")
    o(*hash_step_lines("h", var("k")))
    count_unless_equal("bad", var("k"), var("c") + ["    call.i ord, 1"])
    for k in CONSTANTS:
        for kind in KINDS:
            # the answer kept: a bool made a value
            o(*char_at(var("t"), position), *text(k), f"    cmp.v.v {kind}", "    conv.b.v", "    pop.v.v local.k")
            o(*hash_step_lines("h", var("k")))
            count_unless_equal("bad", var("k"), var("c") + text(k) + [f"    cmp.v.v {kind}", "    conv.b.v"])
            # the answer taken by bt or bf
            branch = "bt" if kind in ("eq", "lt", "ge") else "bf"
            skip = label(f"{p}_{kind}")
            o(*char_at(var("t"), position), *text(k), f"    cmp.v.v {kind}", f"    {branch} {skip}", "    @inc taken", f"{skip}:")
            # the constant on the left, pushed before the read's arguments
            o(*text(k), *char_at(var("t"), position), f"    cmp.v.v {kind}", "    conv.b.v", "    pop.v.v local.k")
            o(*hash_step_lines("h", var("k")))
            count_unless_equal("bad", var("k"), text(k) + var("c") + [f"    cmp.v.v {kind}", "    conv.b.v"])
            skip = label(f"{p}_left_{kind}")
            o(*text(k), *char_at(var("t"), position), f"    cmp.v.v {kind}", f"    {branch} {skip}", "    @inc taken",
              f"{skip}:")

def positions(p):
    o("    push.v local.t", "    call.i string_length, 1", "    pop.v.v local.n")
    say(f"{p} length", "n")
    o("    @zero h", "    @zero bad", "    @zero taken")
    # -2 .. n + 2
    o(*num(-2), "    pop.v.v local.i", f"{p}_each:", "    push.v local.i", "    push.v local.n", "    @op add 2",
      "    cmp.v.v le", f"    bf {p}_each_end")
    reads(p, var("i"))
    o("    @inc i", f"    b {p}_each", f"{p}_each_end:")
    say(f"{p} positions", "h")
    say(f"{p} taken", "taken")
    # fractional, NaN and beyond int32
    o("    @zero h", "    @zero taken")
    for d in ("-0.5", "0.5", "1.5", "2.5", "3.7", "6.49", "6.5", "4294967298.0", "-4294967295.0"):
        o(f"    push.d {d}", "    conv.d.v", "    pop.v.v local.x")
        reads(p, var("x"))
    o("    push.d 0", "    push.d 0", "    div.d.d", "    pop.v.d local.x")
    reads(p, var("x"))
    say(f"{p} odd positions", "h")
    say(f"{p} odd taken", "taken")
    say(f"{p} differ", "bad")

def game(name, objectmodel):
    o("; A character read and handed at once to ord or compared with a",
      "; constant text, at every position of ASCII and UTF-8 texts, checked",
      "; against the same read made the long way.",
      f'.game name="{name}" width=64 height=64' + (" objectmodel=1" if objectmodel else ""),
      ".object obj_main", ".event create",
      ".local t s c n i h k x bad taken")
    o(*text("ab|~a\u00e9"), "    pop.v.v local.t")
    positions("ascii")
    # s: characters of every length and broken sequences (a lead before
    # ASCII, a lone continuation, a lead cut short at the end)
    o(*text("a"), "    pop.v.v local.s")
    for piece in (raw(0xC3), text("\u00e9"), raw(0x80), text("Z\u65e5"), raw(0xE4), text("xy|\U0001F600q"),
                  raw(0xE6), raw(0xB0)):
        append("s", piece)
    o("    push.v local.s", "    pop.v.v local.t")
    positions("utf8")
    # t: s and "-|" twelve times (264 bytes), long enough for the texts' index
    o(*text(""), "    pop.v.v local.t", *num(12), "    pop.v.v local.i", "grow:")
    append("t", var("s"))
    append("t", text("-|"))
    o("    push.v local.i", "    @op sub 1", "    pop.v.v local.i", "    push.v local.i", "    @cmp gt 0", "    bt grow")
    positions("long")
    # a number and a text of digits in place of the text and the position
    o("    @zero h")
    o(*char_at(num(12345), num(2)), "    call.i ord, 1", "    pop.v.v local.k")
    o(*hash_step_lines("h", var("k")))
    o(*char_at(text("xyz"), text("2")), "    call.i ord, 1", "    pop.v.v local.k")
    o(*hash_step_lines("h", var("k")))
    o(*char_at(num(12345), num(3)), *text("3"), "    cmp.v.v eq", "    conv.b.v", "    pop.v.v local.k")
    o(*hash_step_lines("h", var("k")))
    say("converted", "h")
    o(".event step", "    call.i game_end, 0", "    popz.v", "", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


variant, name, output = sys.argv[1:4]
write(game(name, variant == "om"), "typed" if variant == "typed" else "reals", "", output)
