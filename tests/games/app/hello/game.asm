; Smoke game for the whole-game tests: prints one line from a create event
; and ends the game in the first step
; (registered in tests/games/app/CMakeLists.txt).

.game name="hello" width=320 height=240

.object obj_hello
.event create
    push.s "Hello from Dravik"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_hello caption="hello" width=320 height=240 speed=30
.instance obj_hello 0 0
