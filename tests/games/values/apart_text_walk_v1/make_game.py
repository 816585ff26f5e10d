#!/usr/bin/env python3
"""Writes apart_text_walk_v1, _v2 and _t2 (lib/apart_script.py: v1 methods
read by name and reals, v2 by constant text key and int32 items in a
version-2 game; t2: v2 with typed operators on whole constants), all with
the object model.

A text of one-, two- and three-byte characters made at run time, walked
one character at a time:
- string_char_at and string_ord_at forward and backward past both ends
  (a position below 1 counts as 1, past the end gives the empty text and
  -1), string_copy of one and two characters walking back, string_copy
  and string_pos at their edges, each character found again by
  string_pos, a piece found across the join of the text with itself;
- the one-character texts those give compared with constants (==, ===,
  chr of the code point) and ordered against "b" by code point in a loop;
- charAt and charCodeAt walking forward and back past both ends (UTF-16
  units: '' and 0 outside), and over a four-byte character: its two
  units, each charAt a lone surrogate of three bytes whose join is six
  bytes and so not the character, while fromCharCode of the pair is.
The expected lines were worked out by hand from the string built-ins' and
the String methods' rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

T, T2, U, S, I, C, F1, F2, LT, GT = (Loc(n) for n in (
    "t", "t2", "u", "s", "i", "c", "f1", "f2", "lt", "gt"))
ONE = Num(1)


def br(e):
    return cat(Txt("["), e, Txt("]"))


def CharAt(s, i):
    return BI("string_char_at", s, i)


def Down(var, start, stop, body):
    """for (var = start; var >= stop; var--) body"""
    return [Set(Loc(var), Num(start)),
            While(Cmp("objge", Loc(var), Num(stop)),
                  list(body) + [Set(Loc(var), Bin("sub", Loc(var), ONE))])]


def Up(var, start, stop, body):
    """for (var = start; var <= stop; var++) body"""
    return [Set(Loc(var), Num(start)),
            While(Cmp("objle", Loc(var), Num(stop)),
                  list(body) + [Set(Loc(var), Bin("add", Loc(var), ONE))])]


def add(piece):
    return Set(S, cat(S, piece))


MAIN = [
    Set(T, cat(Txt("a"), Txt("é"), Txt("中"), Txt("b"), Txt("€"), Txt("z"))),
    Say("lengths", spaced(BI("string_length", T), BI("string_byte_length", T), Get(T, "length"))),
    Set(S, Txt("")),
] + Up("i", 1, 6, [add(cat(CharAt(T, I), Txt("|")))]) + [
    Say("forward", S),
    Set(S, Txt("")),
] + Up("i", 1, 6, [add(cat(BI("string_ord_at", T, I), Txt(",")))]) + [
    Say("ords", S),
    Set(S, Txt("|")),
] + Down("i", 7, 0, [add(cat(CharAt(T, I), Txt("|")))]) + [
    Say("backward", S),
    Say("ord ends", spaced(BI("string_ord_at", T, Num(0)), BI("string_ord_at", T, Num(7)),
                       BI("string_ord_at", T, Num(-3)))),
    Say("copies", spaced(br(BI("string_copy", T, Num(2), Num(3))),
                     br(BI("string_copy", T, Num(5), Num(10))),
                     br(BI("string_copy", T, Num(0), Num(2))),
                     br(BI("string_copy", T, Num(7), ONE)),
                     br(BI("string_copy", T, Num(3), Num(-1))))),
    Set(S, Txt("")),
] + Down("i", 6, 1, [add(cat(BI("string_copy", T, I, Num(2)), Txt("|")))]) + [
    Say("copy walk", S),
    Set(S, Txt("")),
] + Up("i", 1, 6, [add(cat(BI("string_pos", CharAt(T, I), T), Txt(",")))]) + [
    Set(T2, cat(T, T)),
    Say("pos", spaced(S, BI("string_pos", Txt("€z"), T2), BI("string_pos", Txt("za"), T2),
                  BI("string_pos", Txt(""), T), BI("string_pos", Txt("中"), Txt("")),
                  BI("string_pos", Txt("中b€zaé"), T2))),
    Set(C, CharAt(T, Num(2))),
    Say("one-char compares", spaced(Cmp("objeq", C, Txt("é")), Cmp("objeq", C, Txt("e")),
                                Cmp("objseq", C, BI("chr", Num(233))),
                                Cmp("objeq", CharAt(T, Num(3)), BI("chr", Num(20013))),
                                BI("ord", C), Cmp("objeq", CharAt(T, Num(9)), Txt("")))),
    Set(F1, Num(-1)), Set(F2, Num(-1)), Set(LT, Num(0)), Set(GT, Num(0)),
] + Up("i", 1, 6, [
    If(Cmp("objeq", CharAt(T, I), Txt("中")), [Set(F1, I)]),
    If(Cmp("objseq", Meth(T, "charAt", Bin("sub", I, ONE)), Txt("€")),
       [Set(F2, Bin("sub", I, ONE))]),
    If(Cmp("objlt", CharAt(T, I), Txt("b")), [Set(LT, Bin("add", LT, ONE))]),
    If(Cmp("objgt", CharAt(T, I), Txt("b")), [Set(GT, Bin("add", GT, ONE))]),
]) + [
    Say("loop finds", spaced(F1, F2, LT, GT)),
    Set(S, Txt("")),
] + Up("i", 0, 5, [add(cat(Meth(T, "charAt", I), Txt("|")))]) + [
    Say("charAt forward", S),
    Set(S, Txt("")),
] + Down("i", 6, -1, [add(cat(Meth(T, "charCodeAt", I), Txt(",")))]) + [
    Say("charCodeAt backward", S),
    Say("charAt ends", cat(br(Meth(T, "charAt", Num(6))), br(Meth(T, "charAt", Num(-1))))),
    Set(U, cat(Txt("x"), Txt("😀"), Txt("y"))),
    Set(C, cat(Meth(U, "charAt", ONE), Meth(U, "charAt", Num(2)))),
    Say("surrogates", spaced(Get(U, "length"), Meth(U, "charCodeAt", ONE),
                         Meth(U, "charCodeAt", Num(2)), Meth(U, "charCodeAt", Num(3)),
                         Cmp("objseq", C, Txt("😀")), BI("string_byte_length", C),
                         Cmp("objseq", Meth(Glob("String"), "fromCharCode", Num(55357),
                                            Num(56832)), Txt("😀")),
                         Cmp("objeq", Meth(U, "charAt", Num(3)), Txt("y")))),
]

EXPECTED = [
    "lengths: 6 11 6",
    "forward: a|é|中|b|€|z|",
    "ords: 97,233,20013,98,8364,122,",
    "backward: ||z|€|b|中|é|a|a|",
    "ord ends: 97 -1 97",
    "copies: [é中b] [€z] [aé] [] []",
    "copy walk: z|€z|b€|中b|é中|aé|",
    "pos: 1,2,3,4,5,6, 5 6 0 0 3",
    "one-char compares: true false true true 233 true",
    "loop finds: 3 4 1 4",
    "charAt forward: a|é|中|b|€|z|",
    "charCodeAt backward: 0,122,8364,98,20013,233,97,0,",
    "charAt ends: [][]",
    "surrogates: 4 55357 56832 121 false 6 true true",
]

COMMENT = [
    "Written at build time by values/apart_text_walk_v1/make_game.py:",
    "a UTF-8 text walked forward and back by the string built-ins and the",
    "String methods, its one-character texts compared with constants.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_text_walk", COMMENT, [], MAIN, HERE, EXPECTED,
         variants=("v1", "v2", "t2"))
