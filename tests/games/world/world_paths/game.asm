; The path built-ins on a loaded path and on paths made at run time, and
; the reports for paths that do not exist (not fatal: the game goes on).
; Then motion planning writes paths: grid paths with and without diagonals,
; a start in the goal's cell, walls, refusals and their reports, copies into
; ds grids, and the straight-line and potential steppers.
.game name="world_paths" width=64 height=64

.path pth_square smooth=0 closed=1 precision=4
.point 0 0 speed=100
.point 100 0 speed=100
.point 100 100 speed=50
.point 0 100 speed=100

; scr_path_text(p): the point count, then every point as (x,y)
.script scr_path_text args=1
.local i s
    push.v arg.0
    call.i path_get_number, 1
    call.i string, 1
    push.s ":"
    conv.s.v
    add.v.v
    pop.v.v local.s
    pushi.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.v arg.0
    call.i path_get_number, 1
    cmp.v.v lt
    bf done
    push.v local.s
    push.s " ("
    conv.s.v
    add.v.v
    push.v local.i
    push.v arg.0
    call.i path_get_point_x, 2
    call.i string, 1
    add.v.v
    push.s ","
    conv.s.v
    add.v.v
    push.v local.i
    push.v arg.0
    call.i path_get_point_y, 2
    call.i string, 1
    add.v.v
    push.s ")"
    conv.s.v
    add.v.v
    pop.v.v local.s
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.s
    ret.v

.object obj_ctrl
.event create
; the loaded path
    push.s "exists "
    conv.s.v
    push.i pth_square
    conv.i.v
    call.i path_exists, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "name "
    conv.s.v
    push.i pth_square
    conv.i.v
    call.i path_get_name, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "points "
    conv.s.v
    push.i pth_square
    conv.i.v
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "length "
    conv.s.v
    push.i pth_square
    conv.i.v
    call.i path_get_length, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "time x2 "
    conv.s.v
    pushi.e 2
    conv.i.v
    push.i pth_square
    conv.i.v
    call.i path_get_time, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "kind "
    conv.s.v
    push.i pth_square
    conv.i.v
    call.i path_get_kind, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "closed "
    conv.s.v
    push.i pth_square
    conv.i.v
    call.i path_get_closed, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "precision "
    conv.s.v
    push.i pth_square
    conv.i.v
    call.i path_get_precision, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "x at 0.5 "
    conv.s.v
    push.d 0.5
    conv.d.v
    push.i pth_square
    conv.i.v
    call.i path_get_x, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "y at 0.625 "
    conv.s.v
    push.d 0.625
    conv.d.v
    push.i pth_square
    conv.i.v
    call.i path_get_y, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "speed at 0.125 "
    conv.s.v
    push.d 0.125
    conv.d.v
    push.i pth_square
    conv.i.v
    call.i path_get_speed, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "point 99 x "
    conv.s.v
    pushi.e 99
    conv.i.v
    push.i pth_square
    conv.i.v
    call.i path_get_point_x, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "point 99 speed "
    conv.s.v
    pushi.e 99
    conv.i.v
    push.i pth_square
    conv.i.v
    call.i path_get_point_speed, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "asset index "
    conv.s.v
    push.s "pth_square"
    conv.s.v
    call.i asset_get_index, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "asset type "
    conv.s.v
    push.s "pth_square"
    conv.s.v
    call.i asset_get_type, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
; a path made at run time: new paths are closed
    call.i path_add, 0
    pop.v.v self.p
    push.s "new "
    conv.s.v
    push.v self.p
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "new name "
    conv.s.v
    push.v self.p
    call.i path_get_name, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.p
    call.i path_add_point, 4
    popz.v
    pushi.e 50
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 100
    conv.i.v
    push.v self.p
    call.i path_add_point, 4
    popz.v
    push.s "closed length "
    conv.s.v
    push.v self.p
    call.i path_get_length, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.p
    call.i path_set_closed, 2
    popz.v
    push.s "open length "
    conv.s.v
    push.v self.p
    call.i path_get_length, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "open time "
    conv.s.v
    pushi.e 1
    conv.i.v
    push.v self.p
    call.i path_get_time, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 100
    conv.i.v
    push.v self.p
    call.i path_set_precision, 2
    popz.v
    push.s "precision set to 100 "
    conv.s.v
    push.v self.p
    call.i path_get_precision, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 5
    conv.i.v
    push.v self.p
    call.i path_set_kind, 2
    popz.v
    push.s "kind set to 5 "
    conv.s.v
    push.v self.p
    call.i path_get_kind, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 50
    conv.i.v
    pushi.e 50
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.p
    call.i path_insert_point, 5
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v self.p
    call.i path_insert_point, 5
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.p
    call.i path_change_point, 5
    popz.v
    push.s "edited "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.p
    call.i path_reverse, 1
    popz.v
    push.s "reversed "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e -5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    call.i path_shift, 3
    popz.v
    push.s "shifted "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.p
    call.i path_mirror, 1
    popz.v
    push.s "mirrored "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.p
    call.i path_delete_point, 2
    popz.v
    push.s "deleted point 1 "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.p
    call.i path_duplicate, 1
    pop.v.v self.q
    push.s "duplicate "
    conv.s.v
    push.v self.q
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.i pth_square
    conv.i.v
    push.v self.q
    call.i path_append, 2
    popz.v
    push.s "appended count "
    conv.s.v
    push.v self.q
    call.i path_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.i pth_square
    conv.i.v
    push.v self.q
    call.i path_assign, 2
    popz.v
    push.s "assigned closed "
    conv.s.v
    push.v self.q
    call.i path_get_closed, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.q
    call.i path_clear_points, 1
    popz.v
    push.s "cleared count "
    conv.s.v
    push.v self.q
    call.i path_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "delete "
    conv.s.v
    push.v self.q
    call.i path_delete, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "exists after delete "
    conv.s.v
    push.v self.q
    call.i path_exists, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "deleted name "
    conv.s.v
    push.v self.q
    call.i path_get_name, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
