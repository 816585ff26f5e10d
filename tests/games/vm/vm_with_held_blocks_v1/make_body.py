#!/usr/bin/env python3
"""Writes ../../lib/vm_with_held_blocks_body.inc, the body both
vm_with_held_blocks games include: the same with-block scenarios in two
encodings a compiler may emit, one after the other, each printing the same
lines.

  held: compound assignments in their dup form (the selector, and the index,
        copied by dup and stored with the value on top); with-targets pushed
        as constants.
  plain: every read and every write computes its selector again (the value
        stored from beneath its reference); with-targets held in a local.

Run it after changing the scenarios: python3 make_body.py
"""
import os

here = os.path.dirname(os.path.abspath(__file__))
out = []
label_no = [0]


def emit(*lines):
    out.extend("    " + l if not l.endswith(":") else l for l in lines)


def fresh(stem):
    label_no[0] += 1
    return f"{stem}_{label_no[0]}"


def sel_local(name):
    # An instance id held in a local of the running code entry.
    return [f"push.v local.{name}", "conv.v.i"]


def sel_arg(n):
    return [f"push.v arg.{n}", "conv.v.i"]


def compound(enc, sel, var, rhs, op="add", index=None):
    """sel.var[index] op= rhs, in the encoding's form. rhs pushes one
    variable item."""
    idx = [] if index is None else [f"pushi.e {index}"]
    ref = f"stack.{var}" + ("" if index is None else "[]")
    if enc == "held":
        emit(*sel, *idx, f"dup.i {0 if index is None else 1}", f"push.v {ref}", *rhs,
             f"{op}.v.v", f"pop.i.v {ref}")
    else:
        emit(*sel, *idx, f"push.v {ref}", *rhs, f"{op}.v.v", *sel, *idx, f"pop.v.v {ref}")


def read(sel, var, index=None):
    idx = [] if index is None else [f"pushi.e {index}"]
    emit(*sel, *idx, f"push.v stack.{var}" + ("" if index is None else "[]"))


def say(text):
    # Prints text followed by the variable item on top of the stack.
    emit(f'push.s "{text}"', "conv.s.v", "call.i scr_say, 2", "popz.v")


def with_block(enc, target, body, held_name="wt"):
    """with (target) { body(end_label) }. target: an int constant. The held
    encoding pushes it directly, the plain one through a local."""
    start, end = fresh("ws"), fresh("we")
    if enc == "held":
        emit(f"push.i {target}")
    else:
        emit(f"push.i {target}", "conv.i.v", f"pop.v.v local.{held_name}", *sel_local(held_name))
    emit(f"pushenv {end}")
    emit(f"{start}:")
    body(end)
    emit(f"{end}:")
    emit(f"popenv {start}")


def one(n):
    return [f"pushi.e {n}", "conv.i.v"]


