; Dispose methods run once per object. Each object of a ring nothing refers
; to has a dispose method that counts it and makes a note: a new object,
; itself with a dispose method, that refers back to the disposed one. The
; next collection keeps the disposed object while the note's method runs;
; that must not make the disposed object's method run again.
.game name="objmodel_dispose_once" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; dispose method of the ring's objects: global.disposed += 1, and a note
; that refers to this object
.func scr_dispose_keep args=0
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
    call.i "@@NewObject@@", 0
    pop.v.v local.note
    call.i "@@This@@", 0
    push.s "about"
    conv.s.v
    push.v local.note
    pop.v.v keyval.k
    push.s "note_dispose"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "dispose"
    conv.s.v
    push.v local.note
    pop.v.v keyval.k
    pushi.e 0
    conv.i.v
    ret.v

; dispose method of the notes: global.noted += 1
.func scr_dispose_note args=0
    push.s "noted"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "noted"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    pushi.e 0
    conv.i.v
    ret.v

.include "../../lib/objmodel_ring.inc"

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
    push.d 0
    conv.d.v
    push.s "noted"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    push.i scr_dispose_note
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "note_dispose"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    push.i scr_dispose_keep
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.fd
    push.v local.fd
    push.d 1000
    conv.d.v
    call.i scr_ring, 2
    popz.v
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
    push.d 12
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
    push.s "noted"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "noted="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
wait:

.room rm_main speed=60
.instance obj_main 0 0
