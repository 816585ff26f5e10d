#!/usr/bin/env python3
"""Writes the games objmodel_text_direct_typed and _reals: the position
methods of texts (charAt, charCodeAt, indexOf, lastIndexOf, slice,
substring) at warmed call sites of locals and of an enclosing scope, each
method replaced on String.prototype by a script function in the middle of
a loop and put back; a method added to Object.prototype under a name
String.prototype has (shadowed) and under one it lacks (not shadowed);
positions NaN, negative, fractional, past the end and past the 32-bit
range, and of every plain kind (undefined, a bool, a text, an int64), and
an object whose valueOf runs, over ASCII text and text of two- and
four-byte characters; a variable of the enclosing scope moved by constants
in a closure, a real and then an int64; an Array filled in order past its
store's first room, and then not extensible; charAt's character compared
with a text by ==, !=, === and !== from either side, kept and branched on,
while charAt is replaced and put back. Each in the encoding the name ends with
(tests/games/object_runtime/CMakeLists.txt runs it at build time).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

LIB = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
sys.path.insert(0, LIB)
from game_forms import write  # noqa: E402

L = []
LOCALS = ".local t a u r sp op saved f line i n pos cf obj arr"


def o(*lines):
    L.extend(x if x.endswith(":") or x.startswith(".") or x.startswith(";") else "    " + x for x in lines)


def text(s):
    return [f'push.s "{s}"', "conv.s.v"]


def made(a, b):
    """A text made at run time (a counted record of its own): a + b."""
    return text(a) + text(b) + ["add.v.v mode=1"]


def append(push):
    """line = line + " " + String(what push pushes)."""
    o("push.v local.line", *text(" "), "add.v.v mode=1", *push, "call.i string, 1", "add.v.v mode=1",
      "pop.v.v local.line")


def show_line():
    o("push.v local.line", "call.i show_debug_message, 1", "popz.v")


def call(obj, name, args):
    """obj.name(args...) with obj a local, each argument a list of pushing
    lines; the result stays pushed."""
    for a in reversed(args):
        o(*a)
    o(f"@call {obj} {name} {len(args)}")


def prop(obj, name, value):
    o(*value, *text(name), f"push.v local.{obj}", "call.i scr_set, 3", "popz.v")


NUM = lambda n: [f"@num {n}"]
REAL = lambda d: [f"push.d {d}", "conv.d.v"]
SITES = [("charAt", [["push.v local.i"]]), ("charCodeAt", [["push.v local.i"]]),
         ("indexOf", [text("l"), ["push.v local.i"]]), ("lastIndexOf", [text("o"), ["push.v local.i"]]),
         ("slice", [["push.v local.i"], NUM(-2)]), ("substring", [NUM(9), ["push.v local.i"]])]


def replaced():
    # Six calls at one site per method and text: the built-in, a script
    # function from the third call, the built-in again from the fifth.
    for name, args in SITES:
        o(*text(name), "push.v local.sp", "call.i scr_get, 2", "pop.v.v local.saved")
        o(*text(f"{name}:"), "pop.v.v local.line", "@zero i", f"top_{name}:", "push.v local.i", "@cmp lt 6",
          f"bf done_{name}")
        o("push.v local.i", "@cmp eq 2", f"bf keep_{name}")
        prop("sp", name, ["push.v local.f"])
        o(f"keep_{name}:", "push.v local.i", "@cmp eq 4", f"bf kept_{name}")
        prop("sp", name, ["push.v local.saved"])
        o(f"kept_{name}:")
        for t in ("a", "u"):
            call(t, name, args)
            o("pop.v.v local.r")
            append(["push.v local.r"])
        o("@inc i", f"b top_{name}", f"done_{name}:")
        show_line()


def compared():
    # t.charAt(i) compared with a one-character text (and the empty one) by
    # ==, !=, === and !==, the text on either side, the answer kept and
    # branched on, at every position and one past either end; charAt
    # replaced on String.prototype at the third position and put back at
    # the fifth. Each answer: y or n.
    o(*text("charAt"), "push.v local.sp", "call.i scr_get, 2", "pop.v.v local.saved")
    for t, n, constants in (("a", 11, ("o", "")), ("u", 14, ("\u00f6",))):
        o(*text(f"compared {t}:"), "pop.v.v local.line", "@num -1", "pop.v.v local.i", f"cmp_top_{t}:",
          "push.v local.i", f"@cmp le {n}", f"bf cmp_done_{t}")
        o("push.v local.i", "@cmp eq 1", f"bf cmp_keep_{t}")
        prop("sp", "charAt", ["push.v local.f"])
        o(f"cmp_keep_{t}:", "push.v local.i", "@cmp eq 3", f"bf cmp_kept_{t}")
        prop("sp", "charAt", ["push.v local.saved"])
        o(f"cmp_kept_{t}:")
        o(*text(" "), "pop.v.v local.r")
        for c in constants:
            for kind in ("objeq", "objne", "objseq", "objsne"):
                for left in (False, True):
                    for kept in (False, True):
                        tag = f"{t}_{len(L)}"
                        if left:
                            o(*text(c))
                        call(t, "charAt", [["push.v local.i"]])
                        if not left:
                            o(*text(c))
                        o(f"cmp.v.v {kind}")
                        if kept:
                            o("conv.b.v", "pop.v.v local.pos", "push.v local.pos", "conv.v.b")
                        o(f"bt yes_{tag}", "push.v local.r", *text("n"), "add.v.v mode=1", "pop.v.v local.r",
                          f"b next_{tag}", f"yes_{tag}:", "push.v local.r", *text("y"), "add.v.v mode=1",
                          "pop.v.v local.r", f"next_{tag}:")
        o("push.v local.line", "push.v local.r", "add.v.v mode=1", "pop.v.v local.line")
        o("@inc i", f"b cmp_top_{t}", f"cmp_done_{t}:")
        show_line()


def shadowing():
    # Object.prototype.charAt does not hide String.prototype's; a name only
    # Object.prototype has is found there, at a site warmed before it was.
    o(*text("shadowed:"), "pop.v.v local.line", "@zero i", "shadow_top:", "push.v local.i", "@cmp lt 4",
      "bf shadow_done")
    o("push.v local.i", "@cmp eq 2", "bf shadow_keep")
    prop("op", "charAt", ["push.v local.f"])
    prop("op", "shout", ["push.v local.f"])
    o("shadow_keep:")
    call("a", "charAt", [NUM(1)])
    o("pop.v.v local.r")
    append(["push.v local.r"])
    o("push.v local.i", "@cmp ge 2", "bf shadow_next")
    call("u", "shout", [NUM(1)])
    o("pop.v.v local.r")
    append(["push.v local.r"])
    o("shadow_next:", "@inc i", "b shadow_top", "shadow_done:")
    show_line()


POSITIONS = [
    ("NaN", [*text("NaN"), *text("Number"), "call.i scr_g, 1", "call.i scr_get, 2"]),
    ("-1", NUM(-1)), ("1.5", REAL(1.5)), ("-0.5", REAL(-0.5)), ("2.9", REAL(2.9)), ("99", NUM(99)),
    ("2^31", REAL(2147483648.0)), ("-2^31-1", REAL(-2147483649.0)),
    ("undefined", [*text("absent"), "push.v local.op", "call.i scr_get, 2"]),
    ("true", [*NUM(1), "call.i bool, 1"]), ("text 2", text("2")), ("int64 3", [*NUM(3), "call.i int64, 1"]),
    ("valueOf 4", ["push.v local.obj"]),
]
CALLS = [("charAt", lambda p: [p]), ("charCodeAt", lambda p: [p]), ("indexOf", lambda p: [text("o"), p]),
         ("lastIndexOf", lambda p: [text("o"), p]), ("slice", lambda p: [p]), ("substring", lambda p: [p, NUM(3)]),
         ("substring", lambda p: [NUM(3), p], "substring to")]


def positions():
    for name, args, *title in CALLS:
        for t in ("a", "u"):
            o(*text(f"{title[0] if title else name} {t}:"), "pop.v.v local.line")
            for label, push in POSITIONS:
                call(t, name, args(push))
                o("pop.v.v local.r")
                append(text(label + "=") + ["push.v local.r", "call.i string, 1", "add.v.v mode=1"])
            show_line()


def chain_function(name, method, args, typed):
    """function (i) { return t.method(args) }, t the enclosing scope's."""
    o(f"; function (i) {{ return t.{method}(...) }}, t the enclosing scope's", f".func {name} args=1", LOCALS)
    for a in reversed(args):
        o(*a)
    if typed:
        o("push.v chain.t", "push.v chain.t", f"push.v objval.{method}", f"callv.v {len(args)}")
    else:
        o("push.v chain.t", *text(method), "push.v chain.t", "push.v keyval.k", f"callv.v {len(args)}")
    o("ret.v")


