/*
 * These tests check the date core, which stores a moment as a double counting days, with the time
 * of day in the fraction. Most of them go one way through Make, from calendar fields to seconds to
 * a day number, and come back through Fields, so a fault in either direction shows up as a wrong
 * field. Dates before 1970 have no valid value, and the tests pin the failure result of each
 * function separately. The fixture switches the shared UTC setting on before each test, because
 * calls such as Date_Increment take no UTC argument of their own.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "vm/builtins/date_core.h"

namespace {

// Every test here works in UTC so that the machine's timezone cannot change
// the results; the setting is restored afterwards.
class BuiltinsDate : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Date_UseUTC();
        Date_SetUseUTC(true);
    }
    void TearDown() override { Date_SetUseUTC(saved_); }

    // std::tm counts years from 1900 and months from 0, so February 2024 is stored as 124 and 1.
    // Out-of-range fields are passed on unchecked.
    static double Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        fields.tm_sec = second;
        return Date_FromSeconds(Date_Compose(fields, true));
    }

    // EXPECT is used because ASSERT needs a function returning void. After a refusal the caller
    // still gets a struct, so its own checks may fail as well.
    static std::tm Fields(double date) {
        std::tm out{};
        EXPECT_TRUE(Date_BreakdownDate(date, true, &out)) << date;
        return out;
    }

  private:
    bool saved_ = false;
};

TEST_F(BuiltinsDate, EpochRoundTripsWithTheHalfSecond) {
    // Day 25569 is 1 January 1970, and the value carries half a second past midnight. Converting
    // back drops that half, which is why the seconds below come out whole.
    EXPECT_DOUBLE_EQ(Make(1970, 1, 1), 25569.0 + 0.5 / 86400.0);
    int64_t seconds = -1;
    ASSERT_TRUE(Date_ToSeconds(Make(2024, 2, 29, 13, 45, 59), &seconds));
    EXPECT_EQ(seconds, 1709214359);
    const std::tm t = Fields(Make(2024, 2, 29, 13, 45, 59));
    EXPECT_EQ(t.tm_year + 1900, 2024);
    EXPECT_EQ(t.tm_mon + 1, 2);
    EXPECT_EQ(t.tm_mday, 29);
    EXPECT_EQ(t.tm_hour, 13);
    EXPECT_EQ(t.tm_min, 45);
    EXPECT_EQ(t.tm_sec, 59);
    EXPECT_EQ(t.tm_wday, 4);  // a Thursday
}

TEST_F(BuiltinsDate, DatesBefore1970AreRefused) {
    std::tm fields{};
    fields.tm_year = 1969 - 1900;
    fields.tm_mon = 11;
    fields.tm_mday = 31;
    EXPECT_EQ(Date_Compose(fields, true), -1);
    EXPECT_EQ(Date_Compose(fields, false), -1);
    std::tm out{};
    // 25568.5 is noon on 31 December 1969, half a day before the first accepted day. NaN and 1e300
    // have no integer equivalent and must be refused before any cast.
    EXPECT_FALSE(Date_BreakdownDate(25568.5, true, &out));
    EXPECT_FALSE(Date_BreakdownDate(2.0, false, &out));
    EXPECT_FALSE(Date_BreakdownDate(NAN, true, &out));
    EXPECT_FALSE(Date_BreakdownDate(1e300, true, &out));
    EXPECT_EQ(Date_Increment(100.0, DateUnit::Day, 1), -1.0);
    EXPECT_EQ(Date_Format(100.0, "%c"), "invalid time");
}

TEST_F(BuiltinsDate, MonthLengthsAndValidity) {
    EXPECT_EQ(Date_DaysInMonth(2000, 2), 29);
    EXPECT_EQ(Date_DaysInMonth(2100, 2), 28);
    EXPECT_EQ(Date_DaysInMonth(2024, 2), 29);
    EXPECT_EQ(Date_DaysInMonth(2023, 4), 30);
    // The argument order here is day, month, year, while Date_DaysInMonth takes the year first.
    EXPECT_TRUE(Date_IsValidDate(29, 2, 2024));
    EXPECT_FALSE(Date_IsValidDate(29, 2, 2023));
    EXPECT_FALSE(Date_IsValidDate(1, 13, 2023));
    EXPECT_FALSE(Date_IsValidDate(1, 1, 1969));
    EXPECT_FALSE(Date_IsValidDate(1, 1, -5));
    EXPECT_EQ(Date_SecondOfYear(2023, 1, 1, 5, 30, 0), 5 * 3600 + 30 * 60);
    // January and the leap February make 60 full days before 1 March, so the result is 5184000
    // seconds.
    EXPECT_EQ(Date_SecondOfYear(2024, 3, 1, 0, 0, 0), (31 + 29) * 86400);
}

TEST_F(BuiltinsDate, IncrementNormalisesOverflowingFields) {
    // Adding a month changes only the month field, giving 31 February. With 28 days in that month,
    // the three surplus days land on 3 March; in leap year 2024 only two are left over.
    const std::tm march = Fields(Date_Increment(Make(2023, 1, 31), DateUnit::Month, 1));
    EXPECT_EQ(march.tm_mon + 1, 3);
    EXPECT_EQ(march.tm_mday, 3);
    const std::tm leap = Fields(Date_Increment(Make(2024, 1, 31), DateUnit::Month, 1));
    EXPECT_EQ(leap.tm_mon + 1, 3);
    EXPECT_EQ(leap.tm_mday, 2);
    // 28 December plus 7 days is 35 December, which carries over into 4 January of the next year.
    const std::tm week = Fields(Date_Increment(Make(2023, 12, 28, 6), DateUnit::Week, 1));
    EXPECT_EQ(week.tm_year + 1900, 2024);
    EXPECT_EQ(week.tm_mday, 4);
    EXPECT_EQ(week.tm_hour, 6);
    const std::tm back = Fields(Date_Increment(Make(2023, 3, 1), DateUnit::Second, -1));
    EXPECT_EQ(back.tm_mday, 28);
    EXPECT_EQ(back.tm_sec, 59);
    // A huge amount saturates the field instead of overflowing it.
    EXPECT_GT(Date_Increment(Make(2023, 3, 1), DateUnit::Year, INT32_MAX), Make(2023, 3, 1));
    // The start date is valid here and only the result is refused, so the failure comes back as -1
    // second turned into a day number. A refused start date gives plain -1.0 instead.
    EXPECT_EQ(Date_Increment(Make(2023, 3, 1), DateUnit::Year, INT32_MIN), Date_FromSeconds(-1));
}

TEST_F(BuiltinsDate, FormattingUsesTheThreadsLocaleOnly) {
    // A null locale only queries the current one. The name is copied into a string because later
    // setlocale calls may overwrite the returned buffer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const std::string text = Date_Format(Make(2024, 2, 29, 13, 45, 59), "%X");
    // The layout of %X depends on the locale, so only the minutes are looked for.
    EXPECT_NE(text.find("45"), std::string::npos) << text;
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
