// The common case of key access by compiled code (object[key] with a text
// key on plain objects), answered without the general property machinery.
// Each returns false, changing nothing, when the case is not the common
// one; the caller then takes the general path.
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "values/value.h"

// out := the property's value (a counted copy; undefined when absent).
bool JSVM_KeyGetFast(KXObjectBase* object, const KXValue* key, KXValue* out);
// The same read by the name's slot (-1: a name nobody has used).
bool JSVM_SlotGetFast(const KXObjectBase* object, int32_t slot, KXValue* out);
// Replaces a writable own data property's value, keeping its attributes,
// or adds a property that the object's chain does not have.
bool JSVM_KeyPutFast(KXObjectBase* object, const KXValue* key, const KXValue* value);
