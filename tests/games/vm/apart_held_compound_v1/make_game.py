#!/usr/bin/env python3
"""Writes apart_held_compound_v1 and _v2 (no object model): instance
variables reached through an id held in a local, and one-character texts
compared with one-character constants.

Two units (ids 100011 and 100012) and obj_main (100020). The local holds a
unit's id as a real, as an int32 item stored into it (the local then holds
a real) or as an int64; the variable holds a real, an int64 or a bool.
Compound assignments (+= -= *= /=) with right operands of each typed kind
(int32, real, int64 items and values) give the kind and value the
arithmetic rules give: an int64 stays an int64 with an integer operand
(its division truncates, its sum wraps), a real operand makes a real, a
bool counts as a real. Then one hot site in a loop whose held id moves
between the units and obj_main itself, obj_main's own variable read back
through self after each write.

A text of one- and two-byte characters read by string_char_at at positions
0 to 6 (0 counts as 1, 6 is past the end: the empty text) is compared with
"x", "Z" and "é" by every typed compare kind, the constant on either side:
texts order bytewise, unsigned, a prefix first. Each answer is kept in a
local and, in a second loop, branched on.

Encodings: v1 compound assignments with the selector copied by dup, the
local read with push.v, the constant a string item (cmp.s.v / cmp.v.s);
v2 (a version-2 game) the selector pushed again for the store, the local
read with the short local push, the constant made a value (cmp.v.v).

Run without arguments to rewrite the expected.txt files; the build runs it
with the variant and the output path.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import expected_text, run_maker  # noqa: E402

LIB = os.path.normpath(os.path.join(HERE, "..", "..", "lib"))
INT64_MAX = 2**63 - 1


class W:
    def __init__(self, v2):
        self.v2 = v2
        self.lines = []
        self.labels = 0

    def out(self, *lines):
        self.lines += ["    " + line for line in lines]

    def label(self):
        self.labels += 1
        return "L%d" % self.labels

    def put(self, label):
        self.lines.append(label + ":")

    def local(self, name):
        self.out(("pushl.v %s" if self.v2 else "push.v local.%s") % name)

    def sel(self):
        """the id held in local a, as the int32 selector"""
        self.local("a")
        self.out("conv.v.i")

    def hold(self, ident, kind):
        """a = ident, stored from an item of the kind"""
        push, t = {"real": ("push.d", "d"), "int32": ("push.i", "i"),
                   "int64": ("push.l", "l")}[kind]
        self.out("%s %d" % (push, ident), "pop.v.%s local.a" % t)

    def typed(self, kind, x):
        """pushes x as an item of kind (i d l b, or v: a real value, V: an
        int64 value); returns the operand's type suffix"""
        if kind == "b":
            self.out("push.b %s" % ("true" if x else "false"))
        elif kind == "v":
            self.out("push.d %r" % float(x), "conv.d.v")
        elif kind == "V":
            self.out("push.l %d" % x, "conv.l.v")
        else:
            self.out("push.%s %s" % (kind, repr(float(x)) if kind == "d" else int(x)))
        return "v" if kind in "vV" else kind

    def store(self, name, kind, x):
        """a.name = x, an item of kind stored beneath the selector"""
        t = self.typed(kind, x)
        self.sel()
        self.out("pop.v.%s stack.%s" % (t, name))

    def compound(self, name, op, kind, x):
        """a.name OP= x"""
        ref = "stack." + name
        if not self.v2:
            self.sel()
            self.out("dup.i 0", "push.v " + ref)
            t = self.typed(kind, x)
            self.out("%s.%s.v" % (op, t), "pop.i.v " + ref)
        else:
            self.sel()
            self.out("push.v " + ref)
            t = self.typed(kind, x)
            self.out("%s.%s.v" % (op, t))
            self.sel()
            self.out("pop.v.v " + ref)

    def say(self, label, push_value):
        push_value()
        self.out('push.s "%s"' % label, "conv.s.v", "call.i scr_say, 2", "popz.v")

    def kind_and_text(self, push_value):
        """typeof(v) + " " + string(v) of the value push_value pushes"""
        push_value()
        self.out("call.i typeof, 1")
        self.out('push.s " "', "conv.s.v", "add.v.v")
        push_value()
        self.out("call.i string, 1", "add.v.v")

    def if_local(self, var, kind, x, false_label):
        self.local(var)
        t = self.typed("d" if self.v2 else "i", x)
        self.out("cmp.%s.v %s" % (t, kind), "bf " + false_label)

    def inc(self, var, x=1):
        self.local(var)
        t = self.typed("d" if self.v2 else "i", x)
        self.out("add.%s.v" % t, "pop.v.v local.%s" % var)


