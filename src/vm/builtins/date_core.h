// Calendar arithmetic of the date built-ins and the current_* variables.
//
// A date value is a real counting days since 30 December 1899 00:00; the
// fraction is the time of day, and day 25569 is 1 January 1970. Breakdowns
// and compositions follow the run's timezone setting (local time at start,
// or UTC) and refuse dates before 1970, as the game-facing functions always
// have, even though the C library here could handle them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

inline constexpr double kDateUnixEpochDay = 25569.0;

// Seconds since 1970 to a date: (seconds + 0.5) / 86400 + 25569.
double Date_FromSeconds(int64_t seconds);
// Date to seconds since 1970, truncated toward zero. False for a NaN, an
// infinity or a value outside the 64-bit range.
bool Date_ToSeconds(double date, int64_t* seconds);

// The timezone setting: false local time, true UTC.
bool Date_UseUTC();
void Date_SetUseUTC(bool utc);

// Breaks seconds down under the timezone setting (or UTC when forced);
// false for negative seconds (dates before 1970).
bool Date_Breakdown(int64_t seconds, bool utc, std::tm* out);
// Breaks a date down; false when it lies before 1970 or is not a number.
bool Date_BreakdownDate(double date, bool utc, std::tm* out);
// Composes fields to seconds (daylight saving decided by the composition
// under local time); out-of-range fields are normalised. -1 for a result
// before 1970 or one the calendar cannot represent.
int64_t Date_Compose(std::tm fields, bool utc);

// The breakdown of the current time under the timezone setting.
std::tm Date_CurrentTime();
double Date_Now();

bool Date_IsLeapYear(int year);
int Date_DaysInMonth(int year, int month);  // month 1..12
bool Date_IsValidDate(int day, int month, int year);
int64_t Date_SecondOfYear(int year, int month, int day, int hour, int minute, int second);

// Units of date_inc_*.
enum class DateUnit { Year, Month, Week, Day, Hour, Minute, Second };
// Moves a date by amount units, always in UTC; -1 when the breakdown fails.
double Date_Increment(double date, DateUnit unit, int amount);

// Text of a date in the user's locale: "%c", "%x" or "%X". The locale is
// chosen for the calling thread only. "invalid time" when the breakdown fails.
std::string Date_Format(double date, const char* format);
