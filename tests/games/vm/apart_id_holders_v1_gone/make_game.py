#!/usr/bin/env python3
"""Writes the apart_id_holders games: instance variables read and written
through a selector held in a local, converted to the int32 selector as
compiled code does (conv.v.i), whatever kind of value the local holds.

Three units (ids 100011-100013, object index 0) and obj_main (index 1,
hp 5); three probes (object index 2) made by instance_create (version 1;
version 2 has only instance_create_depth) are first read and compounded at
one site each in a loop of 200 turns, the selector cycling over a probe's
id, another's as an int64, their object index and self, while the first
probe is destroyed at turn 100. Then the local holds: an instance id as a real, as an int32 item stored
into it, as an int64, as an int64 2^32 above the id (the selector is its
low 32 bits), as a real with a fraction (truncated), as a text of digits
(read as an integer); true and false (1.0 and 0.0: the object indexes of
obj_main and of the units); -1 and -1.5 (self); -5 (the global object,
written and read back); -2 and -1 inside a with over the units (other is
obj_main, self each unit). Compound assignments (+=, *=, -=) on such
selectors, one on an object index, which reads the first unit and writes
every one. A unit made in between is reached through the id it returned
and through the object index. The first unit is then destroyed in the same
event: an object-index write reaches only the live units and an
object-index read gives the first live one.

Each game ends with a fatal report (-noerrors), one per ending:
  gone   the destroyed unit read through its held id;
  never  an id no instance ever had;
  noone  -4 held, read;
  all    -3 held, written (a store through "all" is refused).

Encodings: v1 whole numbers as int32 items, compound assignments with the
selector copied by dup, locals read with push.v; v2 (a version-2 game)
whole numbers as reals, the selector pushed again for the store, locals
read with the short local push. Every line was worked out by hand from the
variable access rules.

Run without arguments to rewrite the expected.txt files; the build runs it
with the variant (v1_gone, v2_noone, ...) and the output path.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import fatal_report, last_line_of, run_maker  # noqa: E402

LIB = os.path.normpath(os.path.join(HERE, "..", "..", "lib"))
ENDINGS = ("gone", "never", "noone", "all")


class W:
    def __init__(self, v2):
        self.v2 = v2
        self.lines = []

    def out(self, *lines):
        self.lines += ["    " + line for line in lines]

    def num(self, x):
        """a whole number as a value"""
        if self.v2:
            self.out("push.d %d" % x, "conv.d.v")
        else:
            self.out("push.i %d" % x, "conv.i.v")

    def operand(self, x):
        """a whole number as the right operand of OP.?.v"""
        self.out(("push.d %d" if self.v2 else "push.i %d") % x)
        return "d" if self.v2 else "i"

    def local(self, name):
        self.out(("pushl.v %s" if self.v2 else "push.v local.%s") % name)

    def sel(self, name="t"):
        """the selector held in a local, as the int32 selector"""
        self.local(name)
        self.out("conv.v.i")

    def hold(self, *push):
        """t = the item the given lines push (pop.v.<its type>)"""
        self.out(*push)

    def say(self, label, push_value):
        push_value()
        self.out('push.s "%s"' % label, "conv.s.v", "call.i scr_say, 2", "popz.v")

    def read(self, name="hp", holder="t"):
        def push():
            self.sel(holder)
            self.out("push.v stack.%s" % name)
        return push

    def store(self, name, x, holder="t"):
        """holder.name = x, the value beneath the selector"""
        self.num(x)
        self.sel(holder)
        self.out("pop.v.v stack.%s" % name)

    def compound(self, name, op, x, holder="t"):
        """holder.name OP= x"""
        ref = "stack." + name
        if not self.v2:
            self.sel(holder)
            self.out("dup.i 0", "push.v " + ref)
            t = self.operand(x)
            self.out("%s.%s.v" % (op, t), "pop.i.v " + ref)
        else:
            self.sel(holder)
            self.out("push.v " + ref)
            t = self.operand(x)
            self.out("%s.%s.v" % (op, t))
            self.sel(holder)
            self.out("pop.v.v " + ref)


def probe_loop(w):
    """Three probes made by instance_create, then one read site and one
    compound site in a loop of 200 turns whose selector cycles over a
    probe's id (a real), another's as an int64, the probes' object index
    and self; the first probe destroyed at turn 100 (the cycle takes the
    third instead, the object index the first live one)."""
    create = "call.i instance_create_depth, 4" if w.v2 else "call.i instance_create, 3"
    for name, hp in (("p1", 10), ("p2", 20), ("p3", 30)):
        w.num(2)
        for _ in range(3 if w.v2 else 2):
            w.num(0)
        w.out(create, "pop.v.v local.%s" % name)
        w.store("hp", hp, name)
    w.num(0)
    w.out("pop.v.v self.cnt")
    w.num(0)
    w.out("pop.v.v local.s")
    w.num(0)
    w.out("pop.v.v local.i")

    def test(var, kind, x, label):
        """branch to label unless local var KIND x"""
        w.local(var)
        t = w.operand(x)
        w.out("cmp.%s.v %s" % (t, kind), "bf " + label)
    w.lines.append("turn:")
    test("i", "lt", 200, "turns_end")
    test("i", "eq", 100, "kept")
    w.local("p1")
    w.out("call.i instance_destroy, 1", "popz.v")
    w.lines.append("kept:")
    w.local("i")
    t = w.operand(4)
    w.out("mod.%s.v" % t, "pop.v.v local.k")
    test("k", "eq", 0, "not0")
    test("i", "lt", 100, "late")
    w.local("p1")
    w.out("pop.v.v local.t", "b body")
    w.lines.append("late:")
    w.local("p3")
    w.out("pop.v.v local.t", "b body")
    w.lines.append("not0:")
    test("k", "eq", 1, "not1")
    w.local("p2")
    w.out("conv.v.l", "pop.v.l local.t", "b body")
    w.lines.append("not1:")
    test("k", "eq", 2, "not2")
    w.out("push.d 2", "pop.v.d local.t", "b body")
    w.lines.append("not2:")
    w.out("push.i -1", "pop.v.i local.t")
    w.lines.append("body:")
    w.compound("cnt", "add", 1)
    w.local("s")
    w.read()()
    w.out("add.v.v", "pop.v.v local.s")
    w.local("i")
    t = w.operand(1)
    w.out("add.%s.v" % t, "pop.v.v local.i", "b turn")
    w.lines.append("turns_end:")
    w.say("probe sum: ", lambda: w.local("s"))
    w.say("probe cnt 2: ", w.read("cnt", "p2"))
    w.say("probe cnt 3: ", w.read("cnt", "p3"))
    w.say("main cnt: ", lambda: w.out("push.v self.cnt"))
    w.out("push.d 2", "pop.v.d local.t")
    w.say("probes first hp: ", w.read())


def probe_expected():
    """the loop of probe_loop, modelled"""
    hp = {"p1": 10, "p2": 20, "p3": 30}
    cnt = {"p1": 0, "p2": 0, "p3": 0}
    live, main, total = ["p1", "p2", "p3"], 0, 0
    for i in range(200):
        if i == 100:
            live.remove("p1")
        k = i % 4
        if k == 3:
            main += 1
            total += 5
            continue
        if k == 2:
            value = cnt[live[0]] + 1
            for p in live:
                cnt[p] = value
            total += hp[live[0]]
            continue
        t = "p2" if k == 1 else ("p1" if i < 100 else "p3")
        cnt[t] += 1
        total += hp[t]
    return ["probe sum: %d" % total, "probe cnt 2: %d" % cnt["p2"],
            "probe cnt 3: %d" % cnt["p3"], "main cnt: %d" % main, "probes first hp: 20"]


HOLDERS = [  # label, the lines that set t, hp read through it
    ("real id", ["push.d 100012", "pop.v.d local.t"], 120),
    ("int32 id", ["push.i 100012", "pop.v.i local.t"], 120),
    ("int64 id", ["push.l 100012", "pop.v.l local.t"], 120),
    ("int64 id + 2^32", ["push.l %d" % (2**32 + 100012), "pop.v.l local.t"], 120),
    ("real id + 0.75", ["push.d 100012.75", "pop.v.d local.t"], 120),
    ("text id", ['push.s "100012"', "pop.v.s local.t"], 120),
    ("true", ["push.b true", "pop.v.b local.t"], 5),
    ("false", ["push.b false", "pop.v.b local.t"], 110),
    ("real 0.9", ["push.d 0.9", "pop.v.d local.t"], 110),
    ("int64 1", ["push.l 1", "pop.v.l local.t"], 5),
    ("self -1", ["push.d -1", "pop.v.d local.t"], 5),
    ("self -1.5", ["push.d -1.5", "pop.v.d local.t"], 5),
]


def game(variant):
    enc, ending = variant.split("_")
    w = W(enc == "v2")
    w.lines += [
        "; written by apart_id_holders_v1_gone/make_game.py (%s)" % variant,
        '.game name="apart_id_holders_%s" width=64 height=64%s'
        % (variant, " major=2" if w.v2 else ""),
        '.include "%s/say.inc"' % LIB,
        "",
        ".object obj_unit",
        ".event create",
    ]
    w.num(1)
    w.out("pop.v.v self.hp")
    w.lines += ["", ".object obj_main", ".event create", ".local t n p1 p2 p3 s i k"]
    w.num(5)
    w.out("pop.v.v self.hp")
    w.num(0)
    w.out("pop.v.v self.hits")
    probe_loop(w)
    for ident, hp in ((100011, 110), (100012, 120), (100013, 130)):
        w.num(hp)
        w.out("pop.v.v %d.hp" % ident)
    for label, setter, _ in HOLDERS:
        w.hold(*setter)
        w.say(label + ": ", w.read())
    # the global object held: written and read back through it
    w.hold("push.i -5", "pop.v.i local.t")
    w.store("gv", 900)
    w.compound("gv", "add", 1)
    w.say("global held: ", w.read("gv"))
    # inside a with over the units: -2 is obj_main, -1 each unit
    w.out("push.i obj_unit", "pushenv with_end")
    w.lines.append("with_start:")
    w.hold("push.d -2", "pop.v.d local.t")
    w.compound("hits", "add", 1)
    w.hold("push.l -1", "pop.v.l local.t")
    w.compound("hp", "add", 1000)
    w.lines.append("with_end:")
    w.out("popenv with_start")
    w.say("hits: ", lambda: w.out("push.v self.hits"))

    def each(label, ids):
        for ident in ids:
            w.hold("push.d %d" % ident, "pop.v.d local.t")
            w.say("%s %d: " % (label, ident - 100000), w.read())
    each("with", (100011, 100012, 100013))
    # compound assignments through held selectors of each kind
    w.hold("push.l 100011", "pop.v.l local.t")
    w.compound("hp", "add", 5)
    w.hold("push.d 100012.5", "pop.v.d local.t")
    w.compound("hp", "mul", 2)
    w.hold("push.b true", "pop.v.b local.t")
    w.compound("hp", "sub", 1)
    each("compound", (100011, 100012))
    w.say("main hp: ", lambda: w.out("push.v self.hp"))
    # an object index: the first unit read, every unit written
    w.hold("push.d 0", "pop.v.d local.t")
    w.compound("hp", "sub", 15)
    each("object index", (100011, 100012, 100013))
    # a unit made in between
    w.num(0)
    if w.v2:
        w.num(0)
    w.num(0)
    w.num(0)
    w.out("call.i instance_create_depth, 4" if w.v2 else "call.i instance_create, 3",
          "pop.v.v local.n")
    w.say("made hp: ", w.read("hp", "n"))
    w.hold("push.d 0", "pop.v.d local.t")
    w.say("first hp: ", w.read())
    w.store("hp", 7)
    w.say("made hp after the object write: ", w.read("hp", "n"))
    w.compound("hp", "add", 2, "n")
    w.say("made hp += 2: ", w.read("hp", "n"))
    each("object write", (100011, 100013))
    w.num(0)
    w.out("call.i instance_number, 1")
    w.say("units: ", lambda: None)
    # the first unit destroyed in this event
    w.num(100011)
    w.out("call.i instance_destroy, 1", "popz.v")
    w.num(100011)
    w.out("call.i instance_exists, 1")
    w.say("exists 11: ", lambda: None)
    w.hold("push.l 0", "pop.v.l local.t")
    w.store("hp", 20)
    w.hold("push.d 100012", "pop.v.d local.t")
    w.compound("hp", "add", 2)
    w.hold("push.i 0", "pop.v.i local.t")
    w.say("first live hp: ", w.read())
    each("live", (100012, 100013))
    w.say("made hp: ", w.read("hp", "n"))
    if ending == "gone":
        w.hold("push.d 100011", "pop.v.d local.t")
        w.say("never printed: ", w.read())
    elif ending == "never":
        w.hold("push.l 100999", "pop.v.l local.t")
        w.say("never printed: ", w.read())
    elif ending == "noone":
        w.hold("push.i -4", "pop.v.i local.t")
        w.say("never printed: ", w.read())
    else:
        w.hold("push.d -3", "pop.v.d local.t")
        w.store("hp", 1)
    # object index 2, declared after obj_main
    w.lines += ["", ".object obj_probe", ".event create"]
    w.num(3)
    w.out("pop.v.v self.hp")
    w.num(0)
    w.out("pop.v.v self.cnt")
    w.lines += ["", ".room rm_main width=64 height=64"]
    w.lines += [".instance obj_unit 0 0 id=%d" % i for i in (100011, 100012, 100013)]
    w.lines += [".instance obj_main 0 0 id=100020"]
    return "\n".join(w.lines) + "\n"


def expected(variant, source):
    ending = variant.split("_")[1]
    lines = probe_expected()
    lines += ["%s: %d" % (label, hp) for label, _, hp in HOLDERS]
    lines += [
        "global held: 901",
        "hits: 3",
        "with 11: 1110", "with 12: 1120", "with 13: 1130",
        "compound 11: 1115", "compound 12: 2240", "main hp: 4",
        "object index 11: 1100", "object index 12: 1100", "object index 13: 1100",
        "made hp: 1",
        "first hp: 1100",
        "made hp after the object write: 7",
        "made hp += 2: 9",
        "object write 11: 7", "object write 13: 7",
        "units: 4",
        "exists 11: 0",
        "first live hp: 22",
        "live 12: 22", "live 13: 20",
        "made hp: 20",
    ]
    if ending == "all":
        text = "    pop.v.v stack.hp"
        # the variable is named by the selector as its scope, which names
        # nothing for -3
        message = ("Pop :: Execution Error - Variable references invalid object (-3)"
                   ".<unknown variable>")
    else:
        text = "    push.v stack.hp"
        target = {"gone": 100011, "never": 100999, "noone": -4}[ending]
        message = ("Unable to find any instance for object index '%d' name '<undefined>'"
                   % target)
    report = fatal_report("Create Event", "obj_main", message,
                          "pwl_Object_obj_main_Create_0",
                          last_line_of(source, text, HERE), text)
    head = ["Attempting to set gamepadcount to 12", "Sound_Init()", "Wave_Init()"]
    return "\n".join(head + lines + report) + "\n"


VARIANTS = ["%s_%s" % (e, end) for end in ENDINGS for e in ("v1", "v2")]

if __name__ == "__main__":
    run_maker(sys.argv, HERE, "apart_id_holders", VARIANTS, game, lambda v: expected(v, game(v)))
