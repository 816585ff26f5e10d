#!/usr/bin/env python3
"""Writes apart_callv_sites_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game), both with the object model.

Calls through function values and the objects they make:
- a function of three parameters called with none, one, three and five
  arguments: the missing ones undefined and the count (argument_count and
  arguments.length) raised to three, never lowered;
- this: the running instance, an object whose method is called, a method
  kept on the instance, another instance (its own variables read as self's,
  and the caller's self back after the call), and a number, a text and a
  bool made objects;
- argument_count of a call read after an inner call returned; arguments
  written by the callee (a padded one too), the caller's local unchanged; a throw
  from a function that Array.prototype.map calls, caught by the caller;
- one call site whose callee changes every turn: a script function, a
  built-in method (Math.max), a bound function (its bound this and bound
  argument first, its length lowered by one), a function of one
  parameter given two and a number (a TypeError caught); a function held in a global and in a property
  replaced between two calls of one site;
- a closure recursing through its maker's variable; a throw from five
  frames down caught at one site turn by turn, a catch in a middle frame,
  and locals and this intact afterwards; new with fewer and more arguments;
- the object model's remainder: signs, a fraction, a zero and an infinite
  divisor, -0 kept, a text and a bool converted;
- 6000 objects made (literals adding two keys in one order or the other,
  and a constructor) with 42 kept in an Array across two frames' collections,
  their keys and sums read back; then a setter and a read-only property put
  on Object.prototype: assignments to old objects, to literals that hold the
  name themselves and to new objects go to the setter or are refused,
  and 500 more literals assigned through the setter.
The expected lines were worked out by hand.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403
from apart_script import VARIANTS, HEAD, TAIL, STATS, game  # noqa: E402

S, K, F, O, P, A, B = (Loc(n) for n in ("s", "k", "f", "o", "p", "a", "b"))
OBJECT = Glob("Object")


SELF_HP = Lines("push.v self.hp")


def cnt(*args):
    return Call(Loc("cnt"), *[Num(a) for a in args])


def sorted_keys(o):
    return CallOn(This(), Fn("fn_sorted"), o)


def agree(o):
    return CallOn(This(), Fn("fn_agree"), o)


def inc_global(name, by=Num(1)):
    return SetGlobal(name, Bin("add", GlobalVar(name), by))


FUNCS = key_order_funcs() + [
    # function cnt(a, b, c): the count the call ran with, and typeof c
    Func("fn_cnt", 3, [], [
        Ret(cat(BV("argument_count"), Txt("/"), Get(Loc("arguments"), "length"), Txt("/"),
                Typeof(Arg(2))))], flags=1),
    Func("fn_one", 1, [], [Ret(cat(BV("argument_count"), Txt("|"), Arg(0)))]),
    Func("fn_bnd", 2, [], [
        Ret(cat(BV("argument_count"), Txt("/"), Get(Loc("arguments"), "length"), Txt("/"), Arg(0),
                Txt("/"), Arg(1), Txt("/"), Get(This(), "tag")))], flags=1),
    Func("fn_who", 0, [], [Ret(cat(Typeof(This()), Txt(":"), Get(This(), "tag")))]),
    Func("fn_prim", 0, [], [Ret(cat(Typeof(This()), Txt(":"), Bin("add", This(), Num(1))))]),
    # a closure calling itself through its maker's variable
    Func("fn_mkfib", 0, ["fib"], [Set(Loc("fib"), Fn("fn_fib")), Ret(Loc("fib"))], flags=2),
    Func("fn_fib", 1, ["fib"], [
        If(Cmp("objlt", Arg(0), Num(2)), [Ret(Arg(0))]),
        Ret(Bin("add", Call(Chain("fib"), Bin("sub", Arg(0), Num(1))),
                Call(Chain("fib"), Bin("sub", Arg(0), Num(2)))))]),
    # deep(n, t): throws "at n" when n reaches t, else counts the frames to 5
    Func("fn_deep", 2, [], [
        If(Cmp("objeq", Arg(0), Arg(1)), [Throw(cat(Txt("at "), Arg(0)))]),
        If(Cmp("objeq", Arg(0), Num(5)), [Ret(Num(0))]),
        Ret(Bin("add", Call(GlobalVar("gdeep"), Bin("add", Arg(0), Num(1)), Arg(1)), Num(1)))]),
    Func("fn_mid", 1, ["r", "e"], [
        Try([Set(Loc("r"), cat(Txt("ok "), Call(GlobalVar("gdeep"), Num(0), Arg(0))))], "e",
            [Set(Loc("r"), cat(Txt("mid "), Loc("e")))]),
        Ret(Loc("r"))]),
    # function Pt(x, y) { this.n = argument_count; this.x = x; this.ro = 2; }
    Func("fn_Pt", 2, [], [
        SetP(This(), "n", BV("argument_count")),
        SetP(This(), "x", Arg(0)),
        SetP(This(), "ro", Num(2))]),
    # self is the this of the call: an instance's own variable read plainly
    Func("fn_hp", 0, [], [Ret(cat(Txt("hp"), SELF_HP))]),
    # the count of the outer call survives an inner call
    Func("fn_outer", 1, ["r"], [
        Set(Loc("r"), Call(GlobalVar("gcnt"))),
        Ret(cat(BV("argument_count"), Txt(","), Loc("r"), Txt(","), Arg(0), Txt(","), Arg(3)))]),
    # arguments written by the callee, a padded one among them
    Func("fn_argw", 3, [], [
        Raw('push.s "z"', "conv.s.v", "pop.v.v arg.2"),
        Raw("push.v arg.0", "push.d 10", "conv.d.v", "mul.v.v mode=1", "pop.v.v arg.0"),
        Ret(cat(Arg(0), Txt("/"), Arg(2), Txt("/"), BV("argument_count")))]),
    Func("fn_thrower", 1, [], [
        If(Cmp("objeq", Arg(0), Num(2)), [Throw(cat(Txt("at "), Arg(0)))]),
        Ret(Bin("mul", Arg(0), Num(2)))]),
    # the setter put on Object.prototype
    Func("fn_setsx", 1, [], [
        SetP(This(), "hidden", Bin("mul", Arg(0), Num(2))),
        inc_global("setcalls")]),
]

CALLS = [
    SetP(This(), "tag", Txt("main")),
    SetGlobal("setcalls", Num(0)),
    SetGlobal("frame", Num(0)),
    SetGlobal("gdeep", Fn("fn_deep")),
    Set(Loc("cnt"), Fn("fn_cnt")),
    Say("counts", spaced(cnt(), cnt(1), cnt(1, 2, 3), cnt(1, 2, 3, 4, 5))),
    Set(O, Obj(("tag", Txt("o")), ("who", Fn("fn_who")))),
    SetP(This(), "m", Fn("fn_who")),
    Say("this", spaced(Call(Fn("fn_who")), Meth(O, "who"), CallOn(O, Get(O, "who")),
                       Meth(This(), "m"))),
    Raw("pushi.e 1", "pop.v.i self.hp"),
    Set(Loc("unit"), BI("instance_create_depth", Num(0), Num(0), Num(0), Lines("pushi.e obj_unit", "conv.i.v"))),
    SetP(Loc("unit"), "f", Fn("fn_hp")),
    Say("self", spaced(CallOn(Loc("unit"), Fn("fn_hp")), Call(Fn("fn_hp")), Meth(Loc("unit"), "f"), SELF_HP)),
    SetGlobal("gcnt", Loc("cnt")),
    Say("inner count", Call(Fn("fn_outer"), Txt("x"), Txt("y"), Txt("z"), Txt("w"))),
    Set(Loc("x"), Num(4)),
    Say("arguments written", spaced(Call(Fn("fn_argw"), Loc("x")), Loc("x"),
                                    Call(Fn("fn_argw"), Loc("x"), Txt("b"), Txt("c"), Txt("d")))),
    Try([Set(S, Meth(Meth(Arr(Num(1), Num(2), Num(3)), "map", Fn("fn_thrower")), "join", Txt(",")))], "e",
        [Set(S, cat(Txt("caught "), Loc("e")))]),
    Say("through map", spaced(S, Meth(Meth(Arr(Num(1), Num(3), Num(4)), "map", Fn("fn_thrower")), "join",
                                      Txt(",")))),
    Say("primitive this", spaced(CallOn(Num(5), Fn("fn_prim")), CallOn(Txt("ab"), Fn("fn_prim")),
                                 CallOn(Bool(True), Fn("fn_prim")))),
    Set(Loc("bound"), Meth(Fn("fn_bnd"), "bind", O, Txt("b1"))),
    Say("bound", spaced(Get(Loc("bound"), "length"), Call(Loc("bound"), Txt("c1")),
                        Meth(Obj(("tag", Txt("x")), ("bf", Loc("bound"))), "bf", Txt("c1"), Txt("c2")))),
    # one site, four callees in turn
    Set(Loc("fns"), Arr(Loc("cnt"), Get(Glob("Math"), "max"), Loc("bound"), Fn("fn_one"), Num(5))),
    Set(S, Txt("")),
] + For("k", 10, [
    Set(F, Key(Loc("fns"), Bin("mod", K, Num(5)))),
    Try([Set(S, cat(S, Call(F, Num(1), Num(2)), Txt(";")))], "e",
        [Set(S, cat(S, Txt("E:"), Get(Loc("e"), "message"), Txt(";")))]),
]) + [
    Say("one site", S),
    SetGlobal("gf", Fn("fn_one")),
    Set(S, Txt("")),
] + For("k", 3, [
    Set(S, cat(S, Call(GlobalVar("gf"), K), Txt(","))),
    SetGlobal("gf", Loc("cnt")),
]) + [
    Say("global replaced", S),
    Set(P, Obj(("f", Fn("fn_one")), ("tag", Txt("p")))),
    Set(S, Txt("")),
] + For("k", 3, [
    Set(S, cat(S, Meth(P, "f", K, K), Txt(","))),
    SetP(P, "f", Fn("fn_who")),
]) + [
    Say("property replaced", S),
    Set(Loc("fib"), Call(Fn("fn_mkfib"))),
    Say("fib", spaced(Call(Loc("fib"), Num(15)), Call(Loc("fib"), Num(1)))),
    Set(Loc("ts"), Arr(Num(9), Num(3), Num(9), Num(0))),
    Set(S, Txt("")),
] + For("k", 4, [
    Try([Set(S, cat(S, Call(GlobalVar("gdeep"), Num(0), Key(Loc("ts"), K)), Txt(",")))], "e",
        [Set(S, cat(S, Txt("caught "), Loc("e"), Txt(",")))]),
]) + [
    Say("throws", S),
    Say("middle catch", spaced(Call(Fn("fn_mid"), Num(2)), Call(Fn("fn_mid"), Num(9)))),
    Say("after", spaced(K, Get(O, "tag"), Get(This(), "tag"), cnt(7))),
    Set(Loc("Pt"), Fn("fn_Pt")),
    Set(Loc("p1"), New(Loc("Pt"), Num(7))),
    Set(Loc("p2"), New(Loc("Pt"))),
    Set(Loc("p3"), New(Loc("Pt"), Num(1), Num(2), Num(3))),
    Say("new", spaced(Get(Loc("p1"), "n"), Get(Loc("p1"), "x"), Get(Loc("p2"), "n"),
                      Typeof(Get(Loc("p2"), "x")), Get(Loc("p3"), "n"),
                      BI('"@@instanceof@@"', Loc("Pt"), Loc("p3")))),
    Set(Loc("inf"), Bin("div", Num(1), Num(0))),
    Say("remainder", spaced(Bin("mod", Num(-7), Num(3)), Bin("mod", Num(7), Num(-3)),
                            Bin("mod", Num(5.5), Num(2)), Bin("mod", Num(-7.5), Num(2)),
                            Bin("mod", Num(5), Num(0)), Bin("mod", Num(5), Loc("inf")),
                            Bin("div", Num(1), Bin("mod", Num(-0.0, "real"), Num(3))),
                            Bin("mod", Txt("7"), Num(2)), Bin("mod", Bool(True), Num(2)))),
]

I = Loc("i")
KEEP = GlobalVar("keep")


def made_batch():
    """3000 literals (two keys added in an order the turn chooses) and 3000
    objects of Pt; every 149th of each kept"""
    return For("i", 3000, [
        Set(A, Obj(("id", I), ("name", cat(Txt("n"), I)))),
        If(Cmp("objeq", Bin("mod", I, Num(2)), Num(0)),
           [SetP(A, "p", I), SetP(A, "q", Txt("q"))],
           [SetP(A, "q", Txt("q")), SetP(A, "p", I)]),
        Set(B, New(Loc("Pt"), I)),
        If(Cmp("objeq", Bin("mod", I, Num(149)), Num(0)),
           [Do(Meth(KEEP, "push", A)), Do(Meth(KEEP, "push", B))]),
    ])


def read_kept(label):
    """the kept objects: how many have the expected keys in agreeing orders,
    and the sums of their ids and xs"""
    return [
        Set(Loc("lits"), Num(0)), Set(Loc("pts"), Num(0)), Set(Loc("ok"), Num(0)),
        Set(Loc("sum1"), Num(0)), Set(Loc("sum2"), Num(0)),
    ] + For("j", Get(KEEP, "length"), [
        Set(O, Key(KEEP, Loc("j"))),
        If(Cmp("objseq", sorted_keys(O), Txt("id,name,p,q")), [
            Set(Loc("lits"), Bin("add", Loc("lits"), Num(1))),
            Set(Loc("sum1"), Bin("add", Loc("sum1"), Bin("add", Get(O, "id"), Get(O, "p"))))]),
        If(Cmp("objseq", sorted_keys(O), Txt("n,ro,x")), [
            Set(Loc("pts"), Bin("add", Loc("pts"), Num(1))),
            Set(Loc("sum2"), Bin("add", Loc("sum2"), Get(O, "x")))]),
        If(agree(O), [Set(Loc("ok"), Bin("add", Loc("ok"), Num(1)))]),
    ]) + [
        Say(label, spaced(Get(KEEP, "length"), Loc("lits"), Loc("pts"), Loc("ok"), Loc("sum1"),
                          Loc("sum2"))),
    ]


PROTO = Get(OBJECT, "prototype")
OBJECTS = [
    SetGlobal("keep", Arr()),
] + made_batch() + read_kept("kept at once") + [
    Do(Meth(OBJECT, "defineProperty", PROTO, Txt("sx"), Obj(("set", Fn("fn_setsx"))))),
    Do(Meth(OBJECT, "defineProperty", PROTO, Txt("ro"), Obj(("value", Num(1))))),
]

FRAME1 = read_kept("kept after a frame") + [
    Set(Loc("o0"), Key(KEEP, Num(0))),
    SetP(Loc("o0"), "sx", Num(5)),
    SetP(Loc("o0"), "ro", Num(5)),
    Set(Loc("o1"), Key(KEEP, Num(1))),
    SetP(Loc("o1"), "ro", Num(9)),
    Set(Loc("nw"), Obj(("ro", Num(3)))),
    SetP(Loc("nw"), "ro", Num(4)),
    SetP(Loc("nw"), "sx", Num(1)),
    Set(Loc("np"), New(Loc("Pt"), Num(5))),
    Set(Loc("l2"), Obj(("sx", Num(7)))),
    SetP(Loc("l2"), "sx", Num(8)),
    Say("on the prototype", spaced(Typeof(Get(Loc("o0"), "sx")), Get(Loc("o0"), "hidden"),
                                   Get(Loc("o0"), "ro"), Get(Loc("o1"), "ro"), Get(Loc("nw"), "ro"),
                                   Get(Loc("nw"), "hidden"), Get(Loc("np"), "ro"), Get(Loc("l2"), "sx"),
                                   GlobalVar("setcalls"))),
    Say("their keys", spaced(sorted_keys(Loc("o0")), sorted_keys(Loc("nw")), sorted_keys(Loc("np")),
                             sorted_keys(Loc("l2")))),
]

FRAME2 = read_kept("kept after two frames") + [
    Set(Loc("sum"), Num(0)),
] + For("i", 500, [
    Set(A, Obj(("id", I))),
    SetP(A, "sx", I),
    Set(Loc("sum"), Bin("add", Loc("sum"), Get(A, "hidden"))),
]) + [
    Say("setter on new literals", spaced(Loc("sum"), GlobalVar("setcalls"), sorted_keys(A))),
    Do(BI("game_end")),
]

STEP = [
    inc_global("frame"),
    Set(Loc("Pt"), Fn("fn_Pt")),
    If(Cmp("objeq", GlobalVar("frame"), Num(1)), FRAME1),
    If(Cmp("objeq", GlobalVar("frame"), Num(2)), FRAME2),
]

EXPECTED = [
    "counts: 3/3/undefined 3/3/undefined 3/3/number 5/5/number",
    "this: object:main object:o object:o object:main",
    "self: hp10 hp1 hp10 1",
    "inner count: 4,3/3/undefined,x,w",
    "arguments written: 40/z/3 4 40/z/4",
    "through map: caught at 2 2,6,8",
    "primitive this: object:6 object:ab1 object:2",
    "bound: 1 2/2/b1/c1/o 3/3/b1/c1/o",
    "one site: " + ("3/3/undefined;2;3/3/b1/1/o;2|1;E:Invalid callv target #2;" * 2),
    "global replaced: 1|0,3/3/undefined,3/3/undefined,",
    "property replaced: 2|0,object:p,object:p,",
    "fib: 610 1",
    "throws: 5,caught at 3,5,caught at 0,",
    "middle catch: mid at 2 ok 5",
    "after: 4 o main 3/3/undefined",
    "new: 2 7 2 undefined 3 true",
    "remainder: -1 1 1.5 -1.5 NaN 5 -Infinity 1 1",
    "kept at once: 42 21 21 42 62580 31290",
]
STEPS = [
    "kept after a frame: 42 21 21 42 62580 31290",
    "on the prototype: undefined 10 1 9 4 2 1 8 2",
    "their keys: hidden,id,name,p,q hidden,ro n,x sx",
    "kept after two frames: 42 20 21 42 62580 31290",
    "setter on new literals: 249500 502 hidden,id",
]

UNIT = [".object obj_unit", ".event create", "    pushi.e 10", "    pop.v.i self.hp"]

COMMENT = [
    "Written at build time by object_runtime/apart_callv_sites_v1/make_game.py:",
    "calls through function values of every holder with too few and too many",
    "arguments, this of each kind, bound functions, callees replaced at one",
    "site, throws through frames, new; objects made by the thousand across",
    "collections, and a setter and a read-only property on Object.prototype.",
]


def source(variant):
    keyed, major, _ = VARIANTS[variant]
    return game("apart_callv_sites_" + variant, COMMENT, FUNCS, CALLS + OBJECTS, keyed, major,
                events=[(".event step", STEP)], objects=UNIT)


def expected_of(variant):
    return "\n".join(HEAD + EXPECTED + TAIL[:3] + STEPS + TAIL[3:] + STATS + STATS) + "\n"


if __name__ == "__main__":
    run_maker(sys.argv, HERE, "apart_callv_sites", ("v1", "v2"), source, expected_of)
