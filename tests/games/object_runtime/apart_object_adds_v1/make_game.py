#!/usr/bin/env python3
"""Writes apart_object_adds_v1, _v2 and _t2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game, t2 v2 with typed operators on whole constants).

- One constructor site in a loop: every object gets x and y, then by the
  turn nothing more, z by name, z by a key made at run time and then w, or
  x deleted and added again; the prototype's method replaced at turn 12
  (every object made from it sees the new one) and the constructor given
  another prototype at turn 18 (objects made before keep theirs). Names
  are checked sorted, with for-in agreeing with Object.keys, and values by
  name, for-in giving the prototype's enumerable m too.
- One literal site in a loop with p and q added in either order, by name
  or by a text made at run time, and a deleted a added again.
- charAt and charCodeAt over a text at -1 to 4 against one-character
  constants by == === != !== on either side; then String.prototype's
  charAt and charCodeAt replaced at run time, and put back.
The expected lines were worked out from the property and String rules.

Run without arguments to rewrite the expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

OBJECT = Glob("Object")
I, J, K, S, O, F, ARR = (Loc(n) for n in ("i", "j", "k", "s", "o", "F", "arr"))
ONE = Num(1)


def keyed(name):
    """a key text made at run time"""
    return cat(Txt(name), Txt(""))


def on(k, stmts, other=()):
    return If(Cmp("objeq", K, Num(k)), stmts, other)


def mod(a, n):
    return Bin("mod", a, Num(n))


def add_to(var, e):
    return Set(Loc(var), Bin("add", Loc(var), e))


FUNCS = [
    Func("fn_pt", 2, [], [SetP(This(), "x", Arg(0)), SetP(This(), "y", Arg(1))]),
    Func("fn_m", 0, [], [Ret(Bin("add", Bin("mul", Get(This(), "x"), Num(10)), Get(This(), "y")))]),
    Func("fn_m2", 0, [], [Ret(Bin("sub", Get(This(), "x"), Get(This(), "y")))]),
    # name=value, for every name sorted
    Func("fn_pairs", 1, ["ks", "j", "s", "n"], [
        Set(Loc("ks"), Meth(Meth(OBJECT, "keys", Arg(0)), "sort")),
        Set(Loc("s"), Txt("")),
    ] + For("j", Get(Loc("ks"), "length"), [
        Set(Loc("n"), Key(Loc("ks"), Loc("j"))),
        Set(Loc("s"), cat(Loc("s"), Loc("n"), Txt("="), Key(Arg(0), Loc("n")), Txt(","))),
    ]) + [Ret(Loc("s"))]),
    Func("fn_char", 1, [], [Ret(Txt("x"))]),
    Func("fn_code", 1, [], [Ret(Bin("add", Arg(0), Num(200)))]),
] + key_order_funcs()

N_CTOR = 24


def ctor_site():
    return [
        Set(F, Fn("fn_pt")),
        SetP(Get(F, "prototype"), "m", Fn("fn_m")),
        Set(ARR, Arr()),
        Set(S, Num(0)),
    ] + For("i", N_CTOR, [
        If(Cmp("objeq", I, Num(12)), [SetP(Get(F, "prototype"), "m", Fn("fn_m2"))]),
        If(Cmp("objeq", I, Num(18)), [SetP(F, "prototype", Obj(("m", Fn("fn_m"))))]),
        Set(O, New(F, I, Bin("mul", I, Num(2)))),
        Set(K, mod(I, 4)),
        on(1, [SetP(O, "z", I)]),
        on(2, [SetK(O, keyed("z"), I), SetP(O, "w", ONE)]),
        on(3, [Do(DelProp(O, "x")), SetP(O, "x", Bin("add", I, Num(100)))]),
        Set(S, Bin("add", S, Meth(O, "m"))),
        Do(Meth(ARR, "push", O)),
    ]) + [
        Say("made calls", S),
        Set(S, Txt("")),
    ] + For("i", 4, [Set(S, cat(S, CallOn(This(), Fn("fn_pairs"), Key(ARR, I)), Txt("|")))]) + [
        Say("first four", S),
        Set(S, Num(0)), Set(Loc("agree"), Num(0)), Set(Loc("zs"), Num(0)), Set(Loc("xs"), Num(0)),
    ] + For("i", N_CTOR, [
        Set(O, Key(ARR, I)),
        Set(S, Bin("add", S, Meth(O, "m"))),
        # for-in also walks the prototype, whose m was put there as an
        # enumerable property: each name and its comma
        add_to("agree", Get(CallOn(This(), Fn("fn_forin"), O), "length")),
        If(Meth(O, "hasOwnProperty", Txt("z")), [add_to("zs", Get(O, "z"))]),
        add_to("xs", Key(O, keyed("x"))),
    ]) + [
        Say("read back", spaced(S, Loc("agree"), Loc("zs"), Loc("xs"))),
        Say("last", CallOn(This(), Fn("fn_pairs"), Key(ARR, Num(N_CTOR - 1)))),
    ]


def ctor_expected():
    objs, made = [], 0
    proto_m = "m"
    old = {"m": "m"}  # the first prototype, whose m is replaced at 12
    for i in range(N_CTOR):
        if i == 12:
            old["m"] = "m2"
        if i == 18:
            cur = {"m": "m"}
        else:
            cur = old if i < 18 else cur
        o = {"x": i, "y": 2 * i, "_p": cur}
        k = i % 4
        if k == 1:
            o["z"] = i
        if k == 2:
            o["z"], o["w"] = i, 1
        if k == 3:
            o["x"] = i + 100
        objs.append(o)
        made += call(o)
    first = "".join(pairs(o) + "|" for o in objs[:4])
    total = sum(call(o) for o in objs)
    zs = sum(o.get("z", 0) for o in objs)
    xs = sum(o["x"] for o in objs)
    forin = sum(2 * len(o) for o in objs)  # _p counts for the m
    del proto_m
    return ["made calls: %d" % made, "first four: %s" % first,
            "read back: %d %d %d %d" % (total, forin, zs, xs), "last: %s" % pairs(objs[-1])]


def call(o):
    return o["x"] * 10 + o["y"] if o["_p"]["m"] == "m" else o["x"] - o["y"]


def pairs(o):
    return "".join("%s=%s," % (k, o[k]) for k in sorted(o) if k != "_p")


N_LIT = 12


def literal_site():
    return [Set(S, Txt("")), Set(Loc("agree"), Num(0)), Set(Loc("keys"), Txt(""))] + For("i", N_LIT, [
        Set(O, Obj(("a", I), ("b", Txt("t")))),
        Set(K, mod(I, 2)),
        on(1, [SetP(O, "p", ONE), SetK(O, keyed("q"), Num(2))],
           [SetK(O, keyed("q"), Num(2)), SetP(O, "p", ONE)]),
        If(Cmp("objeq", mod(I, 3), Num(0)), [Do(DelProp(O, "a")), SetK(O, keyed("a"), Txt("A"))]),
        Set(S, cat(S, Get(O, "a"), Get(O, "b"), Get(O, "p"), Key(O, Txt("q")), Txt(","))),
        If(CallOn(This(), Fn("fn_agree"), O), [add_to("agree", ONE)]),
        If(Cmp("objlt", I, Num(3)),
           [Set(Loc("keys"), cat(Loc("keys"), CallOn(This(), Fn("fn_sorted"), O), Txt("|")))]),
    ]) + [
        Say("literal values", S),
        Say("literal keys", spaced(Loc("keys"), Loc("agree"))),
    ]


def literal_expected():
    vals = []
    for i in range(N_LIT):
        a = "A" if i % 3 == 0 else str(i)
        vals.append("%st12," % a)
    return ["literal values: %s" % "".join(vals),
            "literal keys: %s %d" % ("a,b,p,q|" * 3, N_LIT)]


TEXT = ("a", "bé", "x")  # joined at run time: 4 units
POS = range(-1, 5)
CMPS = ("objeq", "objseq", "objne", "objsne")


def char_rounds():
    sp = Get(Glob("String"), "prototype")
    body = []
    for label, change in (("own", []),
                          ("replaced", [SetP(sp, "charAt", Fn("fn_char")),
                                        SetK(sp, keyed("charCodeAt"), Fn("fn_code"))]),
                          ("put back", [SetP(sp, "charAt", Loc("oldAt")),
                                        SetP(sp, "charCodeAt", Loc("oldCode"))])):
        body += change + [Set(S, Txt("")), Set(Loc("codes"), Num(0))]
        for c in ("x", "é"):
            for kind in CMPS:
                body += [Set(J, Num(0))] + [
                    Set(I, Num(-1)),
                    While(Cmp("objlt", I, Num(5)), [
                        If(Cmp(kind, Meth(Loc("t"), "charAt", I), Txt(c)), [Set(J, Bin("add", J, ONE))]),
                        If(Cmp(kind, Txt(c), Meth(Loc("t"), "charAt", I)), [Set(J, Bin("add", J, Num(10)))]),
                        Set(I, Bin("add", I, ONE)),
                    ]),
                    Set(S, cat(S, J, Txt(" "))),
                ]
        body += [Set(I, Num(-1)),
                 While(Cmp("objlt", I, Num(5)), [
                     add_to("codes", Meth(Loc("t"), "charCodeAt", I)),
                     Set(I, Bin("add", I, ONE))]),
                 Say("chars " + label, cat(S, Loc("codes")))]
    return [
        Set(Loc("t"), cat(*[Txt(p) for p in TEXT])),
        Set(Loc("oldAt"), Get(sp, "charAt")),
        Set(Loc("oldCode"), Key(sp, Txt("charCodeAt"))),
    ] + body


def char_expected():
    text = "".join(TEXT)
    lines = []
    for label in ("own", "replaced", "put back"):
        replaced = label == "replaced"

        def at(i):
            if replaced:
                return "x"
            return text[i] if 0 <= i < len(text) else ""
        words = []
        for c in ("x", "é"):
            for kind in CMPS:
                j = 0
                for i in POS:
                    same = at(i) == c  # one text against another: both kinds agree
                    hit = same if kind in ("objeq", "objseq") else not same
                    j += 11 if hit else 0
                words.append(str(j))
        if replaced:
            codes = sum(i + 200 for i in POS)
        else:
            codes = sum(ord(text[i]) for i in POS if 0 <= i < len(text))
        lines.append("chars %s: %s %d" % (label, " ".join(words), codes))
    return lines


MAIN = ctor_site() + literal_site() + char_rounds()
EXPECTED = ctor_expected() + literal_expected() + char_expected()

COMMENT = [
    "Written at build time by object_runtime/apart_object_adds_v1/make_game.py:",
    "objects from one constructor site and one literal site with keys added",
    "in different orders, prototypes changed, String methods replaced.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_object_adds", COMMENT, FUNCS, MAIN, HERE, EXPECTED,
         variants=("v1", "v2", "t2"))