; a path that does not exist
    push.s "missing length "
    conv.s.v
    pushi.e 99
    conv.i.v
    call.i path_get_length, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "missing kind "
    conv.s.v
    pushi.e 99
    conv.i.v
    call.i path_get_kind, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "missing closed "
    conv.s.v
    pushi.e 99
    conv.i.v
    call.i path_get_closed, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "missing point x "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 99
    conv.i.v
    call.i path_get_point_x, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "duplicate -1 "
    conv.s.v
    pushi.e -1
    conv.i.v
    call.i path_duplicate, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.p
    push.v self.p
    call.i path_assign, 2
    popz.v
    pushi.e 99
    conv.i.v
    push.v self.p
    call.i path_append, 2
    popz.v
    push.v self.p
    pushi.e 99
    conv.i.v
    call.i path_append, 2
    popz.v
    push.s "delete 99 "
    conv.s.v
    pushi.e 99
    conv.i.v
    call.i path_delete, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 99
    conv.i.v
    call.i path_set_kind, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 99
    conv.i.v
    call.i path_add_point, 4
    popz.v
    push.s "mp_linear_path into 99 "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 99
    conv.i.v
    call.i mp_linear_path, 5
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "after the reports "
    conv.s.v
    push.v self.p
    call.i path_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.object obj_planner
.event create
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i mp_grid_create, 6
    pop.v.v self.g
    call.i path_add, 0
    pop.v.v self.p
    push.s "grid "
    conv.s.v
    push.v self.g
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "straight "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 6
    conv.i.v
    pushi.e 47
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "diagonal "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 25
    conv.i.v
    pushi.e 25
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "no diagonals "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 25
    conv.i.v
    pushi.e 25
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "same cell "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 27
    conv.i.v
    pushi.e 28
    conv.i.v
    pushi.e 22
    conv.i.v
    pushi.e 21
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "; a wall down column 2 with a gap in the last row"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 39
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v self.g
    call.i mp_grid_add_rectangle, 5
    popz.v
    push.s "around the wall "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 45
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "cell (2,0) "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.g
    call.i mp_grid_get_cell, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "cell (0,0) "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i mp_grid_get_cell, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "cell (9,9) outside "
    conv.s.v
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v self.g
    call.i mp_grid_get_cell, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "goal on the wall "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "goal outside "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 55
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  path kept "
    conv.s.v
    push.v self.p
    call.i path_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "; a diagonal squeeze between two forbidden cells is never taken"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.v self.g
    call.i mp_grid_clear_all, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i mp_grid_add_cell, 3
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i mp_grid_add_cell, 3
    popz.v
    push.s "squeeze "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i mp_grid_clear_cell, 3
    popz.v
    push.s "cleared (1,0) "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i mp_grid_get_cell, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "around "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 49
    conv.i.v
    pushi.e 49
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i mp_grid_clear_rectangle, 5
    popz.v
    push.s "after clearing (0,1) "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i mp_grid_get_cell, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "; copies into ds grids"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.g
    call.i mp_grid_add_cell, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    call.i ds_grid_create, 2
    pop.v.v self.d
    push.v self.d
    push.v self.g
    call.i mp_grid_to_ds_grid, 2
    popz.v
    push.s "ds cell (2,1) "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.d
    call.i ds_grid_get, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "ds cell (1,2) "
    conv.s.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.d
    call.i ds_grid_get, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.g
    call.i mp_grid_to_ds_grid, 1
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i ds_grid_create, 2
    push.v self.g
    call.i mp_grid_to_ds_grid, 2
    popz.v
    push.s "; refusals"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.s "cells of width 0 "
    conv.s.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i mp_grid_create, 6
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "path 99 "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 99
    conv.i.v
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.g
    call.i mp_grid_destroy, 1
    popz.v
    push.s "destroyed grid cell "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i mp_grid_get_cell, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "destroyed grid path "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.p
    push.v self.g
    call.i mp_grid_path, 7
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "new grid takes the slot "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i mp_grid_create, 6
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "; straight-line and potential steps of this instance"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.s "linear step "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i mp_linear_step, 4
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  x "
    conv.s.v
    push.v self.x
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  direction "
    conv.s.v
    push.v self.direction
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "linear path "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 35
    conv.i.v
    push.v self.p
    call.i mp_linear_path, 5
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  x after "
    conv.s.v
    push.v self.x
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "linear step object "
    conv.s.v
    push.i obj_ctrl
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 15
    conv.i.v
    call.i mp_linear_step_object, 4
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  x "
    conv.s.v
    push.v self.x
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 45
    conv.i.v
    call.i mp_potential_settings, 4
    popz.v
    push.s "potential step "
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 30
    conv.i.v
    pushi.e 15
    conv.i.v
    call.i mp_potential_step, 4
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  y "
    conv.s.v
    push.v self.y
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "potential path "
    conv.s.v
    pushi.e 1
    conv.i.v
    push.d 2.0
    conv.d.v
    pushi.e 10
    conv.i.v
    pushi.e 60
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v self.p
    call.i mp_potential_path, 6
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  "
    conv.s.v
    push.v self.p
    call.i scr_path_text, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "potential path factor 0.5 "
    conv.s.v
    pushi.e 1
    conv.i.v
    push.d 0.5
    conv.d.v
    pushi.e 10
    conv.i.v
    pushi.e 60
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v self.p
    call.i mp_potential_path, 6
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "  y after "
    conv.s.v
    push.v self.y
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
.instance obj_planner 0 0
