// Start-up of the script object runtime: the operator built-ins that
// compiled code calls (registered for every game) and the standard objects
// (made only for games whose header asks for the object model).
//
// Main thread only.
#pragma once

#include <cstdint>

#include "values/object_base.h"
#include "object_runtime/js_standard_objects.h"

// Registers the "@@" operator built-ins and the test hooks after every other
// built-in family.
void JS_RegisterOperatorBuiltins();
// Makes the standard objects in their fixed order and puts the object model
// on. Called by the header reader when the object-model flag is set.
void JS_InitGlobalObjects();
// Resets the standard objects' record (the end of a run; the collector
// frees the objects).
void JS_ForgetGlobalObjects();

// Throws a script TypeError or ReferenceError with the message; the caller
// ends its operation at once.
void JS_RaiseTypeError(const char* message);
void JS_RaiseReferenceError(const char* message);

// Builds the global "resource" object once the game's resources are loaded:
// forEachResource calls visit(ctx, name, index) for every existing resource,
// kind by kind in the order in which a later kind wins a clash of names.
using JSResourceVisitor = void (*)(void* ctx, const char* name, int32_t index);
void JS_CreateResourceObject(void (*forEachResource)(JSResourceVisitor visit, void* ctx));
