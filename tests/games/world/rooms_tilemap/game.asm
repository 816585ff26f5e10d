; A tilemap drawn from a tileset image into the application surface and
; read back: a plain tile, then the same tile mirrored, flipped and turned,
; and a cell with only the mirror bit (index 0, nothing drawn). Then the
; tilemap built-ins: reading cells under points, the tileset's tile size and
; name, and tilemap_set refusing an index past the tileset's tile count.
; tiles.png holds two 8 x 8 tiles: tile 0 empty, tile 1 red with its top-left
; quarter green.
.game name="rooms_tilemap" width=64 height=64 major=2

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.background bg_tiles "tiles.png" tilewidth=8 tileheight=8 columns=2 tilecount=2

.object obj_ctrl
.event draw post
    push.s "Map"
    conv.s.v
    call.i layer_tilemap_get_id, 1
    pop.v.v self.tm
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "plain tile, its green quarter (1, 1): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "plain tile, red part (6, 6): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 14
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "mirrored, green top-right (14, 1): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "mirrored, red top-left (9, 1): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 17
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "flipped, green bottom-left (17, 6): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 17
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "flipped, red top-left (17, 1): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 30
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "turned, green top-right (30, 1): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 25
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "turned, red top-left (25, 1): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 25
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "turned, red bottom-left (25, 6): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 36
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "mirror bit on index 0 draws nothing (36, 4): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 12
    conv.i.v
    push.v self.tm
    call.i tilemap_get_at_pixel, 3
    push.s "word under (12, 3): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.d 31.9
    conv.d.v
    push.v self.tm
    call.i tilemap_get_cell_x_at_pixel, 3
    push.s "cell column at x 31.9: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v self.tm
    call.i tilemap_get_cell_x_at_pixel, 3
    push.s "cell column at x 40 (past the map): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tm
    call.i tilemap_get_tile_width, 1
    push.s "tile width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i bg_tiles
    conv.i.v
    call.i tileset_get_name, 1
    push.s "tileset name: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.tm
    call.i tilemap_set, 4
    push.s "tilemap_set of index 2 (the tile count): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.tm
    call.i tilemap_set, 4
    push.s "tilemap_set of index 1: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 36
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.tm
    call.i tilemap_set_at_pixel, 4
    push.s "tilemap_set_at_pixel of index 1: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.tm
    call.i tilemap_get, 3
    push.s "cell 4 now: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 colour=0 showcolour=1
.layer Ctrl instances depth=-100
.instance obj_ctrl 0 0
.layer Map tilemap depth=0 tileset=bg_tiles width=5 height=1 tiles="1 0x10000001 0x20000001 0x40000001 0x10000000"
