// Numeric kernels of the math built-ins, free of script values so that the
// handlers stay thin and the arithmetic can be tested directly.
//
// Several results are computed in single precision on purpose: games compare
// them against literals, so the precision of each routine is part of its
// contract and must not be "improved".
#pragma once

#include <cstdint>
#include <span>

// Pi as a single-precision value, widened. Every degree conversion uses it.
inline constexpr float kPiF = 3.14159265358979323846f;

// Rounds to the nearest integer with halves to the even neighbour, computed
// as a 64-bit integer; NaN, infinities and values outside the 64-bit range
// give 0. This is the script function round().
double Math_Round(double x);

// The rounding of built-in variable setters: nearest integer, halves to even;
// NaN, infinities and results outside the int32 range give 0.
int32_t Math_RoundToInt32(double x);

// The fractional part with the sign of x: frac(-1.25) is -0.25.
double Math_Frac(double x);

// Narrows a trigonometric result to single precision and returns 0 when its
// magnitude is below 0.00001, so sin(pi) is exactly 0 in scripts.
float Math_SnapTrig(double value);

// Degree and radian conversions of the script functions degtorad/radtodeg,
// in double arithmetic with pi as a float.
double DegToRad(double degrees);
double RadToDeg(double radians);

// Trigonometry in degrees. The d* functions convert the argument with pi as a
// float in single precision, evaluate in double and snap the result.
float Math_DSin(float degrees);
float Math_DCos(float degrees);
float Math_DTan(float degrees);
// Inverse functions in degrees; the caller has checked the -1..1 range for
// asin and acos.
float Math_DArcSin(float x);
float Math_DArcCos(float x);
float Math_DArcTan(float x);
float Math_DArcTan2(float y, float x);

// Geometry. Angles are in degrees, counter-clockwise as seen on screen (the
// room's y axis points down).
float Math_PointDistance(float x1, float y1, float x2, float y2);
float Math_PointDistance3D(float x1, float y1, float z1, float x2, float y2, float z2);
float Math_PointDirection(float x1, float y1, float x2, float y2);
float Math_LengthDirX(float length, float direction);
float Math_LengthDirY(float length, float direction);
float Math_AngleDifference(float a, float b);
float Math_DotProductNormalised(float x1, float y1, float x2, float y2);
float Math_DotProduct3DNormalised(float x1, float y1, float z1, float x2, float y2, float z2);

// Aggregates over reals.
double Math_Mean(std::span<const double> values);
// The element at index count/2 of the sorted values: the upper middle value
// for an even count, never an average. 0 for no values. Sorts a copy.
double Math_Median(std::span<const double> values);
double Math_Clamp(double x, double lo, double hi);

// The run's math epsilon (g_MathEpsilon, declared with the interpreter):
// comparisons of reals treat two values within it as
// equal, and array_equals uses it as its tolerance. 0.00001 at start.
double Math_GetEpsilon();
// Takes e only when 0 <= e < 1 (0 is stored as 1e-11); anything else is
// ignored. Returns whether the value was taken.
bool Math_SetEpsilon(double e);
// Back to 0.00001 (shut-down: the next run starts with it).
void Math_ResetEpsilon();
