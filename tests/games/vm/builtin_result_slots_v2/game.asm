; Built-in results in place of their arguments
; (lib/builtin_result_slots_body.inc) in a game of version 2, where
; instance_create_depth makes the instance.
.game name="builtin_result_slots_v2" width=64 height=48 major=2
.include "../../lib/builtin_result_slots_body.inc"

; ds_list_add(cl, mk("pre", 3), instance_create_depth(7, 8, 0, obj_child), mk("post", 4))
.script scr_spawn_list args=0
    pushi.e 4
    conv.i.v
    push.s "post"
    conv.s.v
    call.i scr_mk, 2
    push.i obj_child
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 7
    conv.i.v
    call.i instance_create_depth, 4
    pushi.e 3
    conv.i.v
    push.s "pre"
    conv.s.v
    call.i scr_mk, 2
    push.v global.cl
    call.i ds_list_add, 4
    ret.v

.room rm_main width=64 height=48
.instance obj_main 0 0
