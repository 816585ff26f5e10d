; The settings a game changes for the rest of its run: the math epsilon,
; the ds comparison precision, the date time zone and the timing method of
; the frames. Each run starts with them at their values of process start;
; the game prints them, changes them all and ends, so a second run in the
; same process (a relaunch) shows whether they were put back.
.game name="run_settings_fresh" width=64 height=64

.include "../../lib/say.inc"

.script scr_report args=0
    ; the epsilon in units of 0.00001
    call.i math_get_epsilon, 0
    push.d 100000.0
    conv.d.v
    mul.v.v
    call.i round, 1
    push.s "epsilon x 100000: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i date_get_timezone, 0
    push.s "timezone: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; 1.0000001 lies within a precision of 0.001 of 1, not within 1e-8
    push.d 1.0000001
    conv.d.v
    push.v self.list
    call.i ds_list_find_index, 2
    push.s "1.0000001 found at: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i display_get_timing_method, 0
    push.s "timing method: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_settings
.event create
    call.i ds_list_create, 0
    pop.v.v self.list
    push.d 1.0
    conv.d.v
    push.v self.list
    call.i ds_list_add, 2
    popz.v
    call.i scr_report, 0
    popz.v
    push.d 0.01
    conv.d.v
    call.i math_set_epsilon, 1
    popz.v
    push.d 1.0
    conv.d.v
    call.i date_set_timezone, 1
    popz.v
    push.d 0.001
    conv.d.v
    call.i ds_set_precision, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i display_set_timing_method, 1
    popz.v
    push.s "changed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i scr_report, 0
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_settings width=64 height=64 speed=30
.instance obj_settings 0 0
