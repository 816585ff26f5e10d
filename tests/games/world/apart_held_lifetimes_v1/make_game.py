#!/usr/bin/env python3
"""Writes apart_held_lifetimes_v1 (a version-1 game without layers: units
made by instance_create, named properties, reals), _v2 (a version-2 game
with layers: instance_create_depth, keyed properties, int32 items) and
_end (version 1: only live units held, one in the persistent first room
left behind, one in the second room, when the game ends there; the rooms'
instances are deleted before the last collection, which must not reach
them through the holders).

With the object model the creating built-ins give the instance itself, and
the game keeps that value in five holders at once: a global, a global
array, a property of an object, a ds map and a closure's captured local.
  - Same event: a unit destroyed (with and without its events) is still the
    same record until the removal pass: every holder reads its variable and
    its x, while instance_exists on its id is already 0.
  - A unit of the persistent first room, held while the game is in the
    second room, is out of the instance table (instance_exists 0) but still
    read and written through its holders; back in the first room it is found
    by id again with the value written while away.
  - A persistent unit is carried into the next room as a new record with the
    same id: the id finds it, with its variable.
  - Reads through holders of records already removed (a destroyed unit, the
    persistent unit's old record, a unit of the non-persistent room left
    behind) must not bring the game down; what they give is not pinned.
  - The game ends while every holder still names removed records (the rooms
    are cleared before the last collection): the game ends cleanly.
The log of destroy (D) and clean-up (C) events pins which ran: leaving a
non-persistent room runs no destroy event on its units, and the clean-up
event only in a version-2 game (the room's end runs it on the instances
that are neither destroyed, deactivated nor persistent before they go);
game end runs the clean-up of the persistent instances. Worked out by hand
from the room and instance rules.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

NAME = "apart_held_lifetimes"
G = GlobalVar


def log(t):
    return SetGlobal("log", cat(G("log"), t))


def make(v2, obj, x):
    if v2:
        return BI("instance_create_depth", Num(x), Num(0), Num(0), Lines("push.i %s" % obj, "conv.i.v"))
    return BI("instance_create", Num(x), Num(0), Lines("push.i %s" % obj, "conv.i.v"))


def holders(u):
    """u's value into every holder kind, each under its own global name"""
    return [
        Set(Loc("h"), u),
        SetGlobal("g_u", Loc("h")),
        SetEl("global", "g_arr", Num(0), Loc("h")),
        SetGlobal("g_st", Obj(("u", Loc("h")))),
        Do(BI("ds_map_replace", G("g_map"), Txt("u"), Loc("h"))),
        SetGlobal("g_fn", Call(Fn("fn_hold"), Loc("h"))),
    ]


def held():
    """the value read back from each holder"""
    return [G("g_u"), El("global", "g_arr", Num(0)), Get(G("g_st"), "u"),
            BI("ds_map_find_value", G("g_map"), Txt("u")), Call(G("g_fn"))]


def read_all(name):
    return spaced(*[Get(h, name) for h in held()])


def touch_all():
    """reads of a record that may be gone, their outcome dropped"""
    out = []
    for h in held():
        out.append(Try([Do(Get(h, "hp")), Do(Get(h, "x")), Do(Typeof(h))], "e", []))
    return out


FUNCS = [
    Func("fn_hold", 1, ["u"], [Set(Loc("u"), Arg(0)), Ret(Fn("fn_held"))], flags=2),
    Func("fn_held", 0, ["u"], [Ret(Chain("u"))]),
]


