// Arithmetic, trigonometry, aggregate and geometry built-ins: thin wrappers
// over math_core, which holds the precision rules.
#include <cmath>
#include <vector>

#include "vm/builtins/builtins_internal.h"
#include "vm/builtins/math_core.h"
#include "vm/errors.h"

namespace {

// Each built-in here reads its script arguments, computes one value and stores it as a real
// through SetReal. KXGR arguments stay doubles, while the trigonometric and most geometry
// functions read floats with KXGF and so work at float precision. Max and min go through Extreme
// instead, which copies the winning argument, and setting the epsilon stores no result. Domain
// errors in the square root and the inverse sine and cosine are reported and then answered with 0,
// so control still returns to the script.
void SetReal(KXValue* result, double value) { SetResultReal(result, value); }

// The arguments of an aggregate as reals.
std::vector<double> RealArguments(int argc, KXValue* args) {
    // The guard keeps a negative argc from becoming a huge size_t in reserve. With no arguments
    // the vector is empty, and the answer for that case is left to Math_Mean or Math_Median.
    std::vector<double> values;
    values.reserve(static_cast<size_t>(argc > 0 ? argc : 0));
    for (int i = 0; i < argc; ++i) values.push_back(KXGR(args, i));
    return values;
}

// max/min: the first argument strictly beyond every earlier one, returned
// as the argument itself so its kind survives (an int64 stays an int64).
void Extreme(KXValue* result, int argc, KXValue* args, bool greatest) {
    // With no arguments there is nothing to copy, so the result keeps whatever it held on entry.
    if (argc <= 0) return;
    int best = 0;
    double bestValue = KXGR(args, 0);
    for (int i = 1; i < argc; ++i) {
        const double v = KXGR(args, i);
        // The strict comparison keeps the earliest of equal arguments: for max(3, 7, 7) best moves
        // to 1 and stays there. A later NaN is never chosen, because both comparisons with it are
        // false.
        if (greatest ? v > bestValue : v < bestValue) {
            best = i;
            bestValue = v;
        }
    }
    SetResultCopy(result, &args[best]);
}

// Inverse sine and cosine: arguments outside -1..1 report and give 0.
bool InUnitRange(float x, const char* name) {
    // A NaN fails both comparisons, so it is reported like any value outside the range.
    if (x >= -1.0f && x <= 1.0f) return true;
    Error_ReportRuntime(name, false);
    return false;
}

}  // namespace

BUILTIN_FUNCTION(F_Abs) { SetReal(result, std::fabs(KXGR(args, 0))); }
BUILTIN_FUNCTION(F_Round) { SetReal(result, Math_Round(KXGR(args, 0))); }
BUILTIN_FUNCTION(F_Floor) { SetReal(result, std::floor(KXGR(args, 0))); }
BUILTIN_FUNCTION(F_Ceil) { SetReal(result, std::ceil(KXGR(args, 0))); }
BUILTIN_FUNCTION(F_Frac) { SetReal(result, Math_Frac(KXGR(args, 0))); }

BUILTIN_FUNCTION(F_Sign) {
    const double x = KXGR(args, 0);
    // Negative zero compares equal to 0, so it gives 0 and not -1.
    SetReal(result, x < 0 ? -1.0 : (x == 0 ? 0.0 : 1.0));
}

BUILTIN_FUNCTION(F_Sqrt) {
    const double x = KXGR(args, 0);
    // A NaN fails this test as well and takes the error path below, while negative zero passes.
    if (x >= 0) {
        SetReal(result, std::sqrt(x));
        return;
    }
    Error_ReportRuntime("Cannot apply sqrt to negative number.", false);
    SetReal(result, 0);
}

BUILTIN_FUNCTION(F_Sqr) {
    const double x = KXGR(args, 0);
    SetReal(result, x * x);
}

