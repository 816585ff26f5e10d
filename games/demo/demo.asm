; Dravik demo: a ball bounces around the room; move the paddle with the
; arrow keys and keep the ball in play. Assembled at build time into
; build/games/demo/data.win (see tools/README.md for the source format).

.game name="demo" display="Dravik Demo" width=640 height=480
.options cursor=1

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

; --- objects -------------------------------------------------------------

.object obj_ball depth=0
.event create
    pushi.e 4
    pop.v.i self.hspeed
    pushi.e -3
    pop.v.i self.vspeed
.event step
    ; bounce off the left and right walls
    push.v self.x
    pushi.e 8
    cmp.i.v lt
    bt flip_h
    push.v self.x
    pushb.v room_width
    pushi.e 8
    sub.i.v
    cmp.v.v gt
    bf no_flip_h
flip_h:
    push.v self.hspeed
    neg.v
    pop.v.v self.hspeed
    push.v global.bounces
    pushi.e 1
    add.i.v
    pop.v.v global.bounces
no_flip_h:
    ; bounce off the ceiling
    push.v self.y
    pushi.e 8
    cmp.i.v lt
    bf no_flip_v
    push.v self.vspeed
    neg.v
    pop.v.v self.vspeed
no_flip_v:
    ; bounce off the paddle
    push.v self.vspeed
    pushi.e 0
    cmp.i.v gt
    bf done
    push.v self.y
    push.v obj_paddle.y
    pushi.e 16
    sub.i.v
    cmp.v.v gt
    bf done
    push.v self.x
    push.v obj_paddle.x
    sub.v.v
    call.i abs, 1
    pushi.e 48
    cmp.i.v lt
    bf missed
    push.v self.vspeed
    neg.v
    pop.v.v self.vspeed
    b done
missed:
    ; fell past the paddle: serve again from the middle
    push.v self.y
    pushb.v room_height
    cmp.v.v gt
    bf done
    pushi.e 320
    pop.v.i self.x
    pushi.e 240
    pop.v.i self.y
    pushi.e -3
    pop.v.i self.vspeed
done:
.event draw
    push.i c_yellow
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v self.y
    push.v self.x
    call.i draw_circle, 4
    popz.v

.object obj_paddle
.event step
    pushi.e vk_left
    conv.i.v
    call.i keyboard_check, 1
    conv.v.b
    bf no_left
    push.v self.x
    pushi.e 6
    sub.i.v
    pop.v.v self.x
no_left:
    pushi.e vk_right
    conv.i.v
    call.i keyboard_check, 1
    conv.v.b
    bf no_right
    push.v self.x
    pushi.e 6
    add.i.v
    pop.v.v self.x
no_right:
    ; keep the paddle inside the room
    pushb.v room_width
    pushi.e 40
    sub.i.v
    pushi.e 40
    conv.i.v
    push.v self.x
    call.i scr_clamp, 3
    pop.v.v self.x
.event draw
    push.i c_white
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.y
    pushi.e 6
    add.i.v
    push.v self.x
    pushi.e 40
    add.i.v
    push.v self.y
    pushi.e 6
    sub.i.v
    push.v self.x
    pushi.e 40
    sub.i.v
    call.i draw_rectangle, 5
    popz.v

.object obj_hud
.event create
    push.s "Dravik demo: arrow keys move the paddle"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event draw
    push.i c_white
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.s "Bounces: "
    conv.s.v
    push.v global.bounces
    call.i string, 1
    add.v.v
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    call.i draw_text, 3
    popz.v

; --- the room ------------------------------------------------------------

.room rm_main caption="Dravik Demo" width=640 height=480 speed=60 colour=0x402010
.instance obj_hud 0 0
.instance obj_ball 320 240
.instance obj_paddle 320 440

.globalinit
    pushi.e 0
    pop.v.i global.bounces
