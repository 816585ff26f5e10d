#!/usr/bin/env python3
"""Writes a program's game source in one of the encodings of
bench/object_runtime/corpus/encode.py (named: typed int32 operands and
properties through the object selector; keyed: every constant a real value,
properties through constant string keys), with NAME=VALUE substitutions.
In the forms an object named "this" is the call's this (@get this x).

encode.py PROGRAM.src ENCODING ROUNDS [NAME=VALUE ...] > game.asm

A program without objectmodel=1 in its .game line is a classic game: its
operators take no object-model arithmetic mode.
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))


def load_forms():
    # The corpus encoder runs main() when loaded; its forms are read from its
    # text instead.
    source = open(os.path.join(here, "..", "object_runtime", "corpus", "encode.py")).read()
    namespace = {}
    exec(source.replace("\nmain()\n", "\n"), namespace)
    return namespace["named"], namespace["keyed"]


def main():
    source, encoding, rounds = sys.argv[1], sys.argv[2], sys.argv[3]
    subs = dict(a.split("=", 1) for a in sys.argv[4:])
    named, keyed = load_forms()
    form = {"named": named, "keyed": keyed}[encoding]
    text = open(source).read().replace("ROUNDS", rounds)
    for name, value in subs.items():
        text = text.replace(name, value)
    classic = "objectmodel=1" not in text
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("@"):
            words = stripped[1:].split()
            indent = line[: len(line) - len(line.lstrip())]
            for out in form(words[0], words[1:]):
                # The object "this" is the call's this, not a local.
                if out == "push.v local.this":
                    out = 'call.i "@@This@@", 0'
                print(indent + (out.replace(" mode=1", "") if classic else out))
        else:
            print(line)


main()
