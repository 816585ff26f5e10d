/*
 * Converts between day-count dates, Unix seconds and calendar fields, and does the date arithmetic
 * and formatting on top. A date passes through Date_ToSeconds and Date_Breakdown to become fields,
 * and returns through Date_Compose and Date_FromSeconds. The shared g_useUTC setting is read by
 * Date_CurrentTime and Date_Format, while the lower steps take the zone as a parameter.
 */
#include "vm/builtins/date_core.h"
#include "platform/format_checks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <locale.h>

namespace {

bool g_useUTC = false;

// The user's default locale for date texts, made once for the process and
// used through strftime_l, so no thread's locale and not the process locale
// ever changes.
locale_t DateLocale() {
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
        if (made == static_cast<locale_t>(0)) made = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return made;
    }();
    return locale;
}

}  // namespace

// The extra half second puts the date in the middle of its second, so rounding in the division
// cannot push it into the previous one: 86400 is stored as 86400.5 seconds, and truncation gives
// 86400 again.
double Date_FromSeconds(int64_t seconds) { return (static_cast<double>(seconds) + 0.5) / 86400.0 + kDateUnixEpochDay; }

bool Date_ToSeconds(double date, int64_t* seconds) {
    const double s = std::trunc((date - kDateUnixEpochDay) * 86400.0);
    // Converting a double outside the int64 range is undefined, so it is refused first. The upper
    // bound is 2^63 itself, one more than the largest int64, hence >= there and < below.
    if (!std::isfinite(s) || s >= 9223372036854775808.0 || s < -9223372036854775808.0) return false;
    *seconds = static_cast<int64_t>(s);
    return true;
}

bool Date_UseUTC() { return g_useUTC; }

void Date_SetUseUTC(bool utc) { g_useUTC = utc; }

// Negative seconds are refused, so times before 1970 have no fields. The _r calls write to the
// caller's struct and not to a shared buffer.
bool Date_Breakdown(int64_t seconds, bool utc, std::tm* out) {
    if (seconds < 0) return false;
    const std::time_t t = static_cast<std::time_t>(seconds);
    return (utc ? gmtime_r(&t, out) : localtime_r(&t, out)) != nullptr;
}

bool Date_BreakdownDate(double date, bool utc, std::tm* out) {
    int64_t seconds = 0;
    return Date_ToSeconds(date, &seconds) && Date_Breakdown(seconds, utc, out);
}

int64_t Date_Compose(std::tm fields, bool utc) {
    // Lets mktime work out whether daylight saving applies to the composed day. The fields came by
    // value, so the caller's copy is not normalised.
    fields.tm_isdst = -1;
    const std::time_t t = utc ? timegm(&fields) : mktime(&fields);
    if (t < 0) return -1;
    return static_cast<int64_t>(t);
}

std::tm Date_CurrentTime() {
    const std::time_t now = std::time(nullptr);
    std::tm out{};
    if (g_useUTC)
        gmtime_r(&now, &out);
    else
        localtime_r(&now, &out);
    return out;
}

double Date_Now() { return Date_FromSeconds(static_cast<int64_t>(std::time(nullptr))); }

bool Date_IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Date_DaysInMonth(int year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && Date_IsLeapYear(year)) return 29;
    return kLengths[month - 1];
}

bool Date_IsValidDate(int day, int month, int year) {
    if (year < 1970 || month < 1 || month > 12) return false;
    return day >= 1 && day <= Date_DaysInMonth(year, month);
}

// Counts from 0 at the start of 1 January. For 1 March 2024, 31 + 29 = 60 full days give 5184000.
int64_t Date_SecondOfYear(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = day - 1;
    for (int m = 1; m < month && m <= 12; ++m) days += Date_DaysInMonth(year, m);
    return second + 60 * int64_t{minute} + 3600 * int64_t{hour} + 86400 * days;
}

// Works in UTC whatever g_useUTC says, so a clock change cannot stretch or shorten a step. A day
// past the month's end runs over: 31 January 2023 plus one month becomes 31 February, which is 3
// March.
double Date_Increment(double date, DateUnit unit, int amount) {
    std::tm fields{};
    if (!Date_BreakdownDate(date, true, &fields)) return -1.0;
    // Fields are widened so that a large amount cannot overflow them; the
    // composition normalises whatever lies out of range.
    auto add = [amount](int& field, int64_t factor) {
        const int64_t moved = field + factor * amount;
        field = static_cast<int>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
    };
    // The field each unit moves and by how many of it, in DateUnit's order.
    static constexpr struct {
        int std::tm::*field;
        int64_t factor;
    } kSteps[] = {{&std::tm::tm_year, 1}, {&std::tm::tm_mon, 1}, {&std::tm::tm_mday, 7}, {&std::tm::tm_mday, 1},
                  {&std::tm::tm_hour, 1}, {&std::tm::tm_min, 1}, {&std::tm::tm_sec, 1}};
    static_assert(std::size(kSteps) == static_cast<size_t>(DateUnit::Second) + 1, "one step a unit");
    // The assertion checks only the number of rows; reordering DateUnit without kSteps would move
    // the wrong field.
    const auto& step = kSteps[static_cast<size_t>(unit)];
    add(fields.*step.field, step.factor);
    return Date_FromSeconds(Date_Compose(fields, true));
}

std::string Date_Format(double date, const char* format) {
    std::tm fields{};
    if (!Date_BreakdownDate(date, g_useUTC, &fields)) return "invalid time";
    char buffer[1024];
    const locale_t locale = DateLocale();
    size_t written = 0;
    // The format is the game's own.
    if (locale != static_cast<locale_t>(0)) {
        DRAVIK_CALLERS_FORMAT(written = strftime_l(buffer, sizeof buffer, format, &fields, locale));
    } else {
        DRAVIK_CALLERS_FORMAT(written = std::strftime(buffer, sizeof buffer, format, &fields));
    }
    // A text that does not fit the buffer makes strftime return 0, and the result is then the
    // empty string.
    return std::string(buffer, written);
}
