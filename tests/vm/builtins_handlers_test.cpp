// The math, string, random and date built-ins called through the registry,
// as compiled code calls them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "builtins_support.h"
#include "ds/ds_compare.h"
#include "platform/memory_manager.h"
#include "platform/random.h"
#include "vm/builtins/date_core.h"
#include "vm/builtins/math_core.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"

namespace {

using namespace builtins_test;

// The is_ tests compare the full kind word, so a mark in the top byte makes is_real fail, while
// typeof ignores the mark and still says "number". Code that holds marked values cannot treat the
// two as interchangeable.
TEST(BuiltinHandlers, KindTestsCompareTheWholeKindWord) {
    ErrorTrap trap;
    EXPECT_EQ(CallReal("is_real", {Real(1)}), 1);
    KXValue marked = Real(1);
    marked.kind |= 0x01000000u;  // a holder's mark in the top byte
    EXPECT_EQ(CallReal("is_real", {marked}), 0);
    EXPECT_EQ(CallText("typeof", {marked}), "number");
    EXPECT_EQ(CallReal("is_string", {Str("a")}), 1);
    EXPECT_EQ(CallReal("is_undefined", {Undefined()}), 1);
    EXPECT_EQ(CallReal("is_int64", {Int64(3)}), 1);
    EXPECT_EQ(CallText("typeof", {Int64(3)}), "int64");
    KXValue unset{};
    // An unset value is a different kind from undefined, and typeof has no name for it.
    KXValue_SetUnset(&unset);
    EXPECT_EQ(CallText("typeof", {unset}), "unknown");
    EXPECT_EQ(trap.Count(), 0u);
}

TEST(BuiltinHandlers, Conversions) {
    ErrorTrap trap;
    EXPECT_EQ(CallText("string", {Real(3)}), "3");
    // A whole number prints without decimals, and a fractional one gets two places, so 2.5 becomes
    // "2.50".
    EXPECT_EQ(CallText("string", {Real(2.5)}), "2.50");
    EXPECT_EQ(CallReal("real", {Str("0.5")}), 0.5);
    KXValue b = Call("bool", {Real(0.6)});
    EXPECT_EQ(b.kind, VALUE_BOOL);
    // The result is stored as exactly 1.0, not as the 0.6 passed in.
    EXPECT_EQ(b.val, 1.0);
    KXValue i = Call("int64", {Real(-7.9)});
    EXPECT_EQ(i.kind, VALUE_INT64);
    // Conversion truncates toward zero; rounding down would give -8.
    EXPECT_EQ(i.v64, -7);
    EXPECT_EQ(trap.Count(), 0u);
}

TEST(BuiltinHandlers, ArrayQueriesNeverReport) {
    ErrorTrap trap;
    EXPECT_EQ(CallReal("array_length_1d", {Real(4)}), 0);
    KXValue three = Call("array_create", {Real(3), Str("x")});
    ASSERT_EQ(three.kind, VALUE_ARRAY);
    KXValue copy = Undefined();
    // Every call gets its own counted copy of the array, and only the original is freed at the
    // end.
    KXValue_CopyInto(&copy, &three);
    EXPECT_EQ(CallReal("array_length_1d", {copy}), 3);
    KXValue_CopyInto(&copy, &three);
    // Row -1 does not exist and counts as empty, without a report.
    EXPECT_EQ(CallReal("array_length_2d", {copy, Real(-1)}), 0);
    KXValue_CopyInto(&copy, &three);
    EXPECT_EQ(CallText("array_get", {copy, Real(2)}), "x");
    KXValue empty = Call("array_create", {Real(0)});
    EXPECT_EQ(CallReal("array_length_1d", {empty}), 0);
    // A string is not indexable here: the result is undefined and the trap stays empty.
    KXValue notArray = Call("array_get", {Str("abc"), Real(0)});
    EXPECT_EQ(notArray.kind, VALUE_UNDEFINED);
    EXPECT_EQ(trap.Count(), 0u);
    KXValue_Free(&three);
}

TEST(BuiltinHandlers, ArrayReadPastTheEndIsFatal) {
    ErrorTrap trap;
    // The array error record is global, so it is cleared before the test and again afterwards to
    // keep this failure out of other tests.
    g_ArrayError = ArrayErrorRecord{};
    KXValue a = Call("array_create", {Real(2)});
    KXValue past = Call("array_get", {a, Real(5)});
    KXValue_Free(&past);
    // The message gives row and element first, then the limits: element 5 of row 0 was asked for
    // in an array with one row of two elements.
    EXPECT_TRUE(trap.Saw("array_get :: Index [0,5] out of range [1,2]"));
    g_ArrayError = ArrayErrorRecord{};
}

// Source and destination are the same array. The values 1, 2, 3 move up by one to give 1, 1, 2, 3;
// copying from the front without care would overwrite each source element before it is read and
// repeat the 1. The result is read through the original handle, so the write must reach the shared
// array and not a private copy.
TEST(BuiltinHandlers, ArrayCopyWithinOneArrayShiftsUp) {
    ErrorTrap trap;
    KXValue a = Call("array_create", {Real(4)});
    for (int i = 0; i < 3; ++i) {
        KXValue element = Real(i + 1);
        RefCountedArray_SetElement(&a, &element, i);
    }
    KXValue dest = Undefined();
    KXValue src = Undefined();
    KXValue_CopyInto(&dest, &a);
    KXValue_CopyInto(&src, &a);
    Call("array_copy", {dest, Real(1), src, Real(0), Real(3)});
    const RefCountedArrayRow& row = a.pRefArray->pArray[0];
    ASSERT_EQ(row.length, 4);
    EXPECT_EQ(row.pArray[0].val, 1);
    EXPECT_EQ(row.pArray[1].val, 1);
    EXPECT_EQ(row.pArray[2].val, 2);
    EXPECT_EQ(row.pArray[3].val, 3);

    // Copying past the end grows the very row being read from.
    KXValue_CopyInto(&dest, &a);
    KXValue_CopyInto(&src, &a);
    // Writing four elements from index 4 extends the row from 4 to 8. Growing may move the
    // storage, so the copy must not keep reading from the old location. The row ends as 1, 1, 2, 3
    // twice.
    Call("array_copy", {dest, Real(4), src, Real(0), Real(4)});
    const RefCountedArrayRow& grown = a.pRefArray->pArray[0];
    ASSERT_EQ(grown.length, 8);
    EXPECT_EQ(grown.pArray[4].val, 1);
    EXPECT_EQ(grown.pArray[7].val, 3);
    EXPECT_EQ(trap.Count(), 0u);
    KXValue_Free(&a);
}

TEST(BuiltinHandlers, ArraySetPreAndPostResults) {
    ErrorTrap trap;
    KXValue a = Call("array_create", {Real(2), Real(7)});
    KXValue ref = Undefined();
    KXValue_CopyInto(&ref, &a);
    // The post form returns the value that was there before, 7, while storing 9. The pre form
    // returns the value just stored.
    EXPECT_EQ(CallReal("array_set_post", {ref, Real(1), Real(9)}), 7);
    KXValue_CopyInto(&ref, &a);
    EXPECT_EQ(CallReal("array_set_pre", {ref, Real(0), Real(5)}), 5);
    EXPECT_EQ(a.pRefArray->pArray[0].pArray[0].val, 5);
    EXPECT_EQ(a.pRefArray->pArray[0].pArray[1].val, 9);
    Call("array_set", {Real(1), Real(0), Real(1)});
    EXPECT_TRUE(trap.Saw("array_set :: argument 0 is not an array"));
    KXValue_Free(&a);
}

// Writing to row 2, element 3 of a one-row array grows it to three rows and gives that row four
// elements. The later steps reuse this shape, so their order matters.
TEST(BuiltinHandlers, TwoDimensionalAccess) {
    ErrorTrap trap;
    KXValue a = Call("array_create", {Real(1)});
    // Makes a new counted reference for each call, so the calls all work on the one array held by
    // a.
    auto ref = [&a] {
        KXValue copy = Undefined();
        KXValue_CopyInto(&copy, &a);
        return copy;
    };
    Call("array_set_2D", {ref(), Real(2), Real(3), Real(9)});
    EXPECT_EQ(CallReal("array_get_2D", {ref(), Real(2), Real(3)}), 9);
    EXPECT_EQ(CallReal("array_height_2d", {ref()}), 3);
    EXPECT_EQ(CallReal("array_length_2d", {ref(), Real(2)}), 4);
    EXPECT_EQ(CallReal("array_set_2D_post", {ref(), Real(2), Real(3), Real(1)}), 9);
    EXPECT_EQ(CallReal("array_set_2D_pre", {ref(), Real(2), Real(3), Real(6)}), 6);
    EXPECT_EQ(trap.Count(), 0u);
    // A row whose element index does not fit 32 bits is out of range, not a
    // wrapped index.
    Call("array_set_2D", {ref(), Real(100000), Real(0), Real(1)});
    // The limits are three rows and -1 in place of a row length, since row 100000 does not exist.
    // The refused write must not add rows, which the length check below confirms.
    EXPECT_TRUE(trap.Saw("array_set_2d :: variable Index [100000,0] out of range [3,-1]"));
    EXPECT_EQ(a.pRefArray->length, 3);
    g_ArrayError = ArrayErrorRecord{};
    KXValue_Free(&a);
}

TEST(BuiltinHandlers, ArrayEqualsUsesTheMathEpsilon) {
    ErrorTrap trap;
    // Elements compare in the data structures' order.
    VM_DataStructuresHost().compareValues = [](const KXValue& a, const KXValue& b, double epsilon) {
        return DS_CompareValues(a, b, epsilon);
    };
    // The epsilon is a global shared with other tests, so it is saved here and put back once the
    // strict comparison is done.
    const double saved = g_MathEpsilon;
    // The arrays differ only in their second element, by 0.000001. That is within the default
    // epsilon but not within the tiny one that follows from setting 0.
    auto compare = [] {
        KXValue a = Call("array_create", {Real(1), Real(1)});
        KXValue b = Call("array_create", {Real(1), Real(1.000001)});
        KXValue r = Call("array_equals", {a, b});
        EXPECT_EQ(r.kind, VALUE_BOOL);
        return r.val == 1.0;
    };
    EXPECT_TRUE(compare());
    Call("math_set_epsilon", {Real(0)});
    EXPECT_FALSE(compare());
    g_MathEpsilon = saved;
    // Without the data structures no two arrays with elements are equal.
    VM_DataStructuresHost() = VMDataStructuresHost{};
    EXPECT_FALSE(compare());
}

TEST(BuiltinHandlers, MathEpsilonAcceptsZeroToOne) {
    const double saved = g_MathEpsilon;
    Call("math_set_epsilon", {Real(0)});
    // Setting 0 does not store zero; a floor of 1e-11 takes its place.
    EXPECT_EQ(CallReal("math_get_epsilon"), 1e-11);
    // Neither 1 nor -0.5 is left in force: the epsilon still reads 1e-11 after both calls.
    Call("math_set_epsilon", {Real(1)});
    Call("math_set_epsilon", {Real(-0.5)});
    EXPECT_EQ(CallReal("math_get_epsilon"), 1e-11);
    g_MathEpsilon = saved;
}

TEST(BuiltinHandlers, ArithmeticTable) {
    ErrorTrap trap;
    struct Case {
        const char* name;
        std::vector<double> args;
        double expected;
    };
    // Some rows pin choices that are easy to change by accident. Halves round to the even
    // neighbour, the median of an even count is the upper middle value, and clamp with reversed
    // bounds ends at its last argument. Lerp does not limit its factor, so 1.5 gives 15. The y
    // axis points down, so 90 degrees leads to negative y. Angle difference wraps: 350 - 10 is
    // 340, which becomes -20.
    const Case cases[] = {
        {"round", {2.5}, 2},
        {"round", {3.5}, 4},
        {"round", {-2.5}, -2},
        {"sign", {-3}, -1},
        {"frac", {-1.25}, -0.25},
        {"sqr", {3}, 9},
        {"logn", {2, 8}, 3},
        {"log2", {8}, 3},
        {"power", {2, 10}, 1024},
        {"median", {1, 2, 3, 4}, 3},
        {"median", {5}, 5},
        {"mean", {1, 2}, 1.5},
        {"mean", {}, 0},
        {"clamp", {5, 10, 0}, 0},
        {"lerp", {0, 10, 1.5}, 15},
        {"sin", {static_cast<double>(kPiF)}, 0},
        {"cos", {static_cast<double>(kPiF) / 2}, 0},
        {"dcos", {90}, 0},
        {"dsin", {30}, 0.5},
        {"lengthdir_x", {10, 90}, 0},
        {"lengthdir_y", {10, 90}, -10},
        {"point_direction", {0, 0, 0, -1}, 90},
        {"point_direction", {0, 0, 0, 1}, 270},
        {"point_distance", {0, 0, 3, 4}, 5},
        {"angle_difference", {350, 10}, -20},
        {"angle_difference", {180, 0}, -180},
        {"dot_product", {1, 2, 3, 4}, 11},
        {"dot_product_3d", {1, 2, 3, 4, 5, 6}, 32},
        {"degtorad", {180}, static_cast<double>(kPiF)},
    };
    for (const Case& c : cases) {
        std::vector<KXValue> args;
        for (double d : c.args) args.push_back(Real(d));
        // The tolerance allows for single-precision steps such as the float value of pi. Exact
        // results are checked elsewhere.
        EXPECT_NEAR(CallReal(c.name, args), c.expected, 1e-6) << c.name;
    }
    EXPECT_EQ(trap.Count(), 0u);
}

TEST(BuiltinHandlers, DomainErrorsAreReportedAndGiveZero) {
    ErrorTrap trap;
    EXPECT_EQ(CallReal("sqrt", {Real(-1)}), 0);
    EXPECT_TRUE(trap.Saw("Cannot apply sqrt to negative number."));
    EXPECT_EQ(CallReal("arcsin", {Real(2)}), 0);
    EXPECT_TRUE(trap.Saw("Error in function arcsin()."));
    EXPECT_EQ(CallReal("darccos", {Real(-1.5)}), 0);
    // The degree variant reports under the name of the radian function, so the expected text says
    // arccos and not darccos.
    EXPECT_TRUE(trap.Saw("Error in function arccos()."));
    // Domain errors are reported without being fatal: the call returns 0 and the script can go on.
    EXPECT_FALSE(trap.Saw("FATAL"));
}

// The winning argument is returned with its own kind instead of being converted to a real. In the
// first call Int64 3 and real 3 tie, and the earlier one wins.
TEST(BuiltinHandlers, MinAndMaxReturnTheArgumentItself) {
    KXValue m = Call("max", {Real(1), Int64(3), Real(3)});
    EXPECT_EQ(m.kind, VALUE_INT64);  // ties keep the earlier argument
    EXPECT_EQ(m.v64, 3);
    KXValue n = Call("min", {Int64(5), Real(2)});
    EXPECT_EQ(n.kind, VALUE_REAL);
    KXValue five = Call("max", {Int64(5), Real(2)});
    EXPECT_EQ(five.kind, VALUE_INT64);
    // With no arguments the result is 0, not an error.
    EXPECT_EQ(CallReal("max"), 0);
    EXPECT_EQ(CallReal("min3", {Real(4), Real(-1), Real(2)}), -1);
}

// Built-ins that read a fixed number of arguments must check the count first. The groups below
// pass none, one too few of two, and one too few of three.
TEST(BuiltinHandlers, FewerArgumentsThanReadAreRefused) {
    ErrorTrap trap;
    EXPECT_EQ(CallReal("angle_difference", {Real(10)}), 0);
    EXPECT_TRUE(trap.Saw("angle_difference() - wrong number of arguments"));
    // Text and by-name built-ins read fixed arguments too: a short call is
    // reported instead of reading past the arguments it was given.
    const char* const shortCalls[] = {
        "ord",
        "string_length",
        "string_byte_length",
        "string_lower",
        "string_upper",
        "string_letters",
        "string_digits",
        "string_lettersdigits",
        "variable_global_exists",
        "variable_global_get",
    };
    for (const char* name : shortCalls) {
        KXValue result = Call(name, {});
        // Some of these return text or other counted values, so the result is released even though
        // the call was refused.
        KXValue_Free(&result);
        EXPECT_TRUE(trap.Saw(std::string(name) + "() - wrong number of arguments")) << name;
    }
    const char* const oneShort[] = {"string_pos", "string_count", "variable_instance_exists", "variable_instance_get"};
    for (const char* name : oneShort) {
        KXValue result = Call(name, {Str("a")});
        KXValue_Free(&result);
        EXPECT_TRUE(trap.Saw(std::string(name) + "() - wrong number of arguments")) << name;
    }
    for (const char* name : {"string_replace", "string_replace_all"}) {
        KXValue result = Call(name, {Str("a"), Str("b")});
        KXValue_Free(&result);
        EXPECT_TRUE(trap.Saw(std::string(name) + "() - wrong number of arguments")) << name;
    }
}

// Exact values are pinned for one seed. The calls share one generator, so changing their order, or
// how many numbers each one draws, shifts every later expectation.
TEST(BuiltinHandlers, RandomFirstValuesForAFixedSeed) {
    Call("random_set_seed", {Real(42)});
    EXPECT_EQ(CallReal("random_get_seed"), 42);
    EXPECT_DOUBLE_EQ(CallReal("random", {Real(10)}), 0.2773864916525781);
    EXPECT_EQ(CallReal("irandom", {Real(100)}), 11);
    EXPECT_EQ(CallReal("irandom_range", {Real(5), Real(-5)}), -1);
    KXValue chosen = Call("choose", {Str("a"), Real(1), Undefined()});
    EXPECT_EQ(chosen.kind, VALUE_UNDEFINED);

    // The same seed repeats the same run.
    Call("random_set_seed", {Real(42)});
    // Several draws lie between the two seedings, so a match shows that seeding resets the whole
    // generator state.
    EXPECT_DOUBLE_EQ(CallReal("random", {Real(10)}), 0.2773864916525781);
}

TEST(BuiltinHandlers, RandomRangesReachTheirEnds) {
    Call("random_set_seed", {Real(7)});
    std::set<double> irandomNegative, irandomRange;
    int ones = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_LT(CallReal("random", {Real(1)}), 1.0);
        // The bounds are given in reverse and still yield values from 2 up to but not including
        // 10.
        const double r = CallReal("random_range", {Real(10), Real(2)});
        EXPECT_GE(r, 2.0);
        EXPECT_LT(r, 10.0);
        irandomNegative.insert(CallReal("irandom", {Real(-2)}));
        irandomRange.insert(CallReal("irandom_range", {Real(3), Real(1)}));
        ones += CallReal("irandom", {Real(1)}) == 1 ? 1 : 0;
    }
    // Integer ranges include both ends, also for negative or reversed bounds. The 2000 draws are
    // enough for each value to turn up.
    EXPECT_EQ(irandomNegative, (std::set<double>{-2, -1, 0}));
    EXPECT_EQ(irandomRange, (std::set<double>{1, 2, 3}));
    // irandom(1) gives 0 or 1 with equal chance, so about 1000 ones are expected. The standard
    // deviation is about 22, which makes 120 a wide margin.
    EXPECT_NEAR(ones, 1000, 120);
    EXPECT_EQ(CallReal("random", {Real(0)}), 0);
    EXPECT_EQ(CallReal("random_range", {Real(5), Real(5)}), 5);
    EXPECT_EQ(CallReal("irandom", {Real(0)}), 0);
    EXPECT_EQ(CallReal("choose"), 0);
    const double seed = CallReal("randomize");
    // randomize returns the seed it chose, so a run can be repeated later.
    EXPECT_EQ(CallReal("random_get_seed"), seed);
}

