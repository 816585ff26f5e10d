#!/usr/bin/env python3
"""Writes the games objmodel_frame_texts_typed and objmodel_frame_texts_reals:
methods called through function values that keep texts in their locals,
every way such a call can end - a return (of the text in the local, of
another text, of a number), a text over a text, a number, an object and a
text again in the same local, a property's and an element's text copied
into a local, a String method on a text in a local, recursion with a text
in each call's local, a closure made after a text was stored (it keeps the
local past the call), an exception thrown through two calls holding texts
and caught outside them, and exit inside a call - each call made many
times over, so that a text kept or let go once too often shows; in the
encoding the name ends with. Run at build time
(tests/games/object_runtime/CMakeLists.txt).

    python3 make_game.py typed|reals NAME OUTPUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from game_forms import write  # noqa: E402

L = []


def o(*lines):
    L.extend(lines)


def text(s):
    return [f'    push.s "{s}"', "    conv.s.v"]


def put(encoding, obj, prop):
    # the value on top stored into obj.prop
    if encoding == "typed":
        return [f"    push.v local.{obj}", f"    pop.v.v objval.{prop}"]
    return text(prop) + [f"    push.v local.{obj}", "    pop.v.v keyval.k"]


def fn(script):
    return [f"    push.i {script}", "    conv.i.v", "    push.i 100000", "    conv.i.v", "    add.v.v",
            '    call.i "@@script_ref@@", 1']


def say(label, var):
    o(*text(f"{label}: "), f"    push.v local.{var}", "    add.v.v mode=1", "    call.i show_debug_message, 1",
      "    popz.v")


METHODS = ["label", "kinds", "fields", "rec", "keep", "thrower", "middle", "exits"]


def functions():
    o("; function (n) { var p = n; var s = \"n\" + p; var t = s + \"!\"; return t }",
      ".func f_label args=1", ".local p s t",
      "    push.v arg.0", "    pop.v.v local.p", *text("n"), "    push.v local.p", "    add.v.v mode=1",
      "    pop.v.v local.s", "    push.v local.s", *text("!"), "    add.v.v mode=1", "    pop.v.v local.t",
      "    push.v local.t", "    ret.v")
    o("; function () { var s = \"a\"; s = s + this.name; var r = s.length; s = 5; r = r + s;",
      ";   s = this; r = r + s.k; s = \"z\"; return r + s.length }",
      ".func f_kinds args=0", ".local s r",
      *text("a"), "    pop.v.v local.s", "    push.v local.s", "    @get this name", "    add.v.v mode=1",
      "    pop.v.v local.s", "    @get s length", "    pop.v.v local.r", "    @num 5", "    pop.v.v local.s",
      "    push.v local.r", "    push.v local.s", "    add.v.v mode=1", "    pop.v.v local.r",
      '    call.i "@@This@@", 0', "    pop.v.v local.s", "    push.v local.r", "    @get s k",
      "    add.v.v mode=1", "    pop.v.v local.r", *text("z"), "    pop.v.v local.s", "    push.v local.r",
      "    @get s length", "    add.v.v mode=1", "    ret.v")
    o("; function (i) { var self = this; var nm = self.name; var e = this.name; var arr = self.list;",
      ";   var k = i; e = arr[k]; var c = nm.charCodeAt(1); return nm + \"/\" + e + \"/\" + c }",
      ".func f_fields args=1", ".local self nm e arr k c",
      '    call.i "@@This@@", 0', "    pop.v.v local.self", "    @get self name", "    pop.v.v local.nm",
      "    @get this name", "    pop.v.v local.e", "    @get self list", "    pop.v.v local.arr",
      "    push.v arg.0", "    pop.v.v local.k",
      "    push.v local.k", "    push.v local.arr", "    push.v keyval.k", "    pop.v.v local.e",
      "    @num 1", "    @call nm charCodeAt 1", "    pop.v.v local.c",
      "    push.v local.nm", *text("/"), "    add.v.v mode=1", "    push.v local.e", "    add.v.v mode=1",
      *text("/"), "    add.v.v mode=1", "    push.v local.c", "    add.v.v mode=1", "    ret.v")
    o("; function (d) { var s = \"\" + d; if (d > 0) s = s + \",\" + this.rec(d - 1); return s }",
      ".func f_rec args=1", ".local s",
      *text(""), "    push.v arg.0", "    add.v.v mode=1", "    pop.v.v local.s",
      "    push.v arg.0", "    @cmp gt 0", "    bf rec_done",
      "    push.v local.s", *text(","), "    add.v.v mode=1",
      "    push.v arg.0", "    @op sub 1", "    @call this rec 1", "    add.v.v mode=1", "    pop.v.v local.s",
      "rec_done:", "    push.v local.s", "    ret.v")
    o("; function () { var s = \"kept\" + this.k; var f = function () { return s };",
      ";   s = s + \"!\"; return f }",
      ".func f_keep args=0", ".local s f",
      *text("kept"), "    @get this k", "    add.v.v mode=1", "    pop.v.v local.s", *fn("f_read_s"),
      "    pop.v.v local.f", "    push.v local.s", *text("!"), "    add.v.v mode=1", "    pop.v.v local.s",
      "    push.v local.f", "    ret.v",
      ".func f_read_s args=0", ".local s f", "    push.v chain.s", "    ret.v")
    o("; function () { var s = \"thrown \" + this.k; throw s }",
      ".func f_thrower args=0", ".local s",
      *text("thrown "), "    @get this k", "    add.v.v mode=1", "    pop.v.v local.s",
      "    push.v local.s", '    call.i "@@throw@@", 1', "    popz.v", "    @num 0", "    ret.v")
    o("; function () { var m = \"middle\"; var r = this.thrower(); return m + r }",
      ".func f_middle args=0", ".local m r",
      *text("middle"), "    pop.v.v local.m", "    @call this thrower 0", "    pop.v.v local.r",
      "    push.v local.m", "    push.v local.r", "    add.v.v mode=1", "    ret.v")
    o("; a call that keeps a text in a local and exits",
      ".func f_exits args=0", ".local s",
      *text("gone "), "    @get this k", "    add.v.v mode=1", "    pop.v.v local.s", "    exit.i")


def game(encoding, name):
    o("; Methods called through function values that keep texts in their",
      "; locals, each way such a call ends (see make_game.py).",
      f'.game name="{name}" width=64 height=64 objectmodel=1',
      ".script scr_lib", "    b lib_end")
    functions()
    o("lib_end:", "    exit.i", "", ".object obj_main", ".event create",
      ".local o arr i n total x g e")
    # o = {k: 7, name: "nm", list: ["e0", "e1", "e2"], and the methods}
    o('    call.i "@@NewObject@@", 0', "    pop.v.v local.o", "    @num 7", *put(encoding, "o", "k"),
      *text("nm"), *put(encoding, "o", "name"), '    call.i "@@NewArray@@", 0', "    pop.v.v local.arr")
    for i in range(3):
        o(*text(f"e{i}"), f"    pushi.e {i}", "    conv.i.v", "    push.v local.arr", "    pop.v.v keyval.k")
    o("    push.v local.arr", *put(encoding, "o", "list"))
    for m in METHODS:
        o(*fn(f"f_{m}"), *put(encoding, "o", m))
    # many calls of each: the lengths of what they return summed
    o("    @zero total", "    @zero i", "calls:", "    push.v local.i", "    @cmp lt 300", "    bf calls_done",
      "    push.v local.total", "    push.v local.i", "    @call o label 1", "    pop.v.v local.x",
      "    @get x length", "    add.v.v mode=1",
      *text("s"), "    push.v local.i", "    add.v.v mode=1", "    @call o label 1", "    pop.v.v local.x",
      "    @get x length", "    add.v.v mode=1",
      "    @call o kinds 0", "    add.v.v mode=1",
      "    push.v local.i", "    @op mod 3", "    @call o fields 1", "    pop.v.v local.x",
      "    @get x length", "    add.v.v mode=1",
      "    pop.v.v local.total", "    @inc i", "    b calls", "calls_done:")
    say("lengths", "total")
    o("    pushi.e 2", "    conv.i.v", "    @call o label 1", "    pop.v.v local.x")
    say("label", "x")
    o("    @call o kinds 0", "    pop.v.v local.x")
    say("kinds", "x")
    o("    pushi.e 2", "    conv.i.v", "    @call o fields 1", "    pop.v.v local.x")
    say("fields", "x")
    o("    @num 12", "    @call o rec 1", "    pop.v.v local.x")
    say("rec", "x")
    # closures kept past their calls, called after many others
    o("    @call o keep 0", "    pop.v.v local.g", "    @num 40", "    @call o rec 1", "    popz.v",
      "    push.v local.o", "    push.v local.g", "    callv.v 0", "    pop.v.v local.x")
    say("kept", "x")
    # exceptions through calls holding texts, many times, then once shown
    o("    @zero n", "    @zero i", "throws:", "    push.v local.i", "    @cmp lt 100", "    bf throws_done",
      "    push.i -1", "    conv.i.v", "    push.i @caught", "    conv.i.v", '    call.i "@@try_hook@@", 2',
      "    popz.v", "    @call o middle 0", "    pop.v.v local.e", '    call.i "@@try_unhook@@", 0', "    popz.v",
      "    b throw_next", "caught:", "    pop.v.v local.e", '    call.i "@@try_unhook@@", 0', "    popz.v",
      "    @inc n", '    call.i "@@finish_catch@@", 0', "    popz.v", "throw_next:", "    @inc i", "    b throws",
      "throws_done:")
    say("caught", "n")
    say("last caught", "e")
    # exit inside calls
    o("    @zero total", "    @zero i", "exits:", "    push.v local.i", "    @cmp lt 100", "    bf exits_done",
      "    push.v local.total", "    @call o exits 0", "    add.v.v mode=1", "    pop.v.v local.total",
      "    @inc i", "    b exits", "exits_done:")
    say("exits", "total")
    o(".event step", "    call.i game_end, 0", "    popz.v", "", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(encoding, name), encoding, " mode=1", output)
