#!/usr/bin/env python3
"""Writes the game of objmodel_builtin_named_properties: for every built-in
variable name the assembler knows (tools/asm/builtin_names.cpp, in its
order), o.N = i through the object selector and q["N"] = i + 1000 through
the key form, then each read back both ways; a name that does not read back
prints a line. Run at build time (tests/games/object_runtime/CMakeLists.txt),
so a name added to the assembler's list is checked too.

    python3 make_game.py BUILTIN_NAMES_CPP SAY_LIB_DIR OUTPUT
"""
import pathlib
import re
import sys


def builtin_names(cpp_text):
    table = re.search(r"kBuiltinVariables = \{(.*?)\};", cpp_text, re.S)
    if not table:
        sys.exit("make_game.py: no kBuiltinVariables table in the names file")
    return re.findall(r'"([^"]+)"', table.group(1))


def store(i, name):
    return f"""    push.d {i}
    conv.d.v
    push.v self.o
    pop.v.v objval.{name}
    push.d {1000 + i}
    conv.d.v
    push.s "{name}"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
"""


def check(i, name):
    return f"""    push.v self.o
    push.v objval.{name}
    push.d {i}
    conv.d.v
    cmp.v.v eq
    bt ok_get_{i}
    push.v self.o
    push.v objval.{name}
    push.s "o.{name} reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_{i}:
    push.s "{name}"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d {i}
    conv.d.v
    cmp.v.v eq
    bt ok_key_{i}
    push.s "{name}"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\\"{name}\\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_{i}:
    push.v self.q
    push.v objval.{name}
    push.d {1000 + i}
    conv.d.v
    cmp.v.v eq
    bt ok_put_{i}
    push.v self.q
    push.v objval.{name}
    push.s "q.{name} reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_{i}:
"""


def game(names, lib_dir):
    head = f"""; Properties of script objects named as built-in variables are. For every
; built-in variable name N (the assembler writes N's reference as the
; built-in's id), o.N = i through the object selector stores a property
; named N: it reads back as i through the object selector and through the
; key form o["N"]; q["N"] = i + 1000 through the key form reads back through
; the object selector. Each name that does not read back prints a line.
.game name="objmodel_builtin_named_properties" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "{lib_dir}/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
    call.i "@@NewObject@@", 0
    pop.v.v self.o
    call.i "@@NewObject@@", 0
    pop.v.v self.q

"""
    tail = f"""    push.s "built-in names checked: "
    conv.s.v
    push.d {len(names)}
    conv.d.v
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
"""
    stores = "".join(store(i, n) for i, n in enumerate(names))
    checks = "".join(check(i, n) for i, n in enumerate(names))
    return head + stores + checks + tail


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    names_file, lib_dir, output = sys.argv[1:]
    names = builtin_names(pathlib.Path(names_file).read_text())
    out = pathlib.Path(output)
    out.parent.mkdir(parents=True, exist_ok=True)
    # Written whole under another name first: a failed run leaves no half game.
    tmp = out.with_name(out.name + ".tmp")
    tmp.write_text(game(names, lib_dir))
    tmp.replace(out)


if __name__ == "__main__":
    main()
