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
// JSTextArray_Make is the pattern methods' own maker of the Arrays they
// return (exec, match, split): an object of class "Array" whose element
// store (slot 1) holds the elements, with "length". It takes the elements
// over (their references pass to the array). When the runtime's Array
// constructor provides JS_ArrayCreate and JS_ArrayPut, this maker is to be
// rebuilt on them.
KXObjectBase* JSTextArray_Make(std::vector<KXValue>* elements);
// result := the array (kind object).
void JSTextArray_SetResult(KXValue* result, std::vector<KXValue>* elements);

// Stores an object into internal slot `slot` of owner (the "prototype"
// slot of a constructor) under the write barrier.
void JSString_StoreSlotObject(KXObjectBase* owner, int32_t slot, KXObjectBase* stored, uint32_t flags);
// Adds a method (a function object around the handler, "length" = length)
// to a prototype with the attributes of prototype methods.
void JSString_AddMethod(KXObjectBase* prototype, const char* name,
                        void (*handler)(KXValue*, CInstance*, CInstance*, int, KXValue*), int length);
