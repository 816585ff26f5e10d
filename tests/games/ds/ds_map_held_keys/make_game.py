#!/usr/bin/env python3
"""Writes the games ds_map_held_keys_typed and ds_map_held_keys_reals:
ds_map_set, ds_map_find_value and ds_map_exists handed keys read from an
array, so that a key met again is the very text record the map keeps for
it, with results kept and dropped. Two made texts of one hash (the second
behind the first in the hash's chain), the first deleted and added again;
keys of each kind beside them (a real 1 and a text "1", an int32, an int64,
undefined, a real 0 and a text that is no number); values replaced by texts
and numbers, numbers by numbers, and an array by a number; the map destroyed and its id given to a new map between runs
of the same calls; the array's index held as a fraction, an int64 and a
bool, and the map's id with a fraction above and below. In the encoding the name ends with. Run at build time
(tests/games/ds/CMakeLists.txt).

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


# "k29685295" and "k32060020" share a hash.
KEYS = [
    made("k2968", 5295),
    made("k3206", "0020"),
    ["push.d 1.0", "conv.d.v"],
    made("", 1),
    ["pushi.e 2", "conv.i.v"],
    ["push.l 3", "conv.l.v"],
    ["push.v local.u"],
    ["push.d 0", "conv.d.v"],
    made("x", 9),
]


def say(label, var):
    L.extend(say_lines(label, var))


def say_kind(label, var):
    o(f'push.s "{label}: "', "conv.s.v", f"push.v local.{var}", "call.i typeof, 1", "add.v.v", 'push.s " "',
      "conv.s.v", "add.v.v", f"push.v local.{var}", "call.i string, 1", "add.v.v", "call.i show_debug_message, 1",
      "popz.v")


def loop(label, body):
    """for (j = 0; j < len(KEYS); j++) body: each call one site run per key."""
    o("@zero j", f"{label}:", "push.v local.j", f"@cmp lt {len(KEYS)}", f"bf {label}_end")
    body()
    o("@inc j", f"b {label}", f"{label}_end:")


def element(array="local.keys"):
    return ["push.v local.j", "conv.v.i", f"push.v {array}[]", "push.v local.m"]


def sets(tag, text, add=100):
    # Every key set to a made text or a number, the result dropped, then
    # once more with the result kept (its value printed once).
    value = [f'push.s "v{tag}"', "conv.s.v", "push.v local.j", "call.i string, 1", "add.v.v"] if text else \
        ["push.v local.j", f"@op add {add}"]
    loop(f"set_{tag}", lambda: o(*value, *element(), "call.i ds_map_set, 3", "popz.v"))
    loop(f"kept_{tag}", lambda: o(*value, *element("self.skeys"), "call.i ds_map_set, 3", "pop.v.v local.r"))
    say_kind(f"{tag} set answers", "r")


def finds(tag):
    # Found through the local's table (kept) and the instance's (dropped),
    # tested through both (summed).
    def body():
        o(*element(), "call.i ds_map_find_value, 2", "pop.v.v local.r")
        say_kind(f"{tag} find", "r")
        o(*element("self.skeys"), "call.i ds_map_find_value, 2", "popz.v")
        o(*element(), "call.i ds_map_exists, 2", "popz.v")
        o("push.v local.h", *element("self.skeys"), "call.i ds_map_exists, 2", "add.v.v", "pop.v.v local.h")

    o("@zero h")
    loop(f"find_{tag}", body)
    say(f"{tag} exists", "h")
    o("push.v local.m", "call.i ds_map_size, 1", "pop.v.v local.r")
    say(f"{tag} size", "r")


def game(name):
    L.append("; ds_map calls handed keys the map keeps the very records of.")
    o(f'.game name="{name}" width=64 height=64', ".object obj_main", ".event create")
    o("call.i ds_map_create, 0", "pop.v.v local.m")
    o('push.s "none"', "conv.s.v", "push.v local.m", "call.i ds_map_find_value, 2", "pop.v.v local.u")
    for i, push in enumerate(KEYS):
        o(*push, f"pushi.e {i}", "pop.v.v local.keys[]")
    o("push.v local.keys", "pop.v.v self.skeys")
    sets("a", True)
    finds("a")
    sets("b", False)
    finds("b")
    # Numbers over numbers; then one key given the array (no plain value:
    # the handler's set), read back, and a number over the array again.
    sets("b2", False, 200)
    o("push.d 1.0", "conv.d.v", "pop.v.v local.j")
    o("push.v local.keys", *element(), "call.i ds_map_set, 3", "popz.v")
    o(*element(), "call.i ds_map_find_value, 2", "call.i typeof, 1", "pop.v.v local.r")
    say("array value", "r")
    o("push.v local.j", "@op add 7", *element(), "call.i ds_map_set, 3", "popz.v")
    finds("b2")
    # The first text of the shared hash goes: the second, behind it in the
    # chain until now, is found as the first; then the first comes back
    # behind the second.
    o("pushi.e 0", "push.v local.keys[]", "push.v local.m", "call.i ds_map_delete, 2", "popz.v")
    finds("deleted")
    o(*made("back", 0), "pushi.e 0", "push.v local.keys[]", "push.v local.m", "call.i ds_map_set, 3", "popz.v")
    finds("back")
    # The map goes and a new one takes its id: the same call sites serve it.
    o("push.v local.m", "call.i ds_map_destroy, 1", "popz.v", "push.v local.m", "pop.v.v local.old")
    o("call.i ds_map_create, 0", "pop.v.v local.m")
    say("old id", "old")
    say("new id", "m")
    finds("new")
    sets("c", True)
    finds("c")
    # An index a real with a fraction names the element below it, found
    # through both tables.
    o("push.d 2.75", "conv.d.v", "pop.v.v local.j", *element(), "call.i ds_map_find_value, 2", "pop.v.v local.r")
    say_kind("c at 2.75", "r")
    o(*element("self.skeys"), "call.i ds_map_find_value, 2", "pop.v.v local.r")
    say_kind("c at 2.75 of self", "r")
    # The index held as an int64 and as a bool: conv.v.i's index of each.
    o("push.l 2", "pop.v.l local.j", *element(), "call.i ds_map_find_value, 2", "pop.v.v local.r")
    say_kind("c at int64 2", "r")
    o("push.b true", "pop.v.b local.j", *element(), "call.i ds_map_find_value, 2", "pop.v.v local.r")
    say_kind("c at true", "r")
    # The map's id held with a fraction above and below it names the map
    # as the handler truncates it (-0.5 names 0 as well).
    for i, delta in enumerate(("0.75", "-0.5")):
        o("push.v local.m", f"push.d {delta}", "conv.d.v", "add.v.v", "pop.v.v local.mf")
        o("push.d 2.0", "conv.d.v", "pop.v.v local.j")
        o("push.v local.j", "conv.v.i", "push.v local.keys[]", "push.v local.mf", "call.i ds_map_find_value, 2",
          "pop.v.v local.r")
        say_kind(f"c by id m + {delta}", "r")
        o("push.v local.j", "conv.v.i", "push.v local.keys[]", "push.v local.mf", "call.i ds_map_exists, 2",
          "pop.v.v local.r")
        say_kind(f"c exists by id m + {delta}", "r")
    o("push.v local.m", "call.i ds_map_destroy, 1", "popz.v")
    o(".event step", "call.i game_end, 0", "popz.v", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, "", output)
