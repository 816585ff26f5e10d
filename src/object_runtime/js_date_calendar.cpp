#include "object_runtime/js_date_calendar.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kJsDateCalendarNaN = std::numeric_limits<double>::quiet_NaN();

// Days before the first of each month in a common year.
constexpr double kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool Finite(double v) { return std::isfinite(v); }

double Leap(double y) { return JS_DaysInYear(y) == 365 ? 0 : 1; }

}  // namespace

double JS_DayFromYear(double y) {
    return 365 * (y - 1970) + std::floor((y - 1969) / 4) - std::floor((y - 1901) / 100) + std::floor((y - 1601) / 400);
}

double JS_DaysInYear(double y) {
    if (std::fmod(y, 4) != 0) return 365;
    if (std::fmod(y, 100) != 0) return 366;
    if (std::fmod(y, 400) != 0) return 365;
    return 366;
}

double JS_TimeFromYear(double year) { return kJSMsPerDay * JS_DayFromYear(std::floor(year)); }

double JS_YearFromTime(double t) {
    if (!Finite(t)) return kJsDateCalendarNaN;
    // An estimate from the mean Gregorian year, then corrected: the estimate
    // is never more than a year off, so the search ends at once whatever t is.
    double y = std::floor(t / (kJSMsPerDay * 365.2425)) + 1970;
    while (JS_TimeFromYear(y) > t) y -= 1;
    while (JS_TimeFromYear(y + 1) <= t) y += 1;
    return y;
}

double JS_MonthFromTime(double t) {
    const double y = JS_YearFromTime(t);
    const double d = std::floor(t / kJSMsPerDay) - JS_DayFromYear(y);
    const double leap = Leap(y);
    if (d >= 0 && d < 31) return 0;
    if (d >= 31 && d < 59 + leap) return 1;
    for (int m = 2; m < 12; ++m) {
        const double end = m == 11 ? 365 : kMonthStart[m + 1];
        if (d >= kMonthStart[m] + leap && d < end + leap) return m;
    }
    return -1;
}

double JS_DateFromTime(double t) {
    const double y = JS_YearFromTime(t);
    const double m = JS_MonthFromTime(t);
    const double d = std::floor(t / kJSMsPerDay) - JS_DayFromYear(y);
    if (m == 0) return d + 1;
    if (m == 1) return d - 30;
    const int month = (m >= 2 && m <= 10) ? static_cast<int>(m) : 11;
    return d - kMonthStart[month] + 1 - Leap(y);
}

double JS_MakeTime(double hour, double min, double sec, double ms) {
    if (!Finite(hour) || !Finite(min) || !Finite(sec) || !Finite(ms)) return kJsDateCalendarNaN;
    return std::floor(hour) * 3600000 + std::floor(min) * 60000 + std::floor(sec) * 1000 + std::floor(ms);
}

double JS_MakeDay(double year, double month, double date) {
    if (!Finite(year) || !Finite(month) || !Finite(date)) return kJsDateCalendarNaN;
    const double y = std::floor(year), m = std::floor(month), dt = std::floor(date);
    const double ym = y + std::floor(m / 12);
    const double mn = m - 12 * std::floor(m / 12);
    // A month so large that its remainder is lost in rounding lies far past
    // any time value TimeClip accepts.
    if (!Finite(ym) || !(mn >= 0 && mn < 12)) return kJsDateCalendarNaN;
    const int month_index = static_cast<int>(mn);
    const double start = kMonthStart[month_index] + (month_index >= 2 ? Leap(ym) : 0);
    const double t = JS_TimeFromYear(ym) + start * kJSMsPerDay;
    return std::floor(t / kJSMsPerDay) + dt - 1;
}

double JS_MakeDate(double day, double time) {
    if (!Finite(day) || !Finite(time)) return kJsDateCalendarNaN;
    return day * kJSMsPerDay + time;
}

double JS_TimeClip(double time) {
    if (!Finite(time) || std::fabs(time) > kJSMaxTimeValue) return kJsDateCalendarNaN;
    // floor, as the calendar does everywhere; + 0 makes -0 a plain zero.
    return std::floor(time) + 0.0;
}
