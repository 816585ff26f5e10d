#!/usr/bin/env python3
"""Writes the games objmodel_text_units_typed and objmodel_text_units_reals:
position arguments of the String methods at and past the edges of the
32-bit range (fractions, negatives, NaN, infinities, a text, none), the
one-character texts the methods and string_char_at give (shared by every
text of that character) grown, used as object keys and ds_map keys and
compared with constants, and a ds_map of text keys beside whole-number
keys of the same count; in the encoding the name ends with. Run at build
time (tests/games/object_runtime/CMakeLists.txt).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import write  # noqa: E402

L = []


def o(*lines):
    L.extend(lines)


def say(label, var):
    o(f'    push.s "{label}: "', "    conv.s.v", f"    push.v local.{var}", "    call.i string, 1",
      "    add.v.v mode=1", "    call.i show_debug_message, 1", "    popz.v")


def const(var, text):
    o(f'    push.s "{text}"', "    conv.s.v", f"    pop.v.v local.{var}")


# Positions pushed as they are (the same in both encodings): name, lines.
POSITIONS = [
    ("1.9", ["push.d 1.9", "conv.d.v"]),
    ("-0.5", ["push.d -0.5", "conv.d.v"]),
    ("-1", ["push.d -1", "conv.d.v"]),
    ("2147483647", ["push.d 2147483647", "conv.d.v"]),
    ("2147483648", ["push.d 2147483648", "conv.d.v"]),
    ("-2147483648", ["push.d -2147483648", "conv.d.v"]),
    ("-2147483649", ["push.d -2147483649", "conv.d.v"]),
    ("1e300", ["push.d 1e300", "conv.d.v"]),
    ("infinity", ["push.d 1e300", "conv.d.v", "push.d 1e300", "conv.d.v", "mul.v.v mode=1"]),
    ("NaN", ["push.d 1e300", "conv.d.v", "push.d 1e300", "conv.d.v", "mul.v.v mode=1", "push.d 1e300",
             "conv.d.v", "push.d 1e300", "conv.d.v", "mul.v.v mode=1", "sub.v.v mode=1"]),
    ("the text 2", ['push.s "2"', "conv.s.v"]),
    ("true", ["pushi.e 1", "conv.i.v", "conv.v.b", "conv.b.v"]),
]


def positions():
    const("t", "abcdef")
    for name, push in POSITIONS:
        o(*("    " + x for x in push), "    @call t charCodeAt 1", "    pop.v.v local.k")
        say(f"charCodeAt({name})", "k")
        o(*("    " + x for x in push), "    @call t charAt 1", "    pop.v.v local.k")
        say(f"charAt({name})", "k")
        o("    @num 5", *("    " + x for x in push), "    @call t substring 2", "    pop.v.v local.k")
        say(f"substring({name}, 5)", "k")
        o(*("    " + x for x in push), "    @call t slice 1", "    pop.v.v local.k")
        say(f"slice({name})", "k")
    o("    @call t charCodeAt 0", "    pop.v.v local.k")
    say("charCodeAt()", "k")
    o("    @num 1", "    @num 4", "    @call t substring 2", "    pop.v.v local.k")
    say("substring(4, 1)", "k")


def shared_units():
    # A one-character text grown in place must leave the others alone.
    o("    @num 0", "    @call t charAt 1", "    pop.v.v local.c")
    o("    push.v local.c", '    push.s "zz"', "    conv.s.v", "    add.v.v mode=1", "    pop.v.v local.c")
    say("a grown", "c")
    o("    @num 0", "    @call t charAt 1", "    pop.v.v local.k")
    say("charAt(0) after", "k")
    o("    push.d 1", "    conv.d.v", "    push.v local.t", "    call.i string_char_at, 2", "    pop.v.v local.k")
    say("string_char_at(t, 1) after", "k")
    o("    push.v local.k", '    push.s "a"', "    conv.s.v", "    cmp.v.v objseq", "    conv.b.v",
      "    pop.v.v local.k")
    say("string_char_at(t, 1) === a", "k")
    o("    push.d -1", "    conv.d.v", "    @call t slice 1", '    push.s "f"', "    conv.s.v",
      "    cmp.v.v objseq", "    conv.b.v", "    pop.v.v local.k")
    say("slice(-1) === f", "k")
    # As an object's key, set by one and read by the other.
    o('    call.i "@@NewObject@@", 0', "    pop.v.v local.ob")
    o("    push.d 5", "    conv.d.v", "    @num 1", "    @call t charAt 1", "    push.v local.ob",
      "    pop.v.v keyval.k")
    o("    @get ob b", "    pop.v.v local.k")
    say("o[charAt(1)] read as o.b", "k")
    o("    push.d 6", "    conv.d.v", "    push.v local.ob", "    pop.v.v objval.e")
    o("    @num 4", "    @call t charAt 1", "    push.v local.ob", "    push.v keyval.k", "    pop.v.v local.k")
    say("o.e read as o[charAt(4)]", "k")
    # As a ds_map key, set by one and found by the other.
    o("    call.i ds_map_create, 0", "    pop.v.v local.m")
    o("    push.d 7", "    conv.d.v", "    @num 2", "    @call t charAt 1", "    push.v local.m",
      "    call.i ds_map_set, 3", "    popz.v")
    o('    push.s "c"', "    conv.s.v", "    push.v local.m", "    call.i ds_map_find_value, 2",
      "    pop.v.v local.k")
    say("map[charAt(2)] found by c", "k")
    o("    push.d 9", "    conv.d.v", '    push.s "d"', "    conv.s.v", "    push.v local.m",
      "    call.i ds_map_set, 3", "    popz.v")
    o("    push.d 4", "    conv.d.v", "    push.v local.t", "    call.i string_char_at, 2", "    push.v local.m",
      "    call.i ds_map_find_value, 2", "    pop.v.v local.k")
    say("map[d] found by string_char_at(t, 4)", "k")
    o("    push.v local.m", "    call.i ds_map_destroy, 1", "    popz.v")


def mixed_map():
    # Text keys "k0" ... "k39" and whole-number keys 0 ... 39 in one map:
    # every one found, a few deleted, the rest found again.
    o("    call.i ds_map_create, 0", "    pop.v.v local.m", "    @zero i")
    o("mx_set:", "    push.v local.i", "    @cmp lt 40", "    bf mx_set_end")
    o("    push.v local.i", '    push.s "k"', "    conv.s.v", "    push.v local.i", "    call.i string, 1",
      "    add.v.v", "    push.v local.m", "    call.i ds_map_set, 3", "    popz.v")
    o("    push.v local.i", "    @op mul 1000", "    push.v local.i", "    push.v local.m", "    call.i ds_map_set, 3",
      "    popz.v", "    @inc i", "    b mx_set", "mx_set_end:")
    for n, tag in enumerate(("all", "after deletes")):
        o("    @zero h", "    @zero i")
        o(f"mx_find_{n}:", "    push.v local.i", "    @cmp lt 40", f"    bf mx_find_{n}_end")
        o('    push.s "k"', "    conv.s.v", "    push.v local.i", "    call.i string, 1", "    add.v.v",
          "    push.v local.m", "    call.i ds_map_exists, 2", "    conv.v.b", f"    bf mx_num_{n}")
        o("    push.v local.h", '    push.s "k"', "    conv.s.v", "    push.v local.i", "    call.i string, 1",
          "    add.v.v", "    push.v local.m", "    call.i ds_map_find_value, 2", "    add.v.v", "    pop.v.v local.h")
        o(f"mx_num_{n}:", "    push.v local.h", "    push.v local.i", "    push.v local.m",
          "    call.i ds_map_find_value, 2", "    add.v.v", "    pop.v.v local.h", "    @inc i",
          f"    b mx_find_{n}", f"mx_find_{n}_end:")
        say(f"mixed map, {tag}: sum", "h")
        o("    push.v local.m", "    call.i ds_map_size, 1", "    pop.v.v local.k")
        say(f"mixed map, {tag}: size", "k")
        for key in ("k5", "k17", "k39", "k0"):
            o(f'    push.s "{key}"', "    conv.s.v", "    push.v local.m", "    call.i ds_map_delete, 2",
              "    popz.v")
    o('    push.s "k40"', "    conv.s.v", "    push.v local.m", "    call.i ds_map_find_value, 2",
      "    call.i is_undefined, 1", "    pop.v.v local.k")
    say("mixed map, k40 absent", "k")


def game(name):
    o("; Position arguments of the String methods at the edges, the shared",
      "; one-character texts, and a ds_map of text and whole-number keys.",
      f'.game name="{name}" width=64 height=64 objectmodel=1',
      ".object obj_main", ".event create",
      ".local t k c ob m i h")
    positions()
    shared_units()
    mixed_map()
    o(".event step", "    call.i game_end, 0", "    popz.v", "", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, " mode=1", output)
