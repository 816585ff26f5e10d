#!/usr/bin/env python3
"""Writes apart_closure_calls_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

Closures that call themselves through a variable of their maker, while the
maker's variables change between calls: a factorial ending in the maker's
base, which another closure of the same maker changes, and whose own
variable another closure points at a different function and back; two
makers kept apart; a sum recursing 400 calls deep (the stack grows under
it); closures made in a loop, which all see the loop variable's last value;
a constructor made by a closure, called with new, reading its maker's base;
a closure handed to Array.prototype.map, counting in its maker's variable;
one new site over script constructors and Object, String, Array and Error;
new with fewer and more arguments than the constructor declares (the
missing ones undefined, the count at least the declared one).
The expected lines were worked out by hand.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

# the maker's locals, in slot order; its closures name them the same way
MK = ["fact", "base", "calls", "sumto", "saved"]
FACT, BASE, CALLS, SUMTO, SAVED = (Chain(n) for n in MK)

FUNCS = [
    # function mk(base) { var fact = function (n) {...}; ... return {...}; }
    Func("fn_mk", 1, MK, [
        Set(Loc("base"), Arg(0)),
        Set(Loc("calls"), Num(0)),
        Set(Loc("fact"), Fn("fn_fact")),
        Set(Loc("sumto"), Fn("fn_sumto")),
        Set(Loc("saved"), Loc("fact")),
        Ret(Obj(("fact", Loc("fact")), ("setb", Fn("fn_setb")), ("calls", Fn("fn_calls")),
                ("swap", Fn("fn_swap")), ("back", Fn("fn_back")), ("sumto", Loc("sumto")),
                ("Pt", Fn("fn_Pt")), ("mapper", Fn("fn_mapper"))))], flags=2),
    # fact(n): calls++; n <= 1 ? base : n * fact(n - 1), fact read from the maker
    Func("fn_fact", 1, MK, [
        Set(CALLS, Bin("add", CALLS, Num(1))),
        If(Cmp("objle", Arg(0), Num(1)), [Ret(BASE)]),
        Ret(Bin("mul", Arg(0), Call(FACT, Bin("sub", Arg(0), Num(1)))))]),
    Func("fn_setb", 1, MK, [Set(BASE, Arg(0))]),
    Func("fn_calls", 0, MK, [Ret(CALLS)]),
    # fact = function (n) { return n * 2; } (made here: swap keeps its locals)
    Func("fn_swap", 0, MK, [Set(FACT, Fn("fn_double"))], flags=2),
    Func("fn_double", 1, MK, [Ret(Bin("mul", Arg(0), Num(2)))]),
    Func("fn_back", 0, MK, [Set(FACT, SAVED)]),
    # sumto(n): n == 0 ? 0 : n + sumto(n - 1)
    Func("fn_sumto", 1, MK, [
        If(Cmp("objeq", Arg(0), Num(0)), [Ret(Num(0))]),
        Ret(Bin("add", Arg(0), Call(SUMTO, Bin("sub", Arg(0), Num(1)))))]),
    # mapper(arr) = arr.map(function (x) { calls++; return x * base; })
    Func("fn_mapper", 1, MK, [Ret(Meth(Arg(0), "map", Fn("fn_times")))], flags=2),
    Func("fn_times", 1, MK, [Set(CALLS, Bin("add", CALLS, Num(1))), Ret(Bin("mul", Arg(0), BASE))]),
    # function Pt(v) { this.v = v + base; }
    Func("fn_Pt", 1, MK, [SetP(This(), "v", Bin("add", Arg(0), BASE))]),
    # closures made in a loop over the maker's i
    Func("fn_mk_list", 0, ["i", "arr"], [
        Set(Loc("arr"), Arr()),
        For("i", 4, [SetK(Loc("arr"), Loc("i"), Fn("fn_geti"))]),
        Ret(Loc("arr"))], flags=2),
    Func("fn_geti", 0, ["i"], [Ret(cat(Txt("i="), Chain("i")))]),
    # function Pair(a, b) { this.s = typeof a + "," + typeof b + "," + arguments.length; }
    Func("fn_pair", 2, [], [SetP(This(), "s", cat(Typeof(Arg(0)), Txt(","), Typeof(Arg(1)), Txt(","),
                                                  Get(Loc("arguments"), "length")))], flags=1),
]

M1, M2, F1, L, S = Loc("m1"), Loc("m2"), Loc("f1"), Loc("lst"), Loc("s")
PT = Loc("Pt")


def mk(b):
    return Call(Fn("fn_mk"), Num(b))


MAIN = [
    Set(M1, mk(1)),
    Set(M2, mk(10)),
    Set(F1, Get(M1, "fact")),
    Say("fact 5, 1 and 10", cat(Call(F1, Num(5)), Txt(" "), Meth(M2, "fact", Num(5)))),
    Do(Meth(M1, "setb", Num(2))),
    Say("base 2", cat(Call(F1, Num(5)), Txt(" "), Meth(M1, "fact", Num(1)), Txt(" "), Meth(M2, "fact", Num(3)))),
    Say("calls", cat(Meth(M1, "calls"), Txt(" "), Meth(M2, "calls"))),
    Do(Meth(M1, "swap")),
    Say("fact swapped", cat(Call(F1, Num(5)), Txt(" "), Meth(M1, "fact", Num(1)), Txt(" "),
                            Meth(M2, "fact", Num(4)))),
    Do(Meth(M1, "back")),
    Do(Meth(M1, "setb", Num(3))),
    Say("fact back", cat(Call(F1, Num(4)), Txt(" "), Meth(M1, "calls"))),
    Say("sum to 400", cat(Meth(M1, "sumto", Num(400)), Txt(" "), Meth(M2, "sumto", Num(399)))),
    # the loop's closures
    Set(L, CallOn(This(), Fn("fn_mk_list"))),
    Set(S, Txt("")),
] + For("k", 4, [Set(S, cat(S, Call(Key(L, Loc("k"))), Txt(";")))]) + [
    Say("loop closures", S),
    # a constructor made by a closure
    Set(PT, Get(M2, "Pt")),
    Set(Loc("p"), New(PT, Num(5))),
    Do(Meth(M2, "setb", Num(20))),
    Set(Loc("p2"), New(PT, Num(5))),
    Say("new Pt", cat(Get(Loc("p"), "v"), Txt(" "), Get(Loc("p2"), "v"), Txt(" "),
                      BI('"@@instanceof@@"', PT, Loc("p2")), Txt(" "),
                      BI('"@@instanceof@@"', Get(M1, "Pt"), Loc("p2")))),
    Say("fact after", cat(Call(F1, Num(3)), Txt(" "), Meth(M2, "fact", Num(3)))),
    # a closure handed to Array.prototype.map
    Say("map with a closure", cat(Meth(Meth(M2, "mapper", Arr(Num(1), Num(2), Num(3))), "join", Txt(",")),
                                  Txt(" "), Meth(M2, "calls"), Txt(" "), Meth(M1, "calls"))),
    # new with fewer and more arguments than the constructor declares
    Set(Loc("Pair"), Fn("fn_pair")),
    # one new site over script and built-in constructors
    Set(Loc("ctors"), Arr(Loc("Pair"), Glob("Object"), Glob("String"), Glob("Array"), Glob("Error"), PT)),
    Set(Loc("s"), Txt("")),
] + For("k", 6, [
    Set(Loc("made"), New(Key(Loc("ctors"), Loc("k")), Txt("ab"))),
    Set(Loc("s"), cat(Loc("s"), Meth(Get(Get(Glob("Object"), "prototype"), "toString"), "call", Loc("made")),
                      Txt(";"))),
]) + [
    Say("one new site", Loc("s")),
    Say("what they made", cat(Get(Loc("made"), "v"), Txt(" "), Get(New(Glob("Array"), Txt("ab")), "length"),
                              Txt(" "), Get(New(Glob("Error"), Txt("ab")), "message"), Txt(" "),
                              Get(New(Glob("String"), Txt("ab")), "length"))),
    Say("new Pair", cat(Get(New(Loc("Pair")), "s"), Txt(" | "), Get(New(Loc("Pair"), Txt("x")), "s"),
                        Txt(" | "), Get(New(Loc("Pair"), Num(1), Obj(), Null(), Txt("y")), "s"))),
]

EXPECTED = [
    "fact 5, 1 and 10: 120 1200",
    "base 2: 240 2 60",
    "calls: 11 8",
    "fact swapped: 40 2 240",
    "fact back: 72 17",
    "sum to 400: 80200 79800",
    "loop closures: i=4;i=4;i=4;i=4;",
    "new Pt: 15 25 true false",
    "fact after: 18 120",
    "map with a closure: 20,40,60 18 20",
    "one new site: [object Object];[object String];[object String];[object Array];[object Error];"
    "[object Object];",
    "what they made: ab20 1 ab 2",
    "new Pair: undefined,undefined,2 | string,undefined,2 | number,object,4",
]

COMMENT = [
    "Written at build time by object_runtime/apart_closure_calls_v1/make_game.py:",
    "closures calling themselves through their maker's variables while",
    "other closures change those variables between calls; deep recursion;",
    "closures made in a loop; a constructor made by a closure.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_closure_calls", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
