; An extension file whose initialization function is neither a script nor a
; function of its package: the game stops before any room starts. A package
; named "TeskGames" is the engine's own and is dropped at preparation, so
; its failing initialization is never looked at.
.game name="ext_init_missing" width=64 height=64

.extension TeskGames
.extfile "libdravik_engine_own.so" init="never_looked_at"
.extfunction engine_fn
.extension ext_broken
.extfile "libnot_there.so" init="not_there"
.extfunction broken_fn

.object obj_test
.event create
    push.s "a room started"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_test width=64 height=64 speed=30
.instance obj_test 0 0
