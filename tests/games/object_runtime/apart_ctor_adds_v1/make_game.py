#!/usr/bin/env python3
"""Writes apart_ctor_adds_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 constant text keys and int32 items in a
version-2 game).

A constructor adds its properties to each object it makes (this.v = n,
this.w = 2n): the stores meet keys that no object up the chain holds, turn
after turn, and then, between two objects made at the same sites, the
chain changes under them: a setter defined for v on the grand-prototype
takes the store (the object gets no v of its own) until it is deleted; a
read-only w on the prototype refuses the store (the object reads the
prototype's w) until it is deleted; a plain writable v on the prototype is
hidden by the object's own; Object.prototype itself gains a read-only w;
the constructor is given another prototype whose v is read-only; an object
made without the constructor (Object.create) over the same chain takes the
same stores. A literal {} made each turn at one site takes v by name and w
by a text made at run time; Object.prototype's setter of v and read-only w
(turn 7) take and refuse its stores too; two literals are two objects. The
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
I, O, S = Loc("i"), Loc("o"), Loc("s")
TRUE = Cmp("objeq", Num(1), Num(1))

FUNCS = [
    Func("fn_make", 1, [], [SetP(This(), "v", Arg(0)), SetP(This(), "w", Bin("mul", Arg(0), Num(2)))]),
    # the setter of v: this.log = "set" + value
    Func("fn_setv", 1, [], [SetP(This(), "log", cat(Txt("set"), Arg(0)))]),
]


def desc(*pairs):
    return Obj(*pairs)


def keyed(name):
    """a key text made at run time"""
    return cat(Txt(name), Txt(""))


def on_turn(k, stmts):
    return If(Cmp("objeq", I, Num(k)), stmts)


def own(obj, name):
    return Meth(obj, "hasOwnProperty", Txt(name))


def line(obj):
    """v w own-v own-w log of an object"""
    return cat(Typeof(Get(obj, "v")), Txt(":"), Get(obj, "v"), Txt(" "), Get(obj, "w"), Txt(" "),
               own(obj, "v"), Txt(" "), own(obj, "w"), Txt(" "), Typeof(Get(obj, "log")))


# what changes before turn k's object is made
CHANGES = {
    2: [Do(Meth(OBJECT, "defineProperty", Loc("q"), Txt("v"),
                desc(("set", Fn("fn_setv")), ("configurable", TRUE))))],
    3: [Do(DelProp(Loc("q"), "v"))],
    4: [Do(Meth(OBJECT, "defineProperty", Loc("p"), Txt("w"), desc(("value", Num(70)), ("configurable", TRUE))))],
    5: [Do(DelProp(Loc("p"), "w"))],
    6: [SetP(Loc("p"), "v", Num(100))],
    7: [Do(Meth(OBJECT, "defineProperty", Meth(OBJECT, "getPrototypeOf", Loc("q")), Txt("w"),
                desc(("value", Num(90)), ("configurable", TRUE)))),
        Do(Meth(OBJECT, "defineProperty", Get(OBJECT, "prototype"), Txt("v"),
                desc(("set", Fn("fn_setv")), ("configurable", TRUE))))],
    8: [Do(DelProp(Meth(OBJECT, "getPrototypeOf", Loc("q")), "w")),
        Do(DelProp(Get(OBJECT, "prototype"), "v")),
        SetP(Loc("F"), "prototype", Loc("p2"))],
}

MAIN = [
    Set(Loc("q"), Obj()),
    Set(Loc("p"), Meth(OBJECT, "create", Loc("q"))),
    Set(Loc("p2"), Meth(OBJECT, "create", Loc("q"))),
    Do(Meth(OBJECT, "defineProperty", Loc("p2"), Txt("v"), desc(("value", Txt("p2"))))),
    Set(Loc("F"), Fn("fn_make")),
    SetP(Loc("F"), "prototype", Loc("p")),
] + For("i", 10, [on_turn(k, c) for k, c in sorted(CHANGES.items())] + [
    Set(O, New(Loc("F"), I)),
    Say("new", cat(I, Txt(" "), line(O))),
    If(Cmp("objeq", Typeof(Get(O, "log")), Txt("string")), [Say("log", Get(O, "log"))]),
    # the same stores on an object made over the same chain without new
    Set(O, Meth(OBJECT, "create", Get(Loc("F"), "prototype"))),
    SetP(O, "v", I),
    SetP(O, "w", Bin("mul", I, Num(2))),
    Say("create", cat(I, Txt(" "), line(O))),
    # a literal's object, its chain Object.prototype alone
    Set(O, Obj()),
    SetP(O, "v", I),
    SetK(O, keyed("w"), Bin("mul", I, Num(2))),
    Say("lit", cat(I, Txt(" "), line(O))),
    If(Cmp("objeq", Typeof(Get(O, "log")), Txt("string")), [Say("log", Get(O, "log"))]),
]) + [
    Set(Loc("a"), Obj()),
    Set(Loc("b"), Obj()),
    Set(Loc("c"), Loc("a")),
    Say("identity", cat(Cmp("objseq", Loc("a"), Loc("b")), Txt(" "), Cmp("objseq", Loc("a"), Loc("c")))),
]

EXPECTED = [
    "new: 0 number:0 0 true true undefined",
    "create: 0 number:0 0 true true undefined",
    "lit: 0 number:0 0 true true undefined",
    "new: 1 number:1 2 true true undefined",
    "create: 1 number:1 2 true true undefined",
    "lit: 1 number:1 2 true true undefined",
    "new: 2 undefined:undefined 4 false true string",
    "log: set2",
    "create: 2 undefined:undefined 4 false true string",
    "lit: 2 number:2 4 true true undefined",
    "new: 3 number:3 6 true true undefined",
    "create: 3 number:3 6 true true undefined",
    "lit: 3 number:3 6 true true undefined",
    "new: 4 number:4 70 true false undefined",
    "create: 4 number:4 70 true false undefined",
    "lit: 4 number:4 8 true true undefined",
    "new: 5 number:5 10 true true undefined",
    "create: 5 number:5 10 true true undefined",
    "lit: 5 number:5 10 true true undefined",
    "new: 6 number:6 12 true true undefined",
    "create: 6 number:6 12 true true undefined",
    "lit: 6 number:6 12 true true undefined",
    "new: 7 number:7 90 true false undefined",
    "create: 7 number:7 90 true false undefined",
    "lit: 7 undefined:undefined 90 false false string",
    "log: set7",
    "new: 8 string:p2 16 false true undefined",
    "create: 8 string:p2 16 false true undefined",
    "lit: 8 number:8 16 true true undefined",
    "new: 9 string:p2 18 false true undefined",
    "create: 9 string:p2 18 false true undefined",
    "lit: 9 number:9 18 true true undefined",
    "identity: false true",
]

COMMENT = [
    "Written at build time by object_runtime/apart_ctor_adds_v1/make_game.py:",
    "a constructor's adds of keys no prototype holds, then a setter, read-only",
    "and plain properties up the chain and another prototype between objects.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_ctor_adds", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
