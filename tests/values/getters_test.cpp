/*
 * Checks how script values are read as numbers, strings, pointers and booleans, and how they print
 * as text. The getters take an argument array and an index, while the conversions take one value;
 * both signal failure through a fallback result and a message in the shared last report, which
 * tests read back afterwards. The fixture therefore clears that report and sets the builtin name
 * that starts the getters' messages. The closing tests cover text predicates and string copying,
 * and run without the fixture.
 */
#include <gtest/gtest.h>

#include "value_makers.h"

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "fake_world.h"
#include "values/getters.h"
#include "values/object_base.h"
#include "values/report.h"
#include "vm/vm_text.h"

namespace {

// A string value that frees itself.
struct Text {
    KXValue v{};
    explicit Text(const char* s) { KXValue_MakeString(&v, s), v.flags = 0; }
    ~Text() { KXValue_Free(&v); }
};

// Starts with no buffer and zero capacity, so KXValue_AppendText has to provide the storage. The
// text is copied into the std::string before MemFree releases the buffer, and a null start yields
// an empty string.
std::string TextForm(const KXValue* v) {
    char* start = nullptr;
    char* position = nullptr;
    int capacity = 0;
    KXValue_AppendText(&position, &start, &capacity, v);
    std::string s = start ? start : "";
    MemFree(start);
    return s;
}

class Getters : public ::testing::Test {
  protected:
    void SetUp() override {
        // The getters read this global for the start of their messages, as in "test_fn argument 1
        // ...". TearDown sets it back to null so the name does not carry over into other tests.
        g_pCurrentBuiltinName = "test_fn";
        Values_ClearLastReport();
    }
    void TearDown() override {
        g_pCurrentBuiltinName = nullptr;
        TempString_Reset();
    }
};

TEST_F(Getters, NumberGettersTruncateAndWrap) {
    // 4294967297 is 2^32 + 1. KXGI32 keeps the low 32 bits and gives 1, while KXValue_ToInt32
    // gives INT_MIN for the same out-of-range value, so the two are not interchangeable.
    KXValue big = Real(4294967297.0);
    EXPECT_EQ(KXGI32(&big, 0), 1);
    EXPECT_EQ(KXValue_ToInt32(&big), INT_MIN);

    // As unsigned, -1 wraps to 2^32 - 1, and 3000000000 comes through unchanged although it is
    // above INT_MAX.
    KXValue minusOne = Real(-1.0), three = Real(3000000000.0);
    EXPECT_EQ(KXGU32(&minusOne, 0), 4294967295u);
    EXPECT_EQ(KXGU32(&three, 0), 3000000000u);

    KXValue nan = Real(NAN);
    EXPECT_EQ(KXGI32(&nan, 0), 0);
    KXValue b = Bool(true);
    EXPECT_EQ(KXGI64(&b, 0), 1);
    KXValue args[2] = {Real(1.5), I64(-5)};
    EXPECT_EQ(KXGI32(args, 1), -5);
    EXPECT_FLOAT_EQ(KXGF(args, 0), 1.5f);
    EXPECT_EQ(KXGPtrOrInt(args, 0), 1);
    // One check covers all the calls above: wrapping, truncation and NaN are accepted without a
    // report.
    EXPECT_STREQ(Values_LastReport(), "");
}

TEST_F(Getters, GettersRefuseKindsTheyDoNotTake) {
    // None of these strings suits the getter it is given to: KXGB takes no string even when it is
    // a digit, and the numeric getters refuse both letters and a leading sign.
    Text one("1"), word("abc"), signedText("-5");
    KXValue undef = Kind(VALUE_UNDEFINED), array = Kind(VALUE_ARRAY), b = Bool(true);
    struct Case {
        const char* what;
        std::function<void()> call;
        // Messages count arguments from 1, so index 0 is reported as argument 1. The fallback
        // differs by getter: null for KXGS, -1 for KXGPtrOrInt, and zero or false for the others
        // here.
        const char* message;
    } cases[] = {
        {"KXGB string", [&] { EXPECT_FALSE(KXGB(&one.v, 0)); },
         "test_fn argument 1 incorrect type (string) expecting a Number (KXGB)"},
        {"KXGR letters", [&] { EXPECT_EQ(KXGR(&word.v, 0), 0.0); },
         "test_fn argument 1 incorrect type (string) expecting a Number (KXGR)"},
        {"KXGI32 signed text", [&] { EXPECT_EQ(KXGI32(&signedText.v, 0), 0); },
         "test_fn argument 1 incorrect type (string) expecting a Number (KXGI32)"},
        {"KXGS undefined", [&] { EXPECT_EQ(KXGS(&undef, 0), nullptr); },
         "test_fn argument 1 incorrect type (undefined) expecting a String (KXGS)"},
        {"KXGS array", [&] { EXPECT_EQ(KXGS(&array, 0), nullptr); },
         "test_fn argument 1 incorrect type (array) expecting a String (KXGS)"},
        {"KXGPtrOrInt bool", [&] { EXPECT_EQ(KXGPtrOrInt(&b, 0), -1); },
         "test_fn argument 1 incorrect type (bool) expecting a Number or Pointer"},
        {"KXGI64 undefined", [&] { EXPECT_EQ(KXGI64(&undef, 0), 0); },
         "test_fn argument 1 incorrect type (undefined) expecting a Number"},
    };
    for (const Case& c : cases) {
        // Cleared for each row so that a message left by the previous row cannot pass for this
        // one.
        Values_ClearLastReport();
        c.call();
        EXPECT_STREQ(Values_LastReport(), c.message) << c.what;
    }
}

TEST_F(Getters, DigitLedStringsGoThroughToNumber) {
    // A leading digit is enough for a getter to accept a string. "12abc" therefore gets past the
    // kind check and fails only in the conversion, which shows as NaN with an empty report.
    Text digits("12"), mixed("12abc");
    EXPECT_EQ(KXGR(&digits.v, 0), 12.0);
    EXPECT_EQ(KXGI32(&digits.v, 0), 12);
    EXPECT_TRUE(std::isnan(KXGR(&mixed.v, 0)));
    EXPECT_STREQ(Values_LastReport(), "");
}

TEST_F(Getters, ConversionsAcceptSignsAndPoints) {
    // Unlike the getters, the conversions accept a leading sign or point. KXValue_ToPtr reads its
    // text as hexadecimal without a prefix, so "ff" is 255, and the boolean words match in any
    // case.
    Text plus("+7"), point(".5"), hex("ff"), one("1"), upper("TRUE"), other("maybe");
    EXPECT_EQ(KXValue_ToInt32(&plus.v), 7);
    EXPECT_EQ(KXValue_ToReal(&point.v), 0.5);
    EXPECT_EQ(KXValue_ToPtr(&hex.v), 255);
    EXPECT_TRUE(KXValue_ToBool(&one.v));
    EXPECT_TRUE(KXValue_ToBool(&upper.v));
    EXPECT_STREQ(Values_LastReport(), "");

    // ".5" is valid as a real but not as an integer, so the same text that gave 0.5 above now
    // gives 0 and a report.
    EXPECT_EQ(KXValue_ToInt32(&point.v), 0);
    EXPECT_STREQ(Values_LastReport(), "unable to convert string \".5\" to integer");
    EXPECT_FALSE(KXValue_ToBool(&other.v));
    EXPECT_STREQ(Values_LastReport(), "unable to convert string \"maybe\" to bool");

    struct Case {
        KXValue v{};
        const char* i32;
        const char* real;
    } cases[] = {
        {Kind(VALUE_ARRAY), "I32 argument is array", "REAL argument is array"},
        {Kind(VALUE_UNDEFINED), "I32 argument is undefined", "REAL argument is undefined"},
        {Kind(VALUE_UNSET), "I32 argument is unset", "REAL argument is unset"},
        {Kind(VALUE_NULL), "I32 argument incorrect type 12", "REAL argument incorrect type 12"},
    };
    // The report is not cleared between calls here. Each expected message differs from the one
    // before it, so a conversion that failed to report would leave the old text and fail the
    // check.
    for (Case& c : cases) {
        KXValue_ToInt32(&c.v);
        EXPECT_STREQ(Values_LastReport(), c.i32);
        EXPECT_EQ(KXValue_ToReal(&c.v), 0.0);
        EXPECT_STREQ(Values_LastReport(), c.real);
    }
}

TEST_F(Getters, StringGetterUsesTheTextForm) {
    // Whole reals print without decimals and other reals with two, so 2.5 becomes "2.50" and 2.0
    // becomes "2". A bool prints as a digit.
    KXValue values[] = {Real(2.5), Real(2.0), Bool(true), I64(-5)};
    const char* expected[] = {"2.50", "2", "1", "-5"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(KXGS(values, i), expected[i]) << i;
    Text s("as is");
    EXPECT_STREQ(KXGS(&s.v, 0), "as is");
}

TEST_F(Getters, TextFormOfNumbers) {
    struct Case {
        double d;
        const char* text;
    } cases[] = {{3.0, "3"},      {-0.0, "0"}, {0.5, "0.50"}, {NAN, "NaN"}, {1e19, "10000000000000000000.00"},
                 {-1.25, "-1.25"}};
    for (const Case& c : cases) {
        KXValue v = Real(c.d);
        EXPECT_EQ(TextForm(&v), c.text) << c.d;
    }
    KXValue p = Kind(VALUE_PTR), b = Bool(false), u = Kind(VALUE_UNDEFINED);
    EXPECT_EQ(TextForm(&b), "0");
    EXPECT_EQ(TextForm(&u), "undefined");
    EXPECT_FALSE(TextForm(&p).empty());
}

TEST_F(Getters, TextFormOfArraysStopsAtItself) {
    KXValue a{};
    KXValue_SetUndefined(&a);
    for (int i = 0; i < 3; ++i) {
        KXValue n = Real(i + 1);
        KXValue_Assign(&a, &n, i);
    }
    // The single row is printed inside an outer pair of braces and followed by a separator even
    // though it is the last, hence the two spaces before the closing brace.
    EXPECT_EQ(TextForm(&a), "{ { 1,2,3 },  }");

    KXValue empty{};
    KXValue_SetUndefined(&empty);
    empty.kind = VALUE_ARRAY;
    EXPECT_EQ(TextForm(&empty), "{  }");

    // An array holding itself as its second element prints the inner one empty.
    KXValue self{};
    KXValue_SetUndefined(&self);
    KXValue one = Real(1);
    KXValue_Assign(&self, &one, 0);
    KXValue_Assign(&self, &self, 1);
    EXPECT_EQ(TextForm(&self), "{ { 1,{  } },  }");
    // The cycle keeps the record alive; break it before releasing.
    KXValue_Free(RefCountedArray_GetElement(&self, 1));
    KXValue_Free(&self);
    KXValue_Free(&a);
}

void ToStringHandler(KXValue* result, CInstance*, CInstance*, int, KXValue*) {
    KXValue_SetString(result, "I am an object");
}

TEST_F(Getters, TextFormOfObjectsCallsToString) {
    fake::Reset();
    KXValue obj{};
    KXValue_MakeObject(&obj);
    EXPECT_EQ(TextForm(&obj), "");  // no toString: nothing
    KXValue fn{};
    KXValue_MakeScriptRef(&fn);
    // Installs the native handler directly on the script reference, so converting the object to
    // text runs C++ code and no compiled script is needed.
    static_cast<CScriptRef*>(fn.pObj)->m_pNativeHandler = ToStringHandler;
    obj.pObj->AddValue("toString", &fn, VALUE_FLAGS_ALL);
    EXPECT_EQ(TextForm(&obj), "I am an object");
    EXPECT_STREQ(KXValue_KindName(&fn), "method");
    EXPECT_STREQ(KXValue_KindName(&obj), "object");
    // Keeps the function's pointer before KXValue_Free releases the value, because the object
    // itself is then freed explicitly through it.
    KXObjectBase* function = fn.pObj;
    KXValue_Free(&fn);
    KXObjectBase_Free(function);
    KXObjectBase_Free(obj.pObj);
    KXObjectBase_PurgeFreeList();
    fake::Reset();
}

// A sign or point alone is not a number; a digit must follow. Boolean words ignore case but must
// match whole, so "truth" fails although it begins like "true".
TEST(InterpreterText, NumberAndBoolTests) {
    struct Case {
        const char* text;
        bool integer, number, boolean;
    } cases[] = {
        {"5", true, true, true},      {"-5", true, true, true},      {".5", false, true, true},
        {".", false, false, false},   {"+", false, false, false},    {"", false, false, false},
        {"TrUe", false, false, true}, {"FALSE", false, false, true}, {"truth", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String_IsIntegerStart(c.text), c.integer) << c.text;
        EXPECT_EQ(String_IsNumberStart(c.text), c.number) << c.text;
        EXPECT_EQ(String_IsBoolText(c.text), c.boolean) << c.text;
    }
    // The array has no terminating zero, so only the limit of 4 stops the count; "ab" stops at its
    // terminator instead.
    const char raw[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(String_BoundedLength(raw, 4), 4);
    EXPECT_EQ(String_BoundedLength("ab", 4), 2);
    // Starts at 99 to show that a null source writes 0 to the length rather than leaving it
    // untouched.
    uint32_t length = 99;
    EXPECT_EQ(String_CopyWithLength(nullptr, &length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(InterpreterText, StringCopyDoesNotShareStorage) {
    KXValue lastError{};
    KXValue_MakeString(&lastError, "last error text");
    KXValue copy{};
    KXValue_SetUndefined(&copy);
    KXValue_SetStringCopy(&copy, lastError.pRefString);
    // Different records with equal sizes show a real copy. Freeing the copy must then leave the
    // original text readable.
    EXPECT_NE(copy.pRefString, lastError.pRefString);
    EXPECT_EQ(copy.pRefString->m_size, lastError.pRefString->m_size);
    KXValue_Free(&copy);
    EXPECT_STREQ(KXValue_GetString(&lastError), "last error text");
    KXValue_Free(&lastError);
}

}  // namespace
