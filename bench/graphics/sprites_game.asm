; N moving 32 x 32 sprites through the whole engine: a spawner makes N
; instances of an object with a sprite and no draw event, each moving by its
; own speed (the engine's motion; one that leaves the room wraps round), so
; every frame runs the motion, the default drawing of each instance, the
; application surface and the present. The room speed is high so the frame
; rate is what the engine can do. The spawner times 300 frames with
; current_time (milliseconds), prints the frames per second and ends the
; game. N comes from "-sprites N" after the game file (default 7000).
.game name="sprites_bench" width=1024 height=768

.sprite spr_ball "ball.png" xorigin=16 yorigin=16 collision=0

.script scr_speed args=0
    pushi.e 4
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i random, 1
    sub.v.v
    ret.v

.object obj_ball sprite=spr_ball
.event create
    call.i scr_speed, 0
    pop.v.v self.hspeed
    call.i scr_speed, 0
    pop.v.v self.vspeed
.event other outside_room
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i move_wrap, 3
    popz.v

.object obj_spawner
.event create
    push.i 7000
    pop.v.i self.count
    ; "-game FILE -sprites N": N is the last word
    call.i parameter_count, 0
    pushi.e 5
    cmp.i.v lt
    bt counted
    call.i parameter_count, 0
    pushi.e 1
    sub.i.v
    call.i parameter_string, 1
    call.i real, 1
    pop.v.v self.count
counted:
    pushi.e 0
    pop.v.i self.i
spawn:
    push.v self.i
    push.v self.count
    cmp.v.v lt
    bf spawned
    push.i obj_ball
    conv.i.v
    pushi.e 768
    conv.i.v
    call.i random, 1
    pushi.e 1024
    conv.i.v
    call.i random, 1
    call.i instance_create, 3
    popz.v
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b spawn
spawned:
    pushi.e 0
    pop.v.i self.frame
.event step
    ; the clock starts at the first step, after the spawning
    push.v self.frame
    pushi.e 0
    cmp.i.v eq
    bf counting
    pushb.v current_time
    pop.v.v self.started
counting:
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    push.i 301
    conv.i.v
    cmp.v.v lt
    bt going
    ; 300 frames drawn since the clock started
    push.s "sprites "
    conv.s.v
    push.v self.count
    call.i string, 1
    add.v.v
    push.s ": fps "
    conv.s.v
    add.v.v
    push.d 300000.0
    conv.d.v
    pushb.v current_time
    push.v self.started
    sub.v.v
    div.v.v
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
going:

.room rm_bench width=1024 height=768 speed=1000 colour=0x202020 showcolour=1
.instance obj_spawner 0 0
