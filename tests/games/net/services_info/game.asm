; The adapter and machine information map, the player's view of how the
; program was started (with a launch address on the command line), a console
; built-in with the longest name of the table, the video action (which
; shows nothing on this platform and goes on) and the family's constants,
; found by name.
.game name="services_info" width=64 height=64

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

; key(map, key, label): prints label and the map's value of key
.script key args=3
    push.v arg.1
    push.v arg.0
    call.i ds_map_find_value, 2
    push.v arg.2
    call.i say, 2
    ret.v

; key_is_text(map, key, label): prints label and whether the value is a string
.script key_is_text args=3
    push.v arg.1
    push.v arg.0
    call.i ds_map_find_value, 2
    call.i is_string, 1
    push.v arg.2
    call.i say, 2
    ret.v

.object obj_test
.event create
    call.i os_get_info, 0
    pop.v.v self.m
    push.v self.m
    call.i ds_map_size, 1
    push.s "keys: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "description is a string: "
    conv.s.v
    push.s "video_adapter_description"
    conv.s.v
    push.v self.m
    call.i key_is_text, 3
    popz.v
    push.s "udid is a string: "
    conv.s.v
    push.s "udid"
    conv.s.v
    push.v self.m
    call.i key_is_text, 3
    popz.v
    push.s "vendor id: "
    conv.s.v
    push.s "video_adapter_vendorid"
    conv.s.v
    push.v self.m
    call.i key, 3
    popz.v
    push.s "revision: "
    conv.s.v
    push.s "video_adapter_revision"
    conv.s.v
    push.v self.m
    call.i key, 3
    popz.v
    push.s "shared memory: "
    conv.s.v
    push.s "video_adapter_sharedsystemmemory"
    conv.s.v
    push.v self.m
    call.i key, 3
    popz.v
    push.s "video_d3d11_device"
    conv.s.v
    push.v self.m
    call.i ds_map_find_value, 2
    call.i is_real, 1
    push.s "device handle is a number: "
    conv.s.v
    call.i say, 2
    popz.v

    call.i kxg_player_restarted, 0
    push.s "restarted: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i kxg_player_launch_args, 0
    push.s "launch args: "
    conv.s.v
    call.i say, 2
    popz.v

    ; the family's constants are found by name
    push.s "browser_ie"
    conv.s.v
    call.i asset_get_index, 1
    push.s "browser_ie: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "os_llvm_linux"
    conv.s.v
    call.i asset_get_index, 1
    push.s "os_llvm_linux: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "achievement_stat_event"
    conv.s.v
    call.i asset_get_index, 1
    push.s "achievement_stat_event: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "kbv_autocapitalize_characters"
    conv.s.v
    call.i asset_get_index, 1
    push.s "kbv_autocapitalize_characters: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "device_tablet"
    conv.s.v
    call.i asset_get_index, 1
    push.s "device_tablet: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "os_windows"
    conv.s.v
    call.i asset_get_index, 1
    push.s "os_windows: "
    conv.s.v
    call.i say, 2
    popz.v

    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i switch_irsensor_moment_config_set_preprocess_intensity_threshold, 2
    push.s "long-named console built-in: "
    conv.s.v
    call.i say, 2
    popz.v

    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "intro.mp4"
    conv.s.v
    call.i action_show_video, 3
    popz.v
    push.s ""
    conv.s.v
    push.s "after the video"
    conv.s.v
    call.i say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_info width=64 height=64 speed=30
.instance obj_test 0 0
