#!/usr/bin/env python3
"""Writes ../../lib/vm_mod_constant_forms_body.inc and the lines the games
must print (model.txt beside this file), worked out here from the rules of
the remainder: integer pairs give the remainder with the dividend's sign in
their width (the least value mod -1 is 0), pairs with a real give fmod, and
a typed conversion of a real to an integer truncates toward zero (an int64
to int32 keeps the low 32 bits).

Each value is held in a local and read by push.v, made an int32, an int64
or a real by its conversion, and meets the divisor pushed as pushi.e, push.i,
push.l or push.d. Values of each kind read from an array meet K as an int
or a real, typed or made a value (and print their kind). A loop then sums
i mod K over i = -12 .. 12 in each form.

Run it after changing the cases: python3 make_body.py
"""
import math
import os

here = os.path.dirname(os.path.abspath(__file__))
asm, model = [], []


def text(v):
    if isinstance(v, int):
        return str(v)
    if math.isnan(v):
        return "NaN"
    if float(int(v)) == v:
        return str(int(v))
    return "%.2f" % v


def wrap(v, bits):
    v &= (1 << bits) - 1
    return v - (1 << bits) if v >> (bits - 1) else v


def irem(a, b, bits):
    if b == -1:
        return 0
    r = abs(a) % abs(b)
    return wrap(-r if a < 0 else r, bits)


def trunc32(x):
    return wrap(int(x), 32)  # truncation toward zero; the values stay in range


def emit(*lines):
    asm.extend("    " + l for l in lines)


def say(label):
    emit(f'push.s "{label}"', "conv.s.v", "call.i scr_say, 2", "popz.v")


# (form, conversion of the local, divisor push, instruction, result
# conversion, model of one case)
def forms(k):
    kd = float(k)
    return [
        ("int pushi", "conv.v.i", f"pushi.e {k}", "mod.i.i", "conv.i.v",
         lambda x: float(irem(trunc32(x), k, 32))),
        ("int push.i", "conv.v.i", f"push.i {k}", "mod.i.i", "conv.i.v",
         lambda x: float(irem(trunc32(x), k, 32))),
        ("real push.d", "conv.v.d", f"push.d {kd}", "mod.d.d", "conv.d.v",
         lambda x: math.fmod(x, kd)),
        ("real pushi", "conv.v.d", f"pushi.e {k}", "mod.i.d", "conv.d.v",
         lambda x: math.fmod(x, kd)),
        ("int push.d", "conv.v.i", f"push.d {kd}", "mod.d.i", "conv.d.v",
         lambda x: math.fmod(float(trunc32(x)), kd)),
    ]


reals = [17, -17, 17.75, -17.75, 0, -0.5, 2147483647, -2147483648, 40000]
divisors = [5, -5, 3, -7, 1, -1]


