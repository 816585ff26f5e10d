#!/usr/bin/env python3
"""Writes a game of one of the apart_calls bodies (tests/games/lib) in the
other encoding a compiler may emit for the same code: plain locals and
globals read with the short pushes (pushl.v, pushg.v) in place of
push.v local.NAME and push.v global.NAME, and whole-number constants as
typed int32 items (pushi.e N; conv.i.v) in place of reals. The game must
print what the body's version-1 game prints. Run at build time
(tests/games/vm/CMakeLists.txt).

    python3 make_game.py BODY NAME OUTPUT
"""
import os
import re
import sys

LIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib")


def encode(line):
    code = line.strip()
    m = re.fullmatch(r"push\.v (local|global)\.([A-Za-z_][A-Za-z0-9_]*)", code)
    if m:
        return "    %s.v %s" % ("pushl" if m.group(1) == "local" else "pushg", m.group(2))
    m = re.fullmatch(r"push\.d (-?[0-9]+)", code)
    if m and -32768 <= int(m.group(1)) <= 32767:
        return "    pushi.e %s" % m.group(1)
    if code == "conv.d.v":
        return None  # decided with the push before it
    m = re.fullmatch(r'\.include "([^"/]+)"', code)
    if m:
        return '.include "%s"' % os.path.abspath(os.path.join(LIB, m.group(1)))
    return line


def main():
    body, name, output = sys.argv[1:4]
    with open(os.path.join(LIB, body), encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = ['.game name="%s" width=64 height=64 objectmodel=1' % name]
    typed = False
    for line in lines:
        if line.strip() == "conv.d.v":
            out.append("    conv.i.v" if typed else line)
            typed = False
            continue
        new = encode(line)
        typed = new is not None and new.strip().startswith("pushi.e")
        out.append(new)
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
