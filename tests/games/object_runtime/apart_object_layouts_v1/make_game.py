#!/usr/bin/env python3
"""Writes apart_object_layouts_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

Objects made at one site (an empty literal filled by keys made at run
time, literals with their pairs, new P, Object.create with property
descriptors) with the same keys added in different orders, 45 keys, keys
deleted and added again, one object grown to 102 keys in doubling steps,
emptied by deletes inside for-in and filled again, names that look like
numbers, the empty name and names of Object.prototype's properties, and a
key added to one object that its siblings of the same site must not show. Their names are checked in an order that does
not depend on the property table (sorted), and for-in and JSON.stringify
must give the same names in the same order as Object.keys; for-in gives own
names before inherited ones, and never an inherited name that an own one
shadows.
A constructor returning another object still gives the object made by new;
new on a function whose prototype is not an object gives an object without
prototype, and instanceof that function throws. The expected lines were
worked out by hand.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

OBJECT = Glob("Object")
N = 45


def keys_of(o):
    return Meth(OBJECT, "keys", o)


FUNCS = key_order_funcs() + [
    # the sum of o[name] over for-in
    Func("fn_sum", 1, ["s", "name"], [
        Set(Loc("s"), Num(0)),
        ForIn("name", Arg(0), [Set(Loc("s"), Bin("add", Loc("s"), Key(Arg(0), Loc("name"))))]),
        Ret(Loc("s"))]),
    # an empty literal given n keys "k0".."k(n-1)", starting at start and
    # wrapping round; o["k" + i] = i
    Func("fn_make", 2, ["o", "j", "i"], [
        Set(Loc("o"), Obj()),
        For("j", Num(N), [
            Set(Loc("i"), Bin("add", Arg(1), Loc("j"))),
            If(Cmp("objge", Loc("i"), Num(N)), [Set(Loc("i"), Bin("sub", Loc("i"), Num(N)))]),
            SetK(Loc("o"), cat(Txt("k"), Loc("i")), Loc("i"))]),
        Ret(Loc("o"))]),
    # new P(v): x, z by name in an order that depends on v being odd, y by key
    Func("fn_P", 1, [], [
        If(Cmp("objeq", Arg(0), Num(1)),
           [SetP(This(), "z", Arg(0)), SetP(This(), "x", Arg(0))],
           [SetP(This(), "x", Arg(0)), SetP(This(), "z", Arg(0))]),
        SetK(This(), Txt("y"), Arg(0))]),
    # x=.., y=.., z=.. of o
    Func("fn_xyz", 1, [], [Ret(cat(Txt("x="), Get(Arg(0), "x"), Txt(" y="), Get(Arg(0), "y"),
                                   Txt(" z="), Get(Arg(0), "z")))]),
    # JSON.stringify(o) names o's keys in Object.keys order
    Func("fn_json_order", 1, ["t", "ks", "pos", "ok", "i", "p"], [
        Set(Loc("t"), Meth(Glob("JSON"), "stringify", Arg(0))),
        Set(Loc("ks"), keys_of(Arg(0))),
        Set(Loc("pos"), Num(-1)),
        Set(Loc("ok"), Cmp("objeq", Num(1), Num(1))),
        For("i", Get(Loc("ks"), "length"), [
            Set(Loc("p"), Meth(Loc("t"), "indexOf", cat(Txt('"'), Key(Loc("ks"), Loc("i")), Txt('"')))),
            If(Cmp("objle", Loc("p"), Loc("pos")), [Set(Loc("ok"), Cmp("objeq", Num(1), Num(0)))]),
            Set(Loc("pos"), Loc("p"))]),
        Ret(Loc("ok"))]),
    # o["g" + i] = i for i from arg1 below arg1 + arg2
    Func("fn_grow", 3, ["i"], [
        Set(Loc("i"), Arg(1)),
        While(Cmp("objlt", Loc("i"), Bin("add", Arg(1), Arg(2))), [
            SetK(Arg(0), cat(Txt("g"), Loc("i")), Loc("i")),
            Set(Loc("i"), Bin("add", Loc("i"), Num(1)))])]),
    Func("fn_mine", 0, [], [Ret(Txt("mine"))]),
    # a constructor returning another object
    Func("fn_R", 0, [], [SetP(This(), "made", Num(1)), Ret(Obj(("other", Num(2))))]),
    Func("fn_Q", 0, [], [SetP(This(), "q", Num(3))]),
]

O1, O2, O3, X = Loc("o1"), Loc("o2"), Loc("o3"), Loc("x")
P, Q, R = Loc("P"), Loc("Q"), Loc("R")
p1, p2, r, q, err = Loc("p1"), Loc("p2"), Loc("r"), Loc("q"), Loc("err")
K = Loc("k")


def sorted_(o):
    return CallOn(This(), Fn("fn_sorted"), o)


def agree(o):
    return CallOn(This(), Fn("fn_agree"), o)


def forin(o):
    return CallOn(This(), Fn("fn_forin"), o)


def sum_(o):
    return CallOn(This(), Fn("fn_sum"), o)


def make(start):
    return CallOn(This(), Fn("fn_make"), Num(N), Num(start))


def length(e):
    return Get(e, "length")


def read_site(label):
    # one read site for each of k7, k30 and k44 over the three objects
    return [Set(Loc("all"), Arr(O1, O2, O3)), Set(X, Txt(""))] + For("j", 3, [
        Set(X, cat(X, Get(Key(Loc("all"), Loc("j")), "k7"), Txt(","), Get(Key(Loc("all"), Loc("j")), "k30"),
                   Txt(","), Get(Key(Loc("all"), Loc("j")), "k44"), Txt(";")))]) + [Say(label, X)]


MAIN = [
    Set(O1, make(0)), Set(O2, make(7)), Set(O3, make(44)),
] + read_site("read at one site") + [
    Say("keys", length(keys_of(O1))),
    Say("o1 names", sorted_(O1)),
    Say("o2 and o3 names as o1's", cat(Cmp("objseq", sorted_(O2), sorted_(O1)), Txt(" "),
                                     Cmp("objseq", sorted_(O3), sorted_(O1)))),
    Say("for-in as keys", cat(agree(O1), Txt(" "), agree(O2), Txt(" "), agree(O3))),
    Say("sums", cat(sum_(O1), Txt(" "), sum_(O2), Txt(" "), sum_(O3))),
    Say("k44 k0 k7", cat(Get(O3, "k44"), Txt(" "), Get(O2, "k0"), Txt(" "), Key(O1, Txt("k7")))),
    # a key added to one object of the site only
    SetP(O1, "extra", Num(1000)),
    Say("extra on o1 o2 o3", cat(Meth(O1, "hasOwnProperty", Txt("extra")), Txt(" "),
                                 Meth(O2, "hasOwnProperty", Txt("extra")), Txt(" "),
                                 Meth(O3, "hasOwnProperty", Txt("extra")))),
    Say("keys after extra", cat(length(keys_of(O1)), Txt(" "), length(keys_of(O2)))),
    # k5..k14 deleted from o2 (by key) and o3 (by name for two of them)
    Set(X, Txt("")),
] + For("k", 10, [
    Set(X, cat(X, DelKey(O2, cat(Txt("k"), Bin("add", K, Num(5)))))),
    Do(DelKey(O3, cat(Txt("k"), Bin("add", K, Num(5))))),
]) + [
    Say("deletes", X),
] + read_site("read after deletes") + [
    Say("delete again, delete never given", cat(DelProp(O2, "k7"), Txt(" "), DelProp(O2, "nothere"))),
    Say("after deletes", cat(length(keys_of(O2)), Txt(" "), sum_(O2), Txt(" "), Typeof(Get(O2, "k7")),
                             Txt(" "), Meth(O2, "hasOwnProperty", Txt("k7")))),
    Say("o2 names", sorted_(O2)),
    Say("o3 as o2", Cmp("objseq", sorted_(O3), sorted_(O2))),
    Say("for-in as keys", cat(agree(O2), Txt(" "), agree(O3))),
    SetP(O2, "k7", Num(100)),
    SetK(O2, Txt("k5"), Num(200)),
    SetP(O3, "k14", Num(300)),
    Say("added again", cat(length(keys_of(O2)), Txt(" "), sum_(O2), Txt(" "), Get(O2, "k7"),
                           Txt(" "), Get(O2, "k5"), Txt(" "), length(keys_of(O3)), Txt(" "), sum_(O3))),
    Say("o2 names", sorted_(O2)),
] + read_site("read after adds") + [
    Say("for-in as keys", cat(agree(O2), Txt(" "), agree(O3))),
    Say("JSON in keys order", cat(CallOn(This(), Fn("fn_json_order"), O1), Txt(" "),
                                  CallOn(This(), Fn("fn_json_order"), O2))),
    Set(Loc("back"), Meth(Glob("JSON"), "parse", Meth(Glob("JSON"), "stringify", O2))),
    Say("JSON round trip", cat(Cmp("objseq", sorted_(Loc("back")), sorted_(O2)), Txt(" "),
                               sum_(Loc("back")), Txt(" "), agree(Loc("back")))),
    # literals: two sites with opposite orders, a repeated name
    Set(X, Obj(("a", Num(1)), ("b", Num(2)), ("c", Num(3)))),
    Set(Loc("y"), Obj(("c", Num(3)), ("b", Num(2)), ("a", Num(1)))),
    Say("literals", cat(sorted_(X), Txt(" "), sorted_(Loc("y")), Txt(" "), sum_(X), Txt(" "), sum_(Loc("y")))),
    Set(X, Obj(("a", Num(1)), ("a", Num(2)))),
    Say("repeated name", cat(sorted_(X), Txt(" "), Get(X, "a"))),
    # an object of a two-key literal grown to 102 keys in doubling steps,
    # emptied and filled again
    Set(Loc("gs"), Txt("")),
    Set(Loc("n"), Num(0)),
    Set(Loc("step"), Num(1)),
    Set(Loc("sib"), Obj(("u", Num(1000)), ("v", Num(2000)))),
    Set(X, Obj(("u", Num(1000)), ("v", Num(2000)))),
    While(Cmp("objlt", Loc("n"), Num(100)), [
        If(Cmp("objgt", Bin("add", Loc("n"), Loc("step")), Num(100)),
           [Set(Loc("step"), Bin("sub", Num(100), Loc("n")))]),
        Do(CallOn(This(), Fn("fn_grow"), X, Loc("n"), Loc("step"))),
        Set(Loc("n"), Bin("add", Loc("n"), Loc("step"))),
        Set(Loc("gs"), cat(Loc("gs"), Get(keys_of(X), "length"), Txt("/"), sum_(X), Txt(";"))),
        Set(Loc("step"), Bin("mul", Loc("step"), Num(2)))]),
    Say("grown", Loc("gs")),
    Say("grown reads", cat(Get(X, "g0"), Txt(" "), Get(X, "g63"), Txt(" "), Key(X, Txt("g99")), Txt(" "),
                           Get(X, "u"), Txt(" "), agree(X), Txt(" "), sorted_(Loc("sib")))),
    ForIn("name", X, [Do(DelKey(X, Loc("name")))]),
    Say("emptied", cat(Get(keys_of(X), "length"), Txt(" "), Typeof(Get(X, "g5")), Txt(" ["), forin(X),
                       Txt("]"))),
    Do(CallOn(This(), Fn("fn_grow"), X, Num(95), Num(5))),
    SetP(X, "u", Num(1)),
    Say("filled again", cat(sorted_(X), Txt(" "), sum_(X), Txt(" "), agree(X))),
    # names that look like numbers, the empty name, names the prototype has
    Set(X, Obj()),
    SetK(X, Txt(""), Num(1)),
    SetK(X, Txt("0"), Num(2)),
    SetK(X, Txt("1.5"), Num(3)),
    SetK(X, Txt("-1"), Num(4)),
    SetK(X, Txt("length"), Num(5)),
    SetK(X, Txt("constructor"), Num(6)),
    Say("odd names", cat(sorted_(X), Txt(" "), sum_(X), Txt(" "), Key(X, Txt("")), Key(X, Num(0)),
                         Key(X, Num(1.5)), Key(X, Num(-1)), Get(X, "length"), Get(X, "constructor"))),
    SetP(X, "toString", Fn("fn_mine")),
    Say("own toString", cat(Txt(""), X, Txt(" "), Meth(X, "propertyIsEnumerable", Txt("toString")), Txt(" "),
                            Get(keys_of(X), "length"))),
    # new P at one site, x and z in either order
    Set(P, Fn("fn_P")),
    Set(p1, New(P, Num(1))), Set(p2, New(P, Num(2))),
    Say("P objects", cat(sorted_(p1), Txt(" "), sorted_(p2), Txt(" | "),
                         CallOn(This(), Fn("fn_xyz"), p1), Txt(" | "), CallOn(This(), Fn("fn_xyz"), p2))),
    Say("delete p1.x", DelProp(p1, "x")),
    Say("p1 after delete", cat(sorted_(p1), Txt(" "), CallOn(This(), Fn("fn_xyz"), p1))),
    SetP(p1, "x", Num(9)),
    Say("p1 x again", cat(sorted_(p1), Txt(" "), CallOn(This(), Fn("fn_xyz"), p1), Txt(" "), agree(p1))),
    # Object.create with descriptors; for-in over own and inherited names
    Set(Loc("pp"), Obj(("v", Num(3)))),
    Set(X, Meth(OBJECT, "create", Loc("pp"),
                Obj(("v", Obj(("value", Num(3)), ("enumerable", Num(1)))),
                    ("h", Obj(("value", Num(4))))))),
    Say("create keys, names", cat(sorted_(X), Txt(" "),
                                  Meth(Meth(Meth(OBJECT, "getOwnPropertyNames", X), "sort"), "join", Txt(",")))),
    Say("for-in, equal shadow", forin(X)),
    Set(X, Meth(OBJECT, "create", Loc("pp"), Obj(("v", Obj(("value", Num(4)), ("enumerable", Num(1))))))),
    Say("for-in, other shadow", forin(X)),
    Set(X, Meth(OBJECT, "create", Loc("pp"), Obj(("w", Obj(("value", Num(1)), ("enumerable", Num(1))))))),
    Say("for-in, own then inherited", forin(X)),
    Say("prototype unchanged", sorted_(Loc("pp"))),
    # a constructor returning another object
    Set(R, Fn("fn_R")),
    Set(r, New(R)),
    Say("new R", cat(Get(r, "made"), Txt(" "), Typeof(Get(r, "other")), Txt(" "),
                     BI('"@@instanceof@@"', R, r), Txt(" "), sorted_(r))),
    # new on a function whose prototype is not an object
    Set(Q, Fn("fn_Q")),
    SetP(Q, "prototype", Num(5)),
    Set(q, New(Q)),
    Say("new Q", cat(Get(q, "q"), Txt(" "), Typeof(Get(q, "hasOwnProperty")), Txt(" "),
                     BI('"@@instanceof@@"', OBJECT, q), Txt(" "),
                     Meth(Get(OBJECT, "prototype"), "isPrototypeOf", q))),
    SetP(q, "more", Num(4)),
    Say("q names", sorted_(q)),
    Set(err, Txt("none")),
    Try([Do(BI('"@@instanceof@@"', Q, q))], "e", [Set(err, Get(Loc("e"), "message"))]),
    Say("q instanceof Q", err),
]

KEYS = sorted("k%d" % i for i in range(N))
SUM = sum(range(N))
AFTER = [k for k in KEYS if k not in ["k%d" % i for i in range(5, 15)]]
READDED = sorted(AFTER + ["k5", "k7"])

EXPECTED = [
    "read at one site: 7,30,44;7,30,44;7,30,44;",
    "keys: 45",
    "o1 names: " + ",".join(KEYS),
    "o2 and o3 names as o1's: true true",
    "for-in as keys: true true true",
    "sums: %d %d %d" % (SUM, SUM, SUM),
    "k44 k0 k7: 44 0 7",
    "extra on o1 o2 o3: true false false",
    "keys after extra: 46 45",
    "deletes: " + "true" * 10,
    "read after deletes: 7,30,44;undefined,30,44;undefined,30,44;",
    "delete again, delete never given: true true",
    "after deletes: 35 %d undefined false" % (SUM - sum(range(5, 15))),
    "o2 names: " + ",".join(AFTER),
    "o3 as o2: true",
    "for-in as keys: true true",
    "added again: 37 %d 100 200 36 %d" % (SUM - sum(range(5, 15)) + 300,
                                         SUM - sum(range(5, 15)) + 300),
    "o2 names: " + ",".join(READDED),
    "read after adds: 7,30,44;100,30,44;undefined,30,44;",
    "for-in as keys: true true",
    "JSON in keys order: true true",
    "JSON round trip: true %d true" % (SUM - sum(range(5, 15)) + 300),
    "literals: a,b,c a,b,c 6 6",
    "repeated name: a 2",
    "grown: 3/3000;5/3003;9/3021;17/3105;33/3465;65/4953;102/7950;",
    "grown reads: 0 63 99 1000 true u,v",
    "emptied: 0 undefined []",
    "filled again: g95,g96,g97,g98,g99,u 486 true",
    "odd names: ,-1,0,1.5,constructor,length 21 123456",
    "own toString: mine true 7",
    "P objects: x,y,z x,y,z | x=1 y=1 z=1 | x=2 y=2 z=2",
    "delete p1.x: true",
    "p1 after delete: y,z x=undefined y=1 z=1",
    "p1 x again: x,y,z x=9 y=1 z=1 true",
    "create keys, names: v h,v",
    "for-in, equal shadow: v,",
    "for-in, other shadow: v,",
    "for-in, own then inherited: w,v,",
    "prototype unchanged: v",
    "new R: 1 undefined true made",
    "new Q: 3 undefined false false",
    "q names: more,q",
    "q instanceof Q: Left-hand side of instanceof is not an object",
]

COMMENT = [
    "Written at build time by object_runtime/apart_object_layouts_v1/make_game.py:",
    "objects made at one site with keys in different orders, 45 keys, keys",
    "deleted and added again, their names by Object.keys, for-in and JSON;",
    "literals, new, Object.create with descriptors; growth to 102 keys, all",
    "deleted, added again; names like numbers, empty, or the prototype's;",
    "a constructor returning another object; new on a function whose",
    "prototype is no object.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_object_layouts", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
