#!/usr/bin/env python3
"""Holds the engine's built libraries to their declared layers.

Reads a manifest written at configure time:
    lib <name> <archive> <uses>...    one line per library, lowest first
    program <path>                    the engine executable

Fails (exit 1, one line per fault) when
  - a library leaves a symbol undefined that another engine library defines,
    and that library is neither itself nor among the libraries it uses,
    directly or not: a call up the layers, or a use that is not declared;
  - a library defines weakly a symbol that another library defines: which
    one the program gets depends on the link;
  - the program holds a weak reference (nm types w and v) of the project's
    own: a call that would silently resolve to nothing;
  - a source file of a library includes a header of a library that is
    neither its own nor among those it uses (--part includes): a header
    of constants or inline code leaves no symbol for the checks above;
  - a library exports a free function that nothing names but its own
    declaration and definition (--part exports): no object of the engine
    refers to its symbol, and no line of the sources, tests, tools or
    benchmarks calls it, takes its address or names it in a table. Such a
    function is dead: delete it, or make it file-local where its own file
    still needs it.
Symbols defined outside the project (system and third-party libraries) are
free to use everywhere.
"""

import argparse
import os
import re
import subprocess
import sys

STRONG = set("TDBRGSC")  # defined, and not weak
WEAK_DEFS = set("WVu")  # inline functions, templates, vtables, unique globals
UNDEFINED = set("Uwv")
SHOWN = 8  # symbols listed per faulty pair of libraries


def nm(tool, path):
    """Yields (name, type) of every symbol in an archive or a program."""
    out = subprocess.run([tool, "-P", path], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"check_layers: {tool} failed on {path}: {out.stderr.strip()}")
    for line in out.stdout.splitlines():
        parts = line.split()
        if len(parts) < 2 or line.endswith(":"):
            continue  # archive member headers
        yield parts[0], parts[1]


def demangle(names):
    if not names:
        return {}
    try:
        out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True)
        shown = out.stdout.splitlines()
        if len(shown) == len(names):
            return dict(zip(names, shown))
    except OSError:
        pass
    return {n: n for n in names}


def system_name(name, shown):
    """True for names a program may hold weakly without them being the
    project's: versioned symbols of shared libraries, names reserved for the
    implementation, and the C++ standard library's own."""
    if "@" in name:
        return True
    if not name.startswith("_Z") and (name.startswith("__") or (name[:1] == "_" and name[1:2].isupper())):
        return True
    for prefix in ("std::", "__gnu_cxx::", "__cxxabiv1::", "vtable for std::", "typeinfo for std::",
                   "typeinfo name for std::", "VTT for std::", "guard variable for std::"):
        if shown.startswith(prefix):
            return True
    return False


def closure_of(lib, uses):
    """The libraries `lib` may reach: itself and every use, directly or not."""
    seen, todo = set(), [lib]
    while todo:
        x = todo.pop()
        if x not in seen:
            seen.add(x)
            todo.extend(uses.get(x, []))
    return seen


def finish(problems, summary, stamp):
    """Prints the problems and their summary line and fails, or writes the
    stamp that tells the build the check passed."""
    if problems:
        print("\n".join(problems))
        print(summary)
        return 1
    if stamp:
        with open(stamp, "w") as f:
            f.write("ok\n")
    return 0


INCLUDE = re.compile(r'\s*#\s*include\s*"([^"/]+)/([^"]+)"')


def check_includes(args, order, uses):
    """Every quoted include names its folder first ("vm/opcodes.h"); a folder
    that is a library must be reachable from the including file's library."""
    if not args.src:
        sys.exit("check_layers: --part includes needs --src")
    problems = []
    for lib in order:
        allowed = closure_of(lib, uses)
        for folder, _, files in sorted(os.walk(os.path.join(args.src, lib))):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".inc")):
                    continue
                path = os.path.join(folder, name)
                with open(path, errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) in uses and m.group(1) not in allowed:
                            shown = os.path.relpath(path, os.path.dirname(args.src))
                            problems.append(f"layers: {shown}:{number} includes {m.group(1)}/{m.group(2)}, "
                                            f"but {lib} does not use {m.group(1)} (cmake/Layers.cmake)")
    return finish(problems, f"layers: {len(problems)} include(s) across the layers", args.stamp)


