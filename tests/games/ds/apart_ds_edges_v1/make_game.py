#!/usr/bin/env python3
"""Writes apart_ds_edges_v1 and _v2 (lib/apart_script.py: v1 reals, v2
whole numbers as int32 items read back with the short local push, in a
version-2 game), neither with the object model.

The data structures at their edges, the cases the other apart ds games
leave out:
- ds_map keys: 1e15 and int64 1e15 name one entry, the text "1e15" and
  1e15 + 0.5 none; the real 2^53 and the int64 2^53 + 1 share a hash but
  not an entry (a real meets an int64 as an exact 64-bit integer), so both
  are kept, and deleting by int64 2^53 removes the real's entry only; texts
  "02" and "2.0" apart from 2; a map of one bucket walked forward and back
  in the order its keys came, find_next and find_previous finding their
  start by comparison alone (the text "7" finds the int64 7, the real 0
  finds the first non-numeric text), at and past both ends; set_pre,
  set_post and copy; 300 fractional keys found by another computation,
  a third deleted, counted again;
- ds_list: reads, inserts, replaces and deletes outside the list, set far
  beyond its end (the gap holds real 0, which a non-numeric text equals),
  a negative set (its console line), sorts of reals, of texts and of mixed
  kinds in both directions (the order the insertion sort gives);
- ds_queue, ds_stack, ds_priority empty and with one item; 40 items
  dequeued past the compaction; equal priorities going to the oldest entry;
  a text priority compared with reals by its number;
- ds_grid reads and writes outside the grid (their console lines),
  truncated coordinates, resize, add on texts and numbers, a search for a
  text that equals the real 0 cells, the maximum of a region mixing texts
  and numbers (its warning line).

Every expected line was worked out by hand from the ds Parts' words; the
sorted orders by following the insertion sort with the value comparison.

Run without arguments to rewrite both expected.txt files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "lib"))
from apart_script import *  # noqa: E402,F401,F403

M, M2, K, S, I, L, Q, P, G, T = (Loc(n) for n in ("m", "m2", "k", "s", "i", "l", "q", "p", "g", "t"))
UNDEF = Txt("undefined")


class Int64Plus(Expr):
    """int64(x) + n as an int64 value (a variable plus an int32 item)"""

    def __init__(self, x, n):
        self.x, self.n = x, n

    def emit(self, em):
        BI("int64", Num(self.x)).emit(em)
        em.out("push.i %d" % self.n)
        em.out("add.i.v")


def shown(e):
    return cat(BI("typeof", e), Txt(" "), Str(e))


def I64(x):
    return BI("int64", Num(x))


def walk_text(var_first, step, struct_):
    """statements setting S to the keys from var_first along step, joined by ;"""
    return [
        Set(S, Txt("")),
        Set(K, BI(var_first, struct_)),
        While(Cmp("objne", BI("typeof", K), UNDEF), [
            Set(S, cat(S, Str(K), Txt(";"))),
            Set(K, BI(step, struct_, K)),
        ]),
    ]


def list_text(lst):
    """S = every item of the list, joined by ;"""
    return [Set(S, Txt(""))] + For("i", BI("ds_list_size", lst), [
        Set(S, cat(S, Str(BI("ds_list_find_value", lst, I)), Txt(";"))),
    ])


def make_list(items):
    return [Set(L, BI("ds_list_create"))] + [Do(BI("ds_list_add", L, it)) for it in items]


T_ = lambda t: Txt(t)
UNDEF_VALUE = BI("ds_list_find_value", Loc("spare"), Num(99))  # an undefined value

MAP_CODE = [
    Set(M, BI("ds_map_create")),
    Do(BI("ds_map_set", M, Num(1e15), Txt("e15"))),
    Say("find int64 1e15", shown(BI("ds_map_find_value", M, I64(1e15)))),
    Say("find text 1e15", shown(BI("ds_map_find_value", M, Txt("1e15")))),
    Say("find 1e15 + 0.5", shown(BI("ds_map_find_value", M, Bin("add", Num(1e15), Num(0.5))))),
    Say("add int64 1e15", BI("ds_map_add", M, I64(1e15), Txt("again"))),
    Do(BI("ds_map_set", M, Num(2.0 ** 53), Txt("r53"))),
    Say("add int64 2^53+1", BI("ds_map_add", M, Int64Plus(2 ** 53, 1), Txt("i53"))),
    Say("size", BI("ds_map_size", M)),
    Say("find int64 2^53+1", BI("ds_map_find_value", M, Int64Plus(2 ** 53, 1))),
    Say("find real 2^53", BI("ds_map_find_value", M, Num(2.0 ** 53))),
    Say("find int64 2^53", BI("ds_map_find_value", M, I64(2 ** 53))),
    Do(BI("ds_map_delete", M, I64(2 ** 53))),
    Say("after delete by int64 2^53", cat(
        shown(BI("ds_map_find_value", M, Num(2.0 ** 53))), Txt(" / "),
        BI("ds_map_find_value", M, Int64Plus(2 ** 53, 1)), Txt(" / "),
        Str(BI("ds_map_size", M)))),
    Do(BI("ds_map_set", M, Num(2), Txt("two"))),
    Do(BI("ds_map_set", M, Txt("02"), Txt("text 02"))),
    Do(BI("ds_map_set", M, Txt("2.0"), Txt("text 2.0"))),
    Say("2, 02, 2.0", cat(BI("ds_map_find_value", M, Num(2)), Txt(" / "),
                          BI("ds_map_find_value", M, Txt("02")), Txt(" / "),
                          BI("ds_map_find_value", M, Txt("2.0")), Txt(" / "),
                          Str(BI("ds_map_size", M)))),
    Say("set_post on a key", BI("ds_map_set_post", M, Num(2), Txt("TWO"))),
    Say("set_post on a new key", BI("ds_map_set_post", M, Num(3), Txt("three"))),
    Say("set_pre", BI("ds_map_set_pre", M, Num(3), Txt("THREE"))),
    Set(M2, BI("ds_map_create")),
    Do(BI("ds_map_copy", M2, M)),
    Do(BI("ds_map_delete", M, Num(3))),
    Say("copy kept", cat(BI("ds_map_find_value", M2, Num(3)), Txt(" "),
                          Str(BI("ds_map_size", M2)), Txt(" "), Str(BI("ds_map_size", M)))),
    Do(BI("ds_map_destroy", M2)),
    # one bucket: every key in the order it came
    Set(M2, BI("ds_map_create", Num(1))),
    Do(BI("ds_map_set", M2, Txt("a"), Num(1))),
    Do(BI("ds_map_set", M2, Num(3), Num(2))),
    Do(BI("ds_map_set", M2, I64(7), Num(3))),
    Do(BI("ds_map_set", M2, Num(0.5), Num(4))),
    Do(BI("ds_map_set", M2, Txt("b"), Num(5))),
    walk_text("ds_map_find_first", "ds_map_find_next", M2),
    Say("forward", S),
    walk_text("ds_map_find_last", "ds_map_find_previous", M2),
    Say("back", S),
    Say("next of text 7", shown(BI("ds_map_find_next", M2, Txt("7")))),
    Say("find text 7", shown(BI("ds_map_find_value", M2, Txt("7")))),
    Say("next of 0", shown(BI("ds_map_find_next", M2, Num(0)))),
    Say("previous of 3", shown(BI("ds_map_find_previous", M2, Num(3)))),
    Say("ends", cat(Str(BI("ds_map_find_next", M2, Txt("b"))), Txt(" "),
                     Str(BI("ds_map_find_previous", M2, Txt("a"))), Txt(" "),
                     Str(BI("ds_map_find_next", M2, Txt("zz"))))),
    Do(BI("ds_map_destroy", M2)),
    # 300 fractional keys i / 4, found again as i * 0.25
    Do(BI("ds_map_clear", M)),
    For("i", 300, [Do(BI("ds_map_set", M, Bin("div", I, Num(4)), I))]),
    Set(T, Num(0)),
    For("i", 300, [Set(T, Bin("add", T, BI("ds_map_find_value", M, Bin("mul", I, Num(0.25)))))]),
    Say("300 keys", cat(Str(BI("ds_map_size", M)), Txt(" "), Str(T))),
    For("i", 100, [Do(BI("ds_map_delete", M, Bin("mul", I, Num(0.75))))]),
    Set(T, Num(0)),
    For("i", 300, [If(BI("ds_map_exists", M, Bin("div", I, Num(4))),
                      [Set(T, Bin("add", T, BI("ds_map_find_value", M, Bin("div", I, Num(4)))))])]),
    Say("after 100 deletes", cat(Str(BI("ds_map_size", M)), Txt(" "), Str(T))),
    Do(BI("ds_map_destroy", M)),
]

LIST_CODE = [
    Set(Loc("spare"), BI("ds_list_create")),
    Set(L, BI("ds_list_create")),
    Say("empty", cat(shown(BI("ds_list_find_value", L, Num(0))), Txt(" "),
                      Str(BI("ds_list_size", L)), Txt(" "), Str(BI("ds_list_find_index", L, Num(0))))),
    Do(BI("ds_list_delete", L, Num(0))),
    Do(BI("ds_list_insert", L, Num(1), Txt("never"))),
    Do(BI("ds_list_replace", L, Num(0), Txt("never"))),
    Do(BI("ds_list_insert", L, Num(0), Txt("a"))),
    Do(BI("ds_list_set", L, Num(5), Txt("x"))),
    list_text(L),
    Say("set at 5", cat(S, Txt(" "), Str(BI("ds_list_size", L)))),
    Say("find_index x, 0, undefined", cat(
        Str(BI("ds_list_find_index", L, Txt("x"))), Txt(" "),
        Str(BI("ds_list_find_index", L, Num(0))), Txt(" "),
        Str(BI("ds_list_find_index", L, UNDEF_VALUE)))),
    Do(BI("ds_list_set", L, Num(-1), Txt("negative"))),
    Do(BI("ds_list_insert", L, BI("ds_list_size", L), Txt("end"))),
    Do(BI("ds_list_delete", L, Num(1))),
    Do(BI("ds_list_replace", L, Num(1.9), Txt("r1"))),
    list_text(L),
    Say("insert at the end, delete 1, replace 1.9", S),
    Say("read at size", shown(BI("ds_list_find_value", L, BI("ds_list_size", L)))),
    Say("read at -1", shown(BI("ds_list_find_value", L, Num(-1)))),
    Do(BI("ds_list_destroy", L)),
]


def sort_case(label, items, ascending):
    return make_list(items) + [
        Do(BI("ds_list_sort", L, Num(1 if ascending else 0))),
        list_text(L),
        Say(label, S),
        Do(BI("ds_list_destroy", L)),
    ]


SORTS = [
    ("reals up", [Num(3), Num(1), Num(2), Num(1.5), Num(-0.25)], True),
    ("reals down", [Num(3), Num(1), Num(2), Num(1.5), Num(-0.25)], False),
    ("texts up", [Txt("b"), Txt("A"), Txt("ab"), Txt("a"), Txt("B"), Txt("")], True),
    ("one item", [Txt("only")], True),
    ("mixed up", [Num(2), Txt("b"), Num(1), Txt("a")], True),
    ("mixed down", [Num(2), Txt("b"), Num(1), Txt("a")], False),
    ("numeric texts up", [Txt("10"), Num(9), Txt("x"), I64(-1), Num(0.5)], True),
    ("undefined up", [Num(3), UNDEF_VALUE, Num(1)], True),
]
SORT_CODE = [Set(L, BI("ds_list_create")), Do(BI("ds_list_sort", L, Num(1))),
             Say("empty sorted", BI("ds_list_size", L)), Do(BI("ds_list_destroy", L))]
for case in SORTS:
    SORT_CODE += sort_case(*case)

QUEUE_CODE = [
    Set(Q, BI("ds_queue_create")),
    Say("empty queue", cat(Str(BI("ds_queue_dequeue", Q)), Txt(" "), Str(BI("ds_queue_head", Q)),
                            Txt(" "), Str(BI("ds_queue_tail", Q)), Txt(" "),
                            Str(BI("ds_queue_size", Q)), Txt(" "), Str(BI("ds_queue_empty", Q)))),
    Do(BI("ds_queue_enqueue", Q)),
    Do(BI("ds_queue_enqueue", Q, Txt("one"))),
    Say("one item", cat(BI("ds_queue_head", Q), Txt(" "), BI("ds_queue_tail", Q), Txt(" "),
                         Str(BI("ds_queue_size", Q)))),
    Say("dequeued", BI("ds_queue_dequeue", Q)),
    Say("empty again", cat(Str(BI("ds_queue_dequeue", Q)), Txt(" "), Str(BI("ds_queue_empty", Q)))),
    For("i", 40, [Do(BI("ds_queue_enqueue", Q, I))]),
    Set(T, Num(0)),
    For("i", 21, [Set(T, Bin("add", T, BI("ds_queue_dequeue", Q)))]),
    Say("21 of 40 dequeued", cat(Str(T), Txt(" "), Str(BI("ds_queue_size", Q)), Txt(" "),
                                  Str(BI("ds_queue_head", Q)), Txt(" "), Str(BI("ds_queue_tail", Q)))),
    Do(BI("ds_queue_enqueue", Q, Num(40), Num(41))),
    Set(T, Num(0)),
    While(Cmp("objeq", BI("ds_queue_empty", Q), Num(0)), [
        Set(T, Bin("add", T, BI("ds_queue_dequeue", Q)))]),
    Say("the rest", cat(Str(T), Txt(" "), Str(BI("ds_queue_size", Q)))),
    Do(BI("ds_queue_destroy", Q)),
    Set(Q, BI("ds_stack_create")),
    Say("empty stack", cat(Str(BI("ds_stack_pop", Q)), Txt(" "), Str(BI("ds_stack_top", Q)), Txt(" "),
                            Str(BI("ds_stack_size", Q)))),
    Do(BI("ds_stack_push", Q, Num(1), Num(2), Num(3))),
    Say("pushed 1 2 3", cat(Str(BI("ds_stack_pop", Q)), Txt(" "), Str(BI("ds_stack_top", Q)), Txt(" "),
                             Str(BI("ds_stack_size", Q)))),
    Do(BI("ds_stack_destroy", Q)),
    Set(P, BI("ds_priority_create")),
    Say("empty priority", cat(shown(BI("ds_priority_delete_max", P)), Txt(" "),
                               Str(BI("ds_priority_find_max", P)), Txt(" "),
                               Str(BI("ds_priority_find_priority", P, Txt("a"))))),
    Do(BI("ds_priority_add", P, Txt("a"), Num(5))),
    Do(BI("ds_priority_add", P, Txt("b"), Num(5))),
    Do(BI("ds_priority_add", P, Txt("c"), Num(1))),
    Say("equal priorities", cat(BI("ds_priority_find_max", P), Txt(" "),
                                 BI("ds_priority_delete_max", P), Txt(" "),
                                 BI("ds_priority_delete_max", P), Txt(" "),
                                 BI("ds_priority_delete_max", P), Txt(" "),
                                 Str(BI("ds_priority_size", P)))),
    Do(BI("ds_priority_add", P, Txt("nine"), Num(9))),
    Do(BI("ds_priority_add", P, Txt("ten"), Txt("10"))),
    Do(BI("ds_priority_add", P, Txt("two"), Num(2))),
    Do(BI("ds_priority_change_priority", P, Txt("two"), Num(9.5))),
    Say("text priority", cat(BI("ds_priority_find_max", P), Txt(" "),
                              BI("ds_priority_find_min", P), Txt(" "),
                              Str(BI("ds_priority_find_priority", P, Txt("two"))))),
    Do(BI("ds_priority_delete_value", P, Txt("ten"))),
    Say("after delete_value", cat(BI("ds_priority_find_max", P), Txt(" "),
                                   Str(BI("ds_priority_size", P)))),
    Do(BI("ds_priority_destroy", P)),
]

GRID_CODE = [
    Set(G, BI("ds_grid_create", Num(3), Num(2))),
    Say("outside", shown(BI("ds_grid_get", G, Num(-1), Num(0)))),
    Do(BI("ds_grid_set", G, Num(3), Num(0), Txt("no"))),
    Do(BI("ds_grid_set", G, Num(1.9), Num(1.2), Txt("ab"))),
    Say("truncated", cat(BI("ds_grid_get", G, Num(1), Num(1)), Txt(" "),
                          BI("ds_grid_get", G, Num(1.5), Num(1.99)))),
    Do(BI("ds_grid_add", G, Num(1), Num(1), Txt("cd"))),
    Do(BI("ds_grid_set", G, Num(2), Num(0), Num(3))),
    Do(BI("ds_grid_add", G, Num(2), Num(0), Num(2))),
    Do(BI("ds_grid_multiply", G, Num(1), Num(1), Num(2))),
    Say("add and multiply", cat(BI("ds_grid_get", G, Num(1), Num(1)), Txt(" "),
                                 Str(BI("ds_grid_get", G, Num(2), Num(0))))),
    Say("text equal to 0 cells", cat(
        Str(BI("ds_grid_value_exists", G, Num(0), Num(0), Num(2), Num(1), Txt("zz"))), Txt(" "),
        Str(BI("ds_grid_value_x", G, Num(2), Num(1), Num(0), Num(0), Txt("zz"))), Txt(" "),
        Str(BI("ds_grid_value_y", G, Num(0), Num(0), Num(2), Num(1), Txt("zz"))))),
    Say("max of a mix", BI("ds_grid_get_max", G, Num(0), Num(0), Num(2), Num(1))),
    Do(BI("ds_grid_resize", G, Num(2), Num(3))),
    Say("resized", cat(Str(BI("ds_grid_width", G)), Txt("x"), Str(BI("ds_grid_height", G)), Txt(" "),
                        BI("ds_grid_get", G, Num(1), Num(1)), Txt(" "),
                        Str(BI("ds_grid_get", G, Num(1), Num(2))), Txt(" "),
                        Str(BI("ds_grid_get", G, Num(2), Num(0))))),
    Do(BI("ds_grid_destroy", G)),
]

EXPECTED = [
    "find int64 1e15: string e15",
    "find text 1e15: undefined undefined",
    "find 1e15 + 0.5: undefined undefined",
    "add int64 1e15: 0",
    "add int64 2^53+1: 1",
    "size: 3",
    "find int64 2^53+1: i53",
    "find real 2^53: r53",
    "find int64 2^53: r53",
    "after delete by int64 2^53: undefined undefined / i53 / 2",
    "2, 02, 2.0: two / text 02 / text 2.0 / 5",
    "set_post on a key: two",
    "set_post on a new key: three",
    "set_pre: THREE",
    "copy kept: THREE 6 5",
    "forward: a;3;7;0.50;b;",
    "back: b;0.50;7;3;a;",
    "next of text 7: number 0.50",
    "find text 7: undefined undefined",
    "next of 0: number 3",
    "previous of 3: string a",
    "ends: undefined undefined undefined",
    "300 keys: 300 44850",
    "after 100 deletes: 200 %d" % (sum(range(300)) - sum(3 * i for i in range(100))),
    "empty: undefined undefined 0 -1",
    "set at 5: a;0;0;0;0;x; 6",
    # "x" does not start like a number: it equals the real 0 at position 1
    "find_index x, 0, undefined: 1 0 -1",
    "LIST 1 index is negative (-1)",
    "insert at the end, delete 1, replace 1.9: a;r1;0;0;x;end;",
    "read at size: undefined undefined",
    "read at -1: undefined undefined",
    "empty sorted: 0",
]


def insertion_sort(items, ascending):
    """The order ds_list_sort gives: an insertion sort by the engine's value
    comparison (texts that start like numbers compare as those numbers),
    worked out here for the kinds the sort cases use: ("r", x) real, ("s", t) text, ("l", n) int64,
    ("u",) undefined"""
    def to_real(t):
        import re
        m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", t)
        if t[:1].isdigit() or (t[:1] in "+-." and t[1:2].isdigit()):
            return float(m.group(0))
        return 0.0

    def to_int(t):
        import re
        if t[:1].isdigit() or (t[:1] in "+-" and t[1:2].isdigit()):
            return int(re.match(r"[+-]?\d+", t).group(0))
        return 0

    def sign(d):
        return (d > 0) - (d < 0)

    def cmp(a, b):
        ka, kb = a[0], b[0]
        if ka == "r" and kb == "r":
            d = a[1] - b[1]
            return 0 if abs(d) <= 1e-8 else sign(d)
        if ka == "r" and kb == "s":
            return sign(a[1] - to_real(b[1]))
        if ka == "s" and kb == "r":
            return sign(to_real(a[1]) - b[1])
        if ka == "s" and kb == "s":
            x, y = a[1].encode(), b[1].encode()
            return sign((x > y) - (x < y))
        if ka == "r" and kb == "l":
            return sign(int(a[1]) - b[1])
        if ka == "l" and kb == "r":
            return sign(a[1] - int(b[1]))
        if ka == "l" and kb == "s":
            return sign(a[1] - to_int(b[1]))
        if ka == "s" and kb == "l":
            return sign(to_int(a[1]) - b[1])
        if ka == "u" and kb == "u":
            return 0
        return -1 if ka == "r" else 1

    items = list(items)
    for i in range(1, len(items)):
        j = i
        while j >= 1:
            greater = cmp(items[j - 1], items[j]) > 0
            if greater != ascending:
                break
            items[j - 1], items[j] = items[j], items[j - 1]
            j -= 1
    return items


def show(item):
    if item[0] == "s":
        return item[1]
    if item[0] == "u":
        return "undefined"
    x = item[1]
    return "%d" % x if float(x).is_integer() else "%.2f" % x


def as_item(e):
    if isinstance(e, Txt):
        return ("s", e.t)
    if isinstance(e, Num):
        return ("r", float(e.x))
    if isinstance(e, BI) and e.name == "int64":
        return ("l", int(e.args[0].x))
    return ("u",)


for label, items, ascending in SORTS:
    EXPECTED.append("%s: %s;" % (label, ";".join(show(it) for it in
                                                  insertion_sort(map(as_item, items), ascending))))

EXPECTED += [
    "empty queue: undefined undefined undefined 0 1",
    "one item: one one 1",
    "dequeued: one",
    "empty again: undefined 1",
    "21 of 40 dequeued: %d 19 21 39" % sum(range(21)),
    "the rest: %d 0" % (sum(range(21, 42))),
    "empty stack: undefined undefined 0",
    "pushed 1 2 3: 3 2 2",
    "empty priority: number 0 undefined undefined",
    "equal priorities: a a b c 0",
    "text priority: ten nine 9.50",
    "after delete_value: two 2",
    # shown() reads the cell twice: its kind, then its text
    "Grid 0, index out of bounds reading [-1,0] - size is [3,2]",
    "Grid 0, index out of bounds reading [-1,0] - size is [3,2]",
    "outside: undefined undefined",
    "Grid 0, index out of bounds writing [3,0] - size is [3,2]",
    "truncated: ab ab",
    "add and multiply: abcd 5",
    "text equal to 0 cells: 1 0 0",
    "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values",
    "max of a mix: 5",
    "Grid 0, index out of bounds reading [2,0] - size is [2,3]",
    "resized: 2x3 abcd 0 undefined",
]

CODE = MAP_CODE + LIST_CODE + SORT_CODE + QUEUE_CODE + GRID_CODE

if __name__ == "__main__":
    main(sys.argv, "apart_ds_edges", __doc__.split("\n")[:3], [], CODE, HERE,
         EXPECTED, objectmodel=False)
