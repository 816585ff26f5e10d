; The collector of an object-model game: a ring of ten thousand objects that
; nothing refers to is collected (each object's dispose method counts it),
; while a ring of ten thousand that an instance keeps stays whole.
.game name="objmodel_call_collect" width=64 height=64 objectmodel=1

; dispose method: global.disposed += 1
; Top-level code runs once at load (object model): it only jumps over
; the functions it defines.
.script scr_lib
    b lib_end
.func scr_dispose args=0
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    pushi.e 0
    conv.i.v
    ret.v

.include "../../lib/objmodel_ring.inc"

; the number of "next" steps from arg0 back to arg0
.func scr_ring_length args=1
    push.v arg.0
    pop.v.v local.o
    push.d 0
    conv.d.v
    pop.v.v local.n
walk:
    push.s "next"
    conv.s.v
    push.v local.o
    push.v keyval.k
    pop.v.v local.o
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.o
    push.v arg.0
    cmp.v.v objseq
    bf walk
    push.v local.n
    ret.v

; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
    push.d 0
    conv.d.v
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    push.i scr_dispose
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.fd
    ; a ring nothing keeps, with dispose methods
    push.v local.fd
    push.d 10000
    conv.d.v
    call.i scr_ring, 2
    popz.v
    ; a ring this instance keeps
    push.d 0
    conv.d.v
    push.d 10000
    conv.d.v
    call.i scr_ring, 2
    pop.v.v self.kept
    push.d 0
    conv.d.v
    pop.v.v self.frames
.event step
    push.v self.frames
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v self.frames
    push.v self.frames
    push.d 4
    conv.d.v
    cmp.v.v lt
    bt wait
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "disposed="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.kept
    call.i scr_ring_length, 1
    push.s "kept ring length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
wait:

.room rm_main speed=60
.instance obj_main 0 0
