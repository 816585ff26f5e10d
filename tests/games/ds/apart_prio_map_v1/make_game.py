#!/usr/bin/env python3
"""Writes apart_prio_map_v1, _v2 and _t2 (lib/apart_script.py: v1 reals, v2
whole numbers as int32 items read with the short local push, in a
version-2 game; t2: v2 with typed operators on whole constants), none with
the object model.

ds_priority, whose entries stand in insertion order changed only by
deletions (the last entry moves into the hole), whose ties go to the
lowest entry index, and whose priorities and values compare as the ds
comparison does:
- a tie broken by position: after delete_max the last entry has moved to
  the front and so wins the next tie against an older entry;
- priorities mixing reals and texts, where text against text compares
  bytes ("10" < "9" < "abc") and text against a number compares numbers,
  so the minimum and maximum follow the entry order of the scan;
- change_priority and delete_value finding the first entry whose value
  compares equal: the real 0 equals every text that is no number, not "7";
- 60 entries with five priorities taken out by delete_min and delete_max
  in turn, with adds between (the order the selection rule gives, worked
  out by following the rule on paper and checked by the model below).
ds_map with keys made at run time ("k" + string(i), read back in a loop
where the number i finds nothing, a key built a character at a time), the real 1, the int64 1 and the text "1" (one entry
for the numbers, another for the text), 0.1 + 0.2 apart from 0.3, replace
of a present and an absent key, deletes by made keys and by number, and a
destroyed map: ds_exists false, one read reporting the bad id, the id
given again to the next map, which holds none of the old keys, and a
second destroy of the empty slot silent.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403
from apart_script import TYPED, HEAD, TAIL, STATS, fatal_report, last_line_of  # noqa: E402

P, Q, R, M, M2, S, I, V = (Loc(n) for n in ("p", "q", "r", "m", "m2", "s", "i", "v"))


def shown(e):
    return cat(BI("typeof", e), Txt(" "), Str(e))


def K(n):
    return cat(Txt("k"), Str(Num(n)))


PRIO = [
    Set(P, BI("ds_priority_create")),
    Do(BI("ds_priority_add", P, Txt("a"), Num(2))),
    Do(BI("ds_priority_add", P, Txt("b"), Num(1))),
    Do(BI("ds_priority_add", P, Txt("c"), Num(2))),
    Do(BI("ds_priority_add", P, Txt("d"), Num(1))),
    Say("ties", spaced(BI("ds_priority_find_max", P), BI("ds_priority_find_min", P))),
    Say("delete_max then min", spaced(BI("ds_priority_delete_max", P),
                                     BI("ds_priority_find_min", P))),
    Say("delete_min then", spaced(BI("ds_priority_delete_min", P), BI("ds_priority_find_max", P),
                                 BI("ds_priority_find_min", P), BI("ds_priority_size", P))),
    Set(Q, BI("ds_priority_create")),
    Do(BI("ds_priority_add", Q, Txt("x"), Txt("10"))),
    Do(BI("ds_priority_add", Q, Txt("y"), Num(9))),
    Do(BI("ds_priority_add", Q, Txt("z"), Txt("abc"))),
    Do(BI("ds_priority_add", Q, Txt("w"), Num(-1))),
    Do(BI("ds_priority_add", Q, Txt("7"), Txt("9"))),
    Say("mixed", spaced(BI("ds_priority_find_max", Q), BI("ds_priority_find_min", Q))),
    Say("mixed after delete_min", spaced(BI("ds_priority_delete_min", Q),
                                        BI("ds_priority_find_min", Q),
                                        BI("ds_priority_find_max", Q))),
    Do(BI("ds_priority_change_priority", Q, Txt("y"), Num(100))),
    Say("changed", spaced(BI("ds_priority_find_max", Q),
                         BI("ds_priority_find_priority", Q, Txt("y")))),
    Do(BI("ds_priority_delete_value", Q, Num(0))),
    Say("delete_value 0", spaced(BI("ds_priority_size", Q), BI("ds_priority_find_min", Q),
                                BI("ds_priority_find_max", Q))),
    Do(BI("ds_priority_change_priority", Q, Txt("nope"), Num(500))),
    Do(BI("ds_priority_change_priority", Q, Num(0), Num(-5))),
    Say("change by 0", spaced(BI("ds_priority_find_min", Q),
                             BI("ds_priority_find_priority", Q, Txt("y")),
                             shown(BI("ds_priority_find_priority", Q, Txt("7"))),
                             BI("ds_priority_find_max", Q))),
    # many: values 0..59 with priority i mod 5; out by min, max, min, ... with
    # an add of 100 + i (priority 2) after every fifth take
    Set(R, BI("ds_priority_create")),
] + For("i", 60, [Do(BI("ds_priority_add", R, I, Bin("mod", I, Num(5))))]) + [
    Set(S, Txt("")),
] + For("i", 50, [
    If(Cmp("objeq", Bin("mod", I, Num(2)), Num(0)),
       [Set(V, BI("ds_priority_delete_min", R))],
       [Set(V, BI("ds_priority_delete_max", R))]),
    Set(S, cat(S, Str(V), Txt(","))),
    If(Cmp("objeq", Bin("mod", I, Num(5)), Num(4)),
       [Do(BI("ds_priority_add", R, Bin("add", Num(100), I), Num(2)))]),
]) + [
    Say("taken", S),
    Say("left", spaced(BI("ds_priority_size", R), BI("ds_priority_find_min", R),
                      BI("ds_priority_find_max", R))),
]


def select(entries, better):
    """the entry the selection rule picks: the first, replaced only by a
    strictly better priority"""
    best = 0
    for i in range(1, len(entries)):
        if better(entries[i][1], entries[best][1]):
            best = i
    return best


def model_many():
    """the many-takes loop followed by the rules as written: the chosen
    entry leaves, the last entry moves into its place, adds go at the end"""
    entries = [(i, i % 5) for i in range(60)]
    less, more = (lambda a, b: a < b), (lambda a, b: a > b)
    out = []
    for i in range(50):
        best = select(entries, less if i % 2 == 0 else more)
        out.append(entries[best][0])
        entries[best] = entries[-1]
        entries.pop()
        if i % 5 == 4:
            entries.append((100 + i, 2))
    return (out, len(entries), entries[select(entries, less)][0],
            entries[select(entries, more)][0])


MAP = [
    Set(M, BI("ds_map_create")),
] + For("i", 60, [Do(BI("ds_map_add", M, cat(Txt("k"), Str(I)), Bin("mul", I, Num(3))))]) + [
    Set(S, Num(0)),
] + For("i", 61, [
    If(BI("ds_map_exists", M, cat(Txt("k"), Str(I))),
       [Set(S, Bin("add", S, BI("ds_map_find_value", M, cat(Txt("k"), Str(I)))))]),
    If(BI("ds_map_exists", M, I), [Set(S, Num(-1))]),
]) + [
    Say("read back", S),
    Say("made keys", spaced(BI("ds_map_size", M), BI("ds_map_find_value", M, K(7)),
                           BI("ds_map_find_value", M, K(59)),
                           BI("ds_map_find_value", M, cat(Txt("k"), Txt("1"), Txt("0"))),
                           BI("ds_map_exists", M, K(60)))),
    Say("adds", spaced(BI("ds_map_add", M, Num(1), Txt("one")),
                      BI("ds_map_add", M, Txt("1"), Txt("text")),
                      BI("ds_map_add", M, Str(Num(1)), Txt("again")),
                      BI("ds_map_add", M, BI("int64", Num(1)), Txt("again")),
                      BI("ds_map_add", M, Num(0.3), Txt("pt3")))),
    Say("finds", spaced(BI("ds_map_find_value", M, Num(1)),
                       BI("ds_map_find_value", M, Txt("1")),
                       BI("ds_map_find_value", M, Num(1.0, "real")),
                       BI("ds_map_find_value", M, BI("int64", Num(1))),
                       BI("ds_map_find_value", M, Bin("add", Num(0.1), Num(0.2))),
                       BI("ds_map_find_value", M, Bin("mul", Num(0.1), Num(3))),
                       BI("ds_map_find_value", M, Num(0.3)))),
    Say("replace", spaced(BI("ds_map_replace", M, K(7), Txt("seven")),
                         BI("ds_map_find_value", M, cat(Txt("k"), Str(Num(7)))),
                         BI("ds_map_replace", M, cat(Txt("k"), Txt("new")), Num(5)),
                         BI("ds_map_find_value", M, Txt("knew")),
                         BI("ds_map_size", M))),
    Do(BI("ds_map_delete", M, K(3))),
    Do(BI("ds_map_delete", M, K(3))),
    Do(BI("ds_map_delete", M, Num(1))),
    Say("deletes", spaced(BI("ds_map_exists", M, Txt("k3")), BI("ds_map_exists", M, K(4)),
                         BI("ds_map_exists", M, Num(1)), BI("ds_map_find_value", M, Txt("1")),
                         BI("ds_map_size", M))),
    Do(BI("ds_map_destroy", M)),
    Say("destroyed", spaced(BI("ds_exists", M, Num(1)),
                           BI("ds_map_find_value", M, Txt("k10")))),
    Set(M2, BI("ds_map_create")),
    Say("made again", spaced(Cmp("objeq", M2, M), shown(BI("ds_map_find_value", M2, K(10))),
                            BI("ds_map_size", M2), BI("ds_map_exists", M, Num(1)))),
    Do(BI("ds_map_destroy", M2)),
    Do(BI("ds_map_destroy", M2)),
    Say("destroyed twice", BI("ds_exists", M2, Num(1))),
]

MAIN = PRIO + MAP

COMMENT = [
    "Written at build time by ds/apart_prio_map_v1/make_game.py:",
    "ds_priority ties, mixed priorities, change and delete by value, many",
    "takes; ds_map keys made at run time, numbers against texts, a destroyed map.",
]

DESTROYED = 'push.s "destroyed: "'
BAD_READ = "    call.i ds_map_find_value, 2"


def bad_read_line(source):
    """the line of the read of the destroyed map: the first map read after
    the "destroyed" label"""
    lines = source.split("\n")
    start = lines.index("    " + DESTROYED)
    return lines.index(BAD_READ, start) + 1


def expected(source):
    taken, size, low, high = model_many()
    # the first takes worked out by hand: min takes value 0 and 59 moves to
    # the front, where it wins the tie of the 4s; 58 then heads the list
    assert taken[:5] == [0, 59, 5, 4, 10], taken[:5]
    report = fatal_report("Create Event", "obj_main", "Data structure with index does not exist.",
                          "pwl_Object_obj_main_Create_0", bad_read_line(source), BAD_READ)
    report[1] = "ERROR in"
    return HEAD + [
        "ties: a b",
        "delete_max then min: a d",
        "delete_min then: d c b 2",
        "mixed: z w",
        "mixed after delete_min: w 7 z",
        "changed: y 100",
        "delete_value 0: 3 7 y",
        "change by 0: y -5 string 9 z",
        "taken: " + "".join("%d," % v for v in taken),
        "left: %d %d %d" % (size, low, high),
        "read back: %d" % sum(3 * i for i in range(60)),
        "made keys: 60 21 177 30 0",
        "adds: 1 1 0 0 1",
        "finds: one text one one undefined undefined pt3",
        "replace: 1 seven 0 5 64",
        "deletes: 0 1 0 text 62",
    ] + report + [
        "destroyed: 0 0",
        "made again: 1 undefined undefined 0 0",
        "destroyed twice: 0",
    ] + TAIL + STATS + STATS


def source(variant):
    return game("apart_prio_map_%s" % variant, COMMENT, [], MAIN, *VARIANTS[variant][:2],
                objectmodel=False, typed=variant in TYPED)


if __name__ == "__main__":
    run_maker(sys.argv, HERE, "apart_prio_map", ("v1", "v2", "t2"), source,
              lambda v: "\n".join(expected(source(v))) + "\n")
