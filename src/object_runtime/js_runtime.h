// Start-up of the script object runtime: the operator built-ins that
// compiled code calls (registered for every game) and the standard objects
// (made only for games whose header asks for the object model).
//
// Main thread only.
#pragma once

#include <cstdint>

#include "values/object_base.h"

// The runtime's default prototypes; null until JS_InitGlobalObjects made
// them (and again after shut-down).
extern KXObjectBase* JS_ObjectPrototype;
extern KXObjectBase* JS_FunctionPrototype;

// Registers the "@@" operator built-ins and the test hooks after every other
// built-in family.
void JS_RegisterOperatorBuiltins();
// Makes the standard objects in their fixed order and puts the object model
// on. Called by the header reader when the object-model flag is set.
void JS_InitGlobalObjects();
// Forgets the prototypes (the collector frees the objects at shut-down).
void JS_ForgetGlobalObjects();

// Gives the global object the property and keeps it on a list, so that a
// global object the game data makes after start-up gets it too.
void JS_AddGlobalName(const char* name, KXObjectBase* object, uint32_t attributes);
// Gives the current global object every name of that list.
void JS_PublishGlobalNames();

// Throws a script TypeError or ReferenceError with the message; the caller
// ends its operation at once.
void JS_RaiseTypeError(const char* message);
void JS_RaiseReferenceError(const char* message);

// Builds the global "resource" object once the game's resources are loaded:
// forEachResource calls visit(ctx, name, index) for every existing resource,
// kind by kind in the order in which a later kind wins a clash of names.
using JSResourceVisitor = void (*)(void* ctx, const char* name, int32_t index);
void JS_CreateResourceObject(void (*forEachResource)(JSResourceVisitor visit, void* ctx));
