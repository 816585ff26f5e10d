; Game save and load: the world is saved, changed and loaded back; a second
; save of the loaded game is byte for byte the first; a truncated save, a
; save with a damaged count at its very end and a missing file are refused
; and leave the game as it was; a save that cannot be written is reported.
; Layer elements get new ids when a game is loaded (the save keeps none),
; so the test looks its tilemap up each time.
.game name="save_game" width=64 height=64 major=2

.background bg_tiles fill=0xFF00FF00 width=32 height=8 tilewidth=8 tileheight=8 columns=4 tilecount=4
.sprite spr_dot fill=0xFFFF0000 width=4 height=4

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

; scr_state(label): one line with everything the test changes
.script scr_state args=1
    push.v arg.0
    push.s " a1x="
    conv.s.v
    add.v.v
    push.v 100010.x
    call.i string, 1
    add.v.v
    push.s " a1y="
    conv.s.v
    add.v.v
    push.v 100010.y
    call.i string, 1
    add.v.v
    push.s " a2="
    conv.s.v
    add.v.v
    push.i 100011
    conv.i.v
    call.i instance_exists, 1
    call.i string, 1
    add.v.v
    push.s " n="
    conv.s.v
    add.v.v
    pushi.e obj_a
    conv.i.v
    call.i instance_number, 1
    call.i string, 1
    add.v.v
    push.s " g="
    conv.s.v
    add.v.v
    push.v global.g
    call.i string, 1
    add.v.v
    push.s " v="
    conv.s.v
    add.v.v
    push.v obj_ctrl.v
    call.i string, 1
    add.v.v
    push.s " cell="
    conv.s.v
    add.v.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v global.lay
    call.i layer_tilemap_get_id, 1
    call.i tilemap_get, 3
    call.i string, 1
    add.v.v
    push.s " lx="
    conv.s.v
    add.v.v
    push.v global.lay
    call.i layer_get_x, 1
    call.i string, 1
    add.v.v
    push.s " cam="
    conv.s.v
    add.v.v
    push.v global.cam
    call.i camera_get_view_x, 1
    call.i string, 1
    add.v.v
    push.s " score="
    conv.s.v
    add.v.v
    push.v builtin.score
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_md5(file): the MD5 of a file in the save area
.script scr_md5 args=1
    push.v arg.0
    call.i buffer_load, 1
    pop.v.v local.b
    push.v local.b
    call.i buffer_get_size, 1
    pushi.e 0
    conv.i.v
    push.v local.b
    call.i buffer_md5, 3
    pop.v.v local.m
    push.v local.b
    call.i buffer_delete, 1
    popz.v
    push.v local.m
    ret.v

.object obj_a sprite=spr_dot
.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    push.s "Tiles"
    conv.s.v
    call.i layer_get_id, 1
    pop.v.v global.lay
    pushi.e 0
    conv.i.v
    call.i view_get_camera, 1
    pop.v.v global.cam
    push.s "s1"
    conv.s.v
    push.s "Assets"
    conv.s.v
    call.i layer_get_id, 1
    call.i layer_sprite_get_id, 2
    pop.v.v global.s1
    pushi.e 7
    conv.i.v
    pop.v.v global.g
    push.s "kept"
    conv.s.v
    pop.v.v self.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 1
    cmp.i.v eq
    bf not1
    pushi.e 5
    conv.i.v
    pop.v.v builtin.score
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v global.lay
    call.i layer_tilemap_get_id, 1
    call.i tilemap_set, 4
    popz.v
    push.s "saved:"
    conv.s.v
    call.i scr_state, 1
    popz.v
    push.s "a.sav"
    conv.s.v
    call.i game_save, 1
    popz.v
    pushi.e 50
    conv.i.v
    pop.v.v 100010.x
    push.i 100011
    conv.i.v
    call.i instance_destroy, 1
    popz.v
    pushi.e obj_a
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i instance_create_depth, 4
    popz.v
    pushi.e 99
    conv.i.v
    pop.v.v global.g
    push.s "changed"
    conv.s.v
    pop.v.v self.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v global.lay
    call.i layer_tilemap_get_id, 1
    call.i tilemap_set, 4
    popz.v
    pushi.e 12
    conv.i.v
    push.v global.lay
    call.i layer_x, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v global.cam
    call.i camera_set_view_pos, 3
    popz.v
    pushi.e 33
    conv.i.v
    push.v global.s1
    call.i layer_sprite_x, 2
    popz.v
    pushi.e 42
    conv.i.v
    pop.v.v builtin.score
    push.s "changed:"
    conv.s.v
    call.i scr_state, 1
    popz.v
    push.s "a.sav"
    conv.s.v
    call.i game_load, 1
    popz.v
