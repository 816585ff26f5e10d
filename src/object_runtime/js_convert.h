// Conversions between the kinds of script values under the object model's
// rules: ToPrimitive (with the default-value step of objects), ToBoolean,
// ToNumber (with its text grammar), ToString (with the shortest number
// text), ToObject, ToInteger, ToInt32 and ToUint32.
//
// Conversions that can fail return a status: JS_OK, JS_NOT_CONVERTIBLE (the
// caller raises its own error) or JS_EXCEPTION (a script function called
// during the conversion threw; the exception is pending and the caller
// returns at once). Results go into caller-provided values whose old content
// is released first.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/object_base.h"
#include "values/value.h"

enum : int {
    JS_OK = 0,
    JS_NOT_CONVERTIBLE = 1,
    JS_EXCEPTION = 2,
};

// Hints of ToPrimitive: a number first, a text first; any other value is a
// text hint for Date objects and a number hint for every other object.
inline constexpr int kJSHintNumber = 0;
inline constexpr int kJSHintString = 1;

bool JS_IsPrimitive(const KXValue* value);
bool JS_IsNumberKind(uint32_t kind);  // real, int32, int64
// The numeric value of a number kind (or a bool's payload).
double JS_NumberOf(const KXValue* value);

int F_JS_ToPrimitive(KXValue* out, const KXValue* value, int hint);
int JS_Object_DefaultValue(KXObjectBase* object, KXValue* out, int hint);
bool JS_ToBoolean(const KXValue* value);
// out becomes a real (kinds without a number conversion leave out as the caller set it).
int JS_ToNumber(KXValue* out, const KXValue* value);
// out becomes a string.
int JS_ToString(KXValue* out, const KXValue* value);
int F_JS_ToObject(KXValue* out, const KXValue* value);
int JS_ToInt32(KXValue* out, const KXValue* value);
int JS_ToUint32(KXValue* out, const KXValue* value);
bool JS_IsCallable(const KXValue* value);
bool JS_IsFunctionObject(const KXObjectBase* object);

// The number grammar of ToNumber over a text of `length` bytes (NaN when the
// text is not a number).
double JS_TextToNumber(const char* text, size_t length);
// The shortest text that reads back as the same double ("NaN", "Infinity",
// "-Infinity", "0" for either zero; exponent form only when the decimal
// point lies below -5 or past 20 + the digit count, so 1.5e21 is
// "1500000000000000000000" and 1e21 "1e+21"): the platform's number text
// (Gdtoa_FormatDouble). Returns the length written. buffer must hold
// kJSNumberTextSize bytes.
inline constexpr size_t kJSNumberTextSize = 64;
size_t JS_NumberToText(double value, char* buffer);

// Wrapper objects of primitives: class "Boolean", "Number" or "String" with
// the property "[[PrimitiveValue]]" (attributes 0) holding the value.
KXObjectBase* JS_BooleanWrap(bool value);
