#!/usr/bin/env python3
"""Writes the games utf8_char_pieces_typed and utf8_char_pieces_reals: one
character of a text read with string_char_at, string_ord_at and
string_copy of one character at every position (before the start, past
the end, fractional) of a short and a long text holding two-, three- and
four-byte characters and bytes that are no UTF-8 (a lone continuation, a
lead before ASCII, a lead cut short at the end); the long text cut at its
separators as a scan finds them; every two-byte character and five
thousand three-byte ones read back, twice. In the encoding the name ends
with. Run at build time (tests/games/vm/CMakeLists.txt).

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
def call(name, *args):
    # args: lines pushing each argument, first argument first (pushed last)
    out = []
    for a in reversed(args): out += a
    return out + [f"    call.i {name}, {len(args)}"]
def var(v): return [f"    push.v local.{v}"]
def num(n): return [f"    @num {n}"]
def real(d): return [f"    push.d {d}", "    conv.d.v"]
def append(target, value_lines):
    o(f"    push.v local.{target}", *value_lines, "    add.v.v", f"    pop.v.v local.{target}")
def count_unless_equal(counter, a, b, label):
    o(*a, *b, "    cmp.v.v eq", f"    bt {label}", f"    @inc {counter}", f"{label}:")
def loop(label, v, start, limit, body):
    o(*start, f"    pop.v.v local.{v}", f"{label}:", f"    push.v local.{v}", *limit, "    cmp.v.v le", f"    bf {label}_end")
    body()
    o(f"    @inc {v}", f"    b {label}", f"{label}_end:")

def char_at(t, i): return call("string_char_at", var(t), i)
def ord_at(t, i): return call("string_ord_at", var(t), i)
def copy1(t, i): return call("string_copy", var(t), i, num(1))

def positions(p, t):
    o(*call("string_length", var(t)), "    pop.v.v local.n")
    say(f"{p} length", "n")
    o("    @zero h", "    @zero bad")
    # i from -2 to n + 2: the code, the character's bytes, and the same
    # character from a copy of one
    def body():
        hash_step("h", ord_at(t, var("i")))
        hash_step("h", call("string_byte_length", char_at(t, var("i"))))
        hash_step("h", call("string_byte_at", char_at(t, var("i")), num(1)))
        hash_step("h", call("string_byte_at", char_at(t, var("i")), num(3)))
        count_unless_equal("bad", char_at(t, var("i")), copy1(t, var("i")), f"{p}_same_{len(L)}")
    loop(f"{p}_each", "i", num(-2), var("n") + ["    @op add 2"], body)
    say(f"{p} positions", "h")
    say(f"{p} char and copy differ", "bad")
    # backward, as a scan from the end reads
    o("    @zero h")
    o("    push.v local.n", "    pop.v.v local.i", f"{p}_back:", "    push.v local.i", "    @cmp ge 1", f"    bf {p}_back_end")
    hash_step("h", ord_at(t, var("i")))
    hash_step("h", call("string_byte_length", char_at(t, var("i"))))
    o("    push.v local.i", "    @op sub 1", "    pop.v.v local.i", f"    b {p}_back", f"{p}_back_end:")
    say(f"{p} backward", "h")
    # fractional and negative positions
    for d in ("-0.5", "0.5", "1.5", "2.5", "3.7", "6.49", "6.5"):
        o("    @zero h")
        hash_step("h", ord_at(t, real(d)))
        hash_step("h", call("string_byte_length", char_at(t, real(d))))
        hash_step("h", call("string_byte_length", call("string_copy", var(t), real(d), num(1))))
        say(f"{p} at {d}", "h")
    # cut at each "|" found by a scan, the pieces joined again
    o('    push.s ""', "    conv.s.v", "    pop.v.v local.u", "    @num 1", "    pop.v.v local.start")
    def scan():
        o(*char_at(t, var("i")), '    push.s "|"', "    conv.s.v", "    cmp.v.v eq", f"    bf {p}_scan_next")
        append("u", call("string_copy", var(t), var("start"), var("i") + var("start") + ["    sub.v.v"]))
        append("u", ['    push.s "|"', "    conv.s.v"])
        o("    push.v local.i", "    @op add 1", "    pop.v.v local.start", f"{p}_scan_next:")
    loop(f"{p}_scan", "i", num(1), var("n"), scan)
    append("u", call("string_copy", var(t), var("start"), var("n")))
    o("    push.v local.u", f"    push.v local.{t}", "    cmp.v.v eq", "    conv.b.v", "    pop.v.v local.k")
    say(f"{p} cut and joined", "k")

def raw(b): return call("ansi_char", num(b))

def game(name):
    o("; One character of a text read at every position of texts of two-,",
      "; three- and four-byte characters and bytes that are no UTF-8, a long",
      "; text cut where a scan finds its separators, and many distinct",
      "; characters read back twice.",
      f'.game name="{name}" width=64 height=64',
      ".object obj_main", ".event create",
      ".local s t c n i h bad u k start code round")
    # s: a short text; t: s and "-|" thirty times (long enough to be indexed;
    # the "-" ends the character s leaves cut short)
    o('    push.s "a"', "    conv.s.v", "    pop.v.v local.s")
    for piece in (raw(0xC3), ['    push.s "é"', "    conv.s.v"], raw(0x80), ['    push.s "Z日"', "    conv.s.v"], raw(0xE4),
                  ['    push.s "xyñ😀q"', "    conv.s.v"], raw(0xE6), raw(0xB0)):
        append("s", piece)
    o('    push.s ""', "    conv.s.v", "    pop.v.v local.t")
    loop("grow", "i", num(1), num(30), lambda: (append("t", var("s")), append("t", ['    push.s "-|"', "    conv.s.v"])))
    o(*call("string_byte_length", var("t")), "    pop.v.v local.k")
    say("long bytes", "k")
    positions("short", "s")
    positions("long", "t")
    # every two-byte character and 5,000 three-byte ones, one after another
    o('    push.s ""', "    conv.s.v", "    pop.v.v local.c")
    loop("two", "code", num(128), num(2047), lambda: append("c", call("chr", var("code"))))
    loop("three", "code", num(19968), num(24967), lambda: append("c", call("chr", var("code"))))
    o(*call("string_length", var("c")), "    pop.v.v local.n")
    say("many length", "n")
    o("    @zero bad")
    def round_body():
        def each():
            # the code of character i is 127 + i below 2048, else 19968 + i - 1921
            o("    push.v local.i", "    @cmp le 1920", "    bf many_three_{0}".format(len(L)))
            label = L[-1].split()[-1]
            o("    push.v local.i", "    @op add 127", "    pop.v.v local.code", f"    b {label}_code")
            o(f"{label}:", "    push.v local.i", "    @op add 18047", "    pop.v.v local.code", f"{label}_code:")
            count_unless_equal("bad", ord_at("c", var("i")), var("code"), f"many_o_{len(L)}")
            count_unless_equal("bad", char_at("c", var("i")), call("chr", var("code")), f"many_c_{len(L)}")
            count_unless_equal("bad", copy1("c", var("i")), call("chr", var("code")), f"many_p_{len(L)}")
        loop("many_{0}".format(len(L)), "i", num(1), var("n"), each)
    loop("rounds", "round", num(1), num(2), round_body)
    say("many differ", "bad")
    o(".event step", "    call.i game_end, 0", "    popz.v", "", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, "", output)
