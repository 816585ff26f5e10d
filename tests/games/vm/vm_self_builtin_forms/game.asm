; Built-in instance variables of self written and read through every
; selector a compiler may use (self, builtin, the instance id, the object
; index, a selector taken from the stack), typed and as variables,
; value-first and value-last pops, and their effects: the bounding box after
; moving and scaling, speed and direction coupling, friction and gravity in
; the frame's motion, the alarm array's index rules, truth tests of visible.
.game name="vm_self_builtin_forms" width=64 height=64

.sprite spr_sq fill=0xFFFFFFFF width=16 height=16 xorigin=8 yorigin=8

.include "../../lib/say.inc"

.object obj_mover sprite=spr_sq
.event create
    ; x typed, read back through self and the box through self and builtin
    pushi.e 10
    pop.v.i self.x
    push.v self.x
    push.s "x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.bbox_left
    push.s "bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.bbox_right
    push.s "bbox_right "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; y as a double through builtin, read through self
    push.d 40
    pop.v.d builtin.y
    push.v self.y
    push.s "y "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.bbox_bottom
    push.s "bbox_bottom "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; x through the instance id and the object index
    push.i 30
    conv.i.v
    pop.v.v 100001.x
    push.v 100001.x
    push.s "x by id "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v obj_mover.x
    push.s "x by object "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e -1
    push.v stack.bbox_left
    push.s "bbox_left by stack selector "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the value-first pop of a double
    push.d 12
    pop.i.d self.x
    push.v self.x
    push.i 12
    cmp.i.v eq
    conv.b.v
    push.s "x == 12 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 99
    conv.d.v
    pop.v.v self.xprevious
    push.v self.xprevious
    push.s "xprevious "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; speed and direction follow hspeed and vspeed
    pushi.e 3
    pop.v.i self.hspeed
    push.d -4
    pop.v.d builtin.vspeed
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
    push.i 10
    pop.v.i self.speed
    push.v self.hspeed
    call.i round, 1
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
    push.i -450
    conv.i.v
    pop.v.v builtin.direction
    push.v self.direction
    push.s "direction -450 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.hspeed
    call.i round, 1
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
    ; for the frame: hspeed 5 slowed by friction 1
    pushi.e 0
    pop.v.i self.speed
    pushi.e 5
    pop.v.i self.hspeed
    pushi.e 1
    pop.v.i self.friction
    ; the alarm array: real index, no index, an index past the end
    push.d 2.7
    conv.d.v
    pushi.e 1
    pop.v.v self.alarm[]
    pushi.e 1
    push.v self.alarm[]
    push.s "alarm[1] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    pop.v.i self.alarm
    pushi.e 12
    push.v self.alarm[]
    push.s "alarm[12] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    push.d -0.5
    conv.d.v
    pop.i.v self.alarm[]
    pushi.e 1
    push.v builtin.alarm[]
    push.s "alarm[1] after -0.5 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; image variables and the box of a scaled sprite
    push.d 0.5
    pop.v.d self.image_alpha
    push.v self.image_alpha
    push.s "image_alpha "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    pop.v.i self.image_xscale
    push.v self.sprite_width
    push.s "sprite_width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.bbox_left
    push.s "scaled bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.bbox_right
    push.s "scaled bbox_right "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i c_red
    conv.i.v
    pop.v.v self.image_blend
    push.v self.image_blend
    push.s "image_blend "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; truth test of visible: -1 is true, 0.4 false
    push.i -1
    pop.v.i self.visible
    push.v self.visible
    push.s "visible after -1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.4
    pop.v.d self.visible
    push.v self.visible
    push.s "visible after 0.4 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b true
    pop.v.b self.visible
    pushi.e 0
    pop.v.i self.steps
    push.v self.layer
    push.s "layer "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step end
    push.v self.x
    push.s "end step x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.xprevious
    push.s "end step xprevious "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.speed
    push.s "end step speed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.bbox_left
    push.s "end step bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v obj_faller.y
    push.s "end step faller y "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v obj_faller.yprevious
    push.s "end step faller yprevious "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v obj_faller.vspeed
    push.s "end step faller vspeed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.steps
    pushi.e 1
    add.i.v
    pop.v.v self.steps
    push.v self.steps
    pushi.e 2
    cmp.i.v ge
    bf mover_go_on
    call.i game_end, 0
    popz.v
mover_go_on:

; falls by gravity 0.5 pointing down
.object obj_faller
.event create
    push.d 0.5
    pop.v.d self.gravity
    push.i 270
    conv.i.v
    pop.v.v self.gravity_direction

.room rm_main width=64 height=64 speed=30
.instance obj_mover 10 20 id=100001
.instance obj_faller 50 60 id=100002
