#!/usr/bin/env python3
"""Writes apart_hot_objects_v1, _v2 and _t2 (lib/apart_script.py: v1
named properties and reals; v2 keyed properties and int32 items in a
version-2 game; t2: v2 with typed operators on whole constants), all with
the object model.

Object literals, String characters and new, each at one site of a loop,
where a site that remembers what it made or saw last time must still
follow the rules:
- one literal site making 200 objects, every 50th kept, the rest dropped,
  then 3000 more made and dropped at another site (nested literals among
  them): the kept ones keep their own values; objects of one site are
  never === one another, each is === itself; nested literals made anew
  each turn; a literal naming a key twice keeps the later value under one
  key; one empty literal per turn given a first property whose name
  depends on the turn, then a second; keys added and deleted at one site
  (their names checked sorted, and for-in giving the same names in the
  same order as Object.keys, since the order is the table's);
- charAt and charCodeAt at one site over an ASCII text and one with two-
  and three-byte characters, positions from -1 to 5.5 in halves (ToInteger
  truncates toward zero; outside the text charAt gives '' and charCodeAt
  0), compared with one-character constants by ==, ===, != and !== and
  with the constant on either side;
- new of a constructor declaring three parameters, given none, one, three
  and four arguments at one site each: the missing ones are undefined, and
  since the call pads the arguments up to the function's length,
  argument_count and arguments.length are 3 for fewer arguments, 4 for
  four.
Every expected line was worked out from the rules' words.

Run without arguments to rewrite the three expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403
from apart_script import TYPED, HEAD, TAIL, STATS, Emitter, This_global  # noqa: E402

OBJECT = Glob("Object")
I, S, O, K, T, N = (Loc(n) for n in ("i", "s", "o", "k", "t", "n"))


def Step(var, start, stop, step, body):
    """for (var = start; var < stop; var += step) body"""
    return [Set(Loc(var), Num(start)),
            While(Cmp("objlt", Loc(var), Num(stop)),
                  list(body) + [Set(Loc(var), Bin("add", Loc(var), Num(step)))])]


def Inc(var, e=None):
    return Set(Loc(var), Bin("add", Loc(var), e if e is not None else Num(1)))


def Mod(a, n):
    return Bin("mod", a, Num(n))


def sorted_keys(o):
    return CallOn(This(), Fn("fn_sorted"), o)


def agree(o):
    return CallOn(This(), Fn("fn_agree"), o)


FUNCS = key_order_funcs() + [
    # a constructor of three parameters that records what it was given
    Func("fn_P", 3, [], [
        SetP(This(), "a", Arg(0)),
        SetP(This(), "tb", Typeof(Arg(1))),
        SetP(This(), "tc", Typeof(Arg(2))),
        SetP(This(), "n", BV("argument_count")),
        SetP(This(), "len", Get(Loc("arguments"), "length")),
        SetP(This(), "t1", Typeof(Key(Loc("arguments"), Num(1)))),
    ], flags=1),
]

KEEP = Loc("keep")
LITERALS = [
    Set(KEEP, Arr()),
    Set(S, Txt("")),
    Step("i", 0, 200, 1, [
        Set(O, Obj(("a", I), ("b", Bin("mul", I, Num(2))))),
        If(Cmp("objeq", Mod(I, 50), Num(0)), [Do(Meth(KEEP, "push", O))]),
    ]),
    Set(Loc("sum"), Num(0)),
    Step("i", 0, 3000, 1, [
        Set(Loc("g"), Obj(("v", I), ("w", Obj(("u", Bin("add", I, Num(1))))))),
        Inc("sum", Get(Get(Loc("g"), "w"), "u")),
    ]),
    Set(S, Txt("")),
    Step("i", 0, 4, 1, [
        Set(O, Key(KEEP, I)),
        Set(S, cat(S, Get(O, "a"), Txt("/"), Get(O, "b"), Txt(";"))),
    ]),
    Say("kept across 3200 objects", cat(S, Txt(" "), Loc("sum"))),
    Say("identity", spaced(Cmp("objseq", Key(KEEP, Num(0)), Key(KEEP, Num(1))),
                           Cmp("objeq", Key(KEEP, Num(0)), Key(KEEP, Num(1))),
                           Cmp("objne", Key(KEEP, Num(0)), Key(KEEP, Num(1))),
                           Cmp("objseq", Key(KEEP, Num(2)), Key(KEEP, Num(2))),
                           Cmp("objsne", Key(KEEP, Num(3)), Key(KEEP, Num(3))))),
    # nested literals, one site, three turns
    Set(Loc("nest"), Arr()),
    Step("i", 0, 3, 1, [
        Do(Meth(Loc("nest"), "push", Obj(("p", Obj(("q", I))), ("r", Arr(I, Txt("r")))))),
    ]),
    Say("nested", spaced(Cmp("objseq", Get(Key(Loc("nest"), Num(0)), "p"),
                             Get(Key(Loc("nest"), Num(1)), "p")),
                         Get(Get(Key(Loc("nest"), Num(2)), "p"), "q"),
                         Key(Get(Key(Loc("nest"), Num(1)), "r"), Num(0)),
                         Get(Get(Key(Loc("nest"), Num(1)), "r"), "length"))),
    Set(O, Obj(("a", Num(1)), ("b", Num(2)), ("a", Num(3)))),
    Say("a key named twice", spaced(sorted_keys(O), Get(O, "a"), Get(O, "b"))),
    # one empty literal per turn, its first property chosen by the turn
    Set(S, Txt("")),
    Step("i", 0, 6, 1, [
        Set(O, Obj()),
        If(Cmp("objeq", Mod(I, 2), Num(0)), [SetP(O, "n", I)], [SetP(O, "m", I)]),
        SetP(O, "t", Txt("x")),
        Set(S, cat(S, sorted_keys(O), Txt("="), Get(O, "n"), Txt("/"), Get(O, "m"), Txt(";"))),
    ]),
    Say("first adds", S),
    # keys added and deleted at one site
    Set(S, Txt("")), Set(Loc("ok"), Num(0)),
    Step("i", 0, 6, 1, [
        Set(O, Obj(("x", I))),
        If(Cmp("objeq", Mod(I, 2), Num(0)), [SetP(O, "y", I)]),
        If(Cmp("objeq", Mod(I, 3), Num(0)), [SetP(O, "z", I)]),
        If(Cmp("objeq", Mod(I, 4), Num(0)), [Do(DelProp(O, "x"))]),
        If(Cmp("objeq", Mod(I, 5), Num(0)), [SetP(O, "x", Txt("again"))]),
        If(agree(O), [Inc("ok")]),
        Set(S, cat(S, sorted_keys(O), Txt(";"))),
    ]),
    Say("adds and deletes", cat(S, Txt(" "), Loc("ok"))),
    Set(O, Obj(("a", Num(1)), ("b", Num(2)), ("c", Num(3)))),
    Do(DelProp(O, "b")),
    SetP(O, "b", Num(4)),
    Do(DelProp(O, "a")),
    SetP(O, "d", Num(5)),
    SetP(O, "a", Num(6)),
    Say("after deletes", spaced(sorted_keys(O), agree(O), Get(O, "a"), Get(O, "b"),
                                Typeof(Get(O, "e")))),
]

TEXTS = [
    Set(Loc("text0"), Txt("xbzb")),
    Set(Loc("text1"), cat(Txt("a"), Meth(Glob("String"), "fromCharCode", Num(233)),
                       Txt("\u20acb"))),
    Set(N, Num(0)),
    While(Cmp("objlt", N, Num(2)), [
        If(Cmp("objeq", N, Num(0)), [Set(T, Loc("text0"))], [Set(T, Loc("text1"))]),
        Set(S, Txt("")),
        Set(Loc("eq"), Num(0)), Set(Loc("seq"), Num(0)), Set(Loc("ne"), Num(0)),
        Set(Loc("sne"), Num(0)), Set(Loc("left"), Num(0)), Set(Loc("code"), Num(0)),
        Set(Loc("acute"), Num(0)), Set(Loc("empty"), Num(0)),
        Step("p", -1, 6, 0.5, [
            Set(S, cat(S, Meth(T, "charCodeAt", Loc("p")), Txt(","))),
            If(Cmp("objeq", Meth(T, "charAt", Loc("p")), Txt("b")), [Inc("eq")]),
            If(Cmp("objseq", Meth(T, "charAt", Loc("p")), Txt("b")), [Inc("seq")]),
            If(Cmp("objne", Meth(T, "charAt", Loc("p")), Txt("b")), [Inc("ne")]),
            If(Cmp("objsne", Meth(T, "charAt", Loc("p")), Txt("b")), [Inc("sne")]),
            If(Cmp("objeq", Txt("b"), Meth(T, "charAt", Loc("p"))), [Inc("left")]),
            If(Cmp("objeq", Meth(T, "charCodeAt", Loc("p")), Num(98)), [Inc("code")]),
            If(Cmp("objseq", Meth(T, "charAt", Loc("p")), Txt("\u00e9")), [Inc("acute")]),
            If(Cmp("objseq", Meth(T, "charAt", Loc("p")), Txt("")), [Inc("empty")]),
        ]),
        Say("charCodeAt", S),
        Say("== === != !== b, b ==, code 98, e-acute, empty",
            spaced(Loc("eq"), Loc("seq"), Loc("ne"), Loc("sne"), Loc("left"), Loc("code"),
                   Loc("acute"), Loc("empty"))),
        Inc("n"),
    ]),
]


def shown_new(o):
    return spaced(Typeof(Get(o, "a")), Get(o, "tb"), Get(o, "tc"), Get(o, "n"), Get(o, "len"),
                  Get(o, "t1"))


NEWS = [
    Set(S, Txt("")),
    Step("i", 0, 3, 1, [
        Set(Loc("p0"), New(Fn("fn_P"))),
        Set(Loc("p1"), New(Fn("fn_P"), I)),
        Set(Loc("p3"), New(Fn("fn_P"), I, Txt("b"), Num(3))),
        Set(Loc("p4"), New(Fn("fn_P"), I, Txt("b"), Num(3), Num(4))),
    ]),
    Say("new P()", shown_new(Loc("p0"))),
    Say("new P(i)", cat(shown_new(Loc("p1")), Txt(" "), Get(Loc("p1"), "a"))),
    Say("new P(i, b, 3)", shown_new(Loc("p3"))),
    Say("new P(i, b, 3, 4)", shown_new(Loc("p4"))),
    Say("made apart", spaced(Cmp("objseq", Loc("p1"), Loc("p3")),
                             Cmp("objseq", Get(Loc("p1"), "a"), Get(Loc("p3"), "a")))),
]

# Objects made over ten frames (the collector runs at the start of each):
# each step one literal site makes 400 objects with a nested literal,
# every hundredth kept in an Array held by a global, and one literal kept
# only as a ds_map value; the tenth step reads them all back.
FRAMES = 10


def GV(name):
    """a property of the global scope (read by the property's name, so
    that it is apart from the global variable slots)"""
    return Get(This_global, name)


def SetGV(name, e):
    return SetP(This_global, name, e)


SETUP = [
    SetGV("kept", Arr()),
    SetGV("frame", Num(0)),
    SetGV("map", BI("ds_map_create")),
]
STEP = [
    Step("i", 0, 400, 1, [
        Set(O, Obj(("f", GV("frame")), ("i", I), ("inner", Obj(("v", I))))),
        If(Cmp("objeq", Mod(I, 100), Num(0)), [Do(Meth(GV("kept"), "push", O))]),
    ]),
    Do(BI("ds_map_set", GV("map"), cat(Txt("f"), GV("frame")),
          Obj(("n", GV("frame"))))),
    SetGV("frame", Bin("add", GV("frame"), Num(1))),
    If(Cmp("objeq", GV("frame"), Num(FRAMES)), [
        Set(Loc("sum"), Num(0)), Set(Loc("ok"), Num(0)), Set(Loc("msum"), Num(0)),
        For("k", Get(GV("kept"), "length"), [
            Set(O, Key(GV("kept"), Loc("k"))),
            Inc("sum", Bin("add", Get(Get(O, "inner"), "v"), Bin("mul", Get(O, "f"), Num(1000)))),
            If(Cmp("objseq", Get(O, "i"), Get(Get(O, "inner"), "v")), [Inc("ok")]),
        ]),
        For("k", Num(FRAMES), [
            Inc("msum", Get(BI("ds_map_find_value", GV("map"), cat(Txt("f"), Loc("k"))),
                            "n")),
        ]),
        Say("kept over frames", spaced(Get(GV("kept"), "length"), Loc("sum"), Loc("ok"),
                                       Cmp("objsne", Key(GV("kept"), Num(0)),
                                           Key(GV("kept"), Num(4))))),
        Say("map values over frames", spaced(BI("ds_map_size", GV("map")), Loc("msum"))),
        Do(BI("game_end")),
    ]),
]

MAIN = SETUP + LITERALS + TEXTS + NEWS


def source(variant):
    """the game of one variant: the create event's code without its
    game_end, then the step event"""
    keyed, major, _ = VARIANTS[variant]
    typed = variant in TYPED
    text = game("apart_hot_objects_%s" % variant, COMMENT, FUNCS, MAIN, keyed, major,
                objectmodel=True, typed=typed)
    end = "    call.i game_end, 0\n    popz.v\n"
    at = text.rindex(end)
    em = Emitter(keyed, True, typed)
    em.body([], [], STEP)
    step = ".event step\n" + "\n".join(em.lines) + "\n"
    return text[:at] + step + text[at + len(end):]


def expected():
    lines = []
    lines.append("kept across 3200 objects: 0/0;50/100;100/200;150/300; %d" % sum(range(1, 3001)))
    # ===, ==, != of two, === of one, !== of one
    lines.append("identity: false false true true false")
    lines.append("nested: false 2 1 2")
    lines.append("a key named twice: a,b 3 2")
    first = []
    for i in range(6):
        if i % 2 == 0:
            first.append("n,t=%d/undefined;" % i)
        else:
            first.append("m,t=undefined/%d;" % i)
    lines.append("first adds: " + "".join(first))
    keys = []
    for i in range(6):
        k = {"x"}
        if i % 2 == 0:
            k.add("y")
        if i % 3 == 0:
            k.add("z")
        if i % 4 == 0:
            k.discard("x")
        if i % 5 == 0:
            k.add("x")
        keys.append(",".join(sorted(k)) + ";")
    lines.append("adds and deletes: " + "".join(keys) + " 6")
    lines.append("after deletes: a,b,c,d true 6 4 undefined")
    for units in ([ord(c) for c in "xbzb"], [97, 233, 8364, 98]):
        codes = []
        eq = ne = code = acute = empty = 0
        p = -1.0
        while p < 6:
            k = int(p)                       # ToInteger: toward zero
            unit = units[k] if 0 <= k < len(units) else 0     # outside: 0
            codes.append(unit)
            ch = "" if unit == 0 else chr(unit)
            eq += ch == "b"
            ne += ch != "b"
            code += unit == 98
            acute += ch == "\u00e9"
            empty += ch == ""
            p += 0.5
        lines.append("charCodeAt: " + "".join("%d," % c for c in codes))
        lines.append("== === != !== b, b ==, code 98, e-acute, empty: %d %d %d %d %d %d %d %d"
                     % (eq, eq, ne, ne, eq, code, acute, empty))
    # the call pads the arguments to the length 3; four stay four
    lines.append("new P(): undefined undefined undefined 3 3 undefined")
    lines.append("new P(i): number undefined undefined 3 3 undefined 2")
    lines.append("new P(i, b, 3): number string number 3 3 string")
    lines.append("new P(i, b, 3, 4): number string number 4 4 string")
    lines.append("made apart: false true")
    kept = [(f, i) for f in range(FRAMES) for i in range(0, 400, 100)]
    # the step event's lines come once the main loop runs
    steps = ["kept over frames: %d %d %d true" % (len(kept), sum(i + 1000 * f for f, i in kept),
                                                   len(kept)),
             "map values over frames: %d %d" % (FRAMES, sum(range(FRAMES)))]
    return HEAD + lines + TAIL[:3] + steps + TAIL[3:] + STATS + STATS


COMMENT = ["Written at build time by object_runtime/apart_hot_objects_v1/make_game.py:",
           "object literals, String characters and new with fewer arguments,",
           "each at one site of a loop."]

if __name__ == "__main__":
    run_maker(sys.argv, HERE, "apart_hot_objects", ("v1", "v2", "t2"), source,
              lambda v: "\n".join(expected()) + "\n")