def members(tool, path):
    """Yields (member, name, type) of every symbol of an archive."""
    out = subprocess.run([tool, "-P", "-A", path], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"check_layers: {tool} failed on {path}: {out.stderr.strip()}")
    for line in out.stdout.splitlines():
        head, _, rest = line.partition(": ")
        parts = rest.split()
        if len(parts) >= 2:
            yield head, parts[0], parts[1]


COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
WORD = re.compile(r"[A-Za-z_]\w*")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def strip_comments(text):
    """The text with comments and string literals blanked, lines kept."""
    return COMMENT.sub(lambda m: "\n" * m.group(0).count("\n") if m.group(0)[:1] in "/" else '""', text)


def is_declaration(line, start):
    """True when the word at `start` is what a top-level line declares or
    defines: the line begins in the first column with a name (a return type),
    and nothing before the word calls, assigns or returns."""
    if start == 0 or not line[:1].isalpha() and line[:1] != "_":
        return False
    before = line[:start]
    if re.search(r"[=(,;{}?:]|\breturn\b", before.replace("::", "")):
        return False
    return line[start:].lstrip()[len(WORD.match(line[start:]).group(0)):].lstrip().startswith("(")


def named_outside_declarations(roots, names):
    """The subset of `names` that some line of the sources under `roots`
    names other than as a top-level declaration or definition, and for the
    rest where they are declared (the first .cpp, else header, line)."""
    used, where = set(), {}
    for root in roots:
        for folder, _, files in sorted(os.walk(root)):
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, file)
                with open(path, errors="replace") as f:
                    text = strip_comments(f.read())
                for number, line in enumerate(text.split("\n"), 1):
                    for m in WORD.finditer(line):
                        name = m.group(0)
                        if name not in names or name in used:
                            continue
                        if is_declaration(line, m.start()):
                            best = where.get(name)
                            if best is None or (not best[0].endswith(".cpp") and path.endswith(".cpp")):
                                where[name] = (path, number)
                        else:
                            used.add(name)
    return used, where


def plain_name(shown):
    """The unqualified name of a free function in the global scope, or None
    for members, namespaced functions, operators and the like."""
    head = shown.split("(", 1)[0]
    if "::" in head or " " in head or "<" in head or not WORD.fullmatch(head):
        return None
    return head


