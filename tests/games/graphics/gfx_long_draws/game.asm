; Long runs of one kind of primitive in one batch, each reaching past the
; window's edges in places: 400 half-transparent sprites in many colours that
; overlap (so the order they are drawn in shows), then 150 lines and 300
; points, all drawn in the Draw event and saved with screen_save. The picture
; was taken when each batch went to the renderer as one draw; it must stay the
; same however a batch is split.
.game name="gfx_long_draws" width=96 height=64

.sprite spr_box fill=0xFFFFFFFF width=16 height=16 xorigin=0 yorigin=0

.object obj_draw
.event create
    pushi.e 0
    pop.v.i self.frame
    pushi.e 0
    pop.v.i self.c
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf going
    push.s "long.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.s "saved long.png"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
going:
.event draw
    ; 400 sprites, alpha 0.5
    pushi.e 0
    pop.v.i self.i
    pushi.e -16
    pop.v.i self.x
    pushi.e -12
    pop.v.i self.y
spr_loop:
    push.v self.i
    push.i 400
    conv.i.v
    cmp.v.v lt
    bf spr_done
    push.d 0.5
    conv.d.v
    push.v self.c
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.y
    push.v self.x
    pushi.e 0
    conv.i.v
    push.i spr_box
    conv.i.v
    call.i draw_sprite_ext, 9
    popz.v
    push.v self.x
    pushi.e 37
    add.i.v
    pop.v.v self.x
    push.v self.x
    pushi.e 100
    cmp.i.v gt
    bf x_ok_spr
    push.v self.x
    pushi.e 128
    sub.i.v
    pop.v.v self.x
x_ok_spr:
    push.v self.y
    pushi.e 23
    add.i.v
    pop.v.v self.y
    push.v self.y
    pushi.e 70
    cmp.i.v gt
    bf y_ok_spr
    push.v self.y
    pushi.e 96
    sub.i.v
    pop.v.v self.y
y_ok_spr:
    push.v self.c
    push.i 997463
    conv.i.v
    add.v.v
    pop.v.v self.c
    push.v self.c
    push.i 16777215
    conv.i.v
    cmp.v.v gt
    bf c_ok_spr
    push.v self.c
    push.i 16777216
    conv.i.v
    sub.v.v
    pop.v.v self.c
c_ok_spr:
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b spr_loop
spr_done:
    ; 150 lines, each 50 x 30 long
    pushi.e 0
    pop.v.i self.i
    pushi.e -16
    pop.v.i self.x
    pushi.e -12
    pop.v.i self.y
line_loop:
    push.v self.i
    push.i 150
    conv.i.v
    cmp.v.v lt
    bf line_done
    push.v self.c
    call.i draw_set_colour, 1
    popz.v
    push.v self.y
    pushi.e 30
    add.i.v
    push.v self.x
    pushi.e 50
    add.i.v
    push.v self.y
    push.v self.x
    call.i draw_line, 4
    popz.v
    push.v self.x
    pushi.e 41
    add.i.v
    pop.v.v self.x
    push.v self.x
    pushi.e 100
    cmp.i.v gt
    bf x_ok_line
    push.v self.x
    pushi.e 128
    sub.i.v
    pop.v.v self.x
x_ok_line:
    push.v self.y
    pushi.e 17
    add.i.v
    pop.v.v self.y
    push.v self.y
    pushi.e 70
    cmp.i.v gt
    bf y_ok_line
    push.v self.y
    pushi.e 96
    sub.i.v
    pop.v.v self.y
y_ok_line:
    push.v self.c
    push.i 997463
    conv.i.v
    add.v.v
    pop.v.v self.c
    push.v self.c
    push.i 16777215
    conv.i.v
    cmp.v.v gt
    bf c_ok_line
    push.v self.c
    push.i 16777216
    conv.i.v
    sub.v.v
    pop.v.v self.c
c_ok_line:
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b line_loop
line_done:
    ; 300 points
    pushi.e 0
    pop.v.i self.i
    pushi.e -16
    pop.v.i self.x
    pushi.e -12
    pop.v.i self.y
pt_loop:
    push.v self.i
    push.i 300
    conv.i.v
    cmp.v.v lt
    bf pt_done
    push.v self.c
    call.i draw_set_colour, 1
    popz.v
    push.v self.y
    push.v self.x
    call.i draw_point, 2
    popz.v
    push.v self.x
    pushi.e 29
    add.i.v
    pop.v.v self.x
    push.v self.x
    pushi.e 100
    cmp.i.v gt
    bf x_ok_pt
    push.v self.x
    pushi.e 118
    sub.i.v
    pop.v.v self.x
x_ok_pt:
    push.v self.y
    pushi.e 13
    add.i.v
    pop.v.v self.y
    push.v self.y
    pushi.e 70
    cmp.i.v gt
    bf y_ok_pt
    push.v self.y
    pushi.e 84
    sub.i.v
    pop.v.v self.y
y_ok_pt:
    push.v self.c
    push.i 997463
    conv.i.v
    add.v.v
    pop.v.v self.c
    push.v self.c
    push.i 16777215
    conv.i.v
    cmp.v.v gt
    bf c_ok_pt
    push.v self.c
    push.i 16777216
    conv.i.v
    sub.v.v
    pop.v.v self.c
c_ok_pt:
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b pt_loop
pt_done:

.room rm_main width=96 height=64 speed=60 colour=0x202020 showcolour=1
.instance obj_draw 0 0
