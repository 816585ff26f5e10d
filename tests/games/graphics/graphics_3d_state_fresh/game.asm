; What a game leaves in the 3D and vertex state holds for its run only: the
; vertex buffers and models it made, the vertex format it began and never
; ended, the 3D mode, the matrix stack and the world transforms' stack it
; pushed. The game prints their ids and states, leaves them so, and ends. A
; second run in the same process (a relaunch) must print the same: its
; d3d_start turns the depth test on again.
.game name="graphics_3d_state_fresh" width=64 height=64 major=2

.include "../../lib/say.inc"

.object obj_state
.event create
    call.i vertex_create_buffer, 0
    push.s "buffer: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i vertex_format_begin, 0
    popz.v
    call.i vertex_format_add_position, 0
    popz.v
    call.i vertex_format_end, 0
    push.s "format: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i vertex_format_begin, 0
    push.s "format begun: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i d3d_model_create, 0
    push.s "model: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i matrix_stack_is_empty, 0
    push.s "matrix stack empty: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i matrix_stack_push, 0
    popz.v
    call.i d3d_transform_stack_empty, 0
    push.s "transform stack empty: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i d3d_transform_stack_push, 0
    popz.v
    call.i gpu_get_ztestenable, 0
    push.s "depth test: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i d3d_start, 0
    popz.v
    call.i gpu_get_ztestenable, 0
    push.s "depth test in 3D: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_state width=64 height=64 speed=30
.instance obj_state 0 0
