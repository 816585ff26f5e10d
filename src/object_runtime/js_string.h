// The String built-in: the constructor with String.fromCharCode, String
// wrapper objects with their read-only index properties, and the methods of
// String.prototype (the four pattern methods are in js_regexp.h).
//
// A String object (class "String") keeps its text in "[[PrimitiveValue]]",
// an owned UTF-16 copy in "[[PrimitiveValue_UTF16]]", one enumerable
// placeholder per code unit ("0", "1", ...) and "length" in code units; its
// [[GetOwnProperty]] hook answers an index with the one-unit string there.
// The placeholders only make the indices enumerable (and deletable): the
// hook answers a read the same with or without them. So they are made when
// first needed, by JS_StringMakeIndices, which the runtime calls before it
// lists an object's own properties, adds one or removes one; a String
// object made for one method call (ToObject of a string) never makes them.
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// Makes String.prototype, its methods, the constructor with fromCharCode
// and the global "String".
void JS_InitString();

// A new String object holding the text of a string value (ToObject of a
// string); null when it cannot be made.
KXObjectBase* JS_StringMakeObject(const KXValue* string);
void JS_StringGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name);
// Makes a String object's pending index placeholders; nothing for any
// other object.
void JS_StringMakePendingIndices(KXObjectBase* object);
inline void JS_StringMakeIndices(KXObjectBase* object) {
    if (object && (object->m_flags & OBJECT_FLAG_INDICES_PENDING)) JS_StringMakePendingIndices(object);
}
void JS_StringConstruct(KXValue* result, KXObjectBase* function, int argc, KXValue* args);

// String called as a function, and String.fromCharCode.
BUILTIN_FUNCTION(JS_StringCall);
BUILTIN_FUNCTION(JS_StringFromCharCode);

// String.prototype.
BUILTIN_FUNCTION(JS_StringToString);
BUILTIN_FUNCTION(JS_StringCharAt);
BUILTIN_FUNCTION(JS_StringCharCodeAt);
BUILTIN_FUNCTION(JS_StringConcat);
BUILTIN_FUNCTION(JS_StringIndexOf);
BUILTIN_FUNCTION(JS_StringLastIndexOf);
BUILTIN_FUNCTION(JS_StringLocaleCompare);
BUILTIN_FUNCTION(JS_StringSlice);
BUILTIN_FUNCTION(JS_StringSubstring);
BUILTIN_FUNCTION(JS_StringToLowerCase);
BUILTIN_FUNCTION(JS_StringToUpperCase);
BUILTIN_FUNCTION(JS_StringTrim);
// The direct entry (CScriptRef::TextDirect) of the position methods among
// these, for the handler of each: charAt, charCodeAt, indexOf,
// lastIndexOf, slice and substring; null for any other.
CScriptRef::TextDirect JS_StringTextDirect(BuiltinHandler handler);
