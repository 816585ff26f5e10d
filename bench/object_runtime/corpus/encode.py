#!/usr/bin/env python3
"""Writes a corpus program's game source in one of two encodings a compiler
may emit for the same script code.

  named: properties through the object selector (objval.NAME), integer
         constants as typed int32 operands of the operators.
  keyed: properties through a constant string key (keyval), every constant
         a real value, operators on two values.

encode.py PROGRAM.src ENCODING ROUNDS > game.asm. A source line starting with
"@" is one of the forms below; every other line is copied as it is.
  @get OBJ PROP        push OBJ.PROP (OBJ a local)
  @set OBJ PROP        OBJ.PROP = the value on top
  @call OBJ METHOD N   OBJ.METHOD(the N values pushed, last first)
  @op OP N             top = top OP N (add sub mul mod)
  @cmp KIND N          top KIND N as a bool item (objlt, objge, objseq...)
  @num N               push the number N as a value
  @zero VAR            VAR = 0
  @inc VAR             VAR = VAR + 1
  @fn SCRIPT           push a function value of the script
"""
import sys


def named(op, a):
    if op == "get":
        return [f"push.v local.{a[0]}", f"push.v objval.{a[1]}"]
    if op == "set":
        return [f"push.v local.{a[0]}", f"pop.v.v objval.{a[1]}"]
    if op == "call":
        return [f"push.v local.{a[0]}", f"push.v local.{a[0]}", f"push.v objval.{a[1]}", f"callv.v {a[2]}"]
    if op == "op":
        return [f"push.i {a[1]}", f"{a[0]}.i.v mode=1"]
    if op == "cmp":
        return [f"push.i {a[1]}", f"cmp.i.v {a[0]}"]
    if op == "num":
        return [f"pushi.e {a[0]}", "conv.i.v"]
    if op == "zero":
        return ["pushi.e 0", f"pop.v.i local.{a[0]}"]
    if op == "inc":
        return [f"push.v local.{a[0]}", "push.i 1", "add.i.v mode=1", f"pop.v.v local.{a[0]}"]
    if op == "fn":
        return [f"push.i {a[0]}", "conv.i.v", "push.i 100000", "conv.i.v", "add.v.v",
                'call.i "@@script_ref@@", 1']
    raise SystemExit(f"unknown form @{op}")


def keyed(op, a):
    key = lambda name: [f'push.s "{name}"', "conv.s.v"]
    if op == "get":
        return key(a[1]) + [f"push.v local.{a[0]}", "push.v keyval.k"]
    if op == "set":
        return key(a[1]) + [f"push.v local.{a[0]}", "pop.v.v keyval.k"]
    if op == "call":
        return [f"push.v local.{a[0]}"] + key(a[1]) + [f"push.v local.{a[0]}", "push.v keyval.k", f"callv.v {a[2]}"]
    if op == "op":
        return [f"push.d {a[1]}", "conv.d.v", f"{a[0]}.v.v mode=1"]
    if op == "cmp":
        return [f"push.d {a[1]}", "conv.d.v", f"cmp.v.v {a[0]}"]
    if op == "num":
        return [f"push.d {a[0]}", "conv.d.v"]
    if op == "zero":
        return ["push.d 0", "conv.d.v", f"pop.v.v local.{a[0]}"]
    if op == "inc":
        return [f"push.v local.{a[0]}", "push.d 1", "conv.d.v", "add.v.v mode=1", f"pop.v.v local.{a[0]}"]
    if op == "fn":
        return [f"push.i {a[0]}", "conv.i.v", "push.i 100000", "add.i.v mode=1", 'call.i "@@script_ref@@", 1']
    raise SystemExit(f"unknown form @{op}")


def main():
    source, encoding, rounds = sys.argv[1], sys.argv[2], sys.argv[3]
    form = {"named": named, "keyed": keyed}[encoding]
    for line in open(source):
        text = line.rstrip("\n").replace("ROUNDS", rounds)
        stripped = text.strip()
        if stripped.startswith("@"):
            words = stripped[1:].split()
            indent = text[: len(text) - len(text.lstrip())]
            for out in form(words[0], words[1:]):
                print(indent + out)
        else:
            print(text)


main()
