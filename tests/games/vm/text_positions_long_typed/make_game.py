#!/usr/bin/env python3
"""Writes the games text_positions_long_typed and text_positions_long_reals:
string built-ins over long texts (indexed by character) read in every
order - forward, backward, strided, rebuilt by string_char_at and by
string_copy, split by cutting the rest - over ASCII text, text of two-,
three- and four-byte characters, and one grown after it was indexed; in
the encoding the name ends with. Run at build time
(tests/games/vm/CMakeLists.txt).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import hash_step_lines, say_lines, write  # noqa: E402


L = []
def o(*lines): L.extend(lines)
def say(label, var): o(*say_lines(label, var))
def hash_step(acc, call_lines): o(*hash_step_lines(acc, call_lines))
def ord_at(text, var):
    return [f"    push.v local.{var}", f"    push.v local.{text}", "    call.i string_ord_at, 2"]
def loop(label, var, start, limit_var, body, step=1, down=False):
    o(f"    @num {start}" if isinstance(start, int) else f"    push.v local.{start}", f"    pop.v.v local.{var}")
    o(f"{label}:", f"    push.v local.{var}")
    if down:
        o("    @cmp ge 1")
    else:
        o(f"    push.v local.{limit_var}", "    cmp.v.v le")
    o(f"    bf {label}_end")
    body()
    o(f"    push.v local.{var}", f"    @op {'sub' if down else 'add'} {step}", f"    pop.v.v local.{var}", f"    b {label}", f"{label}_end:")

def checks(p, text):
    # p: label prefix; text: the local holding the text
    o(f"    push.v local.{text}", "    call.i string_length, 1", "    pop.v.v local.n")
    say(f"{p} length", "n")
    o("    @zero h")
    loop(f"{p}_fwd", "i", 1, "n", lambda: hash_step("h", ord_at(text, "i")))
    say(f"{p} forward", "h")
    o("    @zero h")
    o(f"    push.v local.n", "    pop.v.v local.i")
    o(f"{p}_back:", "    push.v local.i", "    @cmp ge 1", f"    bf {p}_back_end")
    hash_step("h", ord_at(text, "i"))
    o("    push.v local.i", "    @op sub 1", "    pop.v.v local.i", f"    b {p}_back", f"{p}_back_end:")
    say(f"{p} backward", "h")
    # strided: j = (j + 97) mod n + 1, n reads
    o("    @zero h", "    @num 1", "    pop.v.v local.j")
    def strided():
        hash_step("h", ord_at(text, "j"))
        o("    push.v local.j", "    @op add 97", "    push.v local.n", "    mod.v.v", "    @op add 1", "    pop.v.v local.j")
    loop(f"{p}_str", "i", 1, "n", strided)
    say(f"{p} strided", "h")
    # rebuilt by string_char_at
    o('    push.s ""', "    conv.s.v", "    pop.v.v local.u")
    def by_char():
        o("    push.v local.u", "    push.v local.i", f"    push.v local.{text}", "    call.i string_char_at, 2",
          "    add.v.v", "    pop.v.v local.u")
    loop(f"{p}_chr", "i", 1, "n", by_char)
    o("    push.v local.u", f"    push.v local.{text}", "    cmp.v.v eq", "    conv.b.v", "    pop.v.v local.k")
    say(f"{p} rebuilt by char", "k")
    # rebuilt by string_copy, 7 characters a piece
    o('    push.s ""', "    conv.s.v", "    pop.v.v local.u")
    def by_copy():
        o("    push.v local.u", "    @num 7", "    push.v local.i", f"    push.v local.{text}", "    call.i string_copy, 3",
          "    add.v.v", "    pop.v.v local.u")
    loop(f"{p}_cpy", "i", 1, "n", by_copy, step=7)
    o("    push.v local.u", f"    push.v local.{text}", "    cmp.v.v eq", "    conv.b.v", "    pop.v.v local.k")
    say(f"{p} rebuilt by copy", "k")
    # split by cutting the rest after each ";"
    o(f"    push.v local.{text}", "    pop.v.v local.r", "    @zero c", "    @zero h")
    o(f"{p}_cut:", '    push.v local.r', '    push.s ";"', "    conv.s.v", "    call.i string_pos, 2", "    pop.v.v local.k",
      "    push.v local.k", "    @cmp gt 0", f"    bf {p}_cut_end", "    @inc c")
    hash_step("h", ["    push.v local.k"])
    o("    push.v local.r", "    call.i string_length, 1", "    push.v local.k", "    sub.v.v",
      "    push.v local.k", "    @op add 1", "    push.v local.r", "    call.i string_copy, 3", "    pop.v.v local.r",
      f"    b {p}_cut", f"{p}_cut_end:")
    say(f"{p} pieces", "c")
    say(f"{p} piece positions", "h")
    # edges: past the end, before the start, a copy running past the end
    o("    push.v local.n", "    @op add 1", f"    push.v local.{text}", "    call.i string_ord_at, 2", "    pop.v.v local.k")
    say(f"{p} ord past end", "k")
    o("    @num 0", f"    push.v local.{text}", "    call.i string_ord_at, 2", "    pop.v.v local.k")
    say(f"{p} ord at 0", "k")
    o("    @num 10", "    push.v local.n", "    @op sub 1", f"    push.v local.{text}", "    call.i string_copy, 3",
      "    call.i string_byte_length, 1", "    pop.v.v local.k")
    say(f"{p} tail bytes", "k")

def text(var, piece, times, read_at=None):
    o('    push.s ""', "    conv.s.v", f"    pop.v.v local.{var}", "    @zero i")
    o(f"{var}_grow:", "    push.v local.i", f"    @cmp lt {times}", f"    bf {var}_grown")
    o(f"    push.v local.{var}", f'    push.s "{piece}"', "    conv.s.v", "    add.v.v", "    push.v local.i",
      "    call.i string, 1", "    add.v.v", '    push.s ";"', "    conv.s.v", "    add.v.v", f"    pop.v.v local.{var}")
    if read_at is not None:
        o("    push.v local.i", f"    @cmp eq {read_at}", f"    bf {var}_next")
        o(f"    push.v local.{var}", "    call.i string_length, 1", "    pop.v.v local.k")
        say(f"{var} length while growing", "k")
        o("    @num 90", f"    push.v local.{var}", "    call.i string_ord_at, 2", "    pop.v.v local.k")
        say(f"{var} ord 90 while growing", "k")
        o(f"{var}_next:")
    o("    @inc i", f"    b {var}_grow", f"{var}_grown:")


def game(name):
    o("; String built-ins over long texts (indexed by character) read in every",
      "; order: forward, backward, strided, rebuilt by string_char_at and by",
      "; string_copy, split by cutting the rest; over ASCII text, text of two-,",
      "; three- and four-byte characters, and one grown after it was indexed.",
      f'.game name="{name}" width=64 height=64',
        ".object obj_main", ".event create",
      ".local t a w n i j h u k r c")
    text("a", "ab=", 60)
    checks("ascii", "a")
    text("w", "aé€😀b", 50, read_at=30)
    checks("utf8", "w")
    text("t", "xñ€€y", 60)
    checks("mixed", "t")
    o(".event step", "    call.i game_end, 0", "    popz.v", "", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, "", output)
