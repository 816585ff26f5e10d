// Variable storage by target: instances, objects' instances, every instance,
// the global object and the scope chain; saving and loading the globals.
#include <vector>

#include "values/instance.h"
#include "values/host_calls.h"
#include "values/object_internal.h"
#include "values/report.h"
#include "values/value_serial.h"
#include "values/variables.h"
#include "values/instance_save.h"

// Both pointers are shared state for the whole file: g_pGlobal holds the global variables and
// stands in for a missing instance, while g_pGlobalScope is where a scope lookup starts and where
// an unfound name is created. Variable_CreateGlobalObject makes them equal. The global paths test
// for null, since neither object exists until that call succeeds.
KXObjectBase* g_pGlobal = nullptr;
KXObjectBase* g_pGlobalScope = nullptr;

KXObjectBase* Variable_CreateGlobalObject(int32_t slotCount) {
    // The old object is freed before the new one is made, so a failed allocation leaves no global
    // object at all rather than the previous game's.
    if (g_pGlobal) KXObjectBase_Free(g_pGlobal);
    // Unset, not real 0: reading a global that was never assigned is an
    // error the interpreter reports, and variable_global_exists tells it apart.
    g_pGlobal = KXObjectBase_Alloc(slotCount, VALUE_UNSET, false);
    if (g_pGlobal) {
        g_pGlobal->m_generation = 3;
        g_pGlobal->m_pParentScope = nullptr;
    }
    // Set even when the allocation failed: the scope chain would otherwise still start at the
    // object freed above.
    g_pGlobalScope = g_pGlobal;
    return g_pGlobal;
}

