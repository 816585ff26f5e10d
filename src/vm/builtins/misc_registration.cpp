// Registration of the miscellaneous family of built-ins, in its fixed order.
// The window, debug, clipboard and game-speed handlers come from the program
// through MiscBuiltinHost.
#include <string>
#include <utility>
#include <vector>

#include "values/getters.h"
#include "vm/builtins/builtins_internal.h"
#include "vm/builtins/misc_functions.h"
#include "vm/errors.h"
#include "vm/external/external_builtins.h"
#include "vm/vm_hosts.h"

// Each handler named here is paired with its built-in name by a row in one of the tables of
// InitMiscFunctions. A new handler therefore needs both a declaration and a row, and the place of
// the row decides where it falls in the registration order.
BUILTIN_FUNCTION(F_EventInherited);
BUILTIN_FUNCTION(F_EventPerform);
BUILTIN_FUNCTION(F_EventUser);
BUILTIN_FUNCTION(F_EventPerformObject);
BUILTIN_FUNCTION(F_AlarmSet);
BUILTIN_FUNCTION(F_AlarmGet);
BUILTIN_FUNCTION(F_VariableGlobalExists);
BUILTIN_FUNCTION(F_VariableGlobalGet);
BUILTIN_FUNCTION(F_VariableGlobalSet);
BUILTIN_FUNCTION(F_VariableInstanceExists);
BUILTIN_FUNCTION(F_VariableInstanceGet);
BUILTIN_FUNCTION(F_VariableInstanceSet);
BUILTIN_FUNCTION(F_VariableInstanceGetNames);
// Serves three names: date_current_datetime, date_current_date and date_current_time all point to
// this handler, so a change to it shows in all three.
BUILTIN_FUNCTION(F_DateCurrentDatetime);
BUILTIN_FUNCTION(F_DateCreateDatetime);
BUILTIN_FUNCTION(F_DateCreateDate);
BUILTIN_FUNCTION(F_DateCreateTime);
BUILTIN_FUNCTION(F_DateValidDatetime);
BUILTIN_FUNCTION(F_DateValidDate);
BUILTIN_FUNCTION(F_DateValidTime);
BUILTIN_FUNCTION(F_DateIncYear);
BUILTIN_FUNCTION(F_DateIncMonth);
BUILTIN_FUNCTION(F_DateIncWeek);
BUILTIN_FUNCTION(F_DateIncDay);
BUILTIN_FUNCTION(F_DateIncHour);
BUILTIN_FUNCTION(F_DateIncMinute);
BUILTIN_FUNCTION(F_DateIncSecond);
BUILTIN_FUNCTION(F_DateGetYear);
BUILTIN_FUNCTION(F_DateGetMonth);
BUILTIN_FUNCTION(F_DateGetWeek);
BUILTIN_FUNCTION(F_DateGetDay);
BUILTIN_FUNCTION(F_DateGetHour);
BUILTIN_FUNCTION(F_DateGetMinute);
BUILTIN_FUNCTION(F_DateGetSecond);
BUILTIN_FUNCTION(F_DateGetWeekday);
BUILTIN_FUNCTION(F_DateGetDayOfYear);
BUILTIN_FUNCTION(F_DateGetHourOfYear);
BUILTIN_FUNCTION(F_DateGetMinuteOfYear);
BUILTIN_FUNCTION(F_DateGetSecondOfYear);
BUILTIN_FUNCTION(F_DateYearSpan);
BUILTIN_FUNCTION(F_DateMonthSpan);
BUILTIN_FUNCTION(F_DateWeekSpan);
BUILTIN_FUNCTION(F_DateDaySpan);
BUILTIN_FUNCTION(F_DateHourSpan);
BUILTIN_FUNCTION(F_DateMinuteSpan);
BUILTIN_FUNCTION(F_DateSecondSpan);
BUILTIN_FUNCTION(F_DateCompareDatetime);
BUILTIN_FUNCTION(F_DateCompareDate);
BUILTIN_FUNCTION(F_DateCompareTime);
BUILTIN_FUNCTION(F_DateDateOf);
BUILTIN_FUNCTION(F_DateTimeOf);
BUILTIN_FUNCTION(F_DateDatetimeString);
BUILTIN_FUNCTION(F_DateDateString);
BUILTIN_FUNCTION(F_DateTimeString);
BUILTIN_FUNCTION(F_DateDaysInMonth);
BUILTIN_FUNCTION(F_DateDaysInYear);
BUILTIN_FUNCTION(F_DateLeapYear);
BUILTIN_FUNCTION(F_DateIsToday);
BUILTIN_FUNCTION(F_DateSetTimezone);
BUILTIN_FUNCTION(F_DateGetTimezone);

