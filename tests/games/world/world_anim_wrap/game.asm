; A version-2 game: image animation follows the sprite's own playback speed
; (2 frames per game frame here, whatever image_speed's base), with the
; animation-end event on each wrap; and action_wrap brings an instance that
; left by the left edge in again a whole sprite width past the right edge.
.game name="world_anim_wrap" width=100 height=100 major=2

.sprite spr_anim fill=0xFF00FF00 width=40 height=10 frames=4 speed=2 speedtype=1
.sprite spr_box fill=0xFFFF0000 width=10 height=10 xorigin=0 yorigin=0

.include "../../lib/say.inc"

.object obj_anim sprite=spr_anim
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.image_index
    push.s "image_index "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf go_on
    call.i game_end, 0
    popz.v
go_on:
.event other animation_end
    push.s "animation end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.object obj_mover sprite=spr_box
.event create
    pushi.e -5
    conv.i.v
    pop.v.v self.hspeed
.event step end
    pushi.e 0
    conv.i.v
    call.i action_wrap, 1
    popz.v
    push.v self.x
    push.s "mover x "
    conv.s.v
    call.i scr_say, 2
    popz.v

.room rm_main width=100 height=100
.layer Inst instances depth=0
.instance obj_anim 50 50 imagespeed=1
.instance obj_mover 2 50
