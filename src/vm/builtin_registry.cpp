/*
 * Keeps the built-in records in one vector, where a record's index is its id, and translates names
 * to ids and ids to records. Registration appends at the end, so ids already handed out stay good
 * while the records themselves may move. Appending, replacing a record and freeing the table each
 * advance g_BuiltinTableGeneration, which makes call sites fetch their record again.
 */
#include "vm/vm_hosts.h"
#include "vm/builtin_registry.h"

#include <cstring>
#include <vector>

#include "vm/vm.h"
#include "vm/vm_internal.h"

// Never 0, even after wrapping round: a call site whose stored generation is 0 therefore always
// looks its record up.
uint32_t g_BuiltinTableGeneration = 1;

namespace {

// Capacity grows by whole blocks of 500 records; ids (indexes) never change.
constexpr int kGrowth = 500;

// Constant-initialised (an empty vector needs no constructor run), so the
// table is ready before any static initialiser registers and every call's
// lookup reads it without the guard a function-local static would test.
constinit std::vector<BuiltinFunction> g_builtinRegistryTable;

std::vector<BuiltinFunction>& Table() { return g_builtinRegistryTable; }

int g_capacity = 0;

BuiltinFunction* FindRecord(const char* name) {
    for (BuiltinFunction& record : Table())
        if (std::strcmp(record.name, name) == 0) return &record;
    return nullptr;
}

void Append(const BuiltinTableEntry& entry, BuiltinReach reach) {
    std::vector<BuiltinFunction>& table = Table();
    // The first append reserves 500 records and the 501st raises the room to 1000. That reserve
    // may move every record, so pointers taken earlier are stale.
    if (static_cast<int>(table.size()) == g_capacity) {
        g_capacity += kGrowth;
        table.reserve(static_cast<size_t>(g_capacity));
    }
    // Zeroed first because strncpy adds no terminator to a name that fills its limit: at most 79
    // characters are copied and the 80th byte stays zero.
    BuiltinFunction record{};
    // Every family's names fit the record; a longer one is cut rather than
    // overrunning it.
    std::strncpy(record.name, entry.name, sizeof record.name - 1);
    record.handler = entry.handler;
    record.argc = entry.argc;
    record.flag = entry.flag;
    record.reach = reach;
    record.reserved = -1;
    record.fast = entry.fast;
    record.borrowing = entry.fast != nullptr ? entry.borrowing : nullptr;
    table.push_back(record);
    if (++g_BuiltinTableGeneration == 0) g_BuiltinTableGeneration = 1;
}

}  // namespace

void BuiltinFunction_AddTable(std::span<const BuiltinTableEntry> table, BuiltinReach reach) {
    for (const BuiltinTableEntry& entry : table)
        if (entry.name != nullptr && entry.handler != nullptr) Append(entry, reach);
}

// Changes only the first record of that name and keeps its id, argument count and flag; an unknown
// name does nothing.
void BuiltinFunction_Replace(const char* name, BuiltinHandler handler, BuiltinReach reach) {
    if (name == nullptr) return;
    if (BuiltinFunction* record = FindRecord(name)) {
        record->handler = handler;
        record->reach = reach;
        record->fast = nullptr;
        record->borrowing = nullptr;
        // Call sites keep what they read of a record (its handler, its
        // reach): they find it again.
        if (++g_BuiltinTableGeneration == 0) g_BuiltinTableGeneration = 1;
    }
}

bool BuiltinFunction_Find(const char* name, int* id) {
    int found = -1;
    bool ok = false;
    if (name != nullptr && name[0] != '\0') {
        const VMResourcesHost& host = VM_ResourcesHost();
        // A host without this lookup counts as not found, and the search goes on to the next kind.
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
            // The record's distance from the table's start is its index, hence its id.
            found = static_cast<int>(record - Table().data());
            ok = true;
        }
    }
    // Written on failure too, as -1, which the overload returning the id relies on.
    if (id != nullptr) *id = found;
    return ok;
}

void BuiltinFunction_GetInfo(int id, const char** name, BuiltinHandler* handler, int* argc, uint8_t* flag) {
    const BuiltinFunction* found = BuiltinFunction_Get(id);
    if (found == nullptr) return;
    const BuiltinFunction& record = *found;
    if (name) *name = record.name;
    if (handler) *handler = record.handler;
    if (argc) *argc = record.argc;
    if (flag) *flag = record.flag;
}

void BuiltinFunction_FreeTable() {
    // Swapping with an empty vector gives the memory back, which clear() would not. g_capacity
    // returns to 0 with it, so the next append reserves a fresh block.
    std::vector<BuiltinFunction>().swap(Table());
    if (++g_BuiltinTableGeneration == 0) g_BuiltinTableGeneration = 1;
    g_capacity = 0;
}

int BuiltinFunction_Count() { return static_cast<int>(Table().size()); }
int BuiltinFunction_Capacity() { return g_capacity; }

// An id of -1 converts to the largest size_t, fails the test and gives null.
const BuiltinFunction* BuiltinFunction_Get(int id) {
    // (One unsigned test covers both ends.)
    return static_cast<size_t>(id) < g_builtinRegistryTable.size() ? &g_builtinRegistryTable[static_cast<size_t>(id)]
                                                                   : nullptr;
}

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
