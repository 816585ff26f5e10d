// The script object runtime's services for values, variables and instances
// (installed in their host tables at start-up): conversions to number,
// property lookup along the prototype chain, calling function objects and
// accessors.
// Main thread only.
#pragma once

#include <cstdint>

#include "values/value.h"
#include "values/object_base.h"

// 0 when result holds a real; 1 when source cannot be converted.
int JS_ToNumber(KXValue* result, const KXValue* source);
bool JS_IsCallable(const KXValue* value);
bool JS_IsFunctionObject(const KXObjectBase* object);
// result := the property found on the object or its prototype chain; unset when absent.
void JS_GetProperty(KXObjectBase* object, KXValue* result, const char* name);
// Calls the function object held by function with this; 1 when it is not
// callable (nothing called). result may be null.
int JS_CallValue(KXObjectBase* thisObject, KXValue* result, const KXValue* function, int argc, KXValue* args);
void JS_CallGetter(KXObjectBase* thisObject, KXValue* result, const KXValue* accessor);
void JS_CallSetter(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor);
// Accessor object (kind 2, two slots: getter function, setter function).
using JSNativeGetter = bool (*)(CInstance* self, int32_t index, KXValue* result);
using JSNativeSetter = bool (*)(CInstance* self, int32_t index, KXValue* value);
KXObjectBase* JS_MakeAccessor(JSNativeGetter getter, JSNativeSetter setter);
bool BuiltinVariable_IsGlobal(const char* name);
