// Conversions: the ToNumber text grammar, ToInt32/ToUint32, number text,
// ToBoolean and the default-value step of objects.
#include "runtime_fixture.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "object_runtime/js_chars.h"
#include "vm/builtin_registry.h"

using namespace rt;

namespace {

// Checks the conversion functions by handing them a source value and an out value, then looking at
// both the status they return and what they wrote. Most tests run a table of inputs against
// expected results. Objects are covered by giving them native valueOf and toString functions, so
// the tests decide what the default-value step gets back. The character tests at the end need no
// fixture, because they work on code points and raw bytes alone.
class Conversions : public Runtime {};

// The out value starts at -123, which no row expects, so a conversion that reports JS_OK without
// writing a result fails in the caller's comparison. The kind is checked as well because the
// caller gets only the bare val.
double NumberOfText(const char* text) {
    Text t(text);
    KXValue out = Real(-123);
    EXPECT_EQ(JS_ToNumber(&out, t.get()), JS_OK);
    EXPECT_EQ(KXValue_Kind(&out), VALUE_REAL);
    return out.val;
}

TEST_F(Conversions, TextToNumberFollowsTheGrammar) {
    const double nan = std::nan("");
    const double inf = INFINITY;
    // Hex text wraps to a signed 32-bit number: 0xFFFFFFFF is 4294967295, and less 2^32 that is
    // -1, while 0x100000001 keeps only its low 32 bits, 1. Blank text is 0, but a prefix, sign,
    // point or exponent without digits is NaN. U+00A0, U+2028 and U+3000 are trimmed and U+0085 is
    // not; its literal is split in two so that the 8 does not become part of the hex escape.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {" 12 ", 12},
        {"\t\n\r\v\f12\xC2\xA0", 12},
        {"0x1A", 26},
        {"0X1a", 26},
        {"0xFFFFFFFF", -1},
        {"0x100000001", 1},
        {"0x", nan},
        {"1X5", nan},
        {"Infinity", inf},
        {"-Infinity", -inf},
        {"+Infinity", inf},
        {"Inf", nan},
        {"infinity", nan},
        {"12abc", nan},
        {"abc", nan},
        {"1e3", 1000},
        {".5", 0.5},
        {"5.", 5},
        {"-.5e1", -5},
        {"+7", 7},
        {"1e", nan},
        {".", nan},
        {"-", nan},
        {"nan", nan},
        {"0x1p3", nan},
        {"1e400", inf},
        {"\xE2\x80\xA8 8 \xE3\x80\x80", 8},
        {"\xC2\x85"
         "8",
         nan},
    };
    for (const Case& c : cases) {
        double got = NumberOfText(c.text);
        // NaN is unequal to itself, so EXPECT_EQ could not pass for the rows that expect it.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << '"' << c.text << "\" gave " << got;
        else
            EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
    }
}

TEST_F(Conversions, PrimitivesToNumber) {
    KXValue out = Real(0);
    // 1LL << 40 is 1099511627776, which a double holds exactly. A path that cut the integer to 32
    // bits would give 0 instead.
    KXValue u = Undefined(), n = Null(), t = Bool(true), i = Int32(-4), l = Int64(1LL << 40);
    JS_ToNumber(&out, &u);
    EXPECT_TRUE(std::isnan(out.val));
    JS_ToNumber(&out, &n);
    EXPECT_EQ(out.val, 0.0);
    JS_ToNumber(&out, &t);
    EXPECT_EQ(out.val, 1.0);
    JS_ToNumber(&out, &i);
    EXPECT_EQ(out.val, -4.0);
    JS_ToNumber(&out, &l);
    EXPECT_EQ(out.val, 1099511627776.0);
}

TEST_F(Conversions, Int32AndUint32WrapTheTruncatedNumber) {
    // The fraction is dropped first and the rest is taken modulo 2^32. So -1.5 becomes -1, which
    // is 4294967295 unsigned, and 2147483648 (2^31) is one past the largest signed value and wraps
    // to -2147483648. NaN and infinity give 0.
    struct Case {
        double in;
        double int32, uint32;
    } cases[] = {
        {2147483648.0, -2147483648.0, 2147483648.0},
        {4294967295.0, -1, 4294967295.0},
        {-1.5, -1, 4294967295.0},
        {-1, -1, 4294967295.0},
        {std::nan(""), 0, 0},
        {INFINITY, 0, 0},
        {-0.0, 0, 0},
        {4294967296.0 + 5, 5, 5},
        {1e19, 0, 0},  // magnitudes of 2^63 and more give 0
    };
    for (const Case& c : cases) {
        // No row expects 123, so a ToInt32 that left out unwritten would be noticed.
        KXValue in = Real(c.in), out = Real(123);
        EXPECT_EQ(JS_ToInt32(&out, &in), JS_OK);
        EXPECT_EQ(out.val, c.int32) << c.in;
        EXPECT_EQ(JS_ToUint32(&out, &in), JS_OK);
        EXPECT_EQ(out.val, c.uint32) << c.in;
    }
    // Two wraps meet here: the hex text reads as -1, and the unsigned conversion turns that back
    // into 4294967295. The value is a bare KXValue, so the test releases its string itself with
    // KXValue_Free.
    KXValue text{};
    KXValue_SetUnset(&text);
    KXValue_MakeString(&text, "0xFFFFFFFF");
    KXValue out = Real(0);
    JS_ToUint32(&out, &text);
    EXPECT_EQ(out.val, 4294967295.0);
    KXValue_Free(&text);
}

