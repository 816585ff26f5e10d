#!/usr/bin/env python3
"""Writes the game of objmodel_text_keys_apart (every key a text constant
pushed apart from its object, which an element read gives) or of
objmodel_text_keys_held (every key a text held in a local, and each
compound assignment copying its key and object with dup):
make_game.py apart|held OUTPUT. The build runs it; both print the same."""
import os
import sys

LIB = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

# Texts that look like numbers go where their text sends them: "1" is an
# Array's element, "01", "-0", "1e3" and "4294967295" (past the highest
# index) are named properties of both kinds of object.
KEYS = ["p", "1", "01", "-0", "1e3", "4294967295", "length"]


def num(n):
    return [f"push.d {n}", "conv.d.v"]


def key(enc, k):
    # apart: the constant, then the object; held: the local set beforehand
    return [f'push.s "{k}"', "conv.s.v"] if enc == "apart" else ["push.v local.k"]


def element(n):
    return num(n) + ["push.v local.box", "push.v keyval.k"]


def get(enc, k, n):
    return key(enc, k) + element(n) + ["push.v keyval.k"]


def put(enc, k, n):
    # the value lies beneath the key and the object
    return key(enc, k) + element(n) + ["pop.v.v keyval.k"]


def add(enc, k, n, v):
    """box[n][k] += v: apart pushes key and object again for the store;
    held copies them with dup and stores the sum from the top."""
    if enc == "apart":
        return get(enc, k, n) + num(v) + ["add.v.v"] + put(enc, k, n)
    return key(enc, k) + element(n) + ["dup.v 1", "push.v keyval.k"] + num(v) + ["add.v.v", "pop.i.v keyval.k"]


def say(label, value):
    return [f'push.s "{label}"', "conv.s.v"] + value + ["call.i string, 1", "add.v.v",
                                                      "call.i show_debug_message, 1", "popz.v"]


def game(enc):
    L = [f"""; Properties by text keys that no constant key site reads in place ({enc}):
; a plain object and an Array reached through the elements of an Array, read,
; written and added to by keys of every shape; one site given one key after
; another, before and after the key's property exists.
.game name="objmodel_text_keys_{enc}" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "{LIB}/objmodel_helpers.inc"
lib_end:
    exit.i

.object obj_main
.event create
.local o a box k j keys json"""]
    e = L.extend
    e(['call.i "@@NewObject@@", 0', "pop.v.v local.o"])
    e(num(30) + num(20) + num(10) + ['call.i "@@NewArray@@", 3', "pop.v.v local.a"])
    e(["push.v local.a", "push.v local.o", 'call.i "@@NewArray@@", 2', "pop.v.v local.box"])
    for i, k in enumerate(KEYS):
        if enc == "held":
            e([f'push.s "{k}"', "conv.s.v", "pop.v.v local.k"])
        # the plain object: absent, written, read, added to
        e(say(f"o[{k}] before ", get(enc, k, 0)))
        if k != "length":
            e(num(i + 1) + put(enc, k, 0))
            e(add(enc, k, 0, 100))
        e(say(f"o[{k}] ", get(enc, k, 0)))
        # the Array: "1" is its element, "length" its length, the rest names
        e(say(f"a[{k}] before ", get(enc, k, 1)))
        # (A digit name is an Array's index, past the last a RangeError; a
        # length written would print every hole.)
        if k not in ("4294967295", "length"):
            e(num(40 + i) + put(enc, k, 1))
            e(add(enc, k, 1, 1000))
        e(say(f"a[{k}] ", get(enc, k, 1)))
    # One site, its key read from an Array of texts (the last pushed is its
    # first): q, p, q, length, q; another site adds "q" after the second.
    e(['push.s "q"', "conv.s.v", 'push.s "length"', "conv.s.v", 'push.s "q"', "conv.s.v",
       'push.s "p"', "conv.s.v", 'push.s "q"', "conv.s.v", 'call.i "@@NewArray@@", 5', "pop.v.v local.keys"])
    e(num(0) + ["pop.v.v local.j"])
    L.append("walk:")
    e(["push.v local.j"] + num(5) + ["cmp.v.v objlt", "bf walked"])
    for n in (0, 1):
        e(say(f"site {n} ", ["push.v local.j", "push.v local.keys", "push.v keyval.k"] + element(n) +
              ["push.v keyval.k"]))
    e(["push.v local.j"] + num(1) + ["cmp.v.v objeq", "bf walk_next"])
    e(num(9) + ['push.s "q"', "conv.s.v", "push.v local.o", "pop.v.v keyval.k"])
    L.append("walk_next:")
    e(["push.v local.j"] + num(1) + ["add.v.v", "pop.v.v local.j"])
    e(["b walk"])
    L.append("walked:")
    # the object's names in the order its enumeration gives them
    e(['push.s "JSON"', "conv.s.v", "call.i scr_g, 1", "pop.v.v local.json"])
    e(say("o ", ["push.v local.o", 'push.s "stringify"', "conv.s.v", "push.v local.json", "call.i scr_m1, 3"]))
    e(say("a ", ["push.v local.a", 'push.s "stringify"', "conv.s.v", "push.v local.json", "call.i scr_m1, 3"]))
    e(["call.i game_end, 0", "popz.v"])
    out = []
    for line in L:
        for l in line.split("\n"):
            out.append(l if (not l or l[0] in ";." or l.endswith(":") or l.startswith("    ")) else "    " + l)
    out += ["", ".room rm_main width=64 height=64 speed=30", ".instance obj_main 0 0", ""]
    return "\n".join(out)


if __name__ == "__main__":
    with open(sys.argv[2], "w") as f:
        f.write(game(sys.argv[1]))
