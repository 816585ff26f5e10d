#!/usr/bin/env python3
"""Writes apart_arith_kinds_v1 and apart_arith_kinds_v2: the typed
arithmetic instructions (add sub mul div rem mod) over variables holding
reals, int32s, int64s, texts and bools, each result printed with its kind
so that a result of the wrong kind shows as well as a wrong value.

v1 keeps its operands in instance variables and runs every case through one
script per operator (push.v arg.0; push.v arg.1; OP.v.v), so each of those
sites meets every kind pair in turn; v2 (a version-2 game) keeps them in
locals read with the short local push and gives every case its own
instruction. Both print the same lines, then loop an int32 division whose
divisor counts down to 0: the warmed site ends the game with its
divide-by-zero report.

Compares of the same variables (a bool variable counting as a double;
texts read as numbers, with no report for == and !=; undefined equal only
to undefined; NaN false for every kind), typed conversions, negation and
not, the comparison epsilon before and after math_set_epsilon(0), and
typed bool items meeting reals, texts and int64s follow.

The expected kinds and values in CASES were worked out by hand from the
typed arithmetic's rules: the numeric promotion (double over int64 over
int32, integers wrapping in their width), bool variables counting as
doubles, texts kept by add and mul (add's right text truncated for a real
left operand, read as an integer for an integer one; mul repeating a text
for a real or int32 count) and converted to doubles by the others, rem as
the truncated quotient of the integer parts, mod with the dividend's sign.
The text form prints integral reals as integers and other reals with two
decimals.

Run without arguments to rewrite both expected.txt files; the build runs it
with the variant and the output path.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import fatal_report, last_line_of, write_game  # noqa: E402

# operand: (kind, value); kinds: R real, I int32, L int64, S text, B bool
R = lambda x: ("R", x)
I = lambda x: ("I", x)
L = lambda x: ("L", x)
S = lambda x: ("S", x)
B = lambda x: ("B", x)
U = ("U", "")  # undefined: an item read past the end of an empty list
N = ("N", "")  # NaN: the real 0 / 0

CASES = [  # (operator, left, right, expected "kind text")
    ("add", R(2.5), R(0.25), "number 2.75"),
    ("add", R(1.5), I(2), "number 3.50"),
    ("add", I(2147483647), I(1), "int32 -2147483648"),
    ("add", I(5), L(7), "int64 12"),
    ("add", L(2147483647), I(1), "int64 2147483648"),
    ("add", L(-5), L(-6), "int64 -11"),
    ("add", L(3), R(0.5), "number 3.50"),
    ("add", R(1.5), S("2.7"), "number 3.50"),
    ("add", R(1), S("1e3"), "number 1001"),
    ("add", I(1), S("41"), "int32 42"),
    ("add", I(3), S("2.9"), "int32 5"),
    ("add", L(10), S("-3x"), "int64 7"),
    ("add", S("ab"), S("cd"), "string abcd"),
    ("add", B(1), I(2), "number 3"),
    ("add", R(0.5), B(1), "number 1.50"),
    ("add", B(0), L(4), "number 4"),
    ("sub", R(10), S("+5"), "number 5"),
    ("sub", I(5), S("3"), "number 2"),
    ("sub", I(-2147483648), I(1), "int32 2147483647"),
    ("sub", L(0), I(1), "int64 -1"),
    ("sub", I(7), L(2), "int64 5"),
    ("sub", S("10"), S("2.5"), "number 7.50"),
    ("sub", B(0), R(0.25), "number -0.25"),
    ("sub", S(".5"), I(1), "number -0.50"),
    ("mul", I(3), S("ab"), "string ababab"),
    ("mul", R(3.9), S("ab"), "string ababab"),
    ("mul", R(0), S("ab"), "string "),
    ("mul", I(-2), S("ab"), "string "),
    ("mul", I(65536), I(65536), "int32 0"),
    ("mul", I(65536), L(65536), "int64 4294967296"),
    ("mul", I(-46341), I(46341), "int32 2147479015"),
    ("mul", R(1.5), I(3), "number 4.50"),
    ("mul", B(1), R(2.5), "number 2.50"),
    ("div", I(-7), I(2), "int32 -3"),
    ("div", I(7), R(2), "number 3.50"),
    ("div", L(-9), I(4), "int64 -2"),
    ("div", I(9), L(-2), "int64 -4"),
    ("div", R(1), R(4), "number 0.25"),
    ("div", I(-2147483648), I(-1), "int32 -2147483648"),
    ("div", S("9"), I(2), "number 4.50"),
    ("div", I(9), S("2"), "number 4.50"),
    ("div", B(1), I(4), "number 0.25"),
    ("rem", R(7.9), R(2.5), "number 3"),
    ("rem", I(-7), I(2), "int32 -3"),
    ("rem", I(7), R(2.9), "number 3"),
    ("rem", L(-9), I(4), "int64 -2"),
    ("rem", I(-2147483648), I(-1), "int32 -2147483648"),
    ("rem", R(-7.5), R(2), "number -3"),
    ("rem", S("17"), I(5), "number 3"),
    ("rem", I(100), L(7), "int64 14"),
    ("mod", I(-7), I(3), "int32 -1"),
    ("mod", I(7), I(-3), "int32 1"),
    ("mod", R(5.5), R(2), "number 1.50"),
    ("mod", R(-5.5), R(2), "number -1.50"),
    ("mod", I(-2147483648), I(-1), "int32 0"),
    ("mod", L(-10), I(3), "int64 -1"),
    ("mod", I(10), L(-4), "int64 2"),
    ("mod", R(7), R(0.5), "number 0"),
    ("mod", I(7), R(2.5), "number 2"),
    ("mod", S("-7"), I(3), "number -1"),
    ("mod", B(1), I(3), "number 1"),
    # compares ("cmp KIND"), the answer made a bool value
    # a bool variable counts as a double (the truncating real-bool pair is
    # the typed one's, below)
    ("cmp eq", R(0.7), B(1), "bool 0"),
    ("cmp eq", R(1), B(1), "bool 1"),
    ("cmp lt", R(0.5), B(1), "bool 1"),
    ("cmp eq", S("abc"), R(0), "bool 1"),
    ("cmp ne", S("abc"), I(0), "bool 0"),
    ("cmp eq", I(10), S("10.9"), "bool 1"),
    ("cmp eq", R(10), S("10.9"), "bool 0"),
    ("cmp lt", S("B"), S("a"), "bool 1"),
    ("cmp gt", S("ab"), S("a"), "bool 1"),
    ("cmp lt", S(""), S("a"), "bool 1"),
    ("cmp eq", L(5), I(5), "bool 1"),
    ("cmp lt", L(-1), I(0), "bool 1"),
    ("cmp gt", L(5000000000), I(2147483647), "bool 1"),
    ("cmp eq", L(4294967296), I(0), "bool 0"),
    ("cmp eq", R(1.000001), R(1), "bool 1"),
    ("cmp eq", R(1.0001), R(1), "bool 0"),
    ("cmp ge", R(1), R(1.000001), "bool 1"),
    ("cmp gt", R(1.000001), R(1), "bool 0"),
    ("cmp eq", B(1), S("true"), "bool 0"),
    ("cmp eq", B(0), S("0.3"), "bool 0"),
    ("cmp eq", B(0), S("0"), "bool 1"),
    ("cmp eq", U, U, "bool 1"),
    ("cmp eq", U, R(0), "bool 0"),
    ("cmp ne", U, R(0), "bool 1"),
    ("cmp lt", U, R(0), "bool 0"),
    ("cmp eq", N, N, "bool 0"),
    ("cmp ne", N, R(1), "bool 0"),
    ("cmp lt", N, R(1), "bool 0"),
    ("cmp eq", L(1), B(1), "bool 1"),
    ("cmp ne", L(1), B(1), "bool 0"),
]

# typed items straight from the instruction stream: (lines, expected);
# a typed int32 or real result converted to a value is a real, an int64
# one stays an int64
TYPED = [
    (["push.i 2147483647", "push.i 1", "add.i.i", "conv.i.v"], "number -2147483648"),
    (["push.l 2147483647", "push.i 1", "add.i.l", "conv.l.v"], "int64 2147483648"),
    (["push.i -7", "push.i 2", "div.i.i", "conv.i.v"], "number -3"),
    (["push.d 7.9", "push.d 2.5", "rem.d.d", "conv.d.v"], "number 3"),
    (["push.i -7", "push.i 3", "mod.i.i", "conv.i.v"], "number -1"),
    (["push.d 5.5", "push.i 2", "mod.i.d", "conv.d.v"], "number 1.50"),
    (["push.d 1.5", 'push.s "2.7"', "add.s.d", "conv.d.v"], "number 3.50"),
    (["push.i 1", 'push.s "41"', "add.s.i", "conv.i.v"], "number 42"),
    (["push.d 3.9", 'push.s "ab"', "mul.s.d", "conv.s.v"], "string ababab"),
    (['push.s "ab"', 'push.s "cd"', "add.s.s", "conv.s.v"], "string abcd"),
    (["push.l -9", "push.l 4", "rem.l.l", "conv.l.v"], "int64 -2"),
    (["push.l 5000000000", "push.i 3", "mul.i.l", "conv.l.v"], "int64 15000000000"),
    (["push.v VAR.big", "push.i 1", "sub.i.v"], "int64 4999999999"),
    (["push.i 10", "push.v VAR.big", "sub.v.i"], "int64 -4999999990"),
    (["push.d 10", 'push.s "+5"', "sub.s.d", "conv.d.v"], "number 5"),
    # conversions, negation and not
    (["push.d 0.5", "conv.d.b", "conv.b.v"], "bool 0"),
    (["push.d 0.51", "conv.d.b", "conv.b.v"], "bool 1"),
    (["push.i -1", "conv.i.b", "conv.b.v"], "bool 0"),
    (["push.d -2.7", "conv.d.i", "conv.i.v"], "number -2"),
    (["push.d 2.5", "conv.d.l", "conv.l.v"], "int64 2"),
    (["push.l 4294967297", "conv.l.i", "conv.i.v"], "number 1"),
    (['push.s "12abc"', "conv.s.i", "conv.i.v"], "number 12"),
    (['push.s "99999999999"', "conv.s.l", "conv.l.v"], "int64 2147483647"),
    (['push.s "-99999999999"', "conv.s.l", "conv.l.v"], "int64 -2147483648"),
    (['push.s "0.7"', "conv.s.b", "conv.b.v"], "bool 1"),
    (['push.s ".7"', "conv.s.b", "conv.b.v"], "bool 0"),
    (['push.s "TRUE"', "conv.s.b", "conv.b.v"], "bool 1"),
    (['push.s "-1"', "conv.s.b", "conv.b.v"], "bool 0"),
    (['push.s "2.9"', "conv.s.d", "conv.d.v"], "number 2.90"),
    (["push.d 5.9", "not.d", "conv.d.v"], "number -6"),
    (["push.l 5", "neg.l", "conv.l.v"], "int64 -5"),
    (["push.i 7", "neg.i", "conv.i.v"], "number -7"),
    (["push.v VAR.big", "neg.v"], "int64 -5000000000"),
    # the comparison epsilon: 0.1 + 0.2 == 0.3 within it, also after
    # math_set_epsilon(0), which keeps 1e-11; 1.0000000001 == 1 is then false
    (["push.d 0.1", "push.d 0.2", "add.d.d", "push.d 0.3", "cmp.d.d eq", "conv.b.v"], "bool 1"),
    (["push.d 0", "conv.d.v", "call.i math_set_epsilon, 1", "popz.v",
      "push.d 0.1", "push.d 0.2", "add.d.d", "push.d 0.3", "cmp.d.d eq", "conv.b.v"], "bool 1"),
    (["push.d 1.0000000001", "push.d 1", "cmp.d.d eq", "conv.b.v"], "bool 0"),
    (["push.d 1.000000000005", "push.d 1", "cmp.d.d le", "conv.b.v"], "bool 1"),
    # typed bool items: a real meets one by its difference truncated; a
    # text by its bool reading; an int64 not at all (only != holds)
    (["push.d 0.7", "push.b true", "cmp.b.d eq", "conv.b.v"], "bool 1"),
    (["push.d 1.5", "push.b true", "cmp.b.d eq", "conv.b.v"], "bool 1"),
    (["push.d 0.5", "push.b true", "cmp.b.d lt", "conv.b.v"], "bool 0"),
    (["push.b true", 'push.s "true"', "cmp.s.b eq", "conv.b.v"], "bool 1"),
    (["push.b false", 'push.s "0.3"', "cmp.s.b eq", "conv.b.v"], "bool 1"),
    (["push.l 1", "push.b true", "cmp.b.l eq", "conv.b.v"], "bool 0"),
    (["push.l 1", "push.b true", "cmp.b.l ne", "conv.b.v"], "bool 1"),
]

LOOP_START = 4  # the int32 divisor of the last loop counts down from here


def ops():
    return sorted({c[0] for c in CASES})


def instructions(op):
    """the instructions of a case's operator on two variables"""
    if op.startswith("cmp "):
        return ["cmp.v.v " + op[4:], "conv.b.v"]
    return ["%s.v.v" % op]


