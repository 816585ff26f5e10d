/*
 * Rounds, converts angles, measures vectors and averages numbers for the math built-ins, keeping
 * no state between calls. The degree forms of sine, cosine and tangent convert in float, evaluate
 * in double, then let Math_SnapTrig clear tiny residues; the inverse ones snap after converting
 * back to degrees. The lengthdir pair multiplies by the length first and snaps the product to a
 * whole number instead. Moving a cast between float and double can change the last digits a script
 * sees.
 */
#include "vm/builtins/math_core.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Splits a single-precision value into integer and fraction and drops the
// fraction when it is tiny, so lengthdir of an axis direction gives an exact
// integer. Values just below an integer are left alone.
float SnapNearInteger(float r) {
    float whole = 0.0f;
    const float fraction = std::modf(r, &whole);
    // std::modf truncates toward zero, so 3.00005 splits into 3 and 0.00005 and becomes 3, while
    // 2.99995 has the fraction 0.99995 and stays.
    return std::fabs(fraction) < 0.0001f ? whole : r;
}

float DegreesFromRadiansF(float radians) { return radians * 180.0f / kPiF; }

float RadiansFromDegreesF(float degrees) { return degrees * kPiF / 180.0f; }

}  // namespace

double Math_Round(double x) {
    // 2^63 is the first value outside the int64 range; -2^63 is inside.
    if (!std::isfinite(x) || x >= 9223372036854775808.0 || x < -9223372036854775808.0) return 0.0;
    const double r = std::nearbyint(x);  // default rounding mode: ties to even
    if (r >= 9223372036854775808.0) return 0.0;
    // The trip through int64 also turns negative zero into plain 0, as when x is -0.3.
    return static_cast<double>(static_cast<int64_t>(r));
}

int32_t Math_RoundToInt32(double x) {
    if (!std::isfinite(x)) return 0;
    const double r = std::nearbyint(x);
    // The range is tested after rounding: 2147483647.4 rounds down and is kept, 2147483647.5
    // rounds up to 2147483648 and gives 0.
    if (r < -2147483648.0 || r > 2147483647.0) return 0;
    return static_cast<int32_t>(r);
}

double Math_Frac(double x) {
    double whole = 0.0;
    return std::modf(x, &whole);
}

float Math_SnapTrig(double value) {
    const float f = static_cast<float>(value);
    return std::fabs(f) < 0.00001f ? 0.0f : f;
}

double DegToRad(double degrees) { return degrees * static_cast<double>(kPiF) / 180.0; }

double RadToDeg(double radians) { return radians * 180.0 / static_cast<double>(kPiF); }

float Math_DSin(float degrees) { return Math_SnapTrig(std::sin(static_cast<double>(RadiansFromDegreesF(degrees)))); }

float Math_DCos(float degrees) { return Math_SnapTrig(std::cos(static_cast<double>(RadiansFromDegreesF(degrees)))); }

// The float pi is not exact, so 90 degrees gives a huge finite number, not infinity.
float Math_DTan(float degrees) { return Math_SnapTrig(std::tan(static_cast<double>(RadiansFromDegreesF(degrees)))); }

float Math_DArcSin(float x) {
    const float radians = static_cast<float>(std::asin(static_cast<double>(x)));
    return Math_SnapTrig(DegreesFromRadiansF(radians));
}

float Math_DArcCos(float x) {
    const float radians = static_cast<float>(std::acos(static_cast<double>(x)));
    return Math_SnapTrig(DegreesFromRadiansF(radians));
}

float Math_DArcTan(float x) {
    const float radians = static_cast<float>(std::atan(static_cast<double>(x)));
    return Math_SnapTrig(DegreesFromRadiansF(radians));
}

float Math_DArcTan2(float y, float x) {
    const float radians = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    return Math_SnapTrig(DegreesFromRadiansF(radians));
}

float Math_PointDistance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float sum = dy * dy + dx * dx;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

float Math_PointDistance3D(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float dz = z2 - z1;
    const float sum = dx * dx + dy * dy + dz * dz;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

float Math_PointDirection(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // A vertical line skips atan2 and so gets exactly 90 or 270; two equal points give 0.
    if (dx == 0.0f) {
        if (dy > 0.0f) return 270.0f;
        if (dy < 0.0f) return 90.0f;
        return 0.0f;
    }
    const float a =
        DegreesFromRadiansF(static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx))));
    // With y pointing down, atan2 turns clockwise, so the sense is reversed: dx 1, dy -1 gives a =
    // -45 and returns 45; dx 1, dy 1 gives a = 45 and returns 315.
    return a <= 0.0f ? -a : 360.0f - a;
}

float Math_LengthDirX(float length, float direction) {
    const float c = static_cast<float>(std::cos(static_cast<double>(RadiansFromDegreesF(direction))));
    return SnapNearInteger(c * length);
}

float Math_LengthDirY(float length, float direction) {
    const float s = static_cast<float>(std::sin(static_cast<double>(RadiansFromDegreesF(direction))));
    // Negated because y grows downward: length 10 at 90 degrees gives -10.
    return SnapNearInteger(-(s * length));
}

float Math_AngleDifference(float a, float b) {
    const float d = a - b;
    const float r = std::fmod(d, 360.0f);
    // r lies between -360 and 360, so adding 540 makes it positive before the second fmod. For a =
    // 10 and b = 350, d is -340, shifted is 200 and the result 20; a difference of 180 comes out
    // as -180.
    const float shifted = r + 540.0f;
    return std::fmod(shifted, 360.0f) - 180.0f;
}

float Math_DotProductNormalised(float x1, float y1, float x2, float y2) {
    const float dot = x1 * x2 + y1 * y2;
    const float len2 = std::sqrt(x2 * x2 + y2 * y2);
    const float len1 = std::sqrt(x1 * x1 + y1 * y1);
    // A vector of length zero makes this 0/0, which is NaN.
    return dot / (len2 * len1);
}

float Math_DotProduct3DNormalised(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float dot = x1 * x2 + y1 * y2 + z1 * z2;
    const float len2 = std::sqrt(x2 * x2 + y2 * y2 + z2 * z2);
    const float len1 = std::sqrt(x1 * x1 + y1 * y1 + z1 * z1);
    return dot / (len2 * len1);
}

double Math_Mean(std::span<const double> values) {
    if (values.empty()) return 0.0;
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

double Math_Median(std::span<const double> values) {
    if (values.empty()) return 0.0;
    std::vector<double> sorted(values.begin(), values.end());
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    // NaN sorts last, so a NaN argument cannot break the ordering the
    // selection relies on.
    std::nth_element(sorted.begin(), middle, sorted.end(),
                     [](double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); });
    return *middle;
}

double Math_Clamp(double x, double lo, double hi) {
    // The upper bound is applied last and wins when lo exceeds hi: x 5, lo 10, hi 3 gives 3. A NaN
    // x fails both tests and is returned.
    const double m = lo > x ? lo : x;
    return hi < m ? hi : m;
}
