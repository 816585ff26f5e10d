; Sprite and background drawing onto a surface, read back pixel by pixel:
; origins, frames chosen by number (wrapping), scaling, stretching (which
; ignores the origin), a sprite loaded at run time, a background made from a
; colour, and draw_self with the instance's image index. frames.png holds two
; 16 x 16 frames: frame 0 green in its top-left quarter, frame 1 in its
; bottom-right quarter; the sprite's origin is its centre.
.game name="sprite_draw_test" width=64 height=64

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.sprite spr_frames "frames.png" frames=2 xorigin=8 yorigin=8

; Invisible, so only its own draw_self shows it (at frame 1).
.object obj_ctrl sprite=spr_frames visible=0
.event create
    pushi.e 64
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i spr_frames
    conv.i.v
    call.i draw_sprite, 4
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i spr_frames
    conv.i.v
    call.i draw_sprite, 4
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 5
    conv.i.v
    push.i spr_frames
    conv.i.v
    call.i draw_sprite, 4
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 24
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i spr_frames
    conv.i.v
    call.i draw_sprite_ext, 9
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i spr_frames
    conv.i.v
    call.i draw_sprite_stretched, 6
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "frames.png"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.added
    pushi.e 48
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.added
    call.i draw_sprite, 4
    popz.v
    push.i c_red
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i background_create_colour, 3
    pop.v.v self.bg
    pushi.e 0
    conv.i.v
    pushi.e 56
    conv.i.v
    push.v self.bg
    call.i draw_background, 3
    popz.v
    call.i draw_self, 0
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "frame 0 at its origin (2, 2): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "frame 0 outside its quarter (10, 10): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 42
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "frame 1 quarter (42, 10): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 34
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "frame 1 empty quarter (34, 2): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 26
    conv.i.v
    pushi.e 42
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "frame 5 wraps to frame 1 (42, 26): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 34
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "frame 5 empty quarter (34, 18): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 12
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "doubled quarter (12, 30): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 30
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "doubled, past the quarter (30, 30): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 45
    conv.i.v
    pushi.e 45
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "stretched quarter (45, 45): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 41
    conv.i.v
    pushi.e 41
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "stretched empty part (41, 41): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 58
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "added sprite frame 1 (10, 58): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 50
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "added sprite empty part (2, 50): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 57
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "background (57, 1): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 60
    conv.i.v
    pushi.e 60
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "draw_self frame 1 (60, 60): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 50
    conv.i.v
    pushi.e 50
    conv.i.v
    push.v self.surf
    call.i surface_getpixel, 3
    push.s "draw_self empty part (50, 50): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 56 56 imageindex=1 imagespeed=0
