#include "vm/vm_hosts.h"
#include "vm/builtin_registry.h"

#include <cstdlib>
#include <cstring>

#include "vm/vm.h"

const BuiltinFunction* g_CurrentBuiltin = nullptr;

namespace {

// Records keep their positions when the table grows by whole blocks of 500.
constexpr int kGrowth = 500;

BuiltinFunction* g_table = nullptr;
int g_count = 0;
int g_capacity = 0;

BuiltinFunction* FindRecord(const char* name) {
    for (int i = 0; i < g_count; ++i)
        if (std::strcmp(g_table[i].name, name) == 0) return &g_table[i];
    return nullptr;
}

}  // namespace

void BuiltinFunction_AddTable(std::span<const BuiltinTableEntry> table) {
    for (const BuiltinTableEntry& entry : table) BuiltinFunction_Add(entry.name, entry.handler, entry.argc, entry.flag);
}

void BuiltinFunction_Add(const char* name, BuiltinHandler handler, int argc, uint8_t flag) {
    if (name == nullptr) return;
    if (g_count == g_capacity) {
        int capacity = g_capacity + kGrowth;
        void* grown = std::realloc(g_table, sizeof(BuiltinFunction) * static_cast<size_t>(capacity));
        if (grown == nullptr) return;
        g_table = static_cast<BuiltinFunction*>(grown);
        g_capacity = capacity;
    }
    BuiltinFunction& record = g_table[g_count++];
    std::memset(&record, 0, sizeof record);
    // Names are at most 63 characters; a longer one is cut rather than
    // overrunning the record.
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.handler = handler;
    record.argc = argc;
    record.flag = flag;
    record.reserved = -1;
}

void BuiltinFunction_Replace(const char* name, BuiltinHandler handler) {
    if (name == nullptr) return;
    if (BuiltinFunction* record = FindRecord(name)) record->handler = handler;
}

bool BuiltinFunction_Find(const char* name, int* id) {
    int found = -1;
    bool ok = false;
    if (name != nullptr && name[0] != '\0') {
        const VMResourcesHost& host = VM_ResourcesHost();
        int index = host.scriptFindByName ? host.scriptFindByName(name) : -1;
        if (index >= 0) {
            found = kScriptFunctionBase + index;
            ok = true;
        } else if ((index = VM_ExtensionHost().findFunction ? VM_ExtensionHost().findFunction(name) : -1) >= 0) {
            found = kExtensionFunctionBase + index;
            ok = true;
        } else if (std::strcmp(name, "script_execute") == 0) {
            found = kScriptExecuteId;
            ok = true;
        } else if (const BuiltinFunction* record = FindRecord(name)) {
            found = static_cast<int>(record - g_table);
            ok = true;
        }
    }
    if (id != nullptr) *id = found;
    return ok;
}

void BuiltinFunction_GetInfo(int id, const char** name, BuiltinHandler* handler, int* argc, uint8_t* flag) {
    if (id < 0 || id >= g_count) return;
    const BuiltinFunction& record = g_table[id];
    if (name) *name = record.name;
    if (handler) *handler = record.handler;
    if (argc) *argc = record.argc;
    if (flag) *flag = record.flag;
}

void BuiltinFunction_FreeTable() {
    std::free(g_table);
    g_table = nullptr;
    g_count = 0;
    g_capacity = 0;
}

int BuiltinFunction_Count() { return g_count; }
int BuiltinFunction_Capacity() { return g_capacity; }

const BuiltinFunction* BuiltinFunction_Get(int id) { return (id >= 0 && id < g_count) ? &g_table[id] : nullptr; }

int32_t BuiltinFunction_Find(const char* name) {
    int id = -1;
    BuiltinFunction_Find(name, &id);
    return id;
}

BuiltinHandler BuiltinFunction_GetHandler(int32_t id) {
    const BuiltinFunction* record = BuiltinFunction_Get(id);
    return record ? record->handler : nullptr;
}

const char* BuiltinFunction_GetName(int32_t id) {
    const BuiltinFunction* record = BuiltinFunction_Get(id);
    return record ? record->name : nullptr;
}
