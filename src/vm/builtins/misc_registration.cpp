// Registration of the miscellaneous family of built-ins, in its fixed order.
// Handlers that other folders implement are looked up by name at
// registration (MiscFunctions_SetHandler); a name whose handler no folder
// gives stays unregistered, so a game that calls it fails at load.
#include <map>
#include <string>

#include "vm/builtins/builtins_internal.h"
#include "vm/builtins/misc_functions.h"
#include "vm/errors.h"
#include "vm/vm_hosts.h"

BUILTIN_HANDLER(F_EventInherited);
BUILTIN_HANDLER(F_EventPerform);
BUILTIN_HANDLER(F_EventUser);
BUILTIN_HANDLER(F_EventPerformObject);
BUILTIN_HANDLER(F_AlarmSet);
BUILTIN_HANDLER(F_AlarmGet);
BUILTIN_HANDLER(F_VariableGlobalExists);
BUILTIN_HANDLER(F_VariableGlobalGet);
BUILTIN_HANDLER(F_VariableGlobalSet);
BUILTIN_HANDLER(F_VariableInstanceExists);
BUILTIN_HANDLER(F_VariableInstanceGet);
BUILTIN_HANDLER(F_VariableInstanceSet);
BUILTIN_HANDLER(F_VariableInstanceGetNames);
BUILTIN_HANDLER(F_DateCurrentDatetime);
BUILTIN_HANDLER(F_DateCreateDatetime);
BUILTIN_HANDLER(F_DateCreateDate);
BUILTIN_HANDLER(F_DateCreateTime);
BUILTIN_HANDLER(F_DateValidDatetime);
BUILTIN_HANDLER(F_DateValidDate);
BUILTIN_HANDLER(F_DateValidTime);
BUILTIN_HANDLER(F_DateIncYear);
BUILTIN_HANDLER(F_DateIncMonth);
BUILTIN_HANDLER(F_DateIncWeek);
BUILTIN_HANDLER(F_DateIncDay);
BUILTIN_HANDLER(F_DateIncHour);
BUILTIN_HANDLER(F_DateIncMinute);
BUILTIN_HANDLER(F_DateIncSecond);
BUILTIN_HANDLER(F_DateGetYear);
BUILTIN_HANDLER(F_DateGetMonth);
BUILTIN_HANDLER(F_DateGetWeek);
BUILTIN_HANDLER(F_DateGetDay);
BUILTIN_HANDLER(F_DateGetHour);
BUILTIN_HANDLER(F_DateGetMinute);
BUILTIN_HANDLER(F_DateGetSecond);
BUILTIN_HANDLER(F_DateGetWeekday);
BUILTIN_HANDLER(F_DateGetDayOfYear);
BUILTIN_HANDLER(F_DateGetHourOfYear);
BUILTIN_HANDLER(F_DateGetMinuteOfYear);
BUILTIN_HANDLER(F_DateGetSecondOfYear);
BUILTIN_HANDLER(F_DateYearSpan);
BUILTIN_HANDLER(F_DateMonthSpan);
BUILTIN_HANDLER(F_DateWeekSpan);
BUILTIN_HANDLER(F_DateDaySpan);
BUILTIN_HANDLER(F_DateHourSpan);
BUILTIN_HANDLER(F_DateMinuteSpan);
BUILTIN_HANDLER(F_DateSecondSpan);
BUILTIN_HANDLER(F_DateCompareDatetime);
BUILTIN_HANDLER(F_DateCompareDate);
BUILTIN_HANDLER(F_DateCompareTime);
BUILTIN_HANDLER(F_DateDateOf);
BUILTIN_HANDLER(F_DateTimeOf);
BUILTIN_HANDLER(F_DateDatetimeString);
BUILTIN_HANDLER(F_DateDateString);
BUILTIN_HANDLER(F_DateTimeString);
BUILTIN_HANDLER(F_DateDaysInMonth);
BUILTIN_HANDLER(F_DateDaysInYear);
BUILTIN_HANDLER(F_DateLeapYear);
BUILTIN_HANDLER(F_DateIsToday);
BUILTIN_HANDLER(F_DateSetTimezone);
BUILTIN_HANDLER(F_DateGetTimezone);

