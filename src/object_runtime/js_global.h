// The global object of object-model code and its standard functions:
// "undefined", "NaN", "Infinity", isNaN, isFinite, parseInt, parseFloat, the
// four URI functions, "global" (the global object itself) and "pw", the
// built-ins object through which script code reaches every built-in
// function, built-in constant and global built-in variable as a property.
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// Fills the global object (second step of the runtime's start-up): its class,
// hooks and prototype (Object.prototype as it stands then), the values and
// functions above, and its parent scope, the built-ins object. The
// built-ins object is a snapshot of the registries at this moment.
void JS_InitGlobal();

BUILTIN_FUNCTION(JS_ParseInt);
BUILTIN_FUNCTION(JS_ParseFloat);

// The global isNaN and isFinite (Boolean and String called as functions
// are with their objects).
BUILTIN_FUNCTION(JS_IsNaN);
BUILTIN_FUNCTION(JS_IsFinite);