BUILTIN_FUNCTION(F_Exp) { SetReal(result, std::exp(KXGR(args, 0))); }
// There is no domain check as in sqrt: zero gives minus infinity and a negative number gives NaN.
BUILTIN_FUNCTION(F_Ln) { SetReal(result, std::log(KXGR(args, 0))); }
BUILTIN_FUNCTION(F_Log2) { SetReal(result, std::log(KXGR(args, 0)) / std::log(2.0)); }
BUILTIN_FUNCTION(F_Log10) { SetReal(result, std::log10(KXGR(args, 0))); }
// The base is the first argument and the value the second: logn(2, 8) is ln 8 / ln 2, which is 3.
BUILTIN_FUNCTION(F_LogN) { SetReal(result, std::log(KXGR(args, 1)) / std::log(KXGR(args, 0))); }
BUILTIN_FUNCTION(F_Power) { SetReal(result, std::pow(KXGR(args, 0), KXGR(args, 1))); }
BUILTIN_FUNCTION(F_DegToRad) { SetReal(result, DegToRad(KXGR(args, 0))); }
BUILTIN_FUNCTION(F_RadToDeg) { SetReal(result, RadToDeg(KXGR(args, 0))); }

// The argument is narrowed to float first and then widened, so the double-precision sine is that
// of the float's value. Cosine and tangent follow the same steps.
BUILTIN_FUNCTION(F_Sin) { SetReal(result, Math_SnapTrig(std::sin(static_cast<double>(KXGF(args, 0))))); }
BUILTIN_FUNCTION(F_Cos) { SetReal(result, Math_SnapTrig(std::cos(static_cast<double>(KXGF(args, 0))))); }
BUILTIN_FUNCTION(F_Tan) { SetReal(result, Math_SnapTrig(std::tan(static_cast<double>(KXGF(args, 0))))); }

BUILTIN_FUNCTION(F_ArcSin) {
    const float x = KXGF(args, 0);
    // The conditional calls asin only after the range check passes; outside -1..1 it would return
    // NaN.
    SetReal(result,
            InUnitRange(x, "Error in function arcsin().") ? Math_SnapTrig(std::asin(static_cast<double>(x))) : 0.0);
}

BUILTIN_FUNCTION(F_ArcCos) {
    const float x = KXGF(args, 0);
    SetReal(result,
            InUnitRange(x, "Error in function arccos().") ? Math_SnapTrig(std::acos(static_cast<double>(x))) : 0.0);
}

BUILTIN_FUNCTION(F_ArcTan) { SetReal(result, Math_SnapTrig(std::atan(static_cast<double>(KXGF(args, 0))))); }

BUILTIN_FUNCTION(F_ArcTan2) {
    const float y = KXGF(args, 0);
    const float x = KXGF(args, 1);
    // As in std::atan2, y comes first: arctan2(1, 0) is a quarter turn, pi / 2.
    SetReal(result, Math_SnapTrig(std::atan2(static_cast<double>(y), static_cast<double>(x))));
}

// The degree versions hand the float straight to math_core, so no snapping step appears here.
BUILTIN_FUNCTION(F_DSin) { SetReal(result, Math_DSin(KXGF(args, 0))); }
BUILTIN_FUNCTION(F_DCos) { SetReal(result, Math_DCos(KXGF(args, 0))); }
BUILTIN_FUNCTION(F_DTan) { SetReal(result, Math_DTan(KXGF(args, 0))); }

BUILTIN_FUNCTION(F_DArcSin) {
    const float x = KXGF(args, 0);
    // The range check and message text are shared with the radian version.
    SetReal(result, InUnitRange(x, "Error in function arcsin().") ? Math_DArcSin(x) : 0.0f);
}

BUILTIN_FUNCTION(F_DArcCos) {
    const float x = KXGF(args, 0);
    SetReal(result, InUnitRange(x, "Error in function arccos().") ? Math_DArcCos(x) : 0.0f);
}

