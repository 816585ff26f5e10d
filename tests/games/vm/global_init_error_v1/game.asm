; Global-initialisation code runs before any event: event_type, event_number
; and event_object read -1, and its error reports name no event and no
; object, as those variables do.
.game name="global_init_error_v1" major=1
.include "body.inc"
.room rm_main speed=30
.instance obj_main 0 0
