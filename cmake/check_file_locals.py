#!/usr/bin/env python3
"""Holds the file-local names of each target's sources unique in the target.

A batched tree (DRAVIK_UNITY, cmake/Unity.cmake) compiles a target's files
in batches, one translation unit each, and which files share a batch
follows from the sorted file list: a new file shifts every batch after it.
Two files of a target may therefore meet in any batch, so their file-local
names must not: this check reports, in every tree, what a batch would
report only when the two files happen to meet.

A target's files are those of one library (src/<folder>, every level), one
test program (tests/<folder>, one level), the assembler (tools/asm) or one
benchmark (bench/<folder>). Reported are:
  - a name that two files of a target declare at the top of an anonymous
    namespace or as a file-scope static: a type, a function (any overload),
    a variable or constant, an alias;
  - a file-local name that a namespace declares too, when a file of the
    target uses that namespace (using namespace): the directive reaches
    every file after it in a batch;
  - a macro that two .cpp files of a target define differently, unless each
    undefines it again.
A file-local name that a header declares in the global namespace is not
looked for: the batch that brings the two together reports it.
The sources are read as clang-format leaves them: the contents of a
namespace start in the first column, a body's lines are indented.
"""

import argparse
import os
import re
import sys

STRIP = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                   re.S)
TYPE = re.compile(r"^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?"
                  r"(\w+)")
ALIAS = re.compile(r"^(?:template\s*<.*>\s*)?using\s+(\w+)\s*=")
TYPEDEF = re.compile(r"^typedef\b.*?(\w+)\s*(?:\[[^\]]*\])?\s*;")
# A function, variable or constant: the first name followed by "(", "=",
# "{", "[" or ";" that is not preceded by any of them.
DECLARED = re.compile(r"^[^=({;\[]*?\b(\w+)\s*(?:\(|=|\{|\[|;)")
INVOKED = re.compile(r"^[A-Z][A-Z0-9_]*\(\s*(\w+)\s*[,)]")
MACRO = re.compile(r"^\s*#\s*define\s+(\w+)(.*)$")
UNDEF = re.compile(r"^\s*#\s*undef\s+(\w+)")
TEST = re.compile(r"^(?:TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,")
KEYWORDS = {"namespace", "using", "return", "template", "typedef", "operator", "static_assert", "extern",
            "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "INSTANTIATE_TEST_SUITE_P", "if", "for",
            "while", "switch", "sizeof", "alignas", "decltype", "const", "constexpr", "inline", "static", "void"}


def blank(text):
    """The text with comments and literals blanked, its lines kept."""
    def keep_lines(m):
        t = m.group(0)
        return "\n" * t.count("\n") if t.startswith("/") else '""' + "\n" * t.count("\n")
    return STRIP.sub(keep_lines, text)


def scan(path):
    """The file-local names of one file: {name: line}, macros
    {name: (definition, line)} (those not undefined again), fixtures
    derived outside the anonymous namespace [(name, line)], and the types
    of the anonymous namespace."""
    with open(path, errors="replace") as f:
        raw = f.read()
    lines = blank(raw).split("\n")
    raw_lines = raw.split("\n")
    names, macros, tests, anon_types, undefined = {}, {}, [], set(), set()
    used, declared = set(), {}  # namespaces used, and names declared in named ones
    named = None  # the named namespace a top-level line is in
    anon = False
    depth = 0  # braces open before the line
    anon_depth = -1  # the depth inside the anonymous namespace
    continued = False  # the previous line ended with a backslash
    for number, line in enumerate(lines, 1):
        was_continued, continued = continued, line.rstrip().endswith("\\")
        at = depth
        depth += line.count("{") - line.count("}")
        if anon and depth < anon_depth:
            anon = False
            continue
        if named is not None and depth < 1:
            named = None
            continue
        m = re.match(r"^using\s+namespace\s+([\w:]+)\s*;", line)
        if m and at == (anon_depth if anon else 0):
            used.add(m.group(1).split("::")[-1])
            continue
        m = re.match(r"^namespace\s+([\w:]+)\s*\{", line)
        if m and at == 0 and not anon:
            named = m.group(1).split("::")[-1]
            continue
        # An anonymous namespace inside a named one (namespace vmtest {
        # namespace {) holds file-local names as one at the top does.
        if named is not None and at == 1 and not anon and re.match(r"^namespace\s*\{", line):
            anon, anon_depth = True, depth
            continue
        if named is not None and at == 1 and not was_continued:
            for pattern in (TYPE, ALIAS, DECLARED):
                m = pattern.match(line)
                if m and m.group(1) not in KEYWORDS:
                    declared.setdefault(named, set()).add(m.group(1))
                    break
            continue
        m = re.match(r"^\}\s*(\w+)\s*(?:=|;|\{)", line)
        if m and anon and depth == anon_depth:
            scope = f"{named}::" if named is not None else ""
            names.setdefault(scope + m.group(1), number)  # struct {...} g_State;
            continue
        if was_continued or at != (anon_depth if anon else 0):
            continue
        m = MACRO.match(raw_lines[number - 1]) if path.endswith(".cpp") else None
        if m:
            macros.setdefault(m.group(1), (m.group(2).strip(), number))
            continue
        m = UNDEF.match(line)
        if m:
            undefined.add(m.group(1))
            continue
        if re.match(r"^namespace\s*\{", line) and not anon:
            anon, anon_depth = True, depth
            continue
        m = TEST.match(line)
        if m:
            if not anon:
                tests.append((m.group(1), number))
            continue
        if not line[:1].isalpha() and line[:1] != "_":
            continue
        local = anon
        text = line
        if not anon:
            if not line.startswith("static ") or line.startswith("static_assert"):
                continue
            local = True
        if not local:
            continue
        name = None
        for pattern in (TYPE, ALIAS, TYPEDEF):
            m = pattern.match(text)
            if m:
                name = m.group(1)
                if anon and pattern is not TYPEDEF:
                    anon_types.add(name)
                break
        # A using-declaration names what a header declares: naming it again
        # in another file is no clash.
        if name is None and (text.startswith("template") or re.match(r"using\s+[\w:]*::\w+\s*;", text) or
                             text.startswith("using namespace")):
            continue
        if name is None:
            m = INVOKED.match(text)
            if m and not text.startswith(("TEST", "INSTANTIATE_", "REGISTER_TYPED_")):
                name = m.group(1)  # a function defined by a macro: BUILTIN_FUNCTION(F_Name)
        if name is None:
            m = DECLARED.match(text)
            if m and m.group(1) not in KEYWORDS:
                name = m.group(1)
        if name and name not in KEYWORDS:
            # Inside a named namespace the name clashes only with the same
            # namespace's file-local names.
            scope = f"{named}::" if named is not None else ""
            names.setdefault(scope + name, number)
            # The further names of one declaration: "kA = 1, kB = 2;".
            if "(" not in text.split("=", 1)[0]:
                for m in re.finditer(r",\s*(\w+)\s*=", text):
                    names.setdefault(scope + m.group(1), number)
    macros = {k: v for k, v in macros.items() if k not in undefined}
    return names, macros, tests, anon_types, used, declared


