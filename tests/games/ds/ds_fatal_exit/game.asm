; ds_grid_get_sum over a text cell is a fatal error: the game ends at once,
; and everything it held (grid, texts, instances) is freed on that exit, so a
; sanitizer build of the engine reports no leak.
.game name="ds_fatal_exit" width=64 height=64

.object obj_ctrl
.event create
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i ds_grid_create, 2
    pop.v.v self.g
    push.s "not a number"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_get_sum, 5
    call.i show_debug_message, 1
    popz.v
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
