// The Object built-in: Object.prototype (the root of every prototype chain)
// with its methods, the "Object" constructor, the functions hung on it
// (getPrototypeOf, keys, defineProperty, freeze and the rest) and the
// conversions between properties and descriptor objects.
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// The set-up: Object.prototype (stored in JS_Standard.objectPrototype and made the
// prototype of Function.prototype), its methods, the constructor with its
// functions, the global "Object".
void JS_InitObject();

// A descriptor object to a property value with attribute flags (out);
// false when it is no valid descriptor.
bool JS_ToPropertyDescriptor(KXValue* out, const KXValue* descriptor);
// A property value with flags to a new descriptor object (undefined for an
// absent property).
void JS_FromPropertyDescriptor(KXValue* out, const KXValue* property);
// The property set of defineProperties as an object; false for anything else.
bool JS_ToObjectForDefine(KXValue* out, const KXValue* value);

BUILTIN_FUNCTION(JS_ObjectCall);
BUILTIN_FUNCTION(JS_ObjectConstruct);
BUILTIN_FUNCTION(JS_ObjectToString);
BUILTIN_FUNCTION(JS_ObjectToLocaleString);
BUILTIN_FUNCTION(JS_ObjectValueOf);
BUILTIN_FUNCTION(JS_ObjectHasOwnProperty);
BUILTIN_FUNCTION(JS_ObjectIsPrototypeOf);
BUILTIN_FUNCTION(JS_ObjectPropertyIsEnumerable);
BUILTIN_FUNCTION(JS_ObjectGetPrototypeOf);
BUILTIN_FUNCTION(JS_ObjectGetOwnPropertyDescriptor);
BUILTIN_FUNCTION(JS_ObjectGetOwnPropertyNames);
BUILTIN_FUNCTION(JS_ObjectCreate);
BUILTIN_FUNCTION(JS_ObjectDefineProperty);
BUILTIN_FUNCTION(JS_ObjectDefineProperties);
BUILTIN_FUNCTION(JS_ObjectSeal);
BUILTIN_FUNCTION(JS_ObjectFreeze);
BUILTIN_FUNCTION(JS_ObjectPreventExtensions);
BUILTIN_FUNCTION(JS_ObjectIsSealed);
BUILTIN_FUNCTION(JS_ObjectIsFrozen);
BUILTIN_FUNCTION(JS_ObjectIsExtensible);
BUILTIN_FUNCTION(JS_ObjectKeys);
