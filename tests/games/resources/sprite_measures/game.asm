; An instance's sprite_width, sprite_height, sprite_xoffset and
; sprite_yoffset are its sprite's size and origin times its image scales;
; without a sprite they are 0. background_width and background_height give
; the size of the background a room slot names.
.game name="sprite_measures" width=64 height=64

.sprite spr_box fill=0xFF00FF00 width=32 height=16 xorigin=4 yorigin=8
.background bg_wall fill=0xFF0000FF width=24 height=40

; show(text, value): prints text followed by string(value)
.script show args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; measures(): the four measures of self on one line
.script measures args=0
    push.v self.sprite_width
    call.i string, 1
    push.s " "
    conv.s.v
    add.v.v
    push.v self.sprite_height
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v self.sprite_xoffset
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v self.sprite_yoffset
    call.i string, 1
    add.v.v
    ret.v

.object obj_box sprite=spr_box
.event create
    call.i measures, 0
    push.s "unscaled: "
    conv.s.v
    call.i show, 2
    popz.v
    pushi.e -1
    conv.i.v
    pop.v.v self.image_yscale
    call.i measures, 0
    push.s "image_yscale -1: "
    conv.s.v
    call.i show, 2
    popz.v
    push.d 0.5
    conv.d.v
    pop.v.v self.image_yscale
    pushi.e -2
    conv.i.v
    pop.v.v self.image_xscale
    call.i measures, 0
    push.s "image_xscale -2, image_yscale 0.5: "
    conv.s.v
    call.i show, 2
    popz.v
    pushi.e -1
    conv.i.v
    pop.v.v self.sprite_index
    call.i measures, 0
    push.s "no sprite: "
    conv.s.v
    call.i show, 2
    popz.v
    pushi.e 0
    push.v builtin.background_width[]
    push.s "background_width[0]: "
    conv.s.v
    call.i show, 2
    popz.v
    pushi.e 0
    push.v builtin.background_height[]
    push.s "background_height[0]: "
    conv.s.v
    call.i show, 2
    popz.v
    pushi.e 1
    push.v builtin.background_width[]
    push.s "background_width[1], an empty slot: "
    conv.s.v
    call.i show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.roombackground 0 image=bg_wall visible=1
.instance obj_box 16 16
