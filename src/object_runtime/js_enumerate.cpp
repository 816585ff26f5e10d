// The property iterator and the for-in built-ins.
#include "object_runtime/js_enumerate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_set>

#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_string.h"
#include "values/variables.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Walks the property names of an object and, for for-in loops, those of its prototype chain.
// PropertyIterator_NextOwn hands out raw entries of one object, first the recorded variable slots
// and then the elements, while PropertyIterator_Next filters them and moves on to a nested
// iterator over the prototype. The three built-ins wrap such an iterator in a stack value: made
// once, asked for names until the result is undefined, then deleted. LiveForIns links them to the
// collector, because an iterator holds bare object pointers and its value may outlive it.
constexpr const char* kStackImbalance =
    "For-in loop stack inbalance - expecting the iterator to be on top of the stack at this point";

// The element store of an Array or Arguments object (slot 1), null when none.
KXObjectBase* ElementStore(KXObjectBase* object) {
    // Only these keep elements in slot 1; elsewhere slot 1 is an ordinary variable.
    const char* cls = object->m_pClassName;
    if (object->m_slotCount < 2 || !cls || (std::strcmp(cls, "Array") != 0 && std::strcmp(cls, "Arguments") != 0))
        return nullptr;
    // Reads the slot array directly when it reaches the element slot, otherwise looks the cell up
    // with FindCell.
    const KXValue* cell = (object->m_slots && object->m_capacity > kJSSlotElements) ? &object->m_slots[kJSSlotElements]
                                                                                    : object->FindCell(kJSSlotElements);
    if (!cell || KXValue_Kind(cell) != VALUE_OBJECT || !cell->pObj) return nullptr;
    return cell->pObj;
}

// Releases the old text first, so one name value can be reused across a whole walk; it must be
// initialised before the first call.
void SetName(KXValue* name, const char* text) {
    KXValue_Free(name);
    KXValue_SetString(name, text);
}

// Whether an object nearer on the chain, from `origin` up to (not
// including) `holder`, has an own property of that name, whatever its
// attributes: then the holder's property is shadowed.
bool IsShadowed(KXObjectBase* origin, KXObjectBase* holder, const char* name) {
    int depth = 0;
    // The depth limit ends the search on a chain that loops without meeting holder; the name then
    // counts as not shadowed.
    for (KXObjectBase* o = origin; o && o != holder && depth < 100000; o = o->m_pPrototype, ++depth) {
        KXValue own;
        JS_GetOwnProperty(o, &own, name);
        if (KXValue_Kind(&own) != VALUE_UNSET) return true;
    }
    return false;
}

PropertyIterator* IteratorOf(const KXValue* v) { return static_cast<PropertyIterator*>(v->ptr); }

// The for-in iterators made and not yet deleted. A value of kind iterator
// is a bare pointer that code may copy into a variable and keep after the
// loop deleted it; only iterators found here are walked or marked.
std::unordered_set<const PropertyIterator*>& LiveForIns() {
    static std::unordered_set<const PropertyIterator*> live;
    return live;
}

// Compares the address with the live set without reading through it, so a value left over from a
// deleted iterator gives null here.
PropertyIterator* LiveIteratorOf(const KXValue* v) {
    PropertyIterator* it = IteratorOf(v);
    return it && LiveForIns().count(it) != 0 ? it : nullptr;
}

}  // namespace

// Deleting nested runs this destructor again one level down, so the whole chain of prototype
// iterators goes with the outermost one.
PropertyIterator::~PropertyIterator() { delete nested; }

// Can restart a used iterator, since the old nested chain is deleted first. Both walkPrototypes
// and includeInternalNames are reset to false, so a caller sets them after this call. The object
// is stored as a bare pointer: unless the iterator is registered in LiveForIns, the caller must
// keep the object alive during the walk.
void PropertyIterator_InitWithFlags(PropertyIterator* it, KXObjectBase* object, uint32_t filter) {
    delete it->nested;
    it->nested = nullptr;
    it->object = object;
    it->state = 0;
    it->index = 0;
    it->filter = filter;
    it->walkPrototypes = false;
    it->includeInternalNames = false;
    it->origin = nullptr;
    it->ownSlots.clear();
    // Comes before the slots are gathered, so that any variables it adds are part of the recorded
    // list.
    JS_StringMakeIndices(object);
    if (object) {
        it->ownSlots.reserve(static_cast<size_t>(object->VariableCount()));
        object->ForEachCell([it](int32_t slot, KXValue*) { it->ownSlots.push_back(slot); });
    }
    // An object without variables may still have elements (an Array's own
    // names sit in its hash; its elements in the store).
    if (!object || (it->ownSlots.empty() && !ElementStore(object)))
        it->state = 2;
    else if (it->ownSlots.empty())
        it->state = 1;
}

