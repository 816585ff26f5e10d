// Boolean.prototype with toString and valueOf, and the "Boolean"
// constructor: called, it converts its argument to a bool; constructed, it
// makes a Boolean object (class "Boolean", the bool kept as its
// "[[PrimitiveValue]]").
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "vm/builtin_registry.h"

// Boolean.prototype; null until JS_InitBoolean.
extern KXObjectBase* JS_BooleanPrototype;

void JS_InitBoolean();
void JS_ForgetBoolean();

BUILTIN_FUNCTION(JS_BooleanCall);
BUILTIN_FUNCTION(JS_BooleanConstruct);
BUILTIN_FUNCTION(JS_BooleanToString);
BUILTIN_FUNCTION(JS_BooleanValueOf);
