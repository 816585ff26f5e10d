; Native library functions reached two ways: through an extension package
; (EXTN) whose library lies beside the game, and through external_define and
; external_call. The package's initialization and finalization functions
; run at game start and end; a package whose library is missing binds
; nothing (its calls give 0). Covers real and text arguments and results, a
; null text result, values of the wrong kind, a wrong argument count, the
; external_define checks, a missing library and symbol, external_free, and
; a library that posts an asynchronous event through "RegisterCallbacks".
.game name="ext_native" width=64 height=64

.extension ext_test
.extfile "libdravik_test_extension.so" init="ext_init" final="ext_final"
.extfunction ext_init
.extfunction ext_final
.extfunction ext_init_count
.extfunction ext_add args="2 2"
.extfunction ext_greet returns=1 args="1"
.extfunction ext_nothing returns=1
.extfunction ext_length args="1"
.extfunction ext_missing external="no_such_symbol"
.extension ext_gone
.extfile "libnot_there.so"
.extfunction gone_fn args="2"

; say(text, value): prints text followed by string(value)
.script say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_test
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    ; extension functions
    call.i ext_init_count, 0
    push.s "init ran: "
    conv.s.v
    call.i say, 2
    popz.v
    push.d 3.5
    conv.d.v
    pushi.e 2
    conv.i.v
    call.i ext_add, 2
    push.s "ext_add(2, 3.5) = "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "Dravik"
    conv.s.v
    call.i ext_greet, 1
    push.s "ext_greet: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i ext_nothing, 0
    call.i typeof, 1
    push.s "null text result is a "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 5
    conv.i.v
    call.i ext_length, 1
    push.s "a real where a text is wanted: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.s "text"
    conv.s.v
    call.i ext_add, 2
    push.s "a text where a real is wanted: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 7
    conv.i.v
    call.i ext_add, 1
    push.s "one argument of two: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i ext_missing, 0
    push.s "unbound symbol: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i gone_fn, 2
    push.s "missing library: "
    conv.s.v
    call.i say, 2
    popz.v

    ; external_define and external_call
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ext_add"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define, 7
    pop.v.v self.add_id
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.add_id
    call.i external_call, 3
    push.s "external_call(add, 4, 5) = "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.v self.add_id
    call.i external_call, 2
    push.s "wrong argument count: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e -1
    conv.i.v
    call.i external_call, 1
    push.s "id -1: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i external_call, 1
    push.s "never defined: "
    conv.s.v
    call.i say, 2
    popz.v
    ; numbered forms with text arguments and results
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "ext_greet"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define1, 4
    pop.v.v self.greet_id
    push.s "numbered"
    conv.s.v
    push.v self.greet_id
    call.i external_call1, 2
    push.s "external_call1: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "ext_join"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define3, 6
    pop.v.v self.join_id
    push.s "b"
    conv.s.v
    push.d 2.5
    conv.d.v
    push.s "a"
    conv.s.v
    push.v self.join_id
    call.i external_call3, 4
    push.s "external_call3: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.s "ext_sum5"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define5, 3
    pop.v.v self.sum_id
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.sum_id
    call.i external_call5, 6
    push.s "external_call5: "
    conv.s.v
    call.i say, 2
    popz.v

    ; the definition checks and failures
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ext_add"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define, 6
    push.s "one type missing: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ext_sum5"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define, 10
    push.s "a text among five: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "f"
    conv.s.v
    push.s "libnot_there.so"
    conv.s.v
    call.i external_define, 5
    push.s "missing library: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "no_such_symbol"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define, 5
    push.s "missing symbol: "
    conv.s.v
    call.i say, 2
    popz.v

    ; callbacks: the library posts a map to the asynchronous event 70
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ext_RegisterCallbacks"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define, 5
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ext_post"
    conv.s.v
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_define2, 5
    pop.v.v self.post_id
    push.s "posted"
    conv.s.v
    pushi.e 21
    conv.i.v
    push.v self.post_id
    call.i external_call2, 3
    popz.v
    ; A second run in the same process numbers its definitions as the first.
    push.v self.add_id
    push.s "add id: "
    conv.s.v
    call.i say, 2
    popz.v

.event other 70
    push.s "value"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "async value "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "text"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "async text "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "twice"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "async twice "
    conv.s.v
    call.i say, 2
    popz.v
    ; once freed, the library's functions give 0
    push.s "libdravik_test_external.so"
    conv.s.v
    call.i external_free, 1
    popz.v

.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 3
    cmp.i.v lt
    bt going
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.add_id
    call.i external_call, 3
    push.s "at the end: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i game_end, 0
    popz.v
going:

.room rm_test width=64 height=64 speed=30
.instance obj_test 0 0
