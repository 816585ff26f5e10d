; The platform-service answers of this platform: OS information, digests,
; Base64, the console platforms' stub, advertising slots, virtual keys, GUI
; size, push and Windows 8 stubs, and the network's argument errors.
.game name="net_services" width=64 height=64

.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushb.v os_type
    push.s "os_type "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "abc"
    conv.s.v
    call.i md5_string_utf8, 1
    push.s "md5 abc "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "abc"
    conv.s.v
    call.i sha1_string_utf8, 1
    push.s "sha1 abc "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "A"
    conv.s.v
    call.i md5_string_unicode, 1
    push.s "md5 unicode A "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "Dravik"
    conv.s.v
    call.i base64_encode, 1
    push.s "base64 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "RHJhdmlr=junk"
    conv.s.v
    call.i base64_decode, 1
    push.s "decoded "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "missing.bin"
    conv.s.v
    call.i md5_file, 1
    push.s "md5 of a missing file ["
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i xboxone_get_user_count, 0
    push.s "xboxone_get_user_count "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i url_get_domain, 0
    push.s "url_get_domain "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i achievement_available, 0
    push.s "achievement_available "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i os_is_paused, 0
    push.s "os_is_paused "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i ads_move, 3
    popz.v
    push.s "ads slot 4 accepted"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.d 5.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i ads_move, 3
    popz.v
    push.d 32.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i virtual_key_add, 5
    push.s "virtual_key_add "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    call.i virtual_key_show, 1
    popz.v
    push.d 360.0
    conv.d.v
    push.d 640.0
    conv.d.v
    call.i display_set_gui_size, 2
    popz.v
    call.i display_get_gui_width, 0
    push.s "gui width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i push_local_notification, 4
    push.s "push_local_notification "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i win8_device_touchscreen_available, 0
    push.s "win8 touch "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1015.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i network_create_server, 3
    push.s "server with 1015 clients "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.0
    conv.d.v
    call.i network_destroy, 1
    popz.v
    push.s "done"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_ctrl 0 0
