// Array objects of the object model: an Array is a script object of class
// "Array" whose elements live in an element store (a plain object held in
// internal slot 1: slot i is element i, its slot count the length, its
// capacity the allocated slots). An unset slot inside the length is a hole.
// Also the "Array" constructor, Array.isArray, the prototype's methods and
// the element hooks of Arguments objects, whose elements are kept the same
// way.
//
// Lengths are limited to kJSMaxArrayLength: a larger length or index is
// refused with a RangeError instead of being allocated.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// The attributes of every element of every Array, however it was made
// (literals, the constructor, push, concat, map, JSON.parse, the results of
// split and match...): enumerable, configurable and writable, so that
// for-in, Object.keys, JSON.stringify and join see the same elements.
inline constexpr uint32_t kJSElementAttributes = 7;

// The largest length an Array may reach (16 bytes per element).
inline constexpr uint32_t kJSMaxArrayLength = 1u << 24;

// The set-up: the prototype with its methods, the constructor with
// "isArray", the global "Array".
void JS_InitArray();

// An object of class "Array".
bool JS_IsArray(const KXObjectBase* object);
// The element store of an Array or Arguments object; null when it has none.
KXObjectBase* JS_ElementStore(KXObjectBase* object);
// The element store of an Array (an object with the Array's own hook),
// without asking its class; null when it has none.
KXObjectBase* JS_ArrayElementsOf(KXObjectBase* array);

// A new empty Array whose store has room for capacity elements (capped);
// null when it could not be made.
KXObjectBase* JS_NewArrayObject(uint32_t capacity);
// result := a new empty Array (JS_NewArrayObject).
void JS_ArrayCreate(KXValue* result, uint32_t capacity);

// Reads one element (a counted copy into out, whose old content is
// released): undefined for an index at or past the length, unset for a
// hole. An object that is not an Array answers the own property named by a
// string key. False when arrayValue holds no object, or a non-Array lacks
// the property.
bool JS_ArrayGet(const KXValue* arrayValue, const KXValue* key, KXValue* out);
// Writes one element of an Array at a non-negative integer key.
bool JS_ArrayPut(const KXValue* arrayValue, const KXValue* key, const KXValue* value);
// The element a number key (real, int32, int64) names in an Array: the
// number truncated toward zero, so a[1.7] is a[1]. False for other keys and
// for numbers that name no array index (negative, NaN, infinite, past
// 2^32 - 2); compiled code reads and writes those by the key's text.
bool JS_ArrayNumberKeyIndex(const KXValue* key, uint32_t* index);
// Writes element index of a store (kJSElementAttributes), growing it; an index at
// or past kJSMaxArrayLength throws a RangeError and writes nothing (false).
bool JS_ElementStorePut(KXObjectBase* store, uint32_t index, const KXValue* value);
// The same with value handed over (no copy): value is left undefined when
// it was stored, and keeps its reference when it was not (false).
bool JS_ElementStoreTake(KXObjectBase* store, uint32_t index, KXValue* value);
// push of one value on an Array whose store has room for it, as push makes
// it (no store of an object, which records its owner): true with the new
// count; false, having done nothing, for any other case.
bool JS_ArrayPushInRoom(KXObjectBase* array, const KXValue* value, uint32_t* count);
// Makes room for capacity elements (capped) without changing the length;
// false (with a RangeError thrown) when it cannot.
bool JS_ElementStoreReserve(KXObjectBase* store, uint32_t capacity);

// A digit name ("", "0", "17": digits only) and its index; false for any
// other name and for values past 32 bits.
bool JS_DigitNameIndex(const char* name, uint32_t* index);

// Hooks of Array objects.
void JS_ArrayGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name);
bool JS_ArrayDefineOwnProperty(KXObjectBase* object, const char* name, KXValue* descriptor, bool throwFlag);
BUILTIN_FUNCTION(JS_ArrayLengthGet);
// The length JS_ArrayLengthGet gives for the Array when cell holds the
// accessor behind every Array's "length"; false for any other cell. (The
// run loop reads "length" through it without a call.)
bool JS_ArrayLengthOfCell(KXObjectBase* array, const KXValue* cell, double* length);
BUILTIN_FUNCTION(JS_ArrayLengthSet);
// Sets the length of an Array (RangeError past the limit): elements past it
// go, new ones are undefined.
bool JS_ArraySetLength(KXObjectBase* array, uint32_t length);

// [[Put]] of an element of an Arguments object that has it.
void JS_ArgumentsPut(KXObjectBase* object, const KXValue* value, const char* name);

// The constructor (call and construct alike), Array.isArray and the
// array-literal operator "@@NewArray@@".
BUILTIN_FUNCTION(JS_ArrayConstructor);
BUILTIN_FUNCTION(JS_ArrayIsArray);
BUILTIN_FUNCTION(JS_NewArray);

// Array.prototype methods.
BUILTIN_FUNCTION(JS_ArrayToString);
BUILTIN_FUNCTION(JS_ArrayToLocaleString);
BUILTIN_FUNCTION(JS_ArrayConcat);
BUILTIN_FUNCTION(JS_ArrayJoin);
BUILTIN_FUNCTION(JS_ArrayPop);
BUILTIN_FUNCTION(JS_ArrayPush);
BUILTIN_FUNCTION(JS_ArrayReverse);
BUILTIN_FUNCTION(JS_ArrayShift);
BUILTIN_FUNCTION(JS_ArraySlice);
BUILTIN_FUNCTION(JS_ArraySort);
BUILTIN_FUNCTION(JS_ArraySplice);
BUILTIN_FUNCTION(JS_ArrayUnshift);
BUILTIN_FUNCTION(JS_ArrayIndexOf);
BUILTIN_FUNCTION(JS_ArrayLastIndexOf);
BUILTIN_FUNCTION(JS_ArrayEvery);
BUILTIN_FUNCTION(JS_ArraySome);
BUILTIN_FUNCTION(JS_ArrayForEach);
BUILTIN_FUNCTION(JS_ArrayMap);
BUILTIN_FUNCTION(JS_ArrayFilter);
BUILTIN_FUNCTION(JS_ArrayReduce);
BUILTIN_FUNCTION(JS_ArrayReduceRight);
