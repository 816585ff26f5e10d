// Number objects: the Number constructor with its five constants, Number
// wrapper objects (class "Number", the value in "[[PrimitiveValue]]") and
// the methods of Number.prototype: toString with a radix, toLocaleString,
// valueOf, and the fixed, exponential and precision formats.
//
// Main thread only.
#pragma once

#include <string>

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// Makes Number.prototype and the constructor and gives the global object
// "Number" (attributes 0).
void JS_InitNumber();

// A new Number object holding value (the wrapper of ToObject).
KXObjectBase* JS_NumberWrap(double value);

// Number called as a function, and its construct hook (new Number).
BUILTIN_FUNCTION(JS_NumberCall);
void JS_NumberConstruct(KXValue* result, KXObjectBase* function, int argc, KXValue* args);

BUILTIN_FUNCTION(JS_NumberToString);
BUILTIN_FUNCTION(JS_NumberToLocaleString);
BUILTIN_FUNCTION(JS_NumberValueOf);
BUILTIN_FUNCTION(JS_NumberToFixed);
BUILTIN_FUNCTION(JS_NumberToExponential);
BUILTIN_FUNCTION(JS_NumberToPrecision);

// The digits of value in radix 2..36: the integral part, then, when there is
// a fraction, "." and its digits; the text stays below 1280 bytes (fractions
// without a finite expansion stop there). No sign: value is not negative.
std::string Number_RadixText(double value, int radix);
