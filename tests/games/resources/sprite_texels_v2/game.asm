; Sprite frames drawn texel by texel in a game with layers, whose header
; runs it at 20 frames per second in a room of speed 30: image animation by
; the sprite's own speed per second (through the frame timer's rate, changed
; by room_speed) and per game frame, forwards and backwards with the
; animation-end event; a background layer and sprite elements animating by
; their own speeds; the default draw (image_index truncated) beside draw_self
; (image_index rounded down); culling by the radius the sprite was loaded
; with; the frame's draw passes; the application surface switched off (the
; room drawn straight to the window) and on again; a mirrored frame saved
; from a surface.
.game name="sprite_texels_v2" width=64 height=48 major=2 fps=20

.sprite spr_q "../../lib/texel_strip.png" frames=4 xorigin=1 yorigin=2 speed=10 speedtype=0
.sprite spr_g "../../lib/texel_strip.png" frames=4 xorigin=1 yorigin=2 speed=2 speedtype=1
.sprite spr_c fill=0xFFFF0000 width=4 height=4 xorigin=0 yorigin=0

.include "../../lib/texel_probe.inc"
.include "../../lib/say.inc"
.include "../../lib/texel_cull.inc"

.object obj_anim_q sprite=spr_q visible=0
.event create
.event step begin
    push.v self.image_index
    push.s "q index "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other animation_end
    push.s "q end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.object obj_anim_g sprite=spr_g visible=0
.event create
.event step begin
    push.v self.image_index
    push.s "g index "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other animation_end
    push.s "g end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.object obj_anim_h sprite=spr_g visible=0
.event create
    push.d -0.5
    conv.d.v
    pop.v.v self.image_speed
.event step begin
    push.v self.image_index
    push.s "h index "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other animation_end
    push.s "h end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.object obj_show sprite=spr_q
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.image_speed
    pushi.e 2
    pop.v.i self.image_index
    pushi.e 2
    pop.v.i self.image_xscale
    pushi.e -1
    conv.i.v
    pop.v.v builtin.image_yscale

.object obj_selfdraw sprite=spr_q
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.image_speed
.event step end
    push.d -0.5
    pop.v.d self.image_index
.event draw
    call.i draw_self, 0
    popz.v

.object obj_trunc sprite=spr_q
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.image_speed
.event step end
    push.d -0.5
    conv.d.v
    pop.v.v builtin.image_index

.object obj_ctl
.event create
    pushi.e 0
    pop.v.i self.frame
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf not_first
    push.v builtin.room_speed
    push.s "room speed "
    conv.s.v
    call.i scr_say, 2
    popz.v
not_first:
    push.v self.frame
    pushi.e 5
    cmp.i.v eq
    bf not_fifth
    pushb.v room_speed
    push.s "room speed "
    conv.s.v
    call.i scr_say, 2
    popz.v
not_fifth:
    push.s "Back"
    conv.s.v
    call.i layer_background_get_id, 1
    call.i layer_background_get_index, 1
    push.s "bg index "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "walker"
    conv.s.v
    push.s "Sprites"
    conv.s.v
    call.i layer_sprite_get_id, 2
    call.i layer_sprite_get_index, 1
    push.s "walker index "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "spinner"
    conv.s.v
    push.s "Sprites"
    conv.s.v
    call.i layer_sprite_get_id, 2
    call.i layer_sprite_get_index, 1
    push.s "spinner index "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.frame
    pushi.e 6
    cmp.i.v eq
    bf live
    call.i game_end, 0
    popz.v
live:
.event step end
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf not_off
    push.b false
    conv.b.v
    call.i application_surface_enable, 1
    popz.v
not_off:
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf not_on
    push.b true
    conv.b.v
    call.i application_surface_enable, 1
    popz.v
not_on:
    push.v self.frame
    pushi.e 4
    cmp.i.v eq
    bf not_slow
    pushi.e 10
    conv.i.v
    pop.v.v builtin.room_speed
    pushi.e 0
    conv.i.v
    call.i application_surface_draw_enable, 1
    popz.v
