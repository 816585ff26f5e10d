#!/usr/bin/env python3
"""Writes vm_held_id_places_v1 (a game of version 1, constants as typed
int32 items, instances made by instance_create) or _v2 (version 2, rooms
with layers, constants as reals, instance_create_depth): variables of other
instances read and written through the id a local holds, as the run loop
remembers the instance an id last named. The instance behind an id changes
under such a read in every way a game can change it:

  1. forty instances made in a loop, each written and read through its id,
     and added to in both forms of a compound assignment (the selector
     copied by dup, or pushed again for the store);
  2. every other one destroyed right after a read through its id warmed
     the place: the survivors still read, the destroyed ones are gone;
  3. one read, deactivated with its object, read again, and activated;
  4. the id held as an int32, an int64, a bool (an object index), an
     object index, self and other; compound assignments of every operator
     in both forms through them, and an instance made between two
     accesses of one straight run;
  4c. every read and store form through an id held as an int32 (read from
     a buffer, then made by int32 arithmetic) and as an int64 whose high
     word is set (conv.v.i keeps the low 32 bits): a variable not yet set
     stored, stored again, stored typed, read, combined with a real beneath
     and with a local, and compound assignments of every operator in both
     forms; then the variable holding an int64, an int32 and a bool, in
     arithmetic with reals and added to, and read with another instance's
     variable into a local;
  5. a room change: a persistent instance's id names its copy in the next
     room, a new instance under the old id;
  6. an id read through, and its instance then gone, read through again
     (a compound assignment's read): the read fails as for an id never remembered, which ends the game
     (played with -noerrors). In v1 the instance is destroyed in the room
     (it stays in memory, marked, until the step ends); in v2 the id is one
     of the first room's, read in the second, its instance freed since.

make_game.py v1|v2 OUTPUT
"""
import os
import sys

variant, output = sys.argv[1], sys.argv[2]
v2 = variant == "v2"


def num(n):
    return [f"push.d {float(n)!r}", "conv.d.v"] if v2 else [f"pushi.e {n}", "conv.i.v"]


def arith(op, n):
    return [f"push.d {float(n)!r}", "conv.d.v", f"{op}.v.v"] if v2 else [f"pushi.e {n}", f"{op}.i.v"]


def setv(var, n):
    return num(n) + [f"pop.v.v local.{var}"]


def get(b, field):
    return [f"push.v local.{b}", "conv.v.i", f"push.v stack.{field}"]


def put(b, field):
    """The value on top stored in b's field."""
    return [f"push.v local.{b}", "conv.v.i", f"pop.v.v stack.{field}"]


def compound_dup(b, field, value, op):
    """b.field op= value, the selector copied by dup and the value stored
    from the top."""
    return [f"push.v local.{b}", "conv.v.i", "dup.i 0", f"push.v stack.{field}"] + value + [f"{op}.v.v",
                                                                                          f"pop.i.v stack.{field}"]


def compound_again(b, field, value, op):
    """b.field op= value, the selector pushed again for the store."""
    return get(b, field) + value + [f"{op}.v.v"] + put(b, field)


def add_to(acc, value):
    return [f"push.v local.{acc}"] + value + ["add.v.v", f"pop.v.v local.{acc}"]


def say(label, var):
    return [f'push.s "{label}"', "conv.s.v", f"push.v local.{var}", "call.i string, 1", "add.v.v",
            "call.i show_debug_message, 1", "popz.v"]


def loop(name, var, bound, body):
    """for (var = 0; var < bound; var++) body"""
    return (setv(var, 0) + [f"{name}:", f"push.v local.{var}"] + arith("cmp", bound)[:-1] +
            [("cmp.v.v lt" if v2 else "cmp.i.v lt"), f"bf {name}_end"] + body + [f"push.v local.{var}"] +
            arith("add", 1) + [f"pop.v.v local.{var}", f"b {name}", f"{name}_end:"])


def held(var):
    """local b = global.ids[var]"""
    return [f"push.v local.{var}", "conv.v.i", "push.v global.ids[]", "pop.v.v local.b"]


make = (num(0) + ["push.i obj_made", "conv.i.v"] + num(0) + num(0) + ["call.i instance_create_depth, 4"] if v2 else
        ["push.i obj_made", "conv.i.v"] + num(0) + num(0) + ["call.i instance_create, 3"])
odd = [f"push.v local.k"] + arith("mod", 2) + num(1) + ["cmp.v.v eq"]