def chained():
    # The same methods from closures over the text, replaced at the third
    # call and put back at the fifth.
    for fn, name in (("fn_char_at", "charAt"), ("fn_substring", "substring"), ("fn_index_of", "indexOf")):
        o(*text(name), "push.v local.sp", "call.i scr_get, 2", "pop.v.v local.saved")
        # (made here, so that its enclosing scope is this one)
        o(f"push.i {fn}", "conv.i.v", "push.i 100000", "conv.i.v", "add.v.v", 'call.i "@@script_ref@@", 1',
          "pop.v.v local.cf")
        o(*text(f"chain {name}:"), "pop.v.v local.line", "@zero i", f"ctop_{name}:", "push.v local.i",
          "@cmp lt 6", f"bf cdone_{name}")
        o("push.v local.i", "@cmp eq 2", f"bf ckeep_{name}")
        prop("sp", name, ["push.v local.f"])
        o(f"ckeep_{name}:", "push.v local.i", "@cmp eq 4", f"bf ckept_{name}")
        prop("sp", name, ["push.v local.saved"])
        o(f"ckept_{name}:")
        o("push.v local.i", 'call.i "@@This@@", 0', "push.v local.cf", "callv.v 1", "pop.v.v local.r")
        append(["push.v local.r"])
        o("@inc i", f"b ctop_{name}", f"cdone_{name}:")
        show_line()