# (held as, variable, its start (kind, value), op, operand (kind, value),
#  typeof and text of the result): worked out by the arithmetic rules
CASES = [
    ("real", "real", ("d", 7.5), "add", ("i", 2), "number 9.50"),
    ("int32", "real", ("d", 7.5), "sub", ("d", 0.25), "number 7.25"),
    ("int64", "real", ("d", 7), "mul", ("l", 3), "number 21"),
    ("real", "real", ("d", 7), "div", ("i", 2), "number 3.50"),
    ("int32", "real", ("d", 1), "div", ("i", 0), "number inf"),
    ("int64", "real", ("d", 7.5), "add", ("v", 1), "number 8.50"),
    ("real", "int64", ("l", 7), "add", ("i", 2), "int64 9"),
    ("int32", "int64", ("l", 7), "add", ("d", 2), "number 9"),
    ("int64", "int64", ("l", 7), "sub", ("l", 10), "int64 -3"),
    ("real", "int64", ("l", 7), "mul", ("i", 3), "int64 21"),
    ("int32", "int64", ("l", 7), "div", ("i", 2), "int64 3"),
    ("int64", "int64", ("l", -7), "div", ("l", 2), "int64 -3"),
    ("real", "int64", ("l", 7), "div", ("d", 2), "number 3.50"),
    ("int32", "int64", ("l", 7), "div", ("v", 2), "number 3.50"),
    ("int64", "int64", ("l", 7), "add", ("V", 1), "int64 8"),
    ("real", "int64", ("l", INT64_MAX), "add", ("i", 1), "int64 -9223372036854775808"),
    ("int32", "int64", ("l", 5), "sub", ("V", 5), "int64 0"),
    ("int64", "bool", ("b", True), "add", ("i", 1), "number 2"),
    ("real", "bool", ("b", True), "mul", ("d", 2.5), "number 2.50"),
    ("int32", "bool", ("b", False), "sub", ("l", 1), "number -1"),
    ("int64", "bool", ("b", True), "div", ("i", 4), "number 0.25"),
    ("real", "bool", ("b", True), "add", ("V", 2), "number 3"),
]
UNITS = (100011, 100012)


def compounds(w):
    for n, (held, _, start, op, (kind, x), _) in enumerate(CASES):
        ident = UNITS[n % 2]
        w.hold(ident, held)
        w.store("val", *start)
        w.compound("val", op, kind, x)
        # read back through the other way of holding the id, and through
        # the constant id
        w.hold(ident, "int64" if held != "int64" else "real")
        w.say("case %d: " % n, lambda: w.kind_and_text(lambda: (w.sel(), w.out("push.v stack.val"))))
        w.say("case %d by id: " % n,
              lambda: w.out("push.v %d.val" % ident, "call.i typeof, 1"))


def compounds_expected():
    lines = []
    for n, case in enumerate(CASES):
        lines.append("case %d: %s" % (n, case[5]))
        lines.append("case %d by id: %s" % (n, case[5].split()[0]))
    return lines


TURNS = 40
SELF = 100020


