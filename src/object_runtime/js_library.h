// Pieces the standard objects' files share: native methods on an object,
// object results, number arguments and the NaN of the runtime.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "object_runtime/js_function.h"
#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"

// The NaN every standard object answers (bit pattern 0x7FFFFFFFFFFFFFFF).
double JS_NaN();

// Adds a native function object (class "Function", "length" = length) as the
// property name of holder with the attributes; returns it (null when no
// object could be made).
CScriptRef* JS_AddMethod(KXObjectBase* holder, const char* name, BuiltinHandler handler, int length,
                         uint32_t attributes);

// result := an object value holding object (its old content released).
void JS_SetResultObject(KXValue* result, KXObjectBase* object);

// *out := ToNumber(value). JS_OK, or the conversion's status (the caller
// throws its TypeError for JS_NOT_CONVERTIBLE, returns for JS_EXCEPTION).
int JS_NumberArgument(const KXValue* value, double* out);

// A script object's class name equals className exactly.
bool JS_HasClass(const KXObjectBase* object, const char* className);
