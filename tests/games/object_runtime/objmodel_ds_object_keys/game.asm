; ds maps and lists handed script objects and arrays of the script
; language as keys and searched values, from one call site per built-in
; in a loop: an object never equals anything, itself included, so each add
; with it makes a new entry that no find, exists or delete reaches, and a
; list search for it finds nothing; an array matches only an entry keyed by
; the same array (a second variable sharing it too), never one with equal
; contents; a text key beside them behaves as always.
.game name="objmodel_ds_object_keys" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
lib_end:
    exit.i

.object obj_main
.event create
.local m l o i k
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    ; keys[0] = o, keys[1] = arr, keys[2] = arr's sharer, keys[3] = a copy by contents, keys[4] = "t"
    push.d 1
    conv.d.v
    pushi.e 0
    pop.v.v self.arr[]
    push.d 1
    conv.d.v
    pushi.e 0
    pop.v.v self.twin[]
    push.v local.o
    pushi.e 0
    pop.v.v self.keys[]
    push.v self.arr
    pushi.e 1
    pop.v.v self.keys[]
    push.v self.arr
    pop.v.v self.sharer
    push.v self.sharer
    pushi.e 2
    pop.v.v self.keys[]
    push.v self.twin
    pushi.e 3
    pop.v.v self.keys[]
    push.s "t"
    conv.s.v
    pushi.e 4
    pop.v.v self.keys[]
    call.i ds_map_create, 0
    pop.v.v local.m
    call.i ds_list_create, 0
    pop.v.v local.l
    push.d 0
    conv.d.v
    pop.v.v local.i
pass:
    push.v local.i
    conv.v.i
    push.v self.keys[]
    pop.v.v local.k
    ; ds_map_add(m, k, i) twice, then find, exists, delete and exists again
    push.v local.i
    push.v local.k
    push.v local.m
    call.i ds_map_add, 3
    push.s "add "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.v local.k
    push.v local.m
    call.i ds_map_add, 3
    push.s "add again "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.k
    push.v local.m
    call.i ds_map_find_value, 2
    push.s "find "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.m
    call.i ds_map_size, 1
    push.s "size "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the list: add k, then search for it
    push.v local.k
    push.v local.l
    call.i ds_list_add, 2
    popz.v
    push.v local.k
    push.v local.l
    call.i ds_list_find_index, 2
    push.s "list index "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    push.v local.i
    push.d 5
    conv.d.v
    cmp.v.v objlt
    bt pass
    ; deletes by every key: only the array and the text reach their entries
    push.d 0
    conv.d.v
    pop.v.v local.i
delete_pass:
    push.v local.i
    conv.v.i
    push.v self.keys[]
    push.v local.m
    call.i ds_map_delete, 2
    popz.v
    push.v local.m
    call.i ds_map_size, 1
    push.s "size after delete "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    push.v local.i
    push.d 5
    conv.d.v
    cmp.v.v objlt
    bt delete_pass
    push.v local.m
    call.i ds_map_destroy, 1
    popz.v
    push.v local.l
    call.i ds_list_destroy, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