def create(v2):
    return [
        SetGlobal("log", Txt("")),
        SetGlobal("g_map", BI("ds_map_create")),
        SetP(This(), "turn", Num(0)),
        # a unit destroyed with its events, read in the same event
        Set(Loc("a"), make(v2, "obj_unit", 5)),
        holders(Loc("a")),
        SetP(Get(G("g_st"), "u"), "hp", Num(11)),
        Say("held", read_all("hp")),
        Set(Loc("aid"), Get(Loc("a"), "id")),
        Do(BI("instance_destroy", Loc("aid"))),
        Say("destroyed, same event", spaced(read_all("hp"), read_all("x"),
                                            BI("instance_exists", Loc("aid")), G("log"))),
        Do(BI("instance_destroy", Loc("aid"))),
        Say("destroyed twice", G("log")),
        # one destroyed without its events
        Set(Loc("b"), make(v2, "obj_unit", 6)),
        holders(Loc("b")),
        Do(BI("instance_destroy", Get(Loc("b"), "id"), Bool(False))),
        Say("without events", spaced(read_all("hp"), BI("instance_exists", Get(Loc("b"), "id")), G("log"))),
        # a unit of this persistent room, held across the visit of another
        Set(Loc("c"), make(v2, "obj_unit", 7)),
        SetP(Loc("c"), "hp", Num(12)),
        SetGlobal("g_cid", Get(Loc("c"), "id")),
        holders(Loc("c")),
        # a persistent unit, carried as a new record
        Set(Loc("k"), make(v2, "obj_keep", 8)),
        SetGlobal("g_k", Loc("k")),
        SetGlobal("g_kid", Get(Loc("k"), "id")),
        SetP(Loc("k"), "hp", Num(7)),
    ]


def step(v2):
    T = Get(This(), "turn")
    return [
        SetP(This(), "turn", Bin("add", T, Num(1))),
        If(Cmp("objeq", T, Num(1)), [
            Say("next frame", spaced(read_all("hp"), BI("instance_exists", G("g_cid")))),
            SetP(BI("ds_map_find_value", G("g_map"), Txt("u")), "hp", Num(13)),
            Do(BI("room_goto", Lines("push.i rm_two", "conv.i.v"))),
        ]),
        If(Cmp("objeq", T, Num(2)), [
            Say("kept room away", spaced(read_all("hp"), BI("instance_exists", G("g_cid")),
                                         Get(El("global", "g_arr", Num(0)), "x"))),
            SetP(Call(G("g_fn")), "hp", Num(14)),
            Say("carried by id", spaced(BI("instance_exists", G("g_kid")), IGet(G("g_kid"), "hp"))),
            Try([Do(Get(G("g_k"), "hp"))], "e", []),
            Set(Loc("d"), make(v2, "obj_unit", 9)),
            SetP(Loc("d"), "hp", Num(15)),
            SetGlobal("g_did", Get(Loc("d"), "id")),
            holders(Loc("d")),
            Say("made in the second room", read_all("hp")),
            Do(BI("room_goto", Lines("push.i rm_main", "conv.i.v"))),
        ]),
        If(Cmp("objeq", T, Num(3)), [
            Say("second room left", spaced(BI("instance_exists", G("g_did")), G("log"))),
            touch_all(),
            Say("back", spaced(BI("instance_exists", G("g_cid")), IGet(G("g_cid"), "hp"),
                               IGet(G("g_kid"), "hp"))),
            # every holder on the persistent unit's first record, gone
            holders(Lines("push.v global.g_k")),
            touch_all(),
            # and a global on a unit destroyed just before the game ends
            Set(Loc("h"), make(v2, "obj_unit", 10)),
            Do(BI("instance_destroy", Get(Loc("h"), "id"))),
            SetGlobal("g_u", Loc("h")),
            Say("ending", G("log")),
            Do(BI("game_end")),
        ]),
    ]


def obj_lines(keyed):
    em = Emitter(keyed, True, False)
    out = []
    for header, stmts in [
        (".object obj_unit", None),
        (".event create", [SetP(This(), "hp", Num(10))]),
        (".event destroy", [log(cat(Txt("D"), Get(This(), "hp")))]),
        (".event cleanup", [log(Txt("C"))]),
        (".object obj_keep persistent=1", None),
        (".event cleanup", [log(Txt("K"))]),
    ]:
        em.lines.append(header)
        if stmts:
            em.body([], [], stmts)
    out += em.lines
    return out


