#!/usr/bin/env python3
"""Writes the games vm_frame_texts_typed and vm_frame_texts_reals: scripts
called by their ids that keep texts in their locals, laid in their frames,
and every way such a call ends - a return of the text in the local or of
another, arguments copied into locals (texts and numbers), a text grown in
place in its local, a text over a text and a number over a text, recursion
with a text in each call's local, exit inside a call, and at the end a
fatal error two calls deep under texts in both calls' locals (the game
ends with the error's report) - each call made many times over, so that a
text kept or let go once too often shows; in the encoding the name ends
with. Run at build time (tests/games/vm/CMakeLists.txt).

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


def say(label, var):
    o(*text(f"{label}: "), f"    push.v local.{var}", "    call.i string, 1", "    add.v.v",
      "    call.i show_debug_message, 1", "    popz.v")


def scripts():
    o("; scr_join(a, b): var x = a; var y = b; var s = x + \"-\"; s += y; s += \"!\"; return s",
      ".script scr_join args=2", ".local x y s",
      "    pushb.v argument0", "    pop.v.v local.x", "    pushb.v argument1", "    pop.v.v local.y",
      "    push.v local.x", "    call.i string, 1", *text("-"), "    add.v.v", "    pop.v.v local.s",
      "    push.v local.s", "    push.v local.y", "    call.i string, 1", "    add.v.v", "    pop.v.v local.s",
      "    push.v local.s", '    push.s "!"', "    add.s.v", "    pop.v.v local.s",
      "    push.v local.s", "    ret.v")
    o("; scr_kinds(n): var s = \"t\" + string(n); var r = string_length(s); s = \"u\"; s = n;",
      ";   return r + s",
      ".script scr_kinds args=1", ".local s r",
      *text("t"), "    push.v arg.0", "    call.i string, 1", "    add.v.v", "    pop.v.v local.s",
      "    push.v local.s", "    call.i string_length, 1", "    pop.v.v local.r",
      *text("u"), "    pop.v.v local.s", "    push.v arg.0", "    pop.v.v local.s",
      "    push.v local.r", "    push.v local.s", "    add.v.v", "    ret.v")
    o("; scr_rec(d): var s = string(d); if (d > 0) s = s + \",\" + scr_rec(d - 1); return s",
      ".script scr_rec args=1", ".local s",
      "    push.v arg.0", "    call.i string, 1", "    pop.v.v local.s",
      "    push.v arg.0", "    @cmp gt 0", "    bf rec_done",
      "    push.v local.s", *text(","), "    add.v.v",
      "    push.v arg.0", "    @op sub 1", "    call.i scr_rec, 1", "    add.v.v", "    pop.v.v local.s",
      "rec_done:", "    push.v local.s", "    ret.v")
    o("; scr_exits(): var s = \"gone\"; exit",
      ".script scr_exits args=0", ".local s",
      *text("gone"), "    pop.v.v local.s", "    exit.i")
    o("; scr_fails(): var s = \"fails\"; return never_set",
      ".script scr_fails args=0", ".local s",
      *text("fails"), "    pop.v.v local.s", "    pushg.v never_set", "    ret.v")
    o("; scr_outer(): var s = \"outer\"; return s + scr_fails()",
      ".script scr_outer args=0", ".local s",
      *text("outer"), "    pop.v.v local.s", "    push.v local.s", "    call.i scr_fails, 0", "    add.v.v",
      "    ret.v")


def game(name):
    o("; Scripts that keep texts in their locals, each way such a call ends",
      "; (see make_game.py).",
      f'.game name="{name}" width=64 height=64')
    scripts()
    o(".object obj_main", ".event create", ".local i total x")
    o("    @zero total", "    @zero i", "calls:", "    push.v local.i", "    @cmp lt 300", "    bf calls_done",
      "    push.v local.total",
      *text("a"), "    push.v local.i", "    call.i scr_join, 2", "    call.i string_length, 1", "    add.v.v",
      "    push.v local.i", *text("b"), "    call.i scr_join, 2", "    call.i string_length, 1", "    add.v.v",
      "    push.v local.i", "    call.i scr_kinds, 1", "    add.v.v",
      "    push.v local.i", "    @op mod 5", "    call.i scr_rec, 1", "    call.i string_length, 1", "    add.v.v",
      "    call.i scr_exits, 0", "    add.v.v",
      "    pop.v.v local.total", "    @inc i", "    b calls", "calls_done:")
    say("lengths", "total")
    o(*text("p"), "    @num 7", "    call.i scr_join, 2", "    pop.v.v local.x")
    say("join", "x")
    o("    @num 12", "    call.i scr_kinds, 1", "    pop.v.v local.x")
    say("kinds", "x")
    o("    @num 9", "    call.i scr_rec, 1", "    pop.v.v local.x")
    say("rec", "x")
    o("    call.i scr_exits, 0", "    pop.v.v local.x")
    say("exits", "x")
    o("    call.i scr_outer, 0", "    pop.v.v local.x")
    say("not reached", "x")
    o("", ".room rm_main speed=60", ".instance obj_main 0 0")
    return L


encoding, name, output = sys.argv[1:4]
write(game(name), encoding, "", output)
