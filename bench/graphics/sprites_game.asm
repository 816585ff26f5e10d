; The sprite scene of the side-by-side benchmark (run_side_by_side.sh), the
; same as love/main.lua: N instances of a 32 x 32 sprite in an 800 x 600
; room, each moved by its own step event (x += hs, y += vs, the speed turned
; round at the room's edges) and drawn by the default drawing (no draw
; event). Run as "-game FILE -sprites N MODE":
;   0  the whole scene;
;   1  drawing off (draw_enable_drawevent 0): the step events alone;
;   2  drawn outside the view: the draw events are dispatched and the sprites
;      culled, nothing reaches the renderer;
;   3  a fixed scene: instances without a step event, drawn where they were
;      made (no bytecode runs per instance);
;   4  the fixed scene drawn with the application surface switched off
;      (straight onto the back buffer): what the surface's own pass costs.
; The spawner lets 10 frames pass, prints "clock started", counts frames for
; 2 seconds (current_time, milliseconds), prints "sprites N mode M: fps F
; frames K" and ends the game 300 ms later. The room speed is a million
; frames a second, so no frame ever waits for its turn: the frame rate is what
; the engine can do, and the processor time of a frame is its own work (at a
; speed the engine can reach, as drawing off reaches 1,000, the main loop
; spends the rest of each frame in the exact end of its sleep).
.game name="sprites_bench" width=800 height=600

.sprite spr_ball "ball.png" xorigin=16 yorigin=16 collision=0

; A speed in -4 .. 4.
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
    pop.v.v self.hs
    call.i scr_speed, 0
    pop.v.v self.vs
.event step
    push.v self.x
    push.v self.hs
    add.v.v
    pop.v.v self.x
    push.v self.y
    push.v self.vs
    add.v.v
    pop.v.v self.y
    push.v self.x
    pushi.e 0
    cmp.i.v lt
    bt turn_h
    push.v self.x
    push.i 800
    conv.i.v
    cmp.v.v gt
    bf check_v
turn_h:
    push.v self.hs
    neg.v
    pop.v.v self.hs
check_v:
    push.v self.y
    pushi.e 0
    cmp.i.v lt
    bt turn_v
    push.v self.y
    push.i 600
    conv.i.v
    cmp.v.v gt
    bf moved
turn_v:
    push.v self.vs
    neg.v
    pop.v.v self.vs
moved:

.object obj_still sprite=spr_ball

.object obj_spawner
.event create
    push.i 1000
    pop.v.i self.count
    pushi.e 0
    pop.v.i self.mode
    ; "-game FILE -sprites N MODE": N and MODE are the last two words
    call.i parameter_count, 0
    pushi.e 6
    cmp.i.v lt
    bt counted
    call.i parameter_count, 0
    pushi.e 2
    sub.i.v
    call.i parameter_string, 1
    call.i real, 1
    pop.v.v self.count
    call.i parameter_count, 0
    pushi.e 1
    sub.i.v
    call.i parameter_string, 1
    call.i real, 1
    pop.v.v self.mode
counted:
    push.i obj_ball
    pop.v.i self.kind
    push.v self.mode
    pushi.e 3
    cmp.i.v lt
    bt kind_set
    push.i obj_still
    pop.v.i self.kind
kind_set:
    push.v self.mode
    pushi.e 4
    cmp.i.v eq
    bf surface_set
    pushi.e 0
    conv.i.v
    call.i application_surface_enable, 1
    popz.v
surface_set:
    push.v self.mode
    pushi.e 1
    cmp.i.v eq
    bf drawing_set
    pushi.e 0
    conv.i.v
    call.i draw_enable_drawevent, 1
    popz.v
drawing_set:
    push.v self.mode
    pushi.e 2
    cmp.i.v eq
    bf view_set
    ; one view, looking at an empty part of the world
    pushi.e 1
    pop.v.i builtin.view_enabled
    pushi.e 1
    pushi.e 0
    pop.v.i builtin.view_visible[]
    push.i 5000
    pushi.e 0
    pop.v.i builtin.view_xview[]
    pushi.e 0
    pushi.e 0
    pop.v.i builtin.view_yview[]
    push.i 800
    pushi.e 0
    pop.v.i builtin.view_wview[]
    push.i 600
    pushi.e 0
    pop.v.i builtin.view_hview[]
    push.i 800
    pushi.e 0
    pop.v.i builtin.view_wport[]
    push.i 600
    pushi.e 0
    pop.v.i builtin.view_hport[]
view_set:
    pushi.e 0
    pop.v.i self.i
spawn:
    push.v self.i
    push.v self.count
    cmp.v.v lt
    bf spawned
    push.v self.kind
    push.i 600
    conv.i.v
    call.i random, 1
    push.i 800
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
    pushi.e 0
    pop.v.i self.reported
.event step
    ; after the result the game runs 300 ms more, so that the benchmark
    ; script can read the process's processor times while it is still there
    push.v self.reported
    pushi.e 0
    cmp.i.v eq
    bt measuring
    pushb.v current_time
    push.v self.reported
    sub.v.v
    push.i 300
    conv.i.v
    cmp.v.v lt
    bt going
    call.i game_end, 0
    popz.v
    b going
measuring:
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    ; the clock starts at the tenth frame
    push.v self.frame
    pushi.e 10
    cmp.i.v eq
    bf started
    pushb.v current_time
    pop.v.v self.started
    push.s "clock started"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
started:
    push.v self.frame
    pushi.e 10
    cmp.i.v le
    bt going
    pushb.v current_time
    push.v self.started
    sub.v.v
    pop.v.v self.elapsed
    push.v self.elapsed
    push.i 2000
    conv.i.v
    cmp.v.v lt
    bt going
    push.s "sprites "
    conv.s.v
    push.v self.count
    call.i string, 1
    add.v.v
    push.s " mode "
    conv.s.v
    add.v.v
    push.v self.mode
    call.i string, 1
    add.v.v
    push.s ": fps "
    conv.s.v
    add.v.v
    push.v self.frame
    pushi.e 10
    sub.i.v
    push.d 1000.0
    conv.d.v
    mul.v.v
    push.v self.elapsed
    div.v.v
    call.i string, 1
    add.v.v
    push.s " frames "
    conv.s.v
    add.v.v
    push.v self.frame
    pushi.e 10
    sub.i.v
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushb.v current_time
    pop.v.v self.reported
going:

.room rm_bench width=800 height=600 speed=1000000 colour=0x202020 showcolour=1
.instance obj_spawner 0 0