def stepped():
    # A variable of the enclosing scope moved by constants in a closure
    # (pos = pos + 1 in a parser): a real, then an int64, which stays one.
    o("push.i fn_step", "conv.i.v", "push.i 100000", "conv.i.v", "add.v.v", 'call.i "@@script_ref@@", 1',
      "pop.v.v local.cf")
    o(*REAL(0.5), "pop.v.v local.pos", *text("stepped:"), "pop.v.v local.line")
    for _ in range(3):
        o('call.i "@@This@@", 0', "push.v local.cf", "callv.v 0", "pop.v.v local.r")
        append(["push.v local.r"])
    o(*NUM(7), "call.i int64, 1", "pop.v.v local.pos")
    o('call.i "@@This@@", 0', "push.v local.cf", "callv.v 0", "pop.v.v local.r")
    append(["push.v local.r", "call.i typeof, 1"])
    append(["push.v local.r"])
    show_line()


def appended():
    # Elements written one past the end of an Array (a list filled in
    # order) of every kind, past the room its store was made with, and
    # refused once the Array is not extensible.
    o('call.i "@@NewArray@@", 0', "pop.v.v local.arr")
    values = [REAL(0.5), made("x", "y"), ["push.v local.obj"], [*NUM(3), "call.i int64, 1"], ["push.v local.u"]]
    for i in range(12):
        if i == 9:
            o("push.v local.arr", *text("preventExtensions"), *text("Object"), "call.i scr_g, 1", "call.i scr_m1, 3",
              "popz.v")
        o(*(values[i] if i < len(values) else NUM(i)), *NUM(i), "push.v local.arr", "pop.v.v keyval.k")
    o(*text("appended:"), "pop.v.v local.line")
    append(["@get arr length"])
    append([*text(","), *text("join"), "push.v local.arr", "call.i scr_m1, 3"])
    show_line()


def game(name, typed):
    o("; Position methods of texts at warmed sites, replaced, shadowed, and"
      " given every kind of position (make_game.py).",
      f'.game name="{name}" width=64 height=64 objectmodel=1',
      ".script scr_lib", LOCALS, "b lib_end", f'.include "{LIB}/objmodel_helpers.inc"',
      "; function (x) { return \"script \" + x }", ".func scr_repl args=1",
      *text("script "), "push.v arg.0", "add.v.v mode=1", "ret.v",
      "; function () { show_debug_message(\"valueOf ran\"); return 4 }", ".func scr_value_of args=0",
      *text("valueOf ran"), "call.i show_debug_message, 1", "popz.v", "@num 4", "ret.v")
    chain_function("fn_char_at", "charAt", [["push.v arg.0"]], typed)
    chain_function("fn_substring", "substring", [["push.v arg.0"], NUM(3)], typed)
    chain_function("fn_index_of", "indexOf", [text("l"), ["push.v arg.0"]], typed)
    o("; function () { pos = pos + 1; pos = pos - 2; pos = pos + 0.25; return pos }, pos the enclosing"
      " scope's", ".func fn_step args=0", LOCALS,
      "push.v chain.pos", "push.d 1.0", "conv.d.v", "add.v.v", "pop.v.v chain.pos",
      "push.v chain.pos", "pushi.e 2", "conv.i.v", "sub.v.v", "pop.v.v chain.pos",
      "push.v chain.pos", "push.d 0.25", "conv.d.v", "add.v.v", "pop.v.v chain.pos",
      "push.v chain.pos", "ret.v")
    o("; every part above run from a scope that holds t", ".func scr_run args=0", LOCALS)
    o(*text("prototype"), *text("String"), "call.i scr_g, 1", "call.i scr_get, 2", "pop.v.v local.sp")
    o(*text("prototype"), *text("Object"), "call.i scr_g, 1", "call.i scr_get, 2", "pop.v.v local.op")
    o("push.i scr_repl", "conv.i.v", "call.i scr_ref, 1", "pop.v.v local.f")
    o("push.i scr_value_of", "conv.i.v", "call.i scr_ref, 1", *text("valueOf"), 'call.i "@@NewObject@@", 2',
      "pop.v.v local.obj")
    # a: an ASCII text, u: one with two- and four-byte characters, both made
    # at run time; t: the text the closures read.
    o(*made("hel", "lo world"), "pop.v.v local.a")
    o(*made("h\u00e9", "llo \U0001F600 w\u00f6rld"), "pop.v.v local.u")
    o(*made("hel", "lo \u00e9 world"), "pop.v.v local.t")
    positions()
    replaced()
    chained()
    compared()
    shadowing()
    stepped()
    appended()
    o("@num 0", "ret.v", "lib_end:", "exit.i")
    o(".object obj_main", ".event create", "call.i scr_run, 0", "popz.v", ".event step", "call.i game_end, 0",
      "popz.v", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name, encoding == "typed"), encoding, " mode=1", output)
