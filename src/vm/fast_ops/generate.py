#!/usr/bin/env python3
"""Writes the run loop's fast-op table and cases from the definition files.

Every fast op is defined once, in one of the .def files beside this script:
its table row (bytes, length, fallback) and its case's body together. From
them this script writes

  --list   the header that defines DRAVIK_FAST_OPS(OP), one
           OP(name, label, bytes, length, fallback) per op: the enum, the
           jump table, the sizes, the lengths and the fallbacks expand it;
  --cases  the cases, which RunLoop includes among its labels: each body
           under its label, with #line directives that point back at the
           definition file, so that the compiler's messages and a debugger
           show the line one edits.

A definition file holds, in the order the cases are laid out:

  fast_op [label:] NAME(attr=value, ...) [NAME(...) ...] {
      body (C++ statements: the run loop's own macros and locals)
  }
      One case. Several names share it: every op named jumps to the same
      label (each keeps its own row). The label defaults to op_X for kFastX
      and op_FuseX for kFuseX, and must be given when several ops share
      the body. Attributes:
        length    required: the instructions the op covers when its plain
                  case holds, 1 for a single instruction, 0 where it varies
                  with the operands. The case moves on by it (VM_PAST), and
                  every length the loop and the decoder share is read from
                  the table.
        bytes     the size of the instruction a single-instruction op
                  stands for (4, 8 or 12): the pre-decoder leaves one of
                  any other size to its handler. 0, the default, for a
                  fused sequence, whose sizes are decoded with its operands.
        fallback  where the case goes when its plain case does not hold
                  (VM_FALLBACK): `handler` (the default), the first
                  instruction's own op, a shorter op with the same start
                  whose case is likely to hold, or a step that runs the
                  first instruction alone. Never a longer op.
      A fused op (bytes 0) is chosen by its rule: the row of
      fusion_rules.cpp's table that names it (a static_assert there holds
      that every fused op has one).
  fast_op handler: NAME(attrs) ...;
      Ops with no case of their own: their instructions always run their
      handler (they only mark sequences the fusion rules look for).
  step LABEL {
      body
  }
      A label several cases go to that is no op's (a fallback that runs a
      sequence's first instruction alone, a shared tail).

A body ends at the first line that is a lone `}` in the first column.
Preprocessor lines between entries (a macro that several cases share, and
its #undef) are copied where they stand; other lines between entries must
be blank or comments. The ops' order in the files is the enum's order;
kFastNone (the handler) and kFastEnd (past the code's end) are the loop's
own and come first and last.

A malformed entry, a name defined twice, an attribute out of range or a
fallback that names no op or step fails the build with the file and line.
"""

import argparse
import os
import re
import sys

NAME = re.compile(r"k(Fast|Fuse)[A-Z][A-Za-z0-9]*$")
LABEL = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")
OP_HEAD = re.compile(r"\s*(?:(?P<label>[A-Za-z_][A-Za-z0-9_]*)\s*:)?\s*(?P<ops>.*?)\s*(?P<end>[{;])\s*$", re.S)
OP_ITEM = re.compile(r"\s*(?P<name>[A-Za-z_][A-Za-z0-9_]*)\s*\((?P<attrs>[^()]*)\)\s*")
STEP_HEAD = re.compile(r"step\s+(?P<label>[A-Za-z_][A-Za-z0-9_]*)\s*\{\s*$")
ATTRS = {"bytes", "length", "fallback"}
HANDLER = "op_None"
END_LABEL = "ranOff"


class DefError(Exception):
    pass


class Op:
    def __init__(self, name, label, bytes_, length, fallback, where):
        self.name, self.label, self.bytes, self.length, self.fallback, self.where = (name, label, bytes_, length,
                                                                                    fallback, where)


class Case:
    """A label and its body (body None: the op runs its handler)."""

    def __init__(self, label, ops, body, body_line, where):
        self.label, self.ops, self.body, self.body_line, self.where = label, ops, body, body_line, where


def default_label(name):
    kind, rest = name[1:5], name[5:]
    return "op_" + rest if kind == "Fast" else "op_Fuse" + rest


