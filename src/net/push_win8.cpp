// Push notification and Windows 8 / UWP built-ins: fixed answers.
#include "net/push_win8.h"

#include "platform/console.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"

namespace {

// Unlike the other push built-ins, which answer -1 silently, this one writes a console line and
// answers 0. None of its arguments are read.
BUILTIN_FUNCTION(F_PushLocalNotification) {
    DebugConsole().Output("Push notification functionality not supported on this platform\n");
    SetResultReal(result, 0);
}

// Serves the five remaining push names, getters and setters alike. A script asking for the badge
// number therefore receives -1, which is not a count.
BUILTIN_FUNCTION(F_PushNotSupported) { SetResultReal(result, -1); }

// One handler stands behind every win8_ name. It prints on each call, so a script calling one
// every frame fills the console at the same rate. The 0 reads as false for a query such as
// win8_device_touchscreen_available.
BUILTIN_FUNCTION(F_Win8NotSupported) {
    DebugConsole().Output("Windows8 functionality not supported\n");
    SetResultReal(result, 0);
}

// Same answer as the Win8 handler; only the console text differs, so the log shows which family a
// script called.
BUILTIN_FUNCTION(F_UwpNotSupported) {
    DebugConsole().Output("Windows UWP functionality not supported\n");
    SetResultReal(result, 0);
}

// The names stay registered although nothing stands behind them, so a script that uses them finds
// a handler with a fixed answer.
constexpr BuiltinTableEntry kPushFunctions[] = {
    {"push_local_notification", F_PushLocalNotification, 4, 0},
    {"push_get_first_local_notification", F_PushNotSupported, 1, 0},
    {"push_get_next_local_notification", F_PushNotSupported, 1, 0},
    {"push_cancel_local_notification", F_PushNotSupported, 1, 0},
    {"push_get_application_badge_number", F_PushNotSupported, 0, 0},
    {"push_set_application_badge_number", F_PushNotSupported, 1, 0},
};

// Holds both the win8_ and the uwp_ names, so the single InitWin8Functions call registers the two
// families. Rows that look alike are not always interchangeable: the number after the handler is 6
// for win8_appbar_add_element and 7 for uwp_appbar_add_element. Take care to pair each prefix with
// its own handler, or the console names the wrong family.
constexpr BuiltinTableEntry kWin8Functions[] = {
    {"win8_livetile_tile_notification", F_Win8NotSupported, 4, 0},
    {"win8_livetile_tile_clear", F_Win8NotSupported, 0, 0},
    {"win8_livetile_badge_notification", F_Win8NotSupported, 1, 0},
    {"win8_livetile_badge_clear", F_Win8NotSupported, 0, 0},
    {"win8_livetile_queue_enable", F_Win8NotSupported, 1, 0},
    {"win8_appbar_enable", F_Win8NotSupported, 1, 0},
    {"win8_appbar_add_element", F_Win8NotSupported, 6, 0},
    {"win8_appbar_remove_element", F_Win8NotSupported, 1, 0},
    {"win8_share_image", F_Win8NotSupported, 3, 0},
    {"win8_share_screenshot", F_Win8NotSupported, 2, 0},
    {"win8_share_file", F_Win8NotSupported, 3, 0},
    {"win8_share_url", F_Win8NotSupported, 3, 0},
    {"win8_share_text", F_Win8NotSupported, 3, 0},
    {"win8_settingscharm_add_entry", F_Win8NotSupported, 2, 0},
    {"win8_settingscharm_add_html_entry", F_Win8NotSupported, 3, 0},
    {"win8_settingscharm_add_xaml_entry", F_Win8NotSupported, 4, 0},
    {"win8_settingscharm_set_xaml_property", F_Win8NotSupported, 4, 0},
    {"win8_settingscharm_get_xaml_property", F_Win8NotSupported, 3, 0},
    {"win8_settingscharm_remove_entry", F_Win8NotSupported, 1, 0},
    {"win8_search_enable", F_Win8NotSupported, 1, 0},
    {"win8_search_disable", F_Win8NotSupported, 0, 0},
    {"win8_search_add_suggestions", F_Win8NotSupported, 1, 0},
    {"win8_device_touchscreen_available", F_Win8NotSupported, 0, 0},
    {"win8_secondarytile_pin", F_Win8NotSupported, 8, 0},
    {"win8_secondarytile_delete", F_Win8NotSupported, 1, 0},
    {"win8_secondarytile_badge_notification", F_Win8NotSupported, 2, 0},
    {"win8_livetile_notification_begin", F_Win8NotSupported, 1, 0},
    {"win8_livetile_notification_secondary_begin", F_Win8NotSupported, 2, 0},
    {"win8_livetile_notification_expiry", F_Win8NotSupported, 1, 0},
    {"win8_livetile_notification_tag", F_Win8NotSupported, 1, 0},
    {"win8_livetile_notification_text_add", F_Win8NotSupported, 1, 0},
    {"win8_livetile_notification_image_add", F_Win8NotSupported, 1, 0},
    {"win8_livetile_notification_end", F_Win8NotSupported, 0, 0},
    {"uwp_livetile_tile_clear", F_UwpNotSupported, 0, 0},
    {"uwp_livetile_badge_notification", F_UwpNotSupported, 1, 0},
    {"uwp_livetile_badge_clear", F_UwpNotSupported, 0, 0},
    {"uwp_livetile_queue_enable", F_UwpNotSupported, 1, 0},
    {"uwp_secondarytile_pin", F_UwpNotSupported, 8, 0},
    {"uwp_secondarytile_delete", F_UwpNotSupported, 1, 0},
    {"uwp_secondarytile_badge_notification", F_UwpNotSupported, 2, 0},
    {"uwp_secondarytile_tile_clear", F_UwpNotSupported, 1, 0},
    {"uwp_secondarytile_badge_clear", F_UwpNotSupported, 1, 0},
    {"uwp_livetile_notification_begin", F_UwpNotSupported, 1, 0},
    {"uwp_livetile_notification_secondary_begin", F_UwpNotSupported, 2, 0},
    {"uwp_livetile_notification_expiry", F_UwpNotSupported, 1, 0},
    {"uwp_livetile_notification_tag", F_UwpNotSupported, 1, 0},
    {"uwp_livetile_notification_text_add", F_UwpNotSupported, 1, 0},
    {"uwp_livetile_notification_image_add", F_UwpNotSupported, 1, 0},
    {"uwp_livetile_notification_end", F_UwpNotSupported, 0, 0},
    {"uwp_livetile_notification_template_add", F_UwpNotSupported, 1, 0},
    {"uwp_appbar_enable", F_UwpNotSupported, 1, 0},
    {"uwp_appbar_add_element", F_UwpNotSupported, 7, 0},
    {"uwp_appbar_remove_element", F_UwpNotSupported, 1, 0},
    {"uwp_device_touchscreen_available", F_UwpNotSupported, 0, 0},
};

}  // namespace

// Registers the push names only; the Win8 and UWP names need InitWin8Functions as well.
void InitPushFunctions() {
    TraceConsole().Output("InitPushFunctions...");
    BuiltinFunction_AddTable(kPushFunctions);
}

// Empty because the handlers above queue nothing: no notification is ever stored that would have
// to be delivered later.
void Push_ProcessEvents() {}

// Independent of InitPushFunctions: the two tables share no names, and neither call uses anything
// the other sets up in this code.
void InitWin8Functions() { BuiltinFunction_AddTable(kWin8Functions); }
