; A script vertex format and two vertex buffers drawn without and with a
; game shader (invert, then tint by a uniform the script sets), a default
; rectangle under the shader, and a shader whose fragment stage does not
; compile: it is reported when set and the game goes on (exit code 1 after
; the report). The frame: a red buffer quad without shader (top left), a red
; rectangle inverted and tinted by (1, 1, 0) = green (top right), a red
; rectangle after shader_reset (bottom left), the frozen blue buffer under
; the shader = yellow (bottom right).
.game name="shaders_draw" width=64 height=64

.shader shd_tint vertex="tint.vsh" fragment="tint.fsh"
.shader shd_broken vertex="tint.vsh" fragment="broken.fsh"

.object obj_draw
.event create
    call.i vertex_format_begin, 0
    popz.v
    call.i vertex_format_add_position, 0
    popz.v
    call.i vertex_format_add_colour, 0
    popz.v
    call.i vertex_format_end, 0
    pop.v.v global.fmt
    call.i vertex_create_buffer, 0
    pop.v.v global.vb_red
    push.v global.fmt
    push.v global.vb_red
    call.i vertex_begin, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.v global.vb_red
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.v global.vb_red
    call.i vertex_colour, 3
    popz.v
    push.d 4.0
    conv.d.v
    push.d 28.0
    conv.d.v
    push.v global.vb_red
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.v global.vb_red
    call.i vertex_colour, 3
    popz.v
    push.d 28.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.v global.vb_red
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.v global.vb_red
    call.i vertex_colour, 3
    popz.v
    push.d 4.0
    conv.d.v
    push.d 28.0
    conv.d.v
    push.v global.vb_red
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.v global.vb_red
    call.i vertex_colour, 3
    popz.v
    push.d 28.0
    conv.d.v
    push.d 28.0
    conv.d.v
    push.v global.vb_red
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.v global.vb_red
    call.i vertex_colour, 3
    popz.v
    push.d 28.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.v global.vb_red
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.v global.vb_red
    call.i vertex_colour, 3
    popz.v
    push.v global.vb_red
    call.i vertex_end, 1
    popz.v
    call.i vertex_create_buffer, 0
    pop.v.v global.vb_blue
    push.v global.fmt
    push.v global.vb_blue
    call.i vertex_begin, 2
    popz.v
    push.d 36.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.v global.vb_blue
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 16711680
    conv.i.v
    push.v global.vb_blue
    call.i vertex_colour, 3
    popz.v
    push.d 36.0
    conv.d.v
    push.d 60.0
    conv.d.v
    push.v global.vb_blue
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 16711680
    conv.i.v
    push.v global.vb_blue
    call.i vertex_colour, 3
    popz.v
    push.d 60.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.v global.vb_blue
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 16711680
    conv.i.v
    push.v global.vb_blue
    call.i vertex_colour, 3
    popz.v
    push.d 36.0
    conv.d.v
    push.d 60.0
    conv.d.v
    push.v global.vb_blue
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 16711680
    conv.i.v
    push.v global.vb_blue
    call.i vertex_colour, 3
    popz.v
    push.d 60.0
    conv.d.v
    push.d 60.0
    conv.d.v
    push.v global.vb_blue
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 16711680
    conv.i.v
    push.v global.vb_blue
    call.i vertex_colour, 3
    popz.v
    push.d 60.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.v global.vb_blue
    call.i vertex_position, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.i 16711680
    conv.i.v
    push.v global.vb_blue
    call.i vertex_colour, 3
    popz.v
    push.v global.vb_blue
    call.i vertex_end, 1
    popz.v
    push.s "vertices: "
    conv.s.v
    push.v global.vb_red
    call.i vertex_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "tint compiled: "
    conv.s.v
    push.i shd_tint
    conv.i.v
    call.i shader_is_compiled, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "broken compiled: "
    conv.s.v
    push.i shd_broken
    conv.i.v
    call.i shader_is_compiled, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "u_tint"
    conv.s.v
    push.i shd_tint
    conv.i.v
    call.i shader_get_uniform, 2
    pop.v.v global.u_tint
    push.s "missing uniform: "
    conv.s.v
    push.s "u_missing"
    conv.s.v
    push.i shd_tint
    conv.i.v
    call.i shader_get_uniform, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "base texture sampler: "
    conv.s.v
    push.s "pw_BaseTexture"
    conv.s.v
    push.i shd_tint
    conv.i.v
    call.i shader_get_sampler_index, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v global.vb_blue
    call.i vertex_freeze, 1
    popz.v
    ; the red buffer's vertices into a binary buffer and back
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v global.vb_red
    call.i buffer_create_from_vertex_buffer, 3
    pop.v.v global.bytes
    push.s "bytes: "
    conv.s.v
    push.v global.bytes
    call.i buffer_get_size, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v global.fmt
    push.v global.bytes
    call.i vertex_create_buffer_from_buffer, 2
    pop.v.v global.vb_copy
    push.s "copied vertices: "
    conv.s.v
    push.v global.vb_copy
    call.i vertex_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    ; a frozen buffer has no CPU copy to give: reported, and the game goes on
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v global.vb_blue
    call.i buffer_create_from_vertex_buffer, 3
    popz.v
.event step
    push.i 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.i -1
    conv.i.v
    push.i 4
    conv.i.v
    push.v global.vb_red
    call.i vertex_submit, 3
    popz.v
    push.i shd_tint
    conv.i.v
    call.i shader_set, 1
    popz.v
    push.s "current: "
    conv.s.v
    call.i shader_current, 0
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v global.u_tint
    call.i shader_set_uniform_f, 5
    popz.v
    push.i -1
    conv.i.v
    push.i 4
    conv.i.v
    push.v global.vb_blue
    call.i vertex_submit, 3
    popz.v
    push.i 255
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.i 0
    conv.i.v
    push.d 27.0
    conv.d.v
    push.d 59.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 36.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    call.i shader_reset, 0
    popz.v
    push.i 0
    conv.i.v
    push.d 59.0
    conv.d.v
    push.d 27.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    push.i shd_broken
    conv.i.v
    call.i shader_set, 1
    popz.v
    call.i shader_reset, 0
    popz.v
    push.s "after reset: "
    conv.s.v
    call.i shader_current, 0
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "shaders.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_draw width=64 height=64 speed=60
.instance obj_draw 0 0
