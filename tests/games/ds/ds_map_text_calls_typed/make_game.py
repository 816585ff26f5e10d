#!/usr/bin/env python3
"""Writes the games ds_map_text_calls_typed and ds_map_text_calls_reals:
ds_map_set, ds_map_add and ds_map_find_value handed keys and values of
every kind (texts constant and made, reals, int32, int64, NaN, 0 and -0,
undefined, an array, an object), two texts of one hash, calls with too few
and too many arguments, results kept and dropped, and texts a map answers
kept past the entry's change and delete; in the encoding the name ends
with. Run at build time (tests/games/ds/CMakeLists.txt).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import write  # noqa: E402


L = []


def o(*lines):
    L.extend("    " + x if not x.endswith(":") and not x.startswith(".") else x for x in lines)


def kind(label, push):
    """Prints the label, the kind and the text of the value `push` pushes."""
    o(f'push.s "{label}: "', "conv.s.v", *push, "call.i typeof, 1", "add.v.v mode=1", 'push.s " "', "conv.s.v",
      "add.v.v mode=1", *push, "call.i string, 1", "add.v.v mode=1", "call.i show_debug_message, 1", "popz.v")


def made(a, b):
    """A text made at run time (a record of its own, counted): a + b."""
    return [f'push.s "{a}"', "conv.s.v", f'push.s "{b}"', "conv.s.v", "add.v.v mode=1"]


NAN = ["push.d 1e300", "conv.d.v", "push.d 1e300", "conv.d.v", "mul.v.v mode=1", "push.d 1e300", "conv.d.v",
       "push.d 1e300", "conv.d.v", "mul.v.v mode=1", "sub.v.v mode=1"]

# Keys by name: the lines that push each. Two texts of one hash are
# "k29685295" and "k32060020".
KEYS = {
    "number 2": ["@num 2"],
    "real 2.0": ["push.d 2.0", "conv.d.v"],
    "text 2": ['push.s "2"', "conv.s.v"],
    "int64 2": ["push.l 2", "conv.l.v"],
    "real 0": ["push.d 0", "conv.d.v"],
    "real -0": ["push.d -0.0", "conv.d.v"],
    "NaN": NAN,
    "text k29685295": ['push.s "k29685295"', "conv.s.v"],
    "text k32060020": ['push.s "k32060020"', "conv.s.v"],
    "made k29685295": made("k2968", "5295"),
    "made k32060020": made("k3206", "0020"),
    "made 2": made("", "2"),
    "undefined": ["push.v local.u"],
    "array": ["push.v local.arr"],
    "object": ["push.v local.ob"],
    "empty text": ['push.s ""', "conv.s.v"],
}


def call(name, args, keep=None):
    """name(m, args...): each argument a list of pushing lines, pushed last
    first; the result popped into local `keep`, else dropped."""
    for a in reversed(args):
        o(*a)
    o("push.v local.m", f"call.i {name}, {len(args) + 1}")
    o(f"pop.v.v local.{keep}" if keep else "popz.v")


def value(text):
    return made("v ", text)


def sets_and_finds():
    # Every key set in turn, then found with each key: which entries keys
    # share, and what each holds.
    for i, (name, push) in enumerate(KEYS.items()):
        call("ds_map_set", [push, value(name)], keep="r" if i % 2 else None)
        if i % 2:
            kind(f"set {name} answers", ["push.v local.r"])
    call("ds_map_size", [], keep="r")
    kind("size", ["push.v local.r"])
    for name, push in KEYS.items():
        call("ds_map_find_value", [push], keep="r")
        kind(f"find {name}", ["push.v local.r"])
        call("ds_map_find_value", [push])
    for name in ("made k29685295", "text 2", "NaN", "object", "real -0"):
        call("ds_map_add", [KEYS[name], value("added " + name)], keep="r")
        kind(f"add {name}", ["push.v local.r"])
    for name in ("text k32060020", "made 2"):
        call("ds_map_delete", [KEYS[name]])
    for name in ("made k29685295", "text k32060020", "text 2", "number 2", "empty text"):
        call("ds_map_find_value", [KEYS[name]], keep="r")
        kind(f"after deletes, find {name}", ["push.v local.r"])
    call("ds_map_size", [], keep="r")
    kind("size after deletes", ["push.v local.r"])


def numbers_and_misses():
    # Number values, answered as they are held; missing keys of every kind.
    for name in ("made k29685295", "real 0", "text 2"):
        call("ds_map_set", [KEYS[name], ["push.d 2.5", "conv.d.v"]])
        call("ds_map_find_value", [KEYS[name]], keep="r")
        kind(f"number at {name}", ["push.v local.r"])
    call("ds_map_set", [KEYS["text 2"], ["push.l 4000000000", "conv.l.v"]])
    call("ds_map_find_value", [KEYS["text 2"]], keep="r")
    kind("int64 at text 2", ["push.v local.r"])
    for name, push in (("made miss", made("mi", "ss")), ("text miss", ['push.s "miss"', "conv.s.v"]),
                       ("real 7.5", ["push.d 7.5", "conv.d.v"]), ("number 9", ["@num 9"])):
        call("ds_map_find_value", [push], keep="r")
        kind(f"missing {name}", ["push.v local.r"])


def kept_answers():
    # A text the map answers, kept in a local while its entry is set again
    # and deleted, and made texts dropped meanwhile.
    call("ds_map_set", [KEYS["made k32060020"], value("kept")])
    call("ds_map_find_value", [KEYS["made k32060020"]], keep="t")
    call("ds_map_set", [KEYS["made k32060020"], value("replaced")])
    kind("kept after set", ["push.v local.t"])
    call("ds_map_delete", [KEYS["made k32060020"]])
    for _ in range(3):
        o(*made("xxxxxxxx", "yyyyyyyy"), "popz.v")
    kind("kept after delete", ["push.v local.t"])
    call("ds_map_find_value", [KEYS["made k32060020"]], keep="r")
    kind("deleted", ["push.v local.r"])


def argument_counts():
    # Too few arguments: the missing ones undefined; too many: the handler's
    # own answer.
    call("ds_map_set", [KEYS["text k29685295"]], keep="r")
    kind("set with no value answers", ["push.v local.r"])
    call("ds_map_find_value", [KEYS["text k29685295"]], keep="r")
    kind("set with no value left", ["push.v local.r"])
    call("ds_map_find_value", [], keep="r")
    kind("find with no key", ["push.v local.r"])
    call("ds_map_set", [KEYS["made 2"], value("four"), ["@num 1"]], keep="r")
    kind("set with four arguments answers", ["push.v local.r"])
    call("ds_map_find_value", [KEYS["made 2"], ["@num 1"]], keep="r")
    kind("find with three arguments", ["push.v local.r"])
    call("ds_map_add", [KEYS["made 2"], value("add four"), ["@num 1"]], keep="r")
    kind("add with four arguments", ["push.v local.r"])
    call("ds_map_find_value", [KEYS["made 2"]], keep="r")
    kind("made 2 at last", ["push.v local.r"])


def many_made():
    # Two hundred made keys and values set, added again, found by keys made
    # anew and by missing ones: the texts' counts come out even.
    o("@zero i", "mk:", "push.v local.i", "@cmp lt 200", "bf mk_end")
    o('push.s "val"', "conv.s.v", "push.v local.i", "call.i string, 1", "add.v.v mode=1",
      'push.s "key"', "conv.s.v", "push.v local.i", "call.i string, 1", "add.v.v mode=1",
      "push.v local.n", "call.i ds_map_set, 3", "popz.v")
    o('push.s "again"', "conv.s.v", 'push.s "key"', "conv.s.v", "push.v local.i", "call.i string, 1",
      "add.v.v mode=1", "push.v local.n", "call.i ds_map_add, 3", "popz.v")
    o("@inc i", "b mk", "mk_end:")
    o("@zero i", "@zero h", "fk:", "push.v local.i", "@cmp lt 220", "bf fk_end")
    o('push.s "key"', "conv.s.v", "push.v local.i", "call.i string, 1", "add.v.v mode=1", "push.v local.n",
      "call.i ds_map_find_value, 2", "pop.v.v local.r", "push.v local.r", "call.i is_string, 1", "conv.v.b",
      "bf fk_next", "push.v local.h", "push.v local.r", "call.i string_length, 1", "add.v.v mode=1",
      "pop.v.v local.h", "fk_next:", "@inc i", "b fk", "fk_end:")
    kind("many made: lengths", ["push.v local.h"])
    o("push.v local.n", "call.i ds_map_size, 1", "pop.v.v local.r")
    kind("many made: size", ["push.v local.r"])


def game(name):
    L.append("; ds_map calls handed texts and every other kind of key and value.")
    o(f'.game name="{name}" width=64 height=64 objectmodel=1',
      ".object obj_main", ".event create",
      ".local m n u arr ob r t i h")
    o("call.i ds_map_create, 0", "pop.v.v local.m", "call.i ds_map_create, 0", "pop.v.v local.n")
    o('push.s "none"', "conv.s.v", "push.v local.n", "call.i ds_map_find_value, 2", "pop.v.v local.u")
    o('call.i "@@NewArray@@", 0', "pop.v.v local.arr", 'call.i "@@NewObject@@", 0', "pop.v.v local.ob")
    sets_and_finds()
    numbers_and_misses()
    kept_answers()
    argument_counts()
    many_made()
    o(".event step", "call.i game_end, 0", "popz.v", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, " mode=1", output)
