// The standard objects of a run as one record: the prototypes, the Math,
// JSON and built-ins objects, the Error family's constructors, the shared
// accessors and the bindings the global object is given. JS_InitGlobalObjects
// makes them in their fixed order for a game whose header asks for the
// object model; the run's end resets the record (JS_ForgetGlobalObjects, in
// the ordered list of end-of-run resets) and start-up resets nothing. Every
// member is null (the bindings empty) while no such game runs.
//
// Main thread only.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "values/object_base.h"

struct JSStandardObjects {
    KXObjectBase* objectPrototype = nullptr;
    KXObjectBase* functionPrototype = nullptr;
    KXObjectBase* arrayPrototype = nullptr;
    KXObjectBase* stringPrototype = nullptr;
    KXObjectBase* booleanPrototype = nullptr;
    KXObjectBase* numberPrototype = nullptr;
    KXObjectBase* datePrototype = nullptr;
    KXObjectBase* regExpPrototype = nullptr;
    KXObjectBase* errorPrototype = nullptr;
    KXObjectBase* evalErrorPrototype = nullptr;
    KXObjectBase* rangeErrorPrototype = nullptr;
    KXObjectBase* referenceErrorPrototype = nullptr;
    KXObjectBase* syntaxErrorPrototype = nullptr;
    KXObjectBase* typeErrorPrototype = nullptr;
    KXObjectBase* uriErrorPrototype = nullptr;
    KXObjectBase* mathObject = nullptr;
    KXObjectBase* jsonObject = nullptr;
    KXObjectBase* builtinsObject = nullptr;  // the global "pw" object
    KXObjectBase* objectConstructor = nullptr;
    // Error, EvalError, RangeError, ReferenceError, SyntaxError, TypeError,
    // URIError: kept for the global object, which the game data makes after
    // the classes.
    std::array<KXObjectBase*, 7> errorConstructors{};
    // The "length" of every array and the thrower of bound functions'
    // "caller" and "arguments".
    KXObjectBase* arrayLengthAccessor = nullptr;
    KXObjectBase* throwerAccessor = nullptr;
    // Name and object of every constructor the global object is given.
    std::vector<std::pair<const char*, KXObjectBase*>> globalBindings;

    // Lets go of the objects (their roots dropped; the collector frees
    // them) and forgets them.
    void Reset();
};
extern JSStandardObjects JS_Standard;
