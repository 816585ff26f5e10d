// Date objects and the calendar arithmetic of time values: building dates
// from components, Date.parse with offsets, the toISOString round trip and
// the limits of a time value.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "object_runtime/js_date.h"
#include "object_runtime/js_date_calendar.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_runtime.h"
#include "standard_objects_fixture.h"
#include "values/gc.h"
#include "vm/errors.h"
#include "vm/vm.h"

using namespace rt;

namespace {

// Tests date arithmetic on two levels: the calendar functions directly, with plain numbers, and
// Date objects through their constructor and native functions. The fixture's helpers turn a list
// of components or a text into a time value, in milliseconds from the start of 1970 UTC, and a
// time value into ISO text. The date tests chain these helpers, so one expectation often covers
// construction and formatting, or formatting and parsing, together.
constexpr double kDay = 86400000.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

class Dates : public StandardObjects {
  protected:
    // The pointer is still used after ctor has gone out of scope. That works because the global
    // object's Date property goes on referring to the constructor.
    static KXObjectBase* Constructor() {
        Value ctor;
        JS_Get(g_pGlobal, ctor.get(), "Date");
        EXPECT_EQ(KXValue_Kind(ctor.get()), VALUE_OBJECT);
        return ctor.get()->pObj;
    }
    // new Date(args...): the time value of the object made.
    static double NewDate(std::initializer_list<double> components) {
        // The number of components matters as much as their values: none reads the clock, a single
        // one is taken as a time value, and from two on they are year, month and so forth. The
        // constructor is called directly through m_construct, and the expectation below fails if
        // the object made holds no time value.
        std::vector<KXValue> args;
        for (double c : components) args.push_back(Real(c));
        auto* f = static_cast<CScriptRef*>(Constructor());
        Value made;
        f->m_construct(made.get(), f, static_cast<int>(args.size()), args.data());
        double time = -1;
        EXPECT_TRUE(JS_DateTimeValue(made.get()->pObj, &time));
        return time;
    }
    // Returns the raw number of JS_DateUTC without making a Date object. The parse tests build
    // their expected values with it.
    static double Utc(std::initializer_list<double> components) {
        std::vector<KXValue> args;
        for (double c : components) args.push_back(Real(c));
        Value result;
        JS_DateUTC(result.get(), nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result.get()->val;
    }
    static double Parse(const char* text) {
        Text t(text);
        Value result;
        JS_DateParse(result.get(), nullptr, nullptr, 1, t.get());
        return result.get()->val;
    }
    // toISOString of a Date holding the time value; the report of a throw
    // when it throws.
    static std::string Iso(double time) {
        // A string result means success. Any other kind means toISOString threw, and the report is
        // returned in place of the text, so callers can search it for the error. NextReport comes
        // before the call so that the report belongs to this call.
        Value date, result;
        JS_DateCreate(date.get(), time);
        NextReport();
        JS_DateToISOString(result.get(), reinterpret_cast<CInstance*>(date.get()->pObj), nullptr, 0, nullptr);
        if (KXValue_Kind(result.get()) == VALUE_STRING) return StringOf(result.get());
        return Report();
    }
};

TEST(DateCalendar, YearsAndDaysFollowTheGregorianRules) {
    // Days count from 1 January 1970. 1973 starts at 1096, three years of 365 plus the leap day of
    // 1972. 1900 has 365 days because a century year is a leap year only when 400 divides it, as
    // it does 2000.
    struct {
        double year, dayFromYear, daysInYear;
    } years[] = {{1970, 0, 365},     {1971, 365, 365},    {1973, 1096, 365},  {1969, -365, 365},
                 {2000, 10957, 366}, {1900, -25567, 365}, {2019, 17897, 365}, {2020, 18262, 366}};
    for (const auto& y : years) {
        SCOPED_TRACE(y.year);
        EXPECT_EQ(JS_DayFromYear(y.year), y.dayFromYear);
        EXPECT_EQ(JS_DaysInYear(y.year), y.daysInYear);
        // Both sides of the boundary are tested: the first millisecond of a year belongs to it,
        // and one millisecond earlier belongs to the year before.
        EXPECT_EQ(JS_YearFromTime(y.dayFromYear * kDay), y.year);
        EXPECT_EQ(JS_YearFromTime(y.dayFromYear * kDay - 1), y.year - 1);
    }
    // A fractional year is cut to a whole one first, so 1970.7 starts where 1970 does.
    EXPECT_EQ(JS_TimeFromYear(1970.7), 0.0);
    EXPECT_EQ(JS_TimeFromYear(1971), 365 * kDay);
    // Days of the month count from 1 but months from 0, so day number 59 (31 + 28) is date 1 of
    // month 2.
    EXPECT_EQ(JS_DateFromTime(0), 1);
    EXPECT_EQ(JS_DateFromTime(59 * kDay), 1);  // 1 March 1970
    EXPECT_EQ(JS_MonthFromTime(59 * kDay), 2);
    // 10957 + 31 + 28 is the day with index 59 in 2000, which is 29 February in a leap year and
    // would be 1 March in any other.
    const double leapDay = (JS_DayFromYear(2000) + 31 + 28) * kDay;
    EXPECT_EQ(JS_DateFromTime(leapDay), 29);
    EXPECT_EQ(JS_MonthFromTime(leapDay), 1);
    EXPECT_EQ(JS_DateFromTime(-1), 31);  // 31 December 1969
    EXPECT_EQ(JS_MonthFromTime(-1), 11);
}

TEST(DateCalendar, TimeClipKeepsTheRangeOfADate) {
    const double nan = std::nan("");
    // The limit is 100,000,000 days of 86,400,000 ms on either side of 1970. It lies below 2^53,
    // so the limit plus 1 is still a distinct double and must already give NaN.
    EXPECT_EQ(JS_TimeClip(8.64e15), 8.64e15);
    EXPECT_EQ(JS_TimeClip(-8.64e15), -8.64e15);
    EXPECT_EQ(JS_TimeClip(1.5), 1.0);
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the clip turned it into
    // plain zero.
    EXPECT_FALSE(std::signbit(JS_TimeClip(-0.0)));
    for (double bad : {8.64e15 + 1, -8.64e15 - 1, 1e300, kInfinity, -kInfinity, nan})
        EXPECT_TRUE(std::isnan(JS_TimeClip(bad))) << bad;
    // The far ends of the range are taken apart at once.
    EXPECT_EQ(JS_YearFromTime(8.64e15), 275760);
    EXPECT_EQ(JS_YearFromTime(-8.64e15), -271821);
    // Components far too large, or not finite, have to end as NaN instead of wrapping round to
    // some valid date.
    EXPECT_TRUE(std::isnan(JS_TimeClip(JS_MakeDate(JS_MakeDay(1e300, 1e300, 1), 0))));
    EXPECT_TRUE(std::isnan(JS_MakeTime(0, nan, 0, 0)));
    EXPECT_TRUE(std::isnan(JS_MakeDate(kInfinity, 0)));
}

TEST_F(Dates, ComponentsAreUtcWithMonthsCarryingIntoYears) {
    // Months count from 0, so month 12 of 2019 is January 2020 and month -1 is December 2018. A
    // year of 99 means 1999. The argument lists may be stored in the table because their backing
    // arrays live as long as it does.
    struct {
        std::initializer_list<double> args;
        const char* iso;
    } cases[] = {
        {{2019, 0, 29, 12, 30}, "2019-01-29T12:30:00.000Z"},
        {{99, 0}, "1999-01-01T00:00:00.000Z"},
        {{2020, 2, 1}, "2020-03-01T00:00:00.000Z"},
        {{2019, 10, 1}, "2019-11-01T00:00:00.000Z"},
        {{2019, 12, 1}, "2020-01-01T00:00:00.000Z"},
        {{2019, -1, 1}, "2018-12-01T00:00:00.000Z"},
        {{2020, 1, 29, 23, 59, 59, 999}, "2020-02-29T23:59:59.999Z"},
        {{1969, 11, 31, 23, 59, 59, 999}, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(Iso(NewDate(c.args)), c.iso);
    }
    // Without arguments JS_DateUTC answers with the start of 1900, unlike the constructor, which
    // takes the current time.
    EXPECT_EQ(Utc({}), JS_TimeFromYear(1900));
    EXPECT_EQ(Utc({2000, 0}), JS_TimeFromYear(2000));
    // With a second component the large number is a year, not a time value; the row below covers a
    // lone NaN.
    EXPECT_TRUE(std::isnan(NewDate({8.64e15 + 1, 0})));
    EXPECT_TRUE(std::isnan(NewDate({NAN})));
    // Whole seconds of the platform clock.
    EXPECT_EQ(std::fmod(NewDate({}), 1000.0), 0.0);
}

TEST_F(Dates, ParseReadsThePatternAsFarAsItMatchesAndAppliesTheOffset) {
    // The offset is subtracted from the written time: 12:00 at +01:00 and 09:30 at -01:30 are both
    // 11:00 UTC. Text with no offset is read as UTC.
    const double base = Utc({2019, 0, 29, 11, 0, 0, 250});
    // Parsing keeps the pieces that matched and fills in the rest with defaults, so "2019-05" is 1
    // May. Text with no matching piece gives 0, the start of 1970, and not NaN.
    struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2019-01-29T12:00:00.250+01:00", base},
        {"2019-01-29T12:00:00.250+01", base},
        {"2019-01-29T09:30:00.250-01:30", base},
        {"2019-01-29T11:00:00.250Z", base},
        {"2019-01-29T11:00:00.250", base},
        {"2019-05", Utc({2019, 4, 1})},
        {"2019-05-0", Utc({2019, 4, 1})},  // the day's piece does not match
        {"2019-01-29T12", Utc({2019, 0, 29, 12})},
        {"2019-01-29T12:00+01:00", Utc({2019, 0, 29, 12})},  // no seconds: the offset is not read
        {"abc", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text), c.expected);
    }
}

TEST_F(Dates, IsoTextReadsBackAsTheSameTimeValue) {
    // The largest value is the last millisecond of 9999. Beyond it the year is written with a sign
    // and six digits, as the limits test shows, and this loop stays with four-digit years.
    for (double t : {0.0, 1.0, 951782400000.0 /* 2000-02-29 */, 1548765000123.0, 253402300799999.0 /* 9999 */,
                     4102444800000.0 - 1}) {
        SCOPED_TRACE(t);
        const std::string iso = Iso(t);
        EXPECT_EQ(Parse(iso.c_str()), t) << iso;
    }
}

TEST_F(Dates, IsoTextOfTheLimitsAndOfInvalidDates) {
    EXPECT_EQ(Iso(8.64e15), "+275760-09-13T00:00:00.000Z");
    EXPECT_EQ(Iso(-8.64e15), "-271821-04-20T00:00:00.000Z");
    EXPECT_EQ(Iso(-1), "1969-12-31T23:59:59.999Z");
    // A single argument is clipped: new Date(1e300) and new Date(Infinity)
    // hold NaN, and their text is a RangeError.
    EXPECT_TRUE(std::isnan(NewDate({1e300})));
    EXPECT_TRUE(std::isnan(NewDate({kInfinity})));
    EXPECT_NE(Iso(std::nan("")).find("exception RangeError: NoMessage"), std::string::npos) << Iso(std::nan(""));
    // Without a time value at all.
    Value result;
    // The prototype itself is passed as the object here. It carries no time value, and that has to
    // end in the same RangeError as a NaN one.
    NextReport();
    JS_DateToISOString(result.get(), reinterpret_cast<CInstance*>(JS_Standard.datePrototype), nullptr, 0, nullptr);
    EXPECT_NE(Report().find("exception RangeError: NoMessage"), std::string::npos) << Report();
}

TEST_F(Dates, OtherMethodsAreTheUnimplementedStub) {
    // The method can be looked up like any other property; the ReferenceError comes only when it
    // is called.
    Value getTime;
    JS_Get(JS_Standard.datePrototype, getTime.get(), "getTime");
    ASSERT_EQ(KXValue_Kind(getTime.get()), VALUE_OBJECT);
    Value result;
    KXValue_SetUndefined(result.get());
    JS_Call(JS_Standard.datePrototype, result.get(), getTime.get()->pObj, 0, nullptr);
    EXPECT_NE(Report().find("exception ReferenceError: unimplemented function"), std::string::npos) << Report();
    Value ctor;
    JS_Get(JS_Standard.datePrototype, ctor.get(), "constructor");
    // The link runs both ways: the prototype's constructor is the very object stored as Date on
    // the global object.
    EXPECT_EQ(ctor.get()->pObj, Constructor());
    EXPECT_EQ(JS_Standard.datePrototype->m_pPrototype, JS_Standard.objectPrototype);
}

}  // namespace
