// The Math object: eight read-only constants and eighteen functions, every
// "length" 0. Functions follow the usual rules apart from these: a missing
// argument gives NaN without converting anything, round gives a 32-bit
// integer (0 outside that range), and pow decides its special cases before
// the maths library sees them.
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// Makes the Math object and gives the global object "Math" (attributes 0).
void JS_InitMath();

BUILTIN_FUNCTION(JS_MathAbs);
BUILTIN_FUNCTION(JS_MathAcos);
BUILTIN_FUNCTION(JS_MathAsin);
BUILTIN_FUNCTION(JS_MathAtan);
BUILTIN_FUNCTION(JS_MathAtan2);
BUILTIN_FUNCTION(JS_MathCeil);
BUILTIN_FUNCTION(JS_MathCos);
BUILTIN_FUNCTION(JS_MathExp);
BUILTIN_FUNCTION(JS_MathFloor);
BUILTIN_FUNCTION(JS_MathLog);
BUILTIN_FUNCTION(JS_MathMax);
BUILTIN_FUNCTION(JS_MathMin);
BUILTIN_FUNCTION(JS_MathPow);
BUILTIN_FUNCTION(JS_MathRandom);
BUILTIN_FUNCTION(JS_MathRound);
BUILTIN_FUNCTION(JS_MathSin);
BUILTIN_FUNCTION(JS_MathSqrt);
BUILTIN_FUNCTION(JS_MathTan);

// pow's rules on two numbers (x the base, y the exponent).
double JS_MathPowValue(double x, double y);
// round's rule: halves away from zero, 0 outside the 32-bit range.
double JS_MathRoundValue(double x);
