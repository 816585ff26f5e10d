#!/usr/bin/env python3
"""The fast-op generator: what it writes from a good definition file, and
that it fails, naming the file and line, on each kind of bad entry."""

import os
import subprocess
import sys
import tempfile

GENERATOR = sys.argv[1]

GOOD = """\
// A comment between entries is dropped.
fast_op handler: kFastMarker(bytes=4, length=1);
fast_op kFastPushThing(bytes=8, length=1) {
    VM_NEXT(kFastPushThing);
}
#define VM_SHARED(op) VM_FALLBACK(op)
fast_op op_Pair: kFuseFirst(length=2, fallback=kFastPushThing)
        kFuseSecond(length=3, fallback=alone) {
    VM_SHARED(kFuseFirst);
}
#undef VM_SHARED
step alone {
    goto op_PushThing;
}
"""

OP = "fast_op kFastPushThing(bytes=8, length=1) {\n    VM_NEXT(kFastPushThing);\n}\n"

# (what is wrong, the file, the line the message names, a word it holds)
BAD = [
    ("no length", "fast_op kFastA(bytes=4) {\n}\n", 1, "length="),
    ("unknown attribute", "fast_op kFastA(length=1, size=4) {\n}\n", 1, "size=4"),
    ("attribute twice", "fast_op kFastA(length=1, length=2) {\n}\n", 1, "twice"),
    ("length not a number", "fast_op kFastA(length=two) {\n}\n", 1, "number"),
    ("odd instruction size", "fast_op kFastA(bytes=6, length=1) {\n}\n", 1, "bytes="),
    ("single instruction of two", "fast_op kFastA(bytes=4, length=2) {\n}\n", 1, "length=1"),
    ("not an op name", "fast_op PushA(length=1) {\n}\n", 1, "not an op name"),
    ("no parentheses", "fast_op kFastA {\n}\n", 1, "NAME("),
    ("body never closed", "fast_op kFastA(length=1) {\n    VM_NEXT(kFastA);\n", 1, "ends this body"),
    ("head never ended", "fast_op kFastA(length=1)\nfast_op kFastB(length=1) {\n}\n", 1, "head ends"),
    ("shared body without label", "fast_op kFastA(length=1) kFastB(length=1) {\n}\n", 1, "label"),
    ("handler op with a body", "fast_op handler: kFastA(length=1) {\n}\n", 1, "no body"),
    ("op without a body", "fast_op kFastA(length=1);\n", 1, "without a body"),
    ("step without a body", "step alone;\n", 1, "step"),
    ("stray text", OP + "VM_NEXT(kFastA);\n", 4, "expected"),
    ("duplicate op", OP + "fast_op handler: kFastPushThing(length=1);\n", 4, "already defined"),
    ("duplicate label", OP + "fast_op op_PushThing: kFastOther(length=1) {\n}\n", 4, "already defined"),
    ("the loop's own op", "fast_op handler: kFastEnd(length=0);\n", 1, "run loop's own"),
    ("fallback to nothing", "fast_op kFastA(length=1, fallback=kFastMissing) {\n}\n", 1, "kFastMissing"),
    ("fallback to itself", "fast_op kFastA(length=1, fallback=kFastA) {\n}\n", 1, "itself"),
    ("fallback longer", OP.replace("length=1", "length=1, fallback=kFuseB") + "fast_op kFuseB(length=3) {\n}\n", 1,
     "longer"),
]


def run(text, work):
    path = os.path.join(work, "ops.def")
    with open(path, "w") as f:
        f.write(text)
    out = subprocess.run([sys.executable, GENERATOR, "--list", os.path.join(work, "list.h"), "--cases",
                          os.path.join(work, "cases.inc"), path], capture_output=True, text=True)
    return path, out


def main():
    passed = failed = 0

    def expect(ok, what):
        nonlocal passed, failed
        if ok:
            passed += 1
        else:
            failed += 1
            print(f"FAILED: {what}")

    with tempfile.TemporaryDirectory() as work:
        path, out = run(GOOD, work)
        expect(out.returncode == 0, f"a good file is taken: {out.stderr}")
        if out.returncode == 0:
            rows = open(os.path.join(work, "list.h")).read()
            cases = open(os.path.join(work, "cases.inc")).read()
            order = [line.split("(", 1)[1].split(",")[0] for line in rows.splitlines() if "OP(k" in line]
            expect(order == ["kFastNone", "kFastMarker", "kFastPushThing", "kFuseFirst", "kFuseSecond", "kFastEnd"],
                   f"rows in the files' order, the loop's own first and last: {order}")
            expect("OP(kFastMarker, op_None, 4, 1, op_None)" in rows, "a handler op runs the handler")
            expect("OP(kFuseFirst, op_Pair, 0, 2, op_PushThing)" in rows, "a fallback names the op's label")
            expect("OP(kFuseSecond, op_Pair, 0, 3, alone)" in rows, "a shared body, a step as fallback")
            expect(f'op_PushThing : {{\n#line 4 "{path}"\n    VM_NEXT(kFastPushThing);\n}}' in cases,
                   "a body under its label, its lines pointing at the file")
            expect(f'#line 6 "{path}"\n#define VM_SHARED(op)' in cases, "a directive kept where it stands")
            expect("alone : {" in cases and "op_None" not in cases, "steps have cases, handler ops none")
        for what, text, line, word in BAD:
            path, out = run(text, work)
            expect(out.returncode != 0 and f"{path}:{line}" in out.stderr and word in out.stderr,
                   f"{what}: exit {out.returncode}, {out.stderr.strip()!r}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
