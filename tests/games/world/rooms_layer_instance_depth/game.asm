; An instance placed on a layer in the room file takes the layer's depth
; (100 here, its object says 0), so a step of depth -= 1 keeps it behind the
; nearer layer at depth 50.
.game name="rooms_layer_instance_depth" width=64 height=64 major=2 fps=60

; scr_drawn(): "  draw <object> at depth <depth>"
.script scr_drawn args=0
    push.s "  draw "
    conv.s.v
    push.v self.object_index
    call.i object_get_name, 1
    add.v.v
    push.s " at depth "
    conv.s.v
    add.v.v
    push.v self.depth
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_mover depth=0
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    push.s "created at depth "
    conv.s.v
    push.v self.depth
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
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
.event step
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf not_first
    push.v self.depth
    pushi.e 1
    sub.i.v
    pop.v.v self.depth
not_first:
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf going
    call.i game_end, 0
    popz.v
going:
.event draw
    call.i scr_drawn, 0
    popz.v

.object obj_near depth=0
.event draw
    call.i scr_drawn, 0
    popz.v

.room rm_main width=64 height=64 speed=60
.layer Near instances depth=50
.instance obj_near 0 0
.layer Deep instances depth=100
.instance obj_mover 0 0
