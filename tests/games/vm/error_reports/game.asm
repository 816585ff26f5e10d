; Runtime error reports name where they happened: room creation code, an
; object's event with its action number, and a time line moment. The
; non-fatal ones (sqrt of a negative number) let the game go on; reading a
; global that was never assigned is fatal and ends the process with -1.
; Played with -noerrors, so no dialog is shown.
.game name="error_reports" width=64 height=64

.script scr_sqrt_of_minus_one args=0
    push.d -1
    conv.d.v
    call.i sqrt, 1
    ret.v

.timeline tl_moments
.moment 0
    call.i scr_sqrt_of_minus_one, 0
    popz.v

.object obj_x
.event create
    call.i scr_sqrt_of_minus_one, 0
    popz.v
    pushi.e tl_moments
    pop.v.i self.timeline_index
    pushi.e 1
    pop.v.i self.timeline_running
.event step
    push.s "error_occurred is "
    conv.s.v
    push.v builtin.error_occurred
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushg.v never_set
    call.i show_debug_message, 1
    popz.v
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_a width=64 height=64
.roomcode
    call.i scr_sqrt_of_minus_one, 0
    popz.v
.instance obj_x 0 0
