; Built-in calls from a loop over an array whose third element is a text
; that is no number: string_length takes every element, abs the first two,
; then refuses the text with a report naming abs (the built-in being run,
; not the one called just before it). Played with -noerrors, so no dialog
; is shown.
.game name="vm_builtin_arg_error" width=64 height=64

.include "../../lib/say.inc"

.object obj_main
.event step
    push.s "abc"
    conv.s.v
    pushi.e 2
    pop.v.v self.a[]
    push.d 9
    conv.d.v
    pushi.e 1
    pop.v.v self.a[]
    push.d -4
    conv.d.v
    pushi.e 0
    pop.v.v self.a[]
    pushi.e 0
    pop.v.i local.i
loop:
    push.v local.i
    conv.v.i
    push.v self.a[]
    call.i string_length, 1
    popz.v
    push.v local.i
    conv.v.i
    push.v self.a[]
    call.i abs, 1
    push.s "abs "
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
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
