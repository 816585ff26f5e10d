; Dravik demo: a title screen, then two grassy rooms walled in by a tilemap
; where the player collects every coin to go on; a chirp plays on each
; pickup and the score is drawn over the room. Arrow keys move the player.
; Assembled at build time into build/games/demo/data.win (see
; tools/README.md for the source format); make_assets.py draws the images
; and the sound.
;
; "-demo_frames N" on the command line ends the game after N frames, so a
; scripted run can finish on its own.

.game name="demo" display="Dravik Demo" width=640 height=480 major=2 fps=60
.options cursor=1 newaudio=1

.sprite spr_player "player.png" xorigin=8 yorigin=8
.sprite spr_coin "coin.png" xorigin=6 yorigin=6
.sprite spr_grass "grass.png"
.background bg_tiles "tiles.png" tilewidth=32 tileheight=32 columns=4 tilecount=4
.sound snd_pickup "pickup.wav" volume=0.8

; --- scripts -------------------------------------------------------------

; scr_clamp(value, lo, hi): value limited to lo..hi
.script scr_clamp args=3
    push.v arg.0
    push.v arg.1
    cmp.v.v lt
    bf not_low
    push.v arg.1
    ret.v
not_low:
    push.v arg.0
    push.v arg.2
    cmp.v.v gt
    bf not_high
    push.v arg.2
    ret.v
not_high:
    push.v arg.0
    ret.v

; scr_text_centred(y, text, colour): draws text centred across the room at y
.script scr_text_centred args=3
    push.v arg.2
    call.i draw_set_colour, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_set_halign, 1
    popz.v
    push.v arg.1
    push.v arg.0
    pushi.e 320
    conv.i.v
    call.i draw_text, 3
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_halign, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_score_text(): the score line
.script scr_score_text args=0
    push.s "Score: "
    conv.s.v
    push.v global.coins
    call.i string, 1
    add.v.v
    ret.v

; --- objects -------------------------------------------------------------

; Counts frames in every room and ends the game when a frame limit was given.
.object obj_clock
.event step end
    push.v global.frames
    pushi.e 1
    add.i.v
    pop.v.v global.frames
    push.v global.frame_limit
    pushi.e 0
    cmp.i.v gt
    bf no_limit
    push.v global.frames
    push.v global.frame_limit
    cmp.v.v ge
    bf no_limit
    push.s "Demo stopped after "
    conv.s.v
    push.v global.frames
    call.i string, 1
    add.v.v
    push.s " frames, score "
    conv.s.v
    add.v.v
    push.v global.coins
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
no_limit:

; Sets the game's globals once and moves on to the title.
.object obj_boot
.event create
    pushi.e 0
    conv.i.v
    pop.v.v global.coins
    pushi.e 0
    conv.i.v
    pop.v.v global.frames
    pushi.e 0
    conv.i.v
    pop.v.v global.frame_limit
    ; "-demo_frames N" sets the frame limit
    pushi.e 0
    conv.i.v
    pop.v.v global.arg_i
next_arg:
    ; only a word with one after it can be the flag
    push.v global.arg_i
    pushi.e 1
    add.i.v
    call.i parameter_count, 0
    cmp.v.v lt
    bf args_done
    push.v global.arg_i
    call.i parameter_string, 1
    push.s "-demo_frames"
    conv.s.v
    cmp.v.v eq
    bf arg_skip
    push.v global.arg_i
    pushi.e 1
    add.i.v
    call.i parameter_string, 1
    call.i real, 1
    pop.v.v global.frame_limit
arg_skip:
    push.v global.arg_i
    pushi.e 1
    add.i.v
    pop.v.v global.arg_i
    b next_arg
args_done:
    call.i room_goto_next, 0
    popz.v

.object obj_title
.event create
    push.s "Dravik demo: press any key to start"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    pushi.e vk_anykey
    conv.i.v
    call.i keyboard_check_pressed, 1
    conv.v.b
    bf wait
    pushi.e 0
    conv.i.v
    pop.v.v global.coins
    call.i room_goto_next, 0
    popz.v
wait:
.event draw
    push.i c_black
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 330
    conv.i.v
    pushi.e 520
    conv.i.v
    pushi.e 150
    conv.i.v
    pushi.e 120
    conv.i.v
    call.i draw_rectangle, 5
    popz.v
    push.i c_yellow
    conv.i.v
    push.s "D R A V I K   D E M O"
    conv.s.v
    pushi.e 180
    conv.i.v
    call.i scr_text_centred, 3
    popz.v
    push.i c_white
    conv.i.v
    push.s "Collect every coin with the arrow keys."
    conv.s.v
    pushi.e 230
    conv.i.v
    call.i scr_text_centred, 3
    popz.v
    push.i c_white
    conv.i.v
    push.s "Press any key to start"
    conv.s.v
    pushi.e 280
    conv.i.v
    call.i scr_text_centred, 3
    popz.v

.object obj_player sprite=spr_player depth=0
.event step
    pushi.e vk_left
    conv.i.v
    call.i keyboard_check, 1
    conv.v.b
    bf no_left
    push.v self.x
    pushi.e 4
    sub.i.v
    pop.v.v self.x
