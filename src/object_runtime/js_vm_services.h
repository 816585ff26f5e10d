// The runtime's services in the form the interpreter's host table asks for
// (vm/vm_hosts.h): conversions into plain outputs, comparisons answering
// directly (a pending exception is left in the interpreter's record), and
// key access on objects. Each int result is 0 done, 1 not convertible,
// other: a script exception is pending.
#pragma once

#include <cstdint>

#include "values/object_base.h"
#include "values/value.h"

int JSVM_ToObject(KXValue* out, const KXValue* in);
int JSVM_ToNumber(const KXValue* in, double* out);
int JSVM_ToPrimitive(const KXValue* in, KXValue* out);
int JSVM_ToString(const KXValue* in, KXValue* out);
int JSVM_ToBoolean(const KXValue* in, bool* out);
int JSVM_ToInt32(const KXValue* in, int32_t* out);
int JSVM_ToUint32(const KXValue* in, uint32_t* out);
// 1 true, 0 false (also when an exception is pending), -1 undefined.
int JSVM_RelationalCompare(const KXValue* x, const KXValue* y, bool leftFirst);
bool JSVM_AbstractEquals(const KXValue* x, const KXValue* y);
bool JSVM_StrictEquals(const KXValue* x, const KXValue* y);
bool JSVM_HasProperty(KXObjectBase* object, const char* name);
int JSVM_KeyGet(KXObjectBase* object, const KXValue* key, KXValue* out);
int JSVM_KeyPut(KXObjectBase* object, const KXValue* key, const KXValue* value);
int JSVM_KeyDelete(KXObjectBase* object, const KXValue* key, bool* removed);
// A property of a text read without the String object ToObject would make
// for it: out := a counted copy of what String.prototype's chain holds
// under that slot and name (undefined when absent). False, nothing
// written, where that object could be seen (the name may be its own, a
// getter would get it as this): the caller converts the text then.
bool JSVM_TextProperty(const KXValue* text, int32_t slot, const char* name, KXValue* out);
// Whether a native function called with a text as this may be handed the
// text itself (VM_TakeTextThis) rather than a String object: it reads its
// this only as text, and ToString of the String object would give the text.
bool JSVM_TextThis(const KXValue* text, KXObjectBase* function);
// The "length" of a text (a string value): its UTF-16 unit count, as the
// String object ToObject would make for it holds it, with the index names
// that object registers registered all the same.
void JSVM_TextLength(const KXValue* text, KXValue* out);
// values' property read: a counted copy of the property found along the
// chain (unset when absent); out's old content is released.
void JSVM_GetPropertyCopy(KXObjectBase* object, KXValue* out, const char* name);
