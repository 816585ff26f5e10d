#!/usr/bin/env python3
"""Writes apart_hot_sites_v1, _v2 and _t2 (lib/apart_script.py: v1 reals,
instance compound assignments with the selector copied by dup; v2 whole
numbers as int32 items read with the short local push and the selector
pushed again for the store, in a version-2 game; t2: v2 with typed
operators on whole constants), none with the object model.

Calls and accesses made again and again at one site of a loop, where a
site that remembers what it saw last time must still follow the rules:
- ds_map: one set site and one find site fed keys of five kinds in turn
  (a real, the digit text of the same number, an int64, a fraction, a
  text built at run time), then found by another kind: a real finds the
  int64 key and an int64 the real key (same hash, equal), a real never
  finds a text; set's result used (0) and dropped; a set by int64 5 on the
  entry of real 5 replaces the key, which find_first then shows as int64;
  true on the entry of 1 likewise; a map made, read and destroyed at one
  site four times takes the same id and holds only its own key; a map
  destroyed between two turns of a read site (its one error, the result
  the preset 0); a value stored by add_list read back unmarked (is_real 1,
  copied into another map that is destroyed without taking the list);
- instance variables through an id held in a local: +=, -=, *=, /= on a
  real and += on a text, through a real id, an int64 id and the object
  index (which reads the first instance and writes every one); one
  compound site in a loop over three instances, one destroyed half way
  (instance_exists then 0, the others keep counting);
- a global array: a quicksort script over it, recursive, its results
  dropped; reads at fractional indexes (truncated); a write past the end
  growing it (the gap reads 0); an alias of it in a local, written first
  (a private copy) and then through the global (in place, so a second
  alias made before sees it); the array passed to a script that writes
  its argument and returns it (the global keeps its contents);
- ds_list: add of several values, find_value at -1, at the size and at
  1.9, a descending sort that reverses the text "2" and the real 2 (equal
  by the ds comparison), find_index after the sort; a list destroyed, a
  second destroy silent, the next list given the same id, empty;
- texts: ord(string_char_at(t, i)) and string_ord_at(t, i) at one site
  over an ASCII text and one with two- and three-byte characters, for
  positions from -1 to 5.5 in halves (truncated toward zero; below 1 counts
  as 1; past the end the empty text, ord 0, and -1); the characters
  compared with one-character constants by == and !=.
The game ends with a read of the global array one past its end (its
fatal report). Every expected line was worked out from the rules' words
(the sums by the small models below, which follow those words).

Run without arguments to rewrite the three expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403
from apart_script import TYPED, HEAD, TAIL, STATS, fatal_report, _int_item  # noqa: E402

L_ = Loc
M, M2, M3, M4, K, I, S, U, T, V, L = (Loc(n) for n in
                                      ("m", "m2", "m3", "m4", "k", "i", "s", "u", "t", "v", "l"))


def I64(e):
    return BI("int64", e if isinstance(e, Expr) else Num(e))


def shown(e):
    return cat(BI("typeof", e), Txt(" "), Str(e))


def GEl(name, idx):
    return El("global", name, idx)


def LEl(name, idx):
    return El("local", name, idx)


def SetGEl(name, idx, e):
    return SetEl("global", name, idx, e)


def SetLEl(name, idx, e):
    return SetEl("local", name, idx, e)


class ICompound(Stmt):
    """holder.name OP= e: v1 copies the selector with dup and stores the
    value from the top; v2 and t2 push the selector again and store the
    value from beneath it (t2 with a typed operator on a whole constant)"""

    def __init__(self, holder, name, op, e):
        self.holder, self.name, self.op, self.e = holder, name, op, e

    def operand(self, em):
        item = _int_item(self.e) if em.typed else None
        if item:
            em.out(item)
            em.out("%s.i.v" % self.op)
        else:
            self.e.emit(em)
            em.out("%s.v.v" % self.op)

    def emit(self, em):
        ref = "stack." + self.name
        self.holder.emit(em)
        em.out("conv.v.i")
        if not em.keyed:
            em.out("dup.i 0")
            em.out("push.v " + ref)
            self.operand(em)
            em.out("pop.i.v " + ref)
        else:
            em.out("push.v " + ref)
            self.operand(em)
            self.holder.emit(em)
            em.out("conv.v.i")
            em.out("pop.v.v " + ref)


def Step(var, start, stop, step, body):
    """for (var = start; var < stop; var += step) body"""
    return [Set(Loc(var), Num(start)),
            While(Cmp("objlt", Loc(var), Num(stop)),
                  list(body) + [Set(Loc(var), Bin("add", Loc(var), Num(step)))])]


def Mod(a, n):
    return Bin("mod", a, Num(n))


def Eq(a, b):
    return Cmp("objeq", a, b)


def Inc(var, e=None):
    return Set(Loc(var), Bin("add", Loc(var), e if e is not None else Num(1)))


# ---------------------------------------------------------------- ds_map

def key_of(kind, i):
    """the key the set site uses on turn i"""
    return [i, Str(i), I64(i), Bin("add", i, Num(0.5)),
            cat(Txt("k"), Str(i))][kind]


def probe_of(kind, i):
    """the key the find site uses on turn i: another kind naming the same
    entry, or (kind 1) the real that a text key never matches"""
    return [I64(i), i, Bin("add", i, Num(0)), Bin("div", Bin("add", Bin("mul", i, Num(2)), Num(1)),
                                                    Num(2)),
            cat(Txt("k"), BI("string", Bin("add", i, Num(0))))][kind]


def kind_switch(make, target):
    """target = make(k, I) for k = i mod 5, as a chain of ifs"""
    out = []
    for kind in range(5):
        out.append(If(Eq(Loc("k"), Num(kind)), [Set(target, make(kind, I))]))
    return out


MAP = [
    Set(M, BI("ds_map_create")),
    Step("i", 0, 60, 1, [Set(Loc("k"), Mod(I, 5))] + kind_switch(key_of, Loc("key")) + [
        Do(BI("ds_map_set", M, Loc("key"), Bin("mul", I, Num(2)))),
    ]),
    Set(S, Num(0)), Set(U, Num(0)), Set(Loc("e"), Num(0)),
    Step("i", 0, 60, 1, [Set(Loc("k"), Mod(I, 5))] + kind_switch(probe_of, Loc("key")) + [
        Set(V, BI("ds_map_find_value", M, Loc("key"))),
        If(Cmp("objeq", BI("is_undefined", V), Num(1)), [Inc("u")], [Inc("s", V)]),
        Inc("e", BI("ds_map_exists", M, Loc("key"))),
    ]),
    Say("found by other kinds", spaced(S, U, Loc("e"), BI("ds_map_size", M))),
    # the found value compared at once: undefined equals no number
    Set(Loc("c"), Num(0)), Set(Loc("z"), Num(0)), Set(Loc("nz"), Num(0)),
    Step("i", 0, 60, 1, [Set(Loc("k"), Mod(I, 5))] + kind_switch(probe_of, Loc("key")) + [
        If(Cmp("objeq", BI("ds_map_find_value", M, Loc("key")), Bin("mul", I, Num(2))),
           [Inc("c")]),
        If(Cmp("objeq", BI("ds_map_find_value", M, Loc("key")), Num(0)), [Inc("z")]),
        If(Cmp("objne", BI("ds_map_find_value", M, Loc("key")), Num(0)), [Inc("nz")]),
    ]),
    Say("found and compared", spaced(Loc("c"), Loc("z"), Loc("nz"))),
    # one delete site fed the other kinds, then one exists site
    Step("i", 0, 60, 3, [Set(Loc("k"), Mod(I, 5))] + kind_switch(probe_of, Loc("key")) + [
        Do(BI("ds_map_delete", M, Loc("key"))),
    ]),
    Set(Loc("e"), Num(0)),
    Step("i", 0, 60, 1, [Set(Loc("k"), Mod(I, 5))] + kind_switch(probe_of, Loc("key")) + [
        Inc("e", BI("ds_map_exists", M, Loc("key"))),
    ]),
    Say("deleted by other kinds", spaced(Loc("e"), BI("ds_map_size", M))),
    Say("set result used", spaced(BI("ds_map_set", M, Txt("new"), Num(1)),
                                  BI("ds_map_set", M, Txt("new"), Num(2)),
                                  BI("ds_map_find_value", M, Txt("new")),
                                  shown(BI("ds_map_find_value", M, Txt("none"))))),
    Do(BI("ds_map_find_value", M, Txt("new"))),
    Do(BI("ds_map_exists", M, Txt("new"))),
    Do(BI("ds_map_destroy", M)),
    # a set by another kind replaces the key too
    Set(M, BI("ds_map_create")),
    Do(BI("ds_map_set", M, Num(5, "real"), Txt("real"))),
    Do(BI("ds_map_set", M, I64(5), Txt("int64"))),
    Say("key replaced", spaced(BI("typeof", BI("ds_map_find_first", M)),
                               BI("ds_map_find_value", M, Num(5)), BI("ds_map_size", M))),
    Do(BI("ds_map_set", M, Num(1), Txt("one"))),
    Do(BI("ds_map_set", M, Bool(True), Txt("true"))),
    Do(BI("ds_map_delete", M, Num(5))),
    Say("true on 1", spaced(BI("typeof", BI("ds_map_find_first", M)),
                            BI("ds_map_find_value", M, I64(1)), BI("ds_map_size", M),
                            BI("ds_map_exists", M, Txt("1")))),
    # a marked value comes out plain
    Set(L, BI("ds_list_create")),
    Do(BI("ds_map_add_list", M, Txt("l"), L)),
    Set(V, BI("ds_map_find_value", M, Txt("l"))),
    Set(M4, BI("ds_map_create")),
    Do(BI("ds_map_set", M4, Txt("copy"), V)),
    Do(BI("ds_map_destroy", M4)),
    Say("marked value", spaced(BI("is_real", V), Eq(V, L), BI("ds_exists", L, Num(2)))),
    Do(BI("ds_map_destroy", M)),
    Say("nested list gone", BI("ds_exists", L, Num(2))),
    # one site makes, fills, reads and destroys a map four times
    Set(Loc("first"), Num(-1)), Set(S, Txt("")),
    Step("i", 0, 4, 1, [
        Set(M3, BI("ds_map_create")),
        If(Eq(I, Num(0)), [Set(Loc("first"), M3)]),
        Do(BI("ds_map_set", M3, cat(Txt("r"), Str(I)), I)),
        Set(S, cat(S, Str(BI("ds_map_size", M3)), Txt(","),
                   Str(BI("ds_map_find_value", M3, cat(Txt("r"), Str(I)))), Txt(","),
                   Str(BI("ds_map_exists", M3, Txt("r0"))), Txt(","),
                   Str(Eq(M3, Loc("first"))), Txt(";"))),
        Do(BI("ds_map_destroy", M3)),
    ]),
    Say("made again", S),
    # one read site over two maps in turn
    Set(Loc("ma"), BI("ds_map_create")), Set(Loc("mb"), BI("ds_map_create")),
    Do(BI("ds_map_set", Loc("ma"), Txt("k"), Txt("A"))),
    Do(BI("ds_map_set", Loc("mb"), Txt("k"), Txt("B"))),
    Do(BI("ds_map_set", Loc("mb"), Txt("j"), Txt("J"))),
    Set(S, Txt("")),
    Step("i", 0, 6, 1, [
        If(Eq(Mod(I, 2), Num(0)), [Set(M3, Loc("ma"))], [Set(M3, Loc("mb"))]),
        Set(S, cat(S, BI("ds_map_find_value", M3, Txt("k")),
                   Str(BI("ds_map_exists", M3, Txt("j"))))),
    ]),
    Say("two maps at one site", S),
    Do(BI("ds_map_destroy", Loc("ma"))), Do(BI("ds_map_destroy", Loc("mb"))),
    # a read site whose map is destroyed between turns
    Set(M3, BI("ds_map_create")),
    Do(BI("ds_map_set", M3, Txt("a"), Txt("A"))),
    Set(S, Txt("")),
    Step("i", 0, 3, 1, [
        If(Eq(I, Num(2)), [Do(BI("ds_map_destroy", M3))]),
        Set(V, Lines('push.s "a"', "conv.s.v", "push.v local.m3", "call.i ds_map_find_value, 2")),
        Set(S, cat(S, shown(V), Txt(";"))),
    ]),
    Say("read of a destroyed map", S),
]

# ---------------------------------------------------------------- instances

CREATE_V1 = ["push.i obj_unit", "conv.i.v", "push.d 0", "conv.d.v", "push.d 0", "conv.d.v",
             "call.i instance_create, 3"]
CREATE_V2 = ["push.i obj_unit", "conv.i.v", "push.d 0", "conv.d.v", "push.d 0", "conv.d.v",
             "push.d 0", "conv.d.v", "call.i instance_create_depth, 4"]


class Create(Expr):
    simple = True

    def emit(self, em):
        for line in (CREATE_V2 if em.keyed else CREATE_V1):
            em.out(line)


U1, U2, U3, H = Loc("u1"), Loc("u2"), Loc("u3"), Loc("h")
INST = [
    Set(U1, Create()), Set(U2, Create()), Set(U3, Create()),
    Set(H, U1),
    ICompound(H, "hp", "add", Num(5)),
    Set(S, Str(IGet(H, "hp"))),
    ICompound(H, "hp", "sub", Num(3)),
    Set(S, cat(S, Txt(" "), Str(IGet(H, "hp")))),
    ICompound(H, "hp", "mul", Num(2.5)),
    Set(S, cat(S, Txt(" "), Str(IGet(H, "hp")))),
    ICompound(H, "hp", "div", Num(4)),
    Say("real id += -= *= /=", cat(S, Txt(" "), Str(IGet(H, "hp")))),
    ISet(H, "nm", Txt("a")),
    ICompound(H, "nm", "add", Txt("b")),
    ICompound(H, "nm", "add", Str(Num(7))),
    Say("text +=", IGet(H, "nm")),
    Set(H, I64(U2)),
    ICompound(H, "hp", "add", Num(1)),
    ICompound(H, "hp", "mul", Num(3)),
    Say("int64 id", spaced(IGet(H, "hp"), IGet(U2, "hp"), IGet(U1, "hp"))),
    Set(H, Lines("push.i obj_unit", "conv.i.v")),
    ICompound(H, "hp", "add", Num(100)),
    Say("object index", spaced(IGet(U1, "hp"), IGet(U2, "hp"), IGet(U3, "hp"), IGet(H, "hp"))),
    # one compound site over the three, the second destroyed at turn 15
    SetLEl("ids", Num(0), U1), SetLEl("ids", Num(1), U2), SetLEl("ids", Num(2), U3),
    Set(Loc("miss"), Num(0)),
    Step("i", 0, 30, 1, [
        If(Eq(I, Num(15)), [Do(BI("instance_destroy", U2))]),
        Set(H, LEl("ids", Mod(I, 3))),
        If(Eq(BI("instance_exists", H), Num(1)), [ICompound(H, "hp", "add", I)], [Inc("miss")]),
    ]),
    Say("loop over three", spaced(IGet(U1, "hp"), IGet(U3, "hp"), Loc("miss"),
                                  BI("instance_exists", U2))),
]

# ---------------------------------------------------------------- arrays

QS = Func("scr_qsort", 2, ["p", "i", "j", "t"], [
    If(Cmp("objlt", Arg(0), Arg(1)), [
        Set(Loc("p"), GEl("a", Arg(1))),
        Set(Loc("i"), Arg(0)),
        Set(Loc("j"), Arg(0)),
        While(Cmp("objlt", Loc("j"), Arg(1)), [
            If(Cmp("objlt", GEl("a", Loc("j")), Loc("p")), [
                Set(Loc("t"), GEl("a", Loc("i"))),
                SetGEl("a", Loc("i"), GEl("a", Loc("j"))),
                SetGEl("a", Loc("j"), Loc("t")),
                Inc("i"),
            ]),
            Inc("j"),
        ]),
        Set(Loc("t"), GEl("a", Loc("i"))),
        SetGEl("a", Loc("i"), GEl("a", Arg(1))),
        SetGEl("a", Arg(1), Loc("t")),
        Do(BI("scr_qsort", Arg(0), Bin("sub", Loc("i"), Num(1)))),
        Do(BI("scr_qsort", Bin("add", Loc("i"), Num(1)), Arg(1))),
    ]),
])

POKE = Func("scr_poke", 1, ["x"], [
    Set(Loc("x"), Arg(0)),
    SetLEl("x", Num(0), Num(99)),
    Ret(Loc("x")),
])

VALUES = [5, -2, 9.5, 0, 3, 3, -7.25, 12, 1, 8]


def arr_text(name, n, local=False):
    return [Set(S, Txt(""))] + Step("i", 0, n, 1, [
        Set(S, cat(S, Str(LEl(name, I) if local else GEl(name, I)), Txt(";")))])


ARR = [SetGEl("a", Num(i), Num(x)) for i, x in enumerate(VALUES)] + [
    Do(BI("scr_qsort", Num(0), Num(len(VALUES) - 1))),
] + arr_text("a", len(VALUES)) + [
    Say("sorted", S),
    Set(Loc("eq"), Num(0)),
    Step("i", 0, len(VALUES) - 1, 1, [
        If(Cmp("objeq", GEl("a", I), GEl("a", Bin("add", I, Num(1)))), [Inc("eq")])]),
    Say("equal neighbours", Loc("eq")),
    Set(Loc("lt"), Num(0)),
    Step("i", 0, len(VALUES), 1, [If(Cmp("objlt", GEl("a", I), Num(3)), [Inc("lt")])]),
    Say("below 3", Loc("lt")),
    Say("fractional indexes", spaced(GEl("a", Num(1.9)), GEl("a", Num(-0.5)),
                                     GEl("a", Num(9.99)))),
    SetGEl("a", Num(len(VALUES) + 2), Num(77)),
    Say("grown", spaced(BI("array_length_1d", Lines("push.v global.a")),
                        GEl("a", Num(len(VALUES))), GEl("a", Num(len(VALUES) + 1)),
                        GEl("a", Num(len(VALUES) + 2)))),
    # aliases: writing the alias copies; writing the owner does not
    Set(Loc("al"), Lines("push.v global.a")),
    Set(Loc("al2"), Lines("push.v global.a")),
    SetLEl("al", Num(1), Num(-1)),
    SetGEl("a", Num(2), Num(-2)),
    Say("aliases", spaced(GEl("a", Num(1)), LEl("al", Num(1)), GEl("a", Num(2)),
                          LEl("al", Num(2)), LEl("al2", Num(2)))),
    Set(Loc("b"), BI("scr_poke", Lines("push.v global.a"))),
    Say("passed and written", spaced(GEl("a", Num(0)), LEl("b", Num(0)),
                                     BI("array_length_1d", Loc("b")))),
]

# ---------------------------------------------------------------- ds_list

LIST = [
    Set(L, BI("ds_list_create")),
    Do(BI("ds_list_add", L, Num(2), Txt("2"), Num(1), Txt("x"))),
    Say("reads", spaced(shown(BI("ds_list_find_value", L, Num(-1))),
                        shown(BI("ds_list_find_value", L, BI("ds_list_size", L))),
                        shown(BI("ds_list_find_value", L, Num(1.9))))),
    Set(S, Txt("")),
] + Step("p", -1, 4.5, 0.5, [Set(S, cat(S, Str(BI("ds_list_find_value", L, Loc("p"))),
                                           Txt(";")))]) + [
    Say("read at -1 to 4 by halves", S),
    Do(BI("ds_list_delete", L, Num(3))),
    Do(BI("ds_list_sort", L, Num(0))),
    Set(S, Txt("")),
] + Step("i", 0, 3, 1, [Set(S, cat(S, shown(BI("ds_list_find_value", L, I)), Txt(";")))]) + [
    Say("sorted down", S),
    Say("find_index", spaced(BI("ds_list_find_index", L, Num(2)),
                             BI("ds_list_find_index", L, Txt("1")),
                             BI("ds_list_find_index", L, Txt("x")))),
    Set(Loc("l0"), L),
    Do(BI("ds_list_destroy", L)),
    Do(BI("ds_list_destroy", L)),
    Set(L, BI("ds_list_create")),
    Say("list made again", spaced(BI("ds_exists", Loc("l0"), Num(2)), Eq(L, Loc("l0")),
                                  BI("ds_list_size", L))),
    Do(BI("ds_list_destroy", L)),
]

# ---------------------------------------------------------------- texts

TEXT = [
    Set(Loc("text0"), Txt("xbzb")),
    Set(Loc("text1"), cat(Txt("a"), BI("chr", Num(233)), BI("chr", Num(8364)), Txt("b"))),
    Set(Loc("n"), Num(0)),
    While(Cmp("objlt", Loc("n"), Num(2)), [
        If(Eq(Loc("n"), Num(0)), [Set(T, Loc("text0"))], [Set(T, Loc("text1"))]),
        Set(S, Txt("")), Set(Loc("s2"), Txt("")), Set(Loc("cb"), Num(0)),
        Set(Loc("ce"), Num(0)), Set(Loc("nb"), Num(0)),
        Step("i", -1, 6, 0.5, [
            Set(S, cat(S, Str(BI("ord", BI("string_char_at", T, I))), Txt(","))),
            Set(Loc("s2"), cat(Loc("s2"), Str(BI("string_ord_at", T, I)), Txt(","))),
            If(Cmp("objeq", BI("string_char_at", T, I), Txt("b")), [Inc("cb")]),
            If(Cmp("objeq", BI("string_char_at", T, I), Txt("\u00e9")), [Inc("ce")]),
            If(Cmp("objne", BI("string_char_at", T, I), Txt("b")), [Inc("nb")]),
        ]),
        Say("ord(string_char_at)", S),
        Say("string_ord_at", Loc("s2")),
        Say("== b, == e-acute, != b", spaced(Loc("cb"), Loc("ce"), Loc("nb"))),
        Inc("n"),
    ]),
]

# the endings, each a fatal report: a read one past the global array's
# end; an instance variable never set, read through a held id; a write
# at index -1
ENDINGS = {
    "past": [Say("past the end", GEl("a", Num(len(VALUES) + 3)))],
    "never": [Say("never set", IGet(U1, "never"))],
    "negative": [SetGEl("a", Num(-1), Num(5))],
}

MAIN = MAP + INST + ARR + LIST + TEXT

UNIT = [".object obj_unit", ".event create", "    push.d 10", "    conv.d.v",
        "    pop.v.v self.hp", ""]


# ---------------------------------------------------------------- expected

def fmt(x):
    """a real's text as string() gives it: whole numbers without decimals,
    others with two"""
    if isinstance(x, str):
        return x
    if float(x).is_integer():
        return "%d" % x
    return "%.2f" % x


def map_lines():
    # set site: kind 0 real i, 1 text, 2 int64, 3 i + 0.5, 4 "k"+i
    entries = {}
    for i in range(60):
        k = i % 5
        entries[(k, i)] = 2 * i
    s = u = e = 0
    for i in range(60):
        k = i % 5
        if k == 1:          # the real i against the text key: other hash
            u += 1
            continue
        s += 2 * i          # int64 vs real, real vs int64, same fraction, same text
        e += 1
    lines = ["found by other kinds: %d %d %d 60" % (s, u, e)]
    # each found value equals 2i; only turn 0's equals 0; undefined (the
    # text keys) is unequal to 0
    lines.append("found and compared: %d 1 59" % e)
    # every third turn deletes; the real never finds a text key
    deleted = [i for i in range(0, 60, 3) if i % 5 != 1]
    lines.append("deleted by other kinds: %d %d" % (e - len(deleted), 60 - len(deleted)))
    # ds_map_set leaves its preset 0; the second set replaces
    lines.append("set result used: 0 0 2 undefined undefined")
    lines.append("key replaced: int64 int64 1")
    # true on the entry of 1 makes its key a bool; the text "1" is another key
    lines.append("true on 1: bool true 1 0")
    lines.append("marked value: 1 1 1")
    lines.append("nested list gone: 0")
    lines.append("made again: " + "".join("1,%d,%d,1;" % (i, 1 if i == 0 else 0)
                                          for i in range(4)))
    lines.append("two maps at one site: A0B1A0B1A0B1")
    return lines


def bad_read_report(source):
    """the report of the read of the destroyed map: the last find of the
    map in m3 (the read site of the loop)"""
    lines = source.split("\n")
    n = [k for k, line in enumerate(lines) if line == "    call.i ds_map_find_value, 2"
         and lines[k - 1] == "    push.v local.m3"][-1] + 1
    report = fatal_report("Create Event", "obj_main", "Data structure with index does not exist.",
                          "pwl_Object_obj_main_Create_0", n, "    call.i ds_map_find_value, 2")
    report[1] = "ERROR in"
    return report


def inst_lines():
    hp1 = ((10 + 5 - 3) * 2.5) / 4
    steps = [10 + 5, 10 + 5 - 3, (10 + 5 - 3) * 2.5, hp1]
    lines = ["real id += -= *= /=: " + " ".join(fmt(x) for x in steps),
             "text +=: ab7"]
    hp2 = (10 + 1) * 3
    lines.append("int64 id: %s %s %s" % (fmt(hp2), fmt(hp2), fmt(hp1)))
    # the object index reads the first instance (u1) and writes all three
    v = hp1 + 100
    hp = {"u1": v, "u2": v, "u3": v}
    lines.append("object index: %s %s %s %s" % (fmt(v), fmt(v), fmt(v), fmt(v)))
    miss = 0
    live = {"u1", "u2", "u3"}
    for i in range(30):
        if i == 15:
            live.discard("u2")
        h = ["u1", "u2", "u3"][i % 3]
        if h in live:
            hp[h] += i
        else:
            miss += 1
    lines.append("loop over three: %s %s %d 0" % (fmt(hp["u1"]), fmt(hp["u3"]), miss))
    return lines


def arr_lines():
    a = sorted(VALUES)
    lines = ["sorted: " + "".join(fmt(x) + ";" for x in a)]
    lines.append("equal neighbours: %d" % sum(1 for i in range(len(a) - 1) if a[i] == a[i + 1]))
    lines.append("below 3: %d" % sum(1 for x in a if x < 3))
    lines.append("fractional indexes: %s %s %s" % (fmt(a[1]), fmt(a[0]), fmt(a[9])))
    n = len(VALUES)
    a += [0, 0, 77]
    lines.append("grown: %d 0 0 77" % (n + 3))
    # al written first: its own copy; then the owner in place, which al2 shares
    al = list(a)
    al[1] = -1
    a[2] = -2
    lines.append("aliases: %s -1 -2 %s -2" % (fmt(a[1]), fmt(al[2])))
    lines.append("passed and written: %s 99 %d" % (fmt(a[0]), len(a)))
    return lines, len(a)


def list_lines():
    return [
        "reads: undefined undefined undefined undefined string 2",
        # positions truncated toward zero: -0.5 reads item 0
        "read at -1 to 4 by halves: undefined;2;2;2;2;2;1;1;x;x;undefined;",
        # (2, "2", 1) descending: the equal pair changes places
        "sorted down: string 2;number 2;number 1;",
        # 2 equals the text "2" first; "1" is the real 1's equal; "x" equals
        # nothing here (no real 0)
        "find_index: 0 2 -1",
        "list made again: 1 1 0",
    ]


def text_lines():
    out = []
    texts = [[ord(c) for c in "xbzb"], [97, 233, 8364, 98]]
    for codes in texts:
        a, b = [], []
        cb = ce = nb = 0
        k = -1.0
        while k < 6:
            n = int(k)                 # toward zero
            n = max(n, 1)
            if n <= len(codes):
                c = codes[n - 1]
                a.append(c)
                b.append(c)
                cb += c == 98
                ce += c == 233
                nb += c != 98
            else:
                a.append(0)
                b.append(-1)
                nb += 1
            k += 0.5
        out += ["ord(string_char_at): " + "".join("%d," % x for x in a),
                "string_ord_at: " + "".join("%d," % x for x in b),
                "== b, == e-acute, != b: %d %d %d" % (cb, ce, nb)]
    return out


def ending_report(ending, source, size):
    """the fatal report that ends the game"""
    lines = source.split("\n")
    if ending == "past":
        # one past the end of the grown array: row 0, column size; one row
        text = "    push.v global.a[]"
        message = ("Push :: Execution Error - Variable Index [0,%d] out of range [1,%d] - "
                   "-5.a(%d,%d)" % (size, size, GLOBAL_A_ID, size))
    elif ending == "negative":
        text = "    pop.v.v global.a[]"
        message = ("Pop :: Execution Error - Variable Index [0,-1] out of range [1,%d] - "
                   "-5.a(%d,-1)" % (size, GLOBAL_A_ID))
    else:
        # the instance's object by name, the variable's id, no index
        text = "    push.v stack.never"
        message = ("Variable obj_unit.never(%d, -2147483648) not set before reading it."
                   % NEVER_ID)
    line = [k for k, t in enumerate(lines) if t == text][-1] + 1
    return fatal_report("Create Event", "obj_main", message, "pwl_Object_obj_main_Create_0",
                        line, text)


def expected(variant, source):
    arr, size = arr_lines()
    return (HEAD + map_lines() + bad_read_report(source)
            + ["read of a destroyed map: string A;string A;number 0;"]
            + inst_lines() + arr + list_lines() + text_lines()
            + ending_report(ending_of(variant), source, size))


# global.a is the first variable of the file; "never" the third instance
# variable (after hp and nm), counted apart from the globals
GLOBAL_A_ID = 100000
NEVER_ID = 100002

COMMENT = ["Written at build time by ds/apart_hot_sites_v1/make_game.py:",
           "ds maps, instance variables through ids, a global array and ds",
           "lists, characters of texts, each at one site of a loop."]

# the games: an encoding, and an ending other than "past" after it
GAMES = ("v1", "v2", "t2", "v1_never", "v2_negative")


def ending_of(variant):
    return variant.split("_")[1] if "_" in variant else "past"


def source(variant):
    encoding = variant.split("_")[0]
    keyed, major, _ = VARIANTS[encoding]
    text = game("apart_hot_sites_%s" % variant, COMMENT, [QS, POKE],
                MAIN + ENDINGS[ending_of(variant)], keyed, major,
                objectmodel=False, typed=encoding in TYPED)
    return text.replace(".object obj_main", "\n".join(UNIT) + "\n.object obj_main", 1)


if __name__ == "__main__":
    run_maker(sys.argv, HERE, "apart_hot_sites", GAMES, source,
              lambda v: "\n".join(expected(v, source(v))) + "\n")
