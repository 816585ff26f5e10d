// Date and time built-ins: thin wrappers over date_core.
#include <algorithm>
#include <cmath>

#include "vm/builtins/builtins_internal.h"
#include "vm/builtins/date_core.h"
#include "vm/errors.h"

namespace {

// Script dates are built, taken apart, shifted and compared here. Creation fills a std::tm and
// composes it to seconds and then to a day count; the getters go the other way, breaking the date
// down and picking one field. Spans, comparisons and the split into date and time are plain
// arithmetic on the day count and need no breakdown. Composition and breakdown share the timezone
// setting, so changing it between calls changes the fields read from the same date value.
constexpr const char* kBefore1970 = "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect";

// Composes under the timezone setting; reports a date before 1970.
bool ComposeDate(KXValue* result, const std::tm& fields) {
    const int64_t seconds = Date_Compose(fields, Date_UseUTC());
    // -1 can serve as the failure mark because seconds before 1970 are refused anyway. On failure
    // the result is left unwritten.
    if (seconds == -1) {
        Error_Fatal("%s", kBefore1970);
        return false;
    }
    // The half second that Date_FromSeconds adds keeps a later truncation in Date_ToSeconds from
    // landing one second early through rounding.
    SetResultReal(result, Date_FromSeconds(seconds));
    return true;
}

// tm_year of a script year, computed wide so that no year overflows.
int YearField(int32_t year, bool clampAtZero) {
    // In 32 bits the subtraction would overflow for years near INT32_MIN.
    int64_t field = int64_t{year} - 1900;
    // Year 1850 gives -50, which clamping turns into 0, the std::tm form of 1900.
    if (clampAtZero && field < 0) field = 0;
    // Only the lower end needs a limit, since subtracting 1900 cannot push a 32-bit year above
    // INT32_MAX.
    return static_cast<int>(std::max<int64_t>(field, INT32_MIN));
}

bool Breakdown(KXValue* args, std::tm* fields) { return Date_BreakdownDate(KXGR(args, 0), Date_UseUTC(), fields); }

int64_t SecondOfYear(const std::tm& t, int dayOffset) {
    // Converts the std::tm bases (years from 1900, months from 0) back to calendar numbers. The
    // shifted day is not carried into the next month here: 31 December with an offset of 1 is
    // passed on as day 32.
    return Date_SecondOfYear(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday + dayOffset, t.tm_hour, t.tm_min, t.tm_sec);
}

// The offset of 1 makes the count one higher than the whole days elapsed, and the integer division
// drops the time of day.
int DayOfYear(const std::tm& t) { return static_cast<int>(SecondOfYear(t, 1) / 86400); }

// A breakdown field, or the failure value.
template <typename Field>
void DateField(KXValue* result, KXValue* args, double failed, Field field) {
    std::tm t{};
    // The field function runs only after a successful breakdown. The cast lets it return either
    // int or int64_t.
    SetResultReal(result, Breakdown(args, &t) ? static_cast<double>(field(t)) : failed);
}

double Compare(double a, double b) {
    // Equality is exact, without an epsilon, so dates a fraction of a second apart still differ.
    if (a == b) return 0;
    return a > b ? 1 : -1;
}

bool ValidTime(int hour, int minute, int second) {
    // A second of 60, which std::tm allows for leap seconds, is refused.
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

void Span(KXValue* result, KXValue* args, double factor) {
    // The absolute value makes the order of the two dates irrelevant. Dates 1.5 days apart with a
    // factor of 24 give 36 hours.
    SetResultReal(result, std::fabs(KXGR(args, 0) - KXGR(args, 1)) * factor);
}

void Increment(KXValue* result, KXValue* args, DateUnit unit) {
    // Reading the date into a local fixes the order of the two argument reads, which C++ leaves
    // open inside a single call.
    const double date = KXGR(args, 0);
    SetResultReal(result, Date_Increment(date, unit, KXGI32(args, 1)));
}

}  // namespace

BUILTIN_FUNCTION(F_DateCurrentDatetime) { SetResultReal(result, Date_Now()); }

BUILTIN_FUNCTION(F_DateCreateDatetime) {
    std::tm fields{};
    fields.tm_year = YearField(KXGI32(args, 0), true);
    // Months count from 0 in std::tm. Month 13 becomes 12, which composition normalises to January
    // of the next year.
    fields.tm_mon = KXGI32(args, 1) - 1;
    fields.tm_mday = KXGI32(args, 2);
    fields.tm_hour = KXGI32(args, 3);
    fields.tm_min = KXGI32(args, 4);
    fields.tm_sec = KXGI32(args, 5);
    ComposeDate(result, fields);
}

BUILTIN_FUNCTION(F_DateCreateDate) {
    // Zeroing the fields makes the time midnight, as only the day is filled in below.
    std::tm fields{};
    // Unlike the datetime version, a year before 1900 stays negative here.
    fields.tm_year = YearField(KXGI32(args, 0), false);
    fields.tm_mon = KXGI32(args, 1) - 1;
    fields.tm_mday = KXGI32(args, 2);
    ComposeDate(result, fields);
}

BUILTIN_FUNCTION(F_DateCreateTime) {
    // A time alone is the fraction of a day that date_time_of gives: it
    // carries no calendar day, so it is not composed (which would refuse it
    // as a day before 1970).
    const int64_t seconds = int64_t{KXGI32(args, 0)} * 3600 + int64_t{KXGI32(args, 1)} * 60 + KXGI32(args, 2);
    // The half second matches the one in Date_FromSeconds: noon is 43200.5 / 86400, just above
    // 0.5. Arguments are not range-checked, so hour 25 gives a value above 1.
    SetResultReal(result, (static_cast<double>(seconds) + 0.5) / 86400.0);
}

BUILTIN_FUNCTION(F_DateValidDatetime) {
    // Scripts pass year, month, day, while Date_IsValidDate takes them in reverse. An invalid date
    // ends the test before the time arguments are read.
    const bool valid = Date_IsValidDate(KXGI32(args, 2), KXGI32(args, 1), KXGI32(args, 0)) &&
                       ValidTime(KXGI32(args, 3), KXGI32(args, 4), KXGI32(args, 5));
    SetResultReal(result, valid ? 1 : 0);
}

BUILTIN_FUNCTION(F_DateValidDate) {
    SetResultReal(result, Date_IsValidDate(KXGI32(args, 2), KXGI32(args, 1), KXGI32(args, 0)) ? 1 : 0);
}

BUILTIN_FUNCTION(F_DateValidTime) {
    SetResultReal(result, ValidTime(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2)) ? 1 : 0);
}

