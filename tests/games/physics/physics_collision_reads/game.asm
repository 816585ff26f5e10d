; The collision readings of a physics room where there is no contact point:
; phy_collision_x/_y and phy_col_normal_x/_y read 0 outside a collision
; event and, inside one, at an index past the contact's point count.
.game name="physics_collision_reads" width=320 height=240

; readings(index): "points x y nx ny" of self at that index
.script readings args=1
    push.v self.phy_collision_points
    call.i string, 1
    push.s " "
    conv.s.v
    add.v.v
    push.v arg.0
    conv.v.i
    push.v self.phy_collision_x[]
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v arg.0
    conv.v.i
    push.v self.phy_collision_y[]
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v arg.0
    conv.v.i
    push.v self.phy_col_normal_x[]
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v arg.0
    conv.v.i
    push.v self.phy_col_normal_y[]
    call.i string, 1
    add.v.v
    ret.v

.sprite spr_box fill=0xFFFF0000 width=16 height=16 xorigin=8 yorigin=8
.sprite spr_floor fill=0xFF00FF00 width=320 height=16 xorigin=160 yorigin=8

.object obj_floor sprite=spr_floor physics=1 shape=1 density=0 friction=0.5 points="-160,-8 160,-8 160,8 -160,8"
.event collision obj_box
    pushi.e 0
    conv.i.v
    popz.v

.object obj_box sprite=spr_box physics=1 shape=1 density=1 friction=0.5 points="-8,-8 8,-8 8,8 -8,8"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.hits
.event step
    push.v self.hits
    pushi.e 0
    cmp.i.v eq
    bf stepped
    pushi.e 1
    conv.i.v
    pop.v.v self.hits
    push.s "outside a collision event: "
    conv.s.v
    pushi.e 0
    conv.i.v
    call.i readings, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
stepped:
.event collision obj_floor
    push.v self.hits
    pushi.e 1
    cmp.i.v eq
    bf done
    pushi.e 2
    conv.i.v
    pop.v.v self.hits
    push.s "in the collision event, index 9: "
    conv.s.v
    pushi.e 9
    conv.i.v
    call.i readings, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_main width=320 height=240 speed=60 physics=1 gravityx=0 gravityy=10 metres=0.1
.instance obj_floor 160 200
.instance obj_box 100 100
