#!/usr/bin/env python3
"""Writes apart_loop_sites_v1 (a version-1 game: named properties, every
constant a real made a value, operators on two values) and _t2 (a version-2
game: keyed properties, whole constants as int32 items under typed
operators, compares with the constant on either side).

Loops: counters stepped and tested every way a compiler emits them, each
loop one short count printed with its counter's end:
  - typed compares keep the comparison epsilon (a real counter stepping by
    0.1 stops below 1 after 10 turns; one stepping by 0.999999 stops below 2
    after 2), the object model's compares do not (3 turns; a != 1 by 0.1
    never ends and meets the turn cap);
  - a counter set from an int32 item is a real: stepped past 2^31 it does
    not wrap; an int64 counter stays int64 under an int32 step and becomes
    a real under a real one;
  - a NaN bound ends every kind of test at once (typed != included), the
    constant on either side;
  - a counter and a bound changed in the body, a global counter to a
    global bound, a text bound, a count down.
Calls at one site each, in a loop over a table: this an object of two
layouts, a number and a text (made objects), an Array, a bool and an int64;
a bound function with and without bound arguments; native methods with
this a text, a number and an object; too few arguments (padded to the
callee's length, its Arguments object counting them) and too many. A
method replaced while its site runs, by another function and by a bound
one; a callee that throws at one turn, caught around the call; callees
that are no functions (a number, a missing method, an object).
Texts: String methods at one site over a text with a surrogate pair and
positions fractional, negative, NaN and past the end; charAt replaced on
String.prototype while its site runs and put back; one-character texts
compared by code points (a four-byte character is above U+FFFF); a ds list
read at one site inside and outside it, then grown past its end; a ds map
read at one site by keys of several kinds.
Every line was worked out by hand from the rules of the instructions and
the object model.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

NAME = "apart_loop_sites"
FLIP = {"lt": "gt", "gt": "lt", "le": "ge", "ge": "le", "eq": "eq", "ne": "ne",
        "objlt": "objgt", "objgt": "objlt", "objle": "objge", "objge": "objle",
        "objeq": "objeq", "objne": "objne"}
CAP = 60


class Enc:
    def __init__(self, typed):
        self.typed = typed

    def const(self, n):
        """a constant as the right operand: (lines, type letter)"""
        if self.typed and float(n).is_integer() and abs(n) < 2**31:
            n = int(n)
            return ["pushi.e %d" % n if -32768 <= n <= 32767 else "push.i %d" % n], "i"
        text = "%d" % n if float(n).is_integer() else repr(float(n))
        if self.typed:
            return ["push.d %s" % text], "d"
        return ["push.d %s" % text, "conv.d.v"], "v"

    def value(self, n):
        lines, t = self.const(n)
        return lines + ([] if t == "v" else ["conv.%s.v" % t])

    def set(self, var, n):
        lines, t = self.const(n)
        return lines + ["pop.v.%s %s" % (t, var)]

    def step(self, var, op, n):
        lines, t = self.const(n)
        return ["push.v " + var] + lines + ["%s.%s.v" % (op, t), "pop.v.v " + var]

    def test(self, var, kind, bound, flip=False):
        """var KIND bound as a bool item; bound a number or a variable"""
        if kind.startswith("obj") or isinstance(bound, str):
            b = ["push.v " + bound] if isinstance(bound, str) else self.value(bound)
            if flip:
                return b + ["push.v " + var, "cmp.v.v " + FLIP[kind]]
            return ["push.v " + var] + b + ["cmp.v.v " + kind]
        lines, t = self.const(bound)
        if flip:
            return lines + ["push.v " + var, "cmp.v.%s %s" % (t, FLIP[kind])]
        return ["push.v " + var] + lines + ["cmp.%s.v %s" % (t, kind)]


def loop(enc, em, label, var, start, kind, bound, op="add", by=1, flip=False,
         body=(), start_lines=None):
    """var = start; while (var KIND bound && turns < CAP) { body; turns++;
    var OP= by } and prints the turns and var's end"""
    top, end = em.label(), em.label()
    em.use_local("n")
    lines = list(start_lines) if start_lines else enc.set(var, start)
    lines += enc.set("local.n", 0)
    lines += [top + ":"] + enc.test(var, kind, bound, flip) + ["bf " + end]
    lines += list(body)
    lines += enc.step("local.n", "add", 1)
    lines += enc.test("local.n", "lt", CAP) + ["bf " + end]
    lines += enc.step(var, op, by)
    lines += ["b " + top, end + ":"]
    return [_Raw(lines), Say(label, spaced(Loc("n"), Lines("push.v " + var),
                                           BI("typeof", Lines("push.v " + var))))]


