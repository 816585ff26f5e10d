#!/usr/bin/env python3
"""Writes apart_new_throws_v1, _v2 and _t2 (lib/apart_script.py: v1 named
properties and reals, v2 keyed properties and int32 items in a version-2
game; t2: v2 with typed operators on whole constants).

new, which makes the object, gives it the constructor's prototype as it is
at that moment, runs the constructor with the object as this and gives the
object whatever the constructor returns:
- constructors returning a number, nothing (ended by exit) and another
  object;
- a constructor that throws after writing a property: caught by the
  caller (the variable the new was to be stored in keeps its old value),
  caught two calls out, then the same constructor run again normally, and
  a constructor catching the throw of a new inside it and going on;
- new of the built-in Array (a length, two items), Error and Object, and
  of things that construct nothing: a number, a plain object, undefined,
  Array with a negative length, a global never set (unset) and a built-in
  function read as a global, which calls but has no constructor (the
  error each throws, by its text);
- this inside a constructor through a method call and a plain call of a
  function, both writing the object being made;
- a constructor that replaces its own prototype while it runs: the object
  being made keeps the prototype it was given, the next new takes the new
  one;
- new nested 200 deep, each constructor reading this after its inner new;
- one new site given a different constructor each turn (script
  constructors that return, throw or not, Array with negative and other
  lengths, a number), each throw caught inside the loop.
The expected lines were worked out by hand from the construct rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403


T = This()
ONE = Num(1)

FUNCS = [
    # function RetPrim(v) { this.v = v; return 42; }
    Func("fn_RetPrim", 1, [], [SetP(T, "v", Arg(0)), Ret(Num(42))]),
    # function RetNothing(v) { this.v = v; exit }
    Func("fn_RetNothing", 1, [], [SetP(T, "v", Arg(0)), Raw("exit.i")]),
    # function RetObj(v) { this.v = v; return { z: 1 }; }
    Func("fn_RetObj", 1, [], [SetP(T, "v", Arg(0)), Ret(Obj(("z", ONE)))]),
    # function Thrower(x) { this.a = 1; if (x > 0) throw "boom" + x; this.b = 2; }
    Func("fn_Thrower", 1, [], [
        SetP(T, "a", ONE),
        If(Cmp("objgt", Arg(0), Num(0)), [Throw(cat(Txt("boom"), Arg(0)))]),
        SetP(T, "b", Num(2))]),
    # function make(x) { return new Thrower(x); }  function outer(x) { return make(x); }
    Func("fn_make", 1, [], [Ret(New(Fn("fn_Thrower"), Arg(0)))]),
    Func("fn_outer", 1, [], [Ret(Call(Fn("fn_make"), Arg(0)))]),
    # function Guard() { try { this.inner = new Thrower(3); } catch (e) { this.caught = e; }
    #   this.after = 1; }
    Func("fn_Guard", 0, [], [
        Try([SetP(T, "inner", New(Fn("fn_Thrower"), Num(3)))], "e",
            [SetP(T, "caught", Loc("e"))]),
        SetP(T, "after", ONE)]),
    # function Nest(v) { this.v = v; this.touched = 0; this.helper = help;
    #   this.w = this.helper(5); this.x = help(6); }
    Func("fn_Nest", 1, [], [
        SetP(T, "v", Arg(0)),
        SetP(T, "touched", Num(0)),
        SetP(T, "helper", Fn("fn_help")),
        SetP(T, "w", Meth(T, "helper", Num(5))),
        SetP(T, "x", Call(Fn("fn_help"), Num(6)))]),
    # function help(k) { this.touched += 1; return this.v * 10 + k; }
    Func("fn_help", 1, [], [
        SetP(T, "touched", Bin("add", Get(T, "touched"), ONE)),
        Ret(Bin("add", Bin("mul", Get(T, "v"), Num(10)), Arg(0)))]),
    # function Swap(f, t) { f.prototype = { tag: t }; }
    Func("fn_Swap", 2, [], [SetP(Arg(0), "prototype", Obj(("tag", Arg(1))))]),
    # function Node(d) { this.d = d; this.sum = 0;
    #   if (d > 0) { this.next = new Node(d - 1); this.sum = this.d + this.next.sum; } }
    Func("fn_Node", 1, [], [
        SetP(T, "d", Arg(0)),
        SetP(T, "sum", Num(0)),
        If(Cmp("objgt", Arg(0), Num(0)), [
            SetP(T, "next", New(Fn("fn_Node"), Bin("sub", Arg(0), ONE))),
            SetP(T, "sum", Bin("add", Get(T, "d"), Get(Get(T, "next"), "sum")))])]),
]

O, E, A, S, W, C, SW = (Loc(n) for n in ("o", "e", "a", "s", "w", "c", "sw"))


def caught(ctor, *args):
    """try { new ctor(args) } catch (e) { s += e + " / " }"""
    return Try([Do(New(ctor, *args))], "e", [Set(S, cat(S, Loc("e"), Txt(" / ")))])


MAIN = [
    Set(A, New(Fn("fn_RetPrim"), Num(4))),
    Set(O, New(Fn("fn_RetObj"), Num(6))),
    Say("returns", spaced(Get(A, "v"), Typeof(A), Get(New(Fn("fn_RetNothing"), Num(5)), "v"),
                      Get(O, "v"), Typeof(Get(O, "z")))),
    Set(O, Txt("kept")),
    Set(S, Txt("none")),
    Try([Set(O, New(Fn("fn_Thrower"), ONE))], "e", [Set(S, Loc("e"))]),
    Say("caught by caller", spaced(S, O)),
    Set(S, Txt("none")),
    Try([Set(O, Call(Fn("fn_outer"), Num(2)))], "e", [Set(S, Loc("e"))]),
    Say("caught two up", spaced(S, O)),
    Set(O, New(Fn("fn_Thrower"), Num(0))),
    Say("after throws", spaced(Get(O, "a"), Get(O, "b"))),
    Set(O, New(Fn("fn_Guard"))),
    Say("guard", spaced(Get(O, "caught"), Get(O, "after"), Typeof(Get(O, "inner")))),
    Set(A, New(Glob("Array"), Num(3))),
    Set(O, New(Glob("Array"), Num(2), Txt("x"))),
    Say("built-in", spaced(Get(A, "length"), Get(O, "length"), Key(O, ONE), Key(O, Num(0)),
                       Get(New(Glob("Error"), Txt("m")), "message"),
                       Typeof(New(Glob("Object"), Num(7))))),
    Set(S, Txt("")),
    caught(Num(5)),
    caught(Obj(("k", ONE))),
    caught(Get(Obj(("k", ONE)), "nokey")),
    caught(Glob("Array"), Num(-1)),
    caught(GlobalVar("never_set")),
    caught(GlobalVar("string_length"), Txt("x")),
    Say("not constructors", S),
    Say("built-in as a value", Call(GlobalVar("string_length"), Txt("héllo"))),
    Set(O, New(Fn("fn_Nest"), Num(7))),
    Say("this in nested calls", spaced(Get(O, "v"), Get(O, "w"), Get(O, "x"), Get(O, "touched"))),
    Set(SW, Fn("fn_Swap")),
    SetP(SW, "prototype", Obj(("tag", Txt("first")))),
    Set(A, New(SW, SW, Txt("second"))),
    Set(O, New(SW, SW, Txt("third"))),
    Say("prototype swapped inside", spaced(Get(A, "tag"), Get(O, "tag"),
                                       Get(Get(SW, "prototype"), "tag"))),
    Set(O, New(Fn("fn_Node"), Num(200))),
    Set(W, O),
    Set(C, Num(0)),
    While(Cmp("objgt", Get(W, "d"), Num(0)), [Set(W, Get(W, "next")), Set(C, Bin("add", C, ONE))]),
    Say("deep", spaced(Get(O, "d"), Get(O, "sum"), Get(Get(O, "next"), "d"), C, Get(W, "sum"))),
    # one new site given a different constructor each turn, x = i - 14
    Set(A, Arr(Fn("fn_RetPrim"), Fn("fn_RetObj"), Fn("fn_Thrower"), Glob("Array"), Num(5),
               Fn("fn_Nest"))),
    Set(S, Txt("")),
] + For("i", 30, [
    Try([Set(O, New(Key(A, Bin("mod", Loc("i"), Num(6))), Bin("sub", Loc("i"), Num(14)))),
         Set(S, cat(S, Get(O, "v"), Txt(":"), Get(O, "b"), Txt(":"), Get(O, "length"),
                    Txt(";")))],
        "e", [Set(S, cat(S, Txt("E;")))]),
]) + [
    Say("one site", S),
]


def one_site():
    """the turns of the one-site loop, by the construct rules: RetPrim and
    RetObj give an object with v; Thrower throws for x > 0, else has b;
    Array throws a RangeError for a negative length, else has its length;
    5 constructs nothing; Nest has v"""
    out = ""
    for i in range(30):
        k, x = i % 6, i - 14
        u = "undefined"
        if k in (0, 1, 5):
            out += "%d:%s:%s;" % (x, u, u)
        elif k == 2:
            out += "E;" if x > 0 else "%s:2:%s;" % (u, u)
        elif k == 3:
            out += "E;" if x < 0 else "%s:%s:%d;" % (u, u, x)
        else:
            out += "E;"
    return out


EXPECTED = [
    "returns: 4 object 5 6 undefined",
    "caught by caller: boom1 kept",
    "caught two up: boom2 kept",
    "after throws: 1 2",
    "guard: boom3 1 undefined",
    "built-in: 3 2 x 2 m object",
    "not constructors: TypeError: Trying to construct something which isn't an object / "
    "TypeError: Trying to construct something that isn't a function / "
    "TypeError: Trying to construct something which isn't an object / "
    "RangeError: NoMessage / "
    "ReferenceError: Trying to find a constructor which does not exist / "
    "TypeError: Trying to construct something that does not have a constructor / ",
    "built-in as a value: 5",
    "this in nested calls: 7 75 76 2",
    "prototype swapped inside: first second third",
    "deep: 200 20100 199 200 0",
    "one site: " + one_site(),
]

COMMENT = [
    "Written at build time by object_runtime/apart_new_throws_v1/make_game.py:",
    "new on constructors returning a number, nothing and an object, throwing",
    "(caught one and two calls out, and inside another constructor), built-in",
    "constructors and things that construct nothing, this in nested calls, a",
    "prototype replaced during its own new, and new nested 200 deep.",
]

if __name__ == "__main__":
    main(sys.argv, "apart_new_throws", COMMENT, FUNCS, MAIN, HERE, EXPECTED,
         variants=("v1", "v2", "t2"))
