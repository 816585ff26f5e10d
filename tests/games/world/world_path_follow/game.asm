; Following a path from the frame's motion: each end action (stop,
; restart, continue, reverse) at the path's end, the end-of-path event, a
; path walked backwards, and path_end stopping a walk.
.game name="world_path_follow" width=400 height=100

.path pth_line smooth=0 closed=0 precision=4
.point 0 0 speed=100
.point 40 0 speed=100

.object obj_walker
.event step end
    push.v self.object_index
    call.i object_get_name, 1
    push.s " x="
    conv.s.v
    add.v.v
    push.v self.x
    call.i string, 1
    add.v.v
    push.s " path="
    conv.s.v
    add.v.v
    push.v self.path_index
    call.i string, 1
    add.v.v
    push.s " position="
    conv.s.v
    add.v.v
    push.v self.path_position
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event other end_of_path
    push.v self.object_index
    call.i object_get_name, 1
    push.s " reached the end"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v

.object obj_stop parent=obj_walker
.event create
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    push.i pth_line
    conv.i.v
    call.i path_start, 4
    popz.v

.object obj_restart parent=obj_walker
.event create
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 10
    conv.i.v
    push.i pth_line
    conv.i.v
    call.i path_start, 4
    popz.v

.object obj_continue parent=obj_walker
.event create
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 10
    conv.i.v
    push.i pth_line
    conv.i.v
    call.i path_start, 4
    popz.v

.object obj_reverse parent=obj_walker
.event create
    pushi.e 0
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 10
    conv.i.v
    push.i pth_line
    conv.i.v
    call.i path_start, 4
    popz.v

.object obj_backwards parent=obj_walker
.event create
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e -20
    conv.i.v
    push.i pth_line
    conv.i.v
    call.i path_start, 4
    popz.v

.object obj_quitter parent=obj_walker
.event create
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    push.i pth_line
    conv.i.v
    call.i path_start, 4
    popz.v
.event step
    push.v self.x
    pushi.e 20
    cmp.i.v ge
    bf keep_going
    call.i path_end, 0
    popz.v
keep_going:

.object obj_ctrl
.event create
    pushi.e 0
    pop.v.i self.steps
.event step
    push.v self.steps
    pushi.e 1
    add.i.v
    pop.v.v self.steps
    push.s "-- step "
    conv.s.v
    push.v self.steps
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.steps
    pushi.e 7
    cmp.i.v ge
    bf go_on
    call.i game_end, 0
    popz.v
go_on:

.room rm_main speed=60
.instance obj_ctrl 0 0
.instance obj_stop 100 10
.instance obj_restart 100 20
.instance obj_continue 100 30
.instance obj_reverse 100 40
.instance obj_backwards 100 50
.instance obj_quitter 100 60
