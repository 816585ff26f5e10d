#!/usr/bin/env python3
"""Writes apart_proto_sites_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

One call site, r.m(i), in a loop over four receivers: a made by new A (m
one prototype up), the slot of b made by new B whose prototype was made by
Object.create(A.prototype) (m two up), d made by Object.create(b) (three
up) and a literal e with its own m. Between turns the chain changes: A's
method replaced, B's prototype given its own m, b given an own m and the
own m deleted, the middle m deleted, B.prototype replaced and a new b made,
A's m turned into a getter returning a function, the getter deleted and a
data m put back, A's m redefined read-only (then puts on a and d do
nothing and its delete gives false), b given an own m by defineProperty
past the read-only one. The expected lines were worked out by hand from
the property lookup and put rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403


def tagged(prefix):
    # function (x) { return prefix + this.tag + x; }
    return [Ret(cat(Txt(prefix), Get(This(), "tag"), Arg(0)))]


FUNCS = [
    Func("fn_ctor", 1, [], [SetP(This(), "tag", Arg(0))]),
    Func("fn_am", 1, [], tagged("A")),
    Func("fn_am2", 1, [], tagged("A2")),
    Func("fn_am3", 1, [], tagged("A3")),
    Func("fn_bm", 1, [], tagged("B")),
    Func("fn_bm2", 1, [], tagged("B2")),
    Func("fn_em", 1, [], tagged("E")),
    Func("fn_g", 1, [], tagged("G")),
    Func("fn_own", 1, [], [Ret(cat(Txt("own"), Arg(0)))]),
    # a getter giving a function
    Func("fn_getter", 0, [], [Ret(Fn("fn_g"))]),
]

A, B, PA, PB = Loc("A"), Loc("B"), Loc("pa"), Loc("pb")
a, b, d, e, R = Loc("a"), Loc("b"), Loc("d"), Loc("e"), Loc("recv")
I, J, S = Loc("i"), Loc("j"), Loc("s")
OBJECT = Glob("Object")


def define(obj, name, *pairs):
    return Do(Meth(OBJECT, "defineProperty", obj, Txt(name), Obj(*pairs)))


# what happens before the site on turn k
CHANGES = {
    2: [SetP(PA, "m", Fn("fn_am2"))],
    3: [SetP(PB, "m", Fn("fn_bm"))],
    4: [SetP(b, "m", Fn("fn_own"))],
    5: [Say("delete b.m", DelProp(b, "m"))],
    6: [Say("delete B.prototype.m", DelProp(PB, "m"))],
    7: [SetP(B, "prototype", Obj(("m", Fn("fn_bm2")))),
        SetK(R, Num(1), New(B, Txt("n")))],
    8: [define(PA, "m", ("get", Fn("fn_getter")), ("configurable", Num(1)))],
    9: [Say("delete the getter", DelProp(PA, "m")),
        SetP(PA, "m", Fn("fn_am"))],
    10: [define(PA, "m", ("value", Fn("fn_am3"))),
         SetP(a, "m", Fn("fn_own")),
         SetP(d, "m", Fn("fn_own"))],
    11: [Say("delete read-only m", DelProp(PA, "m", named=True))],
    12: [define(b, "m", ("value", Fn("fn_own")), ("writable", Num(1)),
                ("enumerable", Num(1)), ("configurable", Num(1)))],
}

TURNS = [
    "Aa0;Ab0;Ab0;Ee0;",
    "Aa1;Ab1;Ab1;Ee1;",
    "A2a2;A2b2;A2b2;Ee2;",
    "A2a3;Bb3;Bb3;Ee3;",
    "A2a4;own4;own4;Ee4;",
    "A2a5;Bb5;Bb5;Ee5;",
    "A2a6;A2b6;A2b6;Ee6;",
    "A2a7;B2n7;A2b7;Ee7;",
    "Ga8;B2n8;Gb8;Ee8;",
    "Aa9;B2n9;Ab9;Ee9;",
    "A3a10;B2n10;A3b10;Ee10;",
    "A3a11;B2n11;A3b11;Ee11;",
    "A3a12;B2n12;own12;Ee12;",
]

turn_body = []
for k, change in sorted(CHANGES.items()):
    turn_body.append(If(Cmp("objeq", I, Num(k)), change))
turn_body += [Set(S, Txt(""))]
turn_body += For("j", 4, [Set(S, cat(S, Meth(Key(R, J), "m", I), Txt(";")))])
turn_body.append(Say("turn", S))

MAIN = [
    Set(A, Fn("fn_ctor")),
    Set(B, Fn("fn_ctor")),
    Set(PA, Get(A, "prototype")),
    SetP(PA, "m", Fn("fn_am")),
    Set(PB, Meth(OBJECT, "create", PA)),
    SetP(B, "prototype", PB),
    Set(a, New(A, Txt("a"))),
    Set(b, New(B, Txt("b"))),
    Set(d, Meth(OBJECT, "create", b)),
    Set(e, Obj(("tag", Txt("e")), ("m", Fn("fn_em")))),
    Set(R, Arr(a, b, d, e)),
    Say("b is an A", BI('"@@instanceof@@"', A, b)),
    Say("d's prototype is b", Cmp("objseq", Meth(OBJECT, "getPrototypeOf", d), b)),
] + For("i", 13, turn_body) + [
    Say("a has its own m", Meth(a, "hasOwnProperty", Txt("m"))),
    Say("d has its own m", Meth(d, "hasOwnProperty", Txt("m"))),
    Say("A's m writable", Get(Meth(OBJECT, "getOwnPropertyDescriptor", PA, Txt("m")), "writable")),
    Say("b's m enumerable", Meth(b, "propertyIsEnumerable", Txt("m"))),
    Say("the first b keeps the old prototype", Cmp("objseq", Meth(OBJECT, "getPrototypeOf", b), PB)),
]


COMMENT = [
    "Written at build time by object_runtime/apart_proto_sites_v1/make_game.py:",
    "one method call site in a loop over receivers one, two and three",
    "prototypes below their method and a literal with its own, while the",
    "chain changes between turns (methods replaced, shadowed, deleted, made",
    "getters and read-only, prototypes replaced).",
]


EXPECTED = [
    "b is an A: true",
    "d's prototype is b: true",
]
for k, line in enumerate(TURNS):
    EXPECTED += {5: ["delete b.m: true"], 6: ["delete B.prototype.m: true"],
                 9: ["delete the getter: true"], 11: ["delete read-only m: false"]}.get(k, [])
    EXPECTED.append("turn: " + line)
EXPECTED += [
    "a has its own m: false",
    "d has its own m: false",
    "A's m writable: false",
    "b's m enumerable: true",
    "the first b keeps the old prototype: true",
]

if __name__ == "__main__":
    main(sys.argv, "apart_proto_sites", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
