; A room background slot with its stretch flag fills the room whatever the
; background's own size: a 16 x 16 red image, placed once, covers the whole
; 64 x 64 room, whose own colour is black.
.game name="rooms_legacy_stretch" width=64 height=64 major=1

.background bg_red fill=0xFFFF0000 width=16 height=16

; scr_probe(x, y): "pixel x,y = colour" of the last frame drawn
.script scr_probe args=2
    push.s "pixel "
    conv.s.v
    push.v arg.0
    call.i string, 1
    add.v.v
    push.s ","
    conv.s.v
    add.v.v
    push.v arg.1
    call.i string, 1
    add.v.v
    push.s " = "
    conv.s.v
    add.v.v
    push.v arg.1
    push.v arg.0
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_probe
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf going
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i scr_probe, 2
    popz.v
    pushi.e 60
    conv.i.v
    pushi.e 60
    conv.i.v
    call.i scr_probe, 2
    popz.v
    call.i game_end, 0
    popz.v
going:

.room rm_main width=64 height=64 speed=60 colour=0 showcolour=1
.roombackground 0 image=bg_red visible=1 htiled=0 vtiled=0 stretch=1
.instance obj_probe 0 0
