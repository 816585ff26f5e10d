#!/usr/bin/env python3
"""Writes the game of objmodel_prototype_methods_v1 (method names through the
object selector) or of objmodel_prototype_methods_v2 (through constant string
keys): make_game.py VERSION OUTPUT. The build runs it."""
import os
import sys

# The helpers' file, named where it lies: the game is written into the
# build tree, away from the sources its relative includes would start at.
HELPERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "objmodel_helpers.inc")

LETTERS = "ABCDEFGH"
# What each phase changes before its calls, as (verb, operands) steps:
# set OBJ NAME FN, del OBJ NAME, new (Obj.prototype replaced, b remade),
# getter (an accessor m on P0 whose getter gives fH).
PHASES = [
    ("nothing changed", []),
    ("P0.m replaced", [("set", "P0", "fB")]),
    ("P1.m shadows P0.m", [("set", "P1", "fC")]),
    ("a.m shadows both", [("set", "a", "fD")]),
    ("a.m deleted", [("del", "a")]),
    ("P1.m deleted", [("del", "P1")]),
    ("P1.m set again in place", [("set", "P1", "fE")]),
    ("P1.m deleted again", [("del", "P1")]),
    ("Obj.prototype replaced, b remade", [("new",)]),
    ("a getter for m on P0", [("getter",)]),
    ("P0.m deleted and set again", [("del", "P0"), ("set", "P0", "fA")]),
]


def method_call(src, keyed):
    """src.m() with src as this: a local, an argument or this."""
    push = ['call.i "@@This@@", 0'] if src == "this" else [f"push.v {src}"]
    if keyed:
        return push + ['push.s "m"', "conv.s.v"] + push + ["push.v keyval.k", "callv.v 0"]
    return push + push + ["push.v objval.m", "callv.v 0"]