class _Raw(Stmt):
    """lines whose labels are already whole lines"""

    def __init__(self, lines):
        self.lines = lines

    def emit(self, em):
        for line in self.lines:
            if line.endswith(":"):
                em.put_label(line[:-1])
            else:
                em.out(line)


class Loops(Stmt):
    def __init__(self, typed):
        self.enc = Enc(typed)

    def emit(self, em):
        enc = self.enc
        for name in ("i", "b"):
            em.use_local(name)
        i = "local.i"
        nan = ["push.d 0", "conv.d.v", "push.d 0", "conv.d.v", "div.v.v", "pop.v.v local.b"]
        def when(kind, n, then):
            skip = em.label()
            return enc.test(i, kind, n) + ["bf " + skip] + list(then) + [skip + ":"]

        cases = [
            ("lt 10", i, 0, "lt", 10, {}),
            ("10 gt", i, 0, "lt", 10, {"flip": True}),
            ("eps lt 1 by 0.1", i, 0, "lt", 1, {"by": 0.1}),
            ("eps 1 gt by 0.1", i, 0, "lt", 1, {"by": 0.1, "flip": True}),
            ("eps lt 2 by 0.999999", i, 0, "lt", 2, {"by": 0.999999}),
            ("objlt 2 by 0.999999", i, 0, "objlt", 2, {"by": 0.999999}),
            ("eps ne 1 by 0.1", i, 0, "ne", 1, {"by": 0.1}),
            ("objne 1 by 0.1", i, 0, "objne", 1, {"by": 0.1}),
            ("past 2^31", i, 2147483645, "le", 2147483649, {}),
            ("int64 past 2^31", i, None, "le", 2147483649,
             {"start_lines": enc.value(2147483645) + ["call.i int64, 1", "pop.v.v local.i"]}),
            ("down ge 0", i, 5, "ge", 0, {"op": "sub"}),
            ("0 le down", i, 5, "ge", 0, {"op": "sub", "flip": True}),
        ]
        stmts = []
        for label, var, start, kind, bound, kw in cases:
            stmts += loop(enc, em, label, var, start, kind, bound, **kw)
        # NaN bounds: no turn at all, whatever the kind and the side
        for kind, flip in (("lt", False), ("lt", True), ("ne", False), ("ge", True), ("objlt", False)):
            stmts += [_Raw(nan)] + loop(enc, em, "NaN %s%s" % (kind, " flipped" if flip else ""),
                                        i, 0, kind, "local.b", flip=flip)
        # the counter jumps in the body: 0 1 2 3 8 9
        stmts += loop(enc, em, "counter moved", i, 0, "lt", 10,
                      body=when("eq", 3, enc.step(i, "add", 4)))
        # the bound lowered in the body
        stmts += [_Raw(enc.set("local.b", 5))] + loop(
            enc, em, "bound lowered", i, 0, "lt", "local.b",
            body=when("eq", 2, enc.set("local.b", 3)))
        # a global counter to a global bound
        stmts += [_Raw(enc.set("global.gb", 7))] + loop(enc, em, "globals", "global.gi", 0, "lt",
                                                        "global.gb")
        # a text bound: the typed compare reads its number
        stmts += [_Raw(['push.s "3"', "conv.s.v", "pop.v.v local.b"])] + loop(
            enc, em, "text bound", i, 0, "lt", "local.b")
        em.block(stmts)


