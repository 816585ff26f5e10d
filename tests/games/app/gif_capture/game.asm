; GIF capture: frames recorded from a red surface with the fixed palette and
; with the learned one, saved to a file and handed over as a buffer; a saved
; GIF's id is free again; both files are read back as sprites and their
; colours printed.
.game name="gif_capture" width=32 height=32 major=2

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    pushi.e 255
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i gif_open, 2
    pop.v.v self.gif
    push.v self.gif
    push.s "first gif: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.surf
    push.v self.gif
    call.i gif_add_surface, 6
    push.s "fixed-palette frame: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "fixed.gif"
    conv.s.v
    push.v self.gif
    call.i gif_save, 2
    push.s "saved: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    push.v self.surf
    push.v self.gif
    call.i gif_add_surface, 3
    push.s "frame after the save: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "again.gif"
    conv.s.v
    push.v self.gif
    call.i gif_save, 2
    push.s "save after the save: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i gif_open, 2
    pop.v.v self.gif
    push.v self.gif
    push.s "next gif: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 16711680
    conv.i.v
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i gif_open, 3
    pop.v.v self.other
    push.v self.other
    push.s "second open gif: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    push.v self.surf
    push.v self.gif
    call.i gif_add_surface, 3
    push.s "learned-palette frame: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.surf
    push.v self.gif
    call.i gif_add_surface, 5
    push.s "offset frame: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 99
    conv.i.v
    push.v self.gif
    call.i gif_add_surface, 3
    push.s "unknown surface: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.gif
    call.i gif_save_buffer, 1
    pop.v.v self.buf
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.buf
    call.i buffer_peek, 3
    push.s "buffer holds a GIF header: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "learned.gif"
    conv.s.v
    push.v self.buf
    call.i buffer_save, 2
    popz.v
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i gif_open, 2
    push.s "slot of the other gif after one was saved: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "fixed.gif"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.spr_fixed
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "learned.gif"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.spr_learned
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.view
    push.v self.view
    call.i surface_set_target, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr_fixed
    call.i draw_sprite, 4
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.view
    call.i surface_getpixel, 3
    push.s "fixed GIF pixel 0,0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 31
    conv.i.v
    pushi.e 31
    conv.i.v
    push.v self.view
    call.i surface_getpixel, 3
    push.s "fixed GIF pixel 31,31: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.view
    call.i surface_set_target, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr_learned
    call.i draw_sprite, 4
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.view
    call.i surface_getpixel, 3
    push.s "learned GIF pixel 0,0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 31
    conv.i.v
    pushi.e 31
    conv.i.v
    push.v self.view
    call.i surface_getpixel, 3
    push.s "learned GIF pixel 31,31: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
