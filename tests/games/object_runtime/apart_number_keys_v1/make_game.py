#!/usr/bin/env python3
"""Writes apart_number_keys_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 constant text keys and int32 items in a
version-2 game).

Script-object properties read, written, compound-assigned (the object, and
the key, copied with dup; the sum stored from the top of the stack) and
called by name and by constant text key, which must print the same; keys
that look like numbers ("1", "01", "-0", "1e3", "4294967295") set by text
and read back by numbers, which name the property of their text form (the
shortest digits, in exponential form only below 1e-6 or past twenty zeros:
1.5e21 is twenty-two digits, 1e21 is "1e+21", -0 is "0"); a key added to
one of the objects a site reads after the site ran; `new` on constructors
that return an object, a primitive or nothing (the new object is always
the result), that throw, whose prototype property is not an object (the
new object then has no prototype) and on values that cannot construct.
The expected lines were worked out by hand from the property, call and
construct rules and the number-to-text layout.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

O, P, Q, S, I, E, F, R, A = (Loc(n) for n in ("o", "p", "q", "s", "i", "e", "f", "r", "arr"))


class CompP(Stmt):
    """obj.name OP= e, the object (and the key) copied with dup and the
    result stored from the top of the stack"""

    def __init__(self, obj, name, op, e):
        self.obj, self.name, self.op, self.e = obj, name, op, e

    def emit(self, em):
        if em.keyed:
            em.text(self.name)
            self.obj.emit(em)
            em.out("dup.v 1")
            em.out("push.v keyval.k")
            self.e.emit(em)
            em.out("%s.v.v%s" % (self.op, em.mode))
            em.out("pop.i.v keyval.k")
        else:
            self.obj.emit(em)
            em.out("dup.v 0")
            em.out("push.v objval.%s" % self.name)
            self.e.emit(em)
            em.out("%s.v.v%s" % (self.op, em.mode))
            em.out("pop.i.v objval.%s" % self.name)


class CompK(Stmt):
    """obj[key] OP= e, the key computed in both encodings"""

    def __init__(self, obj, key, op, e):
        self.obj, self.key, self.op, self.e = obj, key, op, e

    def emit(self, em):
        self.key.emit(em)
        self.obj.emit(em)
        em.out("dup.v 1")
        em.out("push.v keyval.k")
        self.e.emit(em)
        em.out("%s.v.v%s" % (self.op, em.mode))
        em.out("pop.i.v keyval.k")


def message_of(stmts):
    """runs stmts; S becomes the caught error's name and message, or "none" """
    return Try(list(stmts) + [Set(S, Txt("none"))], "e",
               [Set(S, cat(Get(E, "name"), Txt(": "), Get(E, "message")))])


FUNCS = [
    # function Ret_obj() { this.a = 1; return { z: 2 }; }
    Func("fn_ret_obj", 0, [], [SetP(This(), "a", Num(1)), Ret(Obj(("z", Num(2))))]),
    # function Ret_prim() { this.a = 2; return 7; }
    Func("fn_ret_prim", 0, [], [SetP(This(), "a", Num(2)), Ret(Num(7))]),
    # function Ret_none(x) { this.a = x; }
    Func("fn_ret_none", 1, [], [SetP(This(), "a", Arg(0))]),
    # function Thrower(x) { this.a = x; throw "no " + x; }
    Func("fn_thrower", 1, [], [SetP(This(), "a", Arg(0)), Throw(cat(Txt("no "), Arg(0)))]),
    # function () { return this.v * 2; }
    Func("fn_twice", 0, [], [Ret(Bin("mul", Get(This(), "v"), Num(2)))]),
    # function (d) { this.v += d; return this.v; }
    Func("fn_bump", 1, [], [CompP(This(), "v", "add", Arg(0)), Ret(Get(This(), "v"))]),
]

TEXT_KEYS = [("1", 1), ("01", 2), ("-0", 3), ("1e3", 4), ("4294967295", 5), ("0", 6),
             ("1000", 7), ("1e+21", 8), ("1500000000000000000000", 9), ("1e-7", 10),
             ("0.000001", 11), ("12300000000000000000000", 12)]
NUMBER_READS = [1, 1.0, -0.0, 1e3, 4294967295, 1e21, 1.5e21, 1e-7, 1e-6, 123e20, 0.1, 1.5]