def loops_expected(typed):
    return [
        "lt 10: 10 10 number",
        "10 gt: 10 10 number",
        "eps lt 1 by 0.1: 10 0.9999999999999999 number",
        "eps 1 gt by 0.1: 10 0.9999999999999999 number",
        "eps lt 2 by 0.999999: 2 1.999998 number",
        "objlt 2 by 0.999999: 3 2.999997 number",
        "eps ne 1 by 0.1: 10 0.9999999999999999 number",
        "objne 1 by 0.1: 60 5.899999999999995 number",
        "past 2^31: 5 2147483650 number",
        "int64 past 2^31: 5 2147483650 %s" % ("int64" if typed else "number"),
        "down ge 0: 6 -1 number",
        "0 le down: 6 -1 number",
        "NaN lt: 0 0 number",
        "NaN lt flipped: 0 0 number",
        "NaN ne: 0 0 number",
        "NaN ge flipped: 0 0 number",
        "NaN objlt: 0 0 number",
        "counter moved: 6 10 number",
        "bound lowered: 3 3 number",
        "globals: 7 7 number",
        "text bound: 3 3 number",
    ]


# --------------------------------------------------------------- calls

FUNCS = [
    # function tag(a, b) { return typeof this + "/" + this.tag + "/" + typeof a
    #                     + "/" + typeof b + "/" + arguments.length; }
    Func("fn_tag", 2, [], [Ret(cat(Txt(""), Typeof(This()), Txt("/"), Get(This(), "tag"), Txt("/"),
                                   Typeof(Arg(0)), Txt("/"), Typeof(Arg(1)), Txt("/"),
                                   Get(Loc("arguments"), "length")))], flags=1),
    Func("fn_one", 0, [], [Ret(Txt("one"))]),
    Func("fn_two", 0, [], [Ret(cat(Txt("two:"), Get(This(), "tag")))]),
    # throws its argument when it is 3, else gives it doubled
    Func("fn_picky", 1, [], [If(Cmp("objeq", Arg(0), Num(3)), [Throw(Arg(0))]),
                             Ret(Bin("mul", Arg(0), Num(2)))]),
    Func("fn_star", 1, [], [Ret(cat(Txt("*"), Arg(0)))]),
]

K, S, T, F, A = Loc("k"), Loc("s"), Loc("th"), Loc("fs"), Loc("as")
O1 = Obj(("tag", Txt("o1")))
CHAR_AT = Get(Get(Glob("String"), "prototype"), "charAt")


def calls():
    tag = Loc("tagf")
    return [
        Set(Loc("o1"), O1),
        Set(Loc("o2"), Obj(("x", Num(1)), ("y", Num(2)), ("tag", Txt("o2")))),
        Set(tag, Fn("fn_tag")),
        Set(T, Arr(Loc("o1"), Loc("o2"), Num(5), Txt("ab"), Arr(Num(1)), Loc("o2"), Loc("o1"),
                   Txt("xyz"), Num(12345), Loc("o1"), Bool(True), BI("int64", Num(7)))),
        Set(F, Arr(tag, tag, tag, tag, tag, Meth(tag, "bind", Loc("o1")),
                   Meth(tag, "bind", Loc("o2"), Txt("b")), CHAR_AT, CHAR_AT, CHAR_AT, tag, tag)),
        Set(A, Arr(Num(1), Txt("s"), Num(2), Num(3), Num(4), Num(7), Num(7), Num(1), Num(1), Num(1),
                   Num(1), Num(1))),
        Set(S, Txt("")),
    ] + For("k", 12, [Set(S, cat(S, CallOn(Key(T, K), Key(F, K), Key(A, K)), Txt(";")))]) + [
        Say("one site", S),
        # no argument, and three, at one site each
        Set(S, cat(CallOn(Loc("o1"), tag), Txt(" | "), CallOn(Loc("o2"), tag, Num(1), Txt("b"), Null()),
                   Txt(" | "), CallOn(Loc("o1"), Meth(tag, "bind", Loc("o2"), Num(1), Num(2), Num(3))))),
        Say("argument counts", S),
        Say("bound lengths", spaced(Get(tag, "length"), Get(Meth(tag, "bind", Loc("o1")), "length"),
                                    Get(Meth(tag, "bind", Loc("o1"), Num(1), Num(2), Num(3)), "length"))),
        # a method replaced while its site runs
        Set(Loc("o"), Obj(("tag", Txt("m")), ("m", Fn("fn_one")))),
        Set(S, Txt("")),
    ] + For("k", 6, [
        If(Cmp("objeq", K, Num(2)), [SetP(Loc("o"), "m", Fn("fn_two"))]),
        If(Cmp("objeq", K, Num(4)), [SetP(Loc("o"), "m", Meth(Fn("fn_two"), "bind", Loc("o2")))]),
        Set(S, cat(S, Meth(Loc("o"), "m"), Txt(";"))),
    ]) + [
        Say("replaced", S),
        # a callee that throws at one turn
        Set(S, Txt("")),
    ] + For("k", 5, [
        Try([Set(S, cat(S, Call(Fn("fn_picky"), K), Txt(";")))], "e",
            [Set(S, cat(S, Txt("caught "), Loc("e"), Txt(";")))]),
    ]) + [
        Say("throws", S),
        # callees that are no functions: a number, a missing method, an object
        Set(Loc("o"), Obj(("f", Fn("fn_one")), ("n", Num(5)), ("p", Obj()))),
        Set(Loc("names"), Arr(Txt("f"), Txt("n"), Txt("none"), Txt("p"), Txt("f"))),
        Set(S, Txt("")),
    ] + For("k", 5, [
        Try([Set(S, cat(S, CallOn(Loc("o"), Key(Loc("o"), Key(Loc("names"), K))), Txt(";")))], "e",
            [Set(S, cat(S, Get(Loc("e"), "name"), Txt(";")))]),
    ]) + [
        Say("not callable", S),
    ]