def hot_loop(w):
    """one site of += and one of /= in a loop; the held id cycles over
    unit 1 as a real, unit 2 as an int64, unit 1 stored from an int32 item
    and obj_main's own id as a real; obj_main's n read back through self
    after each turn"""
    for ident, n, q in ((100011, ("l", 0), ("l", 3 * 2**20 + 5)),
                        (100012, ("d", 0.5), ("d", 1024)),
                        (SELF, ("b", False), ("d", 5120))):
        w.hold(ident, "real")
        w.store("n", *n)
        w.store("q", *q)
    w.out("push.d 0", "pop.v.d local.s", "push.d 0", "pop.v.d local.i")
    top, end, body = w.label(), w.label(), w.label()
    w.put(top)
    w.if_local("i", "lt", TURNS, end)
    w.local("i")
    t = w.typed("d" if w.v2 else "i", 4)
    w.out("mod.%s.v" % t, "pop.v.v local.k")
    for k, (ident, held) in enumerate(((100011, "real"), (100012, "int64"),
                                       (100011, "int32"), (SELF, "real"))):
        skip = w.label()
        w.if_local("k", "eq", k, skip)
        w.hold(ident, held)
        w.out("b " + body)
        w.put(skip)
    w.put(body)
    w.compound("n", "add", "i", 1)
    w.compound("q", "div", "i", 2)
    w.local("s")
    w.out("push.v self.n", "add.v.v", "pop.v.v local.s")
    w.inc("i")
    w.out("b " + top)
    w.put(end)
    w.say("loop self sum: ", lambda: w.local("s"))
    for ident in (100011, 100012, SELF):
        w.say("loop %d n: " % ident,
              lambda: w.kind_and_text(lambda: w.out("push.v %d.n" % ident)))
        w.say("loop %d q: " % ident,
              lambda: w.kind_and_text(lambda: w.out("push.v %d.q" % ident)))


def hot_loop_expected():
    n = {100011: 0, 100012: 0.5, SELF: 0}
    q = {100011: 3 * 2**20 + 5, 100012: 1024.0, SELF: 5120.0}
    order = (100011, 100012, 100011, SELF)
    s = 0
    for i in range(TURNS):
        t = order[i % 4]
        n[t] += 1
        q[t] = q[t] // 2 if t == 100011 else q[t] / 2  # int64 truncates
        s += n[SELF]
    return ["loop self sum: %d" % s,
            "loop 100011 n: int64 %d" % n[100011], "loop 100011 q: int64 %d" % q[100011],
            "loop 100012 n: number %.2f" % n[100012], "loop 100012 q: number %d" % q[100012],
            "loop 100020 n: number %d" % n[SELF], "loop 100020 q: number %d" % q[SELF]]


TEXT = ("aZ", "é-x")  # joined at run time
CONSTS = ("x", "Z", "é")
KINDS = ("lt", "le", "eq", "ne", "ge", "gt")
POSITIONS = range(0, 7)


