#!/usr/bin/env python3
"""Writes apart_text_ends_v1 and _v2 (lib/apart_script.py: v1 methods read
by name and reals, v2 by constant text key and int32 items in a version-2
game).

charCodeAt, charAt and substring given NaN, the infinities, negative and
fractional positions, at and past both ends of an ASCII text and of one
with two-, three- and four-byte characters (positions count UTF-16 units;
a position is ToInteger'd, NaN giving 0, and one outside the 32-bit range,
the infinities included, becomes -2147483648, so substring(Infinity) is
the whole text); a range that splits a surrogate pair, read back by its
units; one charCodeAt site and one substring site walking both texts in a
loop, a String object among them (pieces that split a pair read back by
their length and first unit). The expected lines were worked out by
hand from the String methods' rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

U, H, S, I, T, X = (Loc(n) for n in ("u", "h", "s", "i", "t", "texts"))
TEXT_U = "a\u00e9\u20ac\U0001F600z"  # units: a, é, €, high, low, z
TEXT_H = "hello"
NAN = Bin("sub", Txt("x"), Num(0))
INF = Bin("div", Num(1), Num(0))
NINF = Bin("div", Num(-1), Num(0))


def units(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


CASES = [  # (label, expression, expected)
    ("u.charCodeAt(NaN)", Meth(U, "charCodeAt", NAN), "97"),
    ("u.charCodeAt(Infinity)", Meth(U, "charCodeAt", INF), "0"),
    ("u.charCodeAt(-Infinity)", Meth(U, "charCodeAt", NINF), "0"),
    ("u.charCodeAt(-0.9)", Meth(U, "charCodeAt", Num(-0.9)), "97"),
    ("u.charCodeAt(4.99)", Meth(U, "charCodeAt", Num(4.99)), "56832"),
    ("u.charCodeAt(2147483648)", Meth(U, "charCodeAt", Num(2147483648)), "0"),
    ("u.charAt(NaN)", Meth(U, "charAt", NAN), "a"),
    ("u.charAt(5.99)", Meth(U, "charAt", Num(5.99)), "z"),
    ("u.charAt(6)", cat(Txt("["), Meth(U, "charAt", Num(6)), Txt("]")), "[]"),
    ("u.charAt(-1)", cat(Txt("["), Meth(U, "charAt", Num(-1)), Txt("]")), "[]"),
    ("u.charAt(2)", Meth(U, "charAt", Num(2)), "\u20ac"),
    ("u.charAt(3) unit", Meth(Meth(U, "charAt", Num(3)), "charCodeAt", Num(0)), "55357"),
    ("u.substring(NaN, 2)", Meth(U, "substring", NAN, Num(2)), "a\u00e9"),
    ("u.substring(Infinity)", Meth(U, "substring", INF), TEXT_U),
    ("u.substring(2, -Infinity)", Meth(U, "substring", Num(2), NINF), "a\u00e9"),
    ("u.substring(3, 5)", Meth(U, "substring", Num(3), Num(5)), "\U0001F600"),
    ("u.substring(5, 3)", Meth(U, "substring", Num(5), Num(3)), "\U0001F600"),
    ("u.substring(4, 100) units", cat(
        Meth(Meth(U, "substring", Num(4), Num(100)), "charCodeAt", Num(0)), Txt(" "),
        Get(Meth(U, "substring", Num(4), Num(100)), "length")), "56832 2"),
    ("u.substring(-5, 1.9)", Meth(U, "substring", Num(-5), Num(1.9)), "a"),
    ("u.substring(6, 6)", cat(Txt("["), Meth(U, "substring", Num(6), Num(6)), Txt("]")), "[]"),
    ("u.substring(6, 7)", cat(Txt("["), Meth(U, "substring", Num(6), Num(7)), Txt("]")), "[]"),
    ("h.substring(4294967297, 2)", Meth(H, "substring", Num(4294967297), Num(2)), "he"),
    ("h.charCodeAt(-4294967295)", Meth(H, "charCodeAt", Num(-4294967295)), "0"),
]


def walk_expected():
    """one site: t.charCodeAt(i) for i from -1 to length, over h, u and
    the String object of h; one site: t.substring(i, i + 2), shown by its
    length and first unit (a piece may hold half a pair)"""
    codes, parts = [], []
    for text in (TEXT_H, TEXT_U, TEXT_H):
        us = units(text)
        for i in range(-1, len(us) + 1):
            codes.append(str(us[i]) if 0 <= i < len(us) else "0")
        for i in range(0, len(us), 2):
            piece = us[i:i + 2]
            parts.append("%d:%d" % (len(piece), piece[0]))
    return ",".join(codes) + ",", "|".join(parts) + "|"


MAIN = [
    Set(U, cat(Txt("a\u00e9"), Txt("\u20ac\U0001F600z"))),  # made at run time
    Set(H, Txt(TEXT_H)),
] + [Say(label, e) for label, e, _ in CASES] + [
    Set(X, Arr(H, U, New(Glob("String"), H))),
    Set(S, Txt("")),
    Set(T, Num(0)),
    While(Cmp("objlt", T, Num(3)), [
        Set(Loc("x"), Key(X, T)),
        Set(I, Num(-1)),
        While(Cmp("objle", I, Get(Loc("x"), "length")), [
            Set(S, cat(S, Meth(Loc("x"), "charCodeAt", I), Txt(","))),
            Set(I, Bin("add", I, Num(1))),
        ]),
        Set(T, Bin("add", T, Num(1))),
    ]),
    Say("one charCodeAt site", S),
    Set(S, Txt("")),
    Set(T, Num(0)),
    While(Cmp("objlt", T, Num(3)), [
        Set(Loc("x"), Key(X, T)),
        Set(I, Num(0)),
        While(Cmp("objlt", I, Get(Loc("x"), "length")), [
            Set(Loc("piece"), Meth(Loc("x"), "substring", I, Bin("add", I, Num(2)))),
            Set(S, cat(S, Get(Loc("piece"), "length"), Txt(":"),
                       Meth(Loc("piece"), "charCodeAt", Num(0)), Txt("|"))),
            Set(I, Bin("add", I, Num(2))),
        ]),
        Set(T, Bin("add", T, Num(1))),
    ]),
    Say("one substring site", S),
]

CODES, PARTS = walk_expected()
EXPECTED = ["%s: %s" % (label, text) for label, _, text in CASES] + [
    "one charCodeAt site: " + CODES,
    "one substring site: " + PARTS,
]

if __name__ == "__main__":
    main(sys.argv, "apart_text_ends", __doc__.split("\n")[:3], [], MAIN, HERE, EXPECTED)
