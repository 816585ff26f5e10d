// The Math object.
#include "object_runtime/js_math.h"

#include <cmath>
#include <limits>

#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "platform/random.h"
#include "values/gc.h"
#include "values/variables.h"
#include "vm/builtin_result.h"

namespace {

// Computes the script Math functions on doubles and installs them, with the constants, on one
// rooted object. A handler with arguments converts them through JS_NumberArgument, does its
// arithmetic and writes a real into result. A fallback (NaN, or an infinity for max and min) is
// stored before converting, so a handler that stops early leaves a defined value. A refused
// conversion becomes a TypeError here, while one that threw leaves its own exception pending.
// JS_InitMath reads JS_Standard.objectPrototype, so that has to be set before it runs.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Converts the first `count` arguments into numbers; false when the result
// is already decided: NaN for missing arguments, or a conversion that threw
// (TypeError "NoMessage" for one that could not be made).
bool NumberArguments(KXValue* result, int argc, KXValue* args, int count, double* out) {
    // NaN goes in first, so the early returns below need not touch result again.
    SetResultReal(result, JS_NaN());
    if (argc < count) return false;
    for (int i = 0; i < count; ++i) {
        const int status = JS_NumberArgument(&args[i], &out[i]);
        // A refused conversion has thrown nothing yet, so the TypeError is raised here;
        // JS_EXCEPTION already has one pending and just returns.
        if (status == JS_NOT_CONVERTIBLE) JS_ThrowTypeError("NoMessage");
        if (status != JS_OK) return false;
    }
    return true;
}

// F takes the plain wrappers below because the std functions are overloaded and a wrapper names
// exactly one double version.
template <double (*F)(double)>
void Unary(KXValue* result, int argc, KXValue* args) {
    double x;
    if (NumberArguments(result, argc, args, 1, &x)) SetResultReal(result, F(x));
}

double Abs(double x) { return std::fabs(x); }
double Acos(double x) { return std::acos(x); }
double Asin(double x) { return std::asin(x); }
double Atan(double x) { return std::atan(x); }
double Ceil(double x) { return std::ceil(x); }
double Cos(double x) { return std::cos(x); }
double Exp(double x) { return std::exp(x); }
double Floor(double x) { return std::floor(x); }
double Log(double x) { return std::log(x); }
double Sin(double x) { return std::sin(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Tan(double x) { return std::tan(x); }

// max (larger = true) and min: a NaN sticks once met.
void Extreme(KXValue* result, int argc, KXValue* args, bool larger) {
    // Starting at the opposite infinity lets the first larger (or smaller) number win, and is the
    // answer without arguments: max() gives -Infinity, min() Infinity.
    double running = larger ? -kInfinity : kInfinity;
    SetResultReal(result, running);
    for (int i = 0; i < argc; ++i) {
        double x;
        const int status = JS_NumberArgument(&args[i], &x);
        if (status == JS_NOT_CONVERTIBLE) JS_ThrowTypeError("NoMessage");
        if (status != JS_OK) return;
        // Once running is NaN both comparisons below are false, so no later number replaces it;
        // later arguments are still converted and can still throw.
        if (std::isnan(x))
            running = x;
        else if (larger ? x > running : x < running)
            running = x;
    }
    // Whatever NaN an argument carried, the result gets the runtime's own bit pattern.
    SetResultReal(result, std::isnan(running) ? JS_NaN() : running);
}

// y is an integer that a signed 32-bit integer holds and that integer is odd.
bool IsOddInteger(double y) {
    // The range test comes before the cast, which is undefined for values an int32_t cannot hold;
    // written as a negation it also turns NaN away.
    if (!(y >= -2147483648.0 && y <= 2147483647.0)) return false;
    const auto i = static_cast<int32_t>(y);
    return static_cast<double>(i) == y && (i & 1) != 0;
}

bool IsInt32Integer(double y) {
    return y >= -2147483648.0 && y <= 2147483647.0 && static_cast<double>(static_cast<int32_t>(y)) == y;
}

}  // namespace

double JS_MathPowValue(double x, double y) {
    if (std::isnan(y)) return JS_NaN();
    // Tested before x is looked at, so pow(NaN, 0) is 1, while a NaN exponent has already answered
    // NaN even for base 1.
    if (y == 0) return 1;
    if (std::isnan(x)) return JS_NaN();
    if (std::isinf(y)) {
        const double m = std::fabs(x);
        if (m > 1) return y > 0 ? kInfinity : 0.0;
        // std::pow would give 1 for a base of 1 or -1 with an infinite exponent; here it is NaN.
        if (m == 1) return JS_NaN();
        return y > 0 ? 0.0 : kInfinity;
    }
    // From here y is finite and not zero. A negative infinite base keeps its sign only for odd
    // exponents: -Infinity to 3 is -Infinity, to -3 it is -0, to 2 it is Infinity.
    if (std::isinf(x)) {
        if (x > 0) return y > 0 ? kInfinity : 0.0;
        if (y > 0) return IsOddInteger(y) ? -kInfinity : kInfinity;
        return IsOddInteger(y) ? -0.0 : 0.0;
    }
    if (x == 0) {
        // x == 0 holds for both zeros, so the sign bit tells them apart: 0 to -3 is Infinity, -0
        // to -3 is -Infinity.
        if (!std::signbit(x)) return y > 0 ? 0.0 : kInfinity;
        if (y > 0) return IsOddInteger(y) ? -0.0 : 0.0;
        return IsOddInteger(y) ? -kInfinity : kInfinity;
    }
    // A negative base needs a whole exponent: -8 to 0.5 is NaN, -2 to 3 goes on to std::pow and
    // gives -8.
    if (x < 0 && !IsInt32Integer(y)) return JS_NaN();
    return std::pow(x, y);
}

double JS_MathRoundValue(double x) {
    if (std::isnan(x) || std::isinf(x)) return 0;
    const double r = std::round(x);  // halves away from zero
    // The limit applies to the rounded number: 2147483647.4 gives 2147483647, but 2147483647.5
    // rounds to 2147483648 and gives 0. Passing through int32_t also turns -0 (from -0.3, say)
    // into plain 0.
    if (r < -2147483648.0 || r > 2147483647.0) return 0;
    return static_cast<double>(static_cast<int32_t>(r));
}

BUILTIN_FUNCTION(JS_MathAbs) { Unary<Abs>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathAcos) { Unary<Acos>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathAsin) { Unary<Asin>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathAtan) { Unary<Atan>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathCeil) { Unary<Ceil>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathCos) { Unary<Cos>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathExp) { Unary<Exp>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathFloor) { Unary<Floor>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathLog) { Unary<Log>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathSin) { Unary<Sin>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathSqrt) { Unary<Sqrt>(result, argc, args); }
BUILTIN_FUNCTION(JS_MathTan) { Unary<Tan>(result, argc, args); }

BUILTIN_FUNCTION(JS_MathAtan2) {
    double yx[2];
    if (NumberArguments(result, argc, args, 2, yx)) SetResultReal(result, std::atan2(yx[0], yx[1]));
}

BUILTIN_FUNCTION(JS_MathMax) { Extreme(result, argc, args, true); }
BUILTIN_FUNCTION(JS_MathMin) { Extreme(result, argc, args, false); }

BUILTIN_FUNCTION(JS_MathPow) {
    SetResultReal(result, JS_NaN());
    if (argc < 2) return;
    // The exponent is converted before the base.
    double x, y;
    // When the exponent fails to convert, the base is never converted and result stays NaN.
    for (int i : {1, 0}) {
        const int status = JS_NumberArgument(&args[i], i == 1 ? &y : &x);
        if (status == JS_NOT_CONVERTIBLE) JS_ThrowTypeError("NoMessage");
        if (status != JS_OK) return;
    }
    SetResultReal(result, JS_MathPowValue(x, y));
}

BUILTIN_FUNCTION(JS_MathRandom) { SetResultReal(result, Random_Real(1.0)); }

BUILTIN_FUNCTION(JS_MathRound) {
    double x;
    if (NumberArguments(result, argc, args, 1, &x)) SetResultReal(result, JS_MathRoundValue(x));
}

void JS_InitMath() {
    KXObjectBase* math = JS_MakeObject(JS_Standard.objectPrototype, "Math");
    // Stored before the null check, so a failed creation leaves mathObject null.
    JS_Standard.mathObject = math;
    if (!math) return;
    // The lasting root keeps the object alive even if a script drops its global name.
    GC_AddRoot(math);
    RootScope root(math);
    const struct {
        const char* name;
        double value;
    } constants[] = {
        {"E", 2.718281828459045},        {"LN10", 2.302585092994046},    {"LN2", 0.6931471805599453},
        {"LOG2E", 1.4426950408889634},   {"LOG10E", 0.4342944819032518}, {"PI", 3.141592653589793},
        {"SQRT1_2", 0.7071067811865476}, {"SQRT2", 1.4142135623730951},
    };
    for (const auto& c : constants) math->AddReal(c.name, c.value, kJSAttrHidden);
    const struct {
        const char* name;
        BuiltinHandler handler;
    } functions[] = {
        {"abs", JS_MathAbs},     {"acos", JS_MathAcos},     {"asin", JS_MathAsin},   {"atan", JS_MathAtan},
        {"atan2", JS_MathAtan2}, {"ceil", JS_MathCeil},     {"cos", JS_MathCos},     {"exp", JS_MathExp},
        {"floor", JS_MathFloor}, {"log", JS_MathLog},       {"max", JS_MathMax},     {"min", JS_MathMin},
        {"pow", JS_MathPow},     {"random", JS_MathRandom}, {"round", JS_MathRound}, {"sin", JS_MathSin},
        {"sqrt", JS_MathSqrt},   {"tan", JS_MathTan},
    };
    for (const auto& f : functions) JS_AddMethod(math, f.name, f.handler, 0, kJSAttrHidden);
    if (g_pGlobal) g_pGlobal->AddObject("Math", math, kJSAttrHidden);
}
