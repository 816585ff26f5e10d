// The math epsilon is the interpreter's (its real comparisons read it); the
// math built-ins only set and read it.
#include "vm/builtins/math_core.h"
#include "vm/vm.h"

double Math_GetEpsilon() { return g_MathEpsilon; }

void Math_ResetEpsilon() { g_MathEpsilon = kMathEpsilonDefault; }

bool Math_SetEpsilon(double e) {
    if (!(e >= 0.0 && e < 1.0)) return false;
    g_MathEpsilon = e == 0.0 ? 0.00000000001 : e;
    return true;
}