namespace {

// Bounds both the walk up an object's parents and the walk up the scope chain, so that a cycle in
// either ends as "not found" instead of hanging.
constexpr int kMaxParentDepth = 10000;
constexpr const char* kUnknownObject = "<unknown_object>";
// A save holds at most this many global-declaration bytes.
constexpr int32_t kMaxGlobalFlagBytes = 1 << 24;

// Turns a user variable id into its slot: id 100005 is slot 5. An id below VARIABLE_USER_BASE
// gives a negative slot number, which is why the instance and global paths test the id before they
// call this.
KXValue* UserSlot(KXObjectBase* object, int32_t id) { return object->SlotValue(id - VARIABLE_USER_BASE); }

// Code that runs in the global scope (global-initialisation code, and room
// creation code with the object model) has no self instance: the variables
// it names on self are the global object's.
KXObjectBase* VariableHolder(CInstance* instance) {
    return instance != nullptr ? static_cast<KXObjectBase*>(instance) : g_pGlobal;
}

// True when the instance's own object or one of its ancestors is objectIndex. With object 7 whose
// parent is 3, asking for 3 fails on the first pass (7), moves index to the parent and matches on
// the second. A negative parent index ends the chain.
bool MatchesObject(const CInstance* instance, int32_t objectIndex) {
    CObject* object = Host_ObjectFind(instance->i_objindex);
    int32_t index = instance->i_objindex;
    for (int depth = 0; depth < kMaxParentDepth; ++depth) {
        if (index == objectIndex) return true;
        ObjectInfo info;
        if (!object || !Host_ObjectGetInfo(object, &info) || info.parentIndex < 0) return false;
        index = info.parentIndex;
        object = Host_ObjectFind(index);
    }
    return false;
}

// Answers target -3 for reads and names; writes to -3 go to all live instances instead.
CInstance* FirstLiveInRoom() {
    for (CInstance* i = Host_FirstActiveInstance(); i; i = i->m_pNext)
        if (i->IsLive()) return i;
    return nullptr;
}

// Instances an object index selects, in order: its own list, then the
// pending object-change list, then the pending activation list. fn returns
// true to stop.
template <typename Fn>
void ForEachInstanceOfObject(int32_t objectIndex, Fn&& fn) {
    // Carries a stop from one list to the next: once fn has returned true, neither pending list is
    // looked at.
    bool stop = false;
    if (CObject* object = Host_ObjectFind(objectIndex)) {
        // The callback captures nothing and gets fn through the context pointer, so the caller's
        // own captures stay usable by reference. Fn must deduce to a plain type for Fn* to be
        // valid: pass fn as a temporary, as both callers do, not as a named variable.
        stop = Host_ObjectForEachInstance(
            object,
            [](CInstance* i, void* ctx) {
                auto& f = *static_cast<Fn*>(ctx);
                // An instance that is not live yields false, so the walk goes on to the next one
                // without calling fn.
                return i->IsLive() && f(i);
            },
            &fn);
    }
    for (int32_t n = 0; !stop && n < Host_PendingObjectChangeCount(); ++n) {
        CInstance* i = Host_PendingObjectChange(n);
        // The pending lists are not kept per object, so each entry is matched against the object
        // and its ancestors here.
        if (i && i->IsLive() && MatchesObject(i, objectIndex)) stop = fn(i);
    }
    for (int32_t n = 0; !stop && n < Host_PendingActivationCount(); ++n) {
        CInstance* i = Host_PendingActivation(n);
        if (i && i->IsLive() && MatchesObject(i, objectIndex)) stop = fn(i);
    }
}

// Tests only the destroyed flag, where the walks over instances ask IsLive.
CInstance* LiveById(int32_t id) {
    CInstance* i = InstanceHash_Find(&g_InstanceHash, id);
    return (i && !(i->m_instFlags & INSTANCE_DESTROYED)) ? i : nullptr;
}

bool IsAccessorValue(const KXValue* v) {
    return KXValue_Kind(v) == VALUE_OBJECT && v->pObj && v->pObj->m_objectKind == OBJECT_KIND_ACCESSOR;
}

// The scope object holding a set (not unset) variable, with its slot.
KXObjectBase* FindInScope(int32_t id, KXValue** slotOut) {
    // An unset slot counts as absent, so an inner scope that merely has room for the variable does
    // not hide a value further out. slotOut is written only when a holder is returned; callers
    // start it at null.
    int depth = 0;
    for (KXObjectBase* o = g_pGlobalScope; o && depth < kMaxParentDepth; o = o->m_pParentScope, ++depth) {
        if (o->m_slotCount <= 0) continue;
        KXValue* slot = UserSlot(o, id);
        if (slot && KXValue_Kind(slot) != VALUE_UNSET) {
            *slotOut = slot;
            return o;
        }
    }
    return nullptr;
}

// Stores value on a holder, keeping the slot's attributes, and giving all
// attributes to a slot written for the first time.
void AssignKeepingFlags(KXObjectBase* holder, KXValue* slot, const KXValue* value, int32_t index) {
    // Both places in this file that assign into a slot open a RootScope on the slot's holder
    // first; a new write path should do the same.
    RootScope root(holder);
    // Flags and kind are read before the assign, which overwrites the slot. A slot that was
    // read-only stays so whatever flags the new value carries, while one that was unset, whether
    // never written or deleted, starts with all attributes.
    uint32_t oldFlags = slot->flags;
    uint32_t oldKind = KXValue_Kind(slot);
    KXValue_Assign(slot, value, index);
    slot->flags = oldKind == VALUE_UNSET ? VALUE_FLAGS_ALL : oldFlags;
}

}  // namespace

// --- reads --------------------------------------------------------------------------

bool Variable_GetOnInstance(CInstance* instance, int32_t id, int32_t index, KXValue* result) {
    // Ids below 10000 go to the built-in table and never touch slots. Ids from 10000 to 99999
    // belong to neither range and fail at the test further down.
    if (id < VARIABLE_BUILTIN_LIMIT) {
        ValuesVariableGetter getter = Host_BuiltinVariableGetter(id);
        return getter ? getter(instance, index, result) : false;
    }
    KXObjectBase* holder = VariableHolder(instance);
    if (!holder || holder->m_slotCount <= 0 || id < VARIABLE_USER_BASE) return false;
    KXValue* slot = UserSlot(holder, id);
    return slot ? KXValue_IndexGet(result, slot, index) : false;
}

bool Variable_GetOnInstanceId(int32_t instanceId, int32_t id, int32_t index, KXValue* result) {
    CInstance* instance = LiveById(instanceId);
    if (!instance) {
        // Separates "no such instance" from "the instance lacks the variable", as both return
        // false.
        g_ArrayError.targetFailed = 1;
        return false;
    }
    return Variable_GetOnInstance(instance, id, index, result);
}