def parse_attrs(text, where):
    attrs = {}
    for part in filter(None, (p.strip() for p in text.split(","))):
        key, eq, value = part.partition("=")
        key, value = key.strip(), value.strip()
        if not eq or key not in ATTRS or not value:
            raise DefError(f"{where}: bad attribute '{part}' (known: bytes=, length=, fallback=)")
        if key in attrs:
            raise DefError(f"{where}: attribute '{key}' given twice")
        attrs[key] = value
    if "length" not in attrs:
        raise DefError(f"{where}: an op needs length=")
    for key in ("bytes", "length"):
        if key in attrs and not attrs[key].isdigit():
            raise DefError(f"{where}: {key}= must be a number, not '{attrs[key]}'")
    bytes_ = int(attrs.get("bytes", "0"))
    length = int(attrs["length"])
    if bytes_ % 4 or bytes_ > 252:
        raise DefError(f"{where}: bytes= must be 0 or an instruction's size (4, 8, 12...), not {bytes_}")
    if bytes_ and length != 1:
        raise DefError(f"{where}: a single instruction (bytes={bytes_}) has length=1, not {length}")
    if length > 255:
        raise DefError(f"{where}: length={length} is not an instruction count")
    return bytes_, length, attrs.get("fallback", "handler")


def read_body(lines, start, path, head_line):
    """The body lines from `start` up to the lone `}` that ends it."""
    for i in range(start, len(lines)):
        if lines[i].rstrip("\n") == "}":
            return lines[start:i], i + 1
    raise DefError(f"{path}:{head_line}: no '}}' in the first column ends this body")


def parse_file(path):
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    items = []  # Case, or ("pp", line number, text)
    i = 0
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        number = i + 1
        where = f"{path}:{number}"
        if not stripped or stripped.startswith("//"):
            i += 1
            continue
        if stripped.startswith("#"):
            # A directive, with its continuation lines.
            j = i
            while lines[j].rstrip("\n").endswith("\\") and j + 1 < len(lines):
                j += 1
            items.append(("pp", number, "".join(lines[i:j + 1])))
            i = j + 1
            continue
        if line.startswith("step"):
            m = STEP_HEAD.match(stripped)
            if not m:
                raise DefError(f"{where}: a step is written 'step label {{'")
            body, i = read_body(lines, i + 1, path, number)
            items.append(Case(m.group("label"), [], body, number + 1, where))
            continue
        if line.startswith("fast_op"):
            # The head runs on to the line that ends in '{' or ';'.
            j = i
            while not lines[j].rstrip().endswith(("{", ";")):
                j += 1
                if j == len(lines) or lines[j].startswith(("fast_op", "step", "}")):
                    raise DefError(f"{where}: an op's head ends in '{{' (its body) or ';' (no case)")
            head = " ".join(l.strip() for l in lines[i:j + 1])[len("fast_op"):]
            m = OP_HEAD.fullmatch(head)
            if not m:
                raise DefError(f"{where}: malformed op head")
            ops, rest, pos = [], m.group("ops"), 0
            while pos < len(rest):
                item = OP_ITEM.match(rest, pos)
                if not item:
                    raise DefError(f"{where}: expected NAME(attr=value, ...) at '{rest[pos:]}'")
                name = item.group("name")
                if not NAME.match(name):
                    raise DefError(f"{where}: '{name}' is not an op name (kFast... or kFuse...)")
                ops.append((name, item.group("attrs")))
                pos = item.end()
            if not ops:
                raise DefError(f"{where}: an op head names no op")
            label = m.group("label")
            has_body = m.group("end") == "{"
            if label == "handler":
                if has_body:
                    raise DefError(f"{where}: ops that run their handler have no body (end the head with ';')")
                label = HANDLER
            elif not has_body:
                raise DefError(f"{where}: only 'handler:' ops go without a body")
            elif label is None:
                if len(ops) > 1:
                    raise DefError(f"{where}: ops that share a body need the label written ('fast_op label: ...')")
                label = default_label(ops[0][0])
            parsed = []
            for name, attrs in ops:
                bytes_, length, fallback = parse_attrs(attrs, f"{where}: {name}")
                parsed.append(Op(name, label, bytes_, length, fallback, where))
            if has_body:
                body, i = read_body(lines, j + 1, path, number)
                items.append(Case(label, parsed, body, j + 2, where))
            else:
                items.append(Case(label, parsed, None, 0, where))
                i = j + 1
            continue
        raise DefError(f"{where}: expected 'fast_op', 'step', a directive or a comment, not '{stripped[:40]}'")
    return items


