#!/usr/bin/env python3
"""Writes apart_map_order_v1 and _v2 (lib/apart_script.py: v1 reals, v2
whole numbers as int32 items read back with the short local push, in a
version-2 game), neither with the object model, and _om (v1's code in a
game with the object model).

ds_map keys of every number and text form: 2, 2.0 and int32 2 name one
entry and "2" another; 0 and -0 (made at run time) are two entries; 0.3
and 0.1 + 0.2 are two entries although they compare equal; one find site
over keys of every kind (int64 5, bool true and int32 items name the
entries of the reals 5 and 1, texts never do) and one set site over the
same kinds; a key and a value set again over themselves; missing keys,
replace, delete, find again and add again over 60 text keys. The entries
of one map of 256 buckets and one of 16 are walked with find_first and
find_next: buckets in order, each in the order its keys came; the order
is worked out here from the key hash (CRC-32 without the final inversion
of the key's double, or of a text's bytes; the bucket is its low bits).

Run without arguments to rewrite both expected.txt files.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403


M, K, S, V, I = Loc("m"), Loc("k"), Loc("s"), Loc("v"), Loc("i")
NEG0 = Loc("negzero")
UNDEF = Txt("undefined")


def find(key):
    return BI("ds_map_find_value", M, key)


def shown(e):
    # the value's kind and text, undefined apart from the text "undefined"
    return cat(BI("typeof", e), Txt(" "), Str(e))


# the walked map's keys in the order they are set: pairwise unequal under
# the ds comparison, so find_next always finds the key it was given
WALK = [("real", 1.5), ("real", 2.0), ("text", "alpha"), ("real", 7.0), ("text", "beta"),
        ("real", -3.25), ("real", 100.0), ("text", "gamma"), ("text", "k1"), ("real", 0.75),
        ("text", "delta"), ("real", 12.0), ("text", "x"), ("real", 33.0), ("text", "yz")]


def key_expr(kind, x):
    return Txt(x) if kind == "text" else Num(x)


def key_hash(kind, x):
    data = x.encode() if kind == "text" else struct.pack("<d", x)
    return zlib.crc32(data) ^ 0xFFFFFFFF


def walk_order(buckets):
    order = sorted(range(len(WALK)), key=lambda i: (key_hash(*WALK[i]) & (buckets - 1), i))
    out = []
    for i in order:
        kind, x = WALK[i]
        out.append(x if kind == "text" else ("%d" % x if float(x).is_integer() else "%.2f" % x))
    return ";".join(out) + ";"


def walk(label, buckets):
    return [
        Set(M, BI("ds_map_create", *( [Num(buckets)] if buckets != 256 else []))),
    ] + [Do(BI("ds_map_set", M, key_expr(*kv), Num(n))) for n, kv in enumerate(WALK)] + [
        Set(S, Txt("")),
        Set(K, BI("ds_map_find_first", M)),
        Set(I, Num(0)),
        While(Cmp("objne", BI("typeof", K), UNDEF), [
            Set(S, cat(S, Str(K), Txt(";"))),
            Set(K, BI("ds_map_find_next", M, K)),
            Set(I, Bin("add", I, Num(1))),
            If(Cmp("objgt", I, Num(40)), [Set(K, BI("ds_map_find_value", M, Txt("no such key")))]),
        ]),
        Say(label, S),
        Say(label + " last", Str(BI("ds_map_find_last", M))),
        Do(BI("ds_map_destroy", M)),
    ]


MAIN = [
    Set(M, BI("ds_map_create")),
    Do(BI("ds_map_set", M, Num(2, "real"), Txt("real two"))),
    Say("find 2.0", shown(find(Num(2.0, "real")))),
    Say("find int32 2", shown(find(Num(2, "int")))),
    Say("find text 2", shown(find(Txt("2")))),
    Do(BI("ds_map_set", M, Num(2, "int"), Txt("int two"))),
    Say("size after int32 set", BI("ds_map_size", M)),
    Say("find real 2", shown(find(Num(2, "real")))),
    Say("add text 2", BI("ds_map_add", M, Txt("2"), Txt("text two"))),
    Say("add real 2", BI("ds_map_add", M, Num(2, "real"), Txt("again"))),
    Say("2 and text 2", cat(find(Num(2)), Txt(" / "), find(Txt("2")))),
    # 0 and -0
    Set(NEG0, Bin("mul", Num(0, "real"), Num(-1, "real"))),
    Do(BI("ds_map_set", M, Num(0, "real"), Txt("zero"))),
    Do(BI("ds_map_set", M, NEG0, Txt("minus zero"))),
    Say("size with 0 and -0", BI("ds_map_size", M)),
    Say("0 and -0", cat(find(Num(0, "real")), Txt(" / "), find(NEG0), Txt(" / "), find(Num(0, "int")))),
    Say("delete 0", cat(Str(BI("ds_map_exists", M, Num(0))), Txt(" "),
                        Str(BI("ds_map_delete", M, Num(0))), Txt(" "),
                        Str(BI("ds_map_exists", M, Num(0))), Txt(" "), find(NEG0))),
    # fractional reals
    Set(V, Bin("add", Num(0.1), Num(0.2))),
    Do(BI("ds_map_set", M, V, Txt("sum"))),
    Do(BI("ds_map_set", M, Num(0.3), Txt("three tenths"))),
    Do(BI("ds_map_set", M, Num(0.5), Txt("half"))),
    Say("fractions", cat(find(V), Txt(" / "), find(Num(0.3)), Txt(" / "), find(Num(0.5)), Txt(" / "),
                         Str(BI("ds_map_size", M)))),
    Say("0.25 missing", shown(find(Num(0.25)))),
    Do(BI("ds_map_destroy", M)),
    # 60 text keys
    Set(M, BI("ds_map_create")),
] + For("i", 60, [Do(BI("ds_map_add", M, cat(Txt("key"), Str(I)), Bin("mul", I, Num(3))))]) + [
    Say("size", BI("ds_map_size", M)),
    Say("key59 key0 key60", cat(Str(find(Txt("key59"))), Txt(" "), Str(find(Txt("key0"))), Txt(" "),
                                BI("typeof", find(Txt("key60"))))),
    Say("replace key5, key60", cat(Str(BI("ds_map_replace", M, Txt("key5"), Txt("five"))), Txt(" "),
                                   Str(BI("ds_map_replace", M, Txt("key60"), Num(180))))),
    Do(BI("ds_map_delete", M, Txt("key7"))),
    Do(BI("ds_map_delete", M, Txt("key7"))),
    Do(BI("ds_map_delete", M, Txt("nothere"))),
    Say("after delete", cat(BI("typeof", find(Txt("key7"))), Txt(" "),
                            Str(BI("ds_map_exists", M, Txt("key7"))), Txt(" "),
                            Str(BI("ds_map_size", M)), Txt(" "), find(Txt("key5")))),
    Say("add key7 again", cat(Str(BI("ds_map_add", M, Txt("key7"), Txt("seven"))), Txt(" "),
                              Str(BI("ds_map_add", M, Txt("key8"), Txt("eight"))), Txt(" "),
                              find(Txt("key7")), Txt(" "), Str(find(Txt("key8"))), Txt(" "),
                              Str(BI("ds_map_size", M)))),
    Do(BI("ds_map_destroy", M)),
    # one find site over keys of every kind, taken from a list
    Set(M, BI("ds_map_create")),
    Do(BI("ds_map_set", M, BI("int64", Num(5)), Txt("int64 five"))),
    Do(BI("ds_map_set", M, BI("bool", Num(1)), Txt("bool one"))),
    Do(BI("ds_map_set", M, Txt("5"), Txt("text five"))),
    Do(BI("ds_map_set", M, Num(2.5), Txt("two and a half"))),
    Set(Loc("lst"), BI("ds_list_create")),
    Do(BI("ds_list_add", Loc("lst"), Num(5, "real"), Num(1, "real"), Txt("5"), BI("int64", Num(5)),
          BI("bool", Num(1)), Num(2.5), Txt("2.5"), BI("int64", Num(1)), Num(5, "int"),
          Txt("missing"))),
    Set(S, Txt("")),
] + For("i", BI("ds_list_size", Loc("lst")), [
    Set(S, cat(S, Str(find(BI("ds_list_find_value", Loc("lst"), I))), Txt(";")))]) + [
    Say("one site, every kind", S),
    Do(BI("ds_map_set", M, Num(5, "real"), Txt("real five"))),
    Say("set by real on the int64 key", cat(Str(BI("ds_map_size", M)), Txt(" "),
                                            find(BI("int64", Num(5))))),
    Do(BI("ds_list_destroy", Loc("lst"))),
    Do(BI("ds_map_destroy", M)),
    # a key and a value set again over themselves
    Set(M, BI("ds_map_create")),
    Do(BI("ds_map_set", M, cat(Txt("self"), Txt("key")), cat(Txt("self"), Txt("value")))),
] + For("i", 3, [
    Set(K, BI("ds_map_find_first", M)),
    Do(BI("ds_map_set", M, K, BI("ds_map_find_value", M, K))),
    Do(BI("ds_map_replace", M, BI("ds_map_find_first", M), BI("ds_map_find_value", M, Txt("selfkey")))),
]) + [
    Set(K, Txt("")),
    Say("set over itself", cat(Str(BI("ds_map_size", M)), Txt(" "), BI("ds_map_find_first", M), Txt(" "),
                               find(Txt("selfkey")), Txt(" "),
                               Str(BI("ds_map_exists", M, cat(Txt("self"), Txt("key")))))),
    Do(BI("ds_map_delete", M, BI("ds_map_find_first", M))),
    Say("deleted by its own key", BI("ds_map_size", M)),
    Do(BI("ds_map_destroy", M)),
    # one set site over keys of every kind
    Set(M, BI("ds_map_create")),
    Set(Loc("lst"), BI("ds_list_create")),
    Do(BI("ds_list_add", Loc("lst"), Num(5, "real"), Txt("5"), BI("int64", Num(5)), BI("bool", Num(1)),
          Num(1, "real"), Num(2.5), Txt("2.5"), BI("int64", Num(7)), Txt("x"))),
] + For("i", BI("ds_list_size", Loc("lst")), [
    Do(BI("ds_map_set", M, BI("ds_list_find_value", Loc("lst"), I), I))]) + [
    Say("one set site", cat(Str(BI("ds_map_size", M)), Txt(" "), Str(find(Num(5))), Txt(" "), Str(find(Txt("5"))),
                            Txt(" "), Str(find(BI("bool", Num(1)))), Txt(" "), Str(find(Num(7))), Txt(" "),
                            Str(find(Txt("2.5"))), Txt(" "), Str(find(Txt("x"))))),
    Do(BI("ds_list_destroy", Loc("lst"))),
    Do(BI("ds_map_destroy", M)),
] + walk("walk of 256 buckets", 256) + walk("walk of 16 buckets", 16)

EXPECTED = [
    "find 2.0: string real two",
    "find int32 2: string real two",
    "find text 2: undefined undefined",
    "size after int32 set: 1",
    "find real 2: string int two",
    "add text 2: 1",
    "add real 2: 0",
    "2 and text 2: int two / text two",
    "size with 0 and -0: 4",
    "0 and -0: zero / minus zero / zero",
    "delete 0: 1 0 0 minus zero",
    "fractions: sum / three tenths / half / 6",
    "0.25 missing: undefined undefined",
    "size: 60",
    "key59 key0 key60: 177 0 undefined",
    "replace key5, key60: 1 0",
    "after delete: undefined 0 60 five",
    "add key7 again: 1 0 seven 24 61",
    "one site, every kind: int64 five;bool one;text five;int64 five;bool one;two and a half;"
    "undefined;bool one;int64 five;undefined;",
    "set by real on the int64 key: 4 real five",
    "set over itself: 1 selfkey selfvalue 1",
    "deleted by its own key: 0",
    "one set site: 7 2 1 4 7 6 8",
    "walk of 256 buckets: " + walk_order(256),
    "walk of 256 buckets last: " + walk_order(256).split(";")[-2],
    "walk of 16 buckets: " + walk_order(16),
    "walk of 16 buckets last: " + walk_order(16).split(";")[-2],
]

COMMENT = [
    "Written at build time by ds/apart_map_order_v1/make_game.py: ds_map",
    "keys 2, 2.0, int32 2 and \"2\", 0 and -0, fractions; find, replace, delete",
    "and add again over 60 text keys; walks in bucket order.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_map_order", COMMENT, [], MAIN, HERE, EXPECTED, objectmodel=False,
         variants=("v1", "v2", "om"))
