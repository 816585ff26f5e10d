#!/usr/bin/env python3
"""Writes apart_ds_loops_v1 and _v2 (lib/apart_script.py, no object model:
v1 whole numbers as reals and locals read with push.v, v2 a version-2 game
with whole numbers as int32 items made values and the short local push).

ds maps and lists driven from loops, one call site each:
- a map filled with real keys, then looked up with each turn's key made a
  real, an int64, a text of the same digits and a real with a fraction:
  reals and int64s name one entry, texts and other reals none; text keys
  of the same digits added beside the numbers; true and false finding 1
  and 0; -0 and 0.1 + 0.2 apart from 0 and 0.3 (their bits differ); a set
  through an int64 key replacing a real key's value; deletes by int64 keys;
  ds_map_add's answer used and dropped.
- maps made and destroyed in a loop, each new one in the freed index and
  empty.
- a list grown by ds_list_add (one value and three at once) under counters
  held as reals and as int64s, read back by ds_list_find_value at positions
  of each kind (a fraction truncated, past either end undefined).
The expected lines were worked out from the ds_map and ds_list rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

I, J, K, S, M, V, L, C, R = (Loc(n) for n in ("i", "j", "k", "s", "m", "v", "l", "c", "r"))
ONE = Num(1)


def ds(name, *args):
    return BI("ds_" + name, *args)


def i64(e):
    return BI("int64", e)


def add_to(var, e):
    return Set(Loc(var), Bin("add", Loc(var), e))


def on(k, stmts, other=()):
    return If(Cmp("objeq", K, Num(k)), stmts, other)


def append_found(e):
    """s += the found value, or "-" when it is undefined"""
    return [Set(V, e), If(BI("is_undefined", V), [Set(S, cat(S, Txt("-")))],
                          [Set(S, cat(S, Str(V)))]), Set(S, cat(S, Txt(",")))]


N = 20


def map_keys():
    return [
        Set(M, ds("map_create")),
    ] + For("i", N, [Do(ds("map_set", M, I, cat(Txt("r"), Str(I))))]) + [
        Set(S, Txt("")), Set(C, Num(0)),
    ] + For("i", 24, [
        Set(K, Bin("mod", I, Num(4))),
        on(0, [Set(J, I)]),
        on(1, [Set(J, i64(I))]),
        on(2, [Set(J, Str(I))]),
        on(3, [Set(J, Bin("add", I, Num(0.5)))]),
    ] + append_found(ds("map_find_value", M, J)) + [
        add_to("c", ds("map_exists", M, J)),
    ]) + [
        Say("found", S),
        Say("exists", C),
    ] + For("i", 10, [Do(ds("map_set", M, Str(I), Bin("mul", I, Num(2))))]) + [
        Say("texts beside", spaced(ds("map_size", M), ds("map_find_value", M, Txt("5")),
                                   ds("map_find_value", M, Num(5)),
                                   ds("map_find_value", M, Bool(True)),
                                   ds("map_find_value", M, Bool(False)))),
        Say("zeros", spaced(ds("map_exists", M, Num(-0.0, "real")),
                            ds("map_exists", M, Bin("add", Num(0.1), Num(0.2))),
                            ds("map_exists", M, Num(0.3)))),
        Do(ds("map_set", M, Num(-0.0, "real"), Txt("neg"))),
        Do(ds("map_set", M, Num(0.3), Txt("p3"))),
        Do(ds("map_set", M, i64(Num(7)), Txt("i7"))),
        Say("kept apart", spaced(ds("map_size", M), ds("map_find_value", M, Num(0)),
                                 ds("map_find_value", M, Num(-0.0, "real")),
                                 ds("map_find_value", M, Num(7)),
                                 ds("map_exists", M, Bin("add", Num(0.1), Num(0.2))))),
        Set(I, Num(0)),
        While(Cmp("objlt", I, Num(N)), [
            Do(ds("map_delete", M, i64(I))),
            Set(I, Bin("add", I, Num(2))),
        ]),
        Set(C, Num(0)), Set(S, Txt("")),
    ] + For("i", N, [
        If(ds("map_exists", M, I), [add_to("c", ONE), Set(S, cat(S, ds("map_find_value", M, I)))]),
    ]) + [
        Say("after deletes", spaced(ds("map_size", M), C, S)),
        Set(R, Num(0)),
    ] + For("i", 10, [
        add_to("r", ds("map_add", M, cat(Txt("a"), Str(Bin("mod", I, Num(4)))), I)),
        Do(ds("map_add", M, cat(Txt("b"), Str(Bin("mod", I, Num(3)))), I)),
    ]) + [
        Say("adds", spaced(R, ds("map_size", M), ds("map_find_value", M, Txt("a3")),
                           ds("map_find_value", M, Txt("b2")))),
        Do(ds("map_destroy", M)),
    ]


def map_keys_expected():
    found = []
    exists = 0
    for i in range(24):
        k = i % 4
        hit = k in (0, 1) and i < N
        found.append("r%d" % i if hit else "-")
        exists += hit
    # entries: reals 0..19 and texts "0".."9"
    after = "".join("r%d" % i for i in range(1, N, 2))
    return [
        "found: %s," % ",".join(found),
        "exists: %d" % exists,
        "texts beside: %d 10 r5 r1 r0" % (N + 10),
        "zeros: 0 0 0",
        # -0 and 0.3 added; 7 kept its entry
        "kept apart: %d r0 neg i7 0" % (N + 12),
        "after deletes: %d %d %s" % (N + 12 - N // 2, N // 2, after.replace("r7", "i7")),
        "adds: 4 %d 3 2" % (N + 12 - N // 2 + 4 + 3),
    ]


def reused():
    return [
        Set(Loc("first"), ds("map_create")),
        Do(ds("map_set", Loc("first"), Txt("k"), Txt("old"))),
        Do(ds("map_destroy", Loc("first"))),
        Set(S, Txt("")),
    ] + For("i", 5, [
        Set(M, ds("map_create")),
        Set(S, cat(S, Str(Cmp("objeq", M, Loc("first"))), Str(ds("map_size", M)),
                   Str(ds("map_exists", M, Txt("k"))), Txt(","))),
        Do(ds("map_set", M, Txt("k"), I)),
        If(Cmp("objlt", I, Num(4)), [Do(ds("map_destroy", M))]),
    ]) + [
        Say("reused", spaced(S, ds("map_find_value", M, Txt("k")))),
        Do(ds("map_destroy", M)),
    ]


def reused_expected():
    return ["reused: %s 4" % ("100," * 5)]


def lists():
    return [
        Set(L, ds("list_create")),
    ] + For("i", 10, [Do(ds("list_add", L, Bin("mul", I, Num(3))))]) + [
        Set(C, i64(Num(10))),
        While(Cmp("objlt", C, Num(20)), [
            Do(ds("list_add", L, Bin("mul", C, Num(3)))),
            Set(C, Bin("add", C, i64(ONE))),
        ]),
        Do(ds("list_add", L, Txt("a"), Num(61), Txt("c"))),
        Say("list size", spaced(ds("list_size", L), BI("typeof", C), C)),
        Set(S, Txt("")), Set(R, Num(0)),
    ] + For("i", 10, [
        Set(K, Bin("mod", I, Num(4))),
        Set(J, Bin("mul", I, Num(2))),
        on(0, [Set(V, ds("list_find_value", L, J))]),
        on(1, [Set(V, ds("list_find_value", L, i64(J)))]),
        on(2, [Set(V, ds("list_find_value", L, Bin("add", J, Num(0.75))))]),
        on(3, [Set(V, ds("list_find_value", L, Bool(True)))]),
        add_to("r", V),
    ]) + [
        Say("read", R),
        Set(S, Txt("")),
    ] + [x for e in (Num(-1), Num(22), Num(23), Num(21.5), Num(20)) for x in
         append_found(ds("list_find_value", L, e))] + [
        Say("ends", S),
        Do(ds("list_destroy", L)),
    ]


def lists_expected():
    items = [3 * i for i in range(20)] + ["a", 61, "c"]
    r = 0
    for i in range(10):
        k = i % 4
        j = 2 * i
        r += items[1] if k == 3 else items[j]
    ends = "".join("%s," % (items[int(p)] if 0 <= int(p) < len(items) else "-")
                   for p in (-1, 22, 23, 21.5, 20))
    return ["list size: 23 int64 20", "read: %d" % r, "ends: " + ends]


MAIN = map_keys() + reused() + lists()
EXPECTED = map_keys_expected() + reused_expected() + lists_expected()

COMMENT = [
    "Written at build time by ds/apart_ds_loops_v1/make_game.py: ds maps and",
    "lists driven from loops with keys and positions of each kind.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_ds_loops", COMMENT, [], MAIN, HERE, EXPECTED, objectmodel=False)
