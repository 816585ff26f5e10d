; ds maps, lists and grids from script: keys that look alike (1, "1", int 1,
; 0 and -0, 1 and 1.000000001, 1e300, the empty text), two thousand keys,
; deletes while the map is large, a walk with find_first/find_next, and the
; text forms written, read back and written again; a map of 16 buckets, a
; copy into it, the older colon text. Then bad ids.

.game name="ds_keys_text_forms" width=64 height=48

.include "../../lib/say.inc"

.include "../../lib/sayq.inc"


.object obj_main
.event create
    call.i ds_map_create, 0
    pop.v.v self.m
    push.s "one-real"
    conv.s.v
    push.d 1.0
    conv.d.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add real 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "one-text"
    conv.s.v
    push.s "1"
    conv.s.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add text 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "x"
    conv.s.v
    pushi.e 1
    conv.i.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add int 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "zero"
    conv.s.v
    push.d 0.0
    conv.d.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add real 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "negzero"
    conv.s.v
    push.d 0.0
    neg.d
    conv.d.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add minus 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "big"
    conv.s.v
    push.d 1e+300
    conv.d.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add 1e300: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "text"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add text abc: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "near one"
    conv.s.v
    push.d 1.000000001
    conv.d.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add 1.000000001: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "empty key"
    conv.s.v
    push.s ""
    conv.s.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add text empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "five"
    conv.s.v
    push.d 5.0
    conv.d.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add real 5: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "no"
    conv.s.v
    pushi.e 5
    conv.i.v
    push.v self.m
    call.i ds_map_add, 3
    push.s "map add int 5 again: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.m
    call.i ds_map_size, 1
    push.s "map size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find real 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find text 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find int 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find real 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 0.0
    neg.d
    conv.d.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find minus 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1e+300
    conv.d.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find 1e300: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find text abc: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.000000001
    conv.d.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find 1.000000001: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    conv.s.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find text empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find int 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "5"
    conv.s.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find text 5: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.0000000001
    conv.d.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find 1.0000000001: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.v self.m
    call.i ds_map_exists, 2
    push.s "map exists text ab: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "uno"
    conv.s.v
    push.s "1"
    conv.s.v
    push.v self.m
    call.i ds_map_replace, 3
    push.s "map replace text 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 5
    conv.i.v
    push.s "new"
    conv.s.v
    push.v self.m
    call.i ds_map_replace, 3
    push.s "map replace new: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "set"
    conv.s.v
    pushi.e 1
    conv.i.v
    push.v self.m
    call.i ds_map_set, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.m
    call.i ds_map_find_value, 2
    push.s "map find real 1 after set: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 0.0
    neg.d
    conv.d.v
    push.v self.m
    call.i ds_map_delete, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.v self.m
    call.i ds_map_exists, 2
    push.s "map exists 0 after deleting -0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 0.0
    neg.d
    conv.d.v
    push.v self.m
    call.i ds_map_exists, 2
    push.s "map exists -0 after deleting it: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "no such key"
    conv.s.v
    push.v self.m
    call.i ds_map_delete, 2
    popz.v
    push.v self.m
    call.i ds_map_size, 1
    push.s "map size after edits: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "FIVE"
    conv.s.v
    push.d 5.0
    conv.d.v
    push.v self.m
    call.i ds_map_set_post, 3
    push.s "map set_post old: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "TEXT"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v self.m
    call.i ds_map_set_pre, 3
    push.s "map set_pre: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.m
    call.i ds_map_write, 1
    pop.v.v self.t
    push.v self.t
    push.s "map text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_map_create, 0
    pop.v.v self.m2
    push.v self.t
    push.v self.m2
    call.i ds_map_read, 2
    popz.v
    push.v self.m2
    call.i ds_map_size, 1
    push.s "map read size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.m2
    call.i ds_map_find_value, 2
    push.s "map read find int 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.m2
    call.i ds_map_write, 1
    push.v self.t
    cmp.v.v eq
    conv.b.v
    push.s "map read text again equal: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_map_create, 0
    pop.v.v self.m3
    pushi.e 0
    pop.v.i self.i
