; A room change and the game's end asked for in the middle of calls
; (lib/apart_calls_room_end_body.inc) in an object-model game of version 1.
.game name="apart_calls_room_end_v1" width=64 height=64 objectmodel=1
.include "../../lib/apart_calls_room_end_body.inc"
