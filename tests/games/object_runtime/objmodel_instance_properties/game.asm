; Instances as script objects: instance_create_depth and instance_find give
; the instance itself (none stays -4); its built-in variables are accessor
; properties read and written through the object selector and the key
; selector (a write moves the instance and its box); a variable its own
; code made is a writable property, written through the object in a loop
; and seen by the instance's code.
.game name="objmodel_instance_properties" width=64 height=64 objectmodel=1 major=2

.sprite spr_sq fill=0xFFFFFFFF width=8 height=8 xorigin=0 yorigin=0

; Top-level code runs once at load: it only jumps over its function.
.script scr_lib
    b lib_end
; scr_say(label, value): label followed by string(value)
.func scr_say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_dot sprite=spr_sq
.event create
    push.i 1
    conv.i.v
    pop.v.v self.hits
.event step
    ; its own code sees what was written through the object
    push.v self.hits
    push.s "hits seen by the instance "
    conv.s.v
    call.i scr_say, 2
    popz.v

.object obj_main
.event create
    push.i obj_dot
    conv.i.v
    push.i 0
    conv.i.v
    push.i 20
    conv.i.v
    push.i 10
    conv.i.v
    call.i instance_create_depth, 4
    pop.v.v self.d
    push.v self.d
    call.i "@@typeof@@", 1
    push.s "typeof of what instance_create_depth gives "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 0
    conv.i.v
    push.i obj_dot
    conv.i.v
    call.i instance_find, 2
    push.v self.d
    cmp.v.v objseq
    conv.b.v
    push.s "instance_find gives the same object "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 5
    conv.i.v
    push.i obj_dot
    conv.i.v
    call.i instance_find, 2
    push.s "instance_find of none "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 40
    conv.i.v
    push.v self.d
    pop.v.v objval.x
    push.v self.d
    push.v objval.x
    push.s "d.x after d.x = 40 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "bbox_right"
    conv.s.v
    push.v self.d
    push.v keyval.k
    push.s "d['bbox_right'] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2
    conv.d.v
    push.s "image_xscale"
    conv.s.v
    push.v self.d
    pop.v.v keyval.k
    push.v self.d
    push.v objval.bbox_right
    push.s "d.bbox_right after d['image_xscale'] = 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.d
    push.v objval.id
    push.i 100000
    cmp.i.v objgt
    conv.b.v
    push.s "d.id is an instance id "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; its own variable, written through the object in a loop
    pushi.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v self.d
    push.v objval.hits
    push.v local.i
    add.v.v mode=1
    push.v self.d
    pop.v.v objval.hits
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    push.v local.i
    push.i 5
    cmp.i.v lt
    bt loop
    push.s "hits"
    conv.s.v
    push.v self.d
    push.v keyval.k
    push.s "d['hits'] "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.layer Actors instances depth=0
.instance obj_main 0 0