main = []
# 1. Made in a loop: b.v = 3k; the sum; b.v += 1 (dup form for even k, the
# selector pushed again for odd k); the sum again.
main += loop("make", "k", 40, make + ["pop.v.v local.b", "push.v local.b", "push.v local.k", "conv.v.i",
                                      "pop.v.v global.ids[]", "push.v local.k"] + arith("mul", 3) + put("b", "v"))
main += setv("s", 0) + loop("sum1", "k", 40, held("k") + add_to("s", get("b", "v"))) + say("made, v summed ", "s")
main += loop("bump", "k", 40, held("k") + odd + ["bt bump_odd"] + compound_dup("b", "v", num(1), "add") +
             ["b bump_next", "bump_odd:"] + compound_again("b", "v", num(1), "add") + ["bump_next:"])
main += setv("s", 0) + loop("sum2", "k", 40, held("k") + add_to("s", get("b", "v"))) + say("each added 1 ", "s")
# 2. Every odd one destroyed after a read through its id; the rest summed
# and the gone ones counted.
main += setv("s", 0) + setv("gone", 0)
main += loop("kill", "k", 40, held("k") + get("b", "v") + ["pop.v.v local.t"] + odd +
             ["bf kill_keep", "push.v local.b", "call.i instance_destroy, 1", "popz.v", "kill_keep:",
              "push.v local.b", "call.i instance_exists, 1", "conv.v.b", "bf kill_gone"] + add_to("s", get("b", "v")) +
             ["b kill_next", "kill_gone:"] + add_to("gone", num(1)) + ["kill_next:"])
