#!/usr/bin/env python3
"""Writes apart_proto_many_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

Call sites that meet many receivers: one site over sixteen objects made
over eight prototypes (one and two levels below them) while one
prototype's method is replaced and another's is deleted so that a method
put on Object.prototype answers; a site over a plain object, an Array, a
String object, a function and a number calling a method of
Object.prototype, which Array.prototype then shadows and gives up again;
a site whose method name alternates between two names made at run time.
Object.prototype and Array.prototype are left as they were found. The
expected lines were worked out by hand.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

OBJECT, ARRAY = Glob("Object"), Glob("Array")
I, S, R, P = Loc("i"), Loc("s"), Loc("recv"), Loc("protos")
OP, AP = Loc("op"), Loc("ap")

FUNCS = [
    Func("fn_k", 0, [], [Ret(Get(This(), "k"))]),
    Func("fn_x", 0, [], [Ret(cat(Txt("X"), Get(This(), "k")))]),
    Func("fn_root", 0, [], [Ret(cat(Txt("R"), Get(This(), "k")))]),
    Func("fn_kind", 0, [], [Ret(Meth(Get(Get(OBJECT, "prototype"), "toString"), "call", This()))]),
    Func("fn_arr", 0, [], [Ret(cat(Txt("array of "), Get(This(), "length")))]),
    Func("fn_one", 0, [], [Ret(Txt("one"))]),
    Func("fn_two", 0, [], [Ret(Txt("two"))]),
    Func("fn_plain", 0, [], []),
]


def site(label, recv, n, name="m"):
    return [Set(S, Txt(""))] + For("i", n, [Set(S, cat(S, Meth(Key(recv, I), name), Txt(";")))]) + \
        [Say(label, S)]


EIGHT = ";".join("P%d" % k for k in range(8))
MAIN = [
    Set(OP, Get(OBJECT, "prototype")),
    Set(AP, Get(ARRAY, "prototype")),
    Set(P, Arr()),
    Set(R, Arr()),
] + For("i", 8, [
    SetK(P, I, Obj(("k", cat(Txt("P"), I)), ("m", Fn("fn_k")))),
    SetK(R, I, Meth(OBJECT, "create", Key(P, I))),
    SetK(R, Bin("add", I, Num(8)), Meth(OBJECT, "create", Key(R, I))),
]) + site("sixteen", R, 16) + [
    SetP(Key(P, Num(3)), "m", Fn("fn_x")),
    SetP(OP, "m", Fn("fn_root")),
    Do(DelProp(Key(P, Num(6)), "m")),
] + site("one replaced, one from the root", R, 16) + [
    Say("root m deleted", DelProp(OP, "m")),
    SetP(Key(P, Num(6)), "m", Fn("fn_k")),
] + site("back", R, 16) + [
    # a method of Object.prototype over receivers of every kind
    SetP(OP, "kind", Fn("fn_kind")),
    Set(R, Arr(Obj(), Arr(Num(1), Num(2)), New(Glob("String"), Txt("s")), Fn("fn_plain"), Num(5))),
] + site("kinds", R, 5, "kind") + [
    SetP(AP, "kind", Fn("fn_arr")),
] + site("Array.prototype shadows", R, 5, "kind") + [
    Say("delete both", cat(DelProp(AP, "kind"), Txt(" "), DelProp(OP, "kind"))),
    Say("left as found", cat(Typeof(Get(Obj(), "kind")), Txt(" "), Typeof(Get(Arr(), "kind")), Txt(" "),
                             Typeof(Get(Obj(), "m")))),
    # one site, the method's name alternating
    Set(Loc("o"), Obj(("one", Fn("fn_one")), ("two", Fn("fn_two")))),
    Set(Loc("names"), Arr(cat(Txt("o"), Txt("ne")), cat(Txt("tw"), Txt("o")))),
    Set(S, Txt("")),
] + For("i", 6, [
    Set(Loc("name"), Key(Loc("names"), Bin("sub", I, Bin("mul", Num(2), BI("floor", Bin("div", I, Num(2))))))),
    Set(S, cat(S, CallOn(Loc("o"), Key(Loc("o"), Loc("name"))), Txt(";"))),
    If(Cmp("objeq", I, Num(2)), [SetK(Loc("o"), Txt("two"), Fn("fn_one"))]),
]) + [
    Say("names made at run time", S),
]

EXPECTED = [
    "sixteen: %s;%s;" % (EIGHT, EIGHT),
    "one replaced, one from the root: %s;%s;" % (("P0;P1;P2;XP3;P4;P5;RP6;P7",) * 2),
    "root m deleted: true",
    "back: %s;%s;" % (("P0;P1;P2;XP3;P4;P5;P6;P7",) * 2),
    "kinds: [object Object];[object Array];[object String];[object Function];[object Number];",
    "Array.prototype shadows: [object Object];array of 2;[object String];[object Function];[object Number];",
    "delete both: true true",
    "left as found: undefined undefined undefined",
    "names made at run time: one;two;one;one;one;one;",
]

COMMENT = [
    "Written at build time by object_runtime/apart_proto_many_v1/make_game.py:",
    "call sites over many receivers and prototypes, over receivers of every",
    "kind with Object.prototype and Array.prototype changed, and with method",
    "names made at run time.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_proto_many", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