def main():
    asm.append("; Written by vm/vm_mod_constant_forms_v1/make_body.py: edit that, not this.")
    asm.append(".object obj_main")
    asm.append(".event create")
    for x in reals:
        emit(f"push.d {float(x)}", "conv.d.v", "pop.v.v local.x")
        for k in divisors:
            for name, conv, push, op, back, f in forms(k):
                emit("push.v local.x", conv, push, op, back)
                label = f"{name} {text(float(x))} mod {k}: "
                say(label)
                model.append(label + text(f(float(x))))
    # real divisors on the real and mixed forms
    for x in (17.75, -17.75, 7, -7):
        emit(f"push.d {float(x)}", "conv.d.v", "pop.v.v local.x")
        for k in (2.5, -2.5, 0.75):
            emit("push.v local.x", "conv.v.d", f"push.d {k}", "mod.d.d", "conv.d.v")
            say(f"real {text(float(x))} mod {k}: ")
            model.append(f"real {text(float(x))} mod {k}: " + text(math.fmod(x, k)))
            emit("push.v local.x", "conv.v.i", f"push.d {k}", "mod.d.i", "conv.d.v")
            say(f"int {text(float(x))} mod {k}: ")
            model.append(f"int {text(float(x))} mod {k}: " + text(math.fmod(float(trunc32(x)), k)))
    # int64 values: typed int64 pairs, the variable form, and the int32
    # conversion that keeps the low 32 bits
    for y in (5000000000, -5000000000, 2147483648, -9223372036854775808, 123456789012, -7):
        emit(f"push.l {y}", "conv.l.v", "pop.v.v local.y")
        for k in (7, -7, 1, -1, 1000):
            emit("push.v local.y", "conv.v.l", f"push.l {k}", "mod.l.l", "conv.l.v")
            say(f"int64 push.l {y} mod {k}: ")
            model.append(f"int64 push.l {y} mod {k}: {irem(y, k, 64)}")
            emit("push.v local.y", "conv.v.l", f"pushi.e {k}", "mod.i.l", "conv.l.v")
            say(f"int64 pushi {y} mod {k}: ")
            model.append(f"int64 pushi {y} mod {k}: {irem(y, k, 64)}")
            emit("push.v local.y", f"pushi.e {k}", "mod.i.v")
            say(f"value {y} mod {k}: ")
            model.append(f"value {y} mod {k}: {irem(y, k, 64)}")
            emit("push.v local.y", "conv.v.i", f"pushi.e {k}", "mod.i.i", "conv.i.v")
            say(f"low int32 {y} mod {k}: ")
            model.append(f"low int32 {y} mod {k}: {text(float(irem(wrap(y, 32), k, 32)))}")
    # a value of each kind read from an array (never a local's push, which
    # has forms of its own) mod K pushed as an int or a real, typed or made a
    # value (conv.i.v makes a real): an int64 by a typed int K stays an
    # int64, and every pair with a real is a real
    values = [("int64", "push.l", "conv.l.v", v) for v in (5000000000, -7, -9223372036854775808)]
    values += [("real", "push.d", "conv.d.v", v)
               for v in (17, 2147483647, -17.75, 4294967296.0, 1e15 + 7, 0.5)]
    for kind, push, conv, v in values:
        emit(f"{push} {v if kind != 'real' else float(v)}", conv, "pushi.e 0", "pop.v.v local.z[]")
        for k in (5, -5, -1, 1000003, 2.5):
            whole = isinstance(k, int)
            kforms = [("value push.d", [f"push.d {float(k)}", "mod.d.v"], False),
                      ("value push.d conv", [f"push.d {float(k)}", "conv.d.v", "mod.v.v"], False)]
            if whole:
                kforms = [("value push.i", [f"push.i {k}", "mod.i.v"], True),
                          ("value push.i conv", [f"push.i {k}", "conv.i.v", "mod.v.v"], False)] + kforms
                if abs(k) < 32768:
                    kforms.insert(0, ("value pushi", [f"pushi.e {k}", "mod.i.v"], True))
            for name, lines, intk in kforms:
                emit("pushi.e 0", "push.v local.z[]", *lines, "pop.v.v local.m",
                     "push.v local.m", "call.i typeof, 1", 'push.s " "', "conv.s.v", "add.v.v",
                     "push.v local.m", "call.i string, 1", "add.v.v")
                label = f"{name} {kind} {text(float(v)) if kind == 'real' else v} mod {k}: "
                say(label)
                if kind == "int64" and intk:
                    model.append(label + f"int64 {irem(v, k, 64)}")
                else:
                    model.append(label + "number " + text(math.fmod(float(v), float(k))))
    # loops: sum of i mod K for i = -12 .. 12, i a real local
    for k in (5, -5, 1, -1, 4):
        for name, conv, push, op, back, f in forms(k):
            top, done = f"top_{len(asm)}", f"done_{len(asm)}"
            emit("push.d -12.0", "conv.d.v", "pop.v.v local.i", "push.d 0.0", "conv.d.v", "pop.v.v local.s")
            asm.append(f"{top}:")
            emit("push.v local.i", "push.d 12.0", "cmp.d.v le", f"bf {done}",
                 "push.v local.s", "push.v local.i", conv, push, op, back, "add.v.v", "pop.v.v local.s",
                 "push.v local.i", "pushi.e 1", "add.i.v", "pop.v.v local.i", f"b {top}")
            asm.append(f"{done}:")
            emit("push.v local.s")
            label = f"loop sum {name} mod {k}: "
            say(label)
            model.append(label + text(sum(f(float(i)) for i in range(-12, 13)) + 0.0))
    emit("call.i game_end, 0", "popz.v")
    asm.append("")
    asm.append(".room rm_main width=64 height=64 speed=30")
    asm.append(".instance obj_main 0 0")
    with open(os.path.join(here, "..", "..", "lib", "vm_mod_constant_forms_body.inc"), "w") as f:
        f.write("\n".join(asm) + "\n")
    with open(os.path.join(here, "model.txt"), "w") as f:
        f.write("\n".join(model) + "\n")


main()
