; Dates of an object-model game: dates built from UTC components (months
; carrying into years, two-digit years), Date.UTC and Date.parse with an
; offset, the ISO text read back, the clipped range, and the methods that
; are not provided.
.game name="objmodel_lib_date" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; the Date constructor
.func scr_date_ctor args=0
    push.s "Date"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    ret.v
; new Date(arg0, arg1, arg2, arg3, arg4)
.func scr_new5 args=5
    push.v arg.4
    push.v arg.3
    push.v arg.2
    push.v arg.1
    push.v arg.0
    call.i scr_date_ctor, 0
    call.i "@@new@@", 6
    ret.v
; new Date(arg0)
.func scr_new1 args=1
    push.v arg.0
    call.i scr_date_ctor, 0
    call.i "@@new@@", 2
    ret.v
; arg0.toISOString()
.func scr_iso args=1
    push.v arg.0
    push.s "toISOString"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    callv.v 0
    ret.v
; Date[arg0](arg1, arg2): a function of the constructor with two arguments
.func scr_static2 args=3
    push.v arg.2
    push.v arg.1
    call.i scr_date_ctor, 0
    push.v arg.0
    call.i scr_date_ctor, 0
    push.v keyval.k
    callv.v 2
    ret.v
; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
    ; new Date(2019, 0, 29, 12, 30).toISOString()
    push.d 30
    conv.d.v
    push.d 12
    conv.d.v
    push.d 29
    conv.d.v
    push.d 0
    conv.d.v
    push.d 2019
    conv.d.v
    call.i scr_new5, 5
    pop.v.v self.d
    push.v self.d
    call.i scr_iso, 1
    push.s "new Date(2019, 0, 29, 12, 30)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; months past December and before January carry into the year; 99 is 1999
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    push.d 1
    conv.d.v
    push.d 12
    conv.d.v
    push.d 2019
    conv.d.v
    call.i scr_new5, 5
    call.i scr_iso, 1
    push.s "month 12 of 2019="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    push.d 1
    conv.d.v
    push.d -1
    conv.d.v
    push.d 2019
    conv.d.v
    call.i scr_new5, 5
    call.i scr_iso, 1
    push.s "month -1 of 2019="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    push.d 29
    conv.d.v
    push.d 1
    conv.d.v
    push.d 99
    conv.d.v
    call.i scr_new5, 5
    call.i scr_iso, 1
    push.s "29 February of 99="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; Date.UTC(2000, 0) and a date from that time value
    push.d 0
    conv.d.v
    push.d 2000
    conv.d.v
    push.s "UTC"
    conv.s.v
    call.i scr_static2, 3
    pop.v.v self.t
    push.v self.t
    push.s "Date.UTC(2000, 0)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.t
    call.i scr_new1, 1
    call.i scr_iso, 1
    push.s "new Date(Date.UTC(2000, 0))="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; Date.parse with an offset east of UTC, and a text that matches to the month
    push.d 0
    conv.d.v
    push.s "2019-01-29T12:00:00.250+01:00"
    conv.s.v
    push.s "parse"
    conv.s.v
    call.i scr_static2, 3
    call.i scr_new1, 1
    call.i scr_iso, 1
    push.s "parse +01:00="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.s "2019-05"
    conv.s.v
    push.s "parse"
    conv.s.v
    call.i scr_static2, 3
    call.i scr_new1, 1
    call.i scr_iso, 1
    push.s "parse 2019-05="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Date("2020-02-29T23:59:59.999Z") read back through its own text
    push.s "2020-02-29T23:59:59.999Z"
    conv.s.v
    call.i scr_new1, 1
    call.i scr_iso, 1
    pop.v.v self.text
    push.d 0
    conv.d.v
    push.v self.text
    push.s "parse"
    conv.s.v
    call.i scr_static2, 3
    call.i scr_new1, 1
    call.i scr_iso, 1
    push.s "round trip="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the last day a Date can hold
    push.d 8.64e15
    conv.d.v
    call.i scr_new1, 1
    call.i scr_iso, 1
    push.s "new Date(8.64e15)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; Date.now() is after 2017
    push.s "now"
    conv.s.v
    call.i scr_date_ctor, 0
    push.v keyval.k
    pop.v.v self.now_fn
    call.i scr_date_ctor, 0
    push.v self.now_fn
    callv.v 0
    push.d 1.5e12
    conv.d.v
    cmp.v.v objge
    conv.b.v
    push.s "now after 2017="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; try { new Date(1e300).toISOString() } catch (e) { e.name }
    push.i -1
    conv.i.v
    push.i @catch1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.d 1e300
    conv.d.v
    call.i scr_new1, 1
    call.i scr_iso, 1
    push.s "not reached: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after1
catch1:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "new Date(1e300).toISOString() threw "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after1:
    ; try { d.getTime() } catch (e) { e }
    push.i -1
    conv.i.v
    push.i @catch2
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v self.d
    push.s "getTime"
    conv.s.v
    push.v self.d
    push.v keyval.k
    callv.v 0
    push.s "not reached: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after2
catch2:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "getTime threw "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after2:
    push.s "done"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
