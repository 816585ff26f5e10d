#!/usr/bin/env python3
"""Writes apart_string_positions_v1 and _v2: the string built-ins that
take or give character positions over texts of one-, two- and three-byte
characters made at run time by concatenation and by string_copy, and a
four-byte character read the way the program's UTF-8 model reads it (its
lead byte as a three-byte lead, the fourth byte as the lead of a two-byte
character). The expected results in CASES were worked out by hand from
the built-ins' rules. The build writes the games; run this without
arguments after changing CASES to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def s(t): return ("s", t)
def n(x): return ("n", x)
def v(name): return ("v", name)
def call(fn, *args): return ("call", fn) + args
def cat(a, b): return ("cat", a, b)


A, B, C, D = v("a"), v("b"), v("c"), v("d")
SETUP = [
    ("a", cat(cat(s("h"), s("é")), s("llo"))),
    ("b", cat(cat(cat(s("x"), s("中")), s("€")), s("y"))),
    ("c", call("string_copy", B, n(2), n(2))),
    ("d", cat(s("😀"), s("b"))),
]

CASES = [
    ("string_length(a)", call("string_length", A), "5"),
    ("string_byte_length(a)", call("string_byte_length", A), "6"),
    ("string_length(b)", call("string_length", B), "4"),
    ("string_byte_length(b)", call("string_byte_length", B), "8"),
    ("string_length(c)", call("string_length", C), "2"),
    ("string_char_at(a, 2)", call("string_char_at", A, n(2)), "é"),
    ("string_char_at(a, 0)", call("string_char_at", A, n(0)), "h"),
    ("string_char_at(a, -3)", call("string_char_at", A, n(-3)), "h"),
    ("string_char_at(a, 5)", call("string_char_at", A, n(5)), "o"),
    ("string_char_at(a, 6)", call("string_char_at", A, n(6)), ""),
    ("string_char_at(b, 2)", call("string_char_at", B, n(2)), "中"),
    ("string_char_at(c, 2)", call("string_char_at", C, n(2)), "€"),
    ("string_ord_at(a, 2)", call("string_ord_at", A, n(2)), "233"),
    ("string_ord_at(b, 2)", call("string_ord_at", B, n(2)), "20013"),
    ("string_ord_at(b, 3)", call("string_ord_at", B, n(3)), "8364"),
    ("string_ord_at(b, 5)", call("string_ord_at", B, n(5)), "-1"),
    ("string_ord_at(b, 0)", call("string_ord_at", B, n(0)), "120"),
    ("string_byte_at(a, 2)", call("string_byte_at", A, n(2)), "195"),
    ("string_byte_at(a, 3)", call("string_byte_at", A, n(3)), "169"),
    ("string_byte_at(a, 0)", call("string_byte_at", A, n(0)), "104"),
    ("string_byte_at(a, 100)", call("string_byte_at", A, n(100)), "111"),
    ("string_copy(b, 2, 2)", C, "中€"),
    ("string_copy(a, 0, 2)", call("string_copy", A, n(0), n(2)), "hé"),
    ("string_copy(a, 4, 10)", call("string_copy", A, n(4), n(10)), "lo"),
    ("string_copy(a, 6, 1)", call("string_copy", A, n(6), n(1)), ""),
    ("string_copy(a, 2, -1)", call("string_copy", A, n(2), n(-1)), ""),
    ("string_pos('€', b)", call("string_pos", s("€"), B), "3"),
    ("string_pos('llo', a)", call("string_pos", s("llo"), A), "3"),
    ("string_pos('', a)", call("string_pos", s(""), A), "0"),
    ("string_pos('z', a)", call("string_pos", s("z"), A), "0"),
    ("string_pos('€', c)", call("string_pos", s("€"), C), "2"),
    ("string_delete(a, 2, 1)", call("string_delete", A, n(2), n(1)), "hllo"),
    ("string_delete(b, 2, 100)", call("string_delete", B, n(2), n(100)), "x"),
    ("string_delete(a, 0, 1)", call("string_delete", A, n(0), n(1)), "héllo"),
    ("string_insert('€', a, 2)", call("string_insert", s("€"), A, n(2)), "h€éllo"),
    ("string_insert('X', a, 10)", call("string_insert", s("X"), A, n(10)), "hélloX"),
    ("string_insert('X', a, -1)", call("string_insert", s("X"), A, n(-1)), "Xhéllo"),
    ("string_count('é', 'éaéé')", call("string_count", s("é"), s("éaéé")), "3"),
    ("string_count('aa', 'aaaa')", call("string_count", s("aa"), s("aaaa")), "3"),
    ("string_replace_all(b, '€', 'e')", call("string_replace_all", B, s("€"), s("e")), "x中ey"),
    ("string_replace(a, 'l', 'L')", call("string_replace", A, s("l"), s("L")), "héLlo"),
    ("ord('é')", call("ord", s("é")), "233"),
    ("ord('')", call("ord", s("")), "0"),
    ("chr(233)", call("chr", n(233)), "é"),
    ("chr(8364)", call("chr", n(8364)), "€"),
    ("string_length(d)", call("string_length", D), "2"),
    ("string_byte_length(d)", call("string_byte_length", D), "5"),
    ("string_ord_at(d, 1)", call("string_ord_at", D, n(1)), "2008"),
    ("string_ord_at(d, 2)", call("string_ord_at", D, n(2)), "34"),
    ("a again", A, "héllo"),
    ("b again", B, "x中€y"),
]


def expr(e, out):
    kind = e[0]
    if kind == "s":
        out += ['    push.s "%s"' % e[1], "    conv.s.v"]
    elif kind == "n":
        out += ["    push.d %d" % e[1], "    conv.d.v"]
    elif kind == "v":
        out.append("    push.v local.%s" % e[1])
    elif kind == "cat":
        expr(e[1], out)
        expr(e[2], out)
        out.append("    add.v.v")
    elif kind == "call":
        args = e[2:]
        for a in reversed(args):
            expr(a, out)
        out.append("    call.i %s, %d" % (e[1], len(args)))
    else:
        raise ValueError(kind)


def game(version):
    name = "apart_string_positions_v%d" % version
    out = [
        "; Written at build time by vm/apart_string_positions_v1/make_game.py.",
        "; String built-ins taking or giving character positions over UTF-8",
        "; texts made at run time, in a game of version %d." % version,
        '.game name="%s" width=64 height=64%s' % (name, " major=2" if version == 2 else ""),
        ".object obj_main",
        ".event step",
        ".local a b c d",
    ]
    for local, e in SETUP:
        expr(e, out)
        out.append("    pop.v.v local.%s" % local)
    for label, e, _ in CASES:
        out += ['    push.s "%s = ["' % label, "    conv.s.v"]
        expr(e, out)
        out += ["    call.i string, 1", "    add.v.v", '    push.s "]"', "    conv.s.v", "    add.v.v",
                "    call.i show_debug_message, 1", "    popz.v"]
    out += ["    call.i game_end, 0", "    popz.v", ".room rm_main width=64 height=64", ".instance obj_main 0 0"]
    return name, "\n".join(out) + "\n"


def expected():
    lines = ["Attempting to set gamepadcount to 12", "Sound_Init()", "Wave_Init()",
             "**********************************.", "Entering main loop.",
             "**********************************."]
    lines += ["%s = [%s]" % (label, want) for label, _, want in CASES]
    lines.append("Attempting to set gamepadcount to 0")
    stats = ["-" * 63, "minFPS, maxFPS, avgFPS", "<figures>", "-" * 63]
    return "\n".join(lines + stats + stats) + "\n"


def main():
    # make_game.py 1|2 OUTPUT: the game, written at build time
    # (tests/games/vm/CMakeLists.txt). Without arguments: the expected
    # output of both games, rewritten after CASES changes.
    group = os.path.dirname(HERE)
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write(game(int(sys.argv[1]))[1])
        return
    for version in (1, 2):
        name = game(version)[0]
        with open(os.path.join(group, name, "expected.txt"), "w", encoding="utf-8") as f:
            f.write(expected())


if __name__ == "__main__":
    main()