TEST(BuiltinHandlers, StringHandlersReportTheirOwnErrors) {
    ErrorTrap trap;
    // Position 4 lies past the three bytes of "abc", so the text comes back unchanged along with a
    // report.
    EXPECT_EQ(CallText("string_set_byte_at", {Str("abc"), Real(4), Real(65)}), "abc");
    EXPECT_TRUE(trap.Saw("string_set_byte_at : index beyond end of string"));
    // Two bytes times 2147483647 is 4294967294, more than a signed 32-bit length can hold. The
    // call must refuse before allocating.
    EXPECT_EQ(CallText("string_repeat", {Str("ab"), Real(2147483647)}), "");
    EXPECT_TRUE(trap.Saw("string_repeat"));
    EXPECT_EQ(CallText("string_format", {Str("x"), Real(5), Real(2)}), "x");
    // The first number is the width of the whole part, padded with spaces to 5, and the second is
    // the count of decimals, giving 8 characters with the point.
    EXPECT_EQ(CallText("string_format", {Real(3.14159), Real(5), Real(2)}), "    3.14");
    // These three bytes are a single UTF-8 character, so the character and byte lengths differ.
    EXPECT_EQ(CallReal("string_length", {Str("\xE2\x82\xAC")}), 1);
    EXPECT_EQ(CallReal("string_byte_length", {Str("\xE2\x82\xAC")}), 3);
    EXPECT_EQ(CallText("string_hash_to_newline", {Real(12)}), "12");
    EXPECT_EQ(CallReal("string_pos", {Real(2), Real(123)}), 2);  // numbers as their text
    EXPECT_FALSE(trap.Saw("FATAL"));
}

