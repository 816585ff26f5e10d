; One "length" read site, by a constant key and by name, meets Arrays,
; a plain object with its own "length", texts (ASCII, with two-byte and
; four-byte characters, empty), an Array grown by push and by a larger
; length, and an Array whose "length" was deleted, in turns: each answers
; what its own property gives (a text its count of UTF-16 units).
.game name="objmodel_array_length_sites" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; arg0.length by name
.func scr_len_named args=1
    push.v arg.0
    push.v objval.length
    ret.v
; arg0["length"]
.func scr_len_keyed args=1
    push.s "length"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    ret.v
; show_debug_message(arg0 + " " + scr_len_named(arg1) + " " + scr_len_keyed(arg1))
.func scr_show args=2
    push.v arg.0
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_len_named, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_len_keyed, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a b o s t u e
    push.d 30
    conv.d.v
    push.d 20
    conv.d.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    call.i "@@NewArray@@", 0
    pop.v.v local.b
    push.d 7
    conv.d.v
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
    push.s "abcd"
    conv.s.v
    pop.v.v local.s
    push.s "héllo"
    conv.s.v
    pop.v.v local.t
    push.s "😀x"
    conv.s.v
    pop.v.v local.u
    push.s ""
    conv.s.v
    pop.v.v local.e
    push.v local.a
    push.s "array"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    push.s "empty"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "object"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    push.s "array"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.s
    push.s "string"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.t
    push.s "two-byte"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.u
    push.s "four-byte"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.e
    push.s "empty text"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.s
    push.s "string"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    push.s "array"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 40
    conv.d.v
    push.v local.a
    push.v local.a
    push.v objval.push
    callv.v 1
    popz.v
    push.v local.a
    push.s "pushed"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.b
    pop.v.v objval.length
    push.v local.b
    push.s "lengthened"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "object"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 8
    conv.d.v
    push.v local.o
    pop.v.v objval.length
    push.v local.o
    push.s "object"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.a
    pop.v.del keyval.k
    push.v local.a
    push.s "deleted"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    push.s "lengthened"
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
