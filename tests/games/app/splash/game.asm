; A game with "splash.png" beside it: the splash is decoded, drawn for about
; two seconds before the first room, and freed; then the game runs as usual
; (registered in tests/games/app/CMakeLists.txt).
.game name="splash" width=64 height=48

.object obj_splash
.event create
    push.s "after the splash"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_splash width=64 height=48 speed=30
.instance obj_splash 0 0
