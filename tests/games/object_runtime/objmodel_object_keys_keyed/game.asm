; Names of script objects and the String methods at their edges, every
; property reached by a key on the stack: a literal of thirty names with two
; given twice, names deleted and added back (listings, for-in sums and a JSON
; round trip agree), undefined and non-enumerable properties, two hundred
; names with every odd one deleted; slice, substring, charAt, charCodeAt,
; indexOf and lastIndexOf with NaN, infinities, fractions and texts for
; positions; split by text with limits; numbers to text and texts to numbers.
.game name="objmodel_object_keys_keyed" width=64 height=64 objectmodel=1
.include "../../lib/object_keys_lib.inc"

.object obj_main
.event create
    ; a literal of thirty names, two of them given twice: the later value wins
    push.d 200
    conv.d.v
    push.s "k29"
    conv.s.v
    push.d 100
    conv.d.v
    push.s "k0"
    conv.s.v
    push.d 29
    conv.d.v
    push.s "k29"
    conv.s.v
    push.d 28
    conv.d.v
    push.s "k28"
    conv.s.v
    push.d 27
    conv.d.v
    push.s "k27"
    conv.s.v
    push.d 26
    conv.d.v
    push.s "k26"
    conv.s.v
    push.d 25
    conv.d.v
    push.s "k25"
    conv.s.v
    push.d 24
    conv.d.v
    push.s "k24"
    conv.s.v
    push.d 23
    conv.d.v
    push.s "k23"
    conv.s.v
    push.d 22
    conv.d.v
    push.s "k22"
    conv.s.v
    push.d 21
    conv.d.v
    push.s "k21"
    conv.s.v
    push.d 20
    conv.d.v
    push.s "k20"
    conv.s.v
    push.d 19
    conv.d.v
    push.s "k19"
    conv.s.v
    push.d 18
    conv.d.v
    push.s "k18"
    conv.s.v
    push.d 17
    conv.d.v
    push.s "k17"
    conv.s.v
    push.d 16
    conv.d.v
    push.s "k16"
    conv.s.v
    push.d 15
    conv.d.v
    push.s "k15"
    conv.s.v
    push.d 14
    conv.d.v
    push.s "k14"
    conv.s.v
    push.d 13
    conv.d.v
    push.s "k13"
    conv.s.v
    push.d 12
    conv.d.v
    push.s "k12"
    conv.s.v
    push.d 11
    conv.d.v
    push.s "k11"
    conv.s.v
    push.d 10
    conv.d.v
    push.s "k10"
    conv.s.v
    push.d 9
    conv.d.v
    push.s "k9"
    conv.s.v
    push.d 8
    conv.d.v
    push.s "k8"
    conv.s.v
    push.d 7
    conv.d.v
    push.s "k7"
    conv.s.v
    push.d 6
    conv.d.v
    push.s "k6"
    conv.s.v
    push.d 5
    conv.d.v
    push.s "k5"
    conv.s.v
    push.d 4
    conv.d.v
    push.s "k4"
    conv.s.v
    push.d 3
    conv.d.v
    push.s "k3"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "k2"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "k1"
    conv.s.v
    push.d 0
    conv.d.v
    push.s "k0"
    conv.s.v
    call.i "@@NewObject@@", 64
    pop.v.v local.o
    push.s "length"
    conv.s.v
    push.v local.o
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 1
    push.v keyval.k
    push.s "keys="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "k0"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.k0="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "k29"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.k29="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "k7"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.k7="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    call.i scr_forin, 1
    push.s "forin="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.forin_sum
    push.s "forin sum="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; deletes and adds: a deleted name is gone from every listing until it is written again
    push.d 3
    conv.d.v
    push.s "c"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    call.i "@@NewObject@@", 6
    pop.v.v local.d
    push.s "a"
    conv.s.v
    push.v local.d
    pop.v.del keyval.k
    popz.v
    push.v local.d
    call.i scr_keys, 1
    push.s "d after delete a="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v local.d
    push.v keyval.k
    call.i "@@typeof@@", 1
    push.s "d.a typeof="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v local.d
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.d
    push.v keyval.k
    callv.v 1
    push.s "d has a="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 26
    conv.d.v
    push.s "z"
    conv.s.v
    push.v local.d
    pop.v.v keyval.k
    push.d 10
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.d
    pop.v.v keyval.k
    push.s "c"
    conv.s.v
    push.v local.d
    pop.v.del keyval.k
    popz.v
    push.v local.d
    call.i scr_keys, 1
    push.s "d keys="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.d
    call.i scr_forin, 1
    push.s "d forin="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.forin_sum
    push.s "d forin sum="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.d
    push.s "JSON"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 1
    push.s "JSON"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "parse"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 1
    call.i scr_keys, 1
    push.s "d json keys="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v local.d
    push.s "JSON"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 1
    push.s "JSON"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "parse"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 1
    push.v keyval.k
    push.s "d json a="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a property holding undefined is listed; a non-enumerable one only by getOwnPropertyNames
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "u"
    conv.s.v
    push.v local.d
    pop.v.v keyval.k
    push.b false
    conv.b.v
    push.s "enumerable"
    conv.s.v
    push.d 5
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "hidden"
    conv.s.v
    push.v local.d
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 3
    popz.v
    push.v local.d
    call.i scr_keys, 1
    push.s "d keys="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.d
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "getOwnPropertyNames"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 1
    push.v keyval.k
    push.s "d names="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "hidden"
    conv.s.v
    push.v local.d
    push.v keyval.k
    push.s "d.hidden="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "hidden"
    conv.s.v
    push.v local.d
    push.s "propertyIsEnumerable"
    conv.s.v
    push.v local.d
    push.v keyval.k
    callv.v 1
    push.s "d propertyIsEnumerable(hidden)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; every name deleted, then the same names added back in another order
    push.s "b"
    conv.s.v
    push.v local.d
    pop.v.del keyval.k
    popz.v
    push.s "a"
    conv.s.v
    push.v local.d
    pop.v.del keyval.k
    popz.v
    push.s "z"
    conv.s.v
    push.v local.d
    pop.v.del keyval.k
    popz.v
    push.s "u"
    conv.s.v
    push.v local.d
    pop.v.del keyval.k
    popz.v
    push.v local.d
    call.i scr_keys, 1
    push.s "d emptied keys="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.s "u"
    conv.s.v
    push.v local.d
    pop.v.v keyval.k
    push.d 1
    conv.d.v
    push.s "z"
    conv.s.v
    push.v local.d
    pop.v.v keyval.k
    push.d 2
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.d
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.d
    pop.v.v keyval.k
    push.d 4
    conv.d.v
    push.s "c"
    conv.s.v
    push.v local.d
    pop.v.v keyval.k
    push.v local.d
    call.i scr_keys, 1
    push.s "d refilled keys="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.v local.d
    call.i scr_forin, 1
    popz.v
    push.v global.forin_sum
    add.v.v mode=1
    push.s "d refilled forin sum="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; many adds and deletes: 200 names, every odd one deleted
    call.i "@@NewObject@@", 0
    pop.v.v local.big
    push.d 0
    conv.d.v
    pop.v.v local.i
    big_add:
    push.v local.i
    push.d 200
    conv.d.v
    cmp.v.v objlt
    bf big_added
    push.v local.i
    push.s "p"
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.v local.big
    pop.v.v keyval.k
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b big_add
    big_added:
    push.d 1
    conv.d.v
    pop.v.v local.i
    big_del:
    push.v local.i
    push.d 200
    conv.d.v
    cmp.v.v objlt
    bf big_deleted
    push.s "p"
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.v local.big
    pop.v.del keyval.k
    popz.v
    push.v local.i
    push.d 2
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b big_del
    big_deleted:
    push.s "length"
    conv.s.v
    push.v local.big
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 1
    push.v keyval.k
    push.s "big keys="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.big
    call.i scr_forin, 1
    popz.v
    push.v global.forin_sum
    push.s "big forin sum="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "p198"
    conv.s.v
    push.v local.big
    push.v keyval.k
    push.s "big.p198="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "p199"
    conv.s.v
    push.v local.big
    push.v keyval.k
    call.i "@@typeof@@", 1
    push.s "typeof big.p199="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; String methods at odd positions: ToInteger, then int32 (infinities become -2147483648)
    push.s "abcdef"
    conv.s.v
    pop.v.v local.t
    push.d -1
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.t
    push.s "slice"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.slice(2,-1)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "NaN"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v local.t
    push.s "slice"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.slice(NaN)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.s "Infinity"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    mul.v.v mode=1
    push.v local.t
    push.s "slice"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.slice(-Infinity)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "Infinity"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 0
    conv.d.v
    push.v local.t
    push.s "slice"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.slice(0,Infinity)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "2"
    conv.s.v
    push.v local.t
    push.s "slice"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.slice(\"2\")=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3.9
    conv.d.v
    push.d 1.7
    conv.d.v
    push.v local.t
    push.s "slice"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.slice(1.7,3.9)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v local.t
    push.s "slice"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.slice(undefined,2)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d 4
    conv.d.v
    push.v local.t
    push.s "slice"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.slice(4,2)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 4
    conv.d.v
    push.v local.t
    push.s "substring"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.substring(4,1)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d -3
    conv.d.v
    push.v local.t
    push.s "substring"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.substring(-3,2)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "NaN"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 2
    conv.d.v
    push.v local.t
    push.s "substring"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.substring(2,NaN)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10
    conv.d.v
    push.v local.t
    push.s "substring"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.substring(10)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "Infinity"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 1
    conv.d.v
    push.v local.t
    push.s "substring"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.substring(1,Infinity)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.v local.t
    push.s "substring"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.substring(3)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.5
    conv.d.v
    push.v local.t
    push.s "charAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.charAt(1.5)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -0.5
    conv.d.v
    push.v local.t
    push.s "charAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.charAt(-0.5)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6
    conv.d.v
    push.v local.t
    push.s "charAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.charAt(6)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "Infinity"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v local.t
    push.s "charAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.charAt(Infinity)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.t
    push.s "charAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 0
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "t.charAt()=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10
    conv.d.v
    push.v local.t
    push.s "charCodeAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "t.charCodeAt(10)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "NaN"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v local.t
    push.s "charCodeAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "t.charCodeAt(NaN)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.v local.t
    push.s "charCodeAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "t.charCodeAt(-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.99
    conv.d.v
    push.v local.t
    push.s "charCodeAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "t.charCodeAt(5.99)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "abab"
    conv.s.v
    pop.v.v local.w
    push.d 10
    conv.d.v
    push.s ""
    conv.s.v
    push.v local.w
    push.s "indexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    push.s "w.indexOf(\"\",10)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -5
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.w
    push.s "indexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    push.s "w.indexOf(\"b\",-5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "ab"
    conv.s.v
    push.v local.w
    push.s "indexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    push.s "w.indexOf(\"ab\",1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.s "ab"
    conv.s.v
    push.v local.w
    push.s "indexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    push.s "w.indexOf(\"ab\",3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "abab!"
    conv.s.v
    push.v local.w
    push.s "indexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    push.s "w.indexOf(\"abab!\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "ab"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    push.s "w.lastIndexOf(\"ab\",1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    push.s "w.lastIndexOf(\"\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -5
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    push.s "w.lastIndexOf(\"b\",-5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "NaN"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "ab"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    push.s "w.lastIndexOf(\"ab\",NaN)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; split by text: empty pieces kept, an empty separator splits bytes, limits
    push.s ","
    conv.s.v
    push.s "a,b,,c"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,,c"
    conv.s.v
    push.v keyval.k
    callv.v 1
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"a,b,,c\".split(\",\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"a,b,,c\".split(\",\").join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s ",a,"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s ",a,"
    conv.s.v
    push.v keyval.k
    callv.v 1
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\",a,\".split(\",\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\",a,\".split(\",\").join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"abc\".split(\"\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"abc\".split(\"\").join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s ""
    conv.s.v
    push.s "split"
    conv.s.v
    push.s ""
    conv.s.v
    push.v keyval.k
    callv.v 1
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"\".split(\",\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"\".split(\",\").join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.s ""
    conv.s.v
    push.s "split"
    conv.s.v
    push.s ""
    conv.s.v
    push.v keyval.k
    callv.v 1
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"\".split(\"\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"\".split(\"\").join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.s ","
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    push.v keyval.k
    callv.v 2
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"a,b,c\".split(\",\",2).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"a,b,c\".split(\",\",2).join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.s ","
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    push.v keyval.k
    callv.v 2
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"a,b,c\".split(\",\",0).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"a,b,c\".split(\",\",0).join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s ","
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    push.v keyval.k
    callv.v 2
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"a,b,c\".split(\",\",undefined).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"a,b,c\".split(\",\",undefined).join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 0
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"abc\".split().length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"abc\".split().join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "--"
    conv.s.v
    push.s "a--b--"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a--b--"
    conv.s.v
    push.v keyval.k
    callv.v 1
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"a--b--\".split(\"--\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"a--b--\".split(\"--\").join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "héllo"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "héllo"
    conv.s.v
    push.v keyval.k
    callv.v 1
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"héllo\".split(\"\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "1,2"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "1,2"
    conv.s.v
    push.v keyval.k
    callv.v 1
    pop.v.v local.sp
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "\"1,2\".split(1).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "|"
    conv.s.v
    push.v local.sp
    push.s "join"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "\"1,2\".split(1).join(|)=["
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -0.0
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@Null@@", 0
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    push.s "concat"
    conv.s.v
    push.s "a"
    conv.s.v
    push.v keyval.k
    callv.v 4
    push.s "concat="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.s " \t x \n"
    conv.s.v
    push.s "trim"
    conv.s.v
    push.s " \t x \n"
    conv.s.v
    push.v keyval.k
    callv.v 0
    push.v keyval.k
    push.s "trim length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.s "\u000bx "
    conv.s.v
    push.s "trim"
    conv.s.v
    push.s "\u000bx "
    conv.s.v
    push.v keyval.k
    callv.v 0
    push.v keyval.k
    push.s "vt trim length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "héllo"
    conv.s.v
    push.s "toUpperCase"
    conv.s.v
    push.s "héllo"
    conv.s.v
    push.v keyval.k
    callv.v 0
    push.s "upper="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "HÉLLO"
    conv.s.v
    push.s "toLowerCase"
    conv.s.v
    push.s "HÉLLO"
    conv.s.v
    push.v keyval.k
    callv.v 0
    push.s "lower="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i scr_number_texts, 0
    popz.v

.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
