#!/usr/bin/env python3
"""Writes apart_script_exec_v1, _v2 and _t2 (lib/apart_script.py: v1 reals,
v2 whole numbers as int32 items in a version-2 game, t2 those under typed
operators), without the object model, and _om, v1 in a game with the object
model (where every script also runs once at load, printing nothing).

Compiled script_execute is a script call: its first argument, read as the
integer argument getter reads it, names the script, the rest are the
script's own arguments (none dropped, no cap):
- the index as an int32, a real truncated toward zero (0.9 and -0.9 name
  script 0), an int64, an int64 and a real above 2^32 (their low 32 bits
  name script 1) and a text led by a digit;
- no arguments after the index, and twenty (argument_count 20, argument[19]
  read back);
- results of each kind: real, text, int64, undefined, array, and a script
  ended by exit (real 0 for its caller, its write before exit kept and the
  one after never made);
- script_execute inside a script run by script_execute, its own
  argument_count read before and after the inner run; arguments the call
  did not pass read as undefined;
- one call site given two scripts in turn, every fourth index an int64;
- last, an index one past the last script: the interpreter's fatal
  "call to non-existent script" (the game is played with -noerrors).
Every expected line was worked out by hand from the call rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403
from apart_script import TYPED, Emitter, HEAD, fatal_report, last_line_of  # noqa: E402


class ArgAt(Expr):
    """argument[i]"""

    def __init__(self, i):
        self.i = i

    def emit(self, em):
        self.i.emit(em)
        em.out("conv.v.i")
        em.out("push.v builtin.argument[]")


def SE(index, *args):
    return BI("script_execute", index, *args)


def I64(x):
    return BI("int64", Num(x))


S, I, N, R, N2 = Loc("s"), Loc("i"), Arg(0), Loc("r"), Loc("n")
COUNT = BV("argument_count")

SCRIPTS = [
    # scr_list(...): "count:" then every argument and a comma
    ("scr_list", 0, [
        Set(S, cat(Str(COUNT), Txt(":"))),
    ] + For("i", COUNT, [Set(S, cat(S, Str(ArgAt(I)), Txt(",")))]) + [Ret(S)]),
    # scr_kind(v): its kind and text, as it arrived
    ("scr_kind", 1, [Ret(cat(BI("typeof", Arg(0)), Txt(" "), Str(Arg(0))))]),
    # scr_ret(k): a result of the kind k names
    ("scr_ret", 1, [
        If(Cmp("objeq", N, Num(0)), [Ret(Num(2.5))]),
        If(Cmp("objeq", N, Num(1)), [Ret(Txt("text"))]),
        If(Cmp("objeq", N, Num(2)), [Ret(I64(7))]),
        If(Cmp("objeq", N, Num(3)), [Ret(BV("undefined"))]),
        If(Cmp("objeq", N, Num(4)), [Ret(BI("array_create", Num(2), Num(9)))]),
        Raw("exit.i"),
    ]),
    # scr_nest(n, ...): its count, the run of script 3 with n - 1 and two
    # more arguments, its count again
    ("scr_nest", 1, [
        Set(R, Txt("end")),
        If(Cmp("objgt", N, Num(0)),
           [Set(R, SE(Bin("mul", Num(1.5), Num(2)), Bin("sub", N, Num(1)), N, N))]),
        Ret(cat(Str(COUNT), Txt("."), R, Txt("."), Str(COUNT))),
    ]),
    # scr_exit(x): global g = x, exit, then a write that never happens
    ("scr_exit", 1, [
        SetGlobal("g", Arg(0)),
        Raw("exit.i"),
        SetGlobal("g", Num(-1)),
    ]),
    # scr_missing(...): arguments not passed
    ("scr_missing", 0, [
        Ret(cat(BI("typeof", BV("argument1")), Txt("/"), BI("typeof", BV("argument15")), Txt("/"),
                 Str(COUNT))),
    ]),
]

MAIN = [
    Say("int32 index", SE(Num(0, "int"), Num(1), Txt("a"))),
    Say("real 0.9", SE(Num(0.9), Num(7))),
    Say("real -0.9", SE(Num(-0.9))),
    Say("int64 index", SE(I64(1), I64(5))),
    Say("int64 2^32+1", SE(I64(4294967297), Num(2.5))),
    Say("real 2^32+1", SE(Num(4294967297.0, "real"), Txt("t"))),
    Say("text index", SE(Txt("1"), Num(3))),
    Say("twenty", SE(Num(0), *[Num(n) for n in range(1, 21)])),
] + [
    Say("ret %d" % k, cat(BI("typeof", SE(Num(2), Num(k))), Txt(" "), Str(SE(Num(2), Num(k)))))
    for k in range(4)
] + [
    Set(R, SE(Num(2), Num(4))),
    Say("ret 4", cat(BI("typeof", R), Txt(" "), Str(BI("array_length_1d", R)), Txt(" "),
                      Str(BI("array_get", R, Num(1))))),
    Say("ret 5", cat(BI("typeof", SE(Num(2), Num(5))), Txt(" "), Str(SE(Num(2), Num(5))))),
    SetGlobal("g", Num(0)),
    Say("exit", cat(Str(SE(Num(4), Txt("kept"))), Txt(" "), GlobalVar("g"))),
    Say("nest", SE(Num(3), Num(2))),
    Say("missing", SE(Num(5), Txt("x"))),
    # one call site given scripts 0 and 2 in turn, every fourth index an int64
    Set(S, Txt("")),
] + For("i", 16, [
    Set(N2, Bin("mul", Bin("mod", I, Num(2)), Num(2))),
    If(Cmp("objeq", Bin("mod", I, Num(4)), Num(3)), [Set(N2, BI("int64", N2))]),
    Set(S, cat(S, Str(SE(N2, Bin("mod", I, Num(4)), I)), Txt(";"))),
]) + [
    Say("one site", S),
    # one past the last script: fatal
    Do(SE(Bin("add", Num(5), Num(1)))),
    Say("not reached", Num(0)),
]


def one_site_turn(i):
    """even turns run scr_list(i mod 4, i); odd ones scr_ret(i mod 4): a
    text for 1, undefined for 3"""
    if i % 2 == 0:
        return "2:%d,%d," % (i % 4, i)
    return "text" if i % 4 == 1 else "undefined"


EXPECTED = [
    "int32 index: 2:1,a,",
    "real 0.9: 1:7,",
    "real -0.9: 0:",
    "int64 index: int64 5",
    "int64 2^32+1: number 2.50",
    "real 2^32+1: string t",
    "text index: number 3",
    "twenty: 20:" + "".join("%d," % n for n in range(1, 21)),
    "ret 0: number 2.50",
    "ret 1: string text",
    "ret 2: int64 7",
    "ret 3: undefined undefined",
    "ret 4: array 2 9",
    "ret 5: number 0",
    "exit: 0 kept",
    "nest: 1.3.3.end.3.3.1",
    "missing: undefined/undefined/1",
    "one site: " + "".join(one_site_turn(i) + ";" for i in range(16)),
]

COMMENT = [
    "Written at build time by vm/apart_script_exec_v1/make_game.py:",
    "compiled script_execute with indexes of every kind, argument counts,",
    "results of every kind, exit, nesting and an index past the scripts.",
]

FATAL_CALL = "    call.i script_execute, 1"


def game(variant):
    keyed, major, model = VARIANTS[variant]
    em = Emitter(keyed, bool(model), variant in TYPED)
    em.lines += ["; " + line for line in COMMENT]
    em.lines.append('.game name="apart_script_exec_%s" width=64 height=64%s%s'
                    % (variant, " objectmodel=1" if model else "",
                       " major=2" if major >= 2 else ""))
    for name, args, body in SCRIPTS:
        tail = [] if body and isinstance(body[-1], (Ret, Raw)) else [Ret(Num(0))]
        em.body([".script %s args=%d flags=0" % (name, args)], [], body + tail)
    em.lines += ["", ".object obj_main", ".event create"]
    em.body([], [], MAIN + [Do(BI("game_end"))])
    em.lines += ["", ".room rm_main width=64 height=64", ".instance obj_main 0 0"]
    return "\n".join(em.lines) + "\n"


def write_expected(variant):
    source = game(variant)
    line = last_line_of(source, FATAL_CALL, HERE)
    report = fatal_report("Create Event", "obj_main", "call to non-existent script\n",
                          "pwl_Object_obj_main_Create_0", line, FATAL_CALL)
    folder = os.path.join(os.path.dirname(HERE), "apart_script_exec_%s" % variant)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "expected.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(HEAD + EXPECTED + report) + "\n")


if __name__ == "__main__":
    if len(sys.argv) == 3:
        write_game(sys.argv[2], game(sys.argv[1]))
    else:
        for v in ("v1", "v2", "t2", "om"):
            write_expected(v)
