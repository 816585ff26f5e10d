// Calendar arithmetic of time values: milliseconds from 1970-01-01T00:00:00
// UTC held as doubles, taken apart into years, months and days and built
// again from them, with the proleptic Gregorian calendar and no time zone.
//
// Every operation works in doubles with floor. The builders (MakeTime,
// MakeDay, MakeDate, TimeClip) give NaN for input that is not finite; the
// takers-apart expect a finite time value (callers check first) and then
// hold for every time value TimeClip lets through, before 1970 as after.
#pragma once

inline constexpr double kJSMsPerDay = 86400000.0;
// The largest magnitude of a time value (100,000,000 days either side of 1970).
inline constexpr double kJSMaxTimeValue = 8.64e15;

// Day number of 1 January of year y.
double JS_DayFromYear(double y);
// 365 or 366.
double JS_DaysInYear(double y);
// Time value of 1 January 00:00 of floor(year).
double JS_TimeFromYear(double year);
// The year holding t.
double JS_YearFromTime(double t);
// The month of t, 0 to 11.
double JS_MonthFromTime(double t);
// The day of the month of t, 1 to 31.
double JS_DateFromTime(double t);

// hour * 3600000 + min * 60000 + sec * 1000 + ms, each floored.
double JS_MakeTime(double hour, double min, double sec, double ms);
// Day number of the date; a month outside 0-11 carries into the year.
double JS_MakeDay(double year, double month, double date);
// day * 86400000 + time.
double JS_MakeDate(double day, double time);
// NaN when time is not finite or its magnitude exceeds 8.64e15, else floor(time).
double JS_TimeClip(double time);
