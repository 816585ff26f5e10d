#!/usr/bin/env python3
"""Writes apart_held_mod_v1, _v2 and _t2 (lib/apart_script.py, without the
object model: v1 every number a real, instance_create, a room without
layers; v2 whole numbers as int32 items read with the short local push,
instance_create_depth, a version-2 room with layers; t2 v2 with typed
operators on whole constants, as loop counters and `i mod 1000` are
emitted).

- mod of every pair of kinds as values (real, int32 read from a buffer,
  int64, bool, a text that reads as a number) and as typed items (a typed
  int32 result made a value is a real), the typed divisor under a
  variable dividend: the sign of the dividend, a fractional divisor, the
  result's kind (int32 for two int32, int64 with an int64, a real with a
  real or a bool), the least int32 by -1;
- a ds_map given keys "k" + string(i mod 1000) and the numbers i mod 1000
  in loops (texts and numbers apart, numbers of every kind alike), keys
  from fractional and negative remainders, a key of a real replaced by an
  int32 one; ds_list add / find_value / find_index in loops (constants on
  either side of compares, a constant dividend), an int32 found
  by a real equal in single precision and not by an int64;
- instance variables through ids held in a local array (and passed on as
  an int32 and an int64) while instances are made (every turn of a reading
  loop), destroyed and deactivated between reads: a deactivated one read and written through its id, skipped by a
  write through its object, read again after it is activated;
- a quicksort of a global array by a script, while a second global shares
  it (writes through the array's first holder are seen by the second, a
  write through the second copies it first), and a local copy written
  element by element leaving the global as it was;
- the last line: a real mod zero, "DoMod :: Divide by zero", which ends
  the game.
The expected lines were worked out by hand (the sort's numbers by the
model below).

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403
from apart_script import VARIANTS, TYPED, HEAD, game, fatal_report, last_line_of  # noqa: E402


class SetOn(Stmt):
    """OBJECT.NAME = e, every instance of an object"""

    def __init__(self, obj, name, e):
        self.obj, self.name, self.e = obj, name, e

    def emit(self, em):
        self.e.emit(em)
        em.out("pop.v.v %s.%s" % (self.obj, self.name))


def I32(n):
    """an int32 value: an int32 item made a value is a real, so the number
    goes through a buffer's s32 cell"""
    return BI("fn_i32", Num(n))


I32_FN = Func("fn_i32", 1, [], [
    Do(BI("buffer_poke", GlobalVar("buf"), Num(0), Num(6), Arg(0))),
    Ret(BI("buffer_peek", GlobalVar("buf"), Num(0), Num(6))),
])


def I64(n):
    return BI("int64", Num(n))


def R(x):
    return Num(x, "real")


def shown(e):
    return cat(BI("typeof", e), Txt(" "), Str(e))


def add_to(name, e):
    return Set(Loc(name), Bin("add", Loc(name), e))


I, K = Loc("i"), Loc("k")

MODS = [
    (Bin("mod", I32(-7), I32(3)), "int32 -1"),
    (Bin("mod", I32(7), I32(-3)), "int32 1"),
    (Bin("mod", I64(-7), I32(3)), "int64 -1"),
    (Bin("mod", I32(7), I64(-3)), "int64 1"),
    (Bin("mod", R(-7.5), I32(2)), "number -1.50"),
    (Bin("mod", R(7), R(0.5)), "number 0"),
    (Bin("mod", R(7.25), R(0.5)), "number 0.25"),
    (Bin("mod", I32(7), R(-2.5)), "number 2"),
    (Bin("mod", BI("bool", Num(1)), I32(2)), "number 1"),
    (Bin("mod", I32(7), BI("bool", Num(1))), "number 0"),
    (Bin("mod", I32(-2147483648), I32(-1)), "int32 0"),
    (Bin("mod", Txt("7"), I32(2)), "number 1"),
    (Bin("mod", Txt("-3.5"), R(2)), "number -1.50"),
    # typed items
    (Lines("pushi.e -7", "pushi.e 3", "mod.i.i", "conv.i.v"), "number -1"),
    (Lines("push.d 7.5", "pushi.e 2", "mod.i.d", "conv.d.v"), "number 1.50"),
    (Lines("push.l -7", "pushi.e 3", "mod.i.l", "conv.l.v"), "int64 -1"),
    (Lines("pushi.e 7", "push.l -3", "mod.l.i", "conv.l.v"), "int64 1"),
    (Lines("push.d -7", "push.d 3", "mod.d.d", "conv.d.v"), "number -1"),
    # a variable dividend and a typed divisor, and the other way round
    (Lines("push.v local.xr", "pushi.e 3", "mod.i.v"), "number -1"),
    (Lines("push.v local.xi", "pushi.e 3", "mod.i.v"), "int32 -1"),
    (Lines("push.v local.xl", "pushi.e 3", "mod.i.v"), "int64 -1"),
    (Lines("push.v local.xb", "pushi.e 3", "mod.i.v"), "number 1"),
    (Lines("push.v local.xr", "push.d 2.5", "mod.d.v"), "number -2"),
    (Lines("pushi.e 7", "push.v local.xi", "mod.v.i"), "int32 0"),
    (Lines("push.d 8.5", "push.v local.xi", "mod.v.d"), "number 1.50"),
]

