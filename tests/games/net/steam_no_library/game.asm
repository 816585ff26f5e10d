; A game with a Steam app id whose client library is nowhere to be found:
; start-up traces the failure, the game plays on with every steam_* built-in
; giving its not-ready answer, and shut-down says Steam was never started.
.game name="steam_no_library" width=64 height=64 steam=12345
.script scr_show args=2
    push.v arg.0
    push.v arg.1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
.object obj_ctrl
.event create
    call.i steam_initialised, 0
    call.i string, 1
    push.s "initialised "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_persona_name, 0
    call.i string, 1
    push.s "persona "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_user_steam_id, 0
    call.i string, 1
    push.s "steam id "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i steam_ugc_create_query_all, 3
    call.i string, 1
    push.s "query "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 480.0
    conv.d.v
    call.i steam_activate_overlay_store, 1
    call.i string, 1
    push.s "store overlay "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_reset_all_stats, 0
    call.i string, 1
    push.s "reset "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.d 480.0
    conv.d.v
    call.i steam_ugc_start_item_update, 2
    call.i string, 1
    push.s "start update "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_exists, 1
    call.i string, 1
    push.s "file exists "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
.room rm_first speed=60
.instance obj_ctrl 0 0