MAIN = [
    # one object's identifier properties, by name (v1) and by key (v2)
    Set(O, Obj(("v", Num(5)))),
    SetP(O, "w", Num(1.5)),
    CompP(O, "v", "add", Num(10)),
    CompP(O, "w", "mul", Num(4)),
    CompP(O, "u", "add", Num(1)),
    CompP(O, "t", "add", Txt("x")),
    Say("compound", cat(Get(O, "v"), Txt(" "), Get(O, "w"), Txt(" "), Get(O, "u"), Txt(" "),
                        Get(O, "t"))),
    SetP(O, "twice", Fn("fn_twice")),
    SetP(O, "bump", Fn("fn_bump")),
    Say("methods", cat(Meth(O, "twice"), Txt(" "), Meth(O, "bump", Num(3)), Txt(" "),
                       Meth(O, "twice"), Txt(" "), Get(O, "v"))),
    # the same site over objects of different layouts; the last gets
    # "late" after the site has read it there
    Set(A, Arr(Obj(("late", Num(0)), ("v", Num(1))), Obj(("v", Num(2))),
               Obj(("w", Num(0)), ("v", Num(3))), Obj(("v", Num(4))))),
    Set(S, Txt("")),
    For("i", 8, [
        Set(P, Key(A, Bin("mod", I, Num(4)))),
        Set(S, cat(S, Get(P, "v"), Txt(":"), Get(P, "late"), Txt(";"))),
        If(Cmp("objeq", I, Num(4)), [SetP(Key(A, Num(3)), "late", Txt("added"))]),
        CompP(P, "v", "add", Num(10)),
    ]),
    Say("one site", S),
    # keys that look like numbers, set by their text
    Set(Q, Obj()),
] + [SetK(Q, Txt(k), Num(v)) for k, v in TEXT_KEYS] + [
    Set(S, Txt("")),
] + [Set(S, cat(S, Key(Q, Num(x)), Txt(";"))) for x in NUMBER_READS] + [
    Say("read by numbers", S),
    Set(S, Txt("")),
] + [Set(S, cat(S, Key(Q, Txt(k)), Txt(";"))) for k, _ in TEXT_KEYS] + [
    Say("read by texts", S),
    CompK(Q, Num(1e3), "add", Num(100)),
    CompK(Q, Txt("1e3"), "mul", Num(2)),
    CompK(Q, Num(-0.0), "sub", Num(1)),
    Say("compound by key", cat(Key(Q, Txt("1000")), Txt(" "), Key(Q, Txt("1e3")), Txt(" "),
                               Key(Q, Txt("0")), Txt(" "), Key(Q, Txt("-0")))),
    Say("delete 1", cat(DelKey(Q, Num(1)), Txt(" "), Key(Q, Txt("1")), Txt(" "),
                        Key(Q, Txt("01")))),
    SetK(Q, Num(1), Txt("again")),
    Say("added again", Key(Q, Txt("1"))),
    # new: the new object is the result whatever the constructor returns
    Set(R, New(Fn("fn_ret_obj"))),
    Say("returns an object", cat(Get(R, "a"), Txt(" "), Typeof(Get(R, "z")))),
    Set(R, New(Fn("fn_ret_prim"))),
    Say("returns a primitive", cat(Get(R, "a"), Txt(" "), Typeof(R))),
    Set(F, Fn("fn_ret_none")),
    SetP(F, "prototype", Obj(("p", Txt("from the prototype")))),
    Set(R, New(F, Txt("x"))),
    Say("returns nothing", cat(Get(R, "a"), Txt(" "), Get(R, "p"))),
    Set(Q, Fn("fn_thrower")),
    Set(R, Txt("kept")),
    Try([Set(R, New(Q, Txt("y")))], "e", [Set(S, E)]),
    Say("throws", cat(S, Txt(" "), R)),
    SetP(F, "prototype", Num(5)),
    Set(R, New(F, Num(3))),
    Say("prototype not an object", cat(Get(R, "a"), Txt(" "), Typeof(Get(R, "p")), Txt(" "),
                                       Typeof(Get(R, "hasOwnProperty")))),
    # one new site over constructors of each kind, in a loop
    Set(A, Arr(Fn("fn_ret_obj"), Fn("fn_ret_prim"), F, Fn("fn_ret_none"))),
    Set(S, Txt("")),
    For("i", 8, [
        Set(R, New(Key(A, Bin("mod", I, Num(4))), I)),
        Set(S, cat(S, Get(R, "a"), Txt(";"))),
    ]),
    Say("one new site", S),
    message_of([Do(New(Obj()))]),
    Say("new of an object", S),
    message_of([Do(New(Num(5)))]),
    Say("new of a number", S),
]

EXPECTED = [
    "compound: 15 6 NaN undefinedx",
    "methods: 30 18 36 18",
    "one site: 1:0;2:undefined;3:undefined;4:undefined;11:0;12:undefined;13:undefined;"
    "14:added;",
    "read by numbers: 1;1;6;7;5;8;9;10;11;12;undefined;undefined;",
    "read by texts: 1;2;3;4;5;6;7;8;9;10;11;12;",
    "compound by key: 107 8 5 3",
    "delete 1: true undefined 2",
    "added again: again",
    "returns an object: 1 undefined",
    "returns a primitive: 2 object",
    "returns nothing: x from the prototype",
    "throws: no y kept",
    "prototype not an object: 3 undefined undefined",
    "one new site: 1;2;2;3;1;2;6;7;",
    "new of an object: TypeError: Trying to construct something that isn't a function",
    "new of a number: TypeError: Trying to construct something which isn't an object",
]

if __name__ == "__main__":
    main(sys.argv, "apart_number_keys", __doc__.split("\n")[:3], FUNCS, MAIN, HERE, EXPECTED)
