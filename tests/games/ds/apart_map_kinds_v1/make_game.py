#!/usr/bin/env python3
"""Writes apart_map_kinds_v1 and _v2 (lib/apart_script.py: v1 reals, v2
whole numbers as int32 items read back with the short local push, in a
version-2 game), neither with the object model; _om plays v1 with it.

Map keys of every kind against the key rule (same hash and equal by the
value comparison): the real 1, true and the int64 1 name one entry, the
text "1" another, found by a constant text and by string(1); 0 and the
int64 0 and false one entry, -0 and a non-numeric text none (their hashes
differ although they compare equal); 0.1 + 0.2 apart from 0.3; replace and
add on a key built at run time against the constant text; delete by true;
fifty text keys and fifty fractional keys made in a loop and found again;
whole real keys found by int64 keys converted in a loop. Lists and grids
read and written in loops: positions and coordinates with fractions
(truncated), as int64 values, digit texts, true and reals past 2^32 (their
low 32 bits); find_index by a real, a digit text and an int64; a grid
cell added to.

Every expected line was worked out by hand from the ds Parts' words.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

M, L, G, S, C, I, X, Y = (Loc(n) for n in ("m", "l", "g", "s", "c", "i", "x", "y"))


class I64(Expr):
    """e converted to an int64 value (conv.v.l, conv.l.v)"""

    def __init__(self, e):
        self.e = e

    def emit(self, em):
        self.e.emit(em)
        em.out("conv.v.l")
        em.out("conv.l.v")


def find(m, k):
    return BI("ds_map_find_value", m, k)


def exists(m, k):
    return BI("ds_map_exists", m, k)


def joined(*es):
    parts = [es[0]]
    for e in es[1:]:
        parts += [Txt(" "), e]
    return cat(*[Str(p) for p in parts])


def loop(var, n, body):
    return For(var, n, body)


MAIN = [
    Set(M, BI("ds_map_create")),
    Do(BI("ds_map_set", M, Num(1), Txt("r1"))),
    Do(BI("ds_map_set", M, Txt("1"), Txt("s1"))),
    Say("size", BI("ds_map_size", M)),
    Say("find 1 '1' true int64 string(1)",
        joined(find(M, Num(1)), find(M, Txt("1")), find(M, Bool(True)), find(M, I64(Num(1))),
               find(M, Str(Num(1))))),
    Do(BI("ds_map_set", M, Num(0), Txt("zero"))),
    Say("exists 0 int64-0 false -0 'abc'",
        joined(exists(M, Num(0)), exists(M, I64(Num(0))), exists(M, Bool(False)),
               exists(M, Bin("mul", Num(0.0, "real"), Num(-1.0, "real"))), exists(M, Txt("abc")))),
    Do(BI("ds_map_set", M, Num(0.3), Txt("x"))),
    Say("0.1 + 0.2", joined(exists(M, Bin("add", Num(0.1), Num(0.2))), exists(M, Num(0.3)),
                            BI("typeof", find(M, Bin("add", Num(0.1), Num(0.2)))))),
    Say("replace k7 (new, run-time key)",
        joined(BI("ds_map_replace", M, Txt("k7"), Num(70)),
               BI("ds_map_replace", M, cat(Txt("k"), Str(Num(7))), Num(77)),
               find(M, Txt("k7")),
               BI("ds_map_add", M, cat(Txt("k"), Str(Num(7))), Num(1)),
               BI("ds_map_add", M, Num(1), Txt("again")),
               find(M, Bool(True)))),
    Do(BI("ds_map_delete", M, Bool(True))),
    Do(BI("ds_map_delete", M, Txt("abc"))),
    Say("after delete by true", joined(exists(M, Num(1)), exists(M, Txt("1")), BI("ds_map_size", M),
                                       BI("typeof", find(M, Num(1))))),
    # keys made in a loop
] + loop("i", 50, [
    Do(BI("ds_map_set", M, cat(Txt("n"), Str(I)), I)),
    Do(BI("ds_map_set", M, Bin("add", I, Num(0.5)), Bin("sub", Num(0), I))),
    Do(BI("ds_map_set", M, Bin("mul", I, Num(3)), Txt("t"))),
]) + [Set(S, Num(0)), Set(C, Num(0))] + loop("i", 150, [
    If(Cmp("objlt", I, Num(50)), [
        Set(S, Bin("add", S, Bin("mul", find(M, cat(Txt("n"), Str(I))), Num(2)))),
        Set(S, Bin("add", S, find(M, Bin("add", I, Num(0.5))))),
    ]),
    Set(C, Bin("add", C, exists(M, I64(I)))),
]) + [
    Say("loop keys", joined(S, C, BI("ds_map_size", M))),
    # a list written and read in loops
    Set(L, BI("ds_list_create")),
] + loop("i", 100, [Do(BI("ds_list_add", L, Bin("mul", I, I)))]) + loop("i", 100, [
    Do(BI("ds_list_set", L, I, Bin("add", BI("ds_list_find_value", L, I), I))),
]) + [Set(S, Num(0)), Set(C, Num(0))] + loop("i", 100, [
    Set(S, Bin("add", S, BI("ds_list_find_value", L, Bin("add", I, Num(0.75))))),
    Set(C, Bin("add", C, BI("ds_list_find_value", L, I64(I)))),
]) + [
    Say("list sums", joined(S, C)),
    Say("list positions 2^32+2 '3' true",
        joined(BI("ds_list_find_value", L, Num(4294967298)), BI("ds_list_find_value", L, Txt("3")),
               BI("ds_list_find_value", L, Bool(True)))),
    Say("find_index 12 '12' int64 12",
        joined(BI("ds_list_find_index", L, Num(12)), BI("ds_list_find_index", L, Txt("12")),
               BI("ds_list_find_index", L, I64(Num(12))))),
    # a grid written and read in nested loops
    Set(G, BI("ds_grid_create", Num(7), Num(5))),
] + loop("x", 7, loop("y", 5, [
    Do(BI("ds_grid_set", G, X, Y, Bin("add", Bin("mul", X, Num(10)), Y))),
])) + [Set(S, Num(0))] + loop("x", 7, loop("y", 5, [
    Set(S, Bin("add", S, BI("ds_grid_get", G, Bin("add", X, Num(0.9)), Bin("add", Y, Num(0.5))))),
])) + [
    Do(BI("ds_grid_add", G, Num(3), Num(2), Num(100))),
    Say("grid", joined(S, BI("ds_grid_get", G, Num(3), Num(2)),
                       BI("ds_grid_get", G, Num(4294967297), I64(Num(4))),
                       BI("ds_grid_get", G, Txt("2"), Bool(True)))),
    Do(BI("ds_grid_destroy", G)),
    Do(BI("ds_list_destroy", L)),
    Do(BI("ds_map_destroy", M)),
]

EXPECTED = [
    "size: 2",
    "find 1 '1' true int64 string(1): r1 s1 r1 r1 s1",
    "exists 0 int64-0 false -0 'abc': 1 1 1 0 0",
    "0.1 + 0.2: 0 1 undefined",
    "replace k7 (new, run-time key): 0 1 77 0 0 r1",
    "after delete by true: 0 1 4 undefined",
    # s: sum of 2i - i over i < 50; c: keys 3i for i < 50 among 0..149
    # (0 is the "zero" entry, found too); size: 4 + 50 texts + 50
    # fractions + 49 new multiples of 3 (0 was there)
    "loop keys: %d %d %d" % (sum(range(50)), 50, 4 + 50 + 50 + 49),
    "list sums: %d %d" % ((sum(i * i + i for i in range(100)),) * 2),
    "list positions 2^32+2 '3' true: 6 12 2",
    "find_index 12 '12' int64 12: 3 3 3",
    "grid: %d 132 14 21" % sum(x * 10 + y for x in range(7) for y in range(5)),
]

COMMENT = [
    "Written at build time by ds/apart_map_kinds_v1/make_game.py:",
    "map keys of every kind, made at run time and constant; lists and grids",
    "read and written in loops with positions of every kind.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_map_kinds", COMMENT, [], MAIN, HERE, EXPECTED, objectmodel=False,
         variants=("v1", "v2", "om"))
