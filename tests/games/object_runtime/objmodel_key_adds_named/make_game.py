#!/usr/bin/env python3
"""Writes the game of objmodel_key_adds_named (names through the object
selector) or of objmodel_key_adds_keyed (through constant string keys):
make_game.py named|keyed OUTPUT. The build runs it. The two share their
body; each has its own functions that add and read the names."""
import os
import sys

# The helpers' files, named where they lie: the game is written into the
# build tree, away from the sources its relative includes would start at.
LIB = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

NAMES = [f"a{i}" for i in range(24)]


def put(enc, obj, name):
    src = ['call.i "@@This@@", 0'] if obj == "this" else [f"push.v {obj}"]
    if enc == "named":
        return src + [f"pop.v.v objval.{name}"]
    return [f'push.s "{name}"', "conv.s.v"] + src + ["pop.v.v keyval.k"]


def get(enc, obj, name):
    src = [f"push.v {obj}"]
    if enc == "named":
        return src + [f"push.v objval.{name}"]
    return [f'push.s "{name}"', "conv.s.v"] + src + ["push.v keyval.k"]


def num(n):
    return [f"push.d {n}", "conv.d.v"]


def say_order(label):
    return [f'push.s "{label}"', "conv.s.v", "call.i fn_order, 2", "popz.v"]


def indent(lines):
    out = []
    for line in lines:
        for l in line.split("\n"):
            if l and not (l.startswith(";") or l.startswith(".") or l.endswith(":") or l.startswith("    ")):
                l = "    " + l
            out.append(l)
    return "\n".join(out) + "\n"


def game(enc):
    L = []
    a, ext = L.append, L.extend
    a(f"""; Keys added to new objects, every add and read by the {"object selector" if enc == "named" else "constant string key"}
; (the body at its end says what the game does; objmodel_key_adds_named
; and _keyed are its two encodings: the values agree, and the listing orders
; follow the names' slot numbers, which the selector's names get when
; assembled and string keys at their first use).
.game name="objmodel_key_adds_{enc}" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "{LIB}/objmodel_helpers.inc"
.include "{LIB}/forin_names.inc\"""")
    for fname, order in (("fn_make", range(20)), ("fn_make_rev", range(19, -1, -1))):
        a(f"; {fname}(n): a new object given the names a0 .. a(n-1) of twenty,"
          f" {'first' if fname == 'fn_make' else 'last'} first, name ai the value 10 i")
        a(f".func {fname} args=1\n.local o")
        ext(['call.i "@@NewObject@@", 0', "pop.v.v local.o"])
        for i in order:
            ext(["push.v arg.0"] + num(i) + ["cmp.v.v objgt", f"bf {fname}_skip{i}"])
            ext(num(10 * i) + put(enc, "local.o", NAMES[i]))
            a(f"{fname}_skip{i}:")
        ext(["push.v local.o", "ret.v"])
    a("; F(n): this.z = n, then this.c0 = 1 when n is odd, this.c1 = 2 when n is a\n"
      "; multiple of 3, then this.ck = k for k = 2 .. n (up to 9)")
    a(".func fn_ctor args=1")
    ext(["push.v arg.0"] + put(enc, "this", "z"))
    ext(["push.v arg.0"] + num(2) + ["mod.v.v mode=1"] + num(1) + ["cmp.v.v objeq", "bf ctor_no_c0"])
    ext(num(1) + put(enc, "this", "c0"))
    a("ctor_no_c0:")
    ext(["push.v arg.0"] + num(3) + ["mod.v.v mode=1"] + num(0) + ["cmp.v.v objeq", "bf ctor_no_c1"])
    ext(num(2) + put(enc, "this", "c1"))
    a("ctor_no_c1:")
    for k in range(2, 10):
        ext(["push.v arg.0"] + num(k) + ["cmp.v.v objge", f"bf ctor_skip{k}"])
        ext(num(k) + put(enc, "this", f"c{k}"))
        a(f"ctor_skip{k}:")
    ext(num(0) + ["ret.v"])
    # the adds of the delete test, on the object arg0
    for fname, text, adds in (("fn_again1", "a7 = 700, then a0 = 1000", (("a7", 700), ("a0", 1000))),
                              ("fn_grow", "a20 .. a23 = 200 .. 230", tuple((NAMES[i], 10 * i) for i in range(20, 24))),
                              ("fn_again2", "a3 = 300, then a11 = 1100", (("a3", 300), ("a11", 1100)))):
        a(f"; {fname}(o): o.{text}")
        a(f".func {fname} args=1")
        for name, v in adds:
            ext(num(v) + put(enc, "arg.0", name))
        ext(num(0) + ["ret.v"])
    for name in ("a0", "a19"):
        a(f"; fn_{name}(o): o.{name}")
        a(f".func fn_{name} args=1")
        ext(get(enc, "arg.0", name) + ["ret.v"])
    return indent(L) + body()


