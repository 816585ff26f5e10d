; Two views of a version-2 game: view 0's camera follows obj_player with a
; border of 32 and a horizontal speed limit of 4, view 1's camera stays.
; The player moves 10 to the right each step; each frame's begin step
; prints where the cameras were left by the last frame's drawing.
.game name="rooms_camera_follow" width=64 height=64 major=2

.include "../../lib/say.inc"

.object obj_player
.event step
    push.v self.x
    pushi.e 10
    conv.i.v
    add.v.v
    pop.v.v self.x
.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    push.s "frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i view_get_camera, 1
    call.i camera_get_view_x, 1
    push.s "  view 0 camera x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i view_get_camera, 1
    call.i camera_get_view_y, 1
    push.s "  view 0 camera y "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i view_get_camera, 1
    call.i camera_get_view_x, 1
    push.s "  view 1 camera x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.frame
    pushi.e 6
    cmp.i.v eq
    bf going
    call.i game_end, 0
    popz.v
going:

.room rm_main width=640 height=480 views=1
.view 0 visible=1 x=0 y=0 w=200 h=100 portx=0 porty=0 portw=32 porth=64 hborder=32 vborder=32 hspeed=4 vspeed=-1 follow=obj_player
.view 1 visible=1 x=320 y=0 w=200 h=100 portx=32 porty=0 portw=32 porth=64
.instance obj_ctrl 0 0
.instance obj_player 150 300