def scenarios(enc):
    # 1. Inside with(obj_b), a held obj_a id p: p.v += w; w = p.v; p.arr[1] += w
    emit("push.i 100002", "conv.i.v", "pop.v.v local.p")
    def b1(end):
        compound(enc, sel_local("p"), "v", ["push.v self.w"])
        read(sel_local("p"), "v")
        emit("pop.v.v self.w")
        compound(enc, sel_local("p"), "arr", ["push.v self.w"], index=1)
    with_block(enc, "obj_b", b1)
    read(sel_local("p"), "v")
    say("held p.v after with(obj_b): ")
    read(sel_local("p"), "arr", 1)
    say("held p.arr[1]: ")
    read(["push.i 100004"], "w")
    say("b 100004 w: ")
    read(["push.i 100005"], "w")
    say("b 100005 w: ")

    # 2. Nested: with(obj_a) { o = id; with(obj_b) { o.v += w; t.c += 1 } }
    emit("push.v self.id", "pop.v.v local.t")
    def a2(end):
        emit("push.v self.id", "pop.v.v local.o")
        def b2(end2):
            compound(enc, sel_local("o"), "v", ["push.v self.w"])
            compound(enc, sel_local("t"), "c", one(1))
            # other inside the inner block is the obj_a instance
            compound(enc, ["pushi.e -2"], "k", one(1))
        with_block(enc, "obj_b", b2, held_name="wt2")
    with_block(enc, "obj_a", a2)
    read(sel_local("t"), "c")
    say("nested visits: ")
    for i in (100001, 100002, 100003):
        read([f"push.i {i}"], "v")
        say(f"a {i} v: ")
        read([f"push.i {i}"], "k")
        say(f"a {i} k: ")

    # 3. Visiting order: seq = seq * 10 + (id - 100000), through held t.
    for target, name in (("obj_a", "obj_a"), ("obj_b", "obj_b"), ("obj_c", "obj_c"),
                         ("all", "all"), ("self", "self"), ("noone", "noone"),
                         ("100999", "a missing id"), ("40", "a missing object"),
                         ("100003", "an id")):
        emit(*one(0), *sel_local("t"), "pop.v.v stack.seq")
        def b3(end):
            compound(enc, sel_local("t"), "seq", one(10), op="mul")
            compound(enc, sel_local("t"), "seq", ["push.v self.id", "push.i 100000", "sub.i.v"])
        with_block(enc, target, b3)
        read(sel_local("t"), "seq")
        say(f"with {name} order: ")
        emit("push.v self.id")
        say("self after it: ")

    # 4. other: inside with(obj_c), with(other) is the controller again.
    def b4(end):
        def inner(end2):
            compound(enc, sel_local("t"), "c", one(100))
            emit("push.v other.id")
            say("with other: other is ")
            emit("push.v self.id")
            say("with other: self is ")
        with_block(enc, "other", inner, held_name="wt2")
        emit("push.v self.id")
        say("back in with obj_c: self is ")
        emit("push.v other.id")
        say("back in with obj_c: other is ")
    with_block(enc, "obj_c", b4)
    read(sel_local("t"), "c")
    say("counter after with other: ")

    # 5. Breaks: out of a with over three (array form), two (one more) and
    # one instance, each after its first visit, then after its second.
    for target in ("obj_a", "obj_b", "obj_c"):
        for after in (1, 2):
            emit(*one(0), *sel_local("t"), "pop.v.v stack.seq")
            done = fresh("brk")
            def b5(end, done=done, after=after):
                compound(enc, sel_local("t"), "seq", one(10), op="mul")
                compound(enc, sel_local("t"), "seq", ["push.v self.id", "push.i 100000", "sub.i.v"])
                emit(f"push.i {after}", "conv.i.v")
                read(sel_local("t"), "seq")
                emit("call.i scr_digits, 2", "conv.v.b", "bf " + end,
                     "popenv exit", f"b {done}")
            with_block(enc, target, b5)
            emit(f"{done}:")
            read(sel_local("t"), "seq")
            say(f"break out of {target} after {after}: ")
            emit("push.v self.id")
            say("self after the break: ")
            emit("push.v other.id")
            say("other after the break: ")
    # a break out of the inner of two nested blocks keeps the outer going
    emit(*one(0), *sel_local("t"), "pop.v.v stack.seq")
    def a5(end):
        inner_done = fresh("ibrk")
        def b5i(end2):
            compound(enc, sel_local("t"), "seq", one(10), op="mul")
            compound(enc, sel_local("t"), "seq", ["push.v self.id", "push.i 100000", "sub.i.v"])
            emit("popenv exit", f"b {inner_done}")
        with_block(enc, "obj_b", b5i, held_name="wt2")
        emit(f"{inner_done}:")
        compound(enc, sel_local("t"), "seq", one(10), op="mul")
        compound(enc, sel_local("t"), "seq", ["push.v self.id", "push.i 100000", "sub.i.v"])
    with_block(enc, "obj_a", a5)
    read(sel_local("t"), "seq")
    say("inner break, outer goes on: ")

    # 6. A script called inside a with, using with itself; the id it adds
    # to is held in its argument.
    emit(*one(0), *sel_local("t"), "pop.v.v stack.c")
    def a6(end):
        emit("push.v self.id", "push.v local.t", f"call.i scr_{enc}_tally, 2")
        emit("pop.v.v self.k")
    with_block(enc, "obj_a", a6)
    read(sel_local("t"), "c")
    say("tally from scripts: ")
    for i in (100001, 100002, 100003):
        read([f"push.i {i}"], "k")
        say(f"a {i} tally result: ")
    emit("push.v self.id")
    say("self after the scripts: ")

    # 7. Recursion from inside with-blocks, with a return from inside one.
    emit(*one(0), *sel_local("t"), "pop.v.v stack.d")
    emit(*one(3), "push.v local.t", f"call.i scr_{enc}_rec, 2")
    say("recursion result: ")
    read(sel_local("t"), "d")
    say("recursion visits: ")
    emit(*one(3), "push.v local.t", f"call.i scr_{enc}_find, 2")
    say("return from inside with: ")
    emit("push.v self.id")
    say("self after the returns: ")

    # 8. An object index held in a local: reads take the object's first
    # instance, writes go to every instance.
    emit("push.i obj_b", "conv.i.v", "pop.v.v local.g")
    def a8(end):
        compound(enc, sel_local("g"), "w", one(1))
    with_block(enc, "obj_a", a8)
    for i in (100004, 100005):
        read([f"push.i {i}"], "w")
        say(f"b {i} w after held object writes: ")


