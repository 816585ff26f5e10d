; Virtual buttons come back with a loaded game: a save whose button table
; holds a visible button (patched into the block that ends the save) is
; loaded, and the button is drawn over the following frames.
.game name="save_virtual_buttons" width=64 height=64

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf not1
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1024
    conv.i.v
    call.i buffer_create, 3
    pop.v.v local.b
    push.v local.b
    pop.v.v global.buf
    push.v local.b
    call.i game_save_buffer, 1
    popz.v
    push.v local.b
    call.i buffer_tell, 1
    pop.v.v local.n
    push.v local.n
    push.i 5632
    sub.i.v
    pop.v.v local.at
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v local.at
    push.v local.b
    call.i buffer_poke, 4
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v local.at
    pushi.e 4
    add.i.v
    push.v local.b
    call.i buffer_poke, 4
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v local.at
    pushi.e 8
    add.i.v
    push.v local.b
    call.i buffer_poke, 4
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v local.at
    pushi.e 12
    add.i.v
    push.v local.b
    call.i buffer_poke, 4
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v local.at
    pushi.e 16
    add.i.v
    push.v local.b
    call.i buffer_poke, 4
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v local.at
    pushi.e 20
    add.i.v
    push.v local.b
    call.i buffer_poke, 4
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v local.at
    pushi.e 24
    add.i.v
    push.v local.b
    call.i buffer_poke, 4
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v local.b
    call.i buffer_seek, 3
    popz.v
    push.v local.b
    call.i game_load_buffer, 1
    popz.v
    push.v local.n
    push.s "save bytes: "
    conv.s.v
    call.i scr_say, 2
    popz.v
not1:
    push.v self.f
    push.s "frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    pushi.e 4
    cmp.i.v eq
    bf not4
    push.v global.buf
    call.i buffer_tell, 1
    push.s "buffer position after the load: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not4:

.room rm_main width=64 height=64
.instance obj_ctrl 0 0 imagespeed=0
