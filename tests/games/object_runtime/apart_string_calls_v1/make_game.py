#!/usr/bin/env python3
"""Writes apart_string_calls_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

Text methods called the ways compiled code calls them: one site,
r.toUpperCase(), over primitive texts, a String object and a plain object
that borrowed the method, while String.prototype.toUpperCase is replaced
by a script function, shadowed on the String object, put back and made a
getter; methods given no arguments, more than they take and arguments of
every kind; methods reached through call and apply with primitive this
values; String objects made at one site in a loop; slice lent to
Number.prototype and a plain object and called at one site; lengths of
texts, String objects and Arrays at one site. The expected lines were
worked out by hand from the String methods' rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

STRING, OBJECT = Glob("String"), Glob("Object")
SP, UP, SO, O, R = Loc("sp"), Loc("up"), Loc("so"), Loc("o"), Loc("recv")
I, J, S, T = Loc("i"), Loc("j"), Loc("s"), Loc("t")
TRUE = Cmp("objeq", Num(1), Num(1))

FUNCS = [
    Func("fn_up2", 0, [], [Ret(cat(Txt("up:"), This()))]),
    Func("fn_ts", 0, [], [Ret(Txt("xyz"))]),
    Func("fn_own", 0, [], [Ret(Txt("own"))]),
    Func("fn_get_up2", 0, [], [Ret(Fn("fn_up2"))]),
]

CHANGES = {
    2: [SetP(SP, "toUpperCase", Fn("fn_up2"))],
    3: [SetP(SO, "toUpperCase", Fn("fn_own"))],
    4: [Say("delete own", DelProp(SO, "toUpperCase")), SetP(SP, "toUpperCase", UP)],
    5: [Do(Meth(OBJECT, "defineProperty", SP, Txt("toUpperCase"),
                Obj(("get", Fn("fn_get_up2")))))],
}
TURNS = ["AB;CD;XYZ;XY;", "AB;CD;XYZ;XY;", "up:ab;up:cd;XYZ;up:xy;", "up:ab;own;XYZ;up:xy;",
         "AB;CD;XYZ;XY;", "up:ab;up:cd;XYZ;up:xy;"]

turn = [If(Cmp("objeq", I, Num(k)), c) for k, c in sorted(CHANGES.items())]
turn += [Set(S, Txt(""))]
turn += For("j", 4, [Set(S, cat(S, Meth(Key(R, J), "toUpperCase"), Txt(";")))])
turn += [Say("turn", S)]

MAIN = [
    Set(SP, Get(STRING, "prototype")),
    Set(UP, Get(SP, "toUpperCase")),
    Set(SO, New(STRING, Txt("cd"))),
    Set(O, Obj(("toString", Fn("fn_ts")))),
    SetP(O, "toUpperCase", UP),
    Set(T, Txt("abc")),
    # no arguments, more than taken, every kind
    Say("concat()", Meth(T, "concat")),
    Say("concat(kinds)", Meth(T, "concat", Num(1.5), Num(7, "int"), TRUE, Null(), Obj(), Arr(Num(1), Num(2)), O)),
    Say("charAt() charCodeAt()", cat(Meth(T, "charAt"), Txt(" "), Meth(T, "charCodeAt"))),
    Say("slice(1, 2, 9, 9)", Meth(T, "slice", Num(1), Num(2), Num(9), Num(9))),
    Say("indexOf()", cat(Meth(T, "indexOf"), Txt(" "), Meth(Txt("xundefinedx"), "indexOf"))),
    Say("indexOf('c', 1, 2)", Meth(T, "indexOf", Txt("c"), Num(1), Num(2))),
    # call and apply with primitive this values
    Say("slice.call", Meth(Get(SP, "slice"), "call", Txt("abcdef"), Num(1), Num(3))),
    Say("slice.apply", Meth(Get(SP, "slice"), "apply", SO, Arr(Num(1)))),
    Say("concat.call(12)", Meth(Get(SP, "concat"), "call", Num(12), Txt("x"))),
    Say("toString.call", Meth(Get(Get(OBJECT, "prototype"), "toString"), "call", Txt("ab"))),
    Say("String object", cat(Typeof(SO), Txt(" "), Get(SO, "length"), Txt(" "), Key(SO, Num(1)), Txt(" "),
                             Meth(SO, "charAt", Num(0)), Txt(" "), Meth(SO, "valueOf"), Txt(" "),
                             Typeof(CallOn(This(), STRING, SO)))),
    Set(R, Arr(Txt("ab"), SO, O, Txt("xy"))),
] + For("i", 6, turn) + [
    # String objects made at one site
    Set(S, Num(0)),
] + For("i", 20, [
    Set(T, New(STRING, cat(Txt("s"), I))),
    Set(S, Bin("add", S, Get(T, "length"))),
    Set(Loc("u"), Meth(T, "toUpperCase")),
]) + [
    Say("made in a loop", cat(S, Txt(" "), Loc("u"), Txt(" "), Meth(T, "charAt", Num(2)))),
    # slice lent to Number.prototype, String.prototype and a plain object
    Set(Loc("np"), Get(Glob("Number"), "prototype")),
    SetP(Loc("np"), "sl", Get(SP, "slice")),
    SetP(SP, "sl", Get(SP, "slice")),
    SetP(O, "sl", Get(SP, "slice")),
    Set(R, Arr(Num(12345), Txt("abcde"), New(STRING, Txt("vwxyz")), O)),
    Set(S, Txt("")),
] + For("i", 4, [Set(S, cat(S, Meth(Key(R, I), "sl", Num(1), Num(3)), Txt(";")))]) + [
    Say("slice lent", S),
    Say("lent slice deleted", cat(DelProp(Loc("np"), "sl"), Txt(" "), DelProp(SP, "sl"))),
    # lengths at one site; texts made and handed to indexOf in a loop
    Set(R, Arr(Txt("abc"), New(STRING, Txt("de")), Arr(Num(1), Num(2), Num(3), Num(4)), Txt(""))),
    Set(S, Txt("")),
] + For("i", 4, [Set(S, cat(S, Get(Key(R, I), "length"), Txt(";")))]) + [
    Say("lengths", S),
    Set(S, Num(0)),
] + For("i", 30, [
    Set(T, cat(Txt("ab"), I)),
    Set(S, Bin("add", S, Meth(T, "indexOf", text(I)))),
]) + [
    Say("indexOf of made texts", S),
]

EXPECTED = [
    "concat(): abc",
    "concat(kinds): abc1.57truenull[object Object]1,2xyz",
    "charAt() charCodeAt(): a 97",
    "slice(1, 2, 9, 9): b",
    "indexOf(): -1 1",
    "indexOf('c', 1, 2): 2",
    "slice.call: bc",
    "slice.apply: d",
    "concat.call(12): 12x",
    "toString.call: [object String]",
    "String object: object 2 d c cd string",
]
for k, line in enumerate(TURNS):
    if k == 4:
        EXPECTED.append("delete own: true")
    EXPECTED.append("turn: " + line)
EXPECTED += [
    "made in a loop: 50 up:s19 9",  # the getter of turn 5 stays
    "slice lent: 23;bc;wx;yz;",
    "lent slice deleted: true true",
    "lengths: 3;2;4;0;",
    "indexOf of made texts: 60",
]

COMMENT = [
    "Written at build time by object_runtime/apart_string_calls_v1/make_game.py:",
    "text methods through one call site while String.prototype changes,",
    "with missing, extra and every kind of argument, through call and apply,",
    "on String objects made in a loop.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_string_calls", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
