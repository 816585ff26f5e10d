#!/usr/bin/env python3
"""Writes apart_site_siblings_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

Four objects made at one site (an object literal, new F, Object.create
with descriptors: three games in one) with the same keys a, b, c, then
set apart: one loses b, one gets a non-enumerable a and is made
non-extensible, one gets a getter for c, one is frozen. One store site
then writes a new key, a and c on all four: each object must take or
refuse the store by its own attributes, never by its siblings'. The
expected lines were worked out by hand from the put rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

OBJECT = Glob("Object")
I, S, SIB = Loc("i"), Loc("s"), Loc("sib")
ON = Num(1)


def field(value):
    return Obj(("value", value), ("enumerable", ON), ("writable", ON), ("configurable", ON))


FUNCS = [
    Func("fn_lit", 1, [], [Ret(Obj(("a", Arg(0)), ("b", Bin("mul", Arg(0), Num(2))),
                                   ("c", cat(Txt("t"), Arg(0)))))]),
    Func("fn_F", 1, [], [SetP(This(), "a", Arg(0)), SetP(This(), "b", Bin("mul", Arg(0), Num(2))),
                         SetP(This(), "c", cat(Txt("t"), Arg(0)))]),
    Func("fn_create", 2, [], [Ret(Meth(OBJECT, "create", Arg(1), Obj(
        ("a", field(Arg(0))), ("b", field(Bin("mul", Arg(0), Num(2)))),
        ("c", field(cat(Txt("t"), Arg(0)))))))]),
    Func("fn_got", 0, [], [Ret(Txt("got"))]),
    # keys, values, frozen, extensible of o
    Func("fn_show", 1, [], [Ret(cat(
        Meth(Meth(Meth(OBJECT, "keys", Arg(0)), "sort"), "join", Txt(",")), Txt(" "),
        Get(Arg(0), "a"), Txt(","), Get(Arg(0), "b"), Txt(","), Key(Arg(0), Txt("c")), Txt(" "),
        Meth(OBJECT, "isFrozen", Arg(0)), Txt(" "), Meth(OBJECT, "isExtensible", Arg(0))))]),
]


def site(label, make):
    s = [Loc("s%d" % k) for k in range(4)]
    return For("i", 4, [SetK(SIB, I, make(I))]) + [Set(s[k], Key(SIB, Num(k))) for k in range(4)] + [
        Say(label + " made", cat(CallOn(This(), Fn("fn_show"), s[0]), Txt(" | "),
                                 CallOn(This(), Fn("fn_show"), s[3]))),
        Say(label + " delete b", DelProp(s[0], "b")),
        Do(Meth(OBJECT, "defineProperty", s[1], Txt("a"),
                Obj(("value", Num(1)), ("writable", ON), ("configurable", ON)))),
        Do(Meth(OBJECT, "preventExtensions", s[1])),
        Do(Meth(OBJECT, "defineProperty", s[2], Txt("c"),
                Obj(("get", Fn("fn_got")), ("enumerable", ON), ("configurable", ON)))),
        Do(Meth(OBJECT, "freeze", s[3])),
    ] + For("i", 4, [
        SetP(Key(SIB, I), "w", I),
        SetP(Key(SIB, I), "a", Bin("add", I, Num(50))),
        SetK(Key(SIB, I), Txt("c"), cat(Txt("w"), I)),
    ]) + For("i", 4, [Say(label, CallOn(This(), Fn("fn_show"), Key(SIB, I)))])


MAIN = [
    Set(SIB, Arr()),
    Set(Loc("F"), Fn("fn_F")),
    Set(Loc("pp"), Obj(("p", Num(7)))),
] + site("literal", lambda i: CallOn(This(), Fn("fn_lit"), i)) + \
    site("new", lambda i: New(Loc("F"), i)) + \
    site("create", lambda i: CallOn(This(), Fn("fn_create"), i, Loc("pp"))) + [
    Say("prototype of the created", Get(Key(SIB, Num(2)), "p")),
]

EXPECTED = []
for label in ("literal", "new", "create"):
    EXPECTED += [
        label + " made: a,b,c 0,0,t0 false true | a,b,c 3,6,t3 false true",
        label + " delete b: true",
        label + ": a,c,w 50,undefined,w0 false true",
        label + ": b,c 51,2,w1 false false",
        label + ": a,b,c,w 52,4,got false true",
        label + ": a,b,c 3,6,t3 true false",
    ]
EXPECTED.append("prototype of the created: 7")

COMMENT = [
    "Written at build time by object_runtime/apart_site_siblings_v1/make_game.py:",
    "objects made at one site set apart by delete, defineProperty,",
    "preventExtensions, a getter and freeze, then stored to at one site.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_site_siblings", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
