; Layers, tilemaps and cameras through their built-ins: each line printed
; names a call and what it gave.
.game name="rooms_layers" width=64 height=64 major=2

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

.object obj_mover
.object obj_ctrl
.event create
    push.s "back"
    conv.s.v
    call.i layer_get_id, 1
    push.s "layer_get_id(back) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "Actors"
    conv.s.v
    call.i layer_get_depth, 1
    push.s "layer_get_depth(Actors) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    call.i layer_get_name, 1
    push.s "layer_get_name(10) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i layer_get_depth, 1
    push.s "layer_get_depth(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "Mid"
    conv.s.v
    pushi.e 50
    conv.i.v
    call.i layer_create, 2
    pop.v.v self.mid
    push.v self.mid
    push.s "layer_create(50, Mid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i layer_get_all, 0
    call.i array_length_1d, 1
    push.s "layer_get_all() length = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e obj_ctrl
    conv.i.v
    push.s "Actors"
    conv.s.v
    call.i layer_has_instance, 2
    push.s "layer_has_instance(Actors, obj_ctrl) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e obj_ctrl
    conv.i.v
    push.s "Back"
    conv.s.v
    call.i layer_has_instance, 2
    push.s "layer_has_instance(Back, obj_ctrl) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e obj_mover
    conv.i.v
    pushi.e 50
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i instance_create_depth, 4
    pop.v.v self.m
    push.v self.m
    push.v self.mid
    call.i layer_has_instance, 2
    push.s "layer_has_instance(Mid, mover) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.m
    push.s "Front"
    conv.s.v
    call.i layer_add_instance, 2
    popz.v
    push.v self.m
    push.s "Front"
    conv.s.v
    call.i layer_has_instance, 2
    push.s "after layer_add_instance, Front has mover = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mid
    call.i layer_exists, 1
    push.s "Mid exists = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.mid
    call.i layer_tilemap_create, 6
    pop.v.v self.t
    push.v self.t
    call.i layer_get_element_type, 1
    push.s "layer_get_element_type(t) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 5
    conv.i.v
    call.i tile_set_mirror, 2
    push.v self.t
    call.i tilemap_set, 4
    push.s "tilemap_set(t, mirror 5, 2, 1) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.t
    call.i tilemap_get, 3
    push.s "tilemap_get(t, 2, 1) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.t
    call.i tilemap_get, 3
    call.i tile_get_index, 1
    push.s "tile_get_index = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v self.t
    call.i tilemap_get, 3
    push.s "tilemap_get(t, 9, 9) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.t
    call.i tilemap_set_width, 2
    popz.v
    push.v self.t
    call.i tilemap_get_width, 1
    push.s "tilemap_set_width(t, 0) gives width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.mid
    call.i layer_tilemap_create, 6
    push.s "layer_tilemap_create(-1 x 5) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 6
    conv.i.v
    push.d 4.5
    conv.d.v
    push.s "Back"
    conv.s.v
    call.i layer_sprite_create, 4
    pop.v.v self.s
    push.v self.s
    call.i layer_sprite_get_x, 1
    push.s "layer_sprite_get_x(s) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i layer_sprite_get_blend, 1
    push.s "layer_sprite_get_blend(s) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i layer_sprite_get_alpha, 1
    push.s "layer_sprite_get_alpha(t) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.s "Back"
    conv.s.v
    call.i layer_background_create, 2
    pop.v.v self.b
    push.v self.b
    call.i layer_background_get_blend, 1
    push.s "layer_background_get_blend(b) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 999
    conv.i.v
    call.i layer_background_get_visible, 1
    push.s "layer_background_get_visible(999) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "Back"
    conv.s.v
    call.i layer_get_all_elements, 1
    call.i array_length_1d, 1
    push.s "layer_get_all_elements(Back) length = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mid
    push.v self.s
    call.i layer_element_move, 2
    popz.v
    push.v self.s
    call.i layer_get_element_layer, 1
    push.s "layer_get_element_layer(s) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 6
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "Back"
    conv.s.v
    call.i layer_tile_create, 8
    pop.v.v self.tile
    push.d 255.7
    conv.d.v
    push.v self.tile
    call.i layer_tile_blend, 2
    popz.v
    push.v self.tile
    call.i layer_tile_get_blend, 1
    push.s "layer_tile_get_blend(tile) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    push.s "Back"
    conv.s.v
    call.i layer_tile_exists, 2
    push.s "layer_tile_exists(Back, s) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i layer_tile_exists, 1
    push.s "layer_tile_exists(s) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.tile
    call.i layer_tile_x, 3
    popz.v
    pushi.e 300
    conv.i.v
    push.v self.mid
    call.i layer_depth, 2
    popz.v
    push.v self.mid
    call.i layer_get_depth, 1
    push.s "layer_get_depth(Mid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 20000
    conv.i.v
    push.b true
    conv.b.v
    call.i layer_force_draw_depth, 2
    popz.v
    call.i layer_get_forced_depth, 0
    push.s "layer_get_forced_depth() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i layer_set_target_room, 0
    popz.v
    call.i layer_get_target_room, 0
    push.s "layer_get_target_room() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mid
    call.i layer_destroy, 1
    popz.v
    push.v self.mid
    call.i layer_exists, 1
    push.s "after layer_destroy, Mid exists = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e obj_mover
    conv.i.v
    push.s "Front"
    conv.s.v
    pushi.e 9
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i instance_create_layer, 4
    pop.v.v self.n
    push.v self.n
    push.s "Front"
    conv.s.v
    call.i layer_has_instance, 2
    push.s "instance_create_layer on Front: layer_has_instance = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e obj_mover
    conv.i.v
    push.i 99999
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i instance_create_layer, 4
    push.s "instance_create_layer(no such layer id) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i view_get_camera, 1
    push.s "view_get_camera(0) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i view_get_camera, 1
    call.i camera_get_view_width, 1
    push.s "camera_get_view_width(view 0) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i camera_get_default, 0
    push.s "camera_get_default() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 240
    conv.i.v
    pushi.e 320
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i camera_create_view, 4
    pop.v.v self.c
    push.v self.c
    push.s "camera_create_view = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i camera_get_view_x, 1
    push.s "camera_get_view_x(c) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i camera_get_view_speed_x, 1
    push.s "camera_get_view_speed_x(c) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i camera_get_view_target, 1
    push.s "camera_get_view_target(c) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i camera_get_view_mat, 1
    call.i array_length_1d, 1
    push.s "camera_get_view_mat(c)[12] = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i camera_destroy, 1
    popz.v
    push.v self.c
    call.i camera_get_view_x, 1
    push.s "destroyed camera_get_view_x(c) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i camera_get_view_x, 0
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=640 height=480 views=1
.view 0 visible=1 x=0 y=0 w=320 h=240 portx=0 porty=0 portw=64 porth=64
.layer Front instances depth=-100 id=11
.layer Actors instances depth=0 id=12
.instance obj_ctrl 0 0
.layer Back assets depth=200 id=10

