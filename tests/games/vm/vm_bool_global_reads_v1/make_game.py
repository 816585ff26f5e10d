#!/usr/bin/env python3
"""Writes the game of vm_bool_global_reads_v1 or _v2 (make_game.py ENCODING
OUTPUT; the build runs it): the same game in the two encodings a compiler may emit (v1: constants as
int32 or double items and operators typed on them; v2: every constant a
real value and every operator on two values).

The game compares bool values (a flag array's elements and a flag local,
true and false) with constants below, at and above them and with each
other, by every compare kind, once as a branch and once as a pushed
answer, and prints the answers as digits (in the order lt le eq ne
ge gt). Then it reads globals: 300 of
them (more than the places the loop keeps for where their cells sit, so
some share one) set and summed, more made between the reads so that the
global object's hash grows and moves its cells, and one global that holds
a real, a text, an array and undefined in turn.

The expected.txt files of both folders are the same."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LIB = os.path.normpath(os.path.join(HERE, "..", "..", "lib"))
KINDS = ["lt", "le", "eq", "ne", "ge", "gt"]
CONSTANTS = ["0", "1", "0.5", "-1", "2"]


def const(enc, k):
    """Pushes k as the right operand of a typed compare: the push lines and the type letter."""
    if enc == "v1":
        if "." in k:
            return [f"push.d {k}"], "d"
        return [f"pushi.e {k}"], "i"
    return [f"push.d {float(k)!r}", "conv.d.v"], "v"


def game(enc):
    out = [f"; Written by vm_bool_global_reads_v1/make_game.py ({enc}) as the game is built.",
           f'.game name="vm_bool_global_reads_{enc}" width=64 height=48',
           f'.include "{LIB}/say.inc"', "", ".object obj_main", ".event create"]
    label = [0]

    def fresh():
        label[0] += 1
        return f"L{label[0]}"

    # flags: f[0] = true, f[1] = false, made by a compare and conv.b.v
    for i, (a, b) in enumerate([(1, 0), (0, 1)]):
        out += [f"    pushi.e {a}", f"    pushi.e {b}", "    cmp.i.i gt", "    conv.b.v",
                f"    pushi.e {i}", "    pop.v.v local.f[]"]
    out += ["    pushi.e 1", "    pushi.e 0", "    cmp.i.i gt", "    conv.b.v", "    pop.v.v local.t"]
    out += ["    pushi.e 0", "    pushi.e 1", "    cmp.i.i gt", "    conv.b.v", "    pop.v.v local.ff"]
    # each flag against each constant by each kind: branch form then pushed form
    for i, name in enumerate(["true", "false"]):
        for k in CONSTANTS:
            out += ['    push.s ""', "    conv.s.v", "    pop.v.v local.line"]
            for form in ("branch", "pushed"):
                for kind in KINDS:
                    push, t = const(enc, k)
                    out += ["    push.v local.line", f"    pushi.e {i}", "    push.v local.f[]"] + ["    " + l for l in push]
                    out += [f"    cmp.{t}.v {kind}"]
                    if form == "branch":
                        no, end = fresh(), fresh()
                        out += [f"    bf {no}", '    push.s "1"', "    conv.s.v", f"    b {end}",
                                f"{no}:", '    push.s "0"', "    conv.s.v", f"{end}:"]
                    else:
                        out += ["    conv.b.v", "    call.i string, 1"]
                    out += ["    add.v.v", "    pop.v.v local.line"]
                out += ["    push.v local.line", '    push.s " "', "    conv.s.v", "    add.v.v",
                        "    pop.v.v local.line"]
            out += ["    push.v local.line", f'    push.s "{name} vs {k}: "', "    conv.s.v",
                    "    call.i scr_say, 2", "    popz.v"]
    # two bool values, and a bool against a real local, by each kind
    out += ["    push.d 0.5", "    conv.d.v", "    pop.v.v local.half"]
    for left, right in [("t", "ff"), ("ff", "t"), ("t", "t"), ("t", "half"), ("half", "ff")]:
        out += ['    push.s ""', "    conv.s.v", "    pop.v.v local.line"]
        for kind in KINDS:
            no, end = fresh(), fresh()
            out += ["    push.v local.line", f"    push.v local.{left}", f"    push.v local.{right}",
                    f"    cmp.v.v {kind}", f"    bf {no}", '    push.s "1"', "    conv.s.v", f"    b {end}",
                    f"{no}:", '    push.s "0"', "    conv.s.v", f"{end}:", "    add.v.v", "    pop.v.v local.line"]
        out += ["    push.v local.line", f'    push.s "{left} vs {right}: "', "    conv.s.v",
                "    call.i scr_say, 2", "    popz.v"]
    # 300 globals set, then summed twice with 40 more made between the sums
    for n in range(300):
        push, _ = const(enc, str(n))
        out += ["    " + l for l in push]
        if enc == "v1":
            out += ["    conv.i.v"]
        out += [f"    pop.v.v global.g{n}"]
    for rnd in range(2):
        push, _ = const(enc, "0")
        out += ["    " + l for l in push] + (["    conv.i.v"] if enc == "v1" else []) + ["    pop.v.v local.sum"]
        for n in range(300):
            out += ["    push.v local.sum", f"    push.v global.g{n}", "    add.v.v", "    pop.v.v local.sum"]
            if rnd == 0 and n % 8 == 0:
                out += ["    push.v local.sum", f"    pop.v.v global.h{n}"]
        out += ["    push.v local.sum", f'    push.s "globals sum {rnd}: "', "    conv.s.v", "    call.i scr_say, 2",
                "    popz.v"]
    out += ["    push.v global.h296", '    push.s "last made: "', "    conv.s.v", "    call.i scr_say, 2", "    popz.v"]
    # one global through each kind, read the same way each time
    values = [["push.d 2.5", "conv.d.v"], ['push.s "text"', "conv.s.v"], None,
              ["call.i ds_map_create, 0", "pop.v.v local.m", 'push.s "none"', "conv.s.v", "push.v local.m",
               "call.i ds_map_find_value, 2"], ["push.d 7", "conv.d.v"]]
    for i, v in enumerate(values):
        if v is None:
            out += ["    pushi.e 9", "    conv.i.v", "    pushi.e 1", "    pop.v.v global.k[]",
                    '    push.s "array: "', "    conv.s.v", "    push.v global.k",
                    "    call.i string, 1", "    add.v.v", "    call.i show_debug_message, 1", "    popz.v"]
            continue
        out += ["    " + l for l in v] + ["    pop.v.v global.k", "    push.v global.k",
                                          f'    push.s "global k {i}: "', "    conv.s.v",
                                          "    call.i scr_say, 2", "    popz.v"]
    out += ["    call.i game_end, 0", "    popz.v", "", ".room rm_main width=64 height=48", ".instance obj_main 0 0", ""]
    return "\n".join(out)


if __name__ == "__main__":
    # make_game.py ENCODING OUTPUT: the build writes each game where it
    # assembles it.
    enc, output = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(game(enc))
