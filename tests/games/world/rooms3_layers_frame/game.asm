; One frame of a version-2 room with layers at several depths, saved and
; compared: a background layer without a sprite (a flat colour) at the
; back, a tilemap cut straight from its tileset's texture page with tiles
; plain, mirrored, flipped, turned, mirrored and turned, and all three, an
; instance between the tilemap and a sprite element in front.
; tiles.png holds two 8 x 8 tiles: tile 0 empty, tile 1 red with its top-left
; quarter green.
.game name="rooms3_layers_frame" width=48 height=16 major=2

.background bg_tiles "tiles.png" tilewidth=8 tileheight=8 columns=2 tilecount=2
.sprite spr_box fill=0xFF0000FF width=6 height=6 xorigin=0 yorigin=0
.sprite spr_dot fill=0xFFFFFFFF width=2 height=2 xorigin=0 yorigin=0

.object obj_box sprite=spr_box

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
    bf done
    push.s "frame.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_main width=48 height=16 colour=0 showcolour=1
.layer Front assets depth=0
.layersprite spr_dot 5 11
.layer Inst instances depth=50
.instance obj_box 4 8
.instance obj_ctrl 0 0
.layer Map tilemap depth=100 tileset=bg_tiles width=6 height=2 tiles="1 0x10000001 0x20000001 0x40000001 0x50000001 0x70000001 0 1"
.layer Back background depth=200 sprite=-1 colour=0xFF800000