// The text built-ins keep a string's shape in its record; a text grown in
// place afterwards (s = s + "..." on a string nobody else holds) is indexed
// as it is now, not as it was measured.
TEST(BuiltinHandlers, StringShapeFollowsATextGrownInPlace) {
    ErrorTrap trap;
    KXValue s = Str("abab");
    auto share = [&s] {
        KXValue copy = Undefined();
        KXValue_CopyInto(&copy, &s);
        return copy;
    };
    // These first calls measure the text while it is plain ASCII, so there is an old shape that
    // could wrongly be reused after the append.
    EXPECT_EQ(CallReal("string_length", {share()}), 4);
    EXPECT_EQ(CallReal("string_pos", {Str("ba"), share()}), 2);
    EXPECT_EQ(CallText("string_char_at", {share(), Real(3)}), "a");

    // The five bytes are a two-byte character followed by "!ab", so the text grows to 9 bytes but
    // only 8 characters. From here on character and byte positions differ: "!a" starts at
    // character 6, which is byte 7.
    ASSERT_TRUE(s.pRefString->Append("\xC3\xA9!ab", 5));
    EXPECT_EQ(CallReal("string_length", {share()}), 8);
    EXPECT_EQ(CallReal("string_pos", {Str("!a"), share()}), 6);
    EXPECT_EQ(CallText("string_char_at", {share(), Real(5)}), "\xC3\xA9");
    EXPECT_EQ(CallText("string_copy", {share(), Real(5), Real(3)}), "\xC3\xA9!a");
    EXPECT_EQ(trap.Count(), 0u);
    KXValue_Free(&s);
}