main += say("survivors summed ", "s") + say("destroyed ", "gone")
# 3. Deactivated between two reads.
main += setv("zero", 0) + held("zero") + get("b", "v") + ["pop.v.v local.t"] + say("before deactivation ", "t")
main += ["push.i obj_made", "conv.i.v", "call.i instance_deactivate_object, 1", "popz.v"]
main += get("b", "v") + ["pop.v.v local.t"] + say("deactivated ", "t")
main += compound_dup("b", "v", num(5), "add") + get("b", "v") + ["pop.v.v local.t"] + say("deactivated, added 5 ", "t")
main += ["push.i obj_made", "conv.i.v", "call.i instance_activate_object, 1", "popz.v"]
main += get("b", "v") + ["pop.v.v local.t"] + say("activated ", "t")
# 4. The id held in other kinds, and other selectors held.
main += ["push.i 100001", "pop.v.i local.c"] + get("c", "v") + ["pop.v.v local.t"] + say("int32 id ", "t")
main += ["push.l 100002", "pop.v.l local.c"] + get("c", "v") + ["pop.v.v local.t"] + say("int64 id ", "t")
main += ["push.b true", "pop.v.b local.c"] + get("c", "v") + ["pop.v.v local.t"] + say("true, obj_body ", "t")
main += ["push.i obj_body", "conv.i.v", "pop.v.v local.c"] + get("c", "v") + ["pop.v.v local.t"]
main += say("obj_body's index ", "t")
main += num(77) + ["pop.v.v self.v"] + num(-1) + ["pop.v.v local.c"] + compound_again("c", "v", num(1), "add")
main += get("c", "v") + ["pop.v.v local.t"] + say("self, added 1 ", "t")
main += num(-2) + ["pop.v.v local.c"] + get("c", "v") + ["pop.v.v local.t"] + say("other ", "t")
# 4b. Compound assignments of each operator through a held id in both forms,
# the value a real times a local; then a unit made between two accesses of
# one straight run; and compound assignments through an int64 id, an object
# index, self and other held.
main += setv("two", 2) + held("two") + setv("t", 4)
main += compound_dup("b", "v", num(3), "sub") + compound_again("b", "v", num(2), "mul")
main += compound_dup("b", "v", num(8), "div") + compound_again("b", "v", num(5) + ["push.v local.t", "mul.v.v"], "add")
main += compound_dup("b", "v", num(1) + ["push.v local.t", "div.v.v"], "sub")
main += get("b", "v") + ["pop.v.v local.t"] + say("((7 - 3) * 2 / 8 + 5 * 4) - 1 / 4 ", "t")
main += get("b", "v") + ["pop.v.v local.t"] + make + ["pop.v.v local.c"] + compound_dup("b", "v", num(1), "add")
main += num(0) + put("c", "v") + compound_again("c", "v", num(3), "sub")
main += ["push.v local.t"] + get("b", "v") + ["add.v.v"] + get("c", "v") + ["add.v.v", "pop.v.v local.t"]
main += say("made between, b.v before and after adding 1, c.v 0 - 3 ", "t")
main += ["push.l 100002", "pop.v.l local.c"] + compound_dup("c", "v", num(2), "mul")
main += compound_again("c", "v", num(1), "sub") + get("c", "v") + ["pop.v.v local.t"] + say("int64 id, 2v - 1 ", "t")
main += ["push.i obj_body", "conv.i.v", "pop.v.v local.c"] + compound_dup("c", "v", num(10), "add")
main += compound_again("c", "v", num(2), "div") + get("c", "v") + ["pop.v.v local.t"]
main += say("obj_body's index, (v + 10) / 2 ", "t")
main += num(-1) + ["pop.v.v local.c"] + compound_dup("c", "v", num(2), "mul") + get("c", "v") + ["pop.v.v local.t"]
main += say("self, doubled ", "t")
main += num(-2) + ["pop.v.v local.c"] + compound_dup("c", "v", num(4), "sub")
main += compound_again("c", "v", num(3), "mul") + get("c", "v") + ["pop.v.v local.t"] + say("other, (v - 4) * 3 ", "t")
# 4c. Through an id held as an int32 or an int64, every form on a variable
# (w) of 100001 not yet set; is_int32 / is_int64 say the id's kind held.
def held_forms(tag):
    """w = 6 (not yet set), w = 4, w = 5 (typed), t = w, d = t - w,
    d = d * w + 1, d += t / w, then w op= in each form."""
    typed = ["push.d 5.0", "push.v local.c", "conv.v.i", "pop.v.d stack.w"] if v2 else \
        ["pushi.e 5", "push.v local.c", "conv.v.i", "pop.v.i stack.w"]
    out = num(6) + put("c", "w") + num(4) + put("c", "w") + typed + get("c", "w") + ["pop.v.v local.t"]
    out += ["push.v local.t"] + get("c", "w") + ["sub.v.v", "pop.v.v local.d"]
    out += ["push.v local.d"] + get("c", "w") + ["mul.v.v"] + num(1) + ["add.v.v", "pop.v.v local.d"]
    out += ["push.v local.d", "push.v local.t"] + get("c", "w") + ["div.v.v", "add.v.v", "pop.v.v local.d"]
    out += say(f"{tag} id: t, d ", "t") + say(f"{tag} id: ", "d")
    out += compound_dup("c", "w", num(3), "add") + compound_again("c", "w", num(2), "mul")
    out += compound_dup("c", "w", num(6), "sub") + compound_again("c", "w", num(4), "div")
    out += compound_again("c", "w", num(1), "add") + compound_dup("c", "w", num(3), "mul")
    out += compound_again("c", "w", num(2), "sub") + compound_dup("c", "w", num(2), "div")
    out += get("c", "w") + ["pop.v.v local.t"] + say(f"{tag} id: ((((5 + 3) * 2 - 6) / 4 + 1) * 3 - 2) / 2 ", "t")
    return out


def kind_of(test):
    return ["push.v local.c", f"call.i {test}, 1", "pop.v.v local.t"] + say(f"{test} ", "t")


