; The game's first two instance variables next to the internal slots of
; script objects: naming them on a function or an Arguments object must
; not reach the function's prototype or the arguments' element store.
.game name="objmodel_internal_slots" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
    ; never runs: its uses come first in the file, so these two names get
    ; the game's first two instance slots
    push.v self.first
    pop.v.v self.second
; a constructor: this.first = arg0
.func scr_point args=1
    push.v arg.0
    push.s "first"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.s "ignored"
    conv.s.v
    ret.v

; arguments.second = "set"; returns arguments[0] + arguments.second
.func scr_args args=0 flags=1
    push.s "set"
    conv.s.v
    push.s "second"
    conv.s.v
    push.v local.arguments
    pop.v.v keyval.k
    push.s "0"
    conv.s.v
    push.v local.arguments
    push.v keyval.k
    push.s "second"
    conv.s.v
    push.v local.arguments
    push.v keyval.k
    add.v.v mode=1
    ret.v

; the function value of script index arg0
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v

; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
    ; the first two instance variables of the game
    push.d 1
    conv.d.v
    pop.v.v self.first
    push.d 2
    conv.d.v
    pop.v.v self.second
    ; f = point; f.first = 10; f.second = 20
    push.i scr_point
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f
    push.d 10
    conv.d.v
    push.s "first"
    conv.s.v
    push.v local.f
    pop.v.v keyval.k
    push.d 20
    conv.d.v
    push.s "second"
    conv.s.v
    push.v local.f
    pop.v.v keyval.k
    ; p = new f(7): still an instance of f
    push.d 7
    conv.d.v
    push.v local.f
    call.i "@@new@@", 2
    pop.v.v local.p
    push.v local.p
    push.v local.f
    call.i "@@instanceof@@", 2
    push.s "p instanceof point="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "first"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.s "p.first="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "second"
    conv.s.v
    push.v local.f
    push.v keyval.k
    push.s "f.second="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; args("a"): arguments.second beside the elements
    push.i scr_args
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.g
    push.s "a"
    conv.s.v
    call.i "@@This@@", 0
    push.v local.g
    callv.v 1
    push.s "args(a)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the instance's own variables are untouched
    push.v self.second
    push.v self.first
    push.s "self.first="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "self.second="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
