// The Math object at its edges: missing arguments, max and min with NaN,
// pow's special cases, round to a 32-bit integer, read-only members.
#include <cmath>
#include <limits>

#include "library_fixture.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_math.h"

using namespace rt;

namespace {

// Runs the Math built-ins on edge inputs. Most checks go through Call, which takes a handler, a
// this and the arguments and gives back one text, either the result or "throws ...". The power and
// rounding cores are called directly instead, because they hand back a double whose zero sign and
// NaN can be tested, which a text would hide. The last test reads members of the global Math
// object after trying to overwrite them.
class MathObject : public Library {};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(MathObject, MissingArgumentsGiveNaNAndMaxMinTheirStart) {
    EXPECT_EQ(Call(JS_MathAbs, nullptr), "NaN");
    // With the exponent missing, the result is NaN rather than 2 to the power 0, which would be 1.
    EXPECT_EQ(Call(JS_MathPow, nullptr, {Real(2)}), "NaN");
    EXPECT_EQ(Call(JS_MathAtan2, nullptr, {Real(1)}), "NaN");
    EXPECT_EQ(Call(JS_MathMax, nullptr), "-Infinity");
    EXPECT_EQ(Call(JS_MathMin, nullptr), "Infinity");
    // A NaN in any position decides the result, even with a larger number after it. A loop that
    // only compared values would pass over it, since every ordered comparison with NaN is false.
    EXPECT_EQ(Call(JS_MathMax, nullptr, {Real(1), Real(kNaN), Real(3)}), "NaN");
    EXPECT_EQ(Call(JS_MathMin, nullptr, {Real(kNaN), Real(-1)}), "NaN");
    EXPECT_EQ(Call(JS_MathMin, nullptr, {Real(2), Real(1)}), "1");
    Text five("5");
    // Arguments are converted before they are compared: 4, the text "5" and true become 4, 5 and
    // 1, so the largest is 5.
    EXPECT_EQ(Call(JS_MathMax, nullptr, {Int32(4), *five.get(), Bool(true)}), "5");
    EXPECT_EQ(Call(JS_MathAtan2, nullptr, {Real(1), Real(0)}), "1.5707963267948966");
    EXPECT_EQ(Call(JS_MathSqrt, nullptr, {Real(-1)}), "NaN");
    EXPECT_EQ(Call(JS_MathFloor, nullptr, {Real(-1.5), Real(99)}), "-2");
}

TEST_F(MathObject, PowSpecialCases) {
    struct Case {
        double x, y, expected;
    } cases[] = {
        {kNaN, 0, 1},  {kNaN, -0.0, 1},          {1, kInf, kNaN},  {-1, -kInf, kNaN}, {-8, 1.0 / 3, kNaN},
        {-2, 3, -8},   {-0.0, -3, -kInf},        {-0.0, -2, kInf}, {-0.0, 3, -0.0},   {0, -1, kInf},
        {0, 2, 0},     {-kInf, 3, -kInf},        {-kInf, 2, kInf}, {-kInf, -3, -0.0}, {-kInf, -2, 0},
        {kInf, -1, 0}, {-2, 1e10, kNaN},         {2, kInf, kInf},  {0.5, kInf, 0},    {0.5, -kInf, kInf},
        {2, -kInf, 0}, {2, 0.5, std::sqrt(2.0)}, {3, kNaN, kNaN},  {kNaN, 1, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " ** " << c.y);
        const double got = JS_MathPowValue(c.x, c.y);
        // NaN is unequal to itself, so EXPECT_EQ could never pass for these rows.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << got;
        } else {
            EXPECT_EQ(got, c.expected);
            // 0.0 == -0.0 holds, so only the sign bit tells apart rows such as -0 ** 3, which
            // gives -0, and 0 ** 2, which gives 0.
            EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
        }
    }
    // The exponent is converted first: its failure is the one reported.
    EXPECT_EQ(Call(JS_MathPow, nullptr, {Real(2), Real(10)}), "1024");
}

TEST_F(MathObject, RoundGivesA32BitInteger) {
    // Halves go away from zero, so -2.5 gives -3. 0.49999999999999994 must give 0, though adding
    // 0.5 to it in double arithmetic yields exactly 1. Values beyond 32 bits, such as 3e9, give 0,
    // while 2147483647.4 still rounds to the largest allowed integer.
    struct Case {
        double x, expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-0.4, 0},
        {0.49999999999999994, 0},
        {3e9, 0},
        {-3e9, 0},
        {kNaN, 0},
        {kInf, 0},
        {-0.0, 0},
        {2147483647.4, 2147483647},
        {-2147483648.4, -2147483648.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const double got = JS_MathRoundValue(c.x);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(std::signbit(got), c.expected < 0);  // never -0
    }
}

TEST_F(MathObject, RandomStaysInItsRange) {
    Value v;
    for (int i = 0; i < 1000; ++i) {
        CallInto(v, JS_MathRandom, nullptr, {});
        ASSERT_EQ(KXValue_Kind(v.get()), VALUE_REAL);
        ASSERT_GE(v.get()->val, 0.0);
        ASSERT_LT(v.get()->val, 1.0);
    }
}

TEST_F(MathObject, UnconvertibleArgumentsThrowTypeError) {
    // An object whose valueOf and toString give no primitive.
    KXObjectBase* opaque = JS_MakeObject(nullptr, "Object");
    for (BuiltinHandler h : {JS_MathAbs, JS_MathMax, JS_MathPow, JS_MathRound})
        EXPECT_EQ(Call(h, nullptr, {Object(opaque), Object(opaque)}), "throws TypeError: NoMessage");
}

TEST_F(MathObject, MembersAreReadOnlyWithLengthZero) {
    KXObjectBase* math = Global("Math");
    ASSERT_NE(math, nullptr);
    EXPECT_STREQ(math->m_pClassName, "Math");
    Value v;
    KXValue three = Real(3);
    // The last argument, false, asks for a quiet refusal, so only reading PI again shows that the
    // put had no effect.
    JS_Put(math, &three, "PI", false);
    JS_Get(math, v.get(), "PI");
    EXPECT_EQ(v.get()->val, 3.141592653589793);
    EXPECT_EQ(v.get()->flags, 0u);
    for (const char* name : {"abs", "acos", "asin", "atan", "atan2", "ceil", "cos", "exp", "floor", "log", "max", "min",
                             "pow", "random", "round", "sin", "sqrt", "tan"}) {
        SCOPED_TRACE(name);
        JS_Put(math, &three, name, false);
        JS_Get(math, v.get(), name);
        // Stops the test here if the member is no function, since the next lines follow its object
        // pointer.
        ASSERT_TRUE(JS_IsCallable(v.get()));
        Value length;
        JS_Get(v.get()->pObj, length.get(), "length");
        EXPECT_EQ(length.get()->val, 0);
    }
}

}  // namespace