MOD_CODE = [
    SetGlobal("buf", BI("buffer_create", Num(16), Num(0), Num(1))),
    Set(Loc("xr"), R(-7)),
    Set(Loc("xi"), I32(-7)),
    Set(Loc("xl"), I64(-7)),
    Set(Loc("xb"), BI("bool", Num(1))),
    Set(Loc("s"), Txt("")),
] + [Set(Loc("s"), cat(Loc("s"), shown(e), Txt(";"))) for e, _ in MODS] + [
    Say("mod", Loc("s")),
]


def find(m, key):
    return BI("ds_map_find_value", m, key)


M, M2, M3, L, L2 = (Loc(n) for n in ("m", "m2", "m3", "l", "l2"))
DS_CODE = [
    Set(M, BI("ds_map_create")),
] + For("i", 3000, [
    Do(BI("ds_map_set", M, cat(Txt("k"), Str(Bin("mod", I, Num(1000)))), I)),
]) + For("i", 3000, [
    Do(BI("ds_map_set", M, Bin("mod", I, Num(1000)), Bin("sub", Num(0), I))),
]) + [
    Set(Loc("s1"), Num(0)), Set(Loc("s2"), Num(0)),
] + For("i", 1000, [
    add_to("s1", find(M, cat(Txt("k"), Str(I)))),
    add_to("s2", find(M, I)),
]) + [
    Say("map", spaced(BI("ds_map_size", M), Loc("s1"), Loc("s2"), find(M, Txt("k5")), find(M, Num(5)),
                      find(M, I64(999)), find(M, R(999)), find(M, I32(999)), find(M, BI("bool", Num(1))),
                      BI("typeof", find(M, Txt("5"))), BI("typeof", find(M, Txt("k1000"))))),
    Set(M2, BI("ds_map_create")),
] + For("i", 8, [
    Do(BI("ds_map_set", M2, cat(Txt("k"), Str(Bin("mod", Bin("mul", I, Num(0.5)), Num(2)))), I)),
]) + For("i", 6, [
    Do(BI("ds_map_set", M2, cat(Txt("k"), Str(Bin("mod", Bin("sub", I, Num(3)), Num(4)))), I)),
]) + [
    Say("made keys", spaced(BI("ds_map_size", M2), find(M2, Txt("k0.50")), find(M2, Txt("k-3")),
                            find(M2, Txt("k0")), find(M2, Txt("k1.50")), find(M2, Txt("k2")))),
    Set(M3, BI("ds_map_create")),
    Do(BI("ds_map_set", M3, R(5), Txt("a"))),
    Do(BI("ds_map_set", M3, Bin("mod", I32(1005), I32(1000)), Txt("b"))),
    Say("key kind", spaced(BI("ds_map_size", M3), find(M3, R(5)),
                           BI("typeof", BI("ds_map_find_first", M3)))),
    Set(L, BI("ds_list_create")),
] + For("i", 1000, [
    Do(BI("ds_list_add", L, Bin("mod", I, Num(7)))),
]) + [
    Set(Loc("s1"), Num(0)), Set(Loc("n"), Num(0)), Set(Loc("lo"), Num(0)), Set(Loc("half"), Num(0)),
    Set(Loc("s2"), Num(0)),
] + For("i", 1000, [
    add_to("s1", BI("ds_list_find_value", L, I)),
    # constants on either side of the compare
    If(Cmp("objeq", Num(3), BI("ds_list_find_value", L, I)), [add_to("n", Num(1))]),
    If(Cmp("objle", BI("ds_list_find_value", L, I), Num(1)), [add_to("lo", Num(1))]),
    If(Cmp("objgt", Num(500), I), [add_to("half", Num(1))]),
    # a constant dividend over a divisor that changes every turn
    If(Cmp("objlt", I, Num(50)), [add_to("s2", Bin("mod", Num(1000), Bin("add", I, Num(1))))]),
]) + [
    Say("either side", spaced(Loc("lo"), Loc("half"), Loc("s2"))),
    Set(L2, BI("ds_list_create")),
    Do(BI("ds_list_add", L2, I32(16777216))),
    Say("list", spaced(BI("ds_list_size", L), Loc("s1"), Loc("n"),
                       BI("ds_list_find_index", L, Num(6)), BI("ds_list_find_index", L, I64(4)),
                       BI("ds_list_find_index", L, Num(7)), BI("ds_list_find_value", L, R(2.5)),
                       BI("ds_list_find_index", L2, R(16777217)),
                       BI("ds_list_find_index", L2, I64(16777217)))),
]