// The increments work in UTC, so the timezone setting has no effect on them, unlike on the getters
// below.
BUILTIN_FUNCTION(F_DateIncYear) { Increment(result, args, DateUnit::Year); }
BUILTIN_FUNCTION(F_DateIncMonth) { Increment(result, args, DateUnit::Month); }
BUILTIN_FUNCTION(F_DateIncWeek) { Increment(result, args, DateUnit::Week); }
BUILTIN_FUNCTION(F_DateIncDay) { Increment(result, args, DateUnit::Day); }
BUILTIN_FUNCTION(F_DateIncHour) { Increment(result, args, DateUnit::Hour); }
BUILTIN_FUNCTION(F_DateIncMinute) { Increment(result, args, DateUnit::Minute); }
BUILTIN_FUNCTION(F_DateIncSecond) { Increment(result, args, DateUnit::Second); }

BUILTIN_FUNCTION(F_DateGetYear) {
    DateField(result, args, -1, [](const std::tm& t) { return t.tm_year + 1900; });
}
BUILTIN_FUNCTION(F_DateGetMonth) {
    DateField(result, args, -1, [](const std::tm& t) { return t.tm_mon + 1; });
}
BUILTIN_FUNCTION(F_DateGetDay) {
    DateField(result, args, -1, [](const std::tm& t) { return t.tm_mday; });
}
BUILTIN_FUNCTION(F_DateGetHour) {
    DateField(result, args, -1, [](const std::tm& t) { return t.tm_hour; });
}
BUILTIN_FUNCTION(F_DateGetMinute) {
    DateField(result, args, -1, [](const std::tm& t) { return t.tm_min; });
}
BUILTIN_FUNCTION(F_DateGetSecond) {
    DateField(result, args, -1, [](const std::tm& t) { return t.tm_sec; });
}
BUILTIN_FUNCTION(F_DateGetWeekday) {
    // The std::tm numbering is passed on unchanged, from 0 for Sunday to 6 for Saturday.
    DateField(result, args, -1, [](const std::tm& t) { return t.tm_wday; });
}
BUILTIN_FUNCTION(F_DateGetWeek) {
    // Weeks are counted by integer division from the start of the year, whatever its first
    // weekday: day 6 is in week 0 and day 7 in week 1.
    DateField(result, args, -1, [](const std::tm& t) { return DayOfYear(t) / 7; });
}
BUILTIN_FUNCTION(F_DateGetDayOfYear) {
    // From here the of-year getters answer 0 for a failed breakdown, where the calendar getters
    // above answer -1.
    DateField(result, args, 0, [](const std::tm& t) { return DayOfYear(t); });
}
BUILTIN_FUNCTION(F_DateGetHourOfYear) {
    // Integer division keeps completed hours only: 5400 seconds into the year is hour 1.
    DateField(result, args, 0, [](const std::tm& t) { return SecondOfYear(t, 0) / 3600; });
}
BUILTIN_FUNCTION(F_DateGetMinuteOfYear) {
    DateField(result, args, 0, [](const std::tm& t) { return SecondOfYear(t, 0) / 60; });
}
BUILTIN_FUNCTION(F_DateGetSecondOfYear) {
    DateField(result, args, 0, [](const std::tm& t) { return SecondOfYear(t, 0); });
}