// The first live instance in selection order answers for the whole object; returning true ends the
// walk there.
bool Variable_GetOnObject(int32_t objectIndex, int32_t id, int32_t index, KXValue* result) {
    CInstance* found = nullptr;
    ForEachInstanceOfObject(objectIndex, [&](CInstance* i) {
        if (!found) found = i;
        return true;
    });
    if (!found) {
        g_ArrayError.targetFailed = 1;
        return false;
    }
    return Variable_GetOnInstance(found, id, index, result);
}

bool Variable_GetOnTarget(int32_t target, int32_t id, int32_t index, KXValue* result) {
    // Cleared once per read, so that after a false result the flag speaks of this target only. The
    // per-instance and per-object readers set it but do not clear it.
    g_ArrayError.targetFailed = 0;
    if (target == -3) {
        CInstance* instance = FirstLiveInRoom();
        if (!instance) {
            g_ArrayError.targetFailed = 1;
            return false;
        }
        return Variable_GetOnInstance(instance, id, index, result);
    }
    if (target < 0) {
        g_ArrayError.targetFailed = 1;
        return false;
    }
    // One number range holds both kinds of target: 100000 and up is an instance id, anything from
    // 0 to 99999 an object index.
    if (target >= VARIABLE_USER_BASE) return Variable_GetOnInstanceId(target, id, index, result);
    return Variable_GetOnObject(target, id, index, result);
}

bool Variable_GetGlobal(int32_t id, int32_t index, KXValue* result) {
    if (!g_pGlobal || g_pGlobal->m_slotCount <= 0 || id < VARIABLE_USER_BASE) return false;
    KXValue* slot = UserSlot(g_pGlobal, id);
    if (!slot) return false;
    bool r = KXValue_IndexGet(result, slot, index);
    // Runs after the normal read, so a global that has been assigned wins over a built-in function
    // of the same name.
    if (KXValue_Kind(result) == VALUE_UNSET) {
        // An unset global named like a built-in function reads as that function.
        const char* name = Variable_GetName(nullptr, VARIABLE_SCOPE_GLOBAL, id);
        int32_t function = Host_BuiltinFunctionFind(name);
        ValuesBuiltinHandler handler = function >= 0 ? Host_BuiltinFunctionHandler(function) : nullptr;
        if (handler) {
            KXValue_Free(result);
            KXValue_MakeScriptRef(result);
            if (result->pObj) static_cast<CScriptRef*>(result->pObj)->m_pNativeHandler = handler;
            return true;
        }
    }
    return r;
}

bool Variable_GetInScope(int32_t id, int32_t index, KXValue* result) {
    // The result is freed on entry, so it must already hold a valid value. It then reads as unset
    // if no scope has the variable.
    KXValue_Free(result);
    KXValue_SetUnset(result);
    KXValue* slot = nullptr;
    KXObjectBase* holder = FindInScope(id, &slot);
    if (!holder) return false;
    bool r = KXValue_IndexGet(result, slot, index);
    if (IsAccessorValue(result)) {
        // The accessor's reference moves from result to a local by plain copy, and result is made
        // unset without a free. The getter can then write its answer into result while the
        // accessor stays alive, and the reference is dropped exactly once afterwards.
        KXValue accessor = *result;
        KXValue_SetUnset(result);
        Host_CallGetter(holder, result, &accessor);
        KXValue_Free(&accessor);
        return true;
    }
    return r;
}

// --- writes ----------------------------------------------------------------------------

bool Variable_SetOnInstance(CInstance* instance, int32_t id, int32_t index, const KXValue* value) {
    if (id < VARIABLE_BUILTIN_LIMIT) {
        ValuesVariableSetter setter = Host_BuiltinVariableSetter(id);
        if (!setter) return false;
        // The setter gets a copy of its own. A real or a bool (the usual
        // write of x or y each step) holds no reference and passes no write
        // barrier: it copies as it stands and needs no freeing after.
        KXValue copy;
        if (const uint32_t kind = KXValue_Kind(value); kind == VALUE_REAL || kind == VALUE_BOOL) {
            copy = *value;
            return setter(instance, index, &copy);
        }
        // Other kinds may hold a reference, so the copy is made and freed through the value
        // functions around the setter call.
        KXValue_CopyInto(&copy, value);
        bool r = setter(instance, index, &copy);
        KXValue_Free(&copy);
        return r;
    }
    KXObjectBase* holder = VariableHolder(instance);
    // A write with nowhere to go is dropped and still returns true; false from this function comes
    // only from the built-in branch.
    if (!holder || holder->m_slotCount <= 0 || id < VARIABLE_USER_BASE) return true;
    KXValue* slot = UserSlot(holder, id);
    // As for globals: a variable the instance's code makes is a plain
    // writable property of the instance (the pushed value's own attribute
    // word is not meant for it), so object-model code can write it as
    // inst.name later.
    if (slot) AssignKeepingFlags(holder, slot, value, index);
    return true;
}