not1:
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf not2
    push.s "loaded:"
    conv.s.v
    call.i scr_state, 1
    popz.v
    pushi.e 1
    conv.i.v
    pop.v.v self.frame
    push.s "b.sav"
    conv.s.v
    call.i game_save, 1
    popz.v
    pushi.e 2
    conv.i.v
    pop.v.v self.frame
    push.s "a.sav"
    conv.s.v
    call.i scr_md5, 1
    push.s "b.sav"
    conv.s.v
    call.i scr_md5, 1
    cmp.v.v eq
    conv.b.v
    pop.v.v local.same
    push.v local.same
    push.s "second save identical: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "a.sav"
    conv.s.v
    call.i buffer_load, 1
    pop.v.v local.b
    push.v local.b
    call.i buffer_get_size, 1
    pop.v.v local.n
    push.v local.n
    pushi.e 2
    div.i.v
    pushi.e 0
    conv.i.v
    push.s "t.sav"
    conv.s.v
    push.v local.b
    call.i buffer_save_ext, 4
    popz.v
    pushi.e 128
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v local.n
    push.i 5633
    sub.i.v
    push.v local.b
    call.i buffer_poke, 4
    popz.v
    push.s "f.sav"
    conv.s.v
    push.v local.b
    call.i buffer_save, 2
    popz.v
    push.v local.b
    call.i buffer_delete, 1
    popz.v
    pushi.e 77
    conv.i.v
    pop.v.v 100010.x
    pushi.e 55
    conv.i.v
    pop.v.v global.g
    push.s "before bad loads:"
    conv.s.v
    call.i scr_state, 1
    popz.v
    push.s "t.sav"
    conv.s.v
    call.i game_load, 1
    popz.v
not2:
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf not3
    push.s "after truncated:"
    conv.s.v
    call.i scr_state, 1
    popz.v
    push.s "f.sav"
    conv.s.v
    call.i game_load, 1
    popz.v
not3:
    push.v self.frame
    pushi.e 4
    cmp.i.v eq
    bf not4
    push.s "after damaged count:"
    conv.s.v
    call.i scr_state, 1
    popz.v
    push.s "nothere.sav"
    conv.s.v
    call.i game_load, 1
    popz.v
not4:
    push.v self.frame
    pushi.e 5
    cmp.i.v eq
    bf not5
    push.s "after missing file:"
    conv.s.v
    call.i scr_state, 1
    popz.v
    push.s "/nonexistent_folder/x.sav"
    conv.s.v
    call.i game_save, 1
    popz.v
    call.i game_end, 0
    popz.v
not5:

.room rm_main width=64 height=64 views=1
.view 0 visible=1 x=0 y=0 w=64 h=64 portx=0 porty=0 portw=64 porth=64
.layer Tiles tilemap depth=100 tileset=bg_tiles width=4 height=2 tiles="1 2 3 0 0 1 2 3"
.layer Assets assets depth=50
.layersprite spr_dot 5 6 name="s1"
.layersprite spr_dot 7 8 name="s2"
.layertile spr_dot 1 2 left=0 top=0 w=4 h=4
.layertile spr_dot 3 4 left=0 top=0 w=2 h=2
.layer Actors instances depth=0
.instance obj_ctrl 0 0 id=100001 imagespeed=0
.instance obj_a 10 20 id=100010 imagespeed=0
.instance obj_a 30 40 id=100011 imagespeed=0
