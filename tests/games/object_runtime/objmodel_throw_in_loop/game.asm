; Exceptions thrown by the interpreter's own instructions inside a loop's
; try block, caught, and the loop going on: an unset variable in the "+"
; mode, in an object comparison and called as a function, on three of six
; passes; the loop's count, the catches and their messages.
.game name="objmodel_throw_in_loop" width=64 height=64 objectmodel=1

; Top-level code runs once at load: it only jumps over its function.
.script scr_lib
    b lib_end
; scr_say(label, value): label followed by string(value)
.func scr_say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    pushi.e 0
    conv.i.v
    pop.v.v local.i
    pushi.e 0
    conv.i.v
    pop.v.v local.count
    pushi.e 0
    conv.i.v
    pop.v.v local.caught
loop:
    push.i -1
    conv.i.v
    push.i @catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v local.i
    push.i 2
    cmp.i.v eq
    bf not2
    push.v self.nope
    push.i 1
    add.i.v mode=1
    pop.v.v local.sink
not2:
    push.v local.i
    push.i 3
    cmp.i.v eq
    bf not3
    push.v self.nope
    push.d 1
    cmp.d.v objlt
    pop.v.b local.sink
not3:
    push.v local.i
    push.i 5
    cmp.i.v eq
    bf not5
    call.i "@@This@@", 0
    push.v self.nope
    callv.v 0
    pop.v.v local.sink
not5:
    push.v local.count
    push.i 1
    add.i.v mode=1
    pop.v.v local.count
    call.i "@@try_unhook@@", 0
    popz.v
    b next
catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.caught
    push.i 1
    add.i.v mode=1
    pop.v.v local.caught
    push.s "message"
    conv.s.v
    push.v local.e
    push.v keyval.k
    push.s "caught: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
next:
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    push.v local.i
    push.i 6
    cmp.i.v lt
    bt loop
    push.v local.count
    push.s "passes completed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.caught
    push.s "passes caught "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