bool Variable_SetOnTarget(int32_t target, int32_t id, int32_t index, const KXValue* value) {
    if (target == -3) {
        // A write to -3 reaches each live instance, and the returned result is that of the last
        // one written. wrote is kept apart from it, since a setter may return false although an
        // instance was found.
        bool result = false, wrote = false;
        for (CInstance* i = Host_FirstActiveInstance(); i; i = i->m_pNext) {
            if (!i->IsLive()) continue;
            result = Variable_SetOnInstance(i, id, index, value);
            wrote = true;
        }
        if (!wrote) Values_ReportFatal("Unable to find any instance for object index '%d'", -3);
        return result;
    }
    if (target < 0) return false;
    if (target >= VARIABLE_USER_BASE) {
        CInstance* instance = LiveById(target);
        if (!instance) {
            Values_ReportFatal("Unable to find any instance for object index '%d'", target);
            return false;
        }
        return Variable_SetOnInstance(instance, id, index, value);
    }
    bool result = false, wrote = false;
    ForEachInstanceOfObject(target, [&](CInstance* i) {
        result = Variable_SetOnInstance(i, id, index, value);
        wrote = true;
        // Returning false keeps the walk going, so all selected instances are written, those on
        // the pending lists included.
        return false;
    });
    if (!wrote) {
        const char* name = Host_ObjectFind(target) ? Host_ObjectName(target) : "(null)";
        Values_ReportFatal("Unable to find any instance for object index '%d' name '%s'", target, name);
    }
    return result;
}

void Variable_SetGlobal(int32_t id, int32_t index, const KXValue* value) {
    if (!g_pGlobal || g_pGlobal->m_slotCount == 0 || id < VARIABLE_USER_BASE) return;
    KXValue* slot = UserSlot(g_pGlobal, id);
    if (slot) AssignKeepingFlags(g_pGlobal, slot, value, index);
}

void Variable_SetInScope(int32_t id, int32_t index, const KXValue* value) {
    KXValue* slot = nullptr;
    KXObjectBase* holder = FindInScope(id, &slot);
    // A name that no scope holds yet is created on the object that starts the chain, not on an
    // outer one.
    if (!holder) {
        holder = g_pGlobalScope;
        if (!holder || holder->m_slotCount <= 0 || id < VARIABLE_USER_BASE) return;
        slot = UserSlot(holder, id);
        if (!slot) return;
    }
    // A slot holding an accessor is not overwritten: the value goes to its setter, with the object
    // where the slot was found as holder.
    if (IsAccessorValue(slot)) {
        Host_CallSetter(holder, value, slot);
        return;
    }
    AssignKeepingFlags(holder, slot, value, index);
}

// False means only that the variable exists and may not be deleted; a missing one counts as
// deleted.
bool Variable_DeleteInScope(int32_t id, int32_t index) {
    KXValue* slot = nullptr;
    KXObjectBase* holder = FindInScope(id, &slot);
    if (!holder) return true;
    const KXValue* target = slot;
    // With an index, the element's own flags decide, not the variable's. An index on something
    // that is not an array finds no target and so returns true.
    if (index != ARRAY_INDEX_NO_INDEX)
        target = KXValue_Kind(slot) == VALUE_ARRAY ? RefCountedArray_GetElement(slot, index) : nullptr;
    if (!target || KXValue_Kind(target) == VALUE_UNSET) return true;
    if (!(target->flags & VALUE_FLAG_CONFIGURABLE)) return false;
    KXValue unset;
    KXValue_SetUnset(&unset);
    {
        RootScope root(holder);
        // Deleting stores unset and keeps the slot. Scope lookups then pass over a deleted
        // variable, and its next write gives it all attributes again.
        KXValue_Assign(slot, &unset, index);
    }
    return true;
}

// --- game saves ------------------------------------------------------------------------------

