; The high-score table: defaults, insertion order and the file written at
; exit and read at the next start (the game runs twice over one save area).
.game name="highscore_table" width=64 height=64

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

; scr_table(n): prints places 1..n, one a line
.script scr_table args=1
    pushi.e 1
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.v arg.0
    cmp.v.v le
    bf done
    push.v local.i
    call.i string, 1
    push.s ". "
    conv.s.v
    add.v.v
    push.v local.i
    call.i highscore_name, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v local.i
    call.i highscore_value, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    push.s "hiscore.dat"
    conv.s.v
    call.i file_exists, 1
    conv.v.b
    bt second
    pushi.e 1
    conv.i.v
    call.i highscore_name, 1
    push.s "first run, place 1: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    call.i highscore_value, 1
    push.s "place 10 score: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.s "zero"
    conv.s.v
    call.i highscore_add, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i highscore_name, 1
    push.s "after a score of 0, place 1: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    push.s "ann"
    conv.s.v
    call.i highscore_add, 2
    popz.v
    pushi.e 30
    conv.i.v
    push.s "bob"
    conv.s.v
    call.i highscore_add, 2
    popz.v
    pushi.e 10
    conv.i.v
    push.s "cy"
    conv.s.v
    call.i highscore_add, 2
    popz.v
    pushi.e 20
    conv.i.v
    push.s "abcde"
    conv.s.v
    call.i highscore_add, 2
    popz.v
    pushi.e 25
    conv.i.v
    pop.v.v builtin.score
    call.i highscore_add_current, 0
    popz.v
    pushi.e 6
    conv.i.v
    call.i scr_table, 1
    popz.v
    call.i game_end, 0
    popz.v
    b end
second:
    push.s "hiscore.dat"
    conv.s.v
    call.i buffer_load, 1
    pop.v.v local.b
    push.v local.b
    call.i buffer_get_size, 1
    push.s "second run, file bytes: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v local.b
    call.i buffer_peek, 3
    push.s "length field: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v local.b
    call.i buffer_peek, 3
    push.s "place 1 name length: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.b
    call.i buffer_delete, 1
    popz.v
    pushi.e 6
    conv.i.v
    call.i scr_table, 1
    popz.v
    pushi.e 64
    conv.i.v
    pushi.e 64
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_highscore, 4
    popz.v
    push.s "esc"
    conv.s.v
    push.s "(empty)"
    conv.s.v
    push.s "Best"
    conv.s.v
    call.i highscore_set_strings, 3
    popz.v
    call.i highscore_clear, 0
    popz.v
    pushi.e 2
    conv.i.v
    call.i scr_table, 1
    popz.v
    push.s "hiscore.dat"
    conv.s.v
    call.i file_delete, 1
    popz.v
    call.i game_end, 0
    popz.v
end:

.room rm_main width=64 height=64
.instance obj_ctrl 0 0
