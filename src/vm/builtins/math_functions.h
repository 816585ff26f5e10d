// The math family of built-in functions (type tests, conversions, arrays,
// random numbers, arithmetic, geometry and strings) and its registration.
#pragma once

#include "values/value.h"

// Registers the 117 names of the family, in their fixed order.
void InitMathFunctions();

// The text form of a value (as string() gives it) in a new heap text that the
// caller frees with MemFree.
char* KXValue_ToNewString(const KXValue* value);
