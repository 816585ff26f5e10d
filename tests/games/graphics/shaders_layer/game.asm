; A layer with a shader: the sprite of the instance on it is drawn inverted
; (blue becomes yellow), the same sprite on the layer behind it is not. The
; layer's shader is reset after the layer, so the second layer draws plain
; and the step event sees no shader.
.game name="shaders_layer" width=32 height=16 major=2

.shader shd_invert vertex="invert.vsh" fragment="invert.fsh"
.sprite spr_box fill=0xFF0000FF width=8 height=8 xorigin=0 yorigin=0

.object obj_box sprite=spr_box

.object obj_ctrl
.event create
    pushi.e 0
    pop.v.i self.frames
    push.i shd_invert
    conv.i.v
    push.s "Tinted"
    conv.s.v
    call.i layer_get_id, 1
    call.i layer_shader, 2
    popz.v
    push.s "layer shader: "
    conv.s.v
    push.s "Tinted"
    conv.s.v
    call.i layer_get_id, 1
    call.i layer_get_shader, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event step
    push.s "shader in step: "
    conv.s.v
    call.i shader_current, 0
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 2
    cmp.i.v eq
    bf done
    push.s "layer.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_main width=32 height=16 colour=0 showcolour=1
.layer Tinted instances depth=50
.instance obj_box 4 4
.layer Plain instances depth=60
.instance obj_box 20 4
.instance obj_ctrl 0 0
