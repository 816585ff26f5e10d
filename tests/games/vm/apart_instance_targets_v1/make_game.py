#!/usr/bin/env python3
"""Writes apart_instance_targets_v1 and apart_instance_targets_v2: instance
variables written and read through self, other (inside a with over an
object), an object index, a constant instance id and an instance id held in
a local and converted to the int32 selector, on three instances of one
object; compound assignments on each of those targets, on array elements of
another instance and on int64 values (whose kind must stay int64, while an
int64 item stored with the value on top becomes a real); then, a
frame after one instance destroyed itself, a write by object index that
reaches only the live ones and a read of the destroyed instance's variable,
which ends the game with its report.

v1 writes the compound assignments on a selector held on the stack in the
dup form (the selector, and the index, copied with dup); v2, a version-2
game, pushes the selector again for the store and its constants are reals
where v1 has int32 items. Both print the same lines, worked out by hand from
the variable access rules: a read through an object index gives the first
live instance's variable, a write through it writes every live instance, a
read through a missing or destroyed instance id finds no instance and is
reported with "<undefined>" as the name of the index.

Run without arguments to rewrite both expected.txt files; the build runs it
with the variant and the output path.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import fatal_report, last_line_of, write_game  # noqa: E402

LIB = os.path.normpath(os.path.join(HERE, "..", "..", "lib"))
IDS = [100011, 100012, 100013]


class W:
    def __init__(self, variant):
        self.v2 = variant == "v2"
        self.lines = []
        self.n = 0

    def out(self, *lines):
        self.lines += ["    " + line for line in lines]

    def num(self, x):
        """a whole number as a value: an int32 item (v1) or a real (v2)"""
        if self.v2:
            self.out("push.d %d" % x, "conv.d.v")
        else:
            self.out("push.i %d" % x, "conv.i.v")

    def operand(self, x, short=False):
        """a whole number as the right operand of OP.?.v; short: an int32
        item in both, the short push in v2 (an int64 value stays int64
        only with an integer operand)"""
        if short:
            self.out(("pushi.e %d" if self.v2 else "push.i %d") % x)
            return "i"
        if self.v2:
            self.out("push.d %d" % x)
            return "d"
        self.out("push.i %d" % x)
        return "i"

    def say(self, label, push_value):
        push_value()
        self.out('push.s "%s"' % label, "conv.s.v", "call.i scr_say, 2", "popz.v")

    def kind(self, label, push_value):
        push_value()
        self.out('push.s "%s"' % label, "conv.s.v", "call.i scr_kind, 2", "popz.v")

    def sel(self):
        """the instance id in local t as the int32 selector"""
        self.out("push.v local.t", "conv.v.i")

    def set_t(self, ident):
        self.out("push.d %d" % ident, "pop.v.d local.t")

    def compound_on_t(self, name, op, x, index=None, short=False):
        """t.name[index] OP= x"""
        ref = "stack.%s%s" % (name, "" if index is None else "[]")
        if not self.v2:
            self.sel()
            if index is not None:
                self.out("push.i %d" % index, "dup.i 1")
            else:
                self.out("dup.i 0")
            self.out("push.v " + ref)
            t = self.operand(x, short)
            self.out("%s.%s.v" % (op, t), "pop.i.v " + ref)
        else:
            self.sel()
            if index is not None:
                self.out("push.i %d" % index)
            self.out("push.v " + ref)
            t = self.operand(x, short)
            self.out("%s.%s.v" % (op, t))
            self.sel()
            if index is not None:
                self.out("push.i %d" % index)
            self.out("pop.v.v " + ref)

    def read_t(self, name, index=None):
        def push():
            self.sel()
            if index is not None:
                self.out("push.i %d" % index)
            self.out("push.v stack.%s%s" % (name, "" if index is None else "[]"))
        return push

    def each(self, label, name):
        """prints name of each instance, read by an id held in t"""
        for ident in IDS:
            self.set_t(ident)
            self.say("%s %d.%s: " % (label, ident - 100000, name), self.read_t(name))


def game(variant):
    w = W(variant)
    w.lines += [
        "; written by apart_instance_targets_v1/make_game.py (%s)" % variant,
        '.game name="apart_instance_targets_%s" width=64 height=64%s'
        % (variant, " major=2" if w.v2 else ""),
        # the game is written into the build tree: its includes are named
        # by their place in the sources
        '.include "%s/say.inc"' % LIB,
        '.include "%s/say_kind.inc"' % LIB,
        "",
        ".object obj_unit",
        ".event create",
        # hp = (id - 100000) * 10
    ]
    w.out("push.v self.id")
    t = w.operand(100000)
    w.out("sub.%s.v" % t)
    t = w.operand(10)
    w.out("mul.%s.v" % t, "pop.v.v self.hp")
    w.lines += [".event step"]
    # the last unit destroys itself in the first step; obj_main's second
    # step comes after that frame ended
    w.out("push.v self.id", "push.i 100013", "cmp.i.v eq", "bf keep")
    w.out("call.i instance_destroy, 0", "popz.v")
    w.lines += ["keep:", "", ".object obj_main", ".event create"]
    w.num(1000)
    w.out("pop.v.v self.bonus")
    w.num(0)
    w.out("pop.v.v self.count")
    w.num(0)
    w.out("pop.v.v self.steps")
    w.each("start", "hp")
    # t.hp += 5 on a selector taken from the stack
    for ident in IDS:
        w.set_t(ident)
        w.compound_on_t("hp", "add", 5)
    # t.hp *= 2 in the value-last form: value, then the selector
    for ident in IDS:
        w.set_t(ident)
        w.read_t("hp")()
        t = w.operand(2)
        w.out("mul.%s.v" % t)
        w.sel()
        w.out("pop.v.v stack.hp")
    w.each("+5 *2", "hp")
    # a constant instance id
    w.out("push.v 100012.hp")
    t = w.operand(1)
    w.out("sub.%s.v" % t, "pop.v.v 100012.hp")
    w.say("100012.hp -= 1: ", lambda: w.out("push.v 100012.hp"))
    # with over the object: self is each unit, other is obj_main
    w.out("push.i obj_unit", "pushenv with_end")
    w.lines.append("with_start:")
    w.out("push.v self.hp", "push.v other.bonus", "add.v.v", "pop.v.v self.hp")
    w.out("push.v other.count")
    t = w.operand(1)
    w.out("add.%s.v" % t, "pop.v.v other.count")
    w.lines.append("with_end:")
    w.out("popenv with_start")
    w.say("other.count after the with: ", lambda: w.out("push.v self.count"))
    w.each("with", "hp")
    # self and other compounds
    w.out("push.v self.count")
    t = w.operand(10)
    w.out("mul.%s.v" % t, "pop.v.v self.count")
    w.out("push.i -1", "dup.i 0", "push.v stack.count")
    t = w.operand(4)
    w.out("sub.%s.v" % t, "pop.i.v stack.count")
    w.say("self.count: ", lambda: w.out("push.v self.count"))
    # array elements of another instance
    w.num(5)
    w.out("push.i 2", "pop.v.v 100011.arr[]")
    w.set_t(100011)
    w.compound_on_t("arr", "add", 3, index=2)
    w.compound_on_t("arr", "mul", 7, index=2)
    w.say("100011.arr[2]: ", lambda: w.out("push.i 2", "push.v 100011.arr[]"))
    w.say("t.arr[2]: ", w.read_t("arr", 2))
    # int64 values keep their kind through the stack-selector forms
    w.set_t(100012)
    w.out("push.l 4294967296")
    w.sel()
    w.out("pop.v.l stack.big")
    w.compound_on_t("big", "add", 1, short=True)
    w.compound_on_t("big", "mul", 2, short=True)
    w.kind("t.big: ", w.read_t("big"))
    w.kind("100012.big: ", lambda: w.out("push.v 100012.big"))
    # an int64 item stored with the value on top becomes a real
    w.sel()
    w.out("push.l 5000000001", "pop.i.l stack.big")
    w.kind("value-first int64: ", w.read_t("big"))
    # an object index: write every instance, read the first
    w.num(70)
    w.out("pop.v.v obj_unit.hp")
    w.out("push.v obj_unit.hp")
    t = w.operand(7)
    w.out("add.%s.v" % t, "pop.v.v obj_unit.hp")
    w.each("object index", "hp")
    w.say("obj_unit.hp: ", lambda: w.out("push.v obj_unit.hp"))
    w.lines += [".event step"]
    w.out("push.v self.steps")
    t = w.operand(1)
    w.out("add.%s.v" % t, "pop.v.v self.steps")
    w.out("push.v self.steps", "push.i 2", "cmp.i.v lt", "bt wait")
    w.say("units left: ", lambda: w.out("push.i obj_unit", "conv.i.v",
                                          "call.i instance_number, 1"))
    w.num(3)
    w.out("pop.v.v obj_unit.hp")
    for ident in IDS[:2]:
        w.set_t(ident)
        w.say("after destroy %d.hp: " % (ident - 100000), w.read_t("hp"))
    w.set_t(IDS[2])
    w.say("destroyed 13.hp: ", w.read_t("hp"))
    w.lines += ["wait:", "", ".room rm_main width=64 height=64"]
    w.lines += [".instance obj_unit 0 0 id=%d" % i for i in IDS]
    w.lines += [".instance obj_main 0 0 id=100020"]
    return "\n".join(w.lines) + "\n"


def expected(source):
    lines = []
    for i, hp in zip(range(11, 14), (110, 120, 130)):
        lines.append("start %d.hp: %d" % (i, hp))
    for i, hp in zip(range(11, 14), (230, 250, 270)):
        lines.append("+5 *2 %d.hp: %d" % (i, hp))
    lines.append("100012.hp -= 1: 249")
    lines.append("other.count after the with: 3")
    for i, hp in zip(range(11, 14), (1230, 1249, 1270)):
        lines.append("with %d.hp: %d" % (i, hp))
    lines.append("self.count: 26")
    lines.append("100011.arr[2]: 56")
    lines.append("t.arr[2]: 56")
    lines.append("t.big: int64 8589934594")
    lines.append("100012.big: int64 8589934594")
    lines.append("value-first int64: number 5000000001")
    for i in range(11, 14):
        lines.append("object index %d.hp: 77" % i)
    lines.append("obj_unit.hp: 77")
    banner = ["**********************************.", "Entering main loop.",
              "**********************************."]
    tail = ["units left: 2", "after destroy 11.hp: 3", "after destroy 12.hp: 3"]
    report = fatal_report(
        " Step Event0", "obj_main",
        "Unable to find any instance for object index '100013' name '<undefined>'",
        "pwl_Object_obj_main_Step_0", last_line_of(source, "    push.v stack.hp", HERE),
        "    push.v stack.hp")
    head = ["Attempting to set gamepadcount to 12", "Sound_Init()", "Wave_Init()"]
    return "\n".join(head + lines + banner + tail + report) + "\n"


if __name__ == "__main__":
    if len(sys.argv) == 3:
        write_game(sys.argv[2], game(sys.argv[1]))
    else:
        for v in ("v1", "v2"):
            folder = os.path.join(os.path.dirname(HERE), "apart_instance_targets_%s" % v)
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "expected.txt"), "w", encoding="utf-8") as f:
                f.write(expected(game(v)))