// A year counts as 365.25 days on average, so 730.5 days make exactly 2 years and a plain 365-day
// year slightly less than 1.
BUILTIN_FUNCTION(F_DateYearSpan) { Span(result, args, 1.0 / 365.25); }
BUILTIN_FUNCTION(F_DateMonthSpan) { Span(result, args, 12.0 / 365.25); }
BUILTIN_FUNCTION(F_DateWeekSpan) { Span(result, args, 1.0 / 7.0); }
BUILTIN_FUNCTION(F_DateDaySpan) { Span(result, args, 1.0); }
BUILTIN_FUNCTION(F_DateHourSpan) { Span(result, args, 24.0); }
BUILTIN_FUNCTION(F_DateMinuteSpan) { Span(result, args, 1440.0); }
BUILTIN_FUNCTION(F_DateSecondSpan) { Span(result, args, 86400.0); }

BUILTIN_FUNCTION(F_DateCompareDatetime) { SetResultReal(result, Compare(KXGR(args, 0), KXGR(args, 1))); }

BUILTIN_FUNCTION(F_DateCompareDate) {
    // The day number is cut straight from the value without a breakdown, so the timezone setting
    // plays no part.
    SetResultReal(result, Compare(std::trunc(KXGR(args, 0)), std::trunc(KXGR(args, 1))));
}

BUILTIN_FUNCTION(F_DateCompareTime) {
    const double a = KXGR(args, 0);
    const double b = KXGR(args, 1);
    // Only the fractions are compared: 45000.25 and 45001.25 both leave 0.25 and count as equal.
    SetResultReal(result, Compare(a - std::trunc(a), b - std::trunc(b)));
}

BUILTIN_FUNCTION(F_DateDateOf) { SetResultReal(result, std::trunc(KXGR(args, 0))); }

BUILTIN_FUNCTION(F_DateTimeOf) {
    const double date = KXGR(args, 0);
    // Truncation goes toward zero, so a negative date keeps a negative fraction: -1.25 gives
    // -0.25.
    SetResultReal(result, date - std::trunc(date));
}

BUILTIN_FUNCTION(F_DateDatetimeString) { SetResultString(result, Date_Format(KXGR(args, 0), "%c")); }
BUILTIN_FUNCTION(F_DateDateString) { SetResultString(result, Date_Format(KXGR(args, 0), "%x")); }
BUILTIN_FUNCTION(F_DateTimeString) { SetResultString(result, Date_Format(KXGR(args, 0), "%X")); }

BUILTIN_FUNCTION(F_DateDaysInMonth) {
    DateField(result, args, 0, [](const std::tm& t) { return Date_DaysInMonth(t.tm_year + 1900, t.tm_mon + 1); });
}

BUILTIN_FUNCTION(F_DateDaysInYear) {
    // A failed breakdown is answered as an ordinary year of 365 days.
    DateField(result, args, 365, [](const std::tm& t) { return Date_IsLeapYear(t.tm_year + 1900) ? 366 : 365; });
}

BUILTIN_FUNCTION(F_DateLeapYear) {
    DateField(result, args, 0, [](const std::tm& t) { return Date_IsLeapYear(t.tm_year + 1900) ? 1 : 0; });
}

BUILTIN_FUNCTION(F_DateIsToday) {
    std::tm t{};
    bool today = false;
    if (Breakdown(args, &t)) {
        // The current time is broken down under the same timezone setting as the argument, so both
        // sides use the same calendar day boundaries.
        const std::tm now = Date_CurrentTime();
        today = t.tm_year == now.tm_year && t.tm_mon == now.tm_mon && DayOfYear(t) == DayOfYear(now);
    }
    SetResultReal(result, today ? 1 : 0);
}

// Any nonzero argument selects UTC. Existing date values do not change, only how they are read
// from now on.
BUILTIN_FUNCTION(F_DateSetTimezone) { Date_SetUseUTC(KXGI32(args, 0) != 0); }
BUILTIN_FUNCTION(F_DateGetTimezone) { SetResultReal(result, Date_UseUTC() ? 1 : 0); }