// TearDown switches UTC off instead of restoring an earlier value. That also undoes the timezone
// change one of the tests makes.
class BuiltinDates : public ::testing::Test {
  protected:
    void SetUp() override { Date_SetUseUTC(true); }
    void TearDown() override { Date_SetUseUTC(false); }
};

TEST_F(BuiltinDates, CreateAndTakeApart) {
    ErrorTrap trap;
    const double epoch = CallReal("date_create_datetime", {Real(1970), Real(1), Real(1), Real(0), Real(0), Real(0)});
    EXPECT_DOUBLE_EQ(epoch, 25569 + 0.5 / 86400);
    const double date = CallReal("date_create_datetime", {Real(2024), Real(1), Real(1), Real(5), Real(30), Real(0)});
    // Day of the year counts from 1, while the week counts from 0, so 1 January is day 1 of week
    // 0.
    EXPECT_EQ(CallReal("date_get_day_of_year", {Real(date)}), 1);
    EXPECT_EQ(CallReal("date_get_hour_of_year", {Real(date)}), 5);
    EXPECT_EQ(CallReal("date_get_week", {Real(date)}), 0);
    EXPECT_EQ(CallReal("date_get_weekday", {Real(date)}), 1);  // a Monday
    const double feb2000 = CallReal("date_create_date", {Real(2000), Real(2), Real(10)});
    EXPECT_EQ(CallReal("date_days_in_month", {Real(feb2000)}), 29);
    EXPECT_EQ(CallReal("date_leap_year", {Real(feb2000)}), 1);
    const double feb2100 = CallReal("date_create_date", {Real(2100), Real(2), Real(10)});
    EXPECT_EQ(CallReal("date_days_in_month", {Real(feb2100)}), 28);
    const double jan31 = CallReal("date_create_date", {Real(2023), Real(1), Real(31)});
    // One month after 31 January 2023 is 31 February, which carries over to 3 March.
    const double next = CallReal("date_inc_month", {Real(jan31), Real(1)});
    EXPECT_EQ(CallReal("date_get_month", {Real(next)}), 3);
    EXPECT_EQ(CallReal("date_get_day", {Real(next)}), 3);
    EXPECT_EQ(CallReal("date_valid_datetime", {Real(2023), Real(2), Real(29), Real(0), Real(0), Real(0)}), 0);
    EXPECT_EQ(CallReal("date_valid_time", {Real(23), Real(59), Real(59)}), 1);
    EXPECT_EQ(trap.Count(), 0u);
}