not_slow:
.include "../../lib/texel_passes.inc"
.event draw normal
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf draw_done
    push.s "pass draw"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i scr_cull_edges, 0
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s_mirror
    push.v self.s_mirror
    call.i scr_target_black, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_ext, 9
    popz.v
    call.i surface_reset_target, 0
    popz.v
    push.s "mirror.png"
    conv.s.v
    push.v self.s_mirror
    call.i surface_save, 2
    popz.v
    push.v self.s_mirror
    call.i surface_free, 1
    popz.v
draw_done:
.event draw post
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf post_quiet
    push.s "pass post-draw"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
post_quiet:
    push.v self.frame
    push.s "frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.application_surface
    call.i surface_exists, 1
    pushi.e 0
    cmp.i.v eq
    bf post_read
    push.s "no application surface"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b post_done
post_read:
    push.v builtin.application_surface
    call.i surface_get_width, 1
    push.s "surface width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v builtin.application_surface
    push.s "bg tl"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v builtin.application_surface
    push.s "bg br"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 19
    conv.i.v
    push.v builtin.application_surface
    push.s "walker tl"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 9
    conv.i.v
    pushi.e 22
    conv.i.v
    push.v builtin.application_surface
    push.s "walker br"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 27
    conv.i.v
    pushi.e 38
    conv.i.v
    push.v builtin.application_surface
    push.s "spinner 38,27"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 41
    conv.i.v
    push.v builtin.application_surface
    push.s "spinner 41,30"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 21
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v builtin.application_surface
    push.s "show 8,21"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v builtin.application_surface
    push.s "show 15,18"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 38
    conv.i.v
    pushi.e 29
    conv.i.v
    push.v builtin.application_surface
    push.s "draw_self"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 38
    conv.i.v
    pushi.e 49
    conv.i.v
    push.v builtin.application_surface
    push.s "default draw"
    conv.s.v
    call.i scr_px, 4
    popz.v
post_done:
.event draw gui
    push.v self.frame
    pushi.e 4
    cmp.i.v lt
    bf gui_own
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf gui_quiet
    push.s "pass gui"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
gui_quiet:
    pushi.e 21
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i draw_getpixel, 2
    push.s "window 8,21"
    conv.s.v
    call.i scr_rgb, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i draw_getpixel, 2
    push.s "window 1,1"
    conv.s.v
    call.i scr_rgb, 2
    popz.v
    b gui_done
gui_own:
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 64
    conv.i.v
    push.v builtin.application_surface
    call.i draw_surface_ext, 8
    popz.v
    push.v self.frame
    pushi.e 4
    cmp.i.v eq
    bf gui_done
    pushi.e 21
    conv.i.v
    pushi.e 55
    conv.i.v
    call.i draw_getpixel, 2
    push.s "own mirror 55,21"
    conv.s.v
    call.i scr_rgb, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 62
    conv.i.v
    call.i draw_getpixel, 2
    push.s "own mirror 62,1"
    conv.s.v
    call.i scr_rgb, 2
    popz.v
gui_done:

.room rm_main width=64 height=48 speed=30 colour=0x000000 showcolour=1
.layer Actors instances depth=100
.instance obj_anim_q 0 44
.instance obj_anim_g 0 44
.instance obj_anim_h 0 44
.instance obj_show 10 20
.instance obj_selfdraw 30 40
.instance obj_trunc 50 40
.instance obj_ctl 0 0
.layer Sprites assets depth=200
.layersprite spr_q 20 8 name="walker" imagespeed=5 speedtype=0
.layersprite spr_q 40 30 name="spinner" angle=90 colour=0xFFFFFFFF imagespeed=-1 speedtype=1
.layer Back background depth=300 sprite=spr_q bgvisible=1 htiled=0 vtiled=0 imageindex=0 imagespeed=1 speedtype=1