def scripts(enc):
    # scr_tally(t, caller): with (obj_b) { t.c += 1; caller.k... } returns
    # the sum of other.id - 100000 + w over the visits.
    out.append(f".script scr_{enc}_tally args=2")
    emit(*one(0), "pop.v.v local.s")
    def b(end):
        compound(enc, sel_arg(0), "c", one(1))
        # other is the caller's self, the same instance as argument 1
        emit("push.v local.s", "push.v other.id", "push.v arg.1", "sub.v.v", "add.v.v",
             "push.v self.w", "add.v.v", "push.v arg.1", "push.i 100000", "sub.i.v", "add.v.v",
             "pop.v.v local.s")
    with_block(enc, "obj_b", b)
    emit("push.v local.s", "ret.v")

    # scr_rec(t, k): if k <= 0 return 0; s = k; with (obj_b) { t.d += 1;
    # s += scr_rec(t, k - 1) } return s
    out.append(f".script scr_{enc}_rec args=2")
    emit("push.v arg.1", *one(0), "cmp.v.v gt", "bt go")
    emit(*one(0), "ret.v")
    emit("go:")
    emit("push.v arg.1", "pop.v.v local.s")
    def r(end):
        compound(enc, sel_arg(0), "d", one(1))
        emit("push.v local.s", "push.v arg.1", *one(1), "sub.v.v", "push.v arg.0",
             f"call.i scr_{enc}_rec, 2", "add.v.v", "pop.v.v local.s")
    with_block(enc, "obj_b", r)
    emit("push.v local.s", "ret.v")

    # scr_find(t, k): with (obj_a) { t.d += 1; if id == 100002 return k * id
    # from inside the block } return -1
    out.append(f".script scr_{enc}_find args=2")
    def f(end):
        compound(enc, sel_arg(0), "d", one(1))
        emit("push.v self.id", "push.i 100002", "cmp.i.v eq", "bf " + end,
             "popenv exit", "push.v arg.1", "push.v self.id", "mul.v.v", "ret.v")
    with_block(enc, "obj_a", f)
    emit(*one(-1), "ret.v")


def main():
    out.append("; Written by vm/vm_with_held_blocks_v1/make_body.py: edit that, not this.")
    out.append("")
    out.append("; scr_digits(n, k): whether n has at least k digits (n > 0)")
    out.append(".script scr_digits args=2")
    emit("push.v arg.0", "push.v arg.1", *one(1), "sub.v.v", "push.d 10", "conv.d.v",
         "call.i power, 2", "cmp.v.v ge", "conv.b.v", "ret.v")
    for enc in ("held", "plain"):
        scripts(enc)
    out.append("")
    out.append(".object obj_a")
    out.append(".event create")
    emit("push.v self.id", "push.i 100000", "sub.i.v", "push.d 10", "mul.d.v", "pop.v.v self.v")
    for i in range(3):
        emit(*one(0), f"pushi.e {i}", "pop.v.v self.arr[]")
    emit(*one(0), "pop.v.v self.k")
    out.append(".object obj_b")
    out.append(".event create")
    emit("push.v self.id", "push.i 100000", "sub.i.v", "pop.v.v self.w")
    out.append(".object obj_c")
    out.append(".object obj_ctl")
    out.append(".event create")
    for v in ("c", "seq", "d"):
        emit(*one(0), f"pop.v.v self.{v}")
    out.append(".event step")
    for enc in ("held", "plain"):
        emit(f'push.s "-- {enc} encoding"', "conv.s.v", "call.i show_debug_message, 1", "popz.v")
        emit("call.i scr_reset, 0", "popz.v")
        scenarios(enc)
    emit("call.i game_end, 0", "popz.v")
    out.append("")
    out.append("; Puts every instance variable back, so that each encoding starts alike.")
    out.append(".script scr_reset args=0")
    emit("push.i obj_a")
    s, e = fresh("rs"), fresh("re")
    emit(f"pushenv {e}")
    emit(f"{s}:")
    emit("push.v self.id", "push.i 100000", "sub.i.v", "push.d 10", "mul.d.v", "pop.v.v self.v")
    for i in range(3):
        emit(*one(0), f"pushi.e {i}", "pop.v.v self.arr[]")
    emit(*one(0), "pop.v.v self.k")
    emit(f"{e}:", f"popenv {s}")
    emit("push.i obj_b")
    s, e = fresh("rs"), fresh("re")
    emit(f"pushenv {e}", f"{s}:", "push.v self.id", "push.i 100000", "sub.i.v", "pop.v.v self.w",
         f"{e}:", f"popenv {s}")
    for v in ("c", "seq", "d"):
        emit(*one(0), f"pop.v.v self.{v}")
    emit(*one(0), "ret.v")
    text = "\n".join(out) + "\n"
    with open(os.path.join(here, "..", "..", "lib", "vm_with_held_blocks_body.inc"), "w") as f:
        f.write(text)


main()
