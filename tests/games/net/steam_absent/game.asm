; Every steam_* built-in in a game without a Steam app id: each gives its
; not-ready answer without reading its arguments, nothing is asked of a
; library, and no Steam event arrives in the frames that follow.
.game name="steam_absent" width=64 height=64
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
    push.d 1.0
    conv.d.v
    call.i steam_activate_overlay, 1
    call.i string, 1
    push.s "steam_activate_overlay "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_overlay_enabled, 0
    call.i string, 1
    push.s "steam_is_overlay_enabled "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_overlay_activated, 0
    call.i string, 1
    push.s "steam_is_overlay_activated "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_persona_name, 0
    call.i string, 1
    push.s "steam_get_persona_name "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_initialised, 0
    call.i string, 1
    push.s "steam_initialised "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_cloud_enabled_for_app, 0
    call.i string, 1
    push.s "steam_is_cloud_enabled_for_app "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_cloud_enabled_for_account, 0
    call.i string, 1
    push.s "steam_is_cloud_enabled_for_account "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_persisted, 1
    call.i string, 1
    push.s "steam_file_persisted "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_quota_total, 0
    call.i string, 1
    push.s "steam_get_quota_total "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_quota_free, 0
    call.i string, 1
    push.s "steam_get_quota_free "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.s "data"
    conv.s.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_write, 3
    call.i string, 1
    push.s "steam_file_write "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "b.txt"
    conv.s.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_write_file, 2
    call.i string, 1
    push.s "steam_file_write_file "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_read, 1
    call.i string, 1
    push.s "steam_file_read "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_delete, 1
    call.i string, 1
    push.s "steam_file_delete "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_exists, 1
    call.i string, 1
    push.s "steam_file_exists "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_size, 1
    call.i string, 1
    push.s "steam_file_size "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a.txt"
    conv.s.v
    call.i steam_file_share, 1
    call.i string, 1
    push.s "steam_file_share "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "d"
    conv.s.v
    push.s "t"
    conv.s.v
    push.s ""
    conv.s.v
    push.s "a.txt"
    conv.s.v
    call.i steam_publish_workshop_file, 4
    call.i string, 1
    push.s "steam_publish_workshop_file "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_screenshot_requested, 0
    call.i string, 1
    push.s "steam_is_screenshot_requested "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 64.0
    conv.d.v
    push.d 64.0
    conv.d.v
    push.s "shot.png"
    conv.s.v
    call.i steam_send_screenshot, 3
    call.i string, 1
    push.s "steam_send_screenshot "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_is_user_logged_on, 0
    call.i string, 1
    push.s "steam_is_user_logged_on "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_user_steam_id, 0
    call.i string, 1
    push.s "steam_get_user_steam_id "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i steam_current_game_language, 1
    call.i string, 1
    push.s "steam_current_game_language "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i steam_available_languages, 1
    call.i string, 1
    push.s "steam_available_languages "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "http://localhost/"
    conv.s.v
    call.i steam_activate_overlay_browser, 1
    call.i string, 1
    push.s "steam_activate_overlay_browser "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7.0
    conv.d.v
    push.s "steamid"
    conv.s.v
    call.i steam_activate_overlay_user, 2
    call.i string, 1
    push.s "steam_activate_overlay_user "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i steam_activate_overlay_store, 1
    call.i string, 1
    push.s "steam_activate_overlay_store "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i steam_get_user_persona_name, 1
    call.i string, 1
    push.s "steam_get_user_persona_name "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ACH"
    conv.s.v
    call.i steam_set_achievement, 1
    call.i string, 1
    push.s "steam_set_achievement "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ACH"
    conv.s.v
    call.i steam_get_achievement, 1
    call.i string, 1
    push.s "steam_get_achievement "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ACH"
    conv.s.v
    call.i steam_clear_achievement, 1
    call.i string, 1
    push.s "steam_clear_achievement "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.s "S"
    conv.s.v
    call.i steam_set_stat_int, 2
    call.i string, 1
    push.s "steam_set_stat_int "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.5
    conv.d.v
    push.s "S"
    conv.s.v
    call.i steam_set_stat_float, 2
    call.i string, 1
    push.s "steam_set_stat_float "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.s "S"
    conv.s.v
    call.i steam_set_stat_avg_rate, 3
    call.i string, 1
    push.s "steam_set_stat_avg_rate "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "S"
    conv.s.v
    call.i steam_get_stat_int, 1
    call.i string, 1
    push.s "steam_get_stat_int "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "S"
    conv.s.v
    call.i steam_get_stat_float, 1
    call.i string, 1
    push.s "steam_get_stat_float "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "S"
    conv.s.v
    call.i steam_get_stat_avg_rate, 1
    call.i string, 1
    push.s "steam_get_stat_avg_rate "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_reset_all_stats, 0
    call.i string, 1
    push.s "steam_reset_all_stats "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_reset_all_stats_achievements, 0
    call.i string, 1
    push.s "steam_reset_all_stats_achievements "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_stats_ready, 0
    call.i string, 1
    push.s "steam_stats_ready "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.s "LB"
    conv.s.v
    call.i steam_create_leaderboard, 3
    call.i string, 1
    push.s "steam_create_leaderboard "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.s "LB"
    conv.s.v
    call.i steam_upload_score, 2
    call.i string, 1
    push.s "steam_upload_score "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d -1.0
    conv.d.v
    push.s "LB"
    conv.s.v
    call.i steam_download_scores_around_user, 3
    call.i string, 1
    push.s "steam_download_scores_around_user "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.s "LB"
    conv.s.v
    call.i steam_download_scores, 3
    call.i string, 1
    push.s "steam_download_scores "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "LB"
    conv.s.v
    call.i steam_download_friends_scores, 1
    call.i string, 1
    push.s "steam_download_friends_scores "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.s "LB"
    conv.s.v
    call.i steam_upload_score_buffer, 3
    call.i string, 1
    push.s "steam_upload_score_buffer "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.s "LB"
    conv.s.v
    call.i steam_upload_score_ext, 3
    call.i string, 1
    push.s "steam_upload_score_ext "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.s "LB"
    conv.s.v
    call.i steam_upload_score_buffer_ext, 4
    call.i string, 1
    push.s "steam_upload_score_buffer_ext "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_app_id, 0
    call.i string, 1
    push.s "steam_get_app_id "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_user_account_id, 0
    call.i string, 1
    push.s "steam_get_user_account_id "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "dest.bin"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_download, 2
    call.i string, 1
    push.s "steam_ugc_download "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_create_item, 2
    call.i string, 1
    push.s "steam_ugc_create_item "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_start_item_update, 2
    call.i string, 1
    push.s "steam_ugc_start_item_update "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "title"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_set_item_title, 2
    call.i string, 1
    push.s "steam_ugc_set_item_title "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "desc"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_set_item_description, 2
    call.i string, 1
    push.s "steam_ugc_set_item_description "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_set_item_visibility, 2
    call.i string, 1
    push.s "steam_ugc_set_item_visibility "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_set_item_tags, 2
    call.i string, 1
    push.s "steam_ugc_set_item_tags "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "folder"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_set_item_content, 2
    call.i string, 1
    push.s "steam_ugc_set_item_content "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "p.png"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_set_item_preview, 2
    call.i string, 1
    push.s "steam_ugc_set_item_preview "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "note"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_submit_item_update, 2
    call.i string, 1
    push.s "steam_ugc_submit_item_update "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_get_item_update_progress, 2
    call.i string, 1
    push.s "steam_ugc_get_item_update_progress "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_subscribe_item, 1
    call.i string, 1
    push.s "steam_ugc_subscribe_item "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_unsubscribe_item, 1
    call.i string, 1
    push.s "steam_ugc_unsubscribe_item "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_ugc_num_subscribed_items, 0
    call.i string, 1
    push.s "steam_ugc_num_subscribed_items "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_get_subscribed_items, 1
    call.i string, 1
    push.s "steam_ugc_get_subscribed_items "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_get_item_install_info, 2
    call.i string, 1
    push.s "steam_ugc_get_item_install_info "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_get_item_update_info, 2
    call.i string, 1
    push.s "steam_ugc_get_item_update_info "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_request_item_details, 2
    call.i string, 1
    push.s "steam_ugc_request_item_details "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_create_query_user, 4
    call.i string, 1
    push.s "steam_ugc_create_query_user "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_create_query_user_ex, 7
    call.i string, 1
    push.s "steam_ugc_create_query_user_ex "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_create_query_all, 3
    call.i string, 1
    push.s "steam_ugc_create_query_all "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_create_query_all_ex, 5
    call.i string, 1
    push.s "steam_ugc_create_query_all_ex "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "f"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_query_set_cloud_filename_filter, 2
    call.i string, 1
    push.s "steam_ugc_query_set_cloud_filename_filter "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_query_set_match_any_tag, 2
    call.i string, 1
    push.s "steam_ugc_query_set_match_any_tag "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "s"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_query_set_search_text, 2
    call.i string, 1
    push.s "steam_ugc_query_set_search_text "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_query_set_ranked_by_trend_days, 2
    call.i string, 1
    push.s "steam_ugc_query_set_ranked_by_trend_days "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "t"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_query_add_required_tag, 2
    call.i string, 1
    push.s "steam_ugc_query_add_required_tag "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "t"
    conv.s.v
    push.d 5.0
    conv.d.v
    call.i steam_ugc_query_add_excluded_tag, 2
    call.i string, 1
    push.s "steam_ugc_query_add_excluded_tag "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_query_set_return_long_description, 2
    call.i string, 1
    push.s "steam_ugc_query_set_return_long_description "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_query_set_return_total_only, 2
    call.i string, 1
    push.s "steam_ugc_query_set_return_total_only "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_query_set_allow_cached_response, 2
    call.i string, 1
    push.s "steam_ugc_query_set_allow_cached_response "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_send_query, 1
    call.i string, 1
    push.s "steam_ugc_send_query "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i steam_get_user_steam_id, 0
    pop.v.v self.sid
    push.v self.sid
    call.i typeof, 1
    call.i string, 1
    push.s "kind of steam id "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i steam_ugc_create_query_all, 3
    pop.v.v self.qh
    push.v self.qh
    call.i typeof, 1
    call.i string, 1
    push.s "kind of query handle "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 3
    cmp.i.v lt
    bt keep_going
    push.s "three frames passed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
keep_going:
    pushi.e 0
    popz.i
.event other 69
    push.s "a Steam event arrived"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.room rm_first speed=60
.instance obj_ctrl 0 0
