; The asynchronous pass delivers the subtypes 60 to 64, 67 and 69 to 75:
; maps a native library posts to the in-app purchase (66) and networking
; (68) events are not delivered (those events are their modules' own),
; while 67 and 70 are.
.game name="async_subtypes" width=64 height=64

.object obj_test
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ext_RegisterCallbacks"
    conv.s.v
    push.s "libdravik_test_extension.so"
    conv.s.v
    call.i external_define, 5
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ext_post_to"
    conv.s.v
    push.s "libdravik_test_extension.so"
    conv.s.v
    call.i external_define, 6
    pop.v.v self.post_id
    pushi.e 66
    conv.i.v
    push.v self.post_id
    call.i external_call, 2
    popz.v
    pushi.e 68
    conv.i.v
    push.v self.post_id
    call.i external_call, 2
    popz.v
    pushi.e 70
    conv.i.v
    push.v self.post_id
    call.i external_call, 2
    popz.v
    pushi.e 67
    conv.i.v
    push.v self.post_id
    call.i external_call, 2
    popz.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf going_on
    call.i game_end, 0
    popz.v
going_on:
.event other 66
    push.s "asynchronous event 66 got the map for "
    conv.s.v
    push.s "subtype"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event other 67
    push.s "asynchronous event 67 got the map for "
    conv.s.v
    push.s "subtype"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event other 68
    push.s "asynchronous event 68 got the map for "
    conv.s.v
    push.s "subtype"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event other 70
    push.s "asynchronous event 70 got the map for "
    conv.s.v
    push.s "subtype"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=64
.instance obj_test 0 0