no_left:
    pushi.e vk_right
    conv.i.v
    call.i keyboard_check, 1
    conv.v.b
    bf no_right
    push.v self.x
    pushi.e 4
    add.i.v
    pop.v.v self.x
no_right:
    pushi.e vk_up
    conv.i.v
    call.i keyboard_check, 1
    conv.v.b
    bf no_up
    push.v self.y
    pushi.e 4
    sub.i.v
    pop.v.v self.y
no_up:
    pushi.e vk_down
    conv.i.v
    call.i keyboard_check, 1
    conv.v.b
    bf no_down
    push.v self.y
    pushi.e 4
    add.i.v
    pop.v.v self.y
no_down:
    ; stay inside the walls (one 32-pixel tile all round)
    pushi.e 600
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v self.x
    call.i scr_clamp, 3
    pop.v.v self.x
    pushi.e 440
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v self.y
    call.i scr_clamp, 3
    pop.v.v self.y

.object obj_coin sprite=spr_coin depth=10
.event collision obj_player
    push.v global.coins
    pushi.e 1
    add.i.v
    pop.v.v global.coins
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e snd_pickup
    conv.i.v
    call.i audio_play_sound, 3
    popz.v
    call.i instance_destroy, 0
    popz.v

; The level's status line; once its room has no coin left it goes on.
.object obj_level depth=-100
.event step
    pushi.e obj_coin
    conv.i.v
    call.i instance_number, 1
    pushi.e 0
    cmp.i.v eq
    bf coins_left
    push.s "Room cleared, score "
    conv.s.v
    push.v global.coins
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i room_goto_next, 0
    popz.v
coins_left:
.event draw gui
    push.i c_black
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    call.i scr_score_text, 0
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    call.i draw_text, 3
    popz.v
    push.i c_white
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    call.i scr_score_text, 0
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i draw_text, 3
    popz.v

.object obj_win
.event create
    push.s "All coins collected, score "
    conv.s.v
    push.v global.coins
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event step
    pushi.e vk_anykey
    conv.i.v
    call.i keyboard_check_pressed, 1
    conv.v.b
    bf wait
    pushi.e rm_title
    conv.i.v
    call.i room_goto, 1
    popz.v
wait:
.event draw
    push.i c_yellow
    conv.i.v
    push.s "Well done! Every coin collected."
    conv.s.v
    pushi.e 200
    conv.i.v
    call.i scr_text_centred, 3
    popz.v
    push.i c_white
    conv.i.v
    call.i scr_score_text, 0
    pushi.e 240
    conv.i.v
    call.i scr_text_centred, 3
    popz.v
    push.i c_white
    conv.i.v
    push.s "Press any key to play again"
    conv.s.v
    pushi.e 280
    conv.i.v
    call.i scr_text_centred, 3
    popz.v

; --- rooms ---------------------------------------------------------------

.room rm_boot caption="Dravik Demo" width=640 height=480 speed=60 colour=0x402010
.instance obj_boot 0 0

.room rm_title caption="Dravik Demo" width=640 height=480 speed=60 colour=0x402010
.layer Ground background depth=200 sprite=spr_grass htiled=1 vtiled=1
.layer Actors instances depth=0
.instance obj_clock 0 0
.instance obj_title 0 0

; Level 1: the coins lie in a row to the right of the player.
.room rm_level1 caption="Dravik Demo" width=640 height=480 speed=60 colour=0x402010
.layer Ground background depth=200 sprite=spr_grass htiled=1 vtiled=1
.layer Walls tilemap depth=100 tileset=bg_tiles width=20 height=15 tiles="1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 0 0 0 1 1 0 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 3 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 3 0 0 0 0 1 1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 1 1 0 0 0 0 2 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 3 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 2 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 0 1 1 0 0 0 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 3 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"
.layer Actors instances depth=0
.instance obj_clock 0 0
.instance obj_level 0 0
.instance obj_player 64 240
.instance obj_coin 160 240
.instance obj_coin 256 240
.instance obj_coin 352 240
.instance obj_coin 448 240
.instance obj_coin 544 240

; Level 2: a row of coins along the top, then a column down the right side.
.room rm_level2 caption="Dravik Demo" width=640 height=480 speed=60 colour=0x402010
.layer Ground background depth=200 sprite=spr_grass htiled=1 vtiled=1
.layer Walls tilemap depth=100 tileset=bg_tiles width=20 height=15 tiles="1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 3 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 0 1 1 0 0 0 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 3 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 0 0 1 1 0 0 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 3 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 0 0 0 1 1 0 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 3 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"
.layer Actors instances depth=0
.instance obj_clock 0 0
.instance obj_level 0 0
.instance obj_player 64 64
.instance obj_coin 192 64
.instance obj_coin 320 64
.instance obj_coin 448 64
.instance obj_coin 600 192
.instance obj_coin 600 320
.instance obj_coin 600 440

.room rm_win caption="Dravik Demo" width=640 height=480 speed=60 colour=0x402010
.layer Ground background depth=200 sprite=spr_grass htiled=1 vtiled=1
.layer Actors instances depth=0
.instance obj_clock 0 0
.instance obj_win 0 0
