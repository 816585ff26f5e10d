#!/usr/bin/env python3
"""Writes apart_text_positions_named and apart_text_positions_keyed.

Both games make the same texts at run time (by concatenation and by
substring) and a String object from one of them, and print the same
String method and index property results; the named game reads
each method through the object selector (objval.NAME), the keyed one
through a constant text key (keyval). The expected results in CASES were
worked out by hand from the String methods' rules: positions count UTF-16
units, a position is truncated toward zero and one outside the 32-bit range
becomes -2147483648, charCodeAt outside the text gives 0, pairs split by a
range come back as lone surrogates of three bytes each.

The build writes the games; run it without arguments after changing CASES
to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Expressions: ("s", text) a text, ("n", number), ("v", local),
# ("cat", a, b) a + b, ("m", obj, method, args...) obj.method(args...),
# ("g", name) a property of the global object.
def s(t): return ("s", t)
def n(x): return ("n", x)
def v(name): return ("v", name)
def m(obj, meth, *args): return ("m", obj, meth) + args
def cat(a, b): return ("cat", a, b)
def idx(obj, key): return ("idx", obj, key)
FCC = ("g", "String")

U, W, V, H, P, C, J = v("u"), v("w"), v("v"), v("h"), v("p"), v("c"), v("j")
SO = v("so")

# The texts, made once: u = "a" + "é€" + "😀" + "z" (units 97 233 8364
# D83D DE00 122), w = u + u, v = w.substring(2, 9), h an ASCII text,
# p two four-byte characters, c a three-byte one, j the two halves of p's
# first pair cut apart and joined again (three bytes each).
SETUP = [
    ("u", cat(cat(cat(s("a"), s("é€")), s("😀")), s("z"))),
    ("w", cat(U, U)),
    ("v", m(W, "substring", n(2), n(9))),
    ("h", s("hello world")),
    ("p", s("😀𝄞")),
    ("c", s("x中y")),
    ("j", cat(m(P, "substring", n(0), n(1)), m(P, "substring", n(1), n(2)))),
    ("so", ("new", ("g", "String"), U)),
]

def ln(x): return ("len", x)

CASES = [
    ("u.length", ln(U), "6"),
    ("w.length", ln(W), "12"),
    ("v.length", ln(V), "7"),
    ("h.length", ln(H), "11"),
    ("p.length", ln(P), "4"),
    ("c.length", ln(C), "3"),
    ("j.length", ln(J), "2"),
    ("''.length", ln(s("")), "0"),
    # charCodeAt
    ("u.charCodeAt(0)", m(U, "charCodeAt", n(0)), "97"),
    ("u.charCodeAt(1)", m(U, "charCodeAt", n(1)), "233"),
    ("u.charCodeAt(2)", m(U, "charCodeAt", n(2)), "8364"),
    ("u.charCodeAt(3)", m(U, "charCodeAt", n(3)), "55357"),
    ("u.charCodeAt(4)", m(U, "charCodeAt", n(4)), "56832"),
    ("u.charCodeAt(5)", m(U, "charCodeAt", n(5)), "122"),
    ("u.charCodeAt(6)", m(U, "charCodeAt", n(6)), "0"),
    ("u.charCodeAt(100)", m(U, "charCodeAt", n(100)), "0"),
    ("u.charCodeAt(-1)", m(U, "charCodeAt", n(-1)), "0"),
    ("u.charCodeAt(1.9)", m(U, "charCodeAt", n(1.9)), "233"),
    ("u.charCodeAt(-0.5)", m(U, "charCodeAt", n(-0.5)), "97"),
    ("u.charCodeAt('2')", m(U, "charCodeAt", s("2")), "8364"),
    ("u.charCodeAt('x')", m(U, "charCodeAt", s("x")), "97"),
    ("u.charCodeAt()", m(U, "charCodeAt"), "97"),
    ("u.charCodeAt(4294967297)", m(U, "charCodeAt", n(4294967297)), "0"),
    ("u.charCodeAt(-4294967295)", m(U, "charCodeAt", n(-4294967295)), "0"),
    ("h.charCodeAt(10)", m(H, "charCodeAt", n(10)), "100"),
    ("h.charCodeAt(11)", m(H, "charCodeAt", n(11)), "0"),
    ("c.charCodeAt(1)", m(C, "charCodeAt", n(1)), "20013"),
    ("p.charCodeAt(2)", m(P, "charCodeAt", n(2)), "55348"),
    ("p.charCodeAt(3)", m(P, "charCodeAt", n(3)), "56606"),
    ("v.charCodeAt(0)", m(V, "charCodeAt", n(0)), "8364"),
    ("v.charCodeAt(3)", m(V, "charCodeAt", n(3)), "122"),
    ("v.charCodeAt(6)", m(V, "charCodeAt", n(6)), "8364"),
    ("v.charCodeAt(7)", m(V, "charCodeAt", n(7)), "0"),
    ("w.charCodeAt(9)", m(W, "charCodeAt", n(9)), "55357"),
    ("w.charCodeAt(11)", m(W, "charCodeAt", n(11)), "122"),
    ("w.charCodeAt(12)", m(W, "charCodeAt", n(12)), "0"),
    ("j.charCodeAt(0)", m(J, "charCodeAt", n(0)), "55357"),
    ("j.charCodeAt(1)", m(J, "charCodeAt", n(1)), "56832"),
    # charAt
    ("u.charAt(0)", m(U, "charAt", n(0)), "a"),
    ("u.charAt(1)", m(U, "charAt", n(1)), "é"),
    ("u.charAt(2)", m(U, "charAt", n(2)), "€"),
    ("u.charAt(2.99)", m(U, "charAt", n(2.99)), "€"),
    ("u.charAt(5)", m(U, "charAt", n(5)), "z"),
    ("u.charAt(6)", m(U, "charAt", n(6)), ""),
    ("u.charAt(-1)", m(U, "charAt", n(-1)), ""),
    ("u.charAt(3).length", ln(m(U, "charAt", n(3))), "1"),
    ("u.charAt(3).charCodeAt(0)", m(m(U, "charAt", n(3)), "charCodeAt", n(0)), "55357"),
    ("u.charAt(4).charCodeAt(0)", m(m(U, "charAt", n(4)), "charCodeAt", n(0)), "56832"),
    ("h.charAt(4)", m(H, "charAt", n(4)), "o"),
    ("h.charAt(11)", m(H, "charAt", n(11)), ""),
    ("c.charAt(1)", m(C, "charAt", n(1)), "中"),
    ("v.charAt(3)", m(V, "charAt", n(3)), "z"),
    # substring
    ("u.substring(3, 5)", m(U, "substring", n(3), n(5)), "😀"),
    ("u.substring(5, 3)", m(U, "substring", n(5), n(3)), "😀"),
    ("u.substring(1, 3)", m(U, "substring", n(1), n(3)), "é€"),
    ("u.substring(-2, 2)", m(U, "substring", n(-2), n(2)), "aé"),
    ("u.substring(2.7, 100)", m(U, "substring", n(2.7), n(100)), "€😀z"),
    ("u.substring(6)", m(U, "substring", n(6)), ""),
    ("u.substring(0)", m(U, "substring", n(0)), "aé€😀z"),
    ("u.substring('x', 1)", m(U, "substring", s("x"), n(1)), "a"),
    ("u.substring(3, 4).length", ln(m(U, "substring", n(3), n(4))), "1"),
    ("u.substring(3, 4).charCodeAt(0)", m(m(U, "substring", n(3), n(4)), "charCodeAt", n(0)), "55357"),
    ("u.substring(4).length", ln(m(U, "substring", n(4))), "2"),
    ("u.substring(4).charCodeAt(0)", m(m(U, "substring", n(4)), "charCodeAt", n(0)), "56832"),
    ("u.substring(4).charCodeAt(1)", m(m(U, "substring", n(4)), "charCodeAt", n(1)), "122"),
    ("h.substring(6)", m(H, "substring", n(6)), "world"),
    ("h.substring(4, 1)", m(H, "substring", n(4), n(1)), "ell"),
    ("h.substring(20, 6)", m(H, "substring", n(20), n(6)), "world"),
    ("p.substring(1, 3).length", ln(m(P, "substring", n(1), n(3))), "2"),
    ("p.substring(1, 3).charCodeAt(0)", m(m(P, "substring", n(1), n(3)), "charCodeAt", n(0)), "56832"),
    ("p.substring(1, 3).charCodeAt(1)", m(m(P, "substring", n(1), n(3)), "charCodeAt", n(1)), "55348"),
    ("v.substring(1, 3)", m(V, "substring", n(1), n(3)), "😀"),
    # slice
    ("u.slice(-1)", m(U, "slice", n(-1)), "z"),
    ("u.slice(-3, -1)", m(U, "slice", n(-3), n(-1)), "😀"),
    ("u.slice(2, -10)", m(U, "slice", n(2), n(-10)), ""),
    ("u.slice(1)", m(U, "slice", n(1)), "é€😀z"),
    ("u.slice(0, 2.5)", m(U, "slice", n(0), n(2.5)), "aé"),
    ("u.slice(0, 4294967297)", m(U, "slice", n(0), n(4294967297)), ""),
    ("h.slice(-5, -2)", m(H, "slice", n(-5), n(-2)), "wor"),
    ("'abcdef'.slice(-2)", m(s("abcdef"), "slice", n(-2)), "ef"),
    # indexOf
    ("u.indexOf('€')", m(U, "indexOf", s("€")), "2"),
    ("u.indexOf('😀')", m(U, "indexOf", s("😀")), "3"),
    ("u.indexOf('z')", m(U, "indexOf", s("z")), "5"),
    ("u.indexOf('z', 5)", m(U, "indexOf", s("z"), n(5)), "5"),
    ("u.indexOf('z', 6)", m(U, "indexOf", s("z"), n(6)), "-1"),
    ("u.indexOf('', 10)", m(U, "indexOf", s(""), n(10)), "6"),
    ("u.indexOf('', -3)", m(U, "indexOf", s(""), n(-3)), "0"),
    ("u.indexOf('a', -5)", m(U, "indexOf", s("a"), n(-5)), "0"),
    ("u.indexOf('é', 1.9)", m(U, "indexOf", s("é"), n(1.9)), "1"),
    ("u.indexOf('q')", m(U, "indexOf", s("q")), "-1"),
    ("u.indexOf('€😀')", m(U, "indexOf", s("€😀")), "2"),
    ("u.indexOf('😀z', 4)", m(U, "indexOf", s("😀z"), n(4)), "-1"),
    ("u.indexOf(fromCharCode(0xDE00))", m(U, "indexOf", m(FCC, "fromCharCode", n(0xDE00))), "4"),
    ("u.indexOf(j)", m(U, "indexOf", J), "3"),
    ("h.indexOf('o')", m(H, "indexOf", s("o")), "4"),
    ("h.indexOf('o', 5)", m(H, "indexOf", s("o"), n(5)), "7"),
    ("h.indexOf('', 11)", m(H, "indexOf", s(""), n(11)), "11"),
    ("h.indexOf('world', 7)", m(H, "indexOf", s("world"), n(7)), "-1"),
    ("h.indexOf('d', 10)", m(H, "indexOf", s("d"), n(10)), "10"),
    ("w.indexOf('z', 6)", m(W, "indexOf", s("z"), n(6)), "11"),
    ("w.indexOf('a', 1)", m(W, "indexOf", s("a"), n(1)), "6"),
    ("v.indexOf('a')", m(V, "indexOf", s("a")), "4"),
    # lastIndexOf
    ("w.lastIndexOf('😀')", m(W, "lastIndexOf", s("😀")), "9"),
    ("w.lastIndexOf('😀', 8)", m(W, "lastIndexOf", s("😀"), n(8)), "3"),
    ("w.lastIndexOf('😀', 4)", m(W, "lastIndexOf", s("😀"), n(4)), "3"),
    ("w.lastIndexOf('a')", m(W, "lastIndexOf", s("a")), "6"),
    ("w.lastIndexOf('a', -5)", m(W, "lastIndexOf", s("a"), n(-5)), "-1"),
    ("w.lastIndexOf('a', 5.9)", m(W, "lastIndexOf", s("a"), n(5.9)), "0"),
    ("w.lastIndexOf('z', 100)", m(W, "lastIndexOf", s("z"), n(100)), "11"),
    ("w.lastIndexOf('')", m(W, "lastIndexOf", s("")), "12"),
    ("w.lastIndexOf('', 3.5)", m(W, "lastIndexOf", s(""), n(3.5)), "3"),
    ("w.lastIndexOf('z€')", m(W, "lastIndexOf", s("z€")), "-1"),
    ("h.lastIndexOf('o')", m(H, "lastIndexOf", s("o")), "7"),
    ("h.lastIndexOf('o', 6)", m(H, "lastIndexOf", s("o"), n(6)), "4"),
    ("'abab'.lastIndexOf('ab')", m(s("abab"), "lastIndexOf", s("ab")), "2"),
    ("'xaxb'.lastIndexOf('ab')", m(s("xaxb"), "lastIndexOf", s("ab")), "-1"),
    # fromCharCode and concat
    ("fromCharCode(0xD83D, 0xDE00)", m(FCC, "fromCharCode", n(0xD83D), n(0xDE00)), "😀"),
    ("fromCharCode(0xD83D, 0x41)", m(FCC, "fromCharCode", n(0xD83D), n(0x41)), "A"),
    ("fromCharCode(65, 0, 66)", m(FCC, "fromCharCode", n(65), n(0), n(66)), "A"),
    ("fromCharCode(233, 8364)", m(FCC, "fromCharCode", n(233), n(8364)), "é€"),
    ("fromCharCode(65601)", m(FCC, "fromCharCode", n(65601)), "A"),
    ("u.concat('!', 1)", m(U, "concat", s("!"), n(1)), "aé€😀z!1"),
    # a String object made from u: index properties and methods
    ("so.length", ln(SO), "6"),
    ("so[1]", idx(SO, n(1)), "é"),
    ("so['2']", idx(SO, s("2")), "€"),
    ("so[5]", idx(SO, n(5)), "z"),
    ("so[6]", idx(SO, n(6)), "undefined"),
    ("so['01']", idx(SO, s("01")), "undefined"),
    ("so[3].charCodeAt(0)", m(idx(SO, n(3)), "charCodeAt", n(0)), "55357"),
    ("so.charCodeAt(4)", m(SO, "charCodeAt", n(4)), "56832"),
    ("so.substring(1, 3)", m(SO, "substring", n(1), n(3)), "é€"),
    ("so.indexOf('z')", m(SO, "indexOf", s("z")), "5"),
    # the texts are whole after all those calls
    ("u again", U, "aé€😀z"),
    ("v again", V, "€😀zaé€"),
]


class Emitter:
    def __init__(self, keyed):
        self.keyed = keyed
        self.lines = []
        self.temps = 0
        self.max_temps = 0

    def out(self, line):
        self.lines.append("    " + line)

    def text(self, t):
        t = t.replace("\\", "\\\\").replace('"', '\\"')
        self.out('push.s "%s"' % t)
        self.out("conv.s.v")

    def number(self, x):
        self.out("push.d %r" % float(x) if not float(x).is_integer() else "push.d %d" % x)
        self.out("conv.d.v")

    def prop(self, obj, name):
        # obj.name, obj evaluated once
        if self.keyed:
            self.text(name)
            self.expr(obj)
            self.out("push.v keyval.k")
        else:
            self.expr(obj)
            self.out("push.v objval.%s" % name)

    def simple(self, e):
        return e[0] in ("s", "v", "n")

    def expr(self, e):
        kind = e[0]
        if kind == "s":
            self.text(e[1])
        elif kind == "n":
            self.number(e[1])
        elif kind == "v":
            self.out("push.v local.%s" % e[1])
        elif kind == "cat":
            self.expr(e[1])
            self.expr(e[2])
            self.out("add.v.v mode=1")
        elif kind == "g":
            self.text(e[1])
            self.out('call.i "@@GlobalScope@@", 0')
            self.out("push.v keyval.k")
        elif kind == "idx":
            # obj[key], a key computed at run time in both games
            self.expr(e[2])
            self.expr(e[1])
            self.out("push.v keyval.k")
        elif kind == "new":
            self.expr(e[2])
            self.expr(e[1])
            self.out('call.i "@@new@@", 2')
        elif kind == "len":
            self.prop(e[1], "length")
        elif kind == "m":
            obj, meth, args = e[1], e[2], e[3:]
            if not self.simple(obj):
                name = "t%d" % self.temps
                self.temps += 1
                self.max_temps = max(self.max_temps, self.temps)
                self.expr(obj)
                self.out("pop.v.v local.%s" % name)
                obj = v(name)
            for a in reversed(args):
                self.expr(a)
            self.expr(obj)
            self.prop(obj, meth)
            self.out("callv.v %d" % len(args))
        else:
            raise ValueError(kind)


def game(keyed):
    name = "apart_text_positions_" + ("keyed" if keyed else "named")
    em = Emitter(keyed)
    for local, e in SETUP:
        em.temps = 0
        em.expr(e)
        em.out("pop.v.v local.%s" % local)
    for label, e, _ in CASES:
        em.temps = 0
        em.text(label + " = [")
        em.expr(e)
        em.out("add.v.v mode=1")
        em.text("]")
        em.out("add.v.v mode=1")
        em.out("call.i show_debug_message, 1")
        em.out("popz.v")
    em.out("call.i game_end, 0")
    em.out("popz.v")
    em.lines.append(".room rm_main width=64 height=64")
    em.lines.append(".instance obj_main 0 0")
    form = ("through constant text keys (keyval)" if keyed
            else "through the object selector (objval)")
    temps = " ".join("t%d" % i for i in range(em.max_temps))
    head = [
        "; Written at build time by object_runtime/apart_text_positions_named/make_game.py.",
        "; String methods that take positions (charCodeAt, charAt, substring,",
        "; slice, indexOf, lastIndexOf) and length over ASCII texts and texts",
        "; with two-, three- and four-byte characters, made by concatenation and",
        "; by substring; at the ends, past them, negative, fractional, text and",
        "; out-of-range positions; the index properties of a String object;",
        "; methods read " + form + ".",
        '.game name="%s" width=64 height=64 objectmodel=1' % name,
        ".object obj_main",
        ".event create",
        ".local u w v h p c j so " + temps,
    ]
    return name, "\n".join(head + em.lines) + "\n"


def expected():
    lines = ["Attempting to set gamepadcount to 12", "Sound_Init()", "Wave_Init()"]
    lines += ["%s = [%s]" % (label, want) for label, _, want in CASES]
    lines += ["**********************************.", "Entering main loop.",
              "**********************************.",
              "Attempting to set gamepadcount to 0"]
    stats = ["-" * 63, "minFPS, maxFPS, avgFPS", "<figures>", "-" * 63]
    return "\n".join(lines + stats + stats) + "\n"


def main():
    # make_game.py named|keyed OUTPUT: the game, written at build time
    # (tests/games/object_runtime/CMakeLists.txt). Without arguments: the
    # expected output of both games, rewritten after CASES changes.
    group = os.path.dirname(HERE)
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write(game(sys.argv[1] == "keyed")[1])
        return
    for keyed in (False, True):
        name = game(keyed)[0]
        with open(os.path.join(group, name, "expected.txt"), "w", encoding="utf-8") as f:
            f.write(expected())


if __name__ == "__main__":
    main()