void PropertyIterator_Init(PropertyIterator* it, KXObjectBase* object) {
    PropertyIterator_InitWithFlags(it, object, VALUE_FLAG_ENUMERABLE);
}

// Does no filtering: hidden, internal and deleted entries come out too. State only moves forward,
// from 0 to 1 to 2 or straight from 0 to 2, and index starts again at 0 for the element phase.
bool PropertyIterator_NextOwn(PropertyIterator* it, KXValue* name, KXValue* value) {
    KXObjectBase* object = it->object;
    if (it->state == 0) {
        const int32_t count = static_cast<int32_t>(it->ownSlots.size());
        if (it->index >= count) {
            it->state = 1;
            it->index = 0;
        } else {
            const int32_t slot = it->ownSlots[static_cast<size_t>(it->index)];
            const char* text = Variable_GetName(nullptr, VARIABLE_SCOPE_INSTANCE, slot + 100000);
            SetName(name, text ? text : "");
            // A property deleted since the walk began reads as unset.
            const KXValue* cell = object->FindCell(slot);
            if (cell)
                *value = *cell;
            else
                KXValue_SetUnset(value);
            // Leaves the phase together with the last slot, so the next call starts on the
            // elements. With fewer than two variables there can be no element slot, and the walk
            // is over.
            if (++it->index >= count) {
                it->state = object->m_slotCount >= 2 ? 1 : 2;
                it->index = 0;
            }
            return true;
        }
    }
    if (it->state == 1) {
        // The store is looked up again on each call, so elements added or removed during the walk
        // change where it ends.
        KXObjectBase* store = ElementStore(object);
        // Takes the smaller of the two sizes to stay inside the allocated slots: a slot count of 5
        // with a capacity of 3 yields the names "0" to "2".
        const int32_t count = store ? std::min(store->m_slotCount, store->m_capacity) : 0;
        if (store && store->m_slots && it->index < count) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%d", it->index);
            SetName(name, buffer);
            *value = store->m_slots[it->index];
            if (++it->index >= count) it->state = 2;
            return true;
        }
        // Reached when there is no store or no element left at this index. value is not written
        // here, so the caller sets it to unset beforehand to tell this end mark from a real entry.
        SetName(name, "");
        it->state = 2;
        return true;
    }
    return false;
}

// Loops over raw entries until one passes every test, then continues in the prototype's iterator,
// which recurses up the chain in the same way. A caller stops at the first false, because nested
// is made on demand and a further call would begin the prototype walk again.
bool PropertyIterator_Next(PropertyIterator* it, KXValue* name) {
    while (it->state != 2) {
        KXValue value;
        KXValue_SetUnset(&value);
        if (!PropertyIterator_NextOwn(it, name, &value)) break;
        if (KXValue_Kind(name) != VALUE_STRING) continue;
        const char* text = KXValue_GetString(name);
        // The empty name that ends the element phase comes with an unset
        // value and is rejected below; a property named "" is reported.
        bool accept = text != nullptr;
        // Hides names such as "[[PrimitiveValue]]"; the bare two-character name "[[" is too short
        // to count as internal.
        if (accept && !it->includeInternalNames && std::strlen(text) >= 3 && std::strncmp(text, "[[", 2) == 0)
            accept = false;
        if (accept && KXValue_Kind(&value) == VALUE_UNSET) accept = false;
        // The flags come from the copied cell, so array elements need a matching attribute bit
        // just as named properties do.
        if (accept && (it->filter & kPropertyFilterOn) && (it->filter & value.flags) == 0) accept = false;
        if (accept && it->origin && IsShadowed(it->origin, it->object, text)) accept = false;
        if (accept) return true;
        KXValue_Free(name);
    }
    if (!it->walkPrototypes) return false;
    if (!it->nested) {
        if (!it->object || !it->object->m_pPrototype) return false;
        it->nested = new (std::nothrow) PropertyIterator;
        if (!it->nested) return false;
        PropertyIterator_InitWithFlags(it->nested, it->object->m_pPrototype, it->filter);
        it->nested->walkPrototypes = true;
        // Passes the first object down unchanged, so shadowing is tested from the start of the
        // chain. With a chain A, B, C and "x" on both A and C, the iterator over C has origin A,
        // finds "x" there and drops C's.
        it->nested->origin = it->origin ? it->origin : it->object;
    }
    if (PropertyIterator_Next(it->nested, name)) return true;
    delete it->nested;
    it->nested = nullptr;
    return false;
}

