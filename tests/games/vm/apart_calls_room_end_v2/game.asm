; A room change and the game's end asked for in the middle of calls
; (lib/apart_calls_room_end_body.inc) in an object-model game of version 2.
.game name="apart_calls_room_end_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/apart_calls_room_end_body.inc"
