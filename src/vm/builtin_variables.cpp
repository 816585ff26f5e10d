/*
 * Gives each built-in variable an id with its getter and setter, and finds that id again from the
 * name. The registrars have to be installed first; BuiltinVariable_Init then empties the table and
 * runs them, and their calls to BuiltinVariable_Add hand out ids in registration order. A name
 * goes through the hash to an id, and an id is checked against g_count before it reaches an entry.
 * The hash holds indexes into the table, so the two are cleared together.
 */
#include "vm/builtin_variables.h"

#include "values/variables.h"

#include "platform/console.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

int32_t BuiltinVariable_FirstGlobalIndex = 0;

namespace {

BuiltinVariable g_builtinVariablesTable[kBuiltinVariableCapacity];
int32_t g_count = 0;
std::unordered_map<std::string, int32_t>* g_names = nullptr;
BuiltinVariableRegistrar g_instanceGroup = nullptr;
BuiltinVariableRegistrar g_globalGroup = nullptr;
BuiltinVariableRegistrar g_serviceGroup = nullptr;

// Walks the whole array, not just the first g_count slots. A reset slot has a null name, so the
// delete[] here and in BuiltinVariable_Add cannot free a name twice.
void ClearEntries() {
    for (BuiltinVariable& entry : g_builtinVariablesTable) {
        delete[] entry.name;
        entry = BuiltinVariable{};
    }
    g_count = 0;
}

}  // namespace

void BuiltinVariable_SetRegistrars(BuiltinVariableRegistrar instanceGroup, BuiltinVariableRegistrar globalGroup,
                                   BuiltinVariableRegistrar serviceGroup) {
    g_instanceGroup = instanceGroup;
    g_globalGroup = globalGroup;
    g_serviceGroup = serviceGroup;
}

void BuiltinVariable_Init() {
    if (g_names == nullptr) g_names = new std::unordered_map<std::string, int32_t>();
    g_names->clear();
    g_names->reserve(128);
    ClearEntries();
    if (g_instanceGroup) g_instanceGroup();
    // Has to be read between the two groups: if the instance group added 40 entries, they hold ids
    // 0 to 39 and the first global one gets 40.
    BuiltinVariable_FirstGlobalIndex = g_count;
    if (g_globalGroup) g_globalGroup();
    if (g_serviceGroup) g_serviceGroup();
}

void BuiltinVariable_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter,
                         BuiltinVariableHolder holder) {
    if (g_count >= kBuiltinVariableCapacity) {
        ShowErrorMessage("INTERNAL ERROR: Adding too many variables");
        return;
    }
    // An entry without a name or a getter is dropped and uses up no id.
    if (name == nullptr || getter == nullptr) return;
    if (g_names == nullptr) g_names = new std::unordered_map<std::string, int32_t>();
    BuiltinVariable& entry = g_builtinVariablesTable[g_count];
    delete[] entry.name;
    size_t length = std::strlen(name);
    entry.name = new char[length + 1];
    std::memcpy(entry.name, name, length + 1);
    entry.getter = getter;
    entry.setter = setter;
    entry.canSet = setter != nullptr;
    entry.direct = nullptr;
    entry.holder = holder;
    // No duplicate check: a later registration of the same name takes over
    // the name lookup, as a plain map insert would.
    (*g_names)[entry.name] = g_count;
    // When a name repeats, the earlier entry keeps its own id and can still be reached by it.
    ++g_count;
}

int32_t BuiltinVariable_Find(const char* name) {
    if (name == nullptr || g_names == nullptr) return -1;
    auto it = g_names->find(name);
    return it == g_names->end() ? -1 : it->second;
}

// The name of a valid index belongs to the table: the next BuiltinVariable_Init or
// BuiltinVariable_Free deletes it.
const char* BuiltinVariable_GetName(int32_t index) {
    if (index < 0 || index >= g_count) return "<unknown built-in variable>";
    return g_builtinVariablesTable[index].name;
}

void BuiltinVariable_Free() {
    ClearEntries();
    if (g_names) g_names->clear();
    BuiltinVariable_FirstGlobalIndex = 0;
    // The per-id global-declaration marks go with the table.
    Variable_FreeGlobalFlags();
}

// An unknown name gives id -1, for which BuiltinVariable_Get returns null. A holder other than
// kByGroup decides alone; otherwise the id is compared with the group boundary.
bool BuiltinVariable_IsGlobal(const char* name) {
    const int32_t id = BuiltinVariable_Find(name);
    const BuiltinVariable* entry = BuiltinVariable_Get(id);
    if (!entry) return false;
    switch (entry->holder) {
        case BuiltinVariableHolder::kGlobalObject:
            return true;
        case BuiltinVariableHolder::kInstances:
            return false;
        case BuiltinVariableHolder::kByGroup:
            break;
    }
    // Asked after start-up, when the first global id is known.
    return id >= BuiltinVariable_FirstGlobalIndex;
}

int32_t BuiltinVariable_Count() { return g_count; }

const BuiltinVariable* BuiltinVariable_Get(int32_t index) {
    return (index >= 0 && index < g_count) ? &g_builtinVariablesTable[index] : nullptr;
}

BuiltinVariableGetter BuiltinVariable_Getter(int32_t id) {
    const BuiltinVariable* entry = BuiltinVariable_Get(id);
    return entry ? entry->getter : nullptr;
}

BuiltinVariableSetter BuiltinVariable_Setter(int32_t id) {
    const BuiltinVariable* entry = BuiltinVariable_Get(id);
    return entry ? entry->setter : nullptr;
}

void BuiltinVariable_SetDirect(int32_t id, const BuiltinDirectAccess* access) {
    if (id >= 0 && id < g_count) g_builtinVariablesTable[id].direct = access;
}