def char_compares(w):
    w.out('push.s "%s"' % TEXT[0], "conv.s.v", 'push.s "%s"' % TEXT[1], "conv.s.v",
          "add.v.v", "pop.v.v local.t")

    def const(c):
        w.out('push.s "%s"' % c)
        if w.v2:
            w.out("conv.s.v")
        return "v" if w.v2 else "s"

    def char():
        w.local("i")
        w.local("t")
        w.out("call.i string_char_at, 2")

    for c in CONSTS:
        for side in ("right", "left"):
            # kept: s = s + string(r) for every kind, then a space
            w.out('push.s ""', "conv.s.v", "pop.v.v local.s", "push.d 0", "pop.v.d local.i")
            top, end = w.label(), w.label()
            w.put(top)
            w.if_local("i", "le", POSITIONS[-1], end)
            for kind in KINDS:
                if side == "right":
                    char()
                    t = const(c)
                    w.out("cmp.%s.v %s" % (t, kind))
                else:
                    t = const(c)
                    char()
                    w.out("cmp.v.%s %s" % (t, kind))
                w.out("pop.v.b local.r")
                w.local("s")
                w.local("r")
                w.out("call.i string, 1", "add.v.v", "pop.v.v local.s")
            w.local("s")
            w.out('push.s " "', "conv.s.v", "add.v.v", "pop.v.v local.s")
            w.inc("i")
            w.out("b " + top)
            w.put(end)
            w.say("%s on the %s: " % (c, side), lambda: w.local("s"))
    # branched on: how many positions give true, each kind, both sides
    for c in CONSTS:
        for kind in KINDS:
            w.out("push.d 0", "pop.v.d local.r", "push.d 0", "pop.v.d local.k",
                  "push.d 0", "pop.v.d local.i")
            top, end = w.label(), w.label()
            w.put(top)
            w.if_local("i", "le", POSITIONS[-1], end)
            no = w.label()
            char()
            t = const(c)
            w.out("cmp.%s.v %s" % (t, kind), "bf " + no)
            w.inc("r")
            w.put(no)
            no = w.label()
            t = const(c)
            char()
            w.out("cmp.v.%s %s" % (t, kind), "bt " + no)
            w.inc("k")
            w.put(no)
            w.inc("i")
            w.out("b " + top)
            w.put(end)
            w.say("branch %s %s: " % (c, kind), lambda: (
                w.local("r"), w.out("call.i string, 1", 'push.s " "', "conv.s.v", "add.v.v"),
                w.local("k"), w.out("call.i string, 1", "add.v.v")))


def cmp_bytes(a, b):
    a, b = a.encode(), b.encode()
    return (a > b) - (a < b)


def holds(kind, d):
    return {"lt": d < 0, "le": d <= 0, "eq": d == 0, "ne": d != 0,
            "ge": d >= 0, "gt": d > 0}[kind]


def char_expected():
    text = "".join(TEXT)

    def char_at(i):
        i = max(i, 1)
        return text[i - 1] if i <= len(text) else ""
    lines = []
    for c in CONSTS:
        for side in ("right", "left"):
            words = []
            for i in POSITIONS:
                d = cmp_bytes(char_at(i), c) if side == "right" else cmp_bytes(c, char_at(i))
                words.append("".join("1" if holds(k, d) else "0" for k in KINDS))
            lines.append("%s on the %s: %s " % (c, side, " ".join(words)))
    for c in CONSTS:
        for kind in KINDS:
            right = sum(holds(kind, cmp_bytes(char_at(i), c)) for i in POSITIONS)
            # counted when "c KIND char" is false
            left = sum(not holds(kind, cmp_bytes(c, char_at(i))) for i in POSITIONS)
            lines.append("branch %s %s: %d %d" % (c, kind, right, left))
    return lines


def game(variant):
    w = W(variant == "v2")
    w.lines += [
        "; written by apart_held_compound_v1/make_game.py (%s)" % variant,
        '.game name="apart_held_compound_%s" width=64 height=64%s'
        % (variant, " major=2" if w.v2 else ""),
        '.include "%s/say.inc"' % LIB,
        "",
        ".object obj_unit",
        ".event create",
        "    push.d 0",
        "    pop.v.d self.val",
        "",
        ".object obj_main",
        ".event create",
        ".local a s i k r t",
    ]
    compounds(w)
    hot_loop(w)
    char_compares(w)
    w.out("call.i game_end, 0", "popz.v")
    w.lines += ["", ".room rm_main width=64 height=64"]
    w.lines += [".instance obj_unit 0 0 id=%d" % i for i in UNITS]
    w.lines += [".instance obj_main 0 0 id=%d" % SELF]
    return "\n".join(w.lines) + "\n"


def expected(_variant):
    return expected_text(compounds_expected() + hot_loop_expected() + char_expected())


if __name__ == "__main__":
    run_maker(sys.argv, HERE, "apart_held_compound", ("v1", "v2"), game, expected)
