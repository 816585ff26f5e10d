; Objects of a constructor whose prototype is an object made by another
; constructor, Base (G.prototype = new Base), written this.x, this.y,
; this.z, this.w, made in three batches: with Base.prototype plain; after
; Base.prototype gained an accessor x whose setter keeps the value in _x, a
; read-only z and an accessor w without a setter; after those were deleted
; again. The second batch's writes go to the setter, are refused, or do
; nothing, two objects up the chain; the other batches own all four names.
; Each batch is checked as objmodel_constructor_inherited checks its own.
; v1 writes through the object selector, v2 through constant string keys.
.game name="objmodel_constructor_grand_prototype_v2" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
.include "../../lib/forin_names.inc"
.include "../../lib/object_names.inc"
; function G(v) { this.x = v; this.y = v + 1; this.z = v + 2; this.w = v + 3 }
.func scr_ctor args=1
    push.v arg.0
    push.s "x"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.v arg.0
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "y"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.v arg.0
    push.d 2
    conv.d.v
    add.v.v mode=1
    push.s "z"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.v arg.0
    push.d 3
    conv.d.v
    add.v.v mode=1
    push.s "w"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    ret.v
; function Base() {}
.func scr_base args=0
    push.d 0
    conv.d.v
    ret.v
; get x() { return "px" + this._x }
.func scr_getx args=0
    push.s "px"
    conv.s.v
    call.i "@@This@@", 0
    push.v objval._x
    add.v.v mode=1
    ret.v
; set x(v) { this._x = v * 10 }
.func scr_setx args=1
    push.v arg.0
    push.d 10
    conv.d.v
    mul.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval._x
    push.d 0
    conv.d.v
    ret.v
; get w() { return "gw" }
.func scr_getw args=0
    push.s "gw"
    conv.s.v
    ret.v
; "sorted own names x y z w" of o
.func scr_desc args=1
    push.v arg.0
    call.i scr_skeys, 1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.x
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.y
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.z
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.w
    add.v.v mode=1
    ret.v
; arr[n] = new G(v) for the next count slots of self.arr
.func scr_make args=3
    push.v arg.1
    pop.v.v local.k
make_test:
    push.v local.k
    push.v arg.2
    cmp.v.v objlt
    bf make_done
    push.v arg.0
    push.v self.G
    call.i "@@new@@", 2
    push.v local.k
    push.v self.arr
    call.i scr_set, 3
    popz.v
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    b make_test
make_done:
    push.d 0
    conv.d.v
    ret.v
; "desc of arr[first] | differing D | for-in apart F" over arr[first .. last-1]
.func scr_group args=2
    push.v arg.0
    push.v self.arr
    call.i scr_get, 2
    call.i scr_desc, 1
    pop.v.v local.want
    push.d 0
    conv.d.v
    pop.v.v local.bad
    push.d 0
    conv.d.v
    pop.v.v local.apart
    push.v arg.0
    pop.v.v local.k
group_test:
    push.v local.k
    push.v arg.1
    cmp.v.v objlt
    bf group_done
    push.v local.k
    push.v self.arr
    call.i scr_get, 2
    pop.v.v local.o
    push.v local.o
    call.i scr_desc, 1
    push.v local.want
    cmp.v.v objseq
    bt group_same
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
group_same:
    push.v local.o
    call.i scr_forin, 1
    push.v local.o
    call.i scr_keys, 1
    cmp.v.v objseq
    bt group_order
    push.v local.apart
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.apart
group_order:
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    b group_test
group_done:
    push.v local.want
    push.s " | differing "
    conv.s.v
    add.v.v mode=1
    push.v local.bad
    add.v.v mode=1
    push.s " | for-in apart "
    conv.s.v
    add.v.v mode=1
    push.v local.apart
    add.v.v mode=1
    ret.v
lib_end:

.object obj_main
.event create
    push.i scr_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v self.G
    push.i scr_base
    conv.i.v
    call.i scr_ref, 1
    pop.v.v self.Base
    push.v self.Base
    push.v objval.prototype
    pop.v.v self.P
    push.d 0
    conv.d.v
    push.v self.Base
    call.i "@@new@@", 2
    push.v self.G
    pop.v.v objval.prototype
    call.i "@@NewArray@@", 0
    pop.v.v self.arr
    push.d 40
    conv.d.v
    push.d 0
    conv.d.v
    push.d 1
    conv.d.v
    call.i scr_make, 3
    popz.v
    push.d 40
    conv.d.v
    push.d 0
    conv.d.v
    call.i scr_group, 2
    push.s "plain prototype, batch 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.b 1
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.i scr_setx
    conv.i.v
    call.i scr_ref, 1
    push.s "set"
    conv.s.v
    push.i scr_getx
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 6
    push.s "x"
    conv.s.v
    push.v self.P
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    popz.v
    push.b 1
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.b 0
    conv.b.v
    push.s "writable"
    conv.s.v
    push.s "pz"
    conv.s.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 6
    push.s "z"
    conv.s.v
    push.v self.P
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    popz.v
    push.b 1
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.i scr_getw
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "w"
    conv.s.v
    push.v self.P
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    popz.v
    push.d 80
    conv.d.v
    push.d 40
    conv.d.v
    push.d 2
    conv.d.v
    call.i scr_make, 3
    popz.v
    push.d 40
    conv.d.v
    push.d 0
    conv.d.v
    call.i scr_group, 2
    push.s "prototype with accessors, batch 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 80
    conv.d.v
    push.d 40
    conv.d.v
    call.i scr_group, 2
    push.s "prototype with accessors, batch 2: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.P
    pop.v.del objval.x
    push.v self.P
    pop.v.del objval.z
    push.v self.P
    pop.v.del objval.w
    push.d 120
    conv.d.v
    push.d 80
    conv.d.v
    push.d 3
    conv.d.v
    call.i scr_make, 3
    popz.v
    push.d 40
    conv.d.v
    push.d 0
    conv.d.v
    call.i scr_group, 2
    push.s "accessors deleted, batch 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 80
    conv.d.v
    push.d 40
    conv.d.v
    call.i scr_group, 2
    push.s "accessors deleted, batch 2: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 120
    conv.d.v
    push.d 80
    conv.d.v
    call.i scr_group, 2
    push.s "accessors deleted, batch 3: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
