; Sprite frames drawn texel by texel in a game without layers: every draw
; built-in onto surfaces read back pixel by pixel (origins, frames by number
; and by the caller's image index, mirroring, rotation, blend and alpha,
; parts cut at the image's edges, stretching, tiling from its phase with the
; origin left out (a mirrored tiling draws nothing and says so), the general
; draw rotated and mirrored at the surface's edge, the four-corner draw),
; culling by the radius the sprite was loaded with after its origin moved,
; the default draw of instances through image_index (truncated, wrapped
; either way) into the application surface, image animation with the
; animation-end event in the order of the room's instance list, the frame's
; draw passes in order, the application surface drawn onto a surface and
; resized while the room runs, and the window read back and saved.
.game name="sprite_texels_v1" width=64 height=48

.sprite spr_q "../../lib/texel_strip.png" frames=4 xorigin=1 yorigin=2
.sprite spr_c fill=0xFFFF0000 width=4 height=4 xorigin=0 yorigin=0

.include "../../lib/texel_probe.inc"
.include "../../lib/say.inc"
.include "../../lib/texel_cull.inc"

.object obj_ctl
.event create
    pushi.e 0
    pop.v.i self.frame
    pushi.e 0
    conv.i.v
    pop.v.v self.image_speed
    push.d 2.6
    pop.v.d self.image_index
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 6
    cmp.i.v eq
    bf live
    call.i game_end, 0
    popz.v
live:
.event step end
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf no_resize
    pushi.e 96
    conv.i.v
    pushi.e 128
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    push.s "resize "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.application_surface
    call.i surface_get_width, 1
    push.s "width at once "
    conv.s.v
    call.i scr_say, 2
    popz.v
no_resize:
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
    pushi.e 32
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s_main
    push.v self.s_main
    call.i scr_target_black, 1
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite, 4
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 13
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite, 4
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 21
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite, 4
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 6
    conv.i.v
    pushi.e 29
    conv.i.v
    push.d 7.9
    conv.d.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_ext, 9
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
    pushi.e 6
    conv.i.v
    pushi.e 37
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_ext, 9
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 6
    conv.i.v
    pushi.e 45
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_ext, 9
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 90
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_ext, 9
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e c_red
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 21
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_ext, 9
    popz.v
    push.d 0.5
    conv.d.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_ext, 9
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 36
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_part, 8
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 18
    conv.i.v
    pushi.e 44
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_part_ext, 12
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 52
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_part, 8
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 58
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_part, 8
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 24
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_stretched, 6
    popz.v
    pushi.e 1
    conv.i.v
    push.i 65280
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 24
    conv.i.v
    pushi.e 14
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_stretched_ext, 8
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.s_main
    push.s "origin tl"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 7
    conv.i.v
    push.v self.s_main
    push.s "origin br"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v self.s_main
    push.s "origin left"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v self.s_main
    push.s "origin right"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.s_main
    push.s "origin above"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 12
    conv.i.v
    push.v self.s_main
    push.s "caller index"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 21
    conv.i.v
    push.v self.s_main
    push.s "frame 9"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 28
    conv.i.v
    push.v self.s_main
    push.s "ext 7.9"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 37
    conv.i.v
    push.v self.s_main
    push.s "mirror x right"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 34
    conv.i.v
    push.v self.s_main
    push.s "mirror x left"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 38
    conv.i.v
    push.v self.s_main
    push.s "mirror x past"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 33
    conv.i.v
    push.v self.s_main
    push.s "mirror x before"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 43
    conv.i.v
    push.v self.s_main
    push.s "flip y bottom"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 44
    conv.i.v
    push.v self.s_main
    push.s "flip y top"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 45
    conv.i.v
    push.v self.s_main
    push.s "flip y next"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 50
    conv.i.v
    push.v self.s_main
    push.s "flip y far"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 17
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v self.s_main
    push.s "turn 8,17"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 11
    conv.i.v
    push.v self.s_main
    push.s "turn 11,20"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v self.s_main
    push.s "turn 8,20"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 17
    conv.i.v
    pushi.e 11
    conv.i.v
    push.v self.s_main
    push.s "turn 11,17"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 17
    conv.i.v
    pushi.e 12
    conv.i.v
    push.v self.s_main
    push.s "turn 12,17"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 21
    conv.i.v
    pushi.e 23
    conv.i.v
    push.v self.s_main
    push.s "blend red"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 36
    conv.i.v
    push.v self.s_main
    push.s "part tl"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 19
    conv.i.v
    pushi.e 37
    conv.i.v
    push.v self.s_main
    push.s "part br"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 38
    conv.i.v
    push.v self.s_main
    push.s "part right"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 36
    conv.i.v
    push.v self.s_main
    push.s "part below"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 45
    conv.i.v
    push.v self.s_main
    push.s "part ext 45,20"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 46
    conv.i.v
    push.v self.s_main
    push.s "part ext 46,18"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 48
    conv.i.v
    push.v self.s_main
    push.s "part ext right"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 21
    conv.i.v
    pushi.e 44
    conv.i.v
    push.v self.s_main
    push.s "part ext below"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 52
    conv.i.v
    push.v self.s_main
    push.s "part cut left 52"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 53
    conv.i.v
    push.v self.s_main
    push.s "part cut left 53"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 54
    conv.i.v
    push.v self.s_main
    push.s "part cut left 54"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 55
    conv.i.v
    push.v self.s_main
    push.s "part cut left 55"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 58
    conv.i.v
    push.v self.s_main
    push.s "part cut right 58"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 59
    conv.i.v
    push.v self.s_main
    push.s "part cut right 59"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.s_main
    push.s "stretched tl"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 29
    conv.i.v
    pushi.e 11
    conv.i.v
    push.v self.s_main
    push.s "stretched br"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v self.s_main
    push.s "stretched 6,24"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 26
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.s_main
    push.s "stretched 5,26"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 12
    conv.i.v
    push.v self.s_main
    push.s "stretched right"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.s_main
    push.s "stretched below"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 27
    conv.i.v
    pushi.e 17
    conv.i.v
    push.v self.s_main
    push.s "stretched ext"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 40
    conv.i.v
    pushi.e 65
    conv.i.v
    pushi.e 65
    conv.i.v
    pushi.e 21
    conv.i.v
    pushi.e 31
    conv.i.v
    push.v self.s_main
    call.i surface_getpixel, 3
    push.s "alpha half"
    conv.s.v
    call.i scr_near, 5
    popz.v
    push.v self.s_main
    call.i surface_free, 1
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s_tile
    push.v self.s_tile
    call.i scr_target_black, 1
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_tiled, 4
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.s_tile
    push.s "tiled 0,0"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.s_tile
    push.s "tiled 1,2"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v self.s_tile
    push.s "tiled 15,15"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.s_tile
    call.i scr_target_black, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_tiled_ext, 8
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v self.s_tile
    push.s "tiled ext 9,2"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v self.s_tile
    push.s "tiled ext 15,15"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.s_tile
    call.i scr_target_black, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e -5
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_tiled, 4
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.s_tile
    push.s "tiled left 0,0"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.s_tile
    call.i scr_target_black, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_tiled_ext, 8
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.s_tile
    push.s "tiled mirrored 1,1"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.s_tile
    call.i scr_target_black, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i 65280
    conv.i.v
    push.i 65280
    conv.i.v
    push.i 65280
    conv.i.v
    push.i 65280
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_general, 16
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    push.i 16777215
    conv.i.v
    push.i 16777215
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 90
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_general, 16
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.s_tile
    push.s "general 4,4"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.s_tile
    push.s "general 5,5"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v self.s_tile
    push.s "general 6,4"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.s_tile
    push.s "general turn 10,8"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 11
    conv.i.v
    pushi.e 11
    conv.i.v
    push.v self.s_tile
    push.s "general turn 11,11"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 12
    conv.i.v
    push.v self.s_tile
    push.s "general turn 12,8"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.s_tile
    call.i scr_target_black, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16777215
    conv.i.v
    push.i 16777215
    conv.i.v
    push.i 16777215
    conv.i.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 16
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_general, 16
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e spr_q
    conv.i.v
    call.i draw_sprite_pos, 11
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v self.s_tile
    push.s "general mirrored at the edge 15,7"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 12
    conv.i.v
    push.v self.s_tile
    push.s "general mirrored at the edge 12,4"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v self.s_tile
    push.s "pos 3,1"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 7
    conv.i.v
    push.v self.s_tile
    push.s "pos 7,3"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v self.s_tile
    push.s "pos 8,3"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.s_tile
    call.i surface_free, 1
    popz.v
    call.i scr_cull_edges, 0
    popz.v
draw_done:
.event draw post
    push.s "pass post-draw"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.v self.frame
    pushi.e 3
    cmp.i.v lt
    bf post_big
    push.v self.frame
    push.s "frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v builtin.application_surface
    push.s "show tl"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 11
    conv.i.v
    pushi.e 7
    conv.i.v
    push.v builtin.application_surface
    push.s "show br"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf post_second
    pushi.e 17
    conv.i.v
    pushi.e 38
    conv.i.v
    push.v builtin.application_surface
    push.s "turned 38,17"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 41
    conv.i.v
    push.v builtin.application_surface
    push.s "turned 41,20"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 127
    conv.i.v
    pushi.e 31
    conv.i.v
    pushi.e 51
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "faded"
    conv.s.v
    call.i scr_near, 5
    popz.v
    b post_done
post_second:
    pushi.e 48
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s_copy
    push.v self.s_copy
    call.i surface_set_target, 1
    popz.v
    pushi.e c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v builtin.application_surface
    call.i draw_surface, 3
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.s_copy
    push.s "copied 10,8"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.s_copy
    call.i surface_set_target, 1
    popz.v
    pushi.e c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 96
    conv.i.v
    pushi.e 128
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v builtin.application_surface
    call.i draw_surface_stretched, 5
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v self.s_copy
    push.s "copied double 20,16"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 23
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v self.s_copy
    push.s "copied double 15,23"
    conv.s.v
    call.i scr_px, 4
    popz.v
    push.v self.s_copy
    call.i surface_free, 1
    popz.v
    b post_done
post_big:
    push.v builtin.application_surface
    call.i surface_get_width, 1
    push.s "width later "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v builtin.application_surface
    push.s "big 20,16"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 17
    conv.i.v
    pushi.e 21
    conv.i.v
    push.v builtin.application_surface
    push.s "big 21,17"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 22
    conv.i.v
    pushi.e 14
    conv.i.v
    push.v builtin.application_surface
    push.s "big 14,22"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 23
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v builtin.application_surface
    push.s "big 15,23"
    conv.s.v
    call.i scr_px, 4
    popz.v
post_done:
.event draw gui
    push.s "pass gui"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf gui_done
    pushi.e 8
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i draw_getpixel, 2
    push.s "window 10,8"
    conv.s.v
    call.i scr_rgb, 2
    popz.v
    pushi.e 11
    conv.i.v
    pushi.e 7
    conv.i.v
    call.i draw_getpixel, 2
    push.s "window 7,11"
    conv.s.v
    call.i scr_rgb, 2
    popz.v
    push.s "screen.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
gui_done:

.object obj_show sprite=spr_q
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.image_speed
    pushi.e -1
    conv.i.v
    pop.v.v self.image_xscale
    pushi.e 0
    pop.v.i self.turn
.event step end
    push.v self.turn
    pushi.e 1
    add.i.v
    pop.v.v self.turn
    push.v self.turn
    pushi.e 1
    cmp.i.v eq
    bf s2
    push.d 5.9
    pop.v.d self.image_index
    b s_done
s2:
    push.v self.turn
    pushi.e 2
    cmp.i.v eq
    bf s3
    push.d -2.5
    conv.d.v
    pop.v.v builtin.image_index
    b s_done
s3:
    push.v self.turn
    pushi.e 3
    cmp.i.v eq
    bf s4
    push.d -0.5
    pop.v.d self.image_index
    b s_done
s4:
    pushi.e 11
    pop.v.i self.image_index
s_done:

.object obj_turned sprite=spr_q
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.image_speed
    pushi.e 90
    conv.i.v
    pop.v.v self.image_angle
    push.i 16776960
    conv.i.v
    pop.v.v self.image_blend

.object obj_faded sprite=spr_c
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.image_speed
    push.d 0.5
    conv.d.v
    pop.v.v self.image_alpha

.object obj_anim_a sprite=spr_q visible=0
.event create
.event step begin
    push.v builtin.image_index
    push.s "a index "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other animation_end
    push.s "a end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.object obj_anim_b sprite=spr_q visible=0
.event create
    push.d -1.5
    conv.d.v
    pop.v.v self.image_speed
.event step begin
    push.v builtin.image_index
    push.s "b index "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other animation_end
    push.s "b end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.object obj_anim_c sprite=spr_q visible=0
.event create
    pushi.e 3
    conv.i.v
    pop.v.v self.image_index
    push.d 3.5
    conv.d.v
    pop.v.v self.image_speed
.event step begin
    push.v builtin.image_index
    push.s "c index "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other animation_end
    push.s "c end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=48 speed=30 colour=0x000000 showcolour=1
.instance obj_anim_a 0 40
.instance obj_anim_b 0 40
.instance obj_anim_c 0 40
.instance obj_show 10 10
.instance obj_turned 40 20
.instance obj_faded 50 30
.instance obj_ctl 0 0

