#!/usr/bin/env python3
"""Writes apart_object_batches_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

Trees of objects built by empty literals and three stores (left, right,
val), made and dropped by the ten thousand in one event, so that new
objects come in batches and collections run while the trees are built;
a tree and a closure of the first round are kept and must read back whole
and the same objects (===) after them. Objects from one site whose first
key differs from call to call, keys deleted and added again (the first
one among them, and every key of an object), and literals of one site
with names made at run time: for-in, Object.keys and JSON give the same
names in the same order. The expected lines were worked out by hand but
for the orders of names, which are the property table's.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

OBJECT = Glob("Object")
DEPTH = 9
ROUNDS = 80


FUNCS = [
    # build(d, k): null at depth 0, else {left, right, val: d + k mod 7}
    Func("fn_build", 2, ["o"], [
        If(Cmp("objle", Arg(0), Num(0)), [Ret(Null())]),
        Set(Loc("o"), Obj()),
        SetP(Loc("o"), "left", CallOn(This(), Fn("fn_build"), Bin("sub", Arg(0), Num(1)),
                                      Bin("mul", Arg(1), Num(2)))),
        SetP(Loc("o"), "right", CallOn(This(), Fn("fn_build"), Bin("sub", Arg(0), Num(1)),
                                       Bin("add", Bin("mul", Arg(1), Num(2)), Num(1)))),
        SetP(Loc("o"), "val", Bin("add", Arg(0), Bin("mod", Arg(1), Num(7)))),
        Ret(Loc("o"))]),
    # sum(n): 0 for null, else n.val + sum(n.left) + sum(n.right)
    Func("fn_sum", 1, [], [
        If(Cmp("objseq", Arg(0), Null()), [Ret(Num(0))]),
        Ret(Bin("add", Bin("add", Get(Arg(0), "val"), CallOn(This(), Fn("fn_sum"), Get(Arg(0), "left"))),
                CallOn(This(), Fn("fn_sum"), Get(Arg(0), "right"))))]),
    # counter(start): a closure counting on from start in its maker's local
    Func("fn_counter", 1, ["n"], [
        Set(Loc("n"), Arg(0)),
        Ret(Fn("fn_count"))], flags=2),
    Func("fn_count", 0, ["n"], [
        Set(Chain("n"), Bin("add", Chain("n"), Num(1))),
        Ret(Chain("n"))]),
    # the names for-in gives, each followed by ","
    Func("fn_forin", 1, ["s", "name"], [
        Set(Loc("s"), Txt("")),
        ForIn("name", Arg(0), [Set(Loc("s"), cat(Loc("s"), Loc("name"), Txt(",")))]),
        Ret(Loc("s"))]),
    # the names of o by Object.keys, with "=" when for-in and JSON.stringify
    # name them in the same order, else "!"
    Func("fn_names", 1, ["ks", "t", "ok", "pos", "i", "p", "s"], [
        Set(Loc("ks"), Meth(OBJECT, "keys", Arg(0))),
        Set(Loc("t"), Meth(Glob("JSON"), "stringify", Arg(0))),
        Set(Loc("s"), Txt("")),
        Set(Loc("pos"), Num(-1)),
        Set(Loc("ok"), Cmp("objeq", Num(1), Num(1))),
        For("i", Get(Loc("ks"), "length"), [
            Set(Loc("s"), cat(Loc("s"), Key(Loc("ks"), Loc("i")), Txt(","))),
            Set(Loc("p"), Meth(Loc("t"), "indexOf", cat(Txt('"'), Key(Loc("ks"), Loc("i")), Txt('"')))),
            If(Cmp("objle", Loc("p"), Loc("pos")), [Set(Loc("ok"), Cmp("objeq", Num(1), Num(0)))]),
            Set(Loc("pos"), Loc("p"))]),
        If(Cmp("objsne", CallOn(This(), Fn("fn_forin"), Arg(0)), Loc("s")),
           [Set(Loc("ok"), Cmp("objeq", Num(1), Num(0)))]),
        If(Loc("ok"), [Ret(cat(Meth(Loc("ks"), "join", Txt(",")), Txt(" =")))]),
        Ret(cat(Meth(Loc("ks"), "join", Txt(",")), Txt(" !")))]),
    # one site, a first key of the caller's choice: o = {}; o["f" + i] = i;
    # o.x = 10; o.y = 20
    Func("fn_first", 1, ["o"], [
        Set(Loc("o"), Obj()),
        SetK(Loc("o"), cat(Txt("f"), Arg(0)), Arg(0)),
        SetP(Loc("o"), "x", Num(10)),
        SetP(Loc("o"), "y", Num(20)),
        Ret(Loc("o"))]),
    # one literal site, names made at run time: {["n" + i]: i, x: 1, ["m" + i]: 2}
    Func("fn_lit", 1, [], [
        Ret(Obj((cat(Txt("n"), Arg(0)), Arg(0)), (Txt("x"), Num(1)), (cat(Txt("m"), Arg(0)), Num(2))))]),
]


def names(o):
    return CallOn(This(), Fn("fn_names"), o)


def sum_(o):
    return CallOn(This(), Fn("fn_sum"), o)


KEPT, LL, C, T, O, X = Loc("kept"), Loc("ll"), Loc("c"), Loc("t"), Loc("o"), Loc("x")

MAIN = [
    Set(KEPT, CallOn(This(), Fn("fn_build"), Num(DEPTH), Num(0))),
    Set(LL, Get(Get(KEPT, "left"), "left")),
    Set(C, CallOn(This(), Fn("fn_counter"), Num(100))),
    Set(Loc("total"), Num(0)),
    Set(Loc("same"), Num(0)),
] + For("r", ROUNDS, [
    Set(T, CallOn(This(), Fn("fn_build"), Num(DEPTH), Loc("r"))),
    Set(Loc("total"), Bin("add", Loc("total"), sum_(T))),
    # a new tree never reuses an object the kept one holds
    If(Cmp("objseq", Get(Get(T, "left"), "left"), LL), [Set(Loc("same"), Bin("add", Loc("same"), Num(1)))]),
    Do(CallOn(This(), Fn("fn_counter"), Loc("r"))),
]) + [
    Say("total", Loc("total")),
    Say("kept", cat(sum_(KEPT), Txt(" "), Cmp("objseq", Get(Get(KEPT, "left"), "left"), LL), Txt(" "),
                    Cmp("objseq", Get(KEPT, "left"), Get(KEPT, "right")), Txt(" "), sum_(LL), Txt(" "),
                    Loc("same"))),
    Say("counter", cat(CallOn(This(), C), Txt(" "), CallOn(This(), C))),
] + For("i", 8, [
    Set(O, CallOn(This(), Fn("fn_first"), Loc("i"))),
    Say("first", cat(Loc("i"), Txt(" "), names(O))),
    # the first key deleted, then added again
    Do(DelKey(O, cat(Txt("f"), Loc("i")))),
    Set(X, names(O)),
    SetK(O, cat(Txt("f"), Loc("i")), Num(5)),
    Say("again", cat(X, Txt(" "), names(O), Txt(" "), Key(O, cat(Txt("f"), Loc("i"))))),
]) + [
    # every key deleted, then others added
    Set(O, Obj(("p", Num(1)))),
    Do(DelProp(O, "p")),
    Set(X, names(O)),
    SetP(O, "q", Num(2)),
    SetP(O, "p", Num(3)),
    Say("emptied", cat(X, Txt(" | "), names(O), Txt(" "), Get(O, "p"), Get(O, "q"))),
] + For("i", 5, [
    Set(O, CallOn(This(), Fn("fn_lit"), Loc("i"))),
    Say("literal", cat(names(O), Txt(" "), Key(O, cat(Txt("n"), Loc("i"))), Get(O, "x"),
                       Key(O, cat(Txt("m"), Loc("i"))))),
])


def tree_sum(d, k):
    if d <= 0:
        return 0
    return d + k % 7 + tree_sum(d - 1, 2 * k) + tree_sum(d - 1, 2 * k + 1)


TOTAL = sum(tree_sum(DEPTH, r) for r in range(ROUNDS))
# Orders of names as the property table gives them (its slot order, which
# follows the names' slot numbers: the encodings register the names in
# different orders), as the engine gave them before objects came in batches
# and first keys took their slot directly.
ORDERS = {
    "v1": {"first": ["f0,x,y", "y,x,f1", "f2,x,y", "f3,x,y", "f4,x,y", "f5,x,y", "f6,x,y", "f7,x,y"],
           "emptied": "p,q",
           "literal": ["m0,n0,x", "n1,m1,x", "n2,m2,x", "n3,m3,x", "m4,n4,x"]},
    "v2": {"first": ["x,f0,y", "x,y,f1", "x,y,f2", "f3,x,y", "f4,x,y", "f5,x,y", "x,f6,y", "x,y,f7"],
           "emptied": "p,q",
           "literal": ["m0,x,n0", "n1,x,m1", "x,n2,m2", "x,n3,m3", "m4,x,n4"]},
}


def expected(variant):
    orders = ORDERS[variant]
    lines = [
        "total: %d" % TOTAL,
        "kept: %d true false %d 0" % (tree_sum(DEPTH, 0), tree_sum(DEPTH - 2, 0)),
        "counter: 101 102",
    ]
    for i, first in enumerate(orders["first"]):
        rest = ",".join(k for k in first.split(",") if k != "f%d" % i)
        lines += ["first: %d %s =" % (i, first), "again: %s = %s = 5" % (rest, first)]
    lines += ["emptied:  = | %s = 32" % orders["emptied"]]
    lines += ["literal: %s = %d12" % (order, i) for i, order in enumerate(orders["literal"])]
    return lines


COMMENT = [
    "Written at build time by object_runtime/apart_object_batches_v1/make_game.py:",
    "trees of objects made and dropped by the ten thousand while collections",
    "run, a kept tree and closure read back whole; objects of one site with",
    "different first keys, keys deleted and added again; literals of one",
    "site with names made at run time.",
]

if __name__ == "__main__":
    if len(sys.argv) == 3:
        main(sys.argv, "apart_object_batches", COMMENT, FUNCS, MAIN, HERE, [])
    else:
        for variant in ("v1", "v2"):
            main([sys.argv[0]], "apart_object_batches", COMMENT, FUNCS, MAIN, HERE, expected(variant),
                 variants=(variant,))
