; Built-ins that keep what they are handed, each given texts made by a
; script call just before, which only the argument slots hold: the names
; and values of variable_global_set and variable_instance_set, the values
; array_set, array_set_pre, array_set_post, array_set_2D and array_create
; store (into the shared array a local holds: the local sees the writes),
; the grid's region and disk writes and its set_pre and set_post, a
; priority queue's value and its changed priority, and the window caption.
; Texts of the same sizes are made and dropped by the thousand before
; anything is read back, by name and through the built-ins that read.
.game name="builtin_kept_texts" width=64 height=48

.include "../../lib/say.inc"
.include "../../lib/texts_made.inc"

.object obj_main
.event create
    pushi.e 1
    conv.i.v
    push.s "gval"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 1
    conv.i.v
    push.s "gname"
    conv.s.v
    call.i scr_mk, 2
    call.i variable_global_set, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.s "ival"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 2
    conv.i.v
    push.s "iname"
    conv.s.v
    call.i scr_mk, 2
    push.v self.id
    call.i variable_instance_set, 3
    popz.v
    push.s "base"
    conv.s.v
    pushi.e 3
    conv.i.v
    call.i array_create, 2
    pop.v.v local.a
    pushi.e 3
    conv.i.v
    push.s "set"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 0
    conv.i.v
    push.v local.a
    call.i array_set, 3
    popz.v
    pushi.e 4
    conv.i.v
    push.s "pre"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 1
    conv.i.v
    push.v local.a
    call.i array_set_pre, 3
    pop.v.v local.r1
    pushi.e 5
    conv.i.v
    push.s "post"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 2
    conv.i.v
    push.v local.a
    call.i array_set_post, 3
    pop.v.v local.r2
    pushi.e 6
    conv.i.v
    push.s "row"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v local.a
    call.i array_set_2D, 4
    popz.v
    pushi.e 7
    conv.i.v
    push.s "fill"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 2
    conv.i.v
    call.i array_create, 2
    pop.v.v local.b
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    call.i ds_grid_create, 2
    pop.v.v local.g
    pushi.e 8
    conv.i.v
    push.s "reg"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v local.g
    call.i ds_grid_set_region, 6
    popz.v
    pushi.e 10
    conv.i.v
    push.s "disk"
    conv.s.v
    call.i scr_mk, 2
    push.d 0.5
    conv.d.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v local.g
    call.i ds_grid_set_disk, 5
    popz.v
    pushi.e 11
    conv.i.v
    push.s "gpost"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v local.g
    call.i ds_grid_set_post, 4
    pop.v.v local.r3
    pushi.e 12
    conv.i.v
    push.s "gpre"
    conv.s.v
    call.i scr_mk, 2
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v local.g
    call.i ds_grid_set_pre, 4
    pop.v.v local.r4
    call.i ds_priority_create, 0
    pop.v.v local.p
    pushi.e 5
    conv.i.v
    pushi.e 13
    conv.i.v
    push.s "pv"
    conv.s.v
    call.i scr_mk, 2
    push.v local.p
    call.i ds_priority_add, 3
    popz.v
    pushi.e 1
    conv.i.v
    push.s "low"
    conv.s.v
    push.v local.p
    call.i ds_priority_add, 3
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 13
    conv.i.v
    push.s "pv"
    conv.s.v
    call.i scr_mk, 2
    push.v local.p
    call.i ds_priority_change_priority, 3
    popz.v
    pushi.e 14
    conv.i.v
    push.s "cap"
    conv.s.v
    call.i scr_mk, 2
    call.i window_set_caption, 1
    popz.v
    pushi.e 3000
    conv.i.v
    call.i scr_churn, 1
    popz.v
    push.s "gname1"
    conv.s.v
    call.i variable_global_get, 1
    push.s "variable_global_get "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.gname1
    push.s "global.gname1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "iname2"
    conv.s.v
    push.v self.id
    call.i variable_instance_get, 2
    push.s "variable_instance_get "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.iname2
    push.s "self.iname2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v local.a
    call.i array_get, 2
    push.s "local array 0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v local.a
    call.i array_get, 2
    push.s "local array 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.v local.a
    call.i array_get, 2
    push.s "local array 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v local.a
    call.i array_get_2D, 3
    push.s "local array row 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.a
    call.i array_height_2d, 1
    push.s "local array rows "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.r1
    push.s "array_set_pre gave "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.r2
    push.s "array_set_post gave "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v local.b
    call.i array_get, 2
    push.s "array_create filled "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v local.g
    call.i ds_grid_get, 3
    push.s "grid 0,0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v local.g
    call.i ds_grid_get, 3
    push.s "grid 1,1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v local.g
    call.i ds_grid_get, 3
    push.s "grid 2,2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v local.g
    call.i ds_grid_get, 3
    push.s "grid 2,0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v local.g
    call.i ds_grid_get, 3
    push.s "grid 0,2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.r3
    push.s "ds_grid_set_post gave "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.r4
    push.s "ds_grid_set_pre gave "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.p
    call.i ds_priority_find_min, 1
    push.s "priority min "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "pv13"
    conv.s.v
    push.v local.p
    call.i ds_priority_find_priority, 2
    push.s "priority of pv13 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i window_get_caption, 0
    push.s "caption "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=48
.instance obj_main 0 0
