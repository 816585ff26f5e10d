; Two duties of a running room. When the game ends, the persistent room left
; behind is the current room while its instances' clean-up events run: the
; keeper counts the room's five instances. And instances made by
; instance_create_depth and instance_create_layer of objects whose parent
; takes part in a collision event are found by the collision tree, so the
; wall's collision event with the parent meets them.
.game name="rooms_create_and_cleanup" width=64 height=64 major=2 fps=60
.options colltree=1

.sprite spr_box fill=0xFFFFFFFF width=32 height=32

.object obj_base
.object obj_child parent=obj_base sprite=spr_box
.object obj_child2 parent=obj_base sprite=spr_box

.object obj_wall sprite=spr_box
.event collision obj_base
    push.s "wall meets "
    conv.s.v
    push.v other.object_index
    call.i object_get_name, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v

.object obj_keeper
.event cleanup
    push.s "clean-up with "
    conv.s.v
    push.v builtin.instance_count
    call.i string, 1
    add.v.v
    push.s " instances in the room"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    pushi.e obj_child
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i instance_create_depth, 4
    popz.v
    pushi.e obj_child2
    conv.i.v
    push.s "Actors"
    conv.s.v
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    call.i instance_create_layer, 4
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
    pushi.e 2
    cmp.i.v eq
    bf going
    pushi.e rm_b
    conv.i.v
    call.i room_goto, 1
    popz.v
going:

.object obj_ender
.event step
    push.s "game end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_a width=64 height=64 speed=60 persistent=1
.layer Actors instances depth=0
.instance obj_keeper 0 0
.instance obj_wall 0 0
.instance obj_ctrl 0 0

.room rm_b width=64 height=64 speed=60
.layer Actors instances depth=0
.instance obj_ender 0 0
