; A pause object deactivates every other instance of its layer and later
; wakes one of them. Deactivated instances' elements go to the end of their
; layer and a woken one's back to the front, so the layer's walk, which ends
; at its first deactivated instance, still reaches every active instance.
; The pause object sits between the two others in the room file.
.game name="rooms_deactivate_order" width=64 height=64 major=2 fps=60

.script scr_drawn args=0
    push.s "  draw "
    conv.s.v
    push.v self.object_index
    call.i object_get_name, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_a
.event draw
    call.i scr_drawn, 0
    popz.v
.object obj_b
.event draw
    call.i scr_drawn, 0
    popz.v
.object obj_pause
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
.event step
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf not_first
    pushi.e 1
    conv.i.v
    call.i instance_deactivate_all, 1
    popz.v
not_first:
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf not_third
    pushi.e obj_a
    conv.i.v
    call.i instance_activate_object, 1
    popz.v
not_third:
    push.v self.frame
    pushi.e 4
    cmp.i.v eq
    bf going
    call.i game_end, 0
    popz.v
going:
.event draw
    call.i scr_drawn, 0
    popz.v

.room rm_main width=64 height=64 speed=60
.layer Actors instances depth=0
.instance obj_a 0 0
.instance obj_pause 0 0
.instance obj_b 0 0
