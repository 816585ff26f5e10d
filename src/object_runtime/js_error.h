// Error objects and the Error family: the seven classes (Error, EvalError,
// RangeError, ReferenceError, SyntaxError, TypeError, URIError) with their
// prototypes and constructors, Error.prototype.toString, and the throw
// functions through which the runtime raises its errors.
//
// An Error object is a plain object of class "Error" whose prototype is its
// class's prototype, carrying "message", "name" and "callstack" (the
// interpreter's call stack when it was made).
//
// Main thread only.
#pragma once

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "object_runtime/js_standard_objects.h"

// Makes the seven classes (Error first) and gives the global object one
// property per class holding its constructor.
void JS_InitErrors();
// Gives the global object the seven constructors (again, when the game data
// made a new global object after the classes).
void JS_PublishErrors();
// One class: its prototype (stored into *prototypeGlobal first), the
// constructor around the handler; returns the constructor.
KXObjectBase* JS_MakeErrorClass(const char* name, BuiltinHandler constructorHandler, KXObjectBase** prototypeGlobal,
                                KXObjectBase* parentPrototype);
// result := a new Error object of the class; the message is the text of
// args[0] (the empty text without arguments).
void JS_CreateErrorObject(const char* name, KXObjectBase* prototype, KXValue* result, CInstance* self, CInstance* other,
                          int argc, KXValue* args);

// The constructor handlers.
BUILTIN_FUNCTION(JS_ErrorConstructor);
BUILTIN_FUNCTION(JS_EvalErrorConstructor);
BUILTIN_FUNCTION(JS_RangeErrorConstructor);
BUILTIN_FUNCTION(JS_ReferenceErrorConstructor);
BUILTIN_FUNCTION(JS_SyntaxErrorConstructor);
BUILTIN_FUNCTION(JS_TypeErrorConstructor);
BUILTIN_FUNCTION(JS_URIErrorConstructor);
// Error.prototype.toString.
BUILTIN_FUNCTION(JS_ErrorToString);

// Throw a new Error object of the class with the message; they return
// normally with the exception pending.
void JS_ThrowRangeError(const char* message);
void JS_ThrowReferenceError(const char* message);
void JS_ThrowSyntaxError(const char* message);
void JS_ThrowTypeError(const char* message);
