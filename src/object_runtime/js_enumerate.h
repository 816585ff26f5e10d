// Property enumeration: the names of an object's own properties (variable
// hash order), then the elements of an Array or Arguments object as decimal
// names, then, on request, the inherited names that no nearer object
// shadows. Serves for-in loops, the Object key functions, JSON and the
// debugger's object view.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"

// The bit of an iterator's filter that turns it on: the enumerable bit, so
// that VALUE_FLAG_ENUMERABLE alone is the filter of enumerable properties.
inline constexpr uint32_t kPropertyFilterOn = VALUE_FLAG_ENUMERABLE;

struct PropertyIterator {
    KXObjectBase* object = nullptr;
    int32_t state = 2;  // 0 variable-hash phase, 1 element phase, 2 done
    int32_t index = 0;
    // With kPropertyFilterOn set a property passes only when it has one of
    // the filter's attribute bits; without it every property passes.
    uint32_t filter = VALUE_FLAG_ENUMERABLE;
    bool walkPrototypes = false;
    bool includeInternalNames = false;   // names beginning with "[["
    KXObjectBase* origin = nullptr;      // where the walk began (iterators over prototypes)
    PropertyIterator* nested = nullptr;  // over the prototype, made on demand
    // The variable hash's slots as the walk began, in hash order. Adding a
    // property may reorder the hash; the walk follows this list, so a name
    // is never reported twice and none present at the start is skipped
    // (names added during the walk are not reported).
    std::vector<int32_t> ownSlots;

    PropertyIterator() = default;
    ~PropertyIterator();
    PropertyIterator(const PropertyIterator&) = delete;
    PropertyIterator& operator=(const PropertyIterator&) = delete;
};

// Enumerable properties only.
void PropertyIterator_Init(PropertyIterator* it, KXObjectBase* object);
void PropertyIterator_InitWithFlags(PropertyIterator* it, KXObjectBase* object, uint32_t filter);
// The next own entry: name a string value (the empty text at the end of the
// element phase), value a plain copy. False when the walk is over.
bool PropertyIterator_NextOwn(PropertyIterator* it, KXValue* name, KXValue* value);
// The next accepted name (a string value the caller releases); false at the end.
bool PropertyIterator_Next(PropertyIterator* it, KXValue* name);

// The for-in built-ins ("@@ForInIterator@@", "@@ForInIteratorGetNext@@",
// "@@ForInIteratorDelete@@"). The iterator travels on the VM stack as a
// value of kind iterator.
BUILTIN_FUNCTION(JS_ForInIterator);
BUILTIN_FUNCTION(JS_ForInIteratorGetNext);
BUILTIN_FUNCTION(JS_ForInIteratorDelete);
// The collector's look through a value of kind iterator: marks the object a
// live for-in walks and the prototypes it has reached (nothing for an
// iterator already deleted).
void JS_MarkForInObjects(const void* iterator, void (*mark)(KXObjectBase*));
