; The legacy tile built-ins on the tiles of the running room: look-ups by
; id and index, the nearest tile at a point, id lists, reading and changing
; each field, the tile-layer operations, adding tiles and the reports of a
; missing tile and a missing background.
.game name="gfx_tiles" width=64 height=64

.background bg_tiles fill=0xFF00FF00 width=32 height=32

; scr_show(label, value): prints the label followed by the value
.include "../../lib/show.inc"

.object obj_tiles
.event create
    call.i tile_get_count, 0
    push.s "count: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    push.s "id at 0: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 3
    conv.i.v
    call.i tile_get_id, 1
    push.s "id at the count: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 100.0
    conv.d.v
    call.i tile_layer_find, 3
    push.s "found nearer the first: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 14.0
    conv.d.v
    push.d 14.0
    conv.d.v
    push.d 100.0
    conv.d.v
    call.i tile_layer_find, 3
    push.s "found nearer the second: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d 100.0
    conv.d.v
    call.i tile_layer_find, 3
    push.s "found at no tile: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i tile_get_ids, 0
    push.s "ids: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100.0
    conv.d.v
    call.i tile_get_ids_at_depth, 1
    push.s "ids at depth 100: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 300.0
    conv.d.v
    call.i tile_get_ids_at_depth, 1
    push.s "ids at an unused depth: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_xscale, 1
    push.s "first xscale: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_yscale, 1
    push.s "first yscale: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_blend, 1
    push.s "first blend: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_alpha, 1
    push.s "first alpha: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_visible, 1
    push.s "first visible: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_background, 1
    push.s "first background: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_left, 1
    push.s "first left: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_top, 1
    push.s "first top: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_width, 1
    push.s "first width: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_height, 1
    push.s "first height: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_x, 1
    push.s "first x: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_y, 1
    push.s "first y: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_depth, 1
    push.s "first depth: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000003
    conv.i.v
    call.i tile_get_alpha, 1
    push.s "third alpha: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000003
    conv.i.v
    call.i tile_get_blend, 1
    push.s "third blend: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.i 10000001
    conv.i.v
    call.i tile_set_alpha, 2
    popz.v
    pushi.e 255
    conv.i.v
    push.i 10000001
    conv.i.v
    call.i tile_set_blend, 2
    popz.v
    push.d -1.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.i 10000001
    conv.i.v
    call.i tile_set_scale, 3
    popz.v
    push.d 4.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.i 10000001
    conv.i.v
    call.i tile_set_position, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i 10000001
    conv.i.v
    call.i tile_set_region, 5
    popz.v
    pushi.e 0
    conv.i.v
    push.i 10000001
    conv.i.v
    call.i tile_set_visible, 2
    popz.v
    pushi.e 7
    conv.i.v
    push.i 10000001
    conv.i.v
    call.i tile_set_background, 2
    popz.v
    push.d 50.0
    conv.d.v
    push.i 10000001
    conv.i.v
    call.i tile_set_depth, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_xscale, 1
    push.s "changed xscale: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_yscale, 1
    push.s "changed yscale: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_blend, 1
    push.s "changed blend: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_alpha, 1
    push.s "changed alpha: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_visible, 1
    push.s "changed visible: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_background, 1
    push.s "changed background: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_left, 1
    push.s "changed left: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_top, 1
    push.s "changed top: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_width, 1
    push.s "changed width: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_height, 1
    push.s "changed height: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_x, 1
    push.s "changed x: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_y, 1
    push.s "changed y: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_depth, 1
    push.s "changed depth: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -2.0
    conv.d.v
    push.d 5.0
    conv.d.v
    push.d 100.0
    conv.d.v
    call.i tile_layer_shift, 3
    popz.v
    push.i 10000002
    conv.i.v
    call.i tile_get_x, 1
    push.s "second x after the shift: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000002
    conv.i.v
    call.i tile_get_y, 1
    push.s "second y after the shift: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100.0
    conv.d.v
    call.i tile_layer_hide, 1
    popz.v
    push.i 10000002
    conv.i.v
    call.i tile_get_visible, 1
    push.s "second visible after hiding: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100.0
    conv.d.v
    call.i tile_layer_show, 1
    popz.v
    push.i 10000002
    conv.i.v
    call.i tile_get_visible, 1
    push.s "second visible after showing: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 250.0
    conv.d.v
    push.d 200.0
    conv.d.v
    call.i tile_layer_depth, 2
    popz.v
    push.i 10000003
    conv.i.v
    call.i tile_get_depth, 1
    push.s "third depth: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 44.0
    conv.d.v
    push.d 44.0
    conv.d.v
    push.d 250.0
    conv.d.v
    call.i tile_layer_delete_at, 3
    popz.v
    push.i 10000003
    conv.i.v
    call.i tile_exists, 1
    push.s "third exists after delete_at: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_delete, 1
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_exists, 1
    push.s "first exists after delete: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 10000001
    conv.i.v
    call.i tile_get_alpha, 1
    push.s "alpha of the deleted tile: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100.0
    conv.d.v
    call.i tile_layer_delete, 1
    popz.v
    call.i tile_get_count, 0
    push.s "count after deleting layer 100: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i tile_get_ids, 0
    push.s "ids of an empty room: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 70.0
    conv.d.v
    push.d 6.0
    conv.d.v
    push.d 5.5
    conv.d.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i tile_add, 8
    popz.v
    call.i tile_get_count, 0
    push.s "count after tile_add: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_x, 1
    push.s "added x: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_y, 1
    push.s "added y: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_depth, 1
    push.s "added depth: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_background, 1
    push.s "added background: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_left, 1
    push.s "added left: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_top, 1
    push.s "added top: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_width, 1
    push.s "added width: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_height, 1
    push.s "added height: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_xscale, 1
    push.s "added xscale: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_blend, 1
    push.s "added blend: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_alpha, 1
    push.s "added alpha: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_get_visible, 1
    push.s "added visible: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i tile_get_id, 1
    call.i tile_exists, 1
    push.s "added exists: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 5
    conv.i.v
    call.i tile_add, 8
    push.s "tile_add of a missing background: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i tile_get_count, 0
    push.s "count after the refused tile_add: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_tiles width=64 height=64 speed=60
.instance obj_tiles 0 0
.tile bg_tiles 0 0 left=0 top=0 w=16 h=16 depth=100 id=10000001
.tile bg_tiles 8 8 left=16 top=0 w=16 h=16 depth=100 id=10000002
.tile bg_tiles 40 40 left=0 top=16 w=8 h=8 depth=200 id=10000003 colour=0x80112233
