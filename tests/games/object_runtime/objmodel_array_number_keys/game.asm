; Element access of an Array by a number key: the number truncated toward
; zero names the element (a[1.7] is a[1]) for reads, writes and deletes,
; whether the key is a real, an int32 or an int64; a number that names no
; index (negative, NaN) is a property named by its text, as a text key is.
.game name="objmodel_array_number_keys" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): it only jumps over the
; functions it defines.
.script scr_lib
    b lib_end
; arg0[arg1]
.func scr_get args=2
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    ret.v
; arg0[arg1] = arg2
.func scr_set args=3
    push.v arg.2
    push.v arg.1
    push.v arg.0
    pop.v.v keyval.k
    pushi.e 0
    conv.i.v
    ret.v
; arg0[arg1]() with arg0 as this
.func scr_m0 args=2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 0
    ret.v
; show_debug_message(arg0 + String(arg1))
.func scr_show args=2
    push.v arg.0
    push.v arg.1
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
.local a k
    push.d 30
    conv.d.v
    push.d 20
    conv.d.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    ; reads
    push.d 1.7
    conv.d.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[1.7]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 1
    conv.i.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[int32 1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; whole numbers: the element itself, a[0] read through a key held in
    ; a local, past the length undefined
    push.d 2
    conv.d.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[2]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.k
    push.v local.k
    push.v local.a
    push.v keyval.k
    push.s "a[k=0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[3]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 2
    conv.l.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[int64 2]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.9
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.s "a[2.9] inline="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3.5
    conv.d.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[3.5]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; writes: a[1.2] = 99 is a[1]; a[3.9] = 40 is a[3]
    push.d 99
    conv.d.v
    push.d 1.2
    conv.d.v
    push.v local.a
    call.i scr_set, 3
    popz.v
    push.d 40
    conv.d.v
    push.d 3.9
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.s "join"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    push.s "after a[1.2]=99, a[3.9]=40: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.a
    call.i scr_get, 2
    push.s "a.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; an int64 key writes the element it names in place; a negative one
    ; names no element (the property "-2": the length stays)
    push.d 11
    conv.d.v
    push.l 0
    conv.l.v
    push.v local.a
    pop.v.v keyval.k
    push.d 12
    conv.d.v
    push.l -2
    conv.l.v
    push.v local.a
    pop.v.v keyval.k
    push.s "join"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    push.s "after a[int64 0]=11, a[int64 -2]=12: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l -2
    conv.l.v
    push.v local.a
    push.v keyval.k
    push.s "a[int64 -2]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.a
    call.i scr_set, 3
    popz.v
    ; a negative key is the property "-1", the same by number and by text
    push.s "neg"
    conv.s.v
    push.d -1
    conv.d.v
    push.v local.a
    call.i scr_set, 3
    popz.v
    push.s "-1"
    conv.s.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[\"-1\"]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[-1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=2
    push.v local.a
    call.i scr_get, 2
    push.s "a[NaN]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.a
    call.i scr_get, 2
    push.s "a.length after a[-1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; delete a[0.9] removes element 0
    push.d 0.9
    conv.d.v
    push.v local.a
    pop.v.del keyval.k
    push.s "delete a[0.9]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v local.a
    call.i scr_get, 2
    push.s "a[0] after delete="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