def make_unit(major):
    if major >= 2:
        return BI("instance_create_depth", Num(0), Num(0), Num(0), Lines("pushi.e obj_unit", "conv.i.v"))
    return BI("instance_create", Num(0), Num(0), Lines("pushi.e obj_unit", "conv.i.v"))


def ids(k):
    return El("local", "ids", k)


def inst_code(major):
    hp = lambda k: IGet(ids(k), "hp")  # noqa: E731
    exists = lambda k: BI("instance_exists", ids(k))  # noqa: E731
    return For("k", 5, [SetEl("local", "ids", K, make_unit(major))]) + [
        Set(Loc("r"), Num(0)),
        While(Cmp("objlt", Loc("r"), Num(3)), For("k", 5, [
            ISet(ids(K), "hp", Bin("add", hp(K), K)),
        ]) + [add_to("r", Num(1))]),
        Set(Loc("s"), Txt("")),
    ] + For("k", 5, [Set(Loc("s"), cat(Loc("s"), Str(hp(K)), Txt(" ")))]) + [
        Say("held", cat(Loc("s"), spaced(Bin("sub", ids(Num(4)), ids(Num(0))),
                                         IGet(BI("fn_i32", ids(Num(0))), "hp"),
                                         IGet(BI("int64", ids(Num(2))), "hp")))),
        # written through an id held as an int64, read through an int32
        ISet(BI("int64", ids(Num(4))), "hp", Bin("add", IGet(BI("fn_i32", ids(Num(4))), "hp"), Num(1))),
        Do(BI("instance_destroy", ids(Num(1)))),
        Do(BI("instance_deactivate_object", ids(Num(3)))),
        Set(Loc("s1"), Num(0)), Set(Loc("n"), Num(0)),
    ] + For("k", 5, [
        If(exists(K), [add_to("s1", hp(K)), add_to("n", Num(1))]),
        Set(Loc("last"), make_unit(major)),
    ]) + [
        Say("made between reads", spaced(Loc("s1"), Loc("n"), BI("instance_number", Lines("pushi.e obj_unit", "conv.i.v")),
                                         exists(Num(3)), hp(Num(3)))),
        ISet(ids(Num(3)), "hp", Num(100)),
        SetOn("obj_unit", "hp", Num(5)),
        Set(Loc("a"), hp(Num(3))),
        Do(BI("instance_activate_object", ids(Num(3)))),
        Set(Loc("s1"), Num(0)),
    ] + For("k", 5, [If(exists(K), [add_to("s1", hp(K))])]) + [
        Say("deactivated", spaced(Loc("a"), Loc("s1"), IGet(Loc("last"), "hp"),
                                  Bin("sub", Loc("last"), ids(Num(4)))))
    ] + For("k", 3, [
        Set(Loc("a"), hp(Num(2))),
        Do(BI("instance_deactivate_object", ids(Num(2)))),
        Set(Loc("b"), Bin("add", hp(Num(2)), Loc("a"))),
        ISet(ids(Num(2)), "hp", K),
        Do(BI("instance_activate_object", ids(Num(2)))),
    ]) + [
        Say("read while deactivated", spaced(Loc("b"), hp(Num(2)), exists(Num(2)), exists(Num(1)))),
    ]


# the sort: 30 numbers of a small generator, sorted by a script over a
# global array
def gen_values():
    v, out = 7, []
    for _ in range(30):
        v = (v * 37 + 11) % 101
        out.append(v)
    return out


