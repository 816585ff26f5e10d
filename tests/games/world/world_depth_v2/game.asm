; A version-2 game: depth changes made in one frame reorder the instances
; from the next frame on. The time-line pass walks the room's instances in
; depth order (highest first), so the moments' lines show that order. In
; frame 1's step obj_a moves to depth -50 and obj_b to depth 50.
.game name="world_depth_v2" width=64 height=64 major=2 fps=60

.timeline tl_tick
.moment 0
    call.i scr_name, 0
    popz.v
.moment 1
    call.i scr_name, 0
    popz.v
.moment 2
    call.i scr_name, 0
    popz.v

; prints the name of the calling instance's object
.script scr_name args=0
    push.v self.object_index
    call.i object_get_name, 1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; starts tl_tick on the calling instance
.script scr_start args=0
    pushi.e tl_tick
    conv.i.v
    pop.v.v self.timeline_index
    pushi.e 1
    conv.i.v
    pop.v.v self.timeline_running
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.s "-- frame "
    conv.s.v
    push.v self.frame
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event step end
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf going
    call.i game_end, 0
    popz.v
going:

.object obj_a
.event create
    call.i scr_start, 0
    popz.v
.event step
    push.v obj_ctrl.frame
    pushi.e 1
    cmp.i.v eq
    bf keep
    pushi.e -50
    conv.i.v
    pop.v.v self.depth
keep:

.object obj_b
.event create
    call.i scr_start, 0
    popz.v
.event step
    push.v obj_ctrl.frame
    pushi.e 1
    cmp.i.v eq
    bf keep
    pushi.e 50
    conv.i.v
    pop.v.v self.depth
keep:

.room rm_main speed=60
.instance obj_b 0 0
.instance obj_ctrl 0 0
.instance obj_a 0 0
