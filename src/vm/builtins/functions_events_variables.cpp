// Event, alarm and variable-by-name built-ins of the miscellaneous family.
#include <vector>

#include "values/instance.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"
#include "values/variables.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/builtins_internal.h"
#include "vm/opcodes.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"

namespace {

// Scripts trigger events, use alarms and reach variables by name through these built-ins. Events
// go through function pointers in the resources host, and a call does nothing when its pointer is
// not set. Variable names are turned into ids by VariableIdOf, and the id then decides between a
// built-in's accessor and ordinary variable storage. An unset value marks a variable that holds
// nothing; the existence tests look for it, and the getters turn it into undefined before it
// reaches the script.
constexpr int32_t kSelfTarget = -1;
constexpr int32_t kOtherTarget = -2;
constexpr int32_t kGlobalTarget = -5;

// Id of a name for the object O: a built-in variable's id, else the slot
// number + 100000 (registered when `add`), or -1 when unknown.
int32_t VariableIdOf(const KXObjectBase* object, const char* name, bool add) {
    const int32_t builtin = BuiltinVariable_Find(name);
    // Built-in names are tried first, so a built-in wins over a user variable of the same name.
    if (builtin >= 0) return builtin;
    const int32_t slot = add ? Variable_FindOrAdd(object, name) : Variable_Find(object, name);
    // The offset keeps user slots apart from built-in ids, so a single number tells which kind it
    // is: slot 7 becomes 100007.
    return slot < 0 ? -1 : slot + VARIABLE_USER_BASE;
}

bool IsBuiltinId(int32_t id) { return id >= 0 && id < VARIABLE_BUILTIN_LIMIT; }

// Built-ins below this index belong to an instance. The global functions pass a null instance to
// accessors, so they must refuse those ids.
bool IsGlobalBuiltinId(int32_t id) { return IsBuiltinId(id) && id >= BuiltinVariable_FirstGlobalIndex; }

// An instance named by an instance id only (not self, other or an object).
CInstance* InstanceById(int32_t id) {
    // Smaller numbers are object indices or special targets, which this lookup does not resolve.
    if (id < vmop::kFirstInstanceId) return nullptr;
    return InstanceHash_Find(&g_InstanceHash, id);
}

bool IsSetValue(const KXValue& v) { return KXValue_Kind(&v) != VALUE_UNSET; }

// The instances a target selects, live ones only.
std::vector<CInstance*> SelectInstances(int32_t target, CInstance* self, CInstance* other) {
    // Collecting into a vector first lets the caller read variables without walking a live
    // instance list at the same time.
    std::vector<CInstance*> out;
    auto keep = [&out](CInstance* instance) {
        // The null test covers a missing self or other as well as an id the hash does not find.
        if (instance != nullptr && instance->IsLive()) out.push_back(instance);
    };
    if (target == kSelfTarget) {
        keep(self);
    } else if (target == kOtherTarget) {
        keep(other);
    } else if (target >= vmop::kFirstInstanceId) {
        // This test must come before the one for object indices, since instance ids are also at
        // least 0.
        keep(InstanceHash_Find(&g_InstanceHash, target));
    } else if (target == vmop::kSelAll) {
        for (CInstance* instance = VM_FirstActiveInstance(); instance != nullptr; instance = instance->m_pNext)
            keep(instance);
    } else if (target >= 0) {
        // Only numbers from 0 up to the first instance id get here, and they are taken as object
        // indices. Without the host's iterator the selection stays empty.
        if (const auto forEach = VM_ResourcesHost().forEachObjectInstance) {
            forEach(
                target,
                [](CInstance* instance, void* list) {
                    // The callback captures nothing, so the vector reaches it through the untyped
                    // pointer.
                    static_cast<std::vector<CInstance*>*>(list)->push_back(instance);
                    return false;
                },
                &out);
        }
        // The callback above adds instances without the liveness test that keep applies, so the
        // dead ones are dropped here.
        std::erase_if(out, [](CInstance* instance) { return !instance->IsLive(); });
    }
    return out;
}

}  // namespace

BUILTIN_FUNCTION(F_EventPerform) {
    const int32_t type = KXGI32(args, 0);
    const int32_t subtype = KXGI32(args, 1);
    if (const auto perform = VM_ResourcesHost().eventPerform) perform(self, other, type, subtype);
}

