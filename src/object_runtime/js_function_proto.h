// Function.prototype (a function object that returns undefined) with its
// methods apply, call, bind and toString, and the "Function" constructor,
// which makes nothing.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "vm/builtin_registry.h"

// The most arguments apply hands on; a longer list is a RangeError.
inline constexpr uint32_t kJSMaxApplyArguments = 65535;

// The set-up: Function.prototype (stored in JS_Standard.functionPrototype), its
// methods, the constructor and the global "Function".
void JS_InitFunction();

BUILTIN_FUNCTION(JS_FunctionPrototypeUndefined);
BUILTIN_FUNCTION(JS_FunctionToString);
BUILTIN_FUNCTION(JS_FunctionApply);
BUILTIN_FUNCTION(JS_FunctionCall);
BUILTIN_FUNCTION(JS_FunctionBind);
