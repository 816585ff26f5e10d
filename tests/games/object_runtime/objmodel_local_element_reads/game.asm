; One element read site, its key and its object both read from locals
; (k = ...; o[k]), meets an Array's numbers, texts, objects, null and
; holes by real, int64, fractional, negative and text keys, keys past the
; length, a plain object and a number: each answers as the element access
; by key does.
.game name="objmodel_local_element_reads" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; arg0[arg1], both held in locals first
.func scr_at args=2
.local o k
    push.v arg.0
    pop.v.v local.o
    push.v arg.1
    pop.v.v local.k
    push.v local.k
    push.v local.o
    push.v keyval.k
    ret.v
; show_debug_message(arg0 + arg1)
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
.local a o n
    ; a = [10, "two", {}, null]; a[6] = 7 (holes at 4 and 5)
    call.i "@@Null@@", 0
    call.i "@@NewObject@@", 0
    push.s "two"
    conv.s.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v local.a
    push.d 7
    conv.d.v
    push.d 6
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    ; o = {"0": "zero"}; n = 5
    push.s "zero"
    conv.s.v
    push.s "0"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
    push.d 5
    conv.d.v
    pop.v.v local.n
    push.d 0
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 1
    conv.l.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[int64 1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.5
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[2.5]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[3]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[4] hole="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[6]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[7] past the length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[-1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[\"length\"]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[\"1\"]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l -1
    conv.l.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[int64 -1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v local.o
    call.i scr_at, 2
    push.s "o[0] of a plain object="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v local.n
    call.i scr_at, 2
    push.s "5[0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[1] again="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.a
    call.i scr_at, 2
    push.s "a[1] once more="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