BUILTIN_FUNCTION(F_EventUser) {
    // User events are the "other" events from subtype 10 upward: event_user(3) performs subtype
    // 13.
    if (const auto perform = VM_ResourcesHost().eventPerform) perform(self, other, kEventOther, KXGI32(args, 0) + 10);
}

BUILTIN_FUNCTION(F_EventPerformObject) {
    const int32_t object = KXGI32(args, 0);
    const int32_t type = KXGI32(args, 1);
    const int32_t subtype = KXGI32(args, 2);
    // Self and other stay the same; only the object whose event is performed comes from the
    // argument.
    if (const auto perform = VM_ResourcesHost().eventPerformAsObject) perform(self, other, object, type, subtype);
}

BUILTIN_FUNCTION(F_EventInherited) {
    const VMResourcesHost& host = VM_ResourcesHost();
    // All three host functions are needed to find and run the parent's event, so one missing makes
    // the call do nothing.
    if (host.currentEvent == nullptr || host.objectParent == nullptr || host.eventPerformAsObject == nullptr) return;
    int type = -1, subtype = -1, object = -1;
    host.currentEvent(&type, &subtype, &object);
    // The parent is looked up from the object that currentEvent reports, not from self. Starting
    // from self's own object, an inherited call made inside the parent's event would find that
    // same parent again.
    const int parent = host.objectParent(object);
    // An object without a parent has nothing to inherit, which is not an error.
    if (parent < 0) return;
    host.eventPerformAsObject(self, other, parent, type, subtype);
}

BUILTIN_FUNCTION(F_AlarmGet) {
    const int32_t n = KXGI32(args, 0);
    // The null test on self comes first because GetAlarm is called through it. An invalid index or
    // a missing instance reads as -1.
    const bool valid = self != nullptr && n >= 0 && n < INSTANCE_ALARM_COUNT;
    SetResultReal(result, valid ? self->GetAlarm(n) : -1.0);
}

BUILTIN_FUNCTION(F_AlarmSet) {
    const int32_t n = KXGI32(args, 0);
    const int32_t steps = KXGI32(args, 1);
    // An invalid index is ignored without a report.
    if (self != nullptr && n >= 0 && n < INSTANCE_ALARM_COUNT) self->SetAlarm(n, steps);
}

BUILTIN_FUNCTION(F_VariableGlobalExists) {
    const char* name = ArgText(args, 0);
    // Storing false first gives the early return below its answer.
    SetResultBool(result, false);
    // A query passes false for add, so asking about a name does not register it.
    const int32_t id = VariableIdOf(g_pGlobal, name, false);
    if (id < 0 || (IsBuiltinId(id) && !IsGlobalBuiltinId(id))) return;
    KXValue value;
    // Starting from unset means a read that stores nothing counts as a missing variable.
    KXValue_SetUnset(&value);
    if (IsBuiltinId(id))
        BuiltinVariable_Getter(id)(nullptr, ARRAY_INDEX_NO_INDEX, &value);
    else
        Variable_GetGlobal(id, ARRAY_INDEX_NO_INDEX, &value);
    SetResultBool(result, IsSetValue(value));
    // The value read may hold a reference, so it is freed once its kind has been tested.
    KXValue_Free(&value);
}

BUILTIN_FUNCTION(F_VariableGlobalGet) {
    const char* name = ArgText(args, 0);
    // Undefined is the answer for an unknown name or a built-in that needs an instance.
    KXValue_SetUndefined(result);
    const int32_t id = VariableIdOf(g_pGlobal, name, false);
    if (id < 0 || (IsBuiltinId(id) && !IsGlobalBuiltinId(id))) return;
    if (IsBuiltinId(id))
        BuiltinVariable_Getter(id)(nullptr, ARRAY_INDEX_NO_INDEX, result);
    else
        Variable_GetGlobal(id, ARRAY_INDEX_NO_INDEX, result);
    if (!IsSetValue(*result)) KXValue_SetUndefined(result);
}