BUILTIN_FUNCTION(F_DArcTan) { SetReal(result, Math_DArcTan(KXGF(args, 0))); }
BUILTIN_FUNCTION(F_DArcTan2) { SetReal(result, Math_DArcTan2(KXGF(args, 0), KXGF(args, 1))); }

// The flag picks the direction of the comparison: true for the greatest, false for the least.
BUILTIN_FUNCTION(F_Max) { Extreme(result, argc, args, true); }
BUILTIN_FUNCTION(F_Min) { Extreme(result, argc, args, false); }
BUILTIN_FUNCTION(F_Mean) { SetReal(result, Math_Mean(RealArguments(argc, args))); }
BUILTIN_FUNCTION(F_Median) { SetReal(result, Math_Median(RealArguments(argc, args))); }
BUILTIN_FUNCTION(F_Clamp) { SetReal(result, Math_Clamp(KXGR(args, 0), KXGR(args, 1), KXGR(args, 2))); }

BUILTIN_FUNCTION(F_Lerp) {
    const double a = KXGR(args, 0);
    const double b = KXGR(args, 1);
    // The amount is not limited to 0..1, so values outside it extrapolate: lerp(10, 20, 1.5) gives
    // 10 + 10 * 1.5 = 25.
    SetReal(result, a + (b - a) * KXGR(args, 2));
}

BUILTIN_FUNCTION(F_PointDistance) {
    // Coordinates arrive as floats, which hold whole numbers exactly only up to 2^24: 16777217 is
    // read as 16777216.
    SetReal(result, Math_PointDistance(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2), KXGF(args, 3)));
}

BUILTIN_FUNCTION(F_PointDistance3D) {
    SetReal(result, Math_PointDistance3D(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2), KXGF(args, 3), KXGF(args, 4),
                                         KXGF(args, 5)));
}

BUILTIN_FUNCTION(F_PointDirection) {
    SetReal(result, Math_PointDirection(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2), KXGF(args, 3)));
}

BUILTIN_FUNCTION(F_LengthDirX) { SetReal(result, Math_LengthDirX(KXGF(args, 0), KXGF(args, 1))); }
BUILTIN_FUNCTION(F_LengthDirY) { SetReal(result, Math_LengthDirY(KXGF(args, 0), KXGF(args, 1))); }

// Arguments 0 and 1 form the first vector, 2 and 3 the second: (1, 2, 3, 4) gives 1 * 3 + 2 * 4 =
// 11. This form computes in doubles, while the normalised ones take floats.
BUILTIN_FUNCTION(F_DotProduct) { SetReal(result, KXGR(args, 0) * KXGR(args, 2) + KXGR(args, 1) * KXGR(args, 3)); }

BUILTIN_FUNCTION(F_DotProduct3D) {
    // The second vector starts at argument 3: (1, 2, 3, 4, 5, 6) gives 4 + 10 + 18 = 32.
    SetReal(result, KXGR(args, 0) * KXGR(args, 3) + KXGR(args, 1) * KXGR(args, 4) + KXGR(args, 2) * KXGR(args, 5));
}

BUILTIN_FUNCTION(F_DotProductNormalised) {
    SetReal(result, Math_DotProductNormalised(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2), KXGF(args, 3)));
}

BUILTIN_FUNCTION(F_DotProduct3DNormalised) {
    SetReal(result, Math_DotProduct3DNormalised(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2), KXGF(args, 3),
                                                KXGF(args, 4), KXGF(args, 5)));
}

BUILTIN_FUNCTION(F_AngleDifference) { SetReal(result, Math_AngleDifference(KXGF(args, 0), KXGF(args, 1))); }

// The epsilon is state kept by math_core, so a new value outlasts this call and is what the getter
// below returns.
BUILTIN_FUNCTION(F_MathSetEpsilon) { Math_SetEpsilon(KXGR(args, 0)); }
BUILTIN_FUNCTION(F_MathGetEpsilon) { SetReal(result, Math_GetEpsilon()); }
