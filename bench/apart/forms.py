#!/usr/bin/env python3
"""Expands a program source (NAME.src) into a game source in one of two
encodings a compiler may emit, and writes it to standard output:

  int:  whole constants pushed as int32 items (pushi.e, or push.i when they
        do not fit 16 bits), operators typed on their right operand
        (add.i.v, cmp.i.v ...), locals set from typed items (pop.v.i);
  real: every constant a real made a value (push.d N; conv.d.v), every
        operator on two values (add.v.v ...).

forms.py NAME.src ENCODING ROUNDS [WORD=TEXT ...] > game.asm

Lines of the source that start with @ are forms:
  @op OP N        operator OP with the constant N on the right
  @cmp KIND N     comparison of the value on top with the constant N
  @set VAR N      local VAR = N
  @inc VAR        local VAR += 1
  @k N            push the constant N as a value
  @if ENC ... @end  lines kept only in that encoding
  @say "label" V  print label followed by local V's text
  @cbeg ID F      start a compound assignment to field F of the instance
                  whose id local ID holds; the value's code follows
  @cend ID F OP   end it: F = F OP value (int: the selector copied by dup
                  and the value stored from the top; real: the selector
                  pushed again and the value stored from beneath it)
  @ch VAR         local VAR = the code of the character at chain.pos
                  (0-based) of the text chain.t: charcode: t.charCodeAt(pos);
                  charat: ord(string_char_at(t, pos + 1))
  @get SRC P      push property P of SRC (this, or a variable reference such
                  as arg.0 or local.o): named: the object selector; keyed:
                  a constant string key
  @put SRC P      store the value on top into property P of SRC
  @call SRC M N   call method M of SRC with the N arguments pushed before
  @fn F           push a function value of script F
Every ROUNDS in the text becomes the rounds given, and every WORD its TEXT.
"""
import sys


def const_typed(n):
    v = float(n)
    if v == int(v):
        v = int(v)
        if -32768 <= v <= 32767:
            return ["pushi.e %d" % v], "i"
        if -2**31 <= v < 2**31:
            return ["push.i %d" % v], "i"
    return ["push.d %r" % float(n)], "d"


def expand(line, enc):
    words = line.split()
    form, args = words[0][1:], words[1:]
    if form == "op":
        op, n = args
        if enc == "int":
            push, t = const_typed(n)
            return push + [f"{op}.{t}.v"]
        return [f"push.d {float(n)!r}", "conv.d.v", f"{op}.v.v"]
    if form == "cmp":
        kind, n = args
        if enc == "int":
            push, t = const_typed(n)
            return push + [f"cmp.{t}.v {kind}"]
        return [f"push.d {float(n)!r}", "conv.d.v", f"cmp.v.v {kind}"]
    if form == "set":
        var, n = args
        if enc == "int":
            push, t = const_typed(n)
            return push + [f"pop.v.{t} local.{var}"]
        return [f"push.d {float(n)!r}", "conv.d.v", f"pop.v.v local.{var}"]
    if form == "inc":
        (var,) = args
        return [f"push.v local.{var}"] + expand("@op add 1", enc) + [f"pop.v.v local.{var}"]
    if form == "k":
        (n,) = args
        if enc == "int":
            push, t = const_typed(n)
            return push + [f"conv.{t}.v"]
        return [f"push.d {float(n)!r}", "conv.d.v"]
    if form == "say":
        label, var = line.split(None, 1)[1].rsplit(None, 1)
        return [f"push.s {label}", "conv.s.v", f"push.v local.{var}", "call.i string, 1", "add.v.v",
                "call.i show_debug_message, 1", "popz.v"]
    if form in ("get", "put", "call"):
        src = ['call.i "@@This@@", 0'] if args[0] == "this" else [f"push.v {args[0]}"]
        prop = args[1]
        if form == "call":
            fetch = expand(f"@get {args[0]} {prop}", enc)
            return src + fetch + [f"callv.v {args[2]}"]
        verb = "push.v" if form == "get" else "pop.v.v"
        if enc == "keyed":
            return [f'push.s "{prop}"', "conv.s.v"] + src + [f"{verb} keyval.k"]
        return src + [f"{verb} objval.{prop}"]
    if form == "fn":
        return [f"push.i {args[0]}", "conv.i.v", "push.i 100000", "conv.i.v", "add.v.v",
                'call.i "@@script_ref@@", 1']
    if form == "ch":
        (var,) = args
        if enc == "charcode":
            return ["push.v chain.pos", "push.v chain.t", "push.v chain.t",
                    "push.v objval.charCodeAt", "callv.v 1", f"pop.v.v local.{var}"]
        return ["push.v chain.pos", "push.d 1.0", "conv.d.v", "add.v.v", "push.v chain.t",
                "call.i string_char_at, 2", "call.i ord, 1", f"pop.v.v local.{var}"]
    if form == "cbeg":
        idv, f = args
        if enc == "int":
            return [f"push.v local.{idv}", "conv.v.i", "dup.i 0", f"push.v stack.{f}"]
        return [f"push.v local.{idv}", "conv.v.i", f"push.v stack.{f}"]
    if form == "cend":
        idv, f, op = args
        if enc == "int":
            return [f"{op}.v.v", f"pop.i.v stack.{f}"]
        return [f"{op}.v.v", f"push.v local.{idv}", "conv.v.i", f"pop.v.v stack.{f}"]
    raise SystemExit(f"unknown form: {line}")


def main():
    source, enc, rounds = sys.argv[1], sys.argv[2], sys.argv[3]
    text = open(source).read().replace("ROUNDS", rounds)
    for pair in sys.argv[4:]:
        word, value = pair.split("=", 1)
        text = text.replace(word, value)
    keep = [True]
    out = []
    for line in text.splitlines():
        s = line.strip()
        if s.startswith("@if "):
            keep.append(keep[-1] and enc in s[4:].replace(",", " ").split())
            continue
        if s == "@end":
            keep.pop()
            continue
        if not keep[-1]:
            continue
        if s.startswith("@"):
            out.extend("    " + l for l in expand(s, enc))
        else:
            out.append(line)
    print("\n".join(out))


main()
