; Arrays are the same whatever made them: a literal, the constructor, push,
; concat, map, slice, JSON.parse, split and match. For each, for-in,
; Object.keys, JSON.stringify and join agree on its elements (JSON text is
; json-c's: reals with six decimals).
.game name="objmodel_array_sources" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): it only jumps over the
; functions it defines.
.script scr_lib
    b lib_end
; global[arg0]
.func scr_g args=1
    push.v arg.0
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    ret.v
; arg0[arg1]() with arg0 as this
.func scr_m0 args=2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 0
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
.include "../../lib/forin_names.inc"
; "for-in a | Object.keys b | JSON c | join d" of the array arg1, labelled arg0
.func scr_report args=2
    push.v arg.0
    push.s ": for-in "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_forin, 1
    add.v.v mode=1
    push.s " | keys "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    add.v.v mode=1
    push.s " | JSON "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    add.v.v mode=1
    push.s " | join "
    conv.s.v
    add.v.v mode=1
    push.s "join"
    conv.s.v
    push.v arg.1
    call.i scr_m0, 2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; x + 1
.func scr_plus_one args=1
    push.v arg.0
    push.d 1
    conv.d.v
    add.v.v mode=2
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a
    ; [1, 2]
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    push.s "literal"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; new Array(1, 2)
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 3
    push.s "new Array(1, 2)"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; a = []; a.push(1); a.push(2)
    call.i "@@NewArray@@", 0
    pop.v.v local.a
    push.d 1
    conv.d.v
    push.s "push"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.d 2
    conv.d.v
    push.s "push"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v local.a
    push.s "push"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; [1].concat([2])
    push.d 2
    conv.d.v
    call.i "@@NewArray@@", 1
    push.s "concat"
    conv.s.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 1
    call.i scr_m1, 3
    push.s "concat"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; [0, 1].map(x => x + 1)
    push.i scr_plus_one
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "map"
    conv.s.v
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    call.i "@@NewArray@@", 2
    call.i scr_m1, 3
    push.s "map"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; [0, 1, 2].slice(1)
    push.d 1
    conv.d.v
    push.s "slice"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "slice"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; JSON.parse("[1,2]")
    push.s "[1,2]"
    conv.s.v
    push.s "parse"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "JSON.parse"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; "1,2".split(",")
    push.s ","
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "1,2"
    conv.s.v
    call.i scr_m1, 3
    push.s "split"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; "1 and 2".match(/\d/g)
    push.s "g"
    conv.s.v
    push.s "\\d"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 3
    push.s "match"
    conv.s.v
    push.s "1 and 2"
    conv.s.v
    call.i scr_m1, 3
    push.s "match"
    conv.s.v
    call.i scr_report, 2
    popz.v
    ; a JSON text with arrays inside an object, read and written back
    push.s "{\"a\":[1,[2,3]],\"b\":[]}"
    conv.s.v
    push.s "parse"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "nested: "
    conv.s.v
    swap.v 1, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