# buffer_poke(buf, 0, buffer_s32, 100000); c = buffer_peek(buf, 0, buffer_s32) + 1
main += num(1) + num(0) + num(16) + ["call.i buffer_create, 3", "pop.v.v local.buf"]
main += (num(100000) if v2 else ["push.i 100000", "conv.i.v"]) + num(6) + num(0) + ["push.v local.buf", "call.i buffer_poke, 4", "popz.v"]
main += num(6) + num(0) + ["push.v local.buf", "call.i buffer_peek, 3", "pop.v.v local.c"]
main += kind_of("is_int32") + ["push.v local.c", "pushi.e 1", "add.i.v", "pop.v.v local.c"] + kind_of("is_int32")
main += held_forms("int32")
main += ["push.l 4295067297", "pop.v.l local.c"] + kind_of("is_int64") + held_forms("int64")
# w holding an int64, an int32 and a bool: read beneath a real, times a
# local, added to in both forms.
main += ["push.l 3", "pop.v.l local.k64", "push.v local.k64"] + put("c", "w")
main += num(3) + num(6) + num(4) + ["push.v local.buf", "call.i buffer_poke, 4", "popz.v"]
main += num(6) + num(4) + ["push.v local.buf", "call.i buffer_peek, 3", "pop.v.v local.k32"]
main += ["push.b true", "pop.v.b local.flag"]
for kv, label in (("k64", "int64 3"), ("k32", "int32 3"), ("flag", "true")):
    main += ["push.v local." + kv] + put("c", "w") + num(10) + get("c", "w") + ["sub.v.v", "pop.v.v local.t"]
    main += ["push.v local.t"] + get("c", "w") + ["mul.v.v"] + num(1) + ["add.v.v", "pop.v.v local.t"]
    main += compound_dup("c", "w", num(2), "add") + compound_again("c", "w", num(1), "add")
    main += ["push.v local.t"] + get("c", "w") + ["add.v.v", "pop.v.v local.t"]
    main += say(f"w {label}: (10 - w) * w + 1 + (w + 3) ", "t")
    # two variables read through held ids and combined into a local: b.v
    # (21.75, a real) first, then w (its kind kept by the adds) first
    main += get("b", "v") + get("c", "w") + ["sub.v.v", "pop.v.v local.t"] + say(f"w {label}: b.v - w ", "t")
    main += get("c", "w") + get("b", "v") + ["mul.v.v", "pop.v.v local.t"] + say(f"w {label}: w * b.v ", "t")
    main += ["push.v local.t"] + get("c", "w") + ["mul.v.v", "push.v local.t", "sub.v.v"] + num(1)
    main += ["add.v.v", "pop.v.v local.t"] + say(f"w {label}: t * w - t + 1 ", "t")
# 5. Ids carried to the next room, both places warm.
main += ["push.i 100003", "conv.i.v", "pop.v.v global.kid", "push.v global.kid", "pop.v.v local.b"]
main += num(7) + put("b", "v") + ["push.i 100001", "conv.i.v", "pop.v.v global.bid", "push.v global.bid",
                                  "pop.v.v local.b"] + get("b", "v") + ["pop.v.v local.t"] + say("first room's 100001 ", "t")
main += ["push.i rm_two", "conv.i.v", "call.i room_goto, 1", "popz.v"]

after = ["push.v global.kid", "pop.v.v local.b"] + get("b", "v") + ["pop.v.v local.t"] + say("persistent ", "t")
after += compound_dup("b", "v", num(1), "add") + get("b", "v") + ["pop.v.v local.t"] + say("persistent, added 1 ", "t")
# 6. An id read through, its instance then gone, read through again.
if v2:
    after += ["push.v global.bid", "pop.v.v local.b"]
else:
    after += ["push.i 100005", "conv.i.v", "pop.v.v local.b"] + get("b", "v") + ["pop.v.v local.t"]
    after += ["push.v local.b", "call.i instance_destroy, 1", "popz.v"]
    after += ['push.s "100005 destroyed"', "conv.s.v", "call.i show_debug_message, 1", "popz.v"]
after += compound_dup("b", "v", num(2), "mul") + get("b", "v") + ["pop.v.v local.t"] + say("not reached ", "t")

layer = [".layer Actors instances depth=0"] if v2 else []
lines = [f'.game name="vm_held_id_places_{variant}" width=64 height=64' + (" major=2" if v2 else ""),
         ".object obj_made", ".object obj_body", ".event create"]
lines += ["    " + x for x in ["push.v self.id", "push.i 100000", "conv.i.v", "sub.v.v"] + arith("mul", 10) +
          ["pop.v.v self.v"]]
lines += [".object obj_other", ".event create"] + ["    " + x for x in num(500) + ["pop.v.v self.v"]]
lines += [".object obj_keep persistent=1", ".object obj_main", ".event create"] + ["    " + x for x in main]
lines += [".object obj_after", ".event create"] + ["    " + x if not x.endswith(":") else x for x in after]
lines += [".room rm_one width=64 height=64"] + layer
lines += [".instance obj_body 0 0 id=100001", ".instance obj_body 0 0 id=100002", ".instance obj_keep 0 0 id=100003",
          ".instance obj_main 0 0 id=100004"]
lines += [".room rm_two width=64 height=64"] + layer
lines += [".instance obj_other 0 0 id=100005", ".instance obj_after 0 0 id=100006"]
# Labels stay in the first column.
text = "\n".join(x if not x.strip().endswith(":") else x.strip() for x in lines) + "\n"
os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
with open(output, "w", encoding="utf-8") as f:
    f.write(text)
