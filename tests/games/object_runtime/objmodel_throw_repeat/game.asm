; The same throw sites caught pass after pass: each pass throws either from
; two script calls down, every frame on the way holding a string made in
; the pass under its call, or from the catching frame itself over such a
; string. Each landing gives up those strings once, whichever pass it is:
; the catch reads the pass's string again after the landing, and the last
; lines count the passes, the catches and what the catches read.
.game name="objmodel_throw_repeat" width=64 height=64 objectmodel=1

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
; throws "inner " + arg0 over string(arg0)
.func scr_inner args=1
    push.v arg.0
    call.i string, 1
    push.s "inner "
    conv.s.v
    push.v arg.0
    add.v.v mode=1
    call.i "@@throw@@", 1
    popz.v
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; string(arg0) + scr_inner(arg0)
.func scr_outer args=1
    push.v arg.0
    call.i string, 1
    push.v arg.0
    call.i scr_inner, 1
    add.v.v mode=1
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
    pop.v.v local.caught
    push.s ""
    conv.s.v
    pop.v.v local.read
loop:
    ; s = "s" + string(i): a string of this pass alone
    push.s "s"
    conv.s.v
    push.v local.i
    call.i string, 1
    add.v.v mode=1
    pop.v.v local.s
    push.i -1
    conv.i.v
    push.i @catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v local.i
    push.i 2
    mod.i.v
    push.i 0
    cmp.i.v eq
    bf here
    ; s + scr_outer(i): s lies under the call
    push.v local.s
    push.v local.i
    call.i scr_outer, 1
    add.v.v mode=1
    pop.v.v local.sink
    b done
here:
    ; s under a throw of "here " + i
    push.v local.s
    push.s "here "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    call.i "@@throw@@", 1
    popz.v
    popz.v
done:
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
    ; read = read + s + ":" + e + " "
    push.v local.read
    push.v local.s
    add.v.v mode=1
    push.s ":"
    conv.s.v
    add.v.v mode=1
    push.v local.e
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.read
    call.i "@@finish_catch@@", 0
    popz.v
next:
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    push.v local.i
    push.i 40
    cmp.i.v lt
    bt loop
    push.v local.i
    push.s "passes "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.caught
    push.s "caught "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.read
    push.s "read "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