many_top:
    push.v self.i
    push.i 1000
    cmp.i.v lt
    bf many_end
    push.v self.i
    pushi.e 3
    mul.i.v
    push.v self.i
    push.v self.m3
    call.i ds_map_set, 3
    popz.v
    push.v self.i
    push.s "k"
    conv.s.v
    push.v self.i
    call.i string, 1
    add.v.v
    push.v self.m3
    call.i ds_map_set, 3
    popz.v
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b many_top
many_end:
    push.v self.m3
    call.i ds_map_size, 1
    push.s "many size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 999.0
    conv.d.v
    push.v self.m3
    call.i ds_map_find_value, 2
    push.s "many find 999: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "k500"
    conv.s.v
    push.v self.m3
    call.i ds_map_find_value, 2
    push.s "many find k500: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1000
    conv.i.v
    push.v self.m3
    call.i ds_map_exists, 2
    push.s "many find 1000: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    pop.v.i self.i
del_top:
    push.v self.i
    push.i 1000
    cmp.i.v lt
    bf del_end
    push.v self.i
    conv.v.d
    conv.d.v
    push.v self.m3
    call.i ds_map_delete, 2
    popz.v
    push.v self.i
    pushi.e 2
    add.i.v
    pop.v.v self.i
    b del_top
del_end:
    push.v self.m3
    call.i ds_map_size, 1
    push.s "many size after deletes: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 998
    conv.i.v
    push.v self.m3
    call.i ds_map_exists, 2
    push.s "many find 998: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 997
    conv.i.v
    push.v self.m3
    call.i ds_map_find_value, 2
    push.s "many find 997: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    pop.v.i self.n
    push.v self.m3
    call.i ds_map_find_first, 1
    pop.v.v self.k
walk_top:
    push.v self.k
    call.i is_undefined, 1
    conv.v.b
    bt walk_end
    push.v self.n
    pushi.e 1
    add.i.v
    pop.v.v self.n
    push.v self.k
    push.v self.m3
    call.i ds_map_find_next, 2
    pop.v.v self.k
    b walk_top
