; The "resource" object of an object-model game maps resource names to their
; indexes, and a name no resource has reads undefined. The room's creation
; code runs on the global object, which holds "resource".
.game name="objmodel_core_resource" width=64 height=64 objectmodel=1

.sprite spr_a fill=0xFF00FF00 width=4 height=4
.sprite spr_b fill=0xFF00FF00 width=4 height=4
.sprite spr_c fill=0xFF00FF00 width=4 height=4
.object obj_first
.object obj_main
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.roomcode
    push.s "obj_main="
    conv.s.v
    push.s "obj_main"
    conv.s.v
    push.v self.resource
    push.v keyval.k
    add.v.v mode=1
    push.s " spr_c="
    conv.s.v
    add.v.v mode=1
    push.s "spr_c"
    conv.s.v
    push.v self.resource
    push.v keyval.k
    add.v.v mode=1
    push.s " rm_main="
    conv.s.v
    add.v.v mode=1
    push.s "rm_main"
    conv.s.v
    push.v self.resource
    push.v keyval.k
    add.v.v mode=1
    push.s " rm_other="
    conv.s.v
    add.v.v mode=1
    push.s "rm_other"
    conv.s.v
    push.v self.resource
    push.v keyval.k
    add.v.v mode=1
    push.s " missing="
    conv.s.v
    add.v.v mode=1
    push.s "spr_none"
    conv.s.v
    push.v self.resource
    push.v keyval.k
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
.instance obj_main 0 0
.room rm_other speed=60
.roomorder rm_main
