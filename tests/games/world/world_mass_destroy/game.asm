; Mass destruction with the collision tree in use: 300 of 400 instances are
; destroyed in one step, so the removal pass drops the tree and builds it
; again once. Afterwards the queries and the collision-event pass see the
; 100 survivors and nothing where the destroyed ones were; an instance that
; was deactivated across the pass is found again once activated.
.game name="world_mass_destroy" width=320 height=240
.options colltree=1

.sprite spr_blk fill=0xFFFFFFFF width=8 height=8

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.object obj_doomed sprite=spr_blk
.object obj_keep sprite=spr_blk
.object obj_sleeper sprite=spr_blk
.object obj_probe sprite=spr_blk
.event collision obj_keep
    push.v other.y
    push.s "probe meets keep at y "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event collision obj_doomed
    push.v other.y
    push.s "probe meets a destroyed one at y "
    conv.s.v
    call.i scr_say, 2
    popz.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    pushi.e 0
    conv.i.v
    pop.v.v self.n
    pushi.e 0
    conv.i.v
    pop.v.v self.r
rows:
    push.v self.r
    pushi.e 20
    cmp.i.v lt
    bf rows_end
    pushi.e 0
    conv.i.v
    pop.v.v self.c
cols:
    push.v self.c
    pushi.e 20
    cmp.i.v lt
    bf cols_end
    ; the first 300 are doomed
    push.v self.n
    pushi.e 300
    cmp.i.v lt
    bf keep
    push.i obj_doomed
    conv.i.v
    pop.v.v self.obj
    b place
keep:
    push.i obj_keep
    conv.i.v
    pop.v.v self.obj
place:
    push.v self.obj
    push.v self.r
    pushi.e 10
    mul.i.v
    push.v self.c
    pushi.e 10
    mul.i.v
    call.i instance_create, 3
    popz.v
    push.v self.n
    pushi.e 1
    add.i.v
    pop.v.v self.n
    push.v self.c
    pushi.e 1
    add.i.v
    pop.v.v self.c
    b cols
cols_end:
    push.v self.r
    pushi.e 1
    add.i.v
    pop.v.v self.r
    b rows
rows_end:
    push.i obj_sleeper
    conv.i.v
    push.i 10
    conv.i.v
    push.i 300
    conv.i.v
    call.i instance_create, 3
    popz.v
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 1
    cmp.i.v eq
    bf not1
    push.i obj_sleeper
    conv.i.v
    call.i instance_deactivate_object, 1
    popz.v
    push.i obj_doomed
    conv.i.v
    call.i instance_destroy, 1
    popz.v
not1:
    push.v self.t
    pushi.e 2
    cmp.i.v eq
    bf not2
    push.i obj_doomed
    conv.i.v
    call.i instance_number, 1
    push.s "doomed left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_keep
    conv.i.v
    call.i instance_number, 1
    push.s "kept "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    push.i -3
    conv.i.v
    push.i 52
    conv.i.v
    push.i 52
    conv.i.v
    call.i collision_point, 5
    push.s "at a destroyed place "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    push.i obj_keep
    conv.i.v
    push.i 152
    conv.i.v
    push.i 52
    conv.i.v
    call.i collision_point, 5
    push.s "a kept one at the place of the 306th "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    push.i -3
    conv.i.v
    push.i 145
    conv.i.v
    push.i 199
    conv.i.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    call.i collision_rectangle, 7
    push.s "rectangle over the destroyed rows "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    push.i obj_keep
    conv.i.v
    push.i 199
    conv.i.v
    push.i 199
    conv.i.v
    push.i 150
    conv.i.v
    push.i 0
    conv.i.v
    call.i collision_rectangle, 7
    push.s "rectangle over the kept rows "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_sleeper
    conv.i.v
    call.i instance_activate_object, 1
    popz.v
    push.i obj_probe
    conv.i.v
    push.i 52
    conv.i.v
    push.i 52
    conv.i.v
    call.i instance_create, 3
    popz.v
    push.i obj_probe
    conv.i.v
    push.i 152
    conv.i.v
    push.i 52
    conv.i.v
    call.i instance_create, 3
    popz.v
not2:
    push.v self.t
    pushi.e 3
    cmp.i.v eq
    bf not3
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    push.i obj_sleeper
    conv.i.v
    push.i 12
    conv.i.v
    push.i 302
    conv.i.v
    call.i collision_point, 5
    push.s "sleeper at its place "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not3:

.room rm_main width=320 height=240 speed=30
.instance obj_ctrl 300 200