namespace {

// The one instance behind MiscFunctions_Host. It has static storage, so the program can fill it in
// at any time before InitMiscFunctions reads it.
MiscBuiltinHost g_host;
// Null means that no query was installed, which counts as not sandboxed.
bool (*g_isSandboxed)() = nullptr;

}  // namespace

// Takes no parameters because the name of the built-in comes from g_pCurrentBuiltinName. That
// global must still point to the built-in being reported when this is called. With alarm_set
// current, the message reads "alarm_set() - wrong number of arguments".
void ReportWrongArgumentCount() {
    // Passing a null pointer to %s is undefined, so a missing name becomes an empty text and the
    // message starts with "()".
    const char* name = g_pCurrentBuiltinName != nullptr ? g_pCurrentBuiltinName : "";
    Error_Fatal("%s() - wrong number of arguments", name);
}

// Replaces any earlier query, and null removes it. InitMiscFunctions asks once, while it
// registers, so a query installed after that no longer decides whether the external built-ins are
// added.
void Builtins_SetSandboxQuery(bool (*isSandboxed)()) { g_isSandboxed = isSandboxed; }

// The null test comes first and short-circuits, so an absent query is not called. The answer is
// not cached: every call asks the query again and may get a different result if the mode has
// changed.
bool Builtins_IsSandboxed() { return g_isSandboxed != nullptr && g_isSandboxed(); }

// Hands out a mutable reference, not a copy, so handlers assigned through it are the ones
// InitMiscFunctions puts in its tables.
MiscBuiltinHost& MiscFunctions_Host() { return g_host; }