namespace {

enum class MiscGroup { Always, External, Gif };

struct MiscEntry {
    const char* name;
    BuiltinHandler handler;  // null: implemented by another folder
    int argc;
    uint8_t flag;
    MiscGroup group;
};

const MiscEntry kMiscEntries[] = {
    {"event_inherited", F_EventInherited, 0, 0, MiscGroup::Always},
    {"event_perform", WithArguments<F_EventPerform, 2>, 2, 0, MiscGroup::Always},
    {"event_user", WithArguments<F_EventUser, 1>, 1, 0, MiscGroup::Always},
    {"event_perform_object", WithArguments<F_EventPerformObject, 3>, 3, 0, MiscGroup::Always},
    {"external_define", nullptr, -1, 1, MiscGroup::External},
    {"external_call", nullptr, -1, 1, MiscGroup::External},
    {"external_free", nullptr, 1, 1, MiscGroup::External},
    {"external_define0", nullptr, 3, 1, MiscGroup::External},
    {"external_call0", nullptr, 1, 1, MiscGroup::External},
    {"external_define1", nullptr, 4, 1, MiscGroup::External},
    {"external_call1", nullptr, 2, 1, MiscGroup::External},
    {"external_define2", nullptr, 5, 1, MiscGroup::External},
    {"external_call2", nullptr, 3, 1, MiscGroup::External},
    {"external_define3", nullptr, 6, 1, MiscGroup::External},
    {"external_call3", nullptr, 4, 1, MiscGroup::External},
    {"external_define4", nullptr, 7, 1, MiscGroup::External},
    {"external_call4", nullptr, 5, 1, MiscGroup::External},
    {"external_define5", nullptr, 3, 1, MiscGroup::External},
    {"external_call5", nullptr, 6, 1, MiscGroup::External},
    {"external_define6", nullptr, 3, 1, MiscGroup::External},
    {"external_call6", nullptr, 7, 1, MiscGroup::External},
    {"external_define7", nullptr, 3, 1, MiscGroup::External},
    {"external_call7", nullptr, 8, 1, MiscGroup::External},
    {"external_define8", nullptr, 3, 1, MiscGroup::External},
    {"external_call8", nullptr, 9, 1, MiscGroup::External},
    {"window_handle", nullptr, 0, 0, MiscGroup::Always},
    {"window_device", nullptr, 0, 0, MiscGroup::Always},
    {"show_debug_message", nullptr, 1, 0, MiscGroup::Always},
    {"show_debug_overlay", nullptr, 1, 0, MiscGroup::Always},
    {"debug_event", nullptr, 1, 0, MiscGroup::Always},
    {"debug_get_callstack", nullptr, 0, 0, MiscGroup::Always},
    {"set_program_priority", nullptr, 1, 0, MiscGroup::Always},
    {"set_application_title", nullptr, 1, 0, MiscGroup::Always},
    {"gif_add_surface", nullptr, 3, 0, MiscGroup::Gif},
    {"gif_save", nullptr, 2, 0, MiscGroup::Gif},
    {"gif_save_buffer", nullptr, 1, 0, MiscGroup::Gif},
    {"gif_open", nullptr, -1, 0, MiscGroup::Gif},
    {"alarm_set", WithArguments<F_AlarmSet, 2>, 2, 0, MiscGroup::Always},
    {"alarm_get", WithArguments<F_AlarmGet, 1>, 1, 0, MiscGroup::Always},
    {"variable_global_exists", F_VariableGlobalExists, 1, 0, MiscGroup::Always},
    {"variable_global_get", F_VariableGlobalGet, 1, 0, MiscGroup::Always},
    {"variable_global_set", WithArguments<F_VariableGlobalSet, 2>, 2, 0, MiscGroup::Always},
    {"variable_instance_exists", WithArguments<F_VariableInstanceExists, 1>, 2, 0, MiscGroup::Always},
    {"variable_instance_get", WithArguments<F_VariableInstanceGet, 1>, 2, 0, MiscGroup::Always},
    {"variable_instance_set", WithArguments<F_VariableInstanceSet, 3>, 3, 0, MiscGroup::Always},
    {"variable_instance_get_names", WithArguments<F_VariableInstanceGetNames, 1>, 1, 0, MiscGroup::Always},
    {"clipboard_has_text", nullptr, 0, 0, MiscGroup::Always},
    {"clipboard_set_text", nullptr, 1, 0, MiscGroup::Always},
    {"clipboard_get_text", nullptr, 0, 0, MiscGroup::Always},
    {"date_current_datetime", F_DateCurrentDatetime, 0, 0, MiscGroup::Always},
    {"date_current_date", F_DateCurrentDatetime, 0, 0, MiscGroup::Always},
    {"date_current_time", F_DateCurrentDatetime, 0, 0, MiscGroup::Always},
    {"date_create_datetime", WithArguments<F_DateCreateDatetime, 6>, 6, 0, MiscGroup::Always},
    {"date_create_date", WithArguments<F_DateCreateDate, 3>, 3, 0, MiscGroup::Always},
    {"date_create_time", WithArguments<F_DateCreateTime, 3>, 3, 0, MiscGroup::Always},
    {"date_valid_datetime", WithArguments<F_DateValidDatetime, 6>, 6, 0, MiscGroup::Always},
    {"date_valid_date", WithArguments<F_DateValidDate, 3>, 3, 0, MiscGroup::Always},
    {"date_valid_time", WithArguments<F_DateValidTime, 3>, 3, 0, MiscGroup::Always},
    {"date_inc_year", WithArguments<F_DateIncYear, 2>, 2, 0, MiscGroup::Always},
    {"date_inc_month", WithArguments<F_DateIncMonth, 2>, 2, 0, MiscGroup::Always},
    {"date_inc_week", WithArguments<F_DateIncWeek, 2>, 2, 0, MiscGroup::Always},
    {"date_inc_day", WithArguments<F_DateIncDay, 2>, 2, 0, MiscGroup::Always},
    {"date_inc_hour", WithArguments<F_DateIncHour, 2>, 2, 0, MiscGroup::Always},
    {"date_inc_minute", WithArguments<F_DateIncMinute, 2>, 2, 0, MiscGroup::Always},
    {"date_inc_second", WithArguments<F_DateIncSecond, 2>, 2, 0, MiscGroup::Always},
    {"date_get_year", WithArguments<F_DateGetYear, 1>, 1, 0, MiscGroup::Always},
    {"date_get_month", WithArguments<F_DateGetMonth, 1>, 1, 0, MiscGroup::Always},
    {"date_get_week", WithArguments<F_DateGetWeek, 1>, 1, 0, MiscGroup::Always},
    {"date_get_day", WithArguments<F_DateGetDay, 1>, 1, 0, MiscGroup::Always},
    {"date_get_hour", WithArguments<F_DateGetHour, 1>, 1, 0, MiscGroup::Always},
    {"date_get_minute", WithArguments<F_DateGetMinute, 1>, 1, 0, MiscGroup::Always},
    {"date_get_second", WithArguments<F_DateGetSecond, 1>, 1, 0, MiscGroup::Always},
    {"date_get_weekday", WithArguments<F_DateGetWeekday, 1>, 1, 0, MiscGroup::Always},
    {"date_get_day_of_year", WithArguments<F_DateGetDayOfYear, 1>, 1, 0, MiscGroup::Always},
    {"date_get_hour_of_year", WithArguments<F_DateGetHourOfYear, 1>, 1, 0, MiscGroup::Always},
    {"date_get_minute_of_year", WithArguments<F_DateGetMinuteOfYear, 1>, 1, 0, MiscGroup::Always},
    {"date_get_second_of_year", WithArguments<F_DateGetSecondOfYear, 1>, 1, 0, MiscGroup::Always},
    {"date_year_span", WithArguments<F_DateYearSpan, 2>, 2, 0, MiscGroup::Always},
    {"date_month_span", WithArguments<F_DateMonthSpan, 2>, 2, 0, MiscGroup::Always},
    {"date_week_span", WithArguments<F_DateWeekSpan, 2>, 2, 0, MiscGroup::Always},
    {"date_day_span", WithArguments<F_DateDaySpan, 2>, 2, 0, MiscGroup::Always},
    {"date_hour_span", WithArguments<F_DateHourSpan, 2>, 2, 0, MiscGroup::Always},
    {"date_minute_span", WithArguments<F_DateMinuteSpan, 2>, 2, 0, MiscGroup::Always},
    {"date_second_span", WithArguments<F_DateSecondSpan, 2>, 2, 0, MiscGroup::Always},
    {"date_compare_datetime", WithArguments<F_DateCompareDatetime, 2>, 2, 0, MiscGroup::Always},
    {"date_compare_date", WithArguments<F_DateCompareDate, 2>, 2, 0, MiscGroup::Always},
    {"date_compare_time", WithArguments<F_DateCompareTime, 2>, 2, 0, MiscGroup::Always},
    {"date_date_of", WithArguments<F_DateDateOf, 1>, 1, 0, MiscGroup::Always},
    {"date_time_of", WithArguments<F_DateTimeOf, 1>, 1, 0, MiscGroup::Always},
    {"date_datetime_string", WithArguments<F_DateDatetimeString, 1>, 1, 0, MiscGroup::Always},
    {"date_date_string", WithArguments<F_DateDateString, 1>, 1, 0, MiscGroup::Always},
    {"date_time_string", WithArguments<F_DateTimeString, 1>, 1, 0, MiscGroup::Always},
    {"date_days_in_month", WithArguments<F_DateDaysInMonth, 1>, 1, 0, MiscGroup::Always},
    {"date_days_in_year", WithArguments<F_DateDaysInYear, 1>, 1, 0, MiscGroup::Always},
    {"date_leap_year", WithArguments<F_DateLeapYear, 1>, 1, 0, MiscGroup::Always},
    {"date_is_today", WithArguments<F_DateIsToday, 1>, 1, 0, MiscGroup::Always},
    {"date_set_timezone", WithArguments<F_DateSetTimezone, 1>, 1, 0, MiscGroup::Always},
    {"date_get_timezone", F_DateGetTimezone, 0, 0, MiscGroup::Always},
    {"game_set_speed", nullptr, 2, 1, MiscGroup::Always},
    {"game_get_speed", nullptr, 2, 1, MiscGroup::Always},
};

std::map<std::string, BuiltinHandler>& ForeignHandlers() {
    static std::map<std::string, BuiltinHandler> handlers;
    return handlers;
}

bool g_registered = false;
bool (*g_isSandboxed)() = nullptr;

}  // namespace