def script_name(op):
    return "scr_" + op.replace(" ", "_")


class Writer:
    def __init__(self, variant):
        self.v2 = variant == "v2"
        self.lines = []

    def out(self, *lines):
        self.lines += ["    " + line for line in lines]

    def var(self, name):
        return ("local.%s" if self.v2 else "self.%s") % name

    def read(self, name):
        return ("pushl.v %s" % name) if self.v2 else ("push.v self.%s" % name)

    def int32(self, x):
        if self.v2 and -32768 <= x <= 32767:
            return "pushi.e %d" % x
        return "push.i %d" % x

    def store(self, name, operand):
        kind, x = operand
        target = self.var(name)
        if kind == "R":
            self.out("push.d %r" % float(x), "pop.v.d " + target)
        elif kind == "I":
            # an int32 value: an int32 item plus a text "0" held in a
            # variable is a variable of kind int32
            self.out(self.int32(x), self.read("zero_text"), "add.v.i", "pop.v.v " + target)
        elif kind == "L":
            self.out("push.l %d" % x, "pop.v.l " + target)
        elif kind == "S":
            self.out('push.s "%s"' % x, "pop.v.s " + target)
        elif kind == "B":
            self.out("push.b %s" % ("true" if x else "false"), "pop.v.b " + target)
        elif kind == "U":
            self.out("push.i 0", "conv.i.v", self.read("empty_list"),
                     "call.i ds_list_find_value, 2", "pop.v.v " + target)
        else:
            self.out("push.d 0", "push.d 0", "div.d.d", "pop.v.d " + target)

    def say_result(self, label):
        # label + typeof(r) + " " + string(r)
        self.out('push.s "%s"' % label, "conv.s.v",
                 self.read("r"), "call.i typeof, 1", "add.v.v",
                 'push.s " "', "add.s.v",
                 self.read("r"), "call.i string, 1", "add.v.v",
                 "call.i show_debug_message, 1", "popz.v")


