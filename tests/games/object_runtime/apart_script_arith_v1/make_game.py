#!/usr/bin/env python3
"""Writes apart_script_arith_v1 and _v2 (lib/apart_script.py: v1 named
properties and reals, v2 constant text keys and int32 items in a
version-2 game).

The arithmetic instructions in their script-object modes, each operator
at one site (a function a + b, a - b, ... called for every case), warmed
with numbers in a loop first and then given texts, bools, null,
undefined, arrays, objects, zeros of both signs, infinities and NaN: the
"+" that concatenates once either primitive is a text, the numeric "+"
(mode 2), ToNumber's text grammar (white space, a 32-bit hexadecimal that
wraps, "Infinity" words, trailing characters giving NaN), the remainder
rule (NaN for a zero or NaN divisor or an infinite dividend, the dividend
for an infinite divisor, the sign of a zero dividend kept); unary minus,
plus, logical and bitwise not over the same kinds; then, at the
same sites in a loop, an object that converts to no primitive and an
unset operand, whose TypeErrors and ReferenceErrors are caught with the
Part's texts while the iterations around them go on.

The expected lines were worked out by hand from the arithmetic and
conversion rules and the number-to-text layout.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

S, I, E, R, V = (Loc(n) for n in ("s", "i", "e", "r", "vals"))


class Unset(Expr):
    """an unset value (the unset selector reads nothing)"""
    simple = True

    def emit(self, em):
        em.out("push.v unset.nothing")


OPS = {"add": "fn_add", "addnum": "fn_addnum", "sub": "fn_sub", "mul": "fn_mul",
       "div": "fn_div", "mod": "fn_mod"}

FUNCS = [Func(OPS[op], 2, [], [Ret(Bin(op, Arg(0), Arg(1)))])
         for op in ("add", "sub", "mul", "div", "mod")] + [
    # a + b with the numeric "+" (mode 2)
    Func("fn_addnum", 2, [], [Raw("push.v arg.0", "push.v arg.1", "add.v.v mode=2", "ret.v")]),
    Func("fn_obj", 0, [], [Ret(Obj())]),
    # the unary operators in their script-object modes: -a, +a, !a, ~a
    Func("fn_neg", 1, [], [Raw("push.v arg.0", "neg.v mode=1", "ret.v")]),
    Func("fn_plus", 1, [], [Raw("push.v arg.0", "neg.v mode=2", "ret.v")]),
    Func("fn_lnot", 1, [], [Raw("push.v arg.0", "not.v mode=1", "conv.b.v", "ret.v")]),
    Func("fn_bnot", 1, [], [Raw("push.v arg.0", "not.v mode=2", "ret.v")]),
]


def unary(name, a):
    return Call(Fn("fn_" + name), a)


def op(name, a, b):
    return Call(Fn(OPS[name]), a, b)


NEG0 = Bin("mul", Num(0), Num(-1))
INF = Bin("div", Num(1), Num(0))
NAN = Bin("sub", Txt("x"), Num(0))
TRUE, FALSE = Cmp("objeq", Num(1), Num(1)), Cmp("objne", Num(1), Num(1))
UNDEF = Get(Obj(), "nothing")
# valueOf and toString both give objects: no primitive
BAD = Obj(("valueOf", Fn("fn_obj")), ("toString", Fn("fn_obj")))


def inv(e):
    """1 / e: shows the sign of a zero"""
    return Bin("div", Num(1), e)


CASES = [  # (label, expression, expected text)
    ("1 + '2'", op("add", Num(1), Txt("2")), "12"),
    ("'a' + null", op("add", Txt("a"), Null()), "anull"),
    ("true + 1", op("add", TRUE, Num(1)), "2"),
    ("undefined + 1", op("add", UNDEF, Num(1)), "NaN"),
    ("[3] + 1", op("add", Arr(Num(3)), Num(1)), "31"),
    ("{} + ''", op("add", Obj(), Txt("")), "[object Object]"),
    ("0.1 + 0.2", op("add", Num(0.1), Num(0.2)), "0.30000000000000004"),
    ("1e21 + 0", op("add", Num(1e21), Num(0)), "1e+21"),
    ("1.25e-7 + 0", op("add", Num(1.25e-7), Num(0)), "1.25e-7"),
    ("1 / (-0 + -0)", inv(op("add", NEG0, NEG0)), "-Infinity"),
    ("1 +num '2'", op("addnum", Num(1), Txt("2")), "3"),
    ("true +num null", op("addnum", TRUE, Null()), "1"),
    ("'a' +num 1", op("addnum", Txt("a"), Num(1)), "NaN"),
    ("'10' - '4'", op("sub", Txt("10"), Txt("4")), "6"),
    ("'abc' - 1", op("sub", Txt("abc"), Num(1)), "NaN"),
    ("null - 1", op("sub", Null(), Num(1)), "-1"),
    ("true - false", op("sub", TRUE, FALSE), "1"),
    ("[5] - 2", op("sub", Arr(Num(5)), Num(2)), "3"),
    ("undefined - 1", op("sub", UNDEF, Num(1)), "NaN"),
    ("'0xFFFFFFFF' - 0", op("sub", Txt("0xFFFFFFFF"), Num(0)), "-1"),
    ("'0x' - 0", op("sub", Txt("0x"), Num(0)), "NaN"),
    ("' 12 ' - 0", op("sub", Txt(" 12 "), Num(0)), "12"),
    ("'1e3x' - 0", op("sub", Txt("1e3x"), Num(0)), "NaN"),
    ("'-Infinity' - 0", op("sub", Txt("-Infinity"), Num(0)), "-Infinity"),
    ("'' - 1", op("sub", Txt(""), Num(1)), "-1"),
    ("'3' * '4'", op("mul", Txt("3"), Txt("4")), "12"),
    ("Infinity * 0", op("mul", INF, Num(0)), "NaN"),
    ("1 / (-1 * 0)", inv(op("mul", Num(-1), Num(0))), "-Infinity"),
    ("[] * 5", op("mul", Arr(), Num(5)), "0"),
    ("1 / 0", op("div", Num(1), Num(0)), "Infinity"),
    ("-1 / 0", op("div", Num(-1), Num(0)), "-Infinity"),
    ("0 / 0", op("div", Num(0), Num(0)), "NaN"),
    ("1 / -0", op("div", Num(1), NEG0), "-Infinity"),
    ("'9' / '3'", op("div", Txt("9"), Txt("3")), "3"),
    ("7 / 2", op("div", Num(7), Num(2)), "3.5"),
    ("5 % 0", op("mod", Num(5), Num(0)), "NaN"),
    ("5 % -0", op("mod", Num(5), NEG0), "NaN"),
    ("5 % Infinity", op("mod", Num(5), INF), "5"),
    ("-0.5 % Infinity", op("mod", Num(-0.5), INF), "-0.5"),
    ("1 / (-0 % 3)", inv(op("mod", NEG0, Num(3))), "-Infinity"),
    ("1 / (0 % 5)", inv(op("mod", Num(0), Num(5))), "Infinity"),
    ("-7 % 3", op("mod", Num(-7), Num(3)), "-1"),
    ("7 % -3", op("mod", Num(7), Num(-3)), "1"),
    ("5.5 % 2", op("mod", Num(5.5), Num(2)), "1.5"),
    ("Infinity % 2", op("mod", INF, Num(2)), "NaN"),
    ("5 % NaN", op("mod", Num(5), NAN), "NaN"),
    ("'7' % '4'", op("mod", Txt("7"), Txt("4")), "3"),
    ("-'5'", unary("neg", Txt("5")), "-5"),
    ("1 / -null", inv(unary("neg", Null())), "-Infinity"),
    ("-undefined", unary("neg", UNDEF), "NaN"),
    ("-'abc'", unary("neg", Txt("abc")), "NaN"),
    ("-true", unary("neg", TRUE), "-1"),
    ("-[2]", unary("neg", Arr(Num(2))), "-2"),
    ("+' 3 '", unary("plus", Txt(" 3 ")), "3"),
    ("+'0x10'", unary("plus", Txt("0x10")), "16"),
    ("!''", unary("lnot", Txt("")), "true"),
    ("!'0'", unary("lnot", Txt("0")), "false"),
    ("!NaN", unary("lnot", NAN), "true"),
    ("!{}", unary("lnot", Obj()), "false"),
    ("!null", unary("lnot", Null()), "true"),
    ("~'7'", unary("bnot", Txt("7")), "-8"),
    ("~1.9", unary("bnot", Num(1.9)), "-2"),
    ("~4294967295", unary("bnot", Num(4294967295)), "0"),
    ("~NaN", unary("bnot", NAN), "-1"),
    ("~'abc'", unary("bnot", Txt("abc")), "-1"),
]

# each operator's site in a loop: 10 OP vals[i], the object without a
# primitive at i = 2 (caught), and at the end the unset operand on the
# right, then on the left
ERRORS = [
    ("add", ["12", "103", "TypeError: Could not convert right-hand-side of add operator to a primitive",
             "14"],
     "ReferenceError: could not find variable after '+' operator",
     "ReferenceError: could not find variable before '+' operator",
     "TypeError: Could not convert left-hand-side of add operator to a primitive"),
    ("sub", ["8", "7", "TypeError: Could not convert right-hand-side of subtraction operator to a number",
             "6"],
     "ReferenceError: could not find variable after '-'",
     "ReferenceError: could not find variable before '-'",
     "TypeError: Could not convert left-hand-side of subtraction operator to a number"),
    ("mul", ["20", "30", "TypeError: Could not convert right-hand-side of '*' operator to a number",
             "40"],
     "ReferenceError: could not find lhs variable on multiply",
     "ReferenceError: could not find lhs variable on multiply",
     "TypeError: Could not convert left-hand-side of '*' operator to a number"),
    ("mod", ["0", "1", "TypeError: Could not convert right-hand-side of '%' operator to a number",
             "2"],
     "ReferenceError: could not find lhs variable on mod",
     "ReferenceError: could not find lhs variable on mod",
     "TypeError: Could not convert left-hand-side of '%' operator to a number"),
]


def caught(stmts):
    """S += the value R that stmts set, or the caught error's name and message"""
    return [Try(list(stmts), "e", [Set(R, cat(Get(E, "name"), Txt(": "), Get(E, "message")))]),
            Set(S, cat(S, R, Txt(";")))]