CALLS_EXPECTED = [
    "one site: object/o1/number/undefined/2;object/o2/string/undefined/2;"
    "object/undefined/number/undefined/2;object/undefined/number/undefined/2;"
    "object/undefined/number/undefined/2;object/o1/number/undefined/2;"
    "object/o2/string/number/2;y;2;o;object/undefined/number/undefined/2;"
    "object/undefined/number/undefined/2;",
    "argument counts: object/o1/undefined/undefined/2 | object/o2/number/string/3 | "
    "object/o2/number/number/3",
    "bound lengths: 2 2 0",
    "replaced: one;one;two:m;two:m;two:o2;two:o2;",
    "throws: 0;2;4;caught 3;8;",
    "not callable: one;TypeError;TypeError;TypeError;one;",
]

# --------------------------------------------------------------- texts

U = "a\U0001F600b\u00e9"  # units: a, two halves, b, é


def texts():
    X, P, Q = Loc("x"), Loc("ps"), Loc("qs")
    nan = Bin("div", Num(0), Num(0))
    one_chars = [("a", "b"), ("b", "a"), ("a", "a"), ("", "a"), ("ab", "a"), ("\u00e9", "z"),
                 ("\U0001F600", "\uffff"), ("\uffff", "\U0001F600")]
    return [
        Set(X, Txt(U)),
        Set(P, Arr(Num(0), Num(1), Num(2), Num(1.9), Num(-1), nan, Num(4), Num(5), Num(-0.5), Num(3))),
        Set(Q, Arr(Num(2), Num(3), Num(-1), Num(2.5), Num(2), Num(2), nan, Num(1), Num(100), Num(1))),
        Set(S, Txt("")),
    ] + For("k", 10, [
        Set(S, cat(S, Meth(X, "charCodeAt", Key(P, K)), Txt(","),
                   Meth(Meth(X, "slice", Key(P, K), Key(Q, K)), "charCodeAt", Num(0)), Txt(","),
                   Get(Meth(X, "substring", Key(P, K), Key(Q, K)), "length"), Txt(","),
                   Meth(X, "indexOf", Txt("b"), Key(P, K)), Txt(";"))),
    ]) + [
        Say("positions", S),
        # charAt replaced on the prototype while its site runs
        Set(Loc("saved"), CHAR_AT),
        Set(X, Txt("x\u00e9\u20aczw")),
        Set(S, Txt("")),
    ] + For("k", 6, [
        If(Cmp("objeq", K, Num(2)), [SetP(Get(Glob("String"), "prototype"), "charAt", Fn("fn_star"))]),
        If(Cmp("objeq", K, Num(4)), [SetP(Get(Glob("String"), "prototype"), "charAt", Loc("saved"))]),
        Set(S, cat(S, Meth(X, "charAt", K), Txt(";"))),
    ]) + [
        Say("charAt replaced", S),
        Set(Loc("l"), Arr(*[Txt(a) for a, _ in one_chars])),
        Set(Loc("r"), Arr(*[Txt(b) for _, b in one_chars])),
        Set(S, Txt("")),
    ] + For("k", len(one_chars), [
        Set(S, cat(S, Cmp("objlt", Key(Loc("l"), K), Key(Loc("r"), K)), Txt(","),
                   Cmp("objgt", Key(Loc("l"), K), Key(Loc("r"), K)), Txt(","),
                   Cmp("objseq", Key(Loc("l"), K), Key(Loc("r"), K)), Txt(";"))),
    ]) + [
        Say("one-character compares", S),
        # a ds list read at one site, positions outside it included, then grown
        Set(Loc("l"), BI("ds_list_create")),
        Do(BI("ds_list_add", Loc("l"), Num(10), Txt("b"), Num(30))),
        Set(P, Arr(Num(-1), Num(0), Num(1), Num(2), Num(3))),
        Set(S, Txt("")),
    ] + For("k", 5, [
        Set(S, cat(S, BI("ds_list_find_value", Loc("l"), Key(P, K)), Txt(";"))),
    ]) + [
        Do(BI("ds_list_set", Loc("l"), Num(5), Txt("e"))),
        Say("ds list", spaced(S, BI("ds_list_size", Loc("l")),
                              *[BI("ds_list_find_value", Loc("l"), Num(n)) for n in (3, 4, 5)])),
        # a ds map read at one site by keys of several kinds: equal numbers
        # of any kind name one entry, a text of digits another; -0 and a
        # number equal only within the precision are keys of their own
        Set(Loc("m"), BI("ds_map_create")),
        Do(BI("ds_map_add", Loc("m"), Num(5, "real"), Txt("five"))),
        Do(BI("ds_map_add", Loc("m"), Txt("5"), Txt("text5"))),
        Do(BI("ds_map_add", Loc("m"), Num(0, "real"), Txt("zero"))),
        Set(P, Arr(Num(5), Txt("5"), BI("int64", Num(5)), Num(-0.0, "real"), Num(0), Num(6),
                   Num(5.000001))),
        Set(S, Txt("")),
    ] + For("k", 7, [
        Set(S, cat(S, BI("ds_map_find_value", Loc("m"), Key(P, K)), Txt(";"))),
    ]) + [
        Say("ds map", S),
    ]


