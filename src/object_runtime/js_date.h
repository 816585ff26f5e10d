// Date objects: a plain object of class "Date" holding its time value (a
// real, milliseconds from 1970 UTC, NaN when invalid) in the hidden own
// property "[[PrimitiveValue]]". The constructor, Date.now, Date.UTC,
// Date.parse and Date.prototype.toISOString work; every other method of
// Date.prototype is the runtime's unimplemented stub. There is no local time
// zone: components are taken as UTC and printed as UTC.
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// Makes Date.prototype and the Date constructor and gives the global
// object "Date".
void JS_InitDate();

// result := a new Date object holding the time value.
void JS_DateCreate(KXValue* result, double time);
// The time value of a Date object; false when the object has none.
bool JS_DateTimeValue(KXObjectBase* object, double* time);

// The construct hook of "Date": a new Date from the arguments.
void JS_DateConstruct(KXValue* result, KXObjectBase* function, int argc, KXValue* args);
// Date called as a function: the text of a new Date made from the arguments.
BUILTIN_FUNCTION(JS_DateCall);
BUILTIN_FUNCTION(JS_DateNow);
BUILTIN_FUNCTION(JS_DateUTC);
BUILTIN_FUNCTION(JS_DateParse);
BUILTIN_FUNCTION(JS_DateToISOString);

// The time value of an ISO-style text ("YYYY-MM-DDTHH:MM:SS.mmm+HH:MM",
// read as far as it matches, later fields at their defaults); 0 when not
// even the year matches.
double JS_DateParseText(const char* text);
// "YYYY-MM-DDTHH:MM:SS.mmmZ" of a finite time value (years outside 0-9999
// as a sign and six digits); buffer holds at least 32 bytes.
void JS_DateFormatISO(double time, char* buffer, int size);
