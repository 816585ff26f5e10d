// Key access by a text key over objects whose whole prototype chain keeps
// the default property hooks: the name is looked up once and every object
// of the chain is read by that slot, with no copy of the key. Anything else
// (other keys, hooks of Arrays and wrappers, accessors, read-only
// properties, names the chain already has or nobody has used yet) takes
// the general path, so both paths give the same answers.
#include "object_runtime/js_vm_key_fast.h"

#include "object_runtime/js_object.h"
#include "values/variables.h"

namespace {

// Longer chains take the general path, which stops at prototype cycles.
constexpr int kMaxFastChain = 64;

bool DefaultGetHook(const KXObjectBase* o) {
    return o->m_getOwnProperty == nullptr || o->m_getOwnProperty == JS_DefaultGetOwnProperty;
}

bool DefaultDefineHook(const KXObjectBase* o) {
    return o->m_defineOwnProperty == nullptr || o->m_defineOwnProperty == JS_DefaultDefineOwnProperty;
}

// The slot of a text key; false when the key is no text or names are not
// shared by every object (outside the object model the global object keeps
// its own names).
bool KeySlot(const KXValue* key, int32_t* slot) {
    if (!g_IsObjectModel || KXValue_Kind(key) != VALUE_STRING) return false;
    // The record remembers its slot, so a constant key is hashed once.
    *slot = key->pRefString ? Variable_FindInstanceKey(key->pRefString) : Variable_FindInstance("");
    return true;
}

// The own cell holding a property of that slot, as the default
// [[GetOwnProperty]] finds it; null when absent.
const KXValue* OwnCell(const KXObjectBase* o, int32_t slot) {
    const KXValue* cell = o->FindCell(slot);
    return (cell && KXValue_Kind(cell) != VALUE_UNSET) ? cell : nullptr;
}

}  // namespace

bool JSVM_KeyGetFast(KXObjectBase* object, const KXValue* key, KXValue* out) {
    int32_t slot;
    return KeySlot(key, &slot) && JSVM_SlotGetFast(object, slot, out);
}

bool JSVM_SlotGetFast(const KXObjectBase* object, int32_t slot, KXValue* out) {
    const KXValue* found = nullptr;
    int depth = 0;
    bool ownHooks = true;  // every object so far has the default hook itself
    for (const KXObjectBase* o = object; o; o = o->m_pPrototype) {
        if (++depth > kMaxFastChain || !DefaultGetHook(o)) return false;
        ownHooks = ownHooks && o->m_getOwnProperty == JS_DefaultGetOwnProperty;
        if (slot >= 0 && !found) {
            found = OwnCell(o, slot);
            // A null hook defers to the chain's next hook; when no object up
            // to the finding one has a null hook, the rest of the chain
            // cannot change the answer.
            if (found && ownHooks) break;
        }
    }
    if (found && JS_IsAccessorValue(found)) return false;
    KXValue_Free(out);
    if (found)
        KXValue_CopyInto(out, found);
    else
        KXValue_SetUndefined(out);
    return true;
}

bool JSVM_KeyPutFast(KXObjectBase* object, const KXValue* key, const KXValue* value) {
    int32_t slot;
    if (!KeySlot(key, &slot) || slot < 0) return false;
    int depth = 0;
    for (const KXObjectBase* o = object; o; o = o->m_pPrototype)
        if (++depth > kMaxFastChain || !DefaultGetHook(o) || !DefaultDefineHook(o)) return false;
    KXValue* own = object->FindCell(slot);
    if (own && KXValue_Kind(own) != VALUE_UNSET) {
        // The replacement of a writable own data property: [[Put]] keeps its
        // attributes and stores the value. An own undefined counts as absent
        // (the chain and the extensible flag decide), so it goes the long way.
        if (KXValue_Kind(own) == VALUE_UNDEFINED || JS_IsAccessorValue(own) || !(own->flags & VALUE_FLAG_WRITABLE))
            return false;
        // Only an object value passes the write barrier, which takes the
        // owner from the root stack.
        const bool barrier = KXValue_Kind(value) == VALUE_OBJECT;
        if (barrier) GCRootPush(object);
        JS_StoreCell(own, value, own->flags);
        if (barrier) GCRootPop();
        return true;
    }
    // A new property of an extensible object that no object of its chain
    // has: [[Put]] defines it with attributes 7 in the object's hash (an
    // object whose slot array covers the slot takes the long way).
    if (!object->IsExtensible() || (object->m_slots && slot < object->m_capacity)) return false;
    for (const KXObjectBase* o = object->m_pPrototype; o; o = o->m_pPrototype)
        if (OwnCell(o, slot)) return false;
    RootScope root(object);
    // The key's cell is the one a delete left unset, else a new one: the
    // search above is not made again.
    if (KXValue* cell = own ? own : object->AddCell(slot))
        JS_StoreCell(cell, value, VALUE_FLAG_ENUMERABLE | VALUE_FLAG_CONFIGURABLE | VALUE_FLAG_WRITABLE);
    return true;
}