def check(items):
    ops, labels = {}, {HANDLER: "the handler", END_LABEL: "the code's end"}
    for item in items:
        if not isinstance(item, Case):
            continue
        if item.body is not None:
            if item.label in labels:
                raise DefError(f"{item.where}: label '{item.label}' is already defined ({labels[item.label]})")
            labels[item.label] = item.where
        for op in item.ops:
            if op.name in ("kFastNone", "kFastEnd"):
                raise DefError(f"{op.where}: {op.name} is the run loop's own, not defined here")
            if op.name in ops:
                raise DefError(f"{op.where}: op '{op.name}' is already defined ({ops[op.name].where})")
            ops[op.name] = op
    steps = {item.label for item in items if isinstance(item, Case) and not item.ops}
    for op in ops.values():
        if op.fallback == "handler":
            op.fallback_label = HANDLER
        elif op.fallback in ops:
            target = ops[op.fallback]
            if target.length > op.length and op.length != 0:
                raise DefError(f"{op.where}: {op.name} falls back to {op.fallback}, which is longer")
            op.fallback_label = target.label
        elif op.fallback in steps:
            op.fallback_label = op.fallback
        else:
            raise DefError(f"{op.where}: {op.name} falls back to '{op.fallback}', which is no op or step")
        if op.fallback == op.name:
            raise DefError(f"{op.where}: {op.name} falls back to itself")
    return list(ops.values())


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def list_header(ops):
    rows = [("kFastNone", HANDLER, 0, 0, HANDLER)]
    rows += [(op.name, op.label, op.bytes, op.length, op.fallback_label) for op in ops]
    rows.append(("kFastEnd", END_LABEL, 0, 0, END_LABEL))
    out = ["// Written by src/vm/fast_ops/generate.py from the definition files: edit those.",
           "// OP(name, case label, bytes, length, fallback label) for every fast op, in",
           "// the enum's order: kFastNone (the handler) first, kFastEnd (past the",
           "// code's end) last.", "#pragma once", "", "#define DRAVIK_FAST_OPS(OP) \\"]
    out += [f"    OP({n}, {l}, {b}, {ln}, {f}) \\" for n, l, b, ln, f in rows]
    out.append("")
    return "\n".join(out) + "\n"


def cases(files):
    out = ["// Written by src/vm/fast_ops/generate.py from the definition files: edit those.\n"]
    for path, items in files:
        shown = path.replace("\\", "/")
        for item in items:
            if isinstance(item, tuple):
                _, number, text = item
                out.append(f'#line {number} "{shown}"\n{text}')
            elif item.body is not None:
                out.append(f'{item.label} : {{\n#line {item.body_line} "{shown}"\n')
                out.extend(item.body)
                out.append("}\n")
    return "".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--list", help="the header of rows to write")
    ap.add_argument("--cases", help="the cases to write")
    ap.add_argument("defs", nargs="+", help="the definition files, in their cases' order")
    args = ap.parse_args()
    try:
        files = [(path, parse_file(path)) for path in args.defs]
        ops = check([item for _, items in files for item in items])
    except (DefError, OSError) as e:
        print(f"fast ops: {e}", file=sys.stderr)
        return 1
    if len(ops) + 2 > 256:
        print(f"fast ops: {len(ops) + 2} ops do not fit the byte each instruction keeps", file=sys.stderr)
        return 1
    if args.list:
        write_if_changed(args.list, list_header(ops))
    if args.cases:
        write_if_changed(args.cases, cases(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