def label(case):
    op, a, b = case[:3]
    show = lambda o: o[0] if o[0] in "UN" else "%s(%s)" % (o[0], o[1])
    return "%s %s %s: " % (show(a), op, show(b))


def game(variant):
    w = Writer(variant)
    w.lines += [
        "; written by apart_arith_kinds_v1/make_game.py (%s)" % variant,
        '.game name="apart_arith_kinds_%s" width=64 height=64%s'
        % (variant, " major=2" if w.v2 else ""),
    ]
    if not w.v2:
        for op in ops():
            w.lines.append(".script %s args=2" % script_name(op))
            w.out("push.v arg.0", "push.v arg.1", *instructions(op))
            w.out("ret.v")
    w.lines += ["", ".object obj_main", ".event create"]
    if w.v2:
        w.lines.append(".local zero_text empty_list a b r big k q")
    w.out('push.s "0"', "pop.v.s " + w.var("zero_text"))
    w.out("call.i ds_list_create, 0", "pop.v.v " + w.var("empty_list"))
    w.out("push.l 5000000000", "pop.v.l " + w.var("big"))
    for case in CASES:
        op, a, b, _ = case
        w.store("a", a)
        w.store("b", b)
        if w.v2:
            w.out(w.read("a"), w.read("b"), *instructions(op))
            w.out("pop.v.v local.r")
        else:
            w.out("push.v self.b", "push.v self.a", "call.i %s, 2" % script_name(op),
                  "pop.v.v self.r")
        w.say_result(label(case))
    for n, (code, _) in enumerate(TYPED):
        w.out(*[line.replace("VAR.", w.var("")) for line in code])
        w.out("pop.v.v " + w.var("r"))
        w.say_result("typed %d: " % n)
    # a loop of int32 divisions, the divisor an int32 value counting down
    # to 0, the quotient printed each time: the divide-by-zero report comes
    # from the site that worked before
    w.store("k", I(LOOP_START))
    w.store("a", I(-100))
    w.lines.append("loop:")
    w.out(w.read("a"), w.read("k"), "div.v.v", "pop.v.v " + w.var("r"))
    w.say_result("loop: ")
    w.out(w.read("k"), w.int32(1), "sub.i.v", "pop.v.v " + w.var("k"), "b loop")
    w.lines += ["", ".room rm_main width=64 height=64", ".instance obj_main 0 0"]
    return "\n".join(w.lines) + "\n"


def loop_lines():
    lines, k = [], LOOP_START
    while k:
        q = int(-100 / k)
        lines.append("loop: int32 %d" % q)
        k -= 1
    return lines


def write_expected(variant, source):
    body = ["%s%s" % (label(c), c[3]) for c in CASES]
    body += ["typed %d: %s" % (n, t[1]) for n, t in enumerate(TYPED)]
    body += loop_lines()
    # the report names the line of the division in the loop
    line = last_line_of(source, "    div.v.v", HERE)
    report = fatal_report("Create Event", "obj_main", "DoDiv :: Divide by zero",
                          "pwl_Object_obj_main_Create_0", line, "    div.v.v")
    head = ["Attempting to set gamepadcount to 12", "Sound_Init()", "Wave_Init()"]
    folder = os.path.join(os.path.dirname(HERE), "apart_arith_kinds_%s" % variant)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "expected.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(head + body + report) + "\n")


if __name__ == "__main__":
    if len(sys.argv) == 3:
        write_game(sys.argv[2], game(sys.argv[1]))
    else:
        for v in ("v1", "v2"):
            write_expected(v, game(v))
