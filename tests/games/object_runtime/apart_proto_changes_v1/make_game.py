#!/usr/bin/env python3
"""Writes apart_proto_changes_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

Prototype changes that call and store sites must see, made the ways other
than a plain store: a method that replaces itself on its receiver's
prototype, replaced and deleted through keys made at run time; methods
defined and deleted on the receiver, the middle object and the prototype
by defineProperty and defineProperties (a getter among them); methods
stored on the middle object, deleted and stored again; a frozen
prototype, whose read-only methods block stores on the objects below it
(other stores go on) and which refuses new keys; a prototype with a
setter and no getter, which takes the stores of the objects below it
until it is deleted; objects made at one Object.create site over three
prototypes, one of them changed between rounds; new at one site over two
constructors, one given another prototype between calls. The expected
lines were worked out by hand from the property lookup and put rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

OBJECT = Glob("Object")
I, J, S, R = Loc("i"), Loc("j"), Loc("s"), Loc("recv")
TRUE, FALSE = Cmp("objeq", Num(1), Num(1)), Cmp("objeq", Num(1), Num(0))


def tagged(prefix):
    return [Ret(cat(Txt(prefix), Get(This(), "tag")))]


FUNCS = [
    # puts "second" in its place on this object's prototype
    Func("fn_first", 0, [], [SetP(Meth(OBJECT, "getPrototypeOf", This()), "m", Fn("fn_second")),
                             Ret(Txt("first"))]),
    Func("fn_second", 0, [], [Ret(Txt("second"))]),
    Func("fn_third", 0, [], [Ret(Txt("third"))]),
    Func("fn_a", 0, [], tagged("A")),
    Func("fn_b", 0, [], tagged("B")),
    Func("fn_c", 0, [], tagged("C")),
    Func("fn_x", 0, [], tagged("X")),
    Func("fn_ctor", 1, [], [SetP(This(), "tag", Arg(0))]),
    # a setter: this.log = "set" + v
    Func("fn_setv", 1, [], [SetP(This(), "log", cat(Txt("set"), Arg(0)))]),
    Func("fn_get_a", 0, [], [Ret(Fn("fn_a"))]),
]


def desc(**fields):
    return Obj(*[(k, v) for k, v in fields.items()])


# turn k: what changes before the site d2.m() (d2 -> b2 -> p2)
DEFINES = {
    1: [Do(Meth(OBJECT, "defineProperty", Loc("b2"), Txt("m"),
                desc(value=Fn("fn_b"), writable=TRUE, enumerable=TRUE, configurable=TRUE)))],
    2: [Do(Meth(OBJECT, "defineProperties", Loc("p2"), Obj(("m", desc(value=Fn("fn_c"))))))],
    3: [Do(DelProp(Loc("b2"), "m"))],
    4: [Do(Meth(OBJECT, "defineProperty", Loc("d2"), Txt("m"), desc(value=Fn("fn_x"), configurable=TRUE)))],
    5: [Do(DelProp(Loc("d2"), "m"))],
    6: [Do(Meth(OBJECT, "defineProperties", Loc("b2"),
                Obj(("m", desc(get=Fn("fn_get_a"), configurable=TRUE)))))],
    7: [Do(Meth(OBJECT, "seal", Loc("b2")))],
}


def on_turn(k, stmts):
    return If(Cmp("objeq", I, Num(k)), stmts)


def methods_of(recv, n, label):
    return [Set(S, Txt(""))] + For("i", n, [Set(S, cat(S, Meth(Key(recv, I), "m"), Txt(";")))]) + \
        [Say(label, S)]


M_KEY = cat(Txt("m"), Txt(""))  # the key "m" made at run time

MAIN = [
    # a method replacing itself; keys made at run time
    Set(Loc("pa"), Obj(("m", Fn("fn_first")))),
    Set(Loc("a1"), Meth(OBJECT, "create", Loc("pa"))),
    Set(Loc("a2"), Meth(OBJECT, "create", Loc("pa"))),
    Set(R, Arr(Loc("a1"), Loc("a2"))),
    Set(S, Txt("")),
] + For("i", 5, [
    on_turn(2, [SetK(Loc("pa"), M_KEY, Fn("fn_third"))]),
    on_turn(3, [Do(DelKey(Loc("pa"), M_KEY)), SetP(Loc("pa"), "m", Fn("fn_first"))]),
    Set(J, Bin("sub", I, Bin("mul", Num(2), BI("floor", Bin("div", I, Num(2)))))),
    Set(S, cat(S, Meth(Key(R, J), "m"), Txt(";"))),
]) + [
    Say("self-replacing", S),
    # defineProperty and defineProperties on every object of the chain
    Set(Loc("p2"), Obj(("m", Fn("fn_a")))),
    Set(Loc("b2"), Meth(OBJECT, "create", Loc("p2"))),
    Set(Loc("d2"), Meth(OBJECT, "create", Loc("b2"))),
    SetP(Loc("d2"), "tag", Txt("d")),
    Set(S, Txt("")),
] + For("i", 8, [on_turn(k, c) for k, c in sorted(DEFINES.items())] + [
    Set(S, cat(S, Meth(Loc("d2"), "m"), Txt(";")))]) + [
    Say("defined", S),
    # plain stores on the middle object, deleted and stored again
    Set(Loc("p2"), Obj(("m", Fn("fn_a")))),
    Set(Loc("b2"), Meth(OBJECT, "create", Loc("p2"))),
    Set(Loc("d2"), Meth(OBJECT, "create", Loc("b2"))),
    SetP(Loc("d2"), "tag", Txt("e")),
    Set(S, Txt("")),
] + For("i", 6, [
    on_turn(1, [SetP(Loc("b2"), "m", Fn("fn_b"))]),
    on_turn(2, [Do(DelProp(Loc("b2"), "m"))]),
    on_turn(3, [SetP(Loc("b2"), "m", Fn("fn_x"))]),
    on_turn(4, [Do(DelKey(Loc("b2"), M_KEY))]),
    on_turn(5, [SetK(Loc("b2"), M_KEY, Fn("fn_b"))]),
    Set(S, cat(S, Meth(Loc("d2"), "m"), Txt(";")))]) + [
    Say("stored again", S),
    # a frozen prototype
    Set(Loc("pf"), Obj(("m", Fn("fn_a")))),
    Set(Loc("f1"), Meth(OBJECT, "create", Loc("pf"))),
    SetP(Loc("f1"), "tag", Txt("1")),
    Say("before freeze", Meth(Loc("f1"), "m")),
    Do(Meth(OBJECT, "freeze", Loc("pf"))),
    SetP(Loc("f1"), "m", Fn("fn_b")),
    SetK(Loc("f1"), M_KEY, Fn("fn_b")),
    SetP(Loc("f1"), "n", Num(5)),
    SetP(Loc("pf"), "m", Fn("fn_c")),
    SetP(Loc("pf"), "z", Num(1)),
    Say("frozen", cat(Meth(Loc("f1"), "m"), Txt(" "), Get(Loc("f1"), "n"), Txt(" "),
                      Meth(Loc("f1"), "hasOwnProperty", Txt("m")), Txt(" "),
                      Meth(Loc("pf"), "hasOwnProperty", Txt("z")), Txt(" "),
                      Meth(OBJECT, "isFrozen", Loc("pf")), Txt(" "),
                      DelProp(Loc("pf"), "m", named=True), Txt(" "), Meth(Loc("f1"), "m"))),
    # a setter without a getter on a prototype
    Set(Loc("ps"), Obj()),
    Do(Meth(OBJECT, "defineProperty", Loc("ps"), Txt("v"),
            Obj(("set", Fn("fn_setv")), ("configurable", TRUE)))),
    Set(Loc("s1"), Meth(OBJECT, "create", Loc("ps"))),
    Set(Loc("s2"), Obj(("v", Txt("own")))),
    Set(Loc("s3"), Meth(OBJECT, "create", Loc("s1"))),
    Set(R, Arr(Loc("s1"), Loc("s2"), Loc("s3"))),
] + For("i", 3, [SetP(Key(R, I), "v", I)]) + [
    Say("setter", cat(Get(Loc("s1"), "log"), Txt(" "), Get(Loc("s2"), "v"), Txt(" "), Get(Loc("s3"), "log"),
                      Txt(" "), Typeof(Get(Loc("s1"), "v")), Txt(" "),
                      Meth(Loc("s1"), "hasOwnProperty", Txt("v")), Txt(" "),
                      Meth(Loc("s3"), "hasOwnProperty", Txt("v")))),
    Say("delete the setter", DelProp(Loc("ps"), "v")),
] + For("i", 3, [SetP(Key(R, I), "v", Bin("add", I, Num(10)))]) + [
    Say("no setter", cat(Get(Loc("s1"), "v"), Txt(" "), Get(Loc("s2"), "v"), Txt(" "), Get(Loc("s3"), "v"),
                         Txt(" "), Get(Loc("s1"), "log"), Txt(" "), Get(Loc("s3"), "log"))),
    # one Object.create site over three prototypes
    Set(Loc("protos"), Arr(Obj(("m", Fn("fn_a"))), Obj(("m", Fn("fn_b"))), Obj(("m", Fn("fn_c"))))),
    Set(Loc("round"), Num(0)),
    While(Cmp("objlt", Loc("round"), Num(2)), [
        Set(S, Txt("")),
        Set(J, Num(0)),
    ] + For("i", 6, [
        Set(Loc("o"), Meth(OBJECT, "create", Key(Loc("protos"), J))),
        SetP(Loc("o"), "tag", I),
        Set(S, cat(S, Meth(Loc("o"), "m"), Txt(";"))),
        Set(J, Bin("add", J, Num(1))),
        If(Cmp("objeq", J, Num(3)), [Set(J, Num(0))]),
    ]) + [
        Say("created", S),
        SetP(Key(Loc("protos"), Num(1)), "m", Fn("fn_x")),
        Set(Loc("round"), Bin("add", Loc("round"), Num(1))),
    ]),
    # one new site over two constructors
    Set(Loc("F1"), Fn("fn_ctor")),
    Set(Loc("F2"), Fn("fn_ctor")),
    SetP(Loc("F1"), "prototype", Key(Loc("protos"), Num(0))),
    SetP(Loc("F2"), "prototype", Key(Loc("protos"), Num(1))),
    Set(Loc("ctors"), Arr(Loc("F1"), Loc("F2"))),
    Set(S, Txt("")),
    Set(J, Num(0)),
] + For("i", 4, [
    on_turn(2, [SetP(Loc("F1"), "prototype", Key(Loc("protos"), Num(2)))]),
    Set(Loc("o"), New(Key(Loc("ctors"), J), cat(Txt("n"), I))),
    Set(S, cat(S, Meth(Loc("o"), "m"), Txt(";"))),
    Set(J, Bin("sub", Num(1), J)),
]) + [
    Say("new", S),
    Say("instanceof", cat(BI('"@@instanceof@@"', Loc("F1"), Loc("o")), Txt(" "),
                          BI('"@@instanceof@@"', Loc("F2"), Loc("o")))),
]

EXPECTED = [
    "self-replacing: first;second;third;first;second;",
    "defined: Ad;Bd;Bd;Cd;Xd;Cd;Ad;Ad;",
    "stored again: Ae;Be;Ae;Xe;Ae;Be;",
    "before freeze: A1",
    "frozen: A1 5 false false true false A1",
    "setter: set0 1 set2 undefined false false",
    "delete the setter: true",
    "no setter: 10 11 12 set0 set2",
    "created: A0;B1;C2;A3;B4;C5;",
    "created: A0;X1;C2;A3;X4;C5;",
    "new: An0;Xn1;Cn2;Xn3;",
    "instanceof: false true",
]

COMMENT = [
    "Written at build time by object_runtime/apart_proto_changes_v1/make_game.py:",
    "prototype changes made by methods, by keys made at run time, by freeze,",
    "by a setter; one Object.create site and one new site over several",
    "prototypes.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_proto_changes", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
