#!/usr/bin/env python3
"""Writes apart_string_sites_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game).

Text methods at call sites that run many times:
- indexOf at one site over a table of texts, searches and positions: NaN,
  negative, fractional, infinite and out-of-range positions (ToInteger,
  then outside the 32-bit range -2147483648, clamped to 0 .. length), the
  empty search (its start), searches longer than the text, and a text with
  two-byte characters and one four-byte character counted in UTF-16 units
  (a lone low surrogate found at the pair's second unit);
- charCodeAt called 150 times at one site, then String.prototype.charCodeAt
  replaced by a script function in the loop (the next call takes it), then
  put back;
- charAt at one site over a text and a String object, replaced mid-loop and
  put back;
- a method added on Object.prototype, called at one site on texts, an
  Array, a plain object and a String object; String.prototype then given a
  method of the same name (texts and the String object take it), which is
  deleted again; the Object.prototype method deleted at the end.
The expected lines were worked out by hand from the String methods' rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

STRING, OBJECT = Glob("String"), Glob("Object")
SP, OP, U, A = Loc("sp"), Loc("op"), Loc("u"), Loc("a")
I, J, K, S, N, R, C = (Loc(n) for n in ("i", "j", "k", "s", "n", "r", "c"))
TX, SX, PX, SAVED = Loc("tx"), Loc("sx"), Loc("px"), Loc("saved")
NAN = Bin("sub", Txt("x"), Num(0))
INF = Bin("div", Num(1), Num(0))
NINF = Bin("div", Num(-1), Num(0))
TEXT_U = "a\u00e9\U0001F600b\u00e9"  # units: a, é, high, low, b, é
UNITS_U = [97, 233, 0xD83D, 0xDE00, 98, 233]

FUNCS = [
    Func("fn_code", 1, [], [Ret(Bin("add", Num(1000), Arg(0)))]),
    Func("fn_star", 1, [], [Ret(Txt("*"))]),
    Func("fn_len2", 0, [], [Ret(Bin("mul", Get(This(), "length"), Num(2)))]),
    Func("fn_len3", 0, [], [Ret(Bin("mul", Get(This(), "length"), Num(3)))]),
]

LOW_SURROGATE = Meth(STRING, "fromCharCode", Num(0xDE00))
INDEX_CASES = [  # text, search, position, result
    (A, Txt("c"), NAN, 2),
    (A, Txt("c"), Num(-5), 2),
    (A, Txt("c"), Num(2.9), 2),
    (A, Txt("c"), Num(3), 5),
    (A, Txt("c"), Num(5.5), 5),
    (A, Txt("c"), Num(6), -1),
    (A, Txt("c"), INF, 2),
    (A, Txt("c"), NINF, 2),
    (A, Txt("c"), Num(4294967301), 2),
    (A, Txt("c"), Num(2147483647), -1),
    (A, Txt(""), Num(10), 6),
    (A, Txt(""), Num(-3), 0),
    (A, Txt(""), NAN, 0),
    (A, Txt("bc"), Num(2), 4),
    (A, Txt("abcabcd"), Num(0), -1),
    (U, Txt("\u00e9"), Num(0), 1),
    (U, Txt("\u00e9"), Num(2), 5),
    (U, Txt("\U0001F600"), Num(0), 2),
    (U, Txt("\U0001F600"), Num(3), -1),
    (U, LOW_SURROGATE, Num(0), 3),
    (U, Txt("b"), Num(-1), 4),
    (U, Txt("b\u00e9"), Num(4.5), 4),
    (U, Txt(""), Num(99), 6),
    (Txt("h\u00e9llo"), Txt("llo"), NAN, 2),
]


def joined(n, item):
    """s = item(0) + ";" + item(1) + ";" ... at one site"""
    return [Set(S, Txt(""))] + For("k", n, [Set(S, cat(S, item, Txt(";")))])


MAIN = [
    Set(SP, Get(STRING, "prototype")),
    Set(OP, Get(OBJECT, "prototype")),
    Set(U, Txt(TEXT_U)),
    Set(A, Txt("abcabc")),
    Set(TX, Arr(*[c[0] for c in INDEX_CASES])),
    Set(SX, Arr(*[c[1] for c in INDEX_CASES])),
    Set(PX, Arr(*[c[2] for c in INDEX_CASES])),
] + joined(len(INDEX_CASES), Meth(Key(TX, K), "indexOf", Key(SX, K), Key(PX, K))) + [
    Say("indexOf", S),
    # charCodeAt replaced after 150 calls at one site
    Set(SAVED, Get(SP, "charCodeAt")),
    Set(N, Num(0)),
] + For("i", 300, [
    If(Cmp("objeq", I, Num(150)), [SetP(SP, "charCodeAt", Fn("fn_code"))]),
    Set(N, Bin("add", N, Meth(U, "charCodeAt", Bin("mod", I, Num(6))))),
]) + [
    Say("charCodeAt sum", N),
    Say("replaced", Meth(A, "charCodeAt", Num(1))),
    SetP(SP, "charCodeAt", SAVED),
    Say("put back", cat(Meth(A, "charCodeAt", Num(1)), Txt(" "), Meth(U, "charCodeAt", Num(3)))),
    # charAt over a text and a String object, replaced at the hundredth turn
    Set(R, Arr(Txt("xy"), New(STRING, Txt("zw")))),
    Set(SAVED, Get(SP, "charAt")),
    Set(C, Num(0)),
    Set(N, Txt("")),
] + For("i", 200, [
    If(Cmp("objeq", I, Num(100)), [SetP(SP, "charAt", Fn("fn_star"))]),
    Set(J, Meth(Key(R, Bin("mod", I, Num(2))), "charAt", Num(0))),
    If(Cmp("objeq", J, Txt("*")), [Set(C, Bin("add", C, Num(1)))]),
    If(Cmp("objeq", I, Num(99)), [Set(N, cat(N, J))]),
    If(Cmp("objeq", I, Num(98)), [Set(N, cat(N, J))]),
]) + [
    SetP(SP, "charAt", SAVED),
    Say("charAt stars", cat(C, Txt(" "), N, Txt(" "), Meth(Key(R, Num(1)), "charAt", Num(1)))),
    # a method of Object.prototype on texts and objects at one site
    SetP(OP, "len2", Fn("fn_len2")),
    Set(R, Arr(Txt("h\u00e9llo"), Txt("\U0001F600"), Arr(Num(1), Num(2), Num(3)),
               Obj(("length", Num(4))), New(STRING, Txt("abc")))),
] + For("i", 3, [
    If(Cmp("objeq", I, Num(1)), [SetP(SP, "len2", Fn("fn_len3"))]),
    If(Cmp("objeq", I, Num(2)), [Say("delete", DelProp(SP, "len2"))]),
] + joined(5, Meth(Key(R, K), "len2")) + [Say("len2", S)]) + [
    Say("deleted from Object.prototype", DelProp(OP, "len2")),
    Say("after", cat(Typeof(Get(Txt("ab"), "len2")), Txt(" "), Typeof(Get(Obj(), "len2")))),
]

n150 = 150 // 6 * sum(UNITS_U)
EXPECTED = [
    "indexOf: " + "".join("%d;" % c[3] for c in INDEX_CASES),
    "charCodeAt sum: %d" % (n150 + sum(1000 + i % 6 for i in range(150, 300))),
    "replaced: 1001",
    "put back: 98 56832",
    "charAt stars: 100 xz w",
    "len2: 10;4;6;8;6;",
    "len2: 15;6;6;8;9;",
    "delete: true",
    "len2: 10;4;6;8;6;",
    "deleted from Object.prototype: true",
    "after: undefined undefined",
]

COMMENT = [
    "Written at build time by object_runtime/apart_string_sites_v1/make_game.py:",
    "indexOf at its edges at one site; charCodeAt and charAt replaced on",
    "String.prototype after many calls at one site; a method of",
    "Object.prototype called on texts.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_string_sites", COMMENT, FUNCS, MAIN, HERE, EXPECTED)