TEST_F(Conversions, NumbersPrintInTheirShortestForm) {
    // The digits are the fewest that read back as the same double, which is why 0.1 + 0.2 needs
    // seventeen. The switch to an exponent depends on the zeros after those digits: 1.5e21 is 15
    // and twenty zeros and stays plain, 1e21 is 1 and twenty-one zeros and does not. On the small
    // side 0.000001 is plain and 1e-7 is not. Negative zero loses its sign.
    struct Case {
        double in;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {-0.0, "0"},
        {0.0, "0"},
        {std::nan(""), "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
        {5, "5"},
        {-12.5, "-12.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        // Plain up to 20 places past the digits: not ES's exponent form.
        {1.5e21, "1500000000000000000000"},
        {1.23e22, "12300000000000000000000"},
        {1.2345678901234567e36, "1234567890123456700000000000000000000"},
        {1.2345678901234567e37, "1.2345678901234568e+37"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {1.5e-10, "1.5e-10"},
        {-2.5e300, "-2.5e+300"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        KXValue in = Real(c.in);
        Value out;
        EXPECT_EQ(JS_ToString(out.get(), &in), JS_OK);
        EXPECT_EQ(StringOf(out.get()), c.text);
    }
    KXValue i = Int32(5), t = Bool(true), n = Null(), u = Undefined();
    const std::pair<KXValue*, const char*> others[] = {{&i, "5"}, {&t, "true"}, {&n, "null"}, {&u, "undefined"}};
    for (auto [v, text] : others) {
        Value out;
        JS_ToString(out.get(), v);
        EXPECT_EQ(StringOf(out.get()), text);
    }
}

TEST_F(Conversions, ToBooleanOfPrimitives) {
    // Text is judged by its length, not by the number it spells: "0" is true although it converts
    // to 0.
    Text empty(""), some("0");
    KXValue nan = Real(std::nan("")), zero = Int32(0), one = Int64(1), u = Undefined(), n = Null();
    EXPECT_FALSE(JS_ToBoolean(empty.get()));
    EXPECT_TRUE(JS_ToBoolean(some.get()));
    EXPECT_FALSE(JS_ToBoolean(&nan));
    EXPECT_FALSE(JS_ToBoolean(&zero));
    EXPECT_TRUE(JS_ToBoolean(&one));
    EXPECT_FALSE(JS_ToBoolean(&u));
    EXPECT_FALSE(JS_ToBoolean(&n));
}

BUILTIN_FUNCTION(ReturnSeven) { KXValue_SetReal(result, 7); }
BUILTIN_FUNCTION(ReturnText) { KXValue_SetString(result, "from toString"); }
// Hands back an object on purpose, so that the default-value step gets no primitive from the
// method.
BUILTIN_FUNCTION(ReturnObject) {
    KXValue o = Object(JS_MakeObject(nullptr, "Object"));
    KXValue_CopyInto(result, &o);
}

// The object has no prototype, so the methods defined here are the only ones a conversion can
// find. A null argument leaves that method out altogether.
KXObjectBase* WithMethods(CScriptRef* valueOf, CScriptRef* toString) {
    KXObjectBase* o = JS_MakeObject(nullptr, "Object");
    if (valueOf) {
        KXValue f = WithFlags(Object(valueOf), 6);
        JS_DefineOwnProperty(o, "valueOf", &f, false);
    }
    if (toString) {
        KXValue f = WithFlags(Object(toString), 6);
        JS_DefineOwnProperty(o, "toString", &f, false);
    }
    return o;
}

TEST_F(Conversions, ObjectsConvertThroughValueOfAndToString) {
    // With both methods present the result shows which one is asked first: the number conversion
    // gives valueOf's 7, the text conversion gives toString's text.
    KXValue o = Object(WithMethods(NativeFunction(ReturnSeven), NativeFunction(ReturnText)));
    KXValue n = Real(0);
    EXPECT_EQ(JS_ToNumber(&n, &o), JS_OK);
    EXPECT_EQ(n.val, 7.0);
    Value s;
    EXPECT_EQ(JS_ToString(s.get(), &o), JS_OK);
    EXPECT_EQ(StringOf(s.get()), "from toString");

    // Both ways of failing are covered: methods that exist but return objects, and, for bare, no
    // methods to call at all.
    KXValue stubborn = Object(WithMethods(NativeFunction(ReturnObject), NativeFunction(ReturnObject)));
    EXPECT_EQ(JS_ToNumber(&n, &stubborn), JS_NOT_CONVERTIBLE);
    KXValue bare = Object(WithMethods(nullptr, nullptr));
    Value p;
    EXPECT_EQ(F_JS_ToPrimitive(p.get(), &bare, kJSHintNumber), JS_NOT_CONVERTIBLE);
}

TEST_F(Conversions, ToObjectWrapsPrimitivesAndRefusesUndefinedAndNull) {
    KXValue t = Bool(true), u = Undefined(), n = Null(), i = Int32(3);
    Value out;
    ASSERT_EQ(F_JS_ToObject(out.get(), &t), JS_OK);
    ASSERT_EQ(KXValue_Kind(out.get()), VALUE_OBJECT);
    EXPECT_STREQ(out.v.pObj->m_pClassName, "Boolean");
    // A boolean keeps its state as a number in val, so true reads as 1.0. It refers to no memory,
    // so nothing has to be released here.
    KXValue primitive{};
    JS_GetOwnProperty(out.v.pObj, &primitive, "[[PrimitiveValue]]");
    EXPECT_EQ(KXValue_Kind(&primitive), VALUE_BOOL);
    EXPECT_EQ(primitive.val, 1.0);
    ASSERT_EQ(F_JS_ToObject(out.get(), &i), JS_OK);
    EXPECT_STREQ(out.v.pObj->m_pClassName, "Number");
    EXPECT_EQ(F_JS_ToObject(out.get(), &u), JS_NOT_CONVERTIBLE);
    EXPECT_EQ(F_JS_ToObject(out.get(), &n), JS_NOT_CONVERTIBLE);
}

TEST(CharacterTests, DigitsAndWhiteSpace) {
    // A digit counts only when its value is below the radix: '9' is 9 and fails in radix 8, and
    // even '0' fails in radix 0.
    EXPECT_EQ(JS_DigitValue('f', 16), 15);
    EXPECT_EQ(JS_DigitValue('F', 16), 15);
    EXPECT_EQ(JS_DigitValue('g', 16), -1);
    EXPECT_EQ(JS_DigitValue('9', 8), -1);
    EXPECT_EQ(JS_DigitValue('0', 0), -1);
    EXPECT_EQ(JS_DigitValue('z', 36), 35);
    // This set is not Unicode's White_Space property: U+0903 and the private-use U+E000 count as
    // white space, and U+0085 does not. 0x110000 lies just past the last code point.
    const std::pair<uint32_t, bool> spaces[] = {{0x20, true},   {0x85, false},  {0x1680, true},    {0x200B, true},
                                                {0x0903, true}, {0xE000, true}, {0x10FFFF, false}, {0x2029, true},
                                                {0x3000, true}, {0xFEFF, true}, {'a', false},      {0x110000, false}};
    for (auto [cp, expected] : spaces) EXPECT_EQ(JS_IsWhiteSpace(cp), expected) << std::hex << cp;
}

TEST(CharacterTests, DecodingStopsAtTheEndOfATextThatEndsInALeadByte) {
    // Exactly two bytes on the heap: a read past them is caught by the
    // address sanitizer.
    auto bytes = std::make_unique<char[]>(2);
    bytes[0] = 'a';
    bytes[1] = '\xE4';
    // The byte E4 opens a three-byte sequence and carries the payload bits 0100. With no bytes
    // left to add, the decoder returns those bits as 4 and stops at position 2; a further call
    // returns 0 and cannot move past the end.
    UTF8Cursor c{bytes.get(), 0, 2};
    EXPECT_EQ(UTF8_NextCodePoint(&c), 'a');
    EXPECT_EQ(UTF8_NextCodePoint(&c), 0x4u);
    EXPECT_EQ(c.position, 2u);
    EXPECT_EQ(UTF8_NextCodePoint(&c), 0u);
    // A terminator inside a sequence ends it too.
    const char cut[] = "\xF0\x9F\0\x80";
    // The length given is 4, yet the cursor must stop at 2, on the zero byte, and not step over it
    // to the 80 behind it.
    UTF8Cursor d{cut, 0, 4};
    UTF8_NextCodePoint(&d);
    EXPECT_EQ(d.position, 2u);
    // D0 96 gives 0x10 shifted left by six, plus 0x16, which is 0x416. The second call starts
    // where the first one stopped, at position 2.
    const char pair[] = "\xD0\x96\xF0\x9F\x98\x80";  // U+0416, U+1F600
    UTF8Cursor e{pair, 0, 6};
    EXPECT_EQ(UTF8_NextCodePoint(&e), 0x416u);
    EXPECT_EQ(UTF8_NextCodePoint(&e), 0x1F600u);
}

}  // namespace
