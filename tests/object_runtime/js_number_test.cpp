// Number objects: the radix text of toString, the fixed, exponential and
// precision formats with their range errors, and what this must be.
#include <cmath>
#include <limits>

#include "library_fixture.h"
#include "object_runtime/js_number.h"

using namespace rt;

namespace {

// Checks the text that Number's methods make of a double. Method wraps the double in a Number
// object and passes it as this to Call, which answers with the result or "throws ...", so good and
// failing inputs share one table. Number_RadixText is called directly where the length of the text
// matters. The last tests cover which objects the methods accept as this, and the constructor with
// its constants.
class Numbers : public Library {
  protected:
    static std::string Method(BuiltinHandler handler, double x, std::vector<KXValue> args = {}) {
        return Call(handler, JS_NumberWrap(x), std::move(args));
    }
};

const double kJsNumberInf = std::numeric_limits<double>::infinity();
const double kJsNumberNaN = std::numeric_limits<double>::quiet_NaN();

// The radix is cut to an integer before its range is checked, so 36.9 counts as 36 and 35 prints
// as "z". NaN and the infinities keep their names in any valid radix, and a missing or undefined
// radix means ten.
TEST_F(Numbers, ToStringWithARadix) {
    struct Case {
        double x;
        std::vector<KXValue> args;
        // Null marks a row whose exact digits are not compared, only the characters used.
        const char* expected;
    } cases[] = {
        {255, {Real(16)}, "ff"},
        {255, {Real(2)}, "11111111"},
        {-255, {Real(16)}, "-ff"},
        {0.5, {Real(2)}, "0.1"},
        {-2.5, {Real(2)}, "-10.1"},
        {0, {Real(2)}, "0"},
        {-0.5, {Real(2)}, "-0.1"},
        {35, {Real(36.9)}, "z"},
        {255, {Real(4294967312.0)}, "ff"},  // 2^32 + 16 truncates to 16
        {10, {Real(10)}, "10"},
        {10, {}, "10"},
        {10, {Undefined()}, "10"},
        {10, {Real(16), Real(1)}, "10"},  // two arguments: no radix
        {kJsNumberNaN, {Real(2)}, "NaN"},
        {kJsNumberInf, {Real(2)}, "Infinity"},
        {-kJsNumberInf, {Real(2)}, "-Infinity"},
        {1e300, {Real(36)}, nullptr},  // long, but whole digits only
        {10, {Real(1)}, "throws RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {10, {Real(37)}, "throws RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {10,
         {Real(-kJsNumberInf)},
         "throws RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.x);
        const std::string got = Method(JS_NumberToString, c.x, c.args);
        // Finding no other character proves that the text of 1e300 has no sign, point or exponent.
        if (c.expected)
            EXPECT_EQ(got, c.expected);
        else
            EXPECT_EQ(got.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos) << got;
    }
}

TEST_F(Numbers, RadixFractionsWithoutAnEndStopInsideTheBuffer) {
    // The double nearest 1/3 is a binary fraction, so it has no finite base 3 expansion. Only the
    // start of the text and its length are therefore checked.
    const std::string third = Number_RadixText(1.0 / 3.0, 3);
    EXPECT_EQ(third.substr(0, 3), "0.1");
    EXPECT_LT(third.size(), 1280u);
    const std::string big = Number_RadixText(std::numeric_limits<double>::max(), 2);
    // The largest double lies just below 2^1024, so its base 2 text is exactly 1024 digits, with
    // no point.
    EXPECT_EQ(big.size(), 1024u);
    // The smallest double is 2^-1074, about 3^-677.6, so its base 3 text starts with some 677
    // zeros after the point and must still fit.
    EXPECT_LT(Number_RadixText(std::numeric_limits<double>::denorm_min(), 3).size(), 1280u);
}

// From 1e21 on, toFixed gives the ordinary number text. Without an argument it keeps no decimals,
// and the tie 2.5 goes to the even 2. Twenty digits of 1.005 show the stored double, which lies
// slightly below 1.005. toExponential writes at least two exponent digits, as in "1.5e-04", and
// without a count keeps the digits the number needs. toPrecision turns to an exponent when the
// whole part has more digits than asked for: 123456 at two digits gives "1.2e+05".
TEST_F(Numbers, FixedExponentialAndPrecisionFormats) {
    struct Case {
        BuiltinHandler handler;
        double x;
        std::vector<KXValue> args;
        const char* expected;
    } cases[] = {
        {JS_NumberToFixed, 1e21, {Real(2)}, "1e+21"},
        {JS_NumberToFixed, -1e21, {Real(2)}, "-1e+21"},
        {JS_NumberToFixed, 2.5, {}, "2"},
        {JS_NumberToFixed, 1.005, {Real(20)}, "1.00499999999999989342"},
        {JS_NumberToFixed, 3.14159, {Real(2.9)}, "3.14"},
        {JS_NumberToFixed, kJsNumberNaN, {Real(2)}, "NaN"},
        {JS_NumberToFixed,
         1,
         {Real(-1)},
         "throws RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20"},
        {JS_NumberToFixed,
         1,
         {Real(21)},
         "throws RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20"},
        {JS_NumberToExponential, 123.456, {}, "1.23456e+02"},
        {JS_NumberToExponential, 123.456, {Undefined()}, "1.23456e+02"},
        {JS_NumberToExponential, 0.00015, {Real(1)}, "1.5e-04"},
        {JS_NumberToExponential, kJsNumberNaN, {}, "NaN"},
        {JS_NumberToExponential, -kJsNumberInf, {}, "-Infinity"},
        {JS_NumberToExponential,
         1,
         {Real(21)},
         "throws RangeError: Number.prototype.toExponential fraction digits should be >= 1 and <= 20"},
        {JS_NumberToPrecision, 123, {Real(5)}, "123.00"},
        {JS_NumberToPrecision, 0, {Real(3)}, "0.00"},
        {JS_NumberToPrecision, 1.5, {Real(4)}, "1.5"},
        {JS_NumberToPrecision, 123456, {Real(2)}, "1.2e+05"},
        {JS_NumberToPrecision, 0.1, {}, "0.1"},
        {JS_NumberToPrecision, kJsNumberInf, {Real(3)}, "Infinity"},
        {JS_NumberToPrecision, kJsNumberNaN, {Real(3)}, "NaN"},
        {JS_NumberToPrecision,
         123,
         {Real(0)},
         "throws RangeError: Number.prototype.toPrecision fraction digits should be > 1 and <= 20"},
        {JS_NumberToPrecision,
         123,
         {Real(21)},
         "throws RangeError: Number.prototype.toPrecision fraction digits should be > 1 and <= 20"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Method(c.handler, c.x, c.args), c.expected);
    }
}

TEST_F(Numbers, MethodsRefuseAThisThatIsNoNumber) {
    // An ordinary object that inherits from Object.prototype and holds no number, so the methods
    // can't take it as this.
    KXObjectBase* plain = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    for (BuiltinHandler h :
         {JS_NumberValueOf, JS_NumberToLocaleString, JS_NumberToFixed, JS_NumberToExponential, JS_NumberToPrecision})
        EXPECT_EQ(Call(h, plain), "throws TypeError: NoMessage");
    // toString refuses with a message of its own, unlike the methods in the loop above, which
    // share one.
    EXPECT_EQ(Call(JS_NumberToString, plain),
              "throws TypeError: Cannot use Number.prototype.toString on an object which is not of type Number.");
    EXPECT_EQ(Call(JS_NumberValueOf, nullptr), "throws TypeError: NoMessage");
    // Number.prototype is itself a Number object, with the value 0, so it is accepted as this.
    EXPECT_EQ(Call(JS_NumberValueOf, JS_Standard.numberPrototype), "0");
    EXPECT_EQ(Method(JS_NumberToLocaleString, 0.1), "0.1");
}

TEST_F(Numbers, ConstructorCallConstructAndConstants) {
    KXObjectBase* number = Global("Number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->m_pPrototype, JS_Standard.objectPrototype);
    EXPECT_EQ(Call(JS_NumberCall, nullptr), "0");
    Text twelve("12");
    EXPECT_EQ(Call(JS_NumberCall, nullptr, {*twelve.get()}), "12");
    Value made;
    // The cast gives access to the function object's construct and hasInstance hooks, which are
    // called here directly with the function as their first argument.
    auto* f = static_cast<CScriptRef*>(number);
    f->m_construct(made.get(), f, 0, nullptr);
    // The kind must be checked first, as the lines below follow pObj.
    ASSERT_EQ(KXValue_Kind(made.get()), VALUE_OBJECT);
    EXPECT_EQ(made.get()->pObj->m_pPrototype, JS_Standard.numberPrototype);
    EXPECT_EQ(Call(JS_NumberValueOf, made.get()->pObj), "0");
    // ToObject of a number makes the same kind of object.
    KXValue seven = Int32(7);
    Value wrapped;
    ASSERT_EQ(F_JS_ToObject(wrapped.get(), &seven), JS_OK);
    EXPECT_EQ(wrapped.get()->pObj->m_pPrototype, JS_Standard.numberPrototype);
    // 7 is 4 + 2 + 1, so base 2 gives "111". This shows that a wrapped 32-bit integer is read as a
    // number by the same method as a double.
    EXPECT_EQ(Call(JS_NumberToString, wrapped.get()->pObj, {Real(2)}), "111");
    Value v;
    JS_Get(number, v.get(), "MIN_VALUE");
    // MIN_VALUE is the smallest positive double, not the most negative one.
    EXPECT_EQ(v.get()->val, std::numeric_limits<double>::denorm_min());
    JS_Get(number, v.get(), "MAX_VALUE");
    EXPECT_EQ(v.get()->val, std::numeric_limits<double>::max());
    KXValue other = Real(1);
    // The put is refused without an exception, so the constant is read again to show it kept its
    // value.
    JS_Put(number, &other, "MAX_VALUE", false);
    JS_Get(number, v.get(), "MAX_VALUE");
    EXPECT_EQ(v.get()->val, std::numeric_limits<double>::max());
    // instanceof finds Number.prototype through the constructor.
    EXPECT_EQ(f->m_hasInstance(f, made.get()), 1);
}

}  // namespace
