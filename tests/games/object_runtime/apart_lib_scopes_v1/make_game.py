#!/usr/bin/env python3
"""Writes apart_lib_scopes_v1, _v2 and _t2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game; t2: v2 with typed operators on whole constants).

Two script libraries of the object model, each one script whose body holds
several functions:
- each library's own code runs once at load, in script order: the second
  calls a function of the first there;
- the functions call each other within a library and across the two, by
  their function values and by direct calls, first called in an order
  unlike their order in the file (the last function of the last library
  first, a function whose callee was never called before), and recursion
  that alternates between the libraries;
- a function of the second library, called from one of the first inside
  a try in the event, throws a TypeError (new of a number): its call-stack
  text names each function's own code and line (the failing instruction's,
  then each caller's line at the instruction after its call);
- closures: a maker's variable read and written by two closures that share
  it, a second maker's copy kept apart, a closure that writes its own
  variable of the same slot (shadowing it, the maker's left alone), and a
  closure made inside a closure writing the outermost maker's variable two
  scopes out;
- one call site over functions of both libraries in turn, and the
  closures of two makers called at one method site each turn.
The expected lines were worked out by hand from the call and scope rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403
from apart_script import TYPED, Emitter, expected_text  # noqa: E402


class DCall(Expr):
    """name(args...) as a direct call of the function's script"""

    def __init__(self, name, *args):
        self.name, self.args = name, list(args)

    def emit(self, em):
        for a in reversed(self.args):
            a.emit(em)
        em.out("call.i %s, %d" % (self.name, len(self.args)))


class Mark(Expr):
    """e, then a comment naming the place right after its last instruction"""

    def __init__(self, tag, e):
        self.tag, self.e = tag, e

    def emit(self, em):
        self.e.emit(em)
        em.out("; @%s" % self.tag)


def wrap(name, *inner):
    """name + "(" + inner... + ")" """
    return cat(Txt(name + "("), *inner, Txt(")"))


X = Arg(0)

# the counter maker's locals in slot order; its closures name them alike
CL = ["n", "inc", "get", "t"]
N = Chain("n")

LIB_A = ("scr_lib_a", [SetGlobal("seen_a", Txt("A"))], [
    Func("fa1", 1, [], [Ret(wrap("a1", X))]),
    Func("fa2", 1, [], [Ret(wrap("a2", Call(Fn("fa1"), X)))]),
    Func("fa3", 1, [], [Ret(wrap("a3", DCall("fb1", X)))]),
    # even(n): n == 0 ? "even" : odd(n - 1)
    Func("fa_even", 1, [], [
        If(Cmp("objeq", X, Num(0)), [Ret(Txt("even"))]),
        Ret(DCall("fb_odd", Bin("sub", X, Num(1))))]),
    Func("fa_mid", 1, [], [Ret(Mark("mid", Call(Fn("fb_bad"), X)))]),
    # counter(start): n = start; two closures over n; returns them
    Func("fa_counter", 1, CL, [
        Set(Loc("n"), X),
        Ret(Obj(("inc", Fn("fc_inc")), ("get", Fn("fc_get")), ("shadow", Fn("fc_shadow")),
                ("maker", Fn("fc_maker"))))], flags=2),
    Func("fc_inc", 1, CL, [Set(N, Bin("add", N, X)), Ret(N)]),
    Func("fc_get", 0, CL, [Ret(N)]),
    # shadow(): its own n (same slot), then n read along the chain finds it
    Func("fc_shadow", 0, CL, [Set(Loc("n"), Num(1000)), Set(N, Bin("add", N, Num(1))), Ret(N)]),
    # maker(): a closure made inside a closure; it adds to the counter's n
    Func("fc_maker", 0, CL, [Ret(Fn("fc_deep"))], flags=2),
    Func("fc_deep", 1, CL, [Set(N, Bin("mul", N, X)), Ret(N)]),
])

LIB_B = ("scr_lib_b", [SetGlobal("seen_b", DCall("fa1", Txt("init")))], [
    Func("fb1", 1, [], [Ret(wrap("b1", X))]),
    Func("fb2", 1, [], [Ret(wrap("b2", Call(Fn("fa3"), X), DCall("fb1", X)))]),
    Func("fb3", 1, [], [Ret(wrap("b3", DCall("fa2", X)))]),
    Func("fb_odd", 1, [], [
        If(Cmp("objeq", X, Num(0)), [Ret(Txt("odd"))]),
        Ret(Call(Fn("fa_even"), Bin("sub", X, Num(1))))]),
    Func("fb_bad", 1, ["v"], [
        Set(Loc("v"), X),
        Ret(Mark("bad", New(Loc("v"))))]),
])

E, C, D, F = Loc("e"), Loc("c"), Loc("d"), Loc("f")

