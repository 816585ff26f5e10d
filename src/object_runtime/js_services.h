// The script object runtime's services for values, variables and instances
// (installed in their host tables at start-up): calling function objects
// and accessors, and the accessors of built-in variables. Conversions and
// property lookup are in js_convert.h and js_object.h.
// Main thread only.
#pragma once

#include <cstdint>

#include "values/value.h"
#include "values/object_base.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_object.h"

// Calls the function object held by function with this; 1 when it is not
// callable (nothing called). result may be null.
int JS_CallValue(KXObjectBase* thisObject, KXValue* result, const KXValue* function, int argc, KXValue* args);
void JS_CallGetter(KXObjectBase* thisObject, KXValue* result, const KXValue* accessor);
void JS_CallSetter(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor);
// The getter and setter of a built-in variable, as accessor halves carry
// them (JS_MakeVariableAccessor).
using JSNativeGetter = bool (*)(CInstance* self, int32_t index, KXValue* result);
using JSNativeSetter = bool (*)(CInstance* self, int32_t index, KXValue* value);
