; Views of a version-2 room, each through its camera: view 0 and view 1 side
; by side showing different parts of the room, view 2 drawn into a surface
; of the game's (no port of its own), a background layer without a sprite
; (a flat colour over each view), a sprite element and an instance. The GUI
; event draws the view surface, and the cursor sprite is drawn last at the
; mouse. The second step saves the finished first frame.
.game name="rooms3_views" width=64 height=32 major=2

.sprite spr_red fill=0xFFFF0000 width=8 height=8 xorigin=0 yorigin=0
.sprite spr_green fill=0xFF00FF00 width=8 height=8 xorigin=0 yorigin=0
.sprite spr_cursor fill=0xFFFFFF00 width=4 height=4 xorigin=0 yorigin=0

.object obj_box sprite=spr_red

.object obj_ctrl
.event create
    pushi.e 16
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s
    push.v self.s
    pushi.e 2
    conv.i.v
    call.i view_set_surface_id, 2
    popz.v
    push.i spr_cursor
    pop.v.i builtin.cursor_sprite
    pushi.e 0
    pop.v.i self.frames
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 2
    cmp.i.v eq
    bf done
    push.s "views.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
done:
.event draw gui
    pushi.e 16
    conv.i.v
    pushi.e 32
    conv.i.v
    push.v self.s
    call.i draw_surface, 3
    popz.v

.room rm_main width=64 height=32 colour=0 showcolour=1 views=1
.view 0 visible=1 x=0 y=0 w=32 h=32 portx=0 porty=0 portw=32 porth=32
.view 1 visible=1 x=16 y=0 w=32 h=32 portx=32 porty=0 portw=32 porth=32
.view 2 visible=1 x=0 y=0 w=32 h=16 portx=0 porty=0 portw=32 porth=16
.layer Inst instances depth=0
.instance obj_box 4 4
.instance obj_ctrl 0 0
.layer Things assets depth=50
.layersprite spr_green 20 4
.layer Back background depth=100 sprite=-1 colour=0xFF800000
