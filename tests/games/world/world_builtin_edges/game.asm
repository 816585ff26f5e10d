; Edge cases of the layer, tile, tilemap, room and geometry built-ins of a
; version-2 game, each printed with what it returned.
; The second room's instance adds a virtual key again: the room change freed
; the first one.
.game name="world_builtin_edges" width=64 height=64 major=2

.sprite spr_box fill=0xFFFF0000 width=8 height=8 xorigin=0 yorigin=0
.background bg_tiles fill=0xFF00FF00 width=32 height=16 tilewidth=16 tileheight=16 columns=2 tilecount=2 frames=1

.include "../../lib/say.inc"

.object obj_none

.object obj_ctrl
.event create
    push.d 7.0
    conv.d.v
    push.d 805306373.0
    conv.d.v
    call.i tile_set_index, 2
    push.s "tile_set_index(0x30000005, 7) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 524289.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i tile_set_index, 2
    push.s "tile_set_index(0, 0x80001) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1073741824.0
    conv.d.v
    call.i tile_get_rotate, 1
    push.s "tile_get_rotate(0x40000000) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i tile_set_mirror, 2
    push.s "tile_set_mirror(0, 0.5) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.6
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i tile_set_mirror, 2
    push.s "tile_set_mirror(0, 0.6) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 2147483647.0
    conv.d.v
    call.i tile_set_rotate, 2
    push.s "tile_set_rotate(0x7FFFFFFF, 1) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 10.0
    conv.d.v
    call.i layer_create, 1
    pop.v.v self.lay
    push.v self.lay
    call.i layer_get_name, 1
    pop.v.v self.nm
    push.v self.nm
    call.i string_length, 1
    push.s "length of layer_get_name(new layer) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.id
    push.v self.lay
    call.i layer_has_instance, 2
    push.s "layer_has_instance(new layer, self) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 20000.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i layer_force_draw_depth, 2
    popz.v
    call.i layer_get_forced_depth, 0
    push.s "forced depth after (true, 20000) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i layer_force_draw_depth, 2
    popz.v
    call.i layer_get_forced_depth, 0
    push.s "forced depth after (false, 5) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 12345.0
    conv.d.v
    call.i layer_background_get_visible, 1
    push.s "layer_background_get_visible(12345) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d -1.0
    conv.d.v
    push.v self.lay
    call.i layer_background_create, 2
    pop.v.v self.bg
    push.v self.bg
    call.i layer_background_get_blend, 1
    push.s "new background blend = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i spr_box
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.lay
    call.i layer_sprite_create, 4
    pop.v.v self.sp
    push.v self.sp
    call.i layer_sprite_get_blend, 1
    push.s "new sprite blend = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.v self.bg
    call.i layer_sprite_alpha, 2
    push.s "layer_sprite_alpha(background id, 0.5) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.bg
    call.i layer_sprite_get_alpha, 1
    push.s "layer_sprite_get_alpha(background id) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.i spr_box
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.lay
    call.i layer_tile_create, 8
    pop.v.v self.tl
    push.d 4294967295.0
    conv.d.v
    push.v self.tl
    call.i layer_tile_blend, 2
    popz.v
    push.v self.tl
    call.i layer_tile_get_blend, 1
    push.s "tile blend after 4294967295 = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 255.7
    conv.d.v
    push.v self.tl
    call.i layer_tile_blend, 2
    popz.v
    push.v self.tl
    call.i layer_tile_get_blend, 1
    push.s "tile blend after 255.7 = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.sp
    call.i layer_tile_exists, 1
    push.s "layer_tile_exists(sprite id) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 3.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.i bg_tiles
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.lay
    call.i layer_tilemap_create, 6
    pop.v.v self.tm
    push.d 0.0
    conv.d.v
    push.v self.tm
    call.i tilemap_set_width, 2
    popz.v
    push.v self.tm
    call.i tilemap_get_width, 1
    push.s "tilemap width after 0 = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i rm_two
    conv.i.v
    call.i room_next, 1
    push.s "room_next(last room) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i rm_main
    conv.i.v
    call.i room_previous, 1
    push.s "room_previous(first room) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i point_in_triangle, 8
    push.s "point_in_triangle at the first vertex = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i point_in_triangle, 8
    push.s "point_in_triangle at the second vertex = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_none
    conv.i.v
    call.i distance_to_object, 1
    push.s "distance_to_object(no instance) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d -1.0
    conv.d.v
    push.d -1.0
    conv.d.v
    call.i rectangle_in_circle, 7
    push.s "rectangle_in_circle inside = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i rectangle_in_circle, 7
    push.s "rectangle_in_circle partly = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 65.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i virtual_key_add, 5
    push.s "virtual key in the first room = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i rm_two
    conv.i.v
    call.i room_goto, 1
    popz.v

.object obj_second
.event create
    push.d 66.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i virtual_key_add, 5
    push.s "virtual key after the room change = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.layer Inst instances depth=0
.instance obj_ctrl 0 0

.room rm_two width=64 height=64
.layer Inst instances depth=0
.instance obj_second 0 0
