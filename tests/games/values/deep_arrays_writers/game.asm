; Arrays nested deeper than a reader takes are refused by the writer, with a
; warning and nothing written: game_save (its loader takes 64 levels) keeps
; the previous save and writes no buffer bytes; ds_list_write, ds_map_write
; and ds_grid_write (their readers take 256 levels) give the empty text;
; json_encode reports the error and the game goes on. Chains of 100,000
; levels are refused the same way, without the native stack. What a reader
; takes is written and read back whole.
.game name="deep_arrays_writers" width=64 height=64

.include "../../lib/say.inc"

; scr_nest(n): an array nested n levels deep, each level a one-element
; array holding the level below; the innermost holds 0
.script scr_nest args=1
    pushi.e 0
    pop.v.i self.nest_a
    pushi.e 0
    pop.v.i self.nest_n
nest_loop:
    push.v self.nest_n
    push.v arg.0
    cmp.v.v lt
    bf nest_done
    pushi.e 1
    conv.i.v
    call.i array_create, 1
    pop.v.v self.nest_b
    push.v self.nest_a
    pushi.e 0
    pop.v.v self.nest_b[]
    push.v self.nest_b
    pop.v.v self.nest_a
    pushi.e 0
    pop.v.i self.nest_b
    push.v self.nest_n
    pushi.e 1
    add.i.v
    pop.v.v self.nest_n
    b nest_loop
nest_done:
    push.v self.nest_a
    pushi.e 0
    pop.v.i self.nest_a
    ret.v

; scr_depth(v): how many array levels v has down its first elements
.script scr_depth args=1
    push.v arg.0
    pop.v.v self.depth_v
    pushi.e 0
    pop.v.i self.depth_n
depth_loop:
    push.v self.depth_v
    call.i is_array, 1
    conv.v.b
    bf depth_done
    pushi.e 0
    push.v self.depth_v[]
    pop.v.v self.depth_v
    push.v self.depth_n
    pushi.e 1
    add.i.v
    pop.v.v self.depth_n
    b depth_loop
depth_done:
    pushi.e 0
    pop.v.i self.depth_v
    push.v self.depth_n
    ret.v

; scr_list_text(v): ds_list_write of a list holding v
.script scr_list_text args=1
    call.i ds_list_create, 0
    pop.v.v self.tl
    push.v arg.0
    push.v self.tl
    call.i ds_list_add, 2
    popz.v
    push.v self.tl
    call.i ds_list_write, 1
    push.v self.tl
    call.i ds_list_destroy, 1
    popz.v
    ret.v

.object obj_ctrl
.event create
    pushi.e 0
    pop.v.i self.frame
    push.i 64
    conv.i.v
    call.i scr_nest, 1
    pop.v.v self.keep
    push.s "game.sav"
    conv.s.v
    call.i game_save, 1
    popz.v
    push.s "game.sav"
    conv.s.v
    call.i file_exists, 1
    push.s "saved with 64 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 65
    conv.i.v
    call.i scr_nest, 1
    pop.v.v self.extra
    push.s "game.sav"
    conv.s.v
    call.i game_save, 1
    popz.v
    push.s "other.sav"
    conv.s.v
    call.i game_save, 1
    popz.v
    push.s "other.sav"
    conv.s.v
    call.i file_exists, 1
    push.s "other.sav written with 65 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    conv.i.v
    push.i 1
    conv.i.v
    push.i 64
    conv.i.v
    call.i buffer_create, 3
    pop.v.v self.buf
    push.v self.buf
    call.i game_save_buffer, 1
    popz.v
    push.v self.buf
    call.i buffer_tell, 1
    push.s "buffer bytes with 65 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    pop.v.i self.extra
    push.i 100000
    conv.i.v
    call.i scr_nest, 1
    pop.v.v self.deep
    push.s "game.sav"
    conv.s.v
    call.i game_save, 1
    popz.v
    push.v self.buf
    call.i game_save_buffer, 1
    popz.v
    push.v self.buf
    call.i buffer_tell, 1
    push.s "buffer bytes with 100000 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.deep
    call.i scr_list_text, 1
    call.i string_length, 1
    push.s "list text with 100000 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i ds_map_create, 0
    pop.v.v self.m
    push.v self.deep
    push.s "k"
    conv.s.v
    push.v self.m
    call.i ds_map_add, 3
    popz.v
    push.v self.m
    call.i ds_map_write, 1
    call.i string_length, 1
    push.s "map text with 100000 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    conv.i.v
    push.i 1
    conv.i.v
    call.i ds_grid_create, 2
    pop.v.v self.g
    push.v self.deep
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    push.v self.g
    call.i ds_grid_write, 1
    call.i string_length, 1
    push.s "grid text with 100000 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.m
    call.i json_encode, 1
    call.i string_length, 1
    push.s "json text with 100000 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    pop.v.i self.deep
    push.i 256
    conv.i.v
    call.i scr_nest, 1
    pop.v.v self.d256
    push.v self.d256
    call.i scr_list_text, 1
    pop.v.v self.text
    call.i ds_list_create, 0
    pop.v.v self.back
    push.v self.text
    push.v self.back
    call.i ds_list_read, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.back
    call.i ds_list_find_value, 2
    call.i scr_depth, 1
    push.s "list read back, levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    pop.v.i self.d256
    push.i 257
    conv.i.v
    call.i scr_nest, 1
    pop.v.v self.d257
    push.v self.d257
    call.i scr_list_text, 1
    call.i string_length, 1
    push.s "list text with 257 levels: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    pop.v.i self.d257
    pushi.e 0
    pop.v.i self.keep
    push.s "game.sav"
    conv.s.v
    call.i game_load, 1
    popz.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf not2
    push.v self.keep
    call.i scr_depth, 1
    push.s "levels after load: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not2:

.room rm_main width=64 height=64 speed=30
.instance obj_ctrl 0 0