WARM = {"add": 1, "sub": 1, "mul": 1, "div": 1, "mod": 100000}  # right operands
MAIN = [Set(S, Num(0))]
for name, right in WARM.items():
    # warm each site with numbers
    MAIN += For("i", 40, [Set(S, op(name, Bin("add", S, I), Num(right)))])
MAIN += [Say("warmed", S)]
MAIN += [Say(label, e) for label, e, _ in CASES]
MAIN += [Set(V, Arr(Num(2), Txt("3"), BAD, Num(4)))]
for name, *_ in ERRORS:
    MAIN += [Set(S, Txt(""))]
    MAIN += For("i", 4, caught([Set(R, op(name, Num(10), Key(V, I)))]))
    MAIN += caught([Set(R, op(name, Num(10), Unset()))])
    MAIN += caught([Set(R, op(name, Unset(), Num(10)))])
    MAIN += caught([Set(R, op(name, BAD, Num(10)))])
    MAIN += [Say(name + " errors", S)]


def warmed():
    s = 0
    for name, b in WARM.items():
        for i in range(40):
            a = s + i
            s = {"add": a + b, "sub": a - b, "mul": a * b, "div": a / b, "mod": a % b}[name]
    return s


EXPECTED = ["warmed: %d" % warmed()]
EXPECTED += ["%s: %s" % (label, text) for label, _, text in CASES]
EXPECTED += ["%s errors: %s;" % (name, ";".join(values + [right, left, bad]))
             for name, values, right, left, bad in ERRORS]

if __name__ == "__main__":
    main(sys.argv, "apart_script_arith", __doc__.split("\n")[:3], FUNCS, MAIN, HERE, EXPECTED)
