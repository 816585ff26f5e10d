; The index properties of String objects ("0", "1", ... one per UTF-16
; unit): for-in, Object.keys and Object.getOwnPropertyNames list them (after
; the object's own properties made before, and before those added later),
; hasOwnProperty finds them, a read gives the unit's one-character string, a
; delete removes an index from the listings but not from reads, and an
; object made non-extensible still lists them. A method called on a string
; primitive works on a String object made for the call.
.game name="objmodel_string_indices" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; global[arg0]
.func scr_g args=1
    push.v arg.0
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    ret.v
; arg0[arg1](arg2) with arg0 as this
.func scr_m1 args=3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 1
    ret.v
; Object[arg0](arg1).join(",")
.func scr_names args=2
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v arg.1
    push.v arg.0
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    call.i scr_m1, 3
    ret.v
; new String(arg0)
.func scr_new_string args=1
    push.v arg.0
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 2
    ret.v
; the names for-in gives, joined by ","
.func scr_forin args=1
.local it name seen
    push.s ""
    conv.s.v
    pop.v.v local.seen
    push.v arg.0
    call.i "@@ForInIterator@@", 1
    pop.v.v local.it
next_name:
    push.v local.it
    call.i "@@ForInIteratorGetNext@@", 1
    pop.v.v local.name
    push.v local.name
    call.i "@@typeof@@", 1
    push.s "undefined"
    conv.s.v
    cmp.v.v objseq
    bt names_done
    push.v local.seen
    push.v local.name
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.seen
    b next_name
names_done:
    push.v local.it
    call.i "@@ForInIteratorDelete@@", 1
    popz.v
    push.v local.seen
    ret.v
; "arg0: for-in ... | keys ... | own names ..." of arg1
.func scr_lists args=2
    push.v arg.0
    push.s ": for-in "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_forin, 1
    add.v.v mode=1
    push.s "| keys "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "keys"
    conv.s.v
    call.i scr_names, 2
    add.v.v mode=1
    push.s " | own names "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "getOwnPropertyNames"
    conv.s.v
    call.i scr_names, 2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
.local s t
    ; for-in over a primitive lists the indices of the String object it makes
    push.s "abc"
    conv.s.v
    call.i scr_forin, 1
    push.s "primitive abc: for-in "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; s = new String("h\u00e9llo"): five units; a character is a unit, a pair two
    push.s "h\u00e9llo"
    conv.s.v
    call.i scr_new_string, 1
    pop.v.v local.s
    push.v local.s
    push.s "new String(h\u00e9llo)"
    conv.s.v
    call.i scr_lists, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80"
    conv.s.v
    call.i scr_new_string, 1
    push.s "new String(a + a pair)"
    conv.s.v
    call.i scr_lists, 2
    popz.v
    ; s[1], s.length, s.hasOwnProperty("4"), s.hasOwnProperty("5")
    push.d 1
    conv.d.v
    push.v local.s
    push.v keyval.k
    push.s "s[1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.s
    push.v objval.length
    push.s "s.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "4"
    conv.s.v
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.s
    call.i scr_m1, 3
    push.s "own 4: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "5"
    conv.s.v
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.s
    call.i scr_m1, 3
    push.s "own 5: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a property added by name and one by key come after the indices
    push.d 1
    conv.d.v
    push.v local.s
    pop.v.v objval.foo
    push.d 2
    conv.d.v
    push.s "bar"
    conv.s.v
    push.v local.s
    pop.v.v keyval.k
    push.v local.s
    push.s "after s.foo, s[bar]"
    conv.s.v
    call.i scr_lists, 2
    popz.v
    ; delete s[0]: gone from the lists, still read
    push.s "0"
    conv.s.v
    push.v local.s
    pop.v.del keyval.k
    push.s "delete s[0]: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.s
    push.s "after delete"
    conv.s.v
    call.i scr_lists, 2
    popz.v
    push.d 0
    conv.d.v
    push.v local.s
    push.v keyval.k
    push.s "s[0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a String object made non-extensible before anything listed it
    push.s "xy"
    conv.s.v
    call.i scr_new_string, 1
    pop.v.v local.t
    push.v local.t
    push.s "preventExtensions"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    popz.v
    push.v local.t
    push.s "non-extensible xy"
    conv.s.v
    call.i scr_lists, 2
    popz.v
    ; a method of a primitive: "p,q,r".split(",").length
    push.s ","
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "p,q,r"
    conv.s.v
    call.i scr_m1, 3
    push.v objval.length
    push.s "split length "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