// The external_* built-ins follow event_perform_object outside sandbox mode;
// the gif_* ones exist only in version-2 games.
void InitMiscFunctions() {
    // A reference, so the entries are read only as the rows below are built. Handlers assigned
    // after this function has run do not reach the rows it registered.
    const MiscBuiltinHost& host = g_host;
    // In the wrapped rows the count appears twice, as the template argument of WithArguments and
    // as the third field. The two must be changed together. Handlers that take no arguments, such
    // as F_EventInherited, are listed without the wrapper.
    const BuiltinTableEntry events[] = {
        {"event_inherited", F_EventInherited, 0},
        {"event_perform", WithArguments<F_EventPerform, 2>, 2},
        {"event_user", WithArguments<F_EventUser, 1>, 1},
        {"event_perform_object", WithArguments<F_EventPerformObject, 3>, 3},
    };
    // Added in a call of its own, because the external table has to come between these rows and
    // the window ones.
    BuiltinFunction_AddTable(events);
    // In a sandboxed run the external names are left out of this registration altogether, and the
    // rows that follow move up to directly after event_perform_object.
    if (!Builtins_IsSandboxed()) BuiltinFunction_AddTable(ExternalFunctions_Table());
    // A vector rather than an array, because the number of rows depends on the game version. The
    // host handlers go in without WithArguments, unlike most of the family's own.
    std::vector<BuiltinTableEntry> table = {
        {"window_handle", host.windowHandle, 0},
        {"window_device", host.windowDevice, 0},
        {"show_debug_message", host.showDebugMessage, 1},
        {"show_debug_overlay", host.showDebugOverlay, 1},
        {"debug_event", host.debugEvent, 1},
        {"debug_get_callstack", F_DebugGetCallstack, 0},
        {"set_program_priority", host.setProgramPriority, 1},
        {"set_application_title", host.setApplicationTitle, 1},
    };
    // The version must already be known when registration runs. The four rows go between
    // set_application_title and alarm_set: in a version-2 game alarm_set lands at index 12 of this
    // table, otherwise at index 8. Installing the gif handlers does not add these names to other
    // games.
    if (VM_GameIsVersion2()) {
        table.push_back({"gif_add_surface", host.gifAddSurface, 3});
        table.push_back({"gif_save", host.gifSave, 2});
        table.push_back({"gif_save_buffer", host.gifSaveBuffer, 1});
        table.push_back({"gif_open", host.gifOpen, -1});
    }
    // Kept apart from the first rows so that the optional gif rows can be pushed between the two
    // groups.
    const BuiltinTableEntry later[] = {
        {"alarm_set", WithArguments<F_AlarmSet, 2>, 2},
        {"alarm_get", WithArguments<F_AlarmGet, 1>, 1},
        {"variable_global_exists", WithArguments<F_VariableGlobalExists, 1>, 1},
        {"variable_global_get", WithArguments<F_VariableGlobalGet, 1>, 1},
        {"variable_global_set", WithArguments<F_VariableGlobalSet, 2>, 2},
        {"variable_instance_exists", WithArguments<F_VariableInstanceExists, 2>, 2},
        {"variable_instance_get", WithArguments<F_VariableInstanceGet, 2>, 2},
        {"variable_instance_set", WithArguments<F_VariableInstanceSet, 3>, 3},
        {"variable_instance_get_names", WithArguments<F_VariableInstanceGetNames, 1>, 1},
        {"clipboard_has_text", host.clipboardHasText, 0},
        {"clipboard_set_text", host.clipboardSetText, 1},
        {"clipboard_get_text", host.clipboardGetText, 0},
        {"date_current_datetime", F_DateCurrentDatetime, 0},
        {"date_current_date", F_DateCurrentDatetime, 0},
        {"date_current_time", F_DateCurrentDatetime, 0},
        {"date_create_datetime", WithArguments<F_DateCreateDatetime, 6>, 6},
        {"date_create_date", WithArguments<F_DateCreateDate, 3>, 3},
        {"date_create_time", WithArguments<F_DateCreateTime, 3>, 3},
        {"date_valid_datetime", WithArguments<F_DateValidDatetime, 6>, 6},
        {"date_valid_date", WithArguments<F_DateValidDate, 3>, 3},
        {"date_valid_time", WithArguments<F_DateValidTime, 3>, 3},
        {"date_inc_year", WithArguments<F_DateIncYear, 2>, 2},
        {"date_inc_month", WithArguments<F_DateIncMonth, 2>, 2},
        {"date_inc_week", WithArguments<F_DateIncWeek, 2>, 2},
        {"date_inc_day", WithArguments<F_DateIncDay, 2>, 2},
        {"date_inc_hour", WithArguments<F_DateIncHour, 2>, 2},
        {"date_inc_minute", WithArguments<F_DateIncMinute, 2>, 2},
        {"date_inc_second", WithArguments<F_DateIncSecond, 2>, 2},
        {"date_get_year", WithArguments<F_DateGetYear, 1>, 1},
        {"date_get_month", WithArguments<F_DateGetMonth, 1>, 1},
        {"date_get_week", WithArguments<F_DateGetWeek, 1>, 1},
        {"date_get_day", WithArguments<F_DateGetDay, 1>, 1},
        {"date_get_hour", WithArguments<F_DateGetHour, 1>, 1},
        {"date_get_minute", WithArguments<F_DateGetMinute, 1>, 1},
        {"date_get_second", WithArguments<F_DateGetSecond, 1>, 1},
        {"date_get_weekday", WithArguments<F_DateGetWeekday, 1>, 1},
        {"date_get_day_of_year", WithArguments<F_DateGetDayOfYear, 1>, 1},
        {"date_get_hour_of_year", WithArguments<F_DateGetHourOfYear, 1>, 1},
        {"date_get_minute_of_year", WithArguments<F_DateGetMinuteOfYear, 1>, 1},
        {"date_get_second_of_year", WithArguments<F_DateGetSecondOfYear, 1>, 1},
        {"date_year_span", WithArguments<F_DateYearSpan, 2>, 2},
        {"date_month_span", WithArguments<F_DateMonthSpan, 2>, 2},
        {"date_week_span", WithArguments<F_DateWeekSpan, 2>, 2},
        {"date_day_span", WithArguments<F_DateDaySpan, 2>, 2},
        {"date_hour_span", WithArguments<F_DateHourSpan, 2>, 2},
        {"date_minute_span", WithArguments<F_DateMinuteSpan, 2>, 2},
        {"date_second_span", WithArguments<F_DateSecondSpan, 2>, 2},
        {"date_compare_datetime", WithArguments<F_DateCompareDatetime, 2>, 2},
        {"date_compare_date", WithArguments<F_DateCompareDate, 2>, 2},
        {"date_compare_time", WithArguments<F_DateCompareTime, 2>, 2},
        {"date_date_of", WithArguments<F_DateDateOf, 1>, 1},
        {"date_time_of", WithArguments<F_DateTimeOf, 1>, 1},
        {"date_datetime_string", WithArguments<F_DateDatetimeString, 1>, 1},
        {"date_date_string", WithArguments<F_DateDateString, 1>, 1},
        {"date_time_string", WithArguments<F_DateTimeString, 1>, 1},
        {"date_days_in_month", WithArguments<F_DateDaysInMonth, 1>, 1},
        {"date_days_in_year", WithArguments<F_DateDaysInYear, 1>, 1},
        {"date_leap_year", WithArguments<F_DateLeapYear, 1>, 1},
        {"date_is_today", WithArguments<F_DateIsToday, 1>, 1},
        {"date_set_timezone", WithArguments<F_DateSetTimezone, 1>, 1},
        {"date_get_timezone", F_DateGetTimezone, 0},
        {"game_set_speed", host.gameSetSpeed, 2, 1},
        {"game_get_speed", host.gameGetSpeed, 2, 1},
    };
    // Appending at the end keeps the order of both groups, with the gif rows, if present, in the
    // middle.
    table.insert(table.end(), std::begin(later), std::end(later));
    // One call registers the window, debug, gif, alarm, variable, clipboard, date and speed rows
    // together. The table is a local that is destroyed on return.
    BuiltinFunction_AddTable(table);
}
