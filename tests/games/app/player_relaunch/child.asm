; The game player_relaunch launches: tells how it was started, then its
; code is stopped by a fatal runtime error three frames deep, holding counted
; things everywhere: values, strings, arrays and objects on its stack, in its
; callers' frames and locals, under a with-block over every instance (three
; of them: an array record). The game ends and the parent goes on; under the
; sanitizer build the process then ends without a leak report.
.game name="player_child" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): it only jumps over the
; functions it defines.
.script scr_lib
    b lib_end

; say(text, value): prints text followed by string(value). The line goes
; through a local: the locals objects kept for later calls must not outlive
; the game that made them.
.func say args=2
.local line
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    pop.v.v local.line
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; inner(text, list, object): inside a with over every instance (three of
; them: an array record), with more on its stack, divides by zero.
.func inner args=3
.local kept
    push.s "a string kept in a local of the innermost frame"
    conv.s.v
    pop.v.v local.kept
    push.s "a string handle under the with"
    pushi.e all
    pushenv inner_end
inner_start:
    push.v arg.0
    push.v arg.1
    push.v arg.2
    push.s "a string handle above"
    push.s "a string value"
    conv.s.v
    push.s "in the with: "
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 1
    pushi.e 0
    div.i.i
    popz.i
    popz.v
    popz.s
    popz.v
    popz.v
    popz.v
inner_end:
    popenv inner_start
    popz.s
    push.d 0.0
    conv.d.v
    ret.v

; middle(text, list, object): keeps an array in a local, leaves a string
; and an object on its stack and passes everything on.
.func middle args=3
.local held
    push.s "held"
    conv.s.v
    pushi.e 3
    conv.i.v
    call.i array_create, 2
    pop.v.v local.held
    push.s "a string value in the middle frame"
    conv.s.v
    call.i "@@NewObject@@", 0
    push.v arg.2
    push.v arg.1
    push.v arg.0
    call.i inner, 3
    popz.v
    popz.v
    popz.v
    push.d 0.0
    conv.d.v
    ret.v

lib_end:

.object obj_dummy
.object obj_run
.event step
    push.s "the child's code runs"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.s "a string handle in the event"
    push.s "a string value in the event"
    conv.s.v
    call.i "@@NewObject@@", 0
    call.i "@@NewObject@@", 0
    push.s "an element"
    conv.s.v
    pushi.e 2
    conv.i.v
    call.i array_create, 2
    push.s "an argument"
    conv.s.v
    call.i middle, 3
    popz.v
    popz.v
    popz.v
    popz.s
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.object obj_child
.event create
    call.i kxg_player_restarted, 0
    push.s "child restarted: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i parameter_count, 0
    push.s "child parameters: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i parameter_string, 1
    push.s "child word 0: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 2
    conv.i.v
    call.i parameter_string, 1
    push.s "child word 2: "
    conv.s.v
    call.i say, 2
    popz.v

.room rm_child width=64 height=64 speed=30
.instance obj_child 0 0
.instance obj_dummy 8 0
.instance obj_run 16 0
