; instance_copy in a game with layers: the copy goes on the original's
; layer (depth 100, behind the layer at depth 50), at the front of it, and
; is drawn in the frame that made it.
.game name="rooms_instance_copy_v2" width=64 height=64 major=2 fps=60

; scr_drawn(): "  draw <object> <id> at depth <depth>"
.script scr_drawn args=0
    push.s "  draw "
    conv.s.v
    push.v self.object_index
    call.i object_get_name, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v self.id
    call.i string, 1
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

.object obj_orig depth=100
.event draw
    call.i scr_drawn, 0
    popz.v

.object obj_near depth=50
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
    pushi.e obj_orig
    pushenv copy_end
copy_start:
    push.s "copied as "
    conv.s.v
    pushi.e 1
    conv.i.v
    call.i instance_copy, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
copy_end:
    popenv copy_start
not_first:
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf going
    push.s "instances: "
    conv.s.v
    push.v builtin.instance_count
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
going:
.event draw
    call.i scr_drawn, 0
    popz.v

.room rm_main width=64 height=64 speed=60
.layer Near instances depth=50
.instance obj_near 0 0 id=100001
.layer Deep instances depth=100
.instance obj_orig 0 0 id=100002