BUILTIN_FUNCTION(F_VariableGlobalSet) {
    const char* name = ArgText(args, 0);
    // Setting registers a new name, so the first assignment creates the variable.
    const int32_t id = VariableIdOf(g_pGlobal, name, true);
    if (id < 0 || (IsBuiltinId(id) && !IsGlobalBuiltinId(id))) return;
    if (IsBuiltinId(id)) {
        // A built-in without a setter is read-only, and writing to it is silently ignored.
        if (const BuiltinVariableSetter setter = BuiltinVariable_Setter(id))
            setter(nullptr, ARRAY_INDEX_NO_INDEX, &args[1]);
        return;
    }
    Variable_SetGlobal(id, ARRAY_INDEX_NO_INDEX, &args[1]);
}

BUILTIN_FUNCTION(F_VariableInstanceExists) {
    const int32_t target = KXGI32(args, 0);
    const char* name = ArgText(args, 1);
    SetResultBool(result, false);
    // For a target that selects several instances, one of them holding a value is enough, and the
    // search stops there.
    for (CInstance* instance : SelectInstances(target, self, other)) {
        const int32_t id = VariableIdOf(instance, name, false);
        // The next instance is still tried, since the name is looked up separately for each.
        if (id < 0) continue;
        KXValue value;
        KXValue_SetUnset(&value);
        Variable_GetOnInstance(instance, id, ARRAY_INDEX_NO_INDEX, &value);
        const bool set = IsSetValue(value);
        // Freeing before the test covers both the early return and the next round of the loop.
        KXValue_Free(&value);
        if (set) {
            SetResultBool(result, true);
            return;
        }
    }
}

BUILTIN_FUNCTION(F_VariableInstanceGet) {
    const int32_t target = KXGI32(args, 0);
    const char* name = ArgText(args, 1);
    // Unset lets the final check recognise both an unknown instance or name and a read that stored
    // nothing.
    KXValue_SetUnset(result);
    // Only a real instance id works here: self, other and object indices give undefined, although
    // the existence test accepts them.
    if (CInstance* instance = InstanceById(target)) {
        const int32_t id = VariableIdOf(instance, name, false);
        if (id >= 0) Variable_GetOnInstance(instance, id, ARRAY_INDEX_NO_INDEX, result);
    }
    if (!IsSetValue(*result)) KXValue_SetUndefined(result);
}

BUILTIN_FUNCTION(F_VariableInstanceSet) {
    const int32_t target = KXGI32(args, 0);
    const char* name = ArgText(args, 1);
    CInstance* instance = InstanceById(target);
    // Leaving before the lookup keeps a name from being registered when there is no instance to
    // hold it.
    if (instance == nullptr) return;
    const int32_t id = VariableIdOf(instance, name, true);
    if (id >= 0) Variable_SetOnInstance(instance, id, ARRAY_INDEX_NO_INDEX, &args[2]);
}

BUILTIN_FUNCTION(F_VariableInstanceGetNames) {
    const int32_t target = KXGI32(args, 0);
    // The old value must be released before its fields are overwritten, or its reference would be
    // lost.
    KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    // The array is created before the target is checked, so an unknown target yields an empty
    // array.
    result->pRefArray = RefCountedArray_Create(result);

    const KXObjectBase* object = nullptr;
    int32_t scope = VARIABLE_SCOPE_INSTANCE;
    if (target == kGlobalTarget) {
        object = g_pGlobal;
        // The scope has to match the object, because the slot numbers are turned back into names
        // under it below.
        scope = VARIABLE_SCOPE_GLOBAL;
    } else {
        object = InstanceById(target);
    }
    if (object == nullptr) return;
    // Names are gathered first: storing into the result must not run while
    // the object's hash is being walked.
    std::vector<int32_t> slots;
    object->ForEachVariable([&slots](int32_t slot, KXValue* cell) {
        // Cells that hold no value are left out, in line with the existence tests.
        if (KXValue_Kind(cell) != VALUE_UNSET) slots.push_back(slot);
    });
    int32_t index = 0;
    for (int32_t slot : slots) {
        // The slot gets the same offset as in VariableIdOf, since the name lookup takes ids.
        const char* name = Variable_GetName(nullptr, scope, slot + VARIABLE_USER_BASE);
        KXValue text;
        KXValue_MakeString(&text, name != nullptr ? name : "");
        RefCountedArray_SetElement(result, &text, index++);
        // The temporary text is freed on each round, after it has been stored.
        KXValue_Free(&text);
    }
}
