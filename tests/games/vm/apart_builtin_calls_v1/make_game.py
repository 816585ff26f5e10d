#!/usr/bin/env python3
"""Writes apart_builtin_calls_v1 and _v2 (lib/apart_script.py: v1 reals,
v2 whole numbers as int32 items read back with the short local push, in a
version-2 game), neither with the object model, and _om (v1's code in a
game with the object model, where built-ins run with the collector's
owner stack).

Built-in functions given fewer and more arguments than they are
registered with: max, min, mean and median with none to ten arguments of
every number kind (max and min give back the winning argument itself, kind
and all; an int32 item pushed as a value is already a real), max3 and min3
with four and two, array_height_2d with a second argument, ds_map_create
with one argument (16 buckets) and with two (256, seen in the order
find_next walks), ds_stack_push and ds_queue_enqueue with many values of
every kind and ds_queue_enqueue with none; typeof and
string of every kind; results kept in locals while the texts they were
made from are replaced, and results dropped in a loop. The expected lines
were worked out by hand.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403


A, M, Q, K, S, T, U, I = (Loc(n) for n in ("a", "m", "q", "k", "s", "t", "u", "i"))
TEN = [5, -2, 9, 9, 1, 0, 8, 7, 3, 9]
UNDEF = Txt("undefined")


def nums(xs):
    return [Num(x) for x in xs]


def kind_and_text(e):
    return cat(BI("typeof", e), Txt(" "), Str(e))


def i64(x):
    return BI("int64", Num(x))


# keys whose order differs between 16 and 256 buckets
WALK = ["alpha", "beta", "gamma", "delta", "k1", "x", "yz", "key", "map", "zz"]


def walk_order(buckets):
    h = lambda t: (zlib.crc32(t.encode()) ^ 0xFFFFFFFF) & (buckets - 1)
    return ";".join(sorted(WALK, key=lambda t: (h(t), WALK.index(t)))) + ";"


def walk(label, *create_args):
    return [Set(M, BI("ds_map_create", *create_args))] + [
        Do(BI("ds_map_add", M, Txt(t), Num(n))) for n, t in enumerate(WALK)] + [
        Set(S, Txt("")),
        Set(K, BI("ds_map_find_first", M)),
        While(Cmp("objne", BI("typeof", K), UNDEF), [
            Set(S, cat(S, K, Txt(";"))),
            Set(K, BI("ds_map_find_next", M, K))]),
        Say(label, S),
        Do(BI("ds_map_destroy", M)),
    ]


MAIN = [
    Say("no arguments", cat(Str(BI("max")), Txt(" "), Str(BI("min")), Txt(" "), Str(BI("mean")),
                            Txt(" "), Str(BI("median")))),
    Say("one", cat(Str(BI("max", Num(3))), Txt(" "), Str(BI("min", Num(-3))), Txt(" "),
                   Str(BI("mean", Num(4))), Txt(" "), Str(BI("median", Num(5))))),
    Say("ten", cat(Str(BI("max", *nums(TEN))), Txt(" "), Str(BI("min", *nums(TEN))), Txt(" "),
                   Str(BI("mean", *nums(TEN))), Txt(" "), Str(BI("median", *nums(TEN))))),
    Say("median of four", Str(BI("median", *nums([4, 1, 3, 2])))),
    Say("max3 of four, min3 of two", cat(Str(BI("max3", *nums([1, 7, 2, 8]))), Txt(" "),
                                         Str(BI("min3", *nums([4, 3]))))),
    Say("max kinds", cat(kind_and_text(BI("max", i64(5), Num(2, "real"))), Txt(", "),
                         kind_and_text(BI("max", Num(2, "real"), i64(5))), Txt(", "),
                         kind_and_text(BI("max", Num(3, "int"), Num(2, "real"))), Txt(", "),
                         kind_and_text(BI("max", Num(2, "real"), Num(3, "int"), Num(3, "real"))), Txt(", "),
                         kind_and_text(BI("min", Num(2.5, "real"), i64(-1), Num(-1, "int"))))),
    # typeof and string of every kind
    Set(M, BI("ds_map_create")),
    Set(A, BI("array_create", Num(3), Txt("x"))),
    Say("kinds", cat(BI("typeof", Num(1.5, "real")), Txt(" "), BI("typeof", Num(2, "int")), Txt(" "),
                     BI("typeof", i64(3)), Txt(" "), BI("typeof", Txt("t")), Txt(" "),
                     BI("typeof", A), Txt(" "), BI("typeof", BI("ds_map_find_value", M, Txt("none"))),
                     Txt(" "), BI("typeof", BI("bool", Num(1))))),
    Say("strings", cat(Str(Num(1.5, "real")), Txt(" "), Str(Num(-2, "int")), Txt(" "), Str(i64(3)),
                       Txt(" "), Str(BI("ds_map_find_value", M, Txt("none"))), Txt(" "),
                       Str(Num(2.125, "real")))),
    Say("is_ tests", cat(Str(BI("is_real", Num(1.5, "real"))), Str(BI("is_int32", Num(2, "int"))),
                         Str(BI("is_int64", i64(3))), Str(BI("is_string", Num(3))),
                         Str(BI("is_array", A)), Str(BI("is_undefined", BI("ds_map_find_value", M, Txt("none")))))),
    Do(BI("ds_map_destroy", M)),
    # arrays: more arguments than taken
    Set(A, BI("array_create", Num(4))),
    Say("array_height_2d", cat(Str(BI("array_height_2d", A)), Txt(" "), Str(BI("array_height_2d", A, Num(5))),
                               Txt(" "), Str(BI("array_length_1d", A)), Txt(" "),
                               Str(BI("array_get", A, Num(3))))),
    Set(A, BI("array_create", Num(3), Txt("x"))),
    Say("array_create with a value", cat(Str(BI("array_length_1d", A)), Txt(" "), BI("array_get", A, Num(0)),
                                         BI("array_get", A, Num(2)))),
    # ds_map_create with one and with two arguments
] + walk("16 buckets", Num(16)) + walk("two arguments", Num(16), Num(99)) + walk("256 buckets") + [
    # many values of every kind at once
    Set(Loc("st"), BI("ds_stack_create")),
    Do(BI("ds_stack_push", Loc("st"), Num(1), Txt("two"), Num(3.5, "real"), i64(4), Num(5, "int"))),
    Set(S, Txt("")),
    While(Cmp("objeq", BI("ds_stack_empty", Loc("st")), Num(0)), [
        Set(K, BI("ds_stack_pop", Loc("st"))),
        Set(S, cat(S, kind_and_text(K), Txt(";")))]),
    Say("stack", S),
    Do(BI("ds_stack_destroy", Loc("st"))),
    Set(Q, BI("ds_queue_create")),
    Do(BI("ds_queue_enqueue", Q)),
    Say("enqueue nothing", BI("ds_queue_size", Q)),
    Do(BI("ds_queue_enqueue", Q, Txt("a"), Num(2), Txt("c"), Num(4), Txt("e"), Num(6), Txt("g"), Num(8))),
    Say("queue", cat(Str(BI("ds_queue_size", Q)), Txt(" "), Str(BI("ds_queue_head", Q)), Txt(" "),
                     Str(BI("ds_queue_tail", Q)), Txt(" "), Str(BI("ds_queue_dequeue", Q)), Txt(" "),
                     Str(BI("ds_queue_dequeue", Q)), Txt(" "), Str(BI("ds_queue_size", Q)))),
    Do(BI("ds_queue_destroy", Q)),
    # results kept while their sources are replaced, results dropped
    Set(U, cat(Txt("ab"), Str(Num(12)), Txt("cd"))),
    Set(T, BI("string_copy", U, Num(2), Num(3))),
    Set(U, BI("string_repeat", T, Num(2))),
    Set(S, BI("string_upper", U)),
    Set(U, Txt("")),
    Say("kept", cat(T, Txt(" "), S, Txt(" "), Str(BI("string_length", S)))),
] + For("i", 40, [
    Do(BI("string", I)),
    Do(BI("string_repeat", Txt("ab"), I)),
    Do(BI("array_create", Num(3), cat(Txt("t"), Str(I)))),
    Do(BI("max", I, Num(3))),
    Set(U, BI("string_copy", cat(Txt("xyz"), Str(I)), Num(3), Num(4))),
]) + [
    Say("dropped", cat(U, Txt(" "), Str(I))),
]

EXPECTED = [
    "no arguments: 0 0 0 0",
    "one: 3 -3 4 5",
    "ten: 9 -2 4.90 7",
    "median of four: 3",
    "max3 of four, min3 of two: 8 3",
    # an int32 item becomes a real in a variable
    "max kinds: int64 5, int64 5, number 3, number 3, int64 -1",
    "kinds: number number int64 string array undefined bool",
    "strings: 1.50 -2 3 undefined 2.12",
    "is_ tests: 101011",
    "array_height_2d: 1 0 4 0",
    "array_create with a value: 3 xx",
    "16 buckets: " + walk_order(16),
    "two arguments: " + walk_order(256),
    "256 buckets: " + walk_order(256),
    "stack: number 5;int64 4;number 3.50;string two;number 1;",
    "enqueue nothing: 0",
    "queue: 8 a 8 a 2 6",
    "kept: b12 B12B12 6",
    "dropped: z39 40",
]

COMMENT = [
    "Written at build time by vm/apart_builtin_calls_v1/make_game.py: built-ins",
    "given fewer and more arguments than registered, of every kind; results",
    "kept and dropped.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_builtin_calls", COMMENT, [], MAIN, HERE, EXPECTED, objectmodel=False,
         variants=("v1", "v2", "om"))
