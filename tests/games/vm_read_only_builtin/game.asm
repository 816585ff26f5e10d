; Built-in variables of self written in a loop through the value-last pop
; (x, then the read-only id): the write to id reports its fatal error.
; Played with -noerrors, so no dialog is shown.
.game name="vm_read_only_builtin" width=64 height=64

.include "../lib/say.inc"

.object obj_main
.event step
    pushi.e 0
    pop.v.i local.i
loop:
    push.v local.i
    pop.v.v self.x
    push.v self.x
    push.s "x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 3
    cmp.i.v lt
    bt loop
    push.v local.i
    pop.v.v self.id
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
