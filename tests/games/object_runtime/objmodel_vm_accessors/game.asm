; Named property access of an object-model game through the object
; selector: an object literal's getter and setter run with the object as
; this, a missing property reads as undefined, delete answers through the
; object (through a variable never set it throws), and an instance's
; built-in variables are accessor properties (x through the key form
; reaches the instance's position).
.game name="objmodel_vm_accessors" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; get p() { return this.v * 2 }
.func scr_get_p args=0
    call.i "@@This@@", 0
    push.v objval.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    ret.v
; set p(n) { this.v = n + 1 }
.func scr_set_p args=1
    push.v arg.0
    push.d 1
    conv.d.v
    add.v.v
    call.i "@@This@@", 0
    pop.v.v objval.v
    pushi.e 0
    conv.i.v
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
    ; o = {v: 1, p: {get: scr_get_p, set: scr_set_p}}
    push.i scr_get_p
    conv.i.v
    call.i scr_ref, 1
    push.i scr_set_p
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "p"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v self.o
    ; o.p reads through the getter
    push.v self.o
    push.v objval.p
    push.s "o.p="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o.p = 10 runs the setter: o.v becomes 11, o.p 22
    push.d 10
    conv.d.v
    push.v self.o
    pop.v.v objval.p
    push.v self.o
    push.v objval.v
    push.s "after o.p = 10: o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o
    push.v objval.p
    push.s "o.p="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a missing property reads as undefined
    push.v self.o
    push.v objval.missing
    push.s "o.missing="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; delete o.v answers true, then o.v is undefined and o.p NaN
    push.v self.o
    pop.v.del objval.v
    push.s "delete o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o
    push.v objval.p
    push.s "o.p="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; delete of a property of a variable never set throws a ReferenceError
    push.i -1
    conv.i.v
    push.i @catch_delete
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v local.never_set
    pop.v.del objval.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after_delete
catch_delete:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "delete never_set.v: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after_delete:
    ; the instance's x is an accessor: self["x"] = 12 moves the instance
    push.d 12
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.v self.x
    push.s "x="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "x"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    push.s "self[x]="
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 3 4