MAIN = [
    Say("first", Call(Fn("fb3"), Txt("p"))),
    Say("then", cat(DCall("fa3", Txt("q")), Txt(" "), Call(Fn("fb2"), Txt("r")), Txt(" "),
                    Call(Fn("fa1"), Txt("s")))),
    Say("loaded", cat(GlobalVar("seen_a"), Txt(" "), GlobalVar("seen_b"))),
    Say("alternating", cat(Call(Fn("fa_even"), Num(51)), Txt(" "), DCall("fb_odd", Num(51)),
                           Txt(" "), Call(Fn("fa_even"), Num(50)))),
    Try([Do(Mark("main", Call(Fn("fa_mid"), Num(5))))], "e", [
        Say("message", Get(E, "message")),
        Say("callstack", Get(E, "callstack"))]),
    Set(C, Call(Fn("fa_counter"), Num(10))),
    Set(D, Call(Fn("fa_counter"), Num(100))),
    Say("shared", cat(Meth(C, "inc", Num(5)), Txt(" "), Meth(C, "get"), Txt(" "),
                      Meth(D, "inc", Num(1)), Txt(" "), Meth(C, "inc", Num(2)), Txt(" "),
                      Meth(D, "get"))),
    Say("shadowed", cat(Meth(C, "shadow"), Txt(" "), Meth(C, "get"))),
    Set(F, Meth(C, "maker")),
    Say("two scopes out", cat(Call(F, Num(2)), Txt(" "), Meth(C, "get"), Txt(" "),
                              Call(F, Num(3)), Txt(" "), Meth(D, "get"))),
    # one call site over functions of both libraries, one method site over
    # the closures of two makers
    Set(Loc("fns"), Arr(Fn("fa1"), Fn("fb1"), Fn("fa2"), Fn("fb3"))),
    Set(Loc("s"), Txt("")),
] + For("i", 8, [
    Set(Loc("s"), cat(Loc("s"), Call(Key(Loc("fns"), Bin("mod", Loc("i"), Num(4))), Loc("i")),
                      Txt(";"))),
    Do(Meth(C, "inc", Num(1))),
    Do(Meth(D, "inc", Loc("i"))),
    If(Cmp("objeq", Bin("mod", Loc("i"), Num(3)), Num(0)), [Do(Meth(C, "shadow"))]),
]) + [
    Say("one site", Loc("s")),
    Say("after the loop", cat(Meth(C, "get"), Txt(" "), Meth(D, "get"))),
]

COMMENT = [
    "Written at build time by object_runtime/apart_lib_scopes_v1/make_game.py:",
    "two script libraries whose functions call each other in any order, one",
    "throwing with its own place in the call stack, and closures sharing,",
    "shadowing and reaching two scopes out.",
]


def game(variant):
    keyed, major, _ = VARIANTS[variant]
    em = Emitter(keyed, True, variant in TYPED)
    em.lines += ["; " + line for line in COMMENT]
    em.lines.append('.game name="apart_lib_scopes_%s" width=64 height=64 objectmodel=1%s'
                    % (variant, " major=2" if major >= 2 else ""))
    for script, top, funcs in (LIB_A, LIB_B):
        end = script + "_end"
        em.body([".script %s" % script], [], top + [Raw("b %s" % end)])
        for f in funcs:
            tail = [] if f.body and isinstance(f.body[-1], Ret) else [Ret(Num(0))]
            em.body([".func %s args=%d flags=%d" % (f.name, f.args, f.flags)], f.locals,
                    f.body + tail)
        em.lines += ["%s:" % end, "    exit.i"]
    em.lines += ["", ".object obj_main", ".event create"]
    em.body([], [], MAIN + [Do(BI("game_end"))])
    em.lines += ["", ".room rm_main width=64 height=64", ".instance obj_main 0 0"]
    return "\n".join(em.lines) + "\n"


def place(source, tag, after):
    """the line of the instruction before the mark (after False) or of the
    first instruction after it (after True)"""
    lines = source.split("\n")
    at = lines.index("    ; @%s" % tag)
    if not after:
        return at  # the line before, counted from 1
    n = at + 1
    while lines[n].strip().startswith(";") or lines[n].endswith(":"):
        n += 1
    return n + 1


def expected(variant):
    src = game(variant)
    stack = ["pwl_Script_fb_bad:%d" % place(src, "bad", False),
             "pwl_Script_fa_mid:%d" % place(src, "mid", True),
             "pwl_Object_obj_main_Create_0:%d" % place(src, "main", True)]
    return [
        "first: b3(a2(a1(p)))",
        "then: a3(b1(q)) b2(a3(b1(r))b1(r)) a1(s)",
        "loaded: A a1(init)",
        "alternating: odd even even",
        "message: Trying to construct something which isn't an object",
        "callstack: " + stack[0],
    ] + stack[1:] + [
        "",
        "shared: 15 15 101 17 101",
        "shadowed: 1001 17",
        "two scopes out: 34 34 102 101",
        "one site: a1(0);b1(1);a2(a1(2));b3(a2(a1(3)));a1(4);b1(5);a2(a1(6));b3(a2(a1(7)));",
        "after the loop: %d %d" % (102 + 8, 101 + sum(range(8))),
    ]


if __name__ == "__main__":
    run_maker(sys.argv, HERE, "apart_lib_scopes", ("v1", "v2", "t2"), game,
              lambda v: expected_text(expected(v)))