def end_only():
    """the end variant's code: nothing is destroyed while the game runs"""
    create = [
        SetGlobal("log", Txt("")),
        SetGlobal("g_map", BI("ds_map_create")),
        holders(make(False, "obj_unit", 5)),
        Say("live", read_all("hp")),
        Do(BI("room_goto", Lines("push.i rm_two", "conv.i.v"))),
    ]
    room_start = [
        If(Cmp("objeq", BV("room"), Lines("push.i rm_two", "conv.i.v")), [
            SetEl("global", "g_arr", Num(1), make(False, "obj_unit", 6)),
            Say("second room", spaced(Get(G("g_u"), "hp"), Get(El("global", "g_arr", Num(1)), "hp"),
                                      BI("instance_exists", Get(G("g_u"), "id")))),
            Do(BI("game_end")),
        ]),
    ]
    return create, [(".event other room_start", room_start),
                    (".event other game_end", [Say("game end", Txt("ends"))])]


def source(variant):
    if variant == "end":
        first, events = end_only()
        src = game("%s_end" % NAME, ["Written at build time by world/apart_held_lifetimes_v1/"
                                     "make_game.py:", "the game ends while live instances are held."],
                   FUNCS, first, False, 1, True, False, events=events, objects=obj_lines(False))
        src = src.replace("\n.object obj_main\n", "\n.object obj_main persistent=1\n")
        src = src.replace(".room rm_main width=64 height=64",
                          ".room rm_main width=64 height=64 persistent=1")
        return src + "\n.room rm_two width=64 height=64\n"
    v2 = variant == "v2"
    keyed, major = (True, 2) if v2 else (False, 1)
    comment = ["Written at build time by world/apart_held_lifetimes_v1/make_game.py:",
               "instances held as object values while they are destroyed, while",
               "rooms change and when the game ends."]
    src = game("%s_%s" % (NAME, variant), comment, FUNCS, create(v2), keyed, major,
               True, False, events=[(".event step", step(v2)),
                                    (".event other game_end", [Say("game end", G("log"))])],
               objects=obj_lines(keyed))
    src = src.replace("\n.object obj_main\n", "\n.object obj_main persistent=1\n")
    src = src.replace(".room rm_main width=64 height=64", ".room rm_main width=64 height=64 persistent=1")
    src += "\n.room rm_two width=64 height=64\n"
    return src


EXPECTED = [
    "held: 11 11 11 11 11",
    "destroyed, same event: 11 11 11 11 11 5 5 5 5 5 0 D11C",
    "destroyed twice: D11C",
    "without events: 10 10 10 10 10 0 D11CC",
    "next frame: 12 12 12 12 12 1",
    "kept room away: 13 13 13 13 13 0 7",
    "carried by id: 1 7",
    "made in the second room: 15 15 15 15 15",
    "second room left: 0 D11CC",
    "back: 1 14 7",
    "ending: D11CCD10C",
    "game end: D11CCD10CK",
]


def expected_lines(before, after):
    """the whole text: before printed ahead of the main loop, after in it"""
    return "\n".join(HEAD + before + TAIL[:3] + after + TAIL[3:] + STATS + STATS) + "\n"


def expected(variant):
    if variant == "end":
        # the first room is left before its first frame
        return expected_lines(["live: 10 10 10 10 10", "second room: 10 10 0"], ["game end: ends"])
    lines = EXPECTED
    if variant == "v2":
        # the unit of the room left behind gets its clean-up event there
        lines = [line.replace("D11CC", "D11CCC") if line.startswith(("second", "ending", "game end")) else line
                 for line in EXPECTED]
    return expected_lines(lines[:4], lines[4:])


if __name__ == "__main__":
    run_maker(sys.argv, HERE, NAME, ("v1", "v2", "end"), source, expected)
