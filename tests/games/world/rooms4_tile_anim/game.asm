; A tilemap whose tiles animate: the tileset has three frames per tile and
; a frame time of 20000 microseconds, so at 50 frames a second each drawn
; frame shows the next animation frame. Tile 1 runs red, green, blue and
; back to red; tile 2 stays blue; tile index 7 lies past the tileset's tile
; count and index 0 with only the mirror bit set draws nothing, so the room
; colour shows there. Steps 2, 3 and 4 save the frames drawn before them.
; anim.png holds four 8 x 8 cells: empty, red, green, blue.
.game name="rooms4_tile_anim" width=32 height=8 major=2 fps=50

.background bg_anim "anim.png" tilewidth=8 tileheight=8 columns=4 tilecount=3 frames=3 frametime=20000 tiletable="0 0 0  1 2 3  3 3 3"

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
    pushi.e 2
    cmp.i.v eq
    bf not2
    push.s "frame1.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
not2:
    push.v self.frames
    pushi.e 3
    cmp.i.v eq
    bf not3
    push.s "frame2.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
not3:
    push.v self.frames
    pushi.e 4
    cmp.i.v eq
    bf done
    push.s "frame0.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_main width=32 height=8 colour=0x808080 showcolour=1
.layer Inst instances depth=0
.instance obj_ctrl 0 0
.layer Map tilemap depth=100 tileset=bg_anim width=4 height=1 tiles="1 2 7 0x10000000"
