; One read site and one write site of o.v (a local pushed, then the object
; selector) run again and again while o changes under them: an own data
; property, then not writable, then deleted (the prototype's found), then
; shadowed by a new own one, then an accessor, then frozen. Every step
; prints what the read site gave and what o.v reads after the write.
.game name="objmodel_objval_site_changes" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; get v() { return this.w * 2 }
.func scr_get_v args=0
    call.i "@@This@@", 0
    push.v objval.w
    push.d 2
    conv.d.v
    mul.v.v mode=1
    ret.v
; set v(n) { this.w = n }
.func scr_set_v args=1
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.w
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local proto Obj o i r desc
    ; proto = {v: 1000}; o = Object.create(proto); o.v = 1
    push.d 1000
    conv.d.v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.proto
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    pop.v.v local.Obj
    push.v local.proto
    push.s "create"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    pop.v.v local.o
    push.d 1
    conv.d.v
    push.v local.o
    pop.v.v objval.v
    push.d 0
    conv.d.v
    pop.v.v local.i
step:
    ; r = o.v; o.v = r + 10
    push.v local.o
    push.v objval.v
    pop.v.v local.r
    push.v local.r
    push.d 10
    conv.d.v
    add.v.v mode=1
    push.v local.o
    pop.v.v objval.v
    push.v local.r
    push.s "read "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.v objval.v
    push.s "  then o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bt make_read_only
    push.v local.i
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bt delete_own
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v objeq
    bt make_accessor
    push.v local.i
    push.d 4
    conv.d.v
    cmp.v.v objeq
    bt freeze
    b next
make_read_only:
    ; Object.defineProperty(o, "v", {value: o.v, writable: false, configurable: true})
    push.b 1
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.b 0
    conv.b.v
    push.s "writable"
    conv.s.v
    push.v local.o
    push.v objval.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 6
    push.s "v"
    conv.s.v
    push.v local.o
    push.s "defineProperty"
    conv.s.v
    push.v local.Obj
    call.i scr_m3, 5
    popz.v
    push.s "o.v made read-only"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b next
delete_own:
    ; delete o.v: the prototype's v shows through
    push.v local.o
    pop.v.del objval.v
    push.s "delete o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    b next
make_accessor:
    ; o.w = 5; Object.defineProperty(o, "v", {get: scr_get_v, set: scr_set_v})
    push.d 5
    conv.d.v
    push.v local.o
    pop.v.v objval.w
    push.i scr_set_v
    conv.i.v
    call.i scr_ref, 1
    push.s "set"
    conv.s.v
    push.i scr_get_v
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "v"
    conv.s.v
    push.v local.o
    push.s "defineProperty"
    conv.s.v
    push.v local.Obj
    call.i scr_m3, 5
    popz.v
    push.s "o.v made an accessor"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b next
freeze:
    push.v local.o
    push.s "freeze"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    popz.v
    push.s "o frozen"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.d 6
    conv.d.v
    cmp.v.v objlt
    bt step
    push.v local.proto
    push.v objval.v
    push.s "proto.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
