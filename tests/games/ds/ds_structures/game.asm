; Maps, lists and grids through the ds built-ins, printed line by line.
.game name="ds_structures" width=64 height=64

.script scr_print args=1
    push.v arg.0
    call.i string, 1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ds
.event create
    ; m = ds_map_create(); "a" -> 1, "b" -> "two"; a second "a" is refused
    call.i ds_map_create, 0
    pop.v.v self.m
    push.d 1.0
    conv.d.v
    push.s "a"
    conv.s.v
    push.v self.m
    call.i ds_map_add, 3
    popz.v
    push.s "two"
    conv.s.v
    push.s "b"
    conv.s.v
    push.v self.m
    call.i ds_map_add, 3
    popz.v
    push.d 3.0
    conv.d.v
    push.s "a"
    conv.s.v
    push.v self.m
    call.i ds_map_add, 3
    call.i scr_print, 1                 ; 0
    popz.v
    push.s "a"
    conv.s.v
    push.v self.m
    call.i ds_map_find_value, 2
    call.i scr_print, 1                 ; 1
    popz.v
    push.s "b"
    conv.s.v
    push.v self.m
    call.i ds_map_find_value, 2
    call.i scr_print, 1                 ; two
    popz.v
    push.v self.m
    call.i ds_map_size, 1
    call.i scr_print, 1                 ; 2
    popz.v

    ; l = ds_list_create(); add 3, 1, 2; sort ascending; its text form
    call.i ds_list_create, 0
    pop.v.v self.l
    push.d 2.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.v self.l
    call.i ds_list_add, 4
    popz.v
    push.b true
    conv.b.v
    push.v self.l
    call.i ds_list_sort, 2
    popz.v
    push.v self.l
    call.i ds_list_write, 1
    call.i scr_print, 1                 ; 2E010000 03000000 then 1, 2, 3
    popz.v

    ; the map owns the list once it holds it marked; destroying the map destroys it
    push.v self.l
    push.s "list"
    conv.s.v
    push.v self.m
    call.i ds_map_add_list, 3
    popz.v
    push.v self.m
    call.i ds_map_destroy, 1
    popz.v
    pushi.e 2
    conv.i.v
    push.v self.l
    call.i ds_exists, 2
    call.i scr_print, 1                 ; 0
    popz.v

    ; g = ds_grid_create(3, 3); every cell 1, then 5 added at (1, 1)
    push.d 3.0
    conv.d.v
    push.d 3.0
    conv.d.v
    call.i ds_grid_create, 2
    pop.v.v self.g
    push.d 1.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.g
    call.i ds_grid_set_region, 6
    popz.v
    push.d 5.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.g
    call.i ds_grid_add, 4
    popz.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.g
    call.i ds_grid_get_sum, 5
    call.i scr_print, 1                 ; 14
    popz.v
    push.v self.g
    call.i ds_grid_destroy, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main caption="ds" width=64 height=64 speed=30
.instance obj_ds 0 0
