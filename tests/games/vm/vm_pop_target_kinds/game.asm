; One write site of w through a selector taken from the stack, run from a
; loop that hands it an object index (every instance of it is written), an
; instance id (that one only), self, and then all, which a write may not
; name: the store reports the selector and the variable, ending the game.
; Played with -noerrors, so no dialog is shown.
.game name="vm_pop_target_kinds" width=64 height=48

.include "../../lib/say.inc"

; scr_show_w(): prints w of both holders and of obj_main
.script scr_show_w args=0
    push.s "w: "
    conv.s.v
    push.v 100001.w
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v 100002.w
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v 100003.w
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_holder
.event create
    push.d 0
    pop.v.d self.w

.object obj_main
.event create
    push.d 0
    pop.v.d self.w
    push.i obj_holder
    conv.i.v
    pushi.e 0
    pop.v.v self.sel[]
    push.i 100002
    conv.i.v
    pushi.e 1
    pop.v.v self.sel[]
    push.i -1
    conv.i.v
    pushi.e 2
    pop.v.v self.sel[]
    push.i -3
    conv.i.v
    pushi.e 3
    pop.v.v self.sel[]
    pushi.e 0
    pop.v.i local.i
pass:
    push.v local.i
    push.d 1
    add.d.v
    push.v local.i
    conv.v.i
    push.v self.sel[]
    conv.v.i
    pop.v.v stack.w
    call.i scr_show_w, 0
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 4
    cmp.i.v lt
    bt pass
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=48
.instance obj_holder 0 0 id=100001
.instance obj_holder 0 0 id=100002
.instance obj_main 0 0 id=100003
