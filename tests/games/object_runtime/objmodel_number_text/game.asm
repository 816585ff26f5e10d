; The number text of the object model: shortest round-trip digits, laid out
; plainly unless the decimal point lies below -5 or past 20 + the digit
; count (so 1.5e21 is written out in full and 1e21 is "1e+21"). The same
; text comes from every conversion: the "+" of strings, String(x),
; x.toString() and join.
.game name="objmodel_number_text" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): it only jumps over the
; functions it defines.
.script scr_lib
    b lib_end
; global[arg0]
.func scr_g args=1
    push.v arg.0
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    ret.v
; arg0[arg1]() with arg0 as this
.func scr_m0 args=2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 0
    ret.v
; "label: +" + x + " String " + String(x) + " toString " + x.toString() + " join " + [x].join()
.func scr_row args=2
    push.v arg.0
    push.s ": + "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    push.s " | String "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i "@@This@@", 0
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    callv.v 1
    add.v.v mode=1
    push.s " | toString "
    conv.s.v
    add.v.v mode=1
    push.s "toString"
    conv.s.v
    push.v arg.1
    call.i scr_m0, 2
    add.v.v mode=1
    push.s " | join "
    conv.s.v
    add.v.v mode=1
    push.s "join"
    conv.s.v
    push.v arg.1
    call.i "@@NewArray@@", 1
    call.i scr_m0, 2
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
    push.d 0.1
    conv.d.v
    push.s "0.1"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 100
    conv.d.v
    push.s "100"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 123.456
    conv.d.v
    push.s "123.456"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d -2
    conv.d.v
    push.s "-2"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.s "0.5"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1e21
    conv.d.v
    push.s "1e21"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1.5e21
    conv.d.v
    push.s "1.5e21"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1.23e22
    conv.d.v
    push.s "1.23e22"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1e-6
    conv.d.v
    push.s "1e-6"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1.25e-7
    conv.d.v
    push.s "1.25e-7"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 5e-324
    conv.d.v
    push.s "5e-324"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1.7976931348623157e308
    conv.d.v
    push.s "max"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 9007199254740992
    conv.d.v
    push.s "2^53"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1.2345678901234567e36
    conv.d.v
    push.s "1.2345678901234567e36"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1.2345678901234567e37
    conv.d.v
    push.s "1.2345678901234567e37"
    conv.s.v
    call.i scr_row, 2
    popz.v
    push.d 1e300
    conv.d.v
    push.s "1e300"
    conv.s.v
    call.i scr_row, 2
    popz.v
    ; minus zero: 0 * -1
    push.d 0
    conv.d.v
    push.d -1
    conv.d.v
    mul.v.v mode=2
    push.s "-0"
    conv.s.v
    call.i scr_row, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