def game(version):
    keyed = version == 2
    name = f"objmodel_prototype_methods_v{version}"
    how = "constant string keys" if keyed else "the object selector"
    out = [
        "; A method found up a prototype chain (a.m() with m on the prototype of",
        "; the prototype of a's prototype), called at the same sites again and",
        "; again while the chain changes between the calls: the method replaced",
        "; where it was found, shadowed by a new property nearer (on a prototype",
        "; between, on the object itself), the shadows deleted, a deleted one set",
        "; again in place, the constructor's prototype replaced, an accessor put",
        "; where the method was. Each call must see the chain as it is now. The",
        "; sites: o.m() on a local, on an argument and on this (P0.via, whose",
        f"; body is this.m()); method names through {how}.",
        f'.game name="{name}" width=64 height=64 objectmodel=1',
        "",
        ".script scr_lib",
        "    b lib_end",
        f'.include "{os.path.normpath(HELPERS)}"',
        "; function Base() {} (and Mid, the same body)",
        ".func scr_base args=0",
        "    pushi.e 0",
        "    conv.i.v",
        "    ret.v",
        "; function Obj(k) { this.k = k }",
        ".func scr_obj args=1",
        "    push.v arg.0",
        '    call.i "@@This@@", 0',
        "    pop.v.v objval.k",
        "    pushi.e 0",
        "    conv.i.v",
        "    ret.v",
    ]
    for letter in LETTERS:
        out += [f'; f{letter}: function () {{ return "{letter}" + this.k }}',
                f".func scr_f{letter} args=0",
                f'    push.s "{letter}"',
                "    conv.s.v"]
        if keyed:
            out += ['    push.s "k"', "    conv.s.v", '    call.i "@@This@@", 0', "    push.v keyval.k"]
        else:
            out += ['    call.i "@@This@@", 0', "    push.v objval.k"]
        out += ["    add.v.v mode=1", "    ret.v"]
    out += ["; get m() { return fH }",
            ".func scr_getm args=0",
            "    push.i scr_fH",
            "    conv.i.v",
            "    call.i scr_ref, 1",
            "    ret.v",
            "; P0.via: function () { return this.m() }",
            ".func scr_via args=0"]
    out += ["    " + l for l in method_call("this", keyed)]
    out += ["    ret.v",
            "; function (x) { var s = x; return s.m() }",
            ".func scr_call_local args=1",
            ".local s",
            "    push.v arg.0",
            "    pop.v.v local.s"]
    out += ["    " + l for l in method_call("local.s", keyed)]
    out += ["    ret.v",
            "; function (x) { return x.m() }",
            ".func scr_call_arg args=1"]
    out += ["    " + l for l in method_call("arg.0", keyed)]
    out += ["    ret.v",
            "lib_end:",
            "    exit.i",
            "",
            ".object obj_main",
            ".event create",
            ".local Base Mid Obj P0 P1 a b phase r line"]

    def ref(script, into):
        return [f"    push.i {script}", "    conv.i.v", "    call.i scr_ref, 1", f"    pop.v.v local.{into}"]

    def setp(obj, prop, value_lines):
        return value_lines + [f'    push.s "{prop}"', "    conv.s.v", f"    push.v local.{obj}",
                              "    call.i scr_set, 3", "    popz.v"]

    def getp(obj, prop, into):
        return [f'    push.s "{prop}"', "    conv.s.v", f"    push.v local.{obj}", "    call.i scr_get, 2",
                f"    pop.v.v local.{into}"]

    def fn(letter):
        return [f"    push.i scr_f{letter}", "    conv.i.v", "    call.i scr_ref, 1"]

    def new(ctor, arg_lines, into):
        return arg_lines + [f"    push.v local.{ctor}", "    call.i scr_new1, 2", f"    pop.v.v local.{into}"]

    zero = ["    pushi.e 0", "    conv.i.v"]
    out += ["    ; P0 = Base.prototype (m = fA, via); Mid.prototype = P1 = new Base;",
            "    ; Obj.prototype = new Mid; a = new Obj(1), b = new Obj(2)"]
    out += ref("scr_base", "Base") + ref("scr_base", "Mid") + ref("scr_obj", "Obj")
    out += getp("Base", "prototype", "P0")
    out += setp("P0", "m", fn("A"))
    out += setp("P0", "via", ["    push.i scr_via", "    conv.i.v", "    call.i scr_ref, 1"])
    out += new("Base", zero, "P1")
    out += setp("Mid", "prototype", ["    push.v local.P1"])
    out += new("Mid", zero, "r")
    out += setp("Obj", "prototype", ["    push.v local.r"])
    out += new("Obj", ["    pushi.e 1", "    conv.i.v"], "a")
    out += new("Obj", ["    pushi.e 2", "    conv.i.v"], "b")
    out += ["    pushi.e 0", "    conv.i.v", "    pop.v.v local.phase"]
    out += ["phase_loop:"]
    for p, (label, steps) in enumerate(PHASES):
        if not steps:
            continue
        out += ["    push.v local.phase", f"    pushi.e {p}", "    conv.i.v", "    cmp.v.v objseq",
                f"    bf not_{p}"]
        for step in steps:
            if step[0] == "set":
                out += setp(step[1], "m", fn(step[2][1]))
            elif step[0] == "del":
                out += ['    push.s "m"', "    conv.s.v", f"    push.v local.{step[1]}", "    pop.v.del keyval.k",
                        "    popz.v"]
            elif step[0] == "new":
                out += new("Mid", zero, "r")
                out += setp("r", "m", fn("F"))
                out += setp("Obj", "prototype", ["    push.v local.r"])
                out += new("Obj", ["    pushi.e 2", "    conv.i.v"], "b")
            elif step[0] == "getter":
                out += ["    push.b 1", "    conv.b.v", '    push.s "configurable"', "    conv.s.v",
                        "    push.i scr_getm", "    conv.i.v", "    call.i scr_ref, 1", '    push.s "get"',
                        "    conv.s.v", '    call.i "@@NewObject@@", 4', '    push.s "m"', "    conv.s.v",
                        "    push.v local.P0", '    push.s "defineProperty"', "    conv.s.v",
                        '    push.s "Object"', "    conv.s.v", "    call.i scr_g, 1", "    call.i scr_m3, 5",
                        "    popz.v"]
        out += [f"not_{p}:"]
    # Three rounds of the four sites: line = line + local(a) + arg(b) + a.via() + b.via()
    out += ['    push.s ""', "    conv.s.v", "    pop.v.v local.line",
            "    pushi.e 0", "    conv.i.v", "    pop.v.v local.r",
            "round_loop:"]
    for call in (("scr_call_local", "a"), ("scr_call_arg", "b")):
        out += ["    push.v local.line", f"    push.v local.{call[1]}", f"    call.i {call[0]}, 1",
                "    add.v.v mode=1", '    push.s " "', "    conv.s.v", "    add.v.v mode=1",
                "    pop.v.v local.line"]
    for who in ("a", "b"):
        out += ["    push.v local.line"]
        out += ["    " + l for l in method_call_via(who, keyed)]
        out += ["    add.v.v mode=1", '    push.s " "', "    conv.s.v", "    add.v.v mode=1",
                "    pop.v.v local.line"]
    out += ["    push.v local.r", "    pushi.e 1", "    conv.i.v", "    add.v.v mode=2", "    pop.v.v local.r",
            "    push.v local.r", "    pushi.e 3", "    conv.i.v", "    cmp.v.v objlt", "    bt round_loop",
            "    push.v local.line", '    push.s "phase "', "    conv.s.v", "    push.v local.phase",
            "    add.v.v mode=1", '    push.s ": "', "    conv.s.v", "    add.v.v mode=1",
            "    call.i scr_show, 2", "    popz.v",
            "    push.v local.phase", "    pushi.e 1", "    conv.i.v", "    add.v.v mode=2",
            "    pop.v.v local.phase",
            "    push.v local.phase", f"    pushi.e {len(PHASES)}", "    conv.i.v", "    cmp.v.v objlt",
            "    bt phase_loop",
            ".event step",
            "    call.i game_end, 0",
            "    popz.v",
            "",
            ".room rm_main speed=60",
            ".instance obj_main 0 0"]
    return "\n".join(out) + "\n"


def method_call_via(who, keyed):
    """who.via(): via is found on P0 too, and its body makes the this-site call."""
    push = [f"push.v local.{who}"]
    if keyed:
        return push + ['push.s "via"', "conv.s.v"] + push + ["push.v keyval.k", "callv.v 0"]
    return push + push + ["push.v objval.via", "callv.v 0"]


version, output = int(sys.argv[1]), sys.argv[2]
with open(output, "w") as f:
    f.write(game(version))
