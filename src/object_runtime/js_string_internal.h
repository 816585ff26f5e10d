// Helpers shared by the String and RegExp methods: the text of this and of
// arguments, integer arguments, string results, and the Arrays the pattern
// methods return.
//
// The text helpers return false when the method must return at once: a
// script exception is pending (thrown by a conversion, or the TypeError
// they raise themselves when the value has no text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "values/object_base.h"
#include "values/value.h"

// The text of this (ToString of the this object).
bool JSString_ThisText(CInstance* self, std::string* out);
// The text of args[i] (undefined when not passed); failMessage is the
// TypeError's message when the value has no text.
bool JSString_ArgText(int argc, const KXValue* args, int i, std::string* out, const char* failMessage = "NoMessage");
// The text of a value.
bool JSString_ValueText(const KXValue* value, std::string* out, const char* failMessage = "NoMessage");
// A position or count argument: ToInteger, then a signed 32-bit integer
// (values outside that range, the infinities included, become INT32_MIN).
bool JSString_ArgInteger(int argc, const KXValue* args, int i, int32_t* out);
// The argument, or undefined when not passed.
KXValue JSString_Arg(int argc, const KXValue* args, int i);

// result := a new string of the bytes.
void JSString_SetResult(KXValue* result, std::string_view text);
// A string value of the bytes, released by the caller.
void JSString_MakeValue(KXValue* out, std::string_view text);

// ---- Arrays of the pattern methods ----
// The Arrays the pattern methods return (exec, match, split): a new Array
// of the elements, which are released (null when it could not be made).
KXObjectBase* JSTextArray_Make(std::vector<KXValue>* elements);
// result := the array (kind object).
void JSTextArray_SetResult(KXValue* result, std::vector<KXValue>* elements);
