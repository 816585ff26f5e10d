; An object-model game: numbers print in their shortest form, strings are
; equal by their text under == and ===, texts order by code point, and
; objects are read and written by key.
.game name="objmodel_core_values" width=64 height=64 objectmodel=1

.object obj_main
.event create
    ; "n=" + 0.1 through the script-object "+"
    push.s "n="
    conv.s.v
    push.d 0.1
    conv.d.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; 1e21 and 1e-7 in exponent form, -0 as "0"
    push.s "big="
    conv.s.v
    push.d 1e21
    conv.d.v
    add.v.v mode=1
    push.s " small="
    conv.s.v
    add.v.v mode=1
    push.d 1e-7
    conv.d.v
    add.v.v mode=1
    push.s " negzero="
    conv.s.v
    add.v.v mode=1
    push.d -0.0
    conv.d.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; "abc" - 1 is NaN
    push.s "nan="
    conv.s.v
    push.s "abc"
    conv.s.v
    push.d 1
    conv.d.v
    sub.v.v mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; "ab" + "c" == "abc" and === "abc"
    push.s "ab"
    conv.s.v
    push.s "c"
    conv.s.v
    add.v.v mode=1
    pop.v.v self.joined
    push.s "eq="
    conv.s.v
    push.v self.joined
    push.s "abc"
    conv.s.v
    cmp.v.v objeq
    conv.b.v
    add.v.v mode=1
    push.s " seq="
    conv.s.v
    add.v.v mode=1
    push.v self.joined
    push.s "abc"
    conv.s.v
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    push.s " ne="
    conv.s.v
    add.v.v mode=1
    push.v self.joined
    push.s "abd"
    conv.s.v
    cmp.v.v objne
    conv.b.v
    add.v.v mode=1
    ; "1" == 1 but not ===
    push.s " loose="
    conv.s.v
    add.v.v mode=1
    push.s "1"
    conv.s.v
    push.d 1
    conv.d.v
    cmp.v.v objeq
    conv.b.v
    add.v.v mode=1
    push.s " strict="
    conv.s.v
    add.v.v mode=1
    push.s "1"
    conv.s.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; "Z" < "a" (code point order), "b" < "abc" is false
    push.s "Z<a="
    conv.s.v
    push.s "Z"
    conv.s.v
    push.s "a"
    conv.s.v
    cmp.v.v objlt
    conv.b.v
    add.v.v mode=1
    push.s " b<abc="
    conv.s.v
    add.v.v mode=1
    push.s "b"
    conv.s.v
    push.s "abc"
    conv.s.v
    cmp.v.v objlt
    conv.b.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; obj = {a: 1}; obj["b"] = 2; prints obj["a"], obj["b"], obj["zz"]
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v self.obj
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.v self.obj
    pop.v.v keyval.k
    push.s "obj.a="
    conv.s.v
    push.s "a"
    conv.s.v
    push.v self.obj
    push.v keyval.k
    add.v.v mode=1
    push.s " obj[b]="
    conv.s.v
    add.v.v mode=1
    push.s "b"
    conv.s.v
    push.v self.obj
    push.v keyval.k
    add.v.v mode=1
    push.s " obj[zz]="
    conv.s.v
    add.v.v mode=1
    push.s "zz"
    conv.s.v
    push.v self.obj
    push.v keyval.k
    add.v.v mode=1
    push.s " typeof="
    conv.s.v
    add.v.v mode=1
    push.v self.obj
    call.i "@@typeof@@", 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; a number key names the property "1.5"
    push.s "one and a half"
    conv.s.v
    push.d 1.5
    conv.d.v
    push.v self.obj
    pop.v.v keyval.k
    push.s "obj[1.5]="
    conv.s.v
    push.s "1.5"
    conv.s.v
    push.v self.obj
    push.v keyval.k
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; delete obj["b"] answers true and leaves the key absent
    push.s "deleted="
    conv.s.v
    push.s "b"
    conv.s.v
    push.v self.obj
    pop.v.del keyval.k
    add.v.v mode=1
    push.s " obj[b]="
    conv.s.v
    add.v.v mode=1
    push.s "b"
    conv.s.v
    push.v self.obj
    push.v keyval.k
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