// ---- for-in ----------------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_ForInIterator) {
    const uint32_t kind = argc > 0 ? KXValue_Kind(&args[0]) : VALUE_UNSET;
    // Nothing to walk gives undefined instead of an iterator. JS_ForInIteratorDelete accepts that
    // value, but JS_ForInIteratorGetNext treats it as a fatal imbalance, so calling code must test
    // for it first.
    if (kind == VALUE_UNDEFINED || kind == VALUE_NULL || kind == VALUE_UNSET) {
        SetResultUndefined(result);
        result->v64 = 0;
        return;
    }
    KXValue object;
    KXValue_SetUndefined(&object);
    const int status = F_JS_ToObject(&object, &args[0]);
    if (status != JS_OK || KXValue_Kind(&object) != VALUE_OBJECT || !object.pObj) {
        KXValue_Free(&object);
        // After JS_EXCEPTION an exception is already pending, so a second one is not raised.
        if (status != JS_EXCEPTION) JS_ThrowTypeError("Cannot convert argument of for-in loop to an object");
        return;
    }
    auto* it = new (std::nothrow) PropertyIterator;
    if (!it) {
        KXValue_Free(&object);
        return;
    }
    PropertyIterator_Init(it, object.pObj);
    it->walkPrototypes = true;
    // Registered before the local reference is released: from then on the collector learns of the
    // object, perhaps a wrapper made just above, through JS_MarkForInObjects.
    LiveForIns().insert(it);
    KXValue_Free(&object);
    SetResultUndefined(result);
    result->v64 = 0;
    result->ptr = it;
    result->flags = 0;
    result->kind = VALUE_ITERATOR;
}

BUILTIN_FUNCTION(JS_ForInIteratorGetNext) {
    if (argc < 1 || KXValue_Kind(&args[0]) != VALUE_ITERATOR || !args[0].ptr) {
        Error_Fatal("%s", kStackImbalance);
        return;
    }
    KXValue name;
    KXValue_SetUndefined(&name);
    PropertyIterator* it = LiveIteratorOf(&args[0]);
    // On success the name's string passes to result, which is why name is not freed on that path.
    // An iterator that was already deleted ends the loop like an exhausted one.
    if (it && PropertyIterator_Next(it, &name)) {
        SetResultUndefined(result);
        *result = name;
        return;
    }
    KXValue_Free(&name);
    SetResultUndefined(result);
    result->v64 = 0;
    result->flags = 0;
}

BUILTIN_FUNCTION(JS_ForInIteratorDelete) {
    if (argc < 1) return;
    const uint32_t kind = KXValue_Kind(&args[0]);
    if (kind == VALUE_UNDEFINED) return;
    if (kind != VALUE_ITERATOR) {
        Error_Fatal("%s", kStackImbalance);
        return;
    }
    if (PropertyIterator* it = LiveIteratorOf(&args[0])) {
        // Leaves the live set before the memory goes, so other copies of this value are no longer
        // found and deleting through them does nothing.
        LiveForIns().erase(it);
        delete it;
    }
    args[0].ptr = nullptr;
    KXValue_SetUndefined(&args[0]);
}

void JS_MarkForInObjects(const void* iterator, void (*mark)(KXObjectBase*)) {
    auto* it = static_cast<const PropertyIterator*>(iterator);
    // The check must come before any read through the pointer, which may belong to a deleted
    // iterator. Nested iterators are not in the set themselves; they are reached through the
    // registered outer one.
    if (LiveForIns().count(it) == 0) return;
    for (; it; it = it->nested) {
        if (it->object) mark(it->object);
        // The origin is marked as well because IsShadowed starts from it for each inherited name.
        if (it->origin) mark(it->origin);
    }
}
