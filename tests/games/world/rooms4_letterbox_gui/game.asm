; The GUI layer over a letterboxed application surface. The window is
; 64 x 64 and keeps the aspect ratio (header flag bit 4); the first step
; makes the application surface 32 x 16, so from the second frame on the
; room (64 x 64, blue, a red 8 x 8 box at its corner) is drawn squeezed into
; the surface and the surface is drawn twice its size in the band 64 x 32
; at y 16, the window colour (dark grey) above and below. The GUI space is
; the surface's size stretched over that band: the yellow 4 x 4 squares
; drawn at GUI (24, 0) and (28, 12) land at (48, 16) and (56, 40) as 8 x 8
; squares. The third step saves the whole window.
.game name="rooms4_letterbox_gui" width=64 height=64 major=2 flags=0x12

.options colour=0x404040

.sprite spr_box fill=0xFFFF0000 width=8 height=8 xorigin=0 yorigin=0
.sprite spr_gui fill=0xFFFFFF00 width=4 height=4 xorigin=0 yorigin=0

.object obj_box sprite=spr_box

.object obj_ctrl
.event create
    pushi.e 0
    pop.v.i self.frames
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 1
    cmp.i.v eq
    bf not1
    pushi.e 16
    conv.i.v
    pushi.e 32
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    popz.v
not1:
    push.v self.frames
    pushi.e 3
    cmp.i.v eq
    bf done
    pushi.e 64
    conv.i.v
    pushi.e 64
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "gui.png"
    conv.s.v
    call.i screen_save_part, 5
    popz.v
    call.i game_end, 0
    popz.v
done:
.event draw gui
    pushi.e 0
    conv.i.v
    pushi.e 24
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i spr_gui
    conv.i.v
    call.i draw_sprite, 4
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 28
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i spr_gui
    conv.i.v
    call.i draw_sprite, 4
    popz.v

.room rm_main width=64 height=64 colour=0xFF0000 showcolour=1
.layer Inst instances depth=0
.instance obj_box 0 0
.instance obj_ctrl 0 0
