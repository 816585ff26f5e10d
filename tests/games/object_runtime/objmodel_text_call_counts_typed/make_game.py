#!/usr/bin/env python3
"""Writes the games objmodel_text_call_counts_typed and _reals: methods of
texts held in locals called with too few and too many arguments (among
them texts made at run time, which the call lets go), their results kept
and dropped; the same methods lent to a number, an Array and a text through
their function values; a throw from an argument's valueOf inside a text
method, and from a toString inside a built-in, with made texts among the
arguments the throw leaves behind. Each in the encoding the name ends with
(tests/games/object_runtime/CMakeLists.txt runs it at build time).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

LIB = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
sys.path.insert(0, LIB)
from game_forms import write  # noqa: E402

L = []


def o(*lines):
    L.extend(x if x.endswith(":") or x.startswith(".") or x.startswith(";") else "    " + x for x in lines)


def made(a, b):
    """A text made at run time (a counted record of its own): a + b."""
    return [f'push.s "{a}"', "conv.s.v", f'push.s "{b}"', "conv.s.v", "add.v.v mode=1"]


def show(label, push):
    """Prints the label, the kind and the text of what `push` pushes."""
    o(f'push.s "{label}: "', "conv.s.v", *push, "call.i typeof, 1", "add.v.v mode=1", 'push.s " "', "conv.s.v",
      "add.v.v mode=1", *push, "call.i string, 1", "add.v.v mode=1", "call.i show_debug_message, 1", "popz.v")


def method(text, name, args, keep=None):
    """text.name(args...) with text a local: each argument a list of pushing
    lines, pushed last first; the result popped into local `keep`, else
    dropped."""
    for a in reversed(args):
        o(*a)
    o(f"@call {text} {name} {len(args)}")
    o(f"pop.v.v local.{keep}" if keep else "popz.v")


def lent(fn, this, args):
    """The function value in local fn called with `this` (pushing lines) as
    its this; the result into local r."""
    for a in reversed(args):
        o(*a)
    o(*this, f"push.v local.{fn}", f"callv.v {len(args)}", "pop.v.v local.r")


def guarded(label, body):
    """try { body } catch (e) { show label and e }; then a line that shows the
    stack is where it was."""
    tag = label.replace(" ", "_")
    o("push.i -1", "conv.i.v", f"push.i @catch_{tag}", "conv.i.v", 'call.i "@@try_hook@@", 2', "popz.v")
    body()
    o('call.i "@@try_unhook@@", 0', "popz.v")
    o(f'push.s "{label}: not thrown"', "conv.s.v", "call.i show_debug_message, 1", "popz.v", f"b after_{tag}")
    o(f"catch_{tag}:", "pop.v.v local.e", 'call.i "@@try_unhook@@", 0', "popz.v")
    show(f"{label} caught", ["push.v local.e"])
    o('call.i "@@finish_catch@@", 0', "popz.v", f"after_{tag}:")


NUM = lambda n: [f"@num {n}"]
MADE_1 = made("", "1")
MADE_LO = made("l", "o")


def counts():
    # Too many arguments (made texts among the extra ones) and too few, the
    # results kept.
    for text in ("a", "u"):
        method(text, "charCodeAt", [NUM(1), NUM(99), MADE_LO], keep="r")
        show(f"{text}.charCodeAt(1, 99, made)", ["push.v local.r"])
        method(text, "charCodeAt", [], keep="r")
        show(f"{text}.charCodeAt()", ["push.v local.r"])
        method(text, "charAt", [NUM(2), MADE_LO, MADE_LO, NUM(7)], keep="r")
        show(f"{text}.charAt(2, made, made, 7)", ["push.v local.r"])
        method(text, "charAt", [], keep="r")
        show(f"{text}.charAt()", ["push.v local.r"])
        method(text, "substring", [NUM(1), NUM(4), MADE_LO], keep="r")
        show(f"{text}.substring(1, 4, made)", ["push.v local.r"])
        method(text, "substring", [MADE_1], keep="r")
        show(f"{text}.substring(made 1)", ["push.v local.r"])
        method(text, "substring", [], keep="r")
        show(f"{text}.substring()", ["push.v local.r"])
        method(text, "indexOf", [MADE_LO, NUM(0), MADE_LO], keep="r")
        show(f"{text}.indexOf(made lo, 0, made)", ["push.v local.r"])


def dropped():
    # Results dropped, forty times over, made texts among the arguments: the
    # stack and the texts' counts come out even (the line after shows the
    # values the loop leaves).
    o("@zero i", "drop:", "push.v local.i", "@cmp lt 40", "bf drop_end")
    method("a", "charAt", [["push.v local.i"], MADE_LO])
    method("u", "substring", [MADE_1, ["push.v local.i"]])
    method("a", "indexOf", [MADE_LO])
    method("u", "charCodeAt", [["push.v local.i"]])
    o("@inc i", "b drop", "drop_end:")
    o("push.v local.a", "push.v local.u", "add.v.v mode=1", "push.v local.i", "call.i string, 1", "add.v.v mode=1",
      "pop.v.v local.r")
    show("after drops", ["push.v local.r"])


def lending():
    # The methods' function values called with a number, an Array and a text
    # as this.
    for name in ("charCodeAt", "charAt", "substring"):
        o(f'push.s "{name}"', "conv.s.v", 'push.s "prototype"', "conv.s.v", 'push.s "String"', "conv.s.v",
          "call.i scr_g, 1", "call.i scr_get, 2", "call.i scr_get, 2", "pop.v.v local.fn")
        for this_label, this in (("number 123.5", ["push.d 123.5", "conv.d.v"]), ("array [7,8]", ["push.v local.arr"]),
                                 ("text", ["push.v local.u"]), ("made text", made("q", "rs"))):
            lent("fn", this, [NUM(1), made("", "3")])
            show(f"{name} lent to {this_label}", ["push.v local.r"])
            lent("fn", this, [])
            show(f"{name}() lent to {this_label}", ["push.v local.r"])


def throws():
    # valueOf throws while a text method reads its argument: the call's
    # arguments (a made text among them) are let go, the catch block runs.
    def in_method():
        method("a", "substring", [MADE_1, ["push.v local.thrower"], MADE_LO], keep="r")
        show("substring went on", ["push.v local.r"])
    guarded("method", in_method)

    def in_method_dropped():
        method("u", "charCodeAt", [["push.v local.thrower"], MADE_LO])
    guarded("method dropped", in_method_dropped)

    # toString throws inside a built-in: the same, through the built-in's
    # call.
    def in_builtin():
        o(*MADE_LO, "push.v local.thrower", "call.i string, 2", "pop.v.v local.r")
        show("string went on", ["push.v local.r"])
    guarded("builtin", in_builtin)
    show("after throws", ["push.v local.a"])


def game(name):
    o("; Text methods called with too few and too many arguments, lent, and"
      " throwing (make_game.py).",
      f'.game name="{name}" width=64 height=64 objectmodel=1',
      ".script scr_lib", "b lib_end", f'.include "{LIB}/objmodel_helpers.inc"',
      "; throw \"thrown by \" + arg0", ".func scr_throw_what args=1",
      'push.s "thrown by "', "conv.s.v", "push.v arg.0", "add.v.v mode=1", 'call.i "@@throw@@", 1', "popz.v",
      "pushi.e 0", "conv.i.v", "ret.v",
      "; function () { scr_throw_what(\"valueOf\") }", ".func scr_value_of args=0",
      'push.s "valueOf"', "conv.s.v", "call.i scr_throw_what, 1", "ret.v",
      "; function () { scr_throw_what(\"toString\") }", ".func scr_to_string_throws args=0",
      'push.s "toString"', "conv.s.v", "call.i scr_throw_what, 1", "ret.v",
      "lib_end:", "exit.i",
      ".object obj_main", ".event create", ".local a u r fn arr thrower e i")
    # a: an ASCII text, u: one with two- and four-byte characters, both made
    # at run time; arr: [7, 8]; thrower: {valueOf, toString} that throw.
    o(*made("hel", "lo world"), "pop.v.v local.a")
    o(*made("h\u00e9", "llo \U0001F600 w\u00f6rld"), "pop.v.v local.u")
    o("@num 8", "@num 7", 'call.i "@@NewArray@@", 2', "pop.v.v local.arr")
    o("push.i scr_value_of", "conv.i.v", "call.i scr_ref, 1", 'push.s "valueOf"', "conv.s.v",
      "push.i scr_to_string_throws", "conv.i.v", "call.i scr_ref, 1", 'push.s "toString"', "conv.s.v",
      'call.i "@@NewObject@@", 4', "pop.v.v local.thrower")
    counts()
    dropped()
    lending()
    throws()
    o(".event step", "call.i game_end, 0", "popz.v", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, " mode=1", output)