TEXTS_EXPECTED = [
    # k: pos, end -> charCodeAt(pos), slice(pos, end)[0], substring len, indexOf("b", pos)
    "positions: 97,97,2,3;55357,55357,2,3;56832,56832,2,3;55357,55357,1,3;"
    "0,0,2,3;97,97,2,3;233,0,4,-1;0,0,4,-1;97,97,5,3;98,0,2,3;",
    "charAt replaced: x;\u00e9;*2;*3;w;;",
    "one-character compares: true,false,false;false,true,false;false,false,true;"
    "true,false,false;false,true,false;false,true,false;false,true,false;true,false,false;",
    "ds list: undefined;10;b;30;undefined; 6 0 0 e",
    "ds map: five;text5;five;undefined;zero;undefined;undefined;",
]


def source(variant):
    typed = variant == "t2"
    keyed, major = (True, 2) if typed else (False, 1)
    main_code = [Loops(typed)] + calls() + texts()
    comment = ["Written at build time by object_runtime/apart_loop_sites_v1/make_game.py:",
               "loop counters and bounds of every kind, calls and text methods at",
               "one site each over tables of this values, callees and positions."]
    return game("%s_%s" % (NAME, variant), comment, FUNCS, main_code, keyed, major, True, typed)


def expected(variant):
    return expected_text(loops_expected(variant == "t2") + CALLS_EXPECTED + TEXTS_EXPECTED)


if __name__ == "__main__":
    run_maker(sys.argv, HERE, NAME, ("v1", "t2"), source, expected)
