#!/usr/bin/env python3
"""Writes the games ds_map_element_keys_typed and ds_map_element_keys_reals:
ds_map_set, ds_map_add, ds_map_find_value and ds_map_exists handed keys
read straight from an array (a local's and an instance's) with the map's id
in a local, the form a loop over a table of keys takes. Keys of each kind
(reals, a text and a made text of the same characters as a number, int32,
int64, undefined), texts as values replaced over and over, missing keys,
the map destroyed and its id given to a new map between runs of the same
calls, and a call on a destroyed map (its report). In the encoding the
name ends with. Run at build time (tests/games/ds/CMakeLists.txt).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import say_lines, write  # noqa: E402

L = []


def o(*lines):
    L.extend("    " + x if not x.endswith(":") and not x.startswith(".") else x for x in lines)


def made(a, number):
    """The text a + string(number), made at run time (a counted record)."""
    return [f'push.s "{a}"', "conv.s.v", f"@num {number}", "call.i string, 1", "add.v.v"]


# The table of keys, by the lines that push each: a real 1 and a text "1"
# are two keys; an int32 2 and a real 2.0 one (the first kept); a made "k7"
# and a constant "k7" one.
KEYS = [
    ["push.d 1.0", "conv.d.v"],
    ['push.s "1"', "conv.s.v"],
    made("k", 7),
    ["pushi.e 2", "conv.i.v"],
    ["push.l 3", "conv.l.v"],
    ["push.v local.u"],
    ["push.d 2.0", "conv.d.v"],
    ['push.s "k7"', "conv.s.v"],
]
MISSING = [["push.d 5.0", "conv.d.v"], ['push.s "5"', "conv.s.v"], made("k", 8), ["push.l 9", "conv.l.v"]]


def say(label, var):
    L.extend(say_lines(label, var))


def say_kind(label, var):
    o(f'push.s "{label}: "', "conv.s.v", f"push.v local.{var}", "call.i typeof, 1", "add.v.v", 'push.s " "',
      "conv.s.v", "add.v.v", f"push.v local.{var}", "call.i string, 1", "add.v.v", "call.i show_debug_message, 1",
      "popz.v")


def table(name, keys):
    for i, push in enumerate(keys):
        o(*push, f"pushi.e {i}", f"pop.v.v local.{name}[]")


def loop(label, count, body):
    """for (j = 0; j < count; j++) body: the calls of each body are one call
    site run once per key."""
    o("@zero j", f"{label}:", "push.v local.j", f"@cmp lt {count}", f"bf {label}_end")
    body()
    o("@inc j", f"b {label}", f"{label}_end:")


def element(array="local.keys"):
    return ["push.v local.j", "conv.v.i", f"push.v {array}[]", "push.v local.m"]


def sets():
    # Each key set to a made text, then every one of them set again twenty
    # times (each set lets the text it replaces go).
    loop("set_" + str(len(L)), len(KEYS), lambda: o(*made("v", 0), "push.v local.j", "call.i string, 1", "add.v.v",
                                                    *element(), "call.i ds_map_set, 3", "popz.v"))
    o("@zero r", "again:", "push.v local.r", "@cmp lt 20", "bf again_end")
    loop("reset_" + str(len(L)), len(KEYS), lambda: o('push.s "w"', "conv.s.v", "push.v local.j", "call.i string, 1",
                                                      "add.v.v", 'push.s "."', "conv.s.v", "add.v.v", "push.v local.r",
                                                      "call.i string, 1", "add.v.v", *element(),
                                                      "call.i ds_map_set, 3", "popz.v"))
    o("@inc r", "b again", "again_end:")


def finds(tag):
    # Found through the local's table and tested through the instance's:
    # the answers printed and summed.
    def body():
        o(*element(), "call.i ds_map_find_value, 2", "pop.v.v local.r")
        say_kind(f"{tag} find", "r")
        o("push.v local.h", *element("self.skeys"), "call.i ds_map_exists, 2", "add.v.v", "pop.v.v local.h")
        o(*element("self.skeys"), "call.i ds_map_find_value, 2", "popz.v")

    o("@zero h")
    loop(f"find_{tag}", len(KEYS), body)
    say(f"{tag} exists", "h")
    o("push.v local.m", "call.i ds_map_size, 1", "pop.v.v local.r")
    say(f"{tag} size", "r")
    o("@zero h")
    loop(f"miss_{tag}", len(MISSING), lambda: (
        o(*element("local.miss"), "call.i ds_map_find_value, 2", "pop.v.v local.r"),
        say_kind(f"{tag} missing", "r"),
        o("push.v local.h", *element("local.miss"), "call.i ds_map_exists, 2", "add.v.v", "pop.v.v local.h")))
    say(f"{tag} missing exist", "h")


def adds(tag):
    # ds_map_add of every key again (answers 0 where the key is there) and
    # of the missing ones (1), the value a number.
    o("@zero h")
    loop(f"add_{tag}", len(KEYS), lambda: o(
        "push.v local.h", "@num 50", *element(), "call.i ds_map_add, 3", "add.v.v", "pop.v.v local.h"))
    say(f"{tag} added of the table", "h")


def game(name):
    L.append("; ds_map calls handed keys read straight from an array.")
    o(f'.game name="{name}" width=64 height=64', ".object obj_main", ".event create")
    o("call.i ds_map_create, 0", "pop.v.v local.m")
    o('push.s "none"', "conv.s.v", "push.v local.m", "call.i ds_map_find_value, 2", "pop.v.v local.u")
    table("keys", KEYS)
    table("miss", MISSING)
    o("push.v local.keys", "pop.v.v self.skeys")
    sets()
    finds("first")
    adds("first")
    # The map goes and a new one takes its id: the same call sites serve it.
    o("push.v local.m", "call.i ds_map_destroy, 1", "popz.v", "push.v local.m", "pop.v.v local.old")
    o("call.i ds_map_create, 0", "pop.v.v local.m")
    say("old id", "old")
    say("new id", "m")
    finds("second")
    # One key set in the new map, its index a constant.
    o(*made("x", 1), "pushi.e 2", "push.v local.keys[]", "push.v local.m", "call.i ds_map_set, 3",
      "popz.v")
    finds("third")
    # The key texts the table holds are as they were.
    o("pushi.e 0", "push.v local.keys[]", "pop.v.v local.r")
    say("key 0", "r")
    o("pushi.e 2", "push.v local.keys[]", "pop.v.v local.r")
    say("key 2", "r")
    # A call on a map destroyed: the report, and the game goes on.
    o("push.v local.m", "call.i ds_map_destroy, 1", "popz.v")
    o(*element(), "call.i ds_map_find_value, 2", "pop.v.v local.r")
    o(*made("v", 1), *element(), "call.i ds_map_set, 3", "popz.v")
    say_kind("after the reports", "r")
    o(".event step", "call.i game_end, 0", "popz.v", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, "", output)
