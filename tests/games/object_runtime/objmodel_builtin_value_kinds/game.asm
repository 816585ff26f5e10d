; Values of every kind an object-model game holds (undefined, int64, a
; real, a text, an array of the language, an Array, an object, a function,
; null, a bool) handed to the kind tests through one call site each, run
; from a loop over a ds list that holds them; then each taken back out of
; the list by one read site: the same kind, and the function still calls.
.game name="objmodel_builtin_value_kinds" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; x => x * 2
.func scr_twice args=1
    push.v arg.0
    push.d 2
    conv.d.v
    mul.v.v mode=1
    ret.v
lib_end:

.object obj_main
.event create
    call.i ds_list_create, 0
    pop.v.v self.l
    push.d 0
    conv.d.v
    call.i "@@delete@@", 1
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.l 5
    conv.l.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 2.5
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "t"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 7
    conv.d.v
    push.d 6
    conv.d.v
    call.i "@@NewPWLArray@@", 2
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.i scr_twice
    conv.i.v
    call.i scr_ref, 1
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    call.i "@@Null@@", 0
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.b 1
    conv.b.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "bool"
    conv.s.v
    push.s "null"
    conv.s.v
    push.s "function"
    conv.s.v
    push.s "object"
    conv.s.v
    push.s "Array"
    conv.s.v
    push.s "language array"
    conv.s.v
    push.s "text"
    conv.s.v
    push.s "real"
    conv.s.v
    push.s "int64"
    conv.s.v
    push.s "undefined"
    conv.s.v
    call.i "@@NewArray@@", 10
    pop.v.v self.names
    push.d 0
    conv.d.v
    pop.v.v self.i
loop:
    push.v self.i
    push.v self.l
    call.i ds_list_find_value, 2
    pop.v.v self.v
    push.v self.i
    push.v self.names
    call.i scr_get, 2
    push.s ":"
    conv.s.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v self.v
    call.i typeof, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v self.v
    call.i is_undefined, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v self.v
    call.i is_real, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v self.v
    call.i is_string, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v self.v
    call.i is_array, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v self.v
    call.i is_int64, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v self.v
    call.i is_bool, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v self.v
    call.i is_ptr, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.v self.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.i
    push.v self.i
    push.v self.l
    call.i ds_list_size, 1
    cmp.v.v objlt
    bt loop
    push.d 21
    conv.d.v
    call.i "@@GlobalScope@@", 0
    push.d 7
    conv.d.v
    push.v self.l
    call.i ds_list_find_value, 2
    callv.v 1
    push.s "the function from the list, called with 21: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6
    conv.d.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.v objval.a
    push.s "the object's a: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.v objval.length
    push.s "the Array's length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.v self.l
    call.i ds_list_find_value, 2
    call.i array_length_1d, 1
    push.s "the language array's length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.l
    call.i ds_list_destroy, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
