/*
 * These tests pin the exact numeric behaviour of the math core, calling its functions directly
 * instead of by built-in name. They concentrate on results that a plain use of the standard
 * library would not give: halves rounded to even, trigonometric residues forced to zero, and
 * angles measured with y pointing down. Each test stands alone and the functions are checked by
 * return value, mostly from small tables. Exact comparison is used where snapping or rounding must
 * produce a precise value, and float comparison elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vm/builtins/math_core.h"

namespace {

// 2.5 goes to 2 and 3.5 to 4. NaN, the infinities and 1e19, which is beyond the 64-bit integer
// range, all give 0.
TEST(BuiltinsMath, RoundGoesHalfToEvenAndRefusesNonFinite) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {0.5, 0},    {1.5, 2},   {2.5, 2}, {3.5, 4},      {-0.5, 0},      {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {-7.6, -8}, {NAN, 0}, {INFINITY, 0}, {-INFINITY, 0}, {1e19, 0},  {-1e19, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Math_Round(c.in), c.out) << c.in;
}

TEST(BuiltinsMath, SetterRoundingStaysInInt32) {
    EXPECT_EQ(Math_RoundToInt32(2.5), 2);
    EXPECT_EQ(Math_RoundToInt32(-0.5), 0);
    EXPECT_EQ(Math_RoundToInt32(2147483647.4), 2147483647);
    // 2147483648 is one more than INT32_MAX and gives 0 instead of wrapping, while the value
    // before it still rounds down into range. The negative limit fits exactly.
    EXPECT_EQ(Math_RoundToInt32(2147483648.0), 0);
    EXPECT_EQ(Math_RoundToInt32(-2147483648.0), INT32_MIN);
    EXPECT_EQ(Math_RoundToInt32(NAN), 0);
}

TEST(BuiltinsMath, TrigonometrySnapsSingleResiduesToZero) {
    // The argument is a float, so sin(pi) leaves a residue of about 1e-7.
    EXPECT_EQ(Math_SnapTrig(std::sin(static_cast<double>(kPiF))), 0.0f);
    EXPECT_EQ(Math_SnapTrig(std::cos(static_cast<double>(kPiF / 2))), 0.0f);
    EXPECT_EQ(Math_DCos(90), 0.0f);
    EXPECT_FLOAT_EQ(Math_DSin(30), 0.5f);
    // Converting to float again must change nothing, so the result already has single precision.
    EXPECT_EQ(Math_DSin(30), static_cast<float>(Math_DSin(30)));
    EXPECT_EQ(Math_DSin(180), 0.0f);
    EXPECT_FLOAT_EQ(Math_DArcSin(1), 90.0f);
    EXPECT_FLOAT_EQ(Math_DArcCos(0), 90.0f);
    EXPECT_FLOAT_EQ(Math_DArcTan2(1, 0), 90.0f);
    // 0.000009 is below the snap threshold, 0.00002 is not.
    EXPECT_EQ(Math_SnapTrig(0.000009), 0.0f);
    EXPECT_EQ(Math_SnapTrig(0.00002), 0.00002f);
    EXPECT_DOUBLE_EQ(DegToRad(180), static_cast<double>(kPiF));
    EXPECT_DOUBLE_EQ(RadToDeg(static_cast<double>(kPiF)), 180.0);
}

// With y pointing down, (0, -1) is straight up and gives 90. The diagonal (1, 1) points down and
// right, hence 315. Two identical points give 0.
TEST(BuiltinsMath, PointDirectionCoversTheFourAxes) {
    struct Case {
        float x2, y2, dir;
    };
    const Case cases[] = {
        {1, 0, 0}, {0, -1, 90}, {-1, 0, 180}, {0, 1, 270}, {0, 0, 0}, {1, 1, 315}, {1, -1, 45},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Math_PointDirection(0, 0, c.x2, c.y2), c.dir) << c.x2 << "," << c.y2;
    EXPECT_FLOAT_EQ(Math_PointDistance(1, 1, 4, 5), 5.0f);
    // The squares 4, 9 and 36 add up to 49, whose root is 7.
    EXPECT_FLOAT_EQ(Math_PointDistance3D(0, 0, 0, 2, 3, 6), 7.0f);
}

TEST(BuiltinsMath, LengthdirSnapsJustAboveAnIntegerOnly) {
    // The cosine of 90 degrees leaves a tiny residue, which must come out as exactly 0.
    EXPECT_EQ(Math_LengthDirX(10, 90), 0.0f);
    EXPECT_EQ(Math_LengthDirY(10, 90), -10.0f);
    EXPECT_EQ(Math_LengthDirX(10, 0), 10.0f);
    EXPECT_EQ(Math_LengthDirY(10, 0), 0.0f);
    EXPECT_EQ(Math_LengthDirX(10, 180), -10.0f);
    EXPECT_EQ(Math_LengthDirY(10, 270), 10.0f);
    EXPECT_FLOAT_EQ(Math_LengthDirX(2, 60), 1.0f);
    // 1.99995 is just below 2: its fraction is large, so it stays as it is.
    const float below = Math_LengthDirX(1.99995f, 0);
    EXPECT_EQ(below, 1.99995f);
}

// Results lie from -180 up to but not including 180, so a half turn is -180 in either direction.
// 10 - 350 is -340, which wraps to 20.
TEST(BuiltinsMath, AngleDifferenceIsTheSignedTurn) {
    struct Case {
        float a, b, d;
    };
    const Case cases[] = {
        {10, 350, 20}, {350, 10, -20}, {180, 0, -180},  {0, 180, -180},
        {90, 90, 0},   {720, 0, 0},    {-90, 90, -180}, {45, -45, 90},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Math_AngleDifference(c.a, c.b), c.d) << c.a << " - " << c.b;
}

TEST(BuiltinsMath, Aggregates) {
    const std::vector<double> four{4, 1, 3, 2};
    // Sorted, the values are 1, 2, 3, 4, and index 4 / 2 picks the 3.
    EXPECT_EQ(Math_Median(four), 3);  // upper middle value, not the average
    EXPECT_EQ(Math_Median(std::vector<double>{5}), 5);
    EXPECT_EQ(Math_Median({}), 0);
    EXPECT_EQ(Math_Mean(four), 2.5);
    EXPECT_EQ(Math_Mean({}), 0);
    // With the bounds reversed the upper one decides, so the result is 0.
    EXPECT_EQ(Math_Clamp(5, 10, 0), 0);
    EXPECT_EQ(Math_Clamp(-1, 0, 10), 0);
    EXPECT_EQ(Math_Clamp(11, 0, 10), 10);
    EXPECT_EQ(Math_Frac(-1.25), -0.25);
    // A NaN among the values sorts last and never breaks the selection.
    EXPECT_EQ(Math_Median(std::vector<double>{NAN, 1, 2}), 2);
}

TEST(BuiltinsMath, NormalisedDotProducts) {
    EXPECT_FLOAT_EQ(Math_DotProductNormalised(2, 0, 0, 5), 0.0f);
    // The dot product is 18 + 32 = 50 and the lengths are 5 and 10, so parallel vectors give
    // exactly 1.
    EXPECT_FLOAT_EQ(Math_DotProductNormalised(3, 4, 6, 8), 1.0f);
    EXPECT_FLOAT_EQ(Math_DotProduct3DNormalised(1, 0, 0, -2, 0, 0), -1.0f);
    // A zero vector has no direction; dividing 0 by its zero length gives NaN, which callers must
    // expect.
    EXPECT_TRUE(std::isnan(Math_DotProductNormalised(0, 0, 1, 0)));
}

}  // namespace
