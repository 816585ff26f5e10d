// Boolean.prototype with toString and valueOf, and the "Boolean"
// constructor: called, it converts its argument to a bool; constructed, it
// makes a Boolean object (class "Boolean", the bool kept as its
// "[[PrimitiveValue]]").
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

void JS_InitBoolean();

BUILTIN_FUNCTION(JS_BooleanCall);
BUILTIN_FUNCTION(JS_BooleanConstruct);
BUILTIN_FUNCTION(JS_BooleanToString);
BUILTIN_FUNCTION(JS_BooleanValueOf);