def check_exports(args, order, archive):
    """Free functions of the global scope that a library exports and nothing
    names but their declaration and definition."""
    defined, referenced = {}, {}
    for lib in order:
        for member, name, kind in members(args.nm, archive[lib]):
            if kind == "T":
                defined.setdefault(name, (lib, member))
            elif kind in UNDEFINED:
                referenced.setdefault(name, set()).add(member)
    candidates = [n for n, (_, member) in defined.items() if referenced.get(n, set()) - {member} == set()]
    shown = demangle(sorted(candidates))
    plain = {}
    for name in candidates:
        p = plain_name(shown[name])
        # The implementation's reserved names (an assertion handler that
        # replaces the C library's) are called by code outside the project.
        if p and p != "main" and not system_name(name, shown[name]):
            plain.setdefault(p, []).append(name)
    used, where = named_outside_declarations(args.roots, set(plain))
    problems = []
    for p in sorted(set(plain) - used):
        lib = defined[plain[p][0]][0]
        path, number = where.get(p, ("?", 0))
        shown_at = os.path.relpath(path, os.path.dirname(args.src)) if path != "?" else lib
        problems.append(f"layers: {shown_at}:{number}: {p} is exported by {lib} but named nowhere else "
                        f"(delete it, or make it file-local)")
    return finish(problems, f"layers: {len(problems)} unreferenced exported function(s)", args.stamp)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--nm", default="nm")
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--part", choices=["libraries", "program", "includes", "exports"], required=True)
    ap.add_argument("--src", help="the source tree (src/) for --part includes and exports")
    ap.add_argument("--roots", nargs="*", default=[],
                    help="the folders whose sources may name an export (--part exports; src/ is one)")
    args = ap.parse_args()
    if args.stamp and os.path.exists(args.stamp):
        os.remove(args.stamp)

    order, archive, uses, programs = [], {}, {}, []
    with open(args.manifest) as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "lib" and args.part in ("libraries", "includes", "exports"):
                order.append(parts[1])
                archive[parts[1]] = parts[2]
                uses[parts[1]] = parts[3:]
            elif parts[0] == "program" and args.part == "program":
                programs.append(parts[1])

    if args.part == "includes":
        return check_includes(args, order, uses)
    if args.part == "exports":
        if not args.src:
            sys.exit("check_layers: --part exports needs --src")
        args.roots = [args.src] + args.roots
        return check_exports(args, order, archive)

    defined, weakly, owners, undefined = {}, {}, {}, {}
    for lib in order:
        defined[lib], weakly[lib], undefined[lib] = set(), set(), set()
        for name, kind in nm(args.nm, archive[lib]):
            if kind in STRONG:
                defined[lib].add(name)
                owners.setdefault(name, set()).add(lib)
            elif kind in WEAK_DEFS:
                defined[lib].add(name)
                weakly[lib].add(name)
            elif kind in UNDEFINED:
                undefined[lib].add(name)

    def closure(lib):
        return closure_of(lib, uses)

    rank = {lib: i for i, lib in enumerate(order)}
    rank.update({"": len(order)})
    faults = {}  # (user, owner) -> symbols
    for lib in order:
        allowed = closure(lib)
        for name in undefined[lib] - defined[lib]:
            own = owners.get(name)
            if not own or own & allowed:
                continue
            owner = min(own, key=lambda o: rank[o])
            faults.setdefault((lib, owner), []).append(name)

    # A weak definition of a symbol that another library defines is a stand-in
    # that the link order decides on.
    standins = []
    for lib in order:
        for name in sorted(weakly[lib]):
            for owner in sorted(owners.get(name, set()) - {lib}, key=lambda o: rank[o]):
                standins.append((lib, owner, name))

    weak = []
    for program in programs:
        weak += [(program, name) for name, kind in nm(args.nm, program) if kind in "wv"]

    shown = demangle(sorted({n for v in faults.values() for n in v} | {n for _, n in weak} |
                            {n for _, _, n in standins}))
    problems = []
    for (lib, owner), names in sorted(faults.items(), key=lambda kv: (rank[kv[0][0]], rank[kv[0][1]])):
        if rank[owner] > rank[lib]:
            why = f"{owner} is above {lib}: call it through a host table that app installs"
        else:
            why = f"{lib} does not declare a use of {owner} in cmake/Layers.cmake"
        listed = ", ".join(shown[n] for n in sorted(names)[:SHOWN])
        more = f" and {len(names) - SHOWN} more" if len(names) > SHOWN else ""
        problems.append(f"layers: {lib} uses {len(names)} symbol(s) of {owner} ({why}): {listed}{more}")
    for lib, owner, name in standins:
        problems.append(f"layers: {lib} holds a weak stand-in for {shown[name]}, which {owner} defines")
    own_weak = [(p, n) for p, n in weak if not system_name(n, shown.get(n, n))]
    for program, name in own_weak:
        problems.append(f"layers: {program} holds a weak reference of the project's own: {shown.get(name, name)}")

    if args.part == "libraries":
        summary = f"layers: {len(faults)} faulty use(s) between libraries, {len(standins)} weak stand-in(s)"
    else:
        summary = f"layers: {len(own_weak)} weak reference(s) of the project's own"
    return finish(problems, summary, args.stamp)


if __name__ == "__main__":
    sys.exit(main())
