; The random move of the actions and the built-in move_random, where no
; place in the room is free: each leaves the instance where it was, and how
; many draws it took from the seeded generator shows how often it tried
; (two draws a try; choose with two values takes one draw). The action
; tries 99 times, the built-in 100. With a fractional snap the action snaps
; in whole numbers: the cell count times the snap taken as an integer.
.game name="action_move_random_tries" width=64 height=64

; say(text, value): prints text followed by string(value)
.script say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; burn(n): takes n draws from the generator
.script burn args=1
    pushi.e 0
    pop.v.i self.i
burn_loop:
    push.v self.i
    push.v arg.0
    cmp.v.v lt
    bf burn_done
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i choose, 2
    popz.v
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b burn_loop
burn_done:
    pushi.e 0
    conv.i.v
    ret.v

; after(n): reseeds with 42, takes n draws and answers the next random(1)
.script after args=1
    pushi.e 42
    conv.i.v
    call.i random_set_seed, 1
    popz.v
    push.v arg.0
    call.i burn, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i random, 1
    ret.v

; report(label): prints label, the place and how many draws the move took
.script report args=1
    pushi.e 1
    conv.i.v
    call.i random, 1
    pop.v.v self.r
    push.v self.x
    call.i string, 1
    push.s ","
    conv.s.v
    add.v.v
    push.v self.y
    call.i string, 1
    add.v.v
    push.v arg.0
    call.i say, 2
    popz.v
    pushi.e 198
    conv.i.v
    call.i after, 1
    push.v self.r
    cmp.v.v eq
    conv.b.v
    push.s "  198 draws: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 200
    conv.i.v
    call.i after, 1
    push.v self.r
    cmp.v.v eq
    conv.b.v
    push.s "  200 draws: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.sprite spr_wall fill=0xFF0000FF width=64 height=64
.sprite spr_mover fill=0xFFFF0000 width=8 height=8

.object obj_wall sprite=spr_wall solid=1

.object obj_mover sprite=spr_mover
.event create
    pushi.e 42
    conv.i.v
    call.i random_set_seed, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_move_random, 2
    popz.v
    push.s "action_move_random stays at "
    conv.s.v
    call.i report, 1
    popz.v
    pushi.e 42
    conv.i.v
    call.i random_set_seed, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i move_random, 2
    popz.v
    push.s "move_random stays at "
    conv.s.v
    call.i report, 1
    popz.v
    ; Without the wall every first try lands: snapping 2.5 gives even places.
    pushi.e obj_wall
    conv.i.v
    call.i instance_destroy, 1
    popz.v
    pushi.e 7
    conv.i.v
    call.i random_set_seed, 1
    popz.v
    pushi.e 0
    pop.v.i self.k
snap_loop:
    push.v self.k
    pushi.e 6
    cmp.i.v lt
    bf snap_done
    pushi.e 0
    conv.i.v
    push.d 2.5
    conv.d.v
    call.i action_move_random, 2
    popz.v
    push.v self.x
    push.s "snap 2.5 x: "
    conv.s.v
    call.i say, 2
    popz.v
    push.v self.k
    pushi.e 1
    add.i.v
    pop.v.v self.k
    b snap_loop
snap_done:
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_wall 0 0
.instance obj_mover 20 20
