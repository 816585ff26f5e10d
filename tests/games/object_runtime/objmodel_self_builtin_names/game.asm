; A script function called with a script object as self reads and writes
; that object's own properties when its code names a built-in variable of
; the instance (self.x, self.speed), by the variable's name, as the object
; selector does; the calling instance's own x and speed stay as they were.
.game name="objmodel_self_builtin_names" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; move(): x += 5 (read and written through self); speed = y * 2; return x
.func scr_move args=0
    push.v self.x
    push.d 5
    conv.d.v
    add.v.v
    pop.v.v self.x
    push.v self.y
    push.d 2
    conv.d.v
    mul.v.v
    pop.v.v self.speed
    push.v self.x
    ret.v

; the same through the built-in selector form of a compiler that names
; built-in variables apart: hspeed = x + 1; return hspeed
.func scr_push args=0
    push.v builtin.x
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v builtin.hspeed
    push.v builtin.hspeed
    ret.v

; the function value of script index arg0
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v

.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
    ; o = {x: 10, y: 3}
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.d 10
    conv.d.v
    push.v local.o
    pop.v.v objval.x
    push.d 3
    conv.d.v
    push.v local.o
    pop.v.v objval.y
    ; move.call(o), twice
    push.i scr_move
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f
    push.v local.o
    push.v local.f
    callv.v 0
    push.s "first move: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.v local.f
    callv.v 0
    push.s "second move: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.v objval.speed
    push.s "o.speed="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; push.call(o)
    push.i scr_push
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.g
    push.v local.o
    push.v local.g
    callv.v 0
    push.s "push: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "hspeed"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.hspeed by key="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the instance itself was not touched
    push.v self.x
    push.s "own x="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.speed
    push.s "own speed="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.hspeed
    push.s "own hspeed="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 7 9
