; A script may give the physics world any update speed and any number of
; iterations: far too many steps a frame (past a float's whole numbers, where
; a count of steps left would never go down) and far too many solver
; iterations are cut to a bound, and the game goes on frame after frame; back
; at a sane speed the box falls as before.
.game name="physics_world_limits" width=320 height=240

.sprite spr_box fill=0xFFFF0000 width=16 height=16 xorigin=8 yorigin=8

.object obj_box sprite=spr_box physics=1 shape=1 density=1 points="-8,-8 8,-8 8,8 -8,8"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    push.d 2000000000.0
    conv.d.v
    call.i physics_world_update_speed, 1
    popz.v
    push.d 2000000000.0
    conv.d.v
    call.i physics_world_update_iterations, 1
    popz.v
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 3
    cmp.i.v eq
    bf not3
    push.s "still running after three frames"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 30
    conv.i.v
    call.i physics_world_update_speed, 1
    popz.v
    pushi.e 10
    conv.i.v
    call.i physics_world_update_iterations, 1
    popz.v
    push.v self.y
    pop.v.v self.y3
not3:
    push.v self.t
    pushi.e 33
    cmp.i.v eq
    bf wait
    push.v self.y
    push.v self.y3
    sub.v.v
    pushi.e 1
    cmp.i.v gt
    bf wait
    push.s "falls again at a sane speed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
wait:
    push.v self.t
    pushi.e 40
    cmp.i.v eq
    bf done
    push.s "box did not fall"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_main width=320 height=240 speed=30 physics=1 gravityx=0 gravityy=10 metres=0.1
.instance obj_box 100 100
