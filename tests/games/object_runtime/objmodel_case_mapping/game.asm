; toUpperCase and toLowerCase map each code point by its simple (one code
; point to one) case mapping: dotted and dotless i, a titlecase digraph,
; the three sigmas, a ligature and letters whose only uppercase is longer
; than one code point (both kept), letters that change byte length (the
; Kelvin sign becomes a one-byte k), a letter beyond U+FFFF, a combining
; mark with an uppercase, the micro sign. Results are printed as UTF-16
; code units so that every code point shows.
.game name="objmodel_case_mapping" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; the UTF-16 units of arg0 in hexadecimal, with its byte-independent length
.func fn_units args=1
.local i s
    push.s ""
    conv.s.v
    pop.v.v local.s
    push.d 0
    conv.d.v
    pop.v.v local.i
units_loop:
    push.v local.i
    push.v arg.0
    push.v objval.length
    cmp.v.v objlt
    bf units_done
    push.v local.s
    push.d 16
    conv.d.v
    push.s "toString"
    conv.s.v
    push.v local.i
    push.s "charCodeAt"
    conv.s.v
    push.v arg.0
    call.i scr_m1, 3
    call.i scr_m1, 3
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b units_loop
units_done:
    push.v local.s
    ret.v
; prints "arg0: upper <units>| lower <units>" for the text arg1
.func fn_case args=2
    push.v arg.0
    push.s ": upper "
    conv.s.v
    add.v.v mode=1
    push.s "toUpperCase"
    conv.s.v
    push.v arg.1
    call.i scr_m0, 2
    call.i fn_units, 1
    add.v.v mode=1
    push.s "| lower "
    conv.s.v
    add.v.v mode=1
    push.s "toLowerCase"
    conv.s.v
    push.v arg.1
    call.i scr_m0, 2
    call.i fn_units, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; prints "arg0: lower <units>" for the text arg1
.func fn_lower_only args=2
    push.v arg.0
    push.s ": lower "
    conv.s.v
    add.v.v mode=1
    push.s "toLowerCase"
    conv.s.v
    push.v arg.1
    call.i scr_m0, 2
    call.i fn_units, 1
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
    push.s "\u0130x"
    conv.s.v
    push.s "capital I with dot, x"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "\u0131X"
    conv.s.v
    push.s "dotless i, X"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "\u01C5"
    conv.s.v
    push.s "titlecase DZ with caron"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "\u03A3\u03C3\u03C2"
    conv.s.v
    push.s "the three sigmas"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "\uFB01"
    conv.s.v
    push.s "fi ligature"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "\u0149\u01F0"
    conv.s.v
    push.s "n and j whose uppercase takes two code points"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "\u1E9E\u00DF"
    conv.s.v
    push.s "capital and small sharp s, lowered"
    conv.s.v
    call.i fn_lower_only, 2
    popz.v
    push.s "\u00FF\u00B5"
    conv.s.v
    push.s "y with diaeresis, micro sign"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "\u2126\u212Ak"
    conv.s.v
    push.s "ohm and kelvin signs, k"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "a\u0345\u1FB3"
    conv.s.v
    push.s "ypogegrammeni, alpha with it"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "\xF0\x90\x90\x80\xF0\x90\x90\xA8"
    conv.s.v
    push.s "Deseret long I both cases"
    conv.s.v
    call.i fn_case, 2
    popz.v
    push.s "kelvin signs lowered, byte length "
    conv.s.v
    push.s "toLowerCase"
    conv.s.v
    push.s "\u212A\u212A\u212A"
    conv.s.v
    call.i scr_m0, 2
    pop.v.v self.t
    push.v self.t
    call.i string_byte_length, 1
    add.v.v mode=1
    push.s ", length "
    conv.s.v
    add.v.v mode=1
    push.v self.t
    push.v objval.length
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