TEST_F(BuiltinDates, Before1970IsRefused) {
    ErrorTrap trap;
    // Only the report is checked here; the returned value is left open.
    CallReal("date_create_datetime", {Real(1969), Real(12), Real(31), Real(0), Real(0), Real(0)});
    EXPECT_TRUE(trap.Saw("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect"));
    const double old = 10000;  // a day in 1927
    EXPECT_EQ(CallReal("date_get_year", {Real(old)}), -1);
    // Each query has its own fallback for a refused date: the year is -1, the days in the month
    // and the day of the year are 0, and the days in the year are 365. Scripts can see these
    // values, so they are pinned one by one.
    EXPECT_EQ(CallReal("date_days_in_month", {Real(old)}), 0);
    EXPECT_EQ(CallReal("date_days_in_year", {Real(old)}), 365);
    EXPECT_EQ(CallReal("date_get_day_of_year", {Real(old)}), 0);
    EXPECT_EQ(CallText("date_date_string", {Real(old)}), "invalid time");
}

TEST_F(BuiltinDates, ComparisonsSpansAndTimezone) {
    // The date comparison looks at whole days only, so two times on day 25569 are equal. The time
    // comparison looks at the fractions, 0.9 against 0.1.
    EXPECT_EQ(CallReal("date_compare_date", {Real(25569.9), Real(25569.1)}), 0);
    EXPECT_EQ(CallReal("date_compare_time", {Real(25569.9), Real(25569.1)}), 1);
    EXPECT_EQ(CallReal("date_compare_datetime", {Real(NAN), Real(1)}), -1);
    // A month is taken as a twelfth of 365.25 days, or 30.4375, so 365.25 days make 12 months.
    EXPECT_NEAR(CallReal("date_month_span", {Real(30000), Real(30000 + 365.25)}), 12, 1e-9);
    // Spans ignore the order of their arguments: half a day is 12 hours either way.
    EXPECT_EQ(CallReal("date_hour_span", {Real(2), Real(1.5)}), 12);
    // The split truncates toward zero, so -2.5 becomes -2 and -0.5, and the two parts add up to
    // the original.
    EXPECT_EQ(CallReal("date_date_of", {Real(-2.5)}), -2);
    EXPECT_EQ(CallReal("date_time_of", {Real(-2.5)}), -0.5);
    EXPECT_DOUBLE_EQ(CallReal("date_create_time", {Real(12), Real(0), Real(0)}), (43200 + 0.5) / 86400);
    Call("date_set_timezone", {Real(5)});
    // Any setting ends up as a flag, so 5 reads back as 1.
    EXPECT_EQ(CallReal("date_get_timezone"), 1);
    EXPECT_EQ(CallReal("date_is_today", {Real(CallReal("date_current_datetime"))}), 1);
}

}  // namespace