void Variable_SaveGlobals(ValueWriter& buffer) {
    // The order is the format: value count, values, flag count, flags. Variable_ReadSavedGlobals
    // must read them in the same order.
    buffer.WriteS32(g_GameGlobalVarCount);
    for (int32_t i = 0; i < g_GameGlobalVarCount; ++i) {
        KXValue unset;
        KXValue_SetUnset(&unset);
        // A global without storage is written as unset, so the number of values always equals the
        // count written before them.
        const KXValue* slot = &unset;
        if (g_pGlobal) {
            if (g_pGlobal->m_slots && i < g_pGlobal->m_capacity)
                slot = &g_pGlobal->m_slots[i];
            else if (KXValue* cell = g_pGlobal->FindCell(i))
                slot = cell;
        }
        KXValue_WriteToBuffer(slot, buffer);
    }
    const std::vector<uint8_t>& flags = Variable_GlobalFlagBytes();
    buffer.WriteS32(static_cast<int32_t>(flags.size()));
    // Each flag byte takes a whole 32-bit integer in the save.
    for (uint8_t b : flags) buffer.WriteS32(b);
}

SavedGlobals::~SavedGlobals() {
    // Frees staged values when a load fails partway, for example at the flag count after all
    // values were read.
    for (KXValue& v : values) KXValue_Free(&v);
}

bool Variable_ReadSavedGlobals(ValueReader& buffer, SavedGlobals& out) {
    int32_t count;
    if (!buffer.ReadS32(&count)) {
        buffer.Fail("globals truncated: no count");
        return false;
    }
    // Values are matched to globals by position alone, so a save with another count cannot be
    // mapped and is refused.
    if (count != g_GameGlobalVarCount) {
        Values_ReportFatal("Save game format has changed");
        buffer.Fail("global variable count differs");
        return false;
    }
    out.values.reserve(static_cast<size_t>(g_GameGlobalVarCount));
    for (int32_t i = 0; i < g_GameGlobalVarCount; ++i) {
        KXValue v;
        if (!KXValue_ReadFromBuffer(&v, buffer)) return false;
        // The vector takes over the value's reference by plain copy, so v is not freed here.
        out.values.push_back(v);
    }
    int32_t n;
    // The count is checked against the bytes left, at four per flag, before the resize: 5 flags
    // need 20 bytes. This also means the reads in the loop below cannot run out of data.
    if (!buffer.ReadS32(&n) || n < 0 || n > kMaxGlobalFlagBytes || static_cast<size_t>(n) > buffer.Remaining() / 4) {
        buffer.Fail("bad global declaration count");
        return false;
    }
    out.declarationFlags.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        int32_t b;
        buffer.ReadS32(&b);
        // Any positive number becomes 1, zero and negatives 0.
        out.declarationFlags[static_cast<size_t>(i)] = b > 0 ? 1 : 0;
    }
    return true;
}

// Call only after Variable_ReadSavedGlobals returned true: nothing is checked here. The flags are
// moved out, which leaves saved spent.
void Variable_ApplySavedGlobals(SavedGlobals& saved) {
    SavedValues_MoveIntoSlots(g_pGlobal, saved.values);
    Variable_GlobalFlagBytes() = std::move(saved.declarationFlags);
}

bool Variable_LoadGlobals(ValueReader& buffer) {
    // Everything is read and checked before a global changes, so a damaged
    // save leaves the running game as it was.
    SavedGlobals saved;
    if (!Variable_ReadSavedGlobals(buffer, saved)) return false;
    Variable_ApplySavedGlobals(saved);
    return true;
}

// --- names for messages -----------------------------------------------------------------------

const char* Object_GetNameForTarget(int32_t target) {
    // Only the -3 case without a live instance sets targetFailed; the other unknown targets just
    // return the placeholder name.
    if (target == -3) {
        CInstance* instance = FirstLiveInRoom();
        if (!instance) {
            g_ArrayError.targetFailed = 1;
            return kUnknownObject;
        }
        return Host_ObjectName(instance->i_objindex);
    }
    if (target < 0) return kUnknownObject;
    if (target < VARIABLE_USER_BASE) return Host_ObjectName(target);
    CInstance* instance = LiveById(target);
    return instance ? Host_ObjectName(instance->i_objindex) : kUnknownObject;
}