def body():
    L = []
    a, ext = L.append, L.extend
    a("""; The body of objmodel_key_adds_named and _keyed, after each one's
; functions that add and read names (fn_make, fn_make_rev, fn_ctor,
; fn_again1, fn_grow, fn_again2, fn_a0, fn_a19): one making site given 0
; to 20 of its names (past the first table and every growth), the same
; names written last first, names deleted and added again before and after
; growth past 32, keys added to a prototype whose key a read found further
; up, a constructor whose objects take different names, and
; thousands of objects of many sizes made while collections run, kept in an
; array and read back. Each listing gives Object.keys, for-in and
; JSON.stringify in the hash's slot order.
; prints "arg0 keys=K forin=F json=J" for the object arg1
.func fn_order args=2
    push.v arg.0
    push.s " keys="
    conv.s.v
    add.v.v mode=1
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v arg.1
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    call.i scr_m1, 3
    add.v.v mode=1
    push.s " forin="
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_forin, 1
    add.v.v mode=1
    push.s " json="
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v""")
    a("; the sum of arg0's own values, listed by Object.keys")
    a(".func fn_sum args=1\n.local ks i s")
    ext(["push.v arg.0", 'push.s "keys"', "conv.s.v", 'push.s "Object"', "conv.s.v", "call.i scr_g, 1",
         "call.i scr_m1, 3", "pop.v.v local.ks"] + num(0) + ["pop.v.v local.s"] + num(0) + ["pop.v.v local.i"])
    a("sum_loop:")
    ext(["push.v local.i", 'push.s "length"', "conv.s.v", "push.v local.ks", "push.v keyval.k", "cmp.v.v objlt",
         "bf sum_done", "push.v local.s", "push.v local.i", "push.v local.ks", "push.v keyval.k", "push.v arg.0",
         "push.v keyval.k", "add.v.v mode=1", "pop.v.v local.s", "push.v local.i"] + num(1) +
        ["add.v.v mode=1", "pop.v.v local.i", "b sum_loop"])
    a("sum_done:")
    ext(["push.v local.s", "ret.v"])
    a("; arg1 plus 1 when arg0 is a number, else arg1")
    a(".func fn_count args=2")
    ext(["push.v arg.1", "push.v arg.0", 'call.i "@@typeof@@", 1', 'push.s "number"', "conv.s.v",
         "cmp.v.v objseq", "bf count_not"] + num(1) + ["add.v.v mode=1"])
    a("count_not:")
    ext(["ret.v"])
    a("lib_end:\n    exit.i\n")
    a(".object obj_main\n.event create\n.local o i list total F p q c")
    for n in (0, 1, 3, 4, 5, 6, 9, 10, 11, 19, 20):
        ext(num(n) + ["call.i fn_make, 1", "pop.v.v local.o", "push.v local.o"] + say_order(f"make {n}"))
    for n in (4, 12):
        ext(num(n) + ["call.i fn_make_rev, 1", "pop.v.v local.o", "push.v local.o"] + say_order(f"reversed {n}"))
    ext(num(20) + ["call.i fn_make, 1", "pop.v.v local.o"])
    for name in ("a3", "a7", "a11", "a0"):
        ext([f'push.s "{name}"', "conv.s.v", "push.v local.o", "pop.v.del keyval.k", "popz.v"])
    ext(["push.v local.o"] + say_order("deleted a3 a7 a11 a0"))
    for fname, label in (("fn_again1", "added a7 a0 again"), ("fn_grow", "grown by a20 .. a23"),
                         ("fn_again2", "added a3 a11 again")):
        ext(["push.v local.o", f"call.i {fname}, 1", "popz.v", "push.v local.o"] + say_order(label))
    ext(["push.v local.o", "call.i fn_sum, 1", 'push.s "sum "', "conv.s.v", "call.i scr_show, 2", "popz.v"])
    # c -> p -> q: c's a0 found on q, then p given a7 and a0 of its own by
    # plain adds (its first cells): c's next read finds p's a0
    ext(num(1) + ["call.i fn_make, 1", "pop.v.v local.q"])
    for obj, proto in (("p", "q"), ("c", "p")):
        ext([f"push.v local.{proto}", 'push.s "create"', "conv.s.v", 'push.s "Object"', "conv.s.v",
             "call.i scr_g, 1", "call.i scr_m1, 3", f"pop.v.v local.{obj}"])
    ext(["push.v local.c", "call.i fn_a0, 1", 'push.s "chain a0 "', "conv.s.v", "call.i scr_show, 2", "popz.v"])
    ext(["push.v local.p", "call.i fn_again1, 1", "popz.v"])
    ext(["push.v local.c", "call.i fn_a0, 1", 'push.s "chain a0 after p.a0 "', "conv.s.v", "call.i scr_show, 2",
         "popz.v", "push.v local.p"] + say_order("p"))
    ext(["push.i fn_ctor", "conv.i.v", "call.i scr_ref, 1", "pop.v.v local.F"])
    for n in (0, 1, 2, 3, 6, 9):
        ext(num(n) + ["push.v local.F", "call.i scr_new1, 2", "pop.v.v local.o", "push.v local.o"] +
            say_order(f"new F({n})"))
    # thousands of objects while collections run: the i-th given i mod 21
    # names, kept in an array; a19 summed and a0 counted through the array
    ext(['call.i "@@NewArray@@", 0', "pop.v.v local.list"] + num(0) + ["pop.v.v local.i"])
    a("bulk_make:")
    ext(["push.v local.i"] + num(3000) + ["cmp.v.v objlt", "bf bulk_made", "push.v local.i"] + num(21) +
        ["mod.v.v mode=1", "call.i fn_make, 1", "push.v local.i", "push.v local.list", "pop.v.v keyval.k",
         "push.v local.i"] + num(1) + ["add.v.v mode=1", "pop.v.v local.i", "b bulk_make"])
    a("bulk_made:")
    ext(num(0) + ["pop.v.v local.total"] + num(0) + ["pop.v.v local.i"])
    a("bulk_read:")
    ext(["push.v local.i"] + num(3000) + ["cmp.v.v objlt", "bf bulk_read_done",
         "push.v local.i", "push.v local.list", "push.v keyval.k", "pop.v.v local.o",
         "push.v local.o", "call.i fn_a19, 1", 'call.i "@@typeof@@", 1', 'push.s "number"', "conv.s.v",
         "cmp.v.v objseq", "bf bulk_no19", "push.v local.total", "push.v local.o", "call.i fn_a19, 1",
         "add.v.v mode=1", "pop.v.v local.total"])
    a("bulk_no19:")
    ext(["push.v local.total", "push.v local.o", "call.i fn_a0, 1", "call.i fn_count, 2", "pop.v.v local.total",
         "push.v local.i"] + num(1) + ["add.v.v mode=1", "pop.v.v local.i", "b bulk_read"])
    a("bulk_read_done:")
    ext(["push.v local.total", 'push.s "bulk total "', "conv.s.v", "call.i scr_show, 2", "popz.v"])
    ext(["push.d 2000", "conv.d.v", "push.v local.list", "push.v keyval.k", "pop.v.v local.o", "push.v local.o"] +
        say_order("bulk 2000"))
    ext(["call.i game_end, 0", "popz.v"])
    a("\n.room rm_main width=64 height=64 speed=30\n.instance obj_main 0 0")
    return indent(L)


encoding, output = sys.argv[1:3]
with open(output, "w") as f:
    f.write(game(encoding))
