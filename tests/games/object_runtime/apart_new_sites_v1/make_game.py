#!/usr/bin/env python3
"""Writes apart_new_sites_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

new over script constructors:
- a constructor that keeps this in a local, writes through it and returns
  another object: new gives the object it made (with the constructor's
  prototype), the returned object is dropped;
- one new site and one call site in a loop of 200: the prototype's method
  replaced at the hundredth turn (objects made before take it too), the
  constructor's prototype swapped for another object at the 150th (later
  objects get it, earlier ones keep theirs);
- a prototype set to a number: new then makes an object with no prototype
  (no methods, not even Object.prototype's);
- a constructor that keeps this in a local and makes a closure that calls
  itself through its maker's variable and reads the made object through
  that local: two objects kept apart, the closure called detached, 300
  calls deep, and the constructor returning the closure (still the object).
The expected lines were worked out by hand from the construct rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

# the Walker constructor's locals, in slot order; its closure names them the same way
MK = ["me", "walk"]
ME, WALK = Chain("me"), Chain("walk")

FUNCS = [
    # function Box(v) { var me = this; me.v = v; me.kind = "box"; return {...}; }
    Func("fn_Box", 1, ["me"], [
        Set(Loc("me"), This()),
        SetP(Loc("me"), "v", Arg(0)),
        SetP(Loc("me"), "kind", Txt("box")),
        Ret(Obj(("v", Num(99)), ("kind", Txt("other")), ("tag", Txt("t"))))]),
    # function Pt(x) { this.x = x; } and the methods its prototypes get
    Func("fn_Pt", 1, [], [SetP(This(), "x", Arg(0))]),
    Func("fn_get", 0, [], [Ret(Get(This(), "x"))]),
    Func("fn_get10", 0, [], [Ret(Bin("mul", Get(This(), "x"), Num(10)))]),
    Func("fn_getneg", 0, [], [Ret(Bin("sub", Num(0), Get(This(), "x")))]),
    # function Walker(base) { var me = this; me.base = base;
    #   var walk = function (n) { return n <= 0 ? me.base : 1 + walk(n - 1); };
    #   me.walk = walk; return walk; }
    Func("fn_Walker", 1, MK, [
        Set(Loc("me"), This()),
        SetP(Loc("me"), "base", Arg(0)),
        Set(Loc("walk"), Fn("fn_walk")),
        SetP(Loc("me"), "walk", Loc("walk")),
        Ret(Loc("walk"))], flags=2),
    Func("fn_walk", 1, MK, [
        If(Cmp("objle", Arg(0), Num(0)), [Ret(Get(ME, "base"))]),
        Ret(Bin("add", Num(1), Call(WALK, Bin("sub", Arg(0), Num(1)))))]),
]

BOX, PT, WK = Loc("Box"), Loc("Pt"), Loc("Walker")
B, P, Q, S, I, K = (Loc(n) for n in ("b", "p", "q", "s", "i", "kept"))
W1, W2, F = Loc("w1"), Loc("w2"), Loc("f")

MAIN = [
    Set(BOX, Fn("fn_Box")),
    Set(B, New(BOX, Num(5))),
    Say("box", cat(Get(B, "v"), Txt(" "), Get(B, "kind"), Txt(" "),
                   Cmp("objseq", Get(B, "constructor"), BOX), Txt(" "), Typeof(Get(B, "tag")))),
    Set(PT, Fn("fn_Pt")),
    SetP(Get(PT, "prototype"), "m", Fn("fn_get")),
    Set(S, Num(0)),
] + For("i", 200, [
    If(Cmp("objeq", Loc("i"), Num(100)), [SetP(Get(PT, "prototype"), "m", Fn("fn_get10"))]),
    If(Cmp("objeq", Loc("i"), Num(150)), [SetP(PT, "prototype", Obj(("m", Fn("fn_getneg"))))]),
    Set(P, New(PT, I)),
    If(Cmp("objeq", I, Num(7)), [Set(K, P)]),
    Set(S, Bin("add", S, Meth(P, "m"))),
]) + [
    Say("new site sum", S),
    Say("kept", cat(Meth(K, "m"), Txt(" "), Meth(P, "m"))),
    SetP(PT, "prototype", Num(5)),
    Set(Q, New(PT, Num(3))),
    Say("number prototype", cat(Get(Q, "x"), Txt(" "), Typeof(Get(Q, "m")), Txt(" "),
                                Typeof(Get(Q, "toString")))),
    Set(WK, Fn("fn_Walker")),
    Set(W1, New(WK, Num(100))),
    Set(W2, New(WK, Num(5))),
    Say("walkers", cat(Meth(W1, "walk", Num(20)), Txt(" "), Meth(W2, "walk", Num(2)))),
    SetP(W1, "base", Num(7)),
    Set(F, Get(W1, "walk")),
    Say("rebased", cat(Meth(W1, "walk", Num(3)), Txt(" "), Call(F, Num(4)), Txt(" "),
                       Meth(W2, "walk", Num(0)))),
    Say("deep", Meth(W2, "walk", Num(300))),
    Set(Q, New(WK, Num(1))),
    Say("walker made", cat(Typeof(Q), Txt(" "), Get(Q, "base"), Txt(" "),
                           Cmp("objseq", Get(Q, "constructor"), WK))),
]

EXPECTED = [
    "box: 5 box true undefined",
    "new site sum: %d" % (sum(range(100)) + sum(10 * i for i in range(100, 150))
                          - sum(range(150, 200))),
    "kept: 70 -199",
    "number prototype: 3 undefined undefined",
    "walkers: 120 7",
    "rebased: 10 11 5",
    "deep: 305",
    "walker made: object 1 true",
]

COMMENT = [
    "Written at build time by object_runtime/apart_new_sites_v1/make_game.py:",
    "new with constructors that return objects, prototypes whose methods are",
    "replaced and which are swapped under one new site, this kept in a local",
    "and closures over the constructor's scope called recursively.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_new_sites", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
