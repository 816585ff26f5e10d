; What the window shows, read back only late and only now and then: every
; frame draws in other colours (a square of the room, drawn into the
; application surface; a post-draw square on the window, which the
; application surface then covers; a Draw GUI square on the window), and
; nothing reads the window until
;   step 5      the first read, by sprite_create_from_screen: frame 4, drawn
;               into a surface and read there;
;   step 9      the first read of a pixel: the window and the application
;               surface hold frame 8;
;   Draw GUI 12 the first read there: this frame's room and GUI square;
;   post 14     the first read there: the window cleared grey, the post-draw
;               square, none of this frame's room yet;
;   step 16     screen_save of frame 15;
;   steps 17-20 the application surface off: the room and post-draw drawn on
;               the window itself;
;   step 23     the surface back on since frame 21: frame 22 as before.
; Pixels are unsigned 0xAABBGGRR. The room clears red, the window is grey.
.game name="window_late_reads" width=40 height=30

.include "../lib/window_reads.inc"

; scr_col(f): the room square's colour of frame f: red 16k, green 255 - 16k
; with k = f mod 16
.script scr_col args=1
    push.v arg.0
    pushi.e 16
    mod.i.v
    pushi.e 16
    mul.i.v
    pop.v.v local.r
    push.v local.r
    pushi.e 255
    conv.i.v
    push.v local.r
    sub.v.v
    pushi.e 256
    mul.i.v
    add.v.v
    ret.v

; scr_gcol(f): the GUI square's colour of frame f: blue 16k, red 200
.script scr_gcol args=1
    push.v arg.0
    pushi.e 16
    mod.i.v
    pushi.e 16
    mul.i.v
    push.i 65536
    mul.i.v
    pushi.e 200
    add.i.v
    ret.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
    push.i 0x808080
    conv.i.v
    call.i window_set_colour, 1
    popz.v
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 5
    cmp.i.v eq
    bf not5
    ; sprite_create_from_screen(0, 0, 40, 30, 0, 0, 0, 0) drawn into a
    ; cleared surface
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 30
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i sprite_create_from_screen, 8
    pop.v.v self.spr
    pushi.e 30
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_clear_alpha, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr
    call.i draw_sprite, 4
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.surf
    push.s "step 5, grabbed screen at the room square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.v self.surf
    push.s "step 5, grabbed screen at the post-draw square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.v self.surf
    push.s "step 5, grabbed screen at the GUI square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
not5:
    push.v self.f
    pushi.e 9
    cmp.i.v eq
    bf not9
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 9, window at the room square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 9, window at the post-draw square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 9, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v builtin.application_surface
    push.s "step 9, surface at the room square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
not9:
    push.v self.f
    pushi.e 16
    cmp.i.v eq
    bf not16
    push.s "late.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 16, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 16, window at the room square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
not16:
    push.v self.f
    pushi.e 17
    cmp.i.v eq
    bf not17
    pushi.e 0
    conv.i.v
    call.i application_surface_enable, 1
    popz.v
not17:
    push.v self.f
    pushi.e 20
    cmp.i.v eq
    bf not20
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 20, window at the room square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 20, window at the post-draw square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 20, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
not20:
    push.v self.f
    pushi.e 21
    cmp.i.v eq
    bf not21
    pushi.e 1
    conv.i.v
    call.i application_surface_enable, 1
    popz.v
not21:
    push.v self.f
    pushi.e 23
    cmp.i.v eq
    bf not23
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 23, window at the room square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 23, window at the post-draw square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 23, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    call.i game_end, 0
    popz.v
not23:
.event draw
    push.v self.f
    call.i scr_col, 1
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_fill, 5
    popz.v
.event draw post
    push.i 0xFF0000
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i scr_fill, 5
    popz.v
    push.v self.f
    pushi.e 14
    cmp.i.v eq
    bf post_done
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "post 14, window at the post-draw square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "post 14, window at the room square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 15
    conv.i.v
    push.s "post 14, window where nothing is drawn: "
    conv.s.v
    call.i scr_px, 3
    popz.v
post_done:
.event draw gui
    push.v self.f
    call.i scr_gcol, 1
    pushi.e 29
    conv.i.v
    pushi.e 39
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 30
    conv.i.v
    call.i scr_fill, 5
    popz.v
    push.v self.f
    pushi.e 12
    cmp.i.v eq
    bf gui_done
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "gui 12, window at the room square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "gui 12, window at the post-draw square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "gui 12, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
gui_done:

.room rm_main width=40 height=30 colour=0x0000FF showcolour=1
.instance obj_ctrl 0 0
