; PASSES caught throws in a loop, each thrown two script calls down
; (CALLED 1) or in the catching frame itself (CALLED 0). run.sh fills in
; both words.
.game name="throws" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.func scr_inner args=1
    push.v arg.0
    call.i "@@throw@@", 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
.func scr_outer args=1
    push.v arg.0
    call.i scr_inner, 1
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
    pop.v.v local.caught
    push.v local.i
    push.i PASSES
    cmp.i.v lt
    bf done
loop:
    push.i -1
    conv.i.v
    push.i @catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i CALLED
    conv.i.v
    push.i 1
    cmp.i.v eq
    bf here
    push.v local.i
    call.i scr_outer, 1
    popz.v
here:
    push.v local.i
    call.i "@@throw@@", 1
    popz.v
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
    call.i "@@finish_catch@@", 0
    popz.v
next:
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    push.v local.i
    push.i PASSES
    cmp.i.v lt
    bt loop
done:
    push.v local.caught
    call.i string, 1
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