void ReportWrongArgumentCount() {
    const char* name = g_CurrentBuiltin != nullptr ? g_CurrentBuiltin->name : "";
    Error_Fatal("%s() - wrong number of arguments", name);
}

void Builtins_SetSandboxQuery(bool (*isSandboxed)()) { g_isSandboxed = isSandboxed; }

bool Builtins_IsSandboxed() { return g_isSandboxed != nullptr && g_isSandboxed(); }

void MiscFunctions_SetHandler(const char* name, BuiltinHandler handler) {
    ForeignHandlers()[name] = handler;
    if (g_registered) BuiltinFunction_Replace(name, handler);
}

void InitMiscFunctions() {
    const bool sandboxed = Builtins_IsSandboxed();
    const bool version2 = VM_GameIsVersion2();
    for (const MiscEntry& entry : kMiscEntries) {
        if ((entry.group == MiscGroup::External && sandboxed) || (entry.group == MiscGroup::Gif && !version2)) continue;
        BuiltinHandler handler = entry.handler;
        if (handler == nullptr) {
            const auto found = ForeignHandlers().find(entry.name);
            if (found == ForeignHandlers().end()) continue;
            handler = found->second;
        }
        BuiltinFunction_Add(entry.name, handler, entry.argc, entry.flag);
    }
    g_registered = true;
}
