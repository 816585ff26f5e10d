; Steam with a client library present (the tests' stand-in, which prints
; "fake: ..." for the calls it receives): user, overlay, cloud files,
; workshop publishing, stats stored once a frame after they arrive,
; leaderboards found first and then sent, workshop queries and items,
; screenshots, and the Steam events that follow.
.game name="steam_present" width=64 height=64 steam=480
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
    pushi.e 0
    pop.v.i self.frames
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
    call.i steam_is_user_logged_on, 0
    call.i string, 1
    push.s "logged on "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_user_steam_id, 0
    call.i string, 1
    push.s "steam id "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_user_account_id, 0
    call.i string, 1
    push.s "account id "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_app_id, 0
    call.i string, 1
    push.s "app id "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    call.i steam_current_game_language, 1
    call.i string, 1
    push.s "language "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    call.i steam_available_languages, 1
    call.i string, 1
    push.s "languages "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_overlay_enabled, 0
    call.i string, 1
    push.s "overlay enabled "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_overlay_activated, 0
    call.i string, 1
    push.s "overlay activated "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.0
    conv.d.v
    call.i steam_activate_overlay, 1
    call.i string, 1
    push.s "overlay 5 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6.0
    conv.d.v
    call.i steam_activate_overlay, 1
    call.i string, 1
    push.s "overlay 6 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1.0
    conv.d.v
    call.i steam_activate_overlay, 1
    call.i string, 1
    push.s "overlay -1 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "http://localhost/"
    conv.s.v
    call.i steam_activate_overlay_browser, 1
    call.i string, 1
    push.s "overlay web "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 480.0
    conv.d.v
    call.i steam_activate_overlay_store, 1
    call.i string, 1
    push.s "overlay store "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 77.0
    conv.d.v
    push.s "steamid"
    conv.s.v
    call.i steam_activate_overlay_user, 2
    call.i string, 1
    push.s "overlay user "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_stats_ready, 0
    call.i string, 1
    push.s "stats ready "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ACH_EARLY"
    conv.s.v
    call.i steam_set_achievement, 1
    call.i string, 1
    push.s "early achievement "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.s "hello world"
    conv.s.v
    push.s "save.txt"
    conv.s.v
    call.i steam_file_write, 3
    call.i string, 1
    push.s "write "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100.0
    conv.d.v
    push.s "ab"
    conv.s.v
    push.s "short.txt"
    conv.s.v
    call.i steam_file_write, 3
    call.i string, 1
    push.s "write past the text "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "save.txt"
    conv.s.v
    call.i steam_file_exists, 1
    call.i string, 1
    push.s "exists "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "short.txt"
    conv.s.v
    call.i steam_file_size, 1
    call.i string, 1
    push.s "size "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "save.txt"
    conv.s.v
    call.i steam_file_read, 1
    call.i string, 1
    push.s "read "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "local.txt"
    conv.s.v
    push.s "remote.txt"
    conv.s.v
    call.i steam_file_write_file, 2
    call.i string, 1
    push.s "write file "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "remote.txt"
    conv.s.v
    call.i steam_file_read, 1
    call.i string, 1
    push.s "read file "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "nofile.txt"
    conv.s.v
    push.s "x.txt"
    conv.s.v
    call.i steam_file_write_file, 2
    call.i string, 1
    push.s "write missing file "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "nothere.txt"
    conv.s.v
    call.i steam_file_read, 1
    call.i string, 1
    push.s "read missing "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "save.txt"
    conv.s.v
    call.i steam_file_persisted, 1
    call.i string, 1
    push.s "persisted "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "short.txt"
    conv.s.v
    call.i steam_file_delete, 1
    call.i string, 1
    push.s "delete "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "short.txt"
    conv.s.v
    call.i steam_file_exists, 1
    call.i string, 1
    push.s "exists after delete "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_quota_total, 0
    call.i string, 1
    push.s "quota total "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_quota_free, 0
    call.i string, 1
    push.s "quota free "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_cloud_enabled_for_account, 0
    call.i string, 1
    push.s "cloud account "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_cloud_enabled_for_app, 0
    call.i string, 1
    push.s "cloud app "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "save.txt"
    conv.s.v
    call.i steam_file_share, 1
    call.i string, 1
    push.s "share "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "nothere.txt"
    conv.s.v
    call.i steam_file_share, 1
    call.i string, 1
    push.s "share missing "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "Desc"
    conv.s.v
    push.s "Title"
    conv.s.v
    push.s ""
    conv.s.v
    push.s "save.txt"
    conv.s.v
    call.i steam_publish_workshop_file, 4
    call.i string, 1
    push.s "publish "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "Desc"
    conv.s.v
    push.s "Title"
    conv.s.v
    push.s ""
    conv.s.v
    push.s "save.txt"
    conv.s.v
    call.i steam_publish_workshop_file, 4
    call.i string, 1
    push.s "publish again "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.s "created"
    conv.s.v
    call.i steam_create_leaderboard, 3
    call.i string, 1
    push.s "create board "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.s "scores"
    conv.s.v
    call.i steam_upload_score, 2
    call.i string, 1
    push.s "upload 1 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 70.0
    conv.d.v
    push.s "scores"
    conv.s.v
    call.i steam_upload_score_ext, 3
    call.i string, 1
    push.s "upload 2 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 16.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.buf
    push.d 65.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.buf
    call.i buffer_write, 3
    popz.v
    push.d 66.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.buf
    call.i buffer_write, 3
    popz.v
    push.d 67.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.buf
    call.i buffer_write, 3
    popz.v
    push.d 68.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.buf
    call.i buffer_write, 3
    popz.v
    push.d 69.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.buf
    call.i buffer_write, 3
    popz.v
    push.v self.buf
    push.d 5.0
    conv.d.v
    push.s "scores"
    conv.s.v
    call.i steam_upload_score_buffer, 3
    call.i string, 1
    push.s "upload 3 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 99.0
    conv.d.v
    push.d 6.0
    conv.d.v
    push.s "created"
    conv.s.v
    call.i steam_upload_score_buffer, 3
    call.i string, 1
    push.s "upload missing buffer "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 250.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.s "scores"
    conv.s.v
    call.i steam_download_scores, 3
    call.i string, 1
    push.s "download "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.s "missing"
    conv.s.v
    call.i steam_download_scores, 3
    call.i string, 1
    push.s "download missing "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "flaky"
    conv.s.v
    call.i steam_download_friends_scores, 1
    call.i string, 1
    push.s "download friends "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1000.0
    conv.d.v
    call.i steam_get_user_persona_name, 1
    call.i string, 1
    push.s "persona 1000 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1002.0
    conv.d.v
    call.i steam_get_user_persona_name, 1
    call.i string, 1
    push.s "persona 1002 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1001.0
    conv.d.v
    call.i steam_get_user_persona_name, 1
    call.i string, 1
    push.s "persona 1001 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i steam_ugc_create_query_all, 3
    pop.v.v self.q
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i steam_ugc_create_query_all, 3
    call.i string, 1
    push.s "query handle "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "maps"
    conv.s.v
    push.v self.q
    call.i steam_ugc_query_add_required_tag, 2
    call.i string, 1
    push.s "tag "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "bad"
    conv.s.v
    push.v self.q
    call.i steam_ugc_query_add_excluded_tag, 2
    call.i string, 1
    push.s "excluded "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.q
    call.i steam_ugc_query_set_return_long_description, 2
    call.i string, 1
    push.s "long "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.v self.q
    call.i steam_ugc_query_set_return_total_only, 2
    call.i string, 1
    push.s "total only "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 30.0
    conv.d.v
    push.v self.q
    call.i steam_ugc_query_set_allow_cached_response, 2
    call.i string, 1
    push.s "cached "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "f.bin"
    conv.s.v
    push.v self.q
    call.i steam_ugc_query_set_cloud_filename_filter, 2
    call.i string, 1
    push.s "filter "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.q
    call.i steam_ugc_query_set_match_any_tag, 2
    call.i string, 1
    push.s "any tag "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "castle"
    conv.s.v
    push.v self.q
    call.i steam_ugc_query_set_search_text, 2
    call.i string, 1
    push.s "search "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7.0
    conv.d.v
    push.v self.q
    call.i steam_ugc_query_set_ranked_by_trend_days, 2
    call.i string, 1
    push.s "trend "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.q
    call.i steam_ugc_send_query, 1
    call.i string, 1
    push.s "send query "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i steam_ugc_create_query_user, 4
    pop.v.v self.qu
    push.v self.qu
    call.i steam_ugc_send_query, 1
    call.i string, 1
    push.s "send user query "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7.0
    conv.d.v
    push.d 6.0
    conv.d.v
    push.d 5.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_create_query_user_ex, 7
    call.i string, 1
    push.s "query ex "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_create_query_all_ex, 5
    call.i string, 1
    push.s "query all ex "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 60.0
    conv.d.v
    push.d 77.0
    conv.d.v
    call.i steam_ugc_request_item_details, 2
    call.i string, 1
    push.s "details "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 60.0
    conv.d.v
    push.d 404.0
    conv.d.v
    call.i steam_ugc_request_item_details, 2
    call.i string, 1
    push.s "details refused "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 480.0
    conv.d.v
    call.i steam_ugc_create_item, 2
    call.i string, 1
    push.s "create item "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 31.0
    conv.d.v
    push.d 480.0
    conv.d.v
    call.i steam_ugc_start_item_update, 2
    pop.v.v self.upd
    push.d 31.0
    conv.d.v
    push.d 480.0
    conv.d.v
    call.i steam_ugc_start_item_update, 2
    call.i string, 1
    push.s "update handle "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "My item"
    conv.s.v
    push.v self.upd
    call.i steam_ugc_set_item_title, 2
    call.i string, 1
    push.s "title "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "About it"
    conv.s.v
    push.v self.upd
    call.i steam_ugc_set_item_description, 2
    call.i string, 1
    push.s "description "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.0
    conv.d.v
    push.v self.upd
    call.i steam_ugc_set_item_visibility, 2
    call.i string, 1
    push.s "visibility "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "nofolder"
    conv.s.v
    push.v self.upd
    call.i steam_ugc_set_item_content, 2
    call.i string, 1
    push.s "content missing "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "nofile.png"
    conv.s.v
    push.v self.upd
    call.i steam_ugc_set_item_preview, 2
    call.i string, 1
    push.s "preview missing "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "first"
    conv.s.v
    push.v self.upd
    call.i steam_ugc_submit_item_update, 2
    call.i string, 1
    push.s "submit "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i ds_map_create, 0
    pop.v.v self.m
    push.v self.m
    push.v self.upd
    call.i steam_ugc_get_item_update_progress, 2
    call.i string, 1
    push.s "progress "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m
    call.i json_encode, 1
    call.i string, 1
    push.s "progress map "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m
    push.d 5.0
    conv.d.v
    call.i steam_ugc_get_item_update_progress, 2
    call.i string, 1
    push.s "progress unknown "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m
    call.i json_encode, 1
    call.i string, 1
    push.s "progress map "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_subscribe_item, 1
    call.i string, 1
    push.s "subscribe "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6.0
    conv.d.v
    call.i steam_ugc_unsubscribe_item, 1
    call.i string, 1
    push.s "unsubscribe "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_ugc_num_subscribed_items, 0
    call.i string, 1
    push.s "subscribed "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.v self.l
    call.i steam_ugc_get_subscribed_items, 1
    call.i string, 1
    push.s "subscribed items "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.l
    call.i ds_list_size, 1
    call.i string, 1
    push.s "list size "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1.0
    conv.d.v
    call.i steam_ugc_get_subscribed_items, 1
    call.i string, 1
    push.s "negative list "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m
    push.d 11.0
    conv.d.v
    call.i steam_ugc_get_item_install_info, 2
    call.i string, 1
    push.s "install 11 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m
    call.i json_encode, 1
    call.i string, 1
    push.s "install map "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m
    push.d 99.0
    conv.d.v
    call.i steam_ugc_get_item_install_info, 2
    call.i string, 1
    push.s "install 99 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m
    push.d 11.0
    conv.d.v
    call.i steam_ugc_get_item_update_info, 2
    call.i string, 1
    push.s "update info 11 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m
    call.i json_encode, 1
    call.i string, 1
    push.s "update map "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "dl.bin"
    conv.s.v
    push.d 8.0
    conv.d.v
    call.i steam_ugc_download, 2
    call.i string, 1
    push.s "download ugc "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_screenshot_requested, 0
    call.i string, 1
    push.s "screenshot requested "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 32.0
    conv.d.v
    push.d 64.0
    conv.d.v
    push.s "local.txt"
    conv.s.v
    call.i steam_send_screenshot, 3
    call.i string, 1
    push.s "send screenshot "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 32.0
    conv.d.v
    push.d 64.0
    conv.d.v
    push.s "noshot.png"
    conv.s.v
    call.i steam_send_screenshot, 3
    call.i string, 1
    push.s "send missing screenshot "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 1
    cmp.i.v eq
    bf not_first
    call.i steam_stats_ready, 0
    call.i string, 1
    push.s "frame 1 stats ready "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ACH_WIN"
    conv.s.v
    call.i steam_set_achievement, 1
    call.i string, 1
    push.s "achievement "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "UNKNOWN"
    conv.s.v
    call.i steam_set_achievement, 1
    call.i string, 1
    push.s "unknown achievement "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ACH_WIN"
    conv.s.v
    call.i steam_get_achievement, 1
    call.i string, 1
    push.s "get achievement "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ACH_OLD"
    conv.s.v
    call.i steam_clear_achievement, 1
    call.i string, 1
    push.s "clear achievement "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3.0
    conv.d.v
    push.s "kills"
    conv.s.v
    call.i steam_set_stat_int, 2
    call.i string, 1
    push.s "stat int "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.25
    conv.d.v
    push.s "accuracy"
    conv.s.v
    call.i steam_set_stat_float, 2
    call.i string, 1
    push.s "stat float "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.s "rate"
    conv.s.v
    call.i steam_set_stat_avg_rate, 3
    call.i string, 1
    push.s "stat avg "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "kills"
    conv.s.v
    call.i steam_get_stat_int, 1
    call.i string, 1
    push.s "get stat int "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "rate"
    conv.s.v
    call.i steam_get_stat_float, 1
    call.i string, 1
    push.s "get stat float "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "rate"
    conv.s.v
    call.i steam_get_stat_avg_rate, 1
    call.i string, 1
    push.s "get stat avg "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "nothing"
    conv.s.v
    call.i steam_get_stat_int, 1
    call.i string, 1
    push.s "get unknown stat "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_reset_all_stats_achievements, 0
    call.i string, 1
    push.s "reset "
    conv.s.v
    call.i scr_show, 2
    popz.v
not_first:
    push.v self.frames
    pushi.e 3
    cmp.i.v eq
    bf not_third
    call.i steam_is_screenshot_requested, 0
    call.i string, 1
    push.s "frame 3 screenshot requested "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_screenshot_requested, 0
    call.i string, 1
    push.s "screenshot requested again "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_overlay_activated, 0
    call.i string, 1
    push.s "overlay now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "Desc"
    conv.s.v
    push.s "Title"
    conv.s.v
    push.s ""
    conv.s.v
    push.s "save.txt"
    conv.s.v
    call.i steam_publish_workshop_file, 4
    call.i string, 1
    push.s "publish after "
    conv.s.v
    call.i scr_show, 2
    popz.v
not_third:
    push.v self.frames
    pushi.e 6
    cmp.i.v lt
    bt keep_going
    push.s "done"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
keep_going:
    pushi.e 0
    popz.i
.event other 69
    push.v builtin.async_load
    call.i json_encode, 1
    call.i string, 1
    push.s "steam event "
    conv.s.v
    call.i scr_show, 2
    popz.v
.room rm_first speed=60
.instance obj_ctrl 0 0
