// Function objects of the object model and calls into them from native
// code: functions made from the game's scripts ("@@script_ref@@"), functions
// around built-in handlers and around the getters and setters of built-in
// variables, the construct and [[HasInstance]] hooks, and the Arguments
// object of a call.
//
// Internal slot 0 of a function object holds its "prototype" object. A
// function with a bound this calls with that this; a "[[BoundArgs]]" Array
// puts its elements before the call's own arguments.
//
// Calls return a status: 0 done, 1 nothing callable, 2 a script exception
// is being dispatched (the caller returns at once).
//
// Main thread only.
#pragma once

#include <cstdint>

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"

using JSVariableGetter = bool (*)(CInstance* self, int32_t index, KXValue* result);
using JSVariableSetter = bool (*)(CInstance* self, int32_t index, KXValue* value);

// Calls the function object with this (its bound this, when it has one) and
// the arguments; result receives what the function returns.
int JS_Call(KXObjectBase* thisObject, KXValue* result, KXObjectBase* function, int argc, KXValue* args);

// A function object around a built-in handler: class "Function", prototype
// Function.prototype, "length" = length; constructible ones make plain
// objects when constructed.
CScriptRef* JS_CreateBuiltinFunctionObject(BuiltinHandler handler, int length, bool constructible);
// A function object around a built-in variable's getter or setter (kept as
// its "[[Call_Cpp_Builtin]]" property).
CScriptRef* JS_CreateNativeFunctionObject(void* variableAccessor, int length);
// An accessor object over a built-in variable's getter and setter (either
// may be null).
KXObjectBase* JS_MakeVariableAccessor(JSVariableGetter getter, JSVariableSetter setter);
// An accessor object whose getter and setter are function objects around
// built-in handlers.
KXObjectBase* JS_MakeBuiltinAccessor(BuiltinHandler getter, BuiltinHandler setter);

// Hooks of function objects.
void JS_DefaultConstruct(KXValue* result, KXObjectBase* function, int argc, KXValue* args);
void JS_ConstructScript(KXValue* result, KXObjectBase* function, int argc, KXValue* args);
// The object JS_ConstructScript runs the function on: a plain object whose
// prototype is the function's "prototype" (null when that holds no
// object). Null when memory runs out.
KXObjectBase* JS_MakeConstructedObject(KXObjectBase* function);
// "@@new@@" (js_operators.cpp): args[0] the constructor, then its arguments.
BUILTIN_FUNCTION(JS_OpNew);
// "@@NewObject@@" (js_operators.cpp): an object literal, args its names and
// values in pairs.
BUILTIN_FUNCTION(JS_NewObject);
// 0 false, 1 true, 2 the function's prototype is not an object.
int JS_DefaultHasInstance(KXObjectBase* function, KXValue* value);

// result := the Arguments object of a call of function with these arguments.
void JS_CreateArgumentsObject(KXValue* result, KXObjectBase* function, int argc, KXValue* args);
// The same for the interpreter's calls through function values.
KXObjectBase* JS_MakeArgumentsObject(KXObjectBase* function, int argc, KXValue* args);

// The bound arguments of a function object ("[[BoundArgs]]" elements), null
// with count 0 when it has none.
KXValue* JS_BoundArguments(KXObjectBase* function, int* count);

// "@@script_ref@@": args[0] = script id; result := a new function object
// closing over the running call's Locals object.
BUILTIN_FUNCTION(JS_ScriptRef);
// Call handler and construct hook of the "Function" constructor: does nothing.
BUILTIN_FUNCTION(JS_FunctionPrototypeCall);