G = lambda name, k: El("global", name, k)  # noqa: E731
QS = Func("fn_qs", 2, ["pivot", "i", "j", "t"], [
    If(Cmp("objlt", Arg(0), Arg(1)), [
        Set(Loc("pivot"), G("arr", Arg(1))),
        Set(Loc("i"), Arg(0)),
        Set(Loc("j"), Arg(0)),
        While(Cmp("objlt", Loc("j"), Arg(1)), [
            If(Cmp("objlt", G("arr", Loc("j")), Loc("pivot")), [
                Set(Loc("t"), G("arr", Loc("i"))),
                SetEl("global", "arr", Loc("i"), G("arr", Loc("j"))),
                SetEl("global", "arr", Loc("j"), Loc("t")),
                add_to("i", Num(1)),
            ]),
            add_to("j", Num(1)),
        ]),
        Set(Loc("t"), G("arr", Loc("i"))),
        SetEl("global", "arr", Loc("i"), G("arr", Arg(1))),
        SetEl("global", "arr", Arg(1), Loc("t")),
        Do(BI("fn_qs", Arg(0), Bin("sub", Loc("i"), Num(1)))),
        Do(BI("fn_qs", Bin("add", Loc("i"), Num(1)), Arg(1))),
    ]),
])


def joined(scope, name):
    return [Set(Loc("s"), Txt(""))] + For("k", 30, [
        Set(Loc("s"), cat(Loc("s"), Str(El(scope, name, K)), Txt(","))),
    ])


ARRAY_CODE = [
    Set(Loc("v"), Num(7)),
] + For("k", 30, [
    Set(Loc("v"), Bin("mod", Bin("add", Bin("mul", Loc("v"), Num(37)), Num(11)), Num(101))),
    SetEl("global", "arr", K, Loc("v")),
]) + [
    SetGlobal("orig", GlobalVar("arr")),
    Do(BI("fn_qs", Num(0), Num(29))),
] + joined("global", "arr") + [
    Say("sorted", Loc("s")),
] + joined("global", "orig") + [
    Say("the sharer sees", Loc("s")),
    SetEl("global", "orig", Num(0), Num(-5)),
    SetEl("global", "arr", Num(1), Num(555)),
    Say("written apart", spaced(G("arr", Num(0)), G("orig", Num(0)), G("arr", Num(1)), G("orig", Num(1)))),
    Set(Loc("b"), GlobalVar("arr")),
] + For("k", 30, [SetEl("local", "b", K, Bin("mul", K, Num(2)))]) + [
    Set(Loc("s1"), Num(0)), Set(Loc("s2"), Num(0)),
] + For("k", 30, [add_to("s1", G("arr", K)), add_to("s2", El("local", "b", K))]) + [
    Say("local copy", spaced(Loc("s1"), Loc("s2"))),
]

END = [
    Set(Loc("x"), R(7.5)),
    Say("zero divisor", Bin("mod", Loc("x"), Num(0))),
]

UNIT = [".object obj_unit", ".event create", "    pushi.e 10", "    pop.v.i self.hp"]

COMMENT = [
    "Written at build time by vm/apart_held_mod_v1/make_game.py: mod of every",
    "kind, ds maps and lists keyed by remainders, instance variables through",
    "held ids while instances come and go, a global array sorted and shared.",
]


def source(variant):
    keyed, major, _ = VARIANTS[variant]
    main = MOD_CODE + DS_CODE + inst_code(major) + ARRAY_CODE + END
    return game("apart_held_mod_" + variant, COMMENT, [I32_FN, QS], main, keyed, major, objectmodel=False,
                typed=variant in TYPED, objects=UNIT)


def expected_of(variant):
    src = source(variant)
    vals = sorted(gen_values())
    total = sum(vals)
    text = lambda x: "%d" % x  # noqa: E731
    lines = HEAD + [
        "mod: " + "".join(t + ";" for _, t in MODS),
        "map: 2000 2499500 -2499500 2005 -2005 -2999 -2999 -2999 -2001 undefined undefined",
        "made keys: 8 5 0 3 7 5",
        "key kind: 1 b int32",
        "either side: 286 500 %d" % sum(1000 % d for d in range(1, 51)),
        "list: 1000 2997 143 6 4 -1 2 0 -1",
        "held: 10 13 16 19 22 4 10 16",
        "made between reads: 49 3 8 0 19",
        "deactivated: 100 115 5 5",
        "read while deactivated: 2 2 1 0",
        "sorted: " + "".join(text(v) + "," for v in vals),
        "the sharer sees: " + "".join(text(v) + "," for v in vals),
        "written apart: %d -5 555 %d" % (vals[0], vals[1]),
        "local copy: %d %d" % (total - vals[1] + 555, sum(2 * k for k in range(30))),
    ]
    # the zero divisor's mod is the last of the source (mod.i.v in t2)
    mod_text = [line for line in src.split("\n") if line.startswith("    mod.")][-1]
    lines += fatal_report("Create Event", "obj_main", "DoMod :: Divide by zero",
                          "pwl_Object_obj_main_Create_0", last_line_of(src, mod_text, HERE), mod_text)
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    run_maker(sys.argv, HERE, "apart_held_mod", ("v1", "v2", "t2"), source, expected_of)