def targets(root):
    """(target, [files]) for every target whose files may share a batch."""
    def files_under(folder, recursive):
        out = []
        for here, dirs, files in os.walk(folder):
            dirs.sort()
            out += [os.path.join(here, f) for f in sorted(files) if f.endswith(".cpp")]
            if not recursive:
                break
        return out
    src = os.path.join(root, "src")
    for lib in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, lib)):
            yield f"src/{lib}", files_under(os.path.join(src, lib), True)
    tests = os.path.join(root, "tests")
    for sub in sorted(os.listdir(tests)):
        if os.path.isdir(os.path.join(tests, sub)) and sub not in ("fuzz", "games"):
            yield f"tests/{sub}", files_under(os.path.join(tests, sub), False)
    yield "tools/asm", files_under(os.path.join(root, "tools", "asm"), True)
    bench = os.path.join(root, "bench")
    for sub in sorted(os.listdir(bench)):
        if os.path.isdir(os.path.join(bench, sub)):
            yield f"bench/{sub}", files_under(os.path.join(bench, sub), False)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True, help="the source root")
    ap.add_argument("--stamp")
    args = ap.parse_args()
    if args.stamp and os.path.exists(args.stamp):
        os.remove(args.stamp)
    # The names each named namespace declares, over every header and source:
    # a file that uses a namespace (using namespace) brings them to every
    # file after it in its batch.
    declared = {}
    for folder in ("src", "tests", "tools", "bench"):
        for here, dirs, files in os.walk(os.path.join(args.root, folder)):
            dirs.sort()
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    for space, found in scan(os.path.join(here, f))[5].items():
                        declared.setdefault(space, set()).update(found)
    problems = []
    for target, files in targets(args.root):
        seen, defined = {}, {}
        scanned = {path: scan(path) for path in files}
        brought = {}  # name -> (namespace, the file that uses it)
        for path, found in scanned.items():
            for space in sorted(found[4]):
                for name in declared.get(space, ()):
                    brought.setdefault(name, (space, os.path.relpath(path, args.root)))
        for path in files:
            shown = os.path.relpath(path, args.root)
            names, macros, tests, anon_types, _, _ = scanned[path]
            for name, number in names.items():
                if name in brought and brought[name][1] != shown:
                    space, user = brought[name]
                    problems.append(f"locals: {shown}:{number}: {name} is file-local, and {space}::{name} reaches "
                                    f"the files after {user} (using namespace {space}); files of {target} may "
                                    f"share a batch: give it a name of its own")
            for name, number in names.items():
                if name in seen:
                    first, line = seen[name]
                    problems.append(f"locals: {shown}:{number}: {name} is file-local in {first}:{line} too; "
                                    f"files of {target} may share a batch: give one a name of its own")
                else:
                    seen[name] = (shown, number)
            for name, (text, number) in macros.items():
                if name in defined and defined[name][0] != text:
                    _, first, line = defined[name]
                    problems.append(f"locals: {shown}:{number}: macro {name} is defined otherwise in {first}:{line}; "
                                    f"files of {target} may share a batch: #undef it at the end of the file")
                else:
                    defined.setdefault(name, (text, shown, number))
    if problems:
        print("\n".join(problems))
        print(f"locals: {len(problems)} file-local name(s) that a batch could bring together")
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