walk_end:
    push.v self.n
    push.s "many walk count: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.m3
    call.i ds_map_write, 1
    pop.v.v self.t3
    call.i ds_map_create, 0
    pop.v.v self.m4
    push.v self.t3
    push.v self.m4
    call.i ds_map_read, 2
    popz.v
    push.v self.m4
    call.i ds_map_size, 1
    push.s "many round trip size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.m4
    call.i ds_map_write, 1
    push.v self.t3
    cmp.v.v eq
    conv.b.v
    push.s "many round trip equal: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "k999"
    conv.s.v
    push.v self.m4
    call.i ds_map_find_value, 2
    push.s "many round trip k999: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.v self.l
    call.i ds_list_write, 1
    push.s "empty list text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20ACx"
    conv.s.v
    push.d 2.5
    conv.d.v
    push.s "a"
    conv.s.v
    pushi.e 1
    conv.i.v
    push.v self.l
    call.i ds_list_add, 5
    popz.v
    push.v self.l
    call.i ds_list_size, 1
    push.s "list size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.l
    call.i ds_list_find_index, 2
    push.s "list index of a: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.l
    call.i ds_list_find_index, 2
    push.s "list index of real 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v self.l
    call.i ds_list_find_index, 2
    push.s "list index of text 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "zzz"
    conv.s.v
    push.v self.l
    call.i ds_list_find_index, 2
    push.s "list index of zzz: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.s "list value 3: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.s "list value 4: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e -1
    conv.i.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.s "list value -1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.l
    call.i ds_list_write, 1
    pop.v.v self.lt
    push.v self.lt
    push.s "list text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l2
    push.v self.lt
    push.v self.l2
    call.i ds_list_read, 2
    popz.v
    push.v self.l2
    call.i ds_list_write, 1
    push.v self.lt
    cmp.v.v eq
    conv.b.v
    push.s "list read equal: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.v self.l2
    call.i ds_list_find_value, 2
    push.s "list read value 2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.l
    call.i ds_list_set, 3
    popz.v
    push.v self.l
    call.i ds_list_size, 1
    push.s "list size after set 10: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 10
    conv.i.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.s "list value 10: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i ds_grid_create, 2
    pop.v.v self.g
    push.d 0.0
    conv.d.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    push.s "c01"
    conv.s.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    push.d 2.0
    conv.d.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    push.s "c10"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    push.d 11.0
    conv.d.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    push.s "c12"
    conv.s.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    push.v self.g
    call.i ds_grid_write, 1
    pop.v.v self.gt
    push.v self.gt
    push.s "grid text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i ds_grid_create, 2
    pop.v.v self.g2
    push.v self.gt
    push.v self.g2
    call.i ds_grid_read, 2
    popz.v
    push.v self.g2
    call.i ds_grid_width, 1
    push.s "grid read width: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g2
    call.i ds_grid_get, 3
    push.s "grid read cell 1 2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g2
    call.i ds_grid_get, 3
    push.s "grid read cell 1 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g2
    call.i ds_grid_get, 3
    push.s "grid read cell 0 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 16
    conv.i.v
    call.i ds_map_create, 1
    pop.v.v self.m5
    push.s "v"
    conv.s.v
    push.s "alpha"
    conv.s.v
    push.v self.m5
    call.i ds_map_add, 3
    popz.v
    push.s "v"
    conv.s.v
    push.s "beta"
    conv.s.v
    push.v self.m5
    call.i ds_map_add, 3
    popz.v
    push.s "v"
    conv.s.v
    push.d 3.0
    conv.d.v
    push.v self.m5
    call.i ds_map_add, 3
    popz.v
    push.s "v"
    conv.s.v
    push.s "gamma"
    conv.s.v
    push.v self.m5
    call.i ds_map_add, 3
    popz.v
    push.s "v"
    conv.s.v
    push.d -7.25
    conv.d.v
    push.v self.m5
    call.i ds_map_add, 3
    popz.v
    push.s "v"
    conv.s.v
    push.s "delta"
    conv.s.v
    push.v self.m5
    call.i ds_map_add, 3
    popz.v
    push.s "v"
    conv.s.v
    push.d 100.0
    conv.d.v
    push.v self.m5
    call.i ds_map_add, 3
    popz.v
    push.v self.m5
    call.i ds_map_write, 1
    push.s "16 buckets text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.m5
    call.i ds_map_find_first, 1
    push.s "16 buckets first: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.m5
    call.i ds_map_find_last, 1
    push.s "16 buckets last: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "alpha"
    conv.s.v
    push.v self.m5
    call.i ds_map_find_next, 2
    push.s "16 buckets next of first: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "gamma"
    conv.s.v
    push.v self.m5
    call.i ds_map_find_previous, 2
    push.s "16 buckets previous of last: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "alpha"
    conv.s.v
    push.v self.m5
    call.i ds_map_find_previous, 2
    push.s "16 buckets previous of first: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.m
    push.v self.m5
    call.i ds_map_copy, 2
    popz.v
    push.v self.m5
    call.i ds_map_write, 1
    push.s "copy into 16 buckets text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "0:3FF0000000000000:4000000000000000,1:6162:3FF0000000000000,0:3FF0000000000000:4008000000000000"
    conv.s.v
    push.v self.m5
    call.i ds_map_read, 2
    popz.v
    push.v self.m5
    call.i ds_map_size, 1
    push.s "colon text size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.m5
    call.i ds_map_find_value, 2
    push.s "colon text find 1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.v self.m5
    call.i ds_map_find_value, 2
    push.s "colon text find ab: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "Z"
    conv.s.v
    push.v self.m5
    call.i ds_map_read, 2
    popz.v
    push.v self.m5
    call.i ds_map_size, 1
    push.s "map size after a one-character text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
.event step
    push.v self.m4
    call.i ds_map_destroy, 1
    popz.v
    push.v self.m4
    call.i ds_map_size, 1
    push.s "destroyed map size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e -1
    conv.i.v
    call.i ds_list_size, 1
    push.s "list size of -1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=48 speed=30
.instance obj_main 0 0
