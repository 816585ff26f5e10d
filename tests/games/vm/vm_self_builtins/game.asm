; The running instance's own built-in variables, read and written in every
; form a compiler emits for them (self, builtin and localself selectors; a
; variable, an int32 or a double item written), keep what writing them
; does: the speed and direction follow hspeed and vspeed and the other way
; round, a move or a new scale makes the bounding box out of date, and a
; sleeping physics body hears that its instance was moved. An element form
; and a read-only variable still take the general way, the latter with its
; report. Played with -noerrors, so no dialog is shown.
.game name="vm_self_builtins" width=320 height=240

.include "../../lib/say.inc"

.sprite spr_box fill=0xFFFF0000 width=16 height=16 xorigin=8 yorigin=8
.sprite spr_floor fill=0xFF00FF00 width=320 height=16 xorigin=160 yorigin=8

.object obj_floor sprite=spr_floor physics=1 shape=1 density=0 friction=0.5 points="-160,-8 160,-8 160,8 -160,8"

.object obj_mover sprite=spr_box
.event create
    ; hspeed alone: speed 3, direction 0
    pushi.e 3
    conv.i.v
    pop.v.v self.hspeed
    push.v self.speed
    push.s "speed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.direction
    push.s "direction "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; vspeed from an int32 item through the builtin selector
    pushi.e -4
    pop.v.i builtin.vspeed
    ; push.v with the selector localself (-8) and the built-in speed (id 9):
    ; the assembler names locals only with that selector
    raw 0xC005FFF8, 0xA0000009
    push.s "speed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.direction
    push.s "direction "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; direction from a double item through localself: hspeed and vspeed follow
    push.d 180.0
    ; pop.v.d, selector localself, the built-in direction (id 8)
    raw 0x4505FFF8, 0xA0000008
    push.v self.hspeed
    push.s "hspeed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.vspeed
    call.i round, 1
    push.s "vspeed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; speed scales both; a direction past a turn wraps
    push.d 2.5
    conv.d.v
    pop.v.v self.speed
    push.v self.hspeed
    push.s "hspeed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 450
    conv.i.v
    pop.v.v self.direction
    push.v self.direction
    push.s "direction "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.vspeed
    push.s "vspeed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a move, a new scale, a move by an int32: the box follows each
    pushi.e 50
    conv.i.v
    pop.v.v self.x
    push.v self.bbox_left
    push.s "bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2.0
    pop.v.d self.image_xscale
    push.v self.bbox_left
    push.s "bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 60
    pop.v.i self.y
    push.v self.bbox_top
    push.s "bbox_top "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a plain field keeps the real narrowed to a float: 2^24 + 1 is 2^24
    push.d 16777217.0
    conv.d.v
    pop.v.v self.gravity
    push.v self.gravity
    push.s "gravity "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the element form: x[0]
    push.i 70
    conv.i.v
    pushi.e 0
    pop.v.v self.x[]
    push.v builtin.x
    push.s "x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a string is the setter's to convert
    push.s "12"
    conv.s.v
    pop.v.v self.y
    push.v self.y
    push.s "y "
    conv.s.v
    call.i scr_say, 2
    popz.v

; The box rests on the floor until it sleeps; then it moves itself, and the
; world takes it back to its body's place at the next step. Then it writes
; its id.
.object obj_box sprite=spr_box physics=1 shape=1 density=1 friction=0.5 points="-8,-8 8,-8 8,8 -8,8"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
.event collision obj_floor
    pushi.e 0
    conv.i.v
    popz.v
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 90
    cmp.i.v eq
    bf not90
    push.v self.phy_sleeping
    push.s "sleeping "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.x
    pushi.e 40
    add.i.v
    pop.v.v self.x
    push.v self.x
    push.s "moved to "
    conv.s.v
    call.i scr_say, 2
    popz.v
not90:
    push.v self.t
    pushi.e 91
    cmp.i.v eq
    bf not91
    push.v self.x
    call.i round, 1
    push.s "after its step "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    pop.v.v self.id
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
not91:

.room rm_main width=320 height=240 speed=60 physics=1 gravityx=0 gravityy=10 metres=0.1
.instance obj_floor 160 200 id=100001
.instance obj_box 100 184 id=100002
.instance obj_mover 100 100 id=100003
