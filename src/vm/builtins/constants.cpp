/*
 * Holds named values in two parallel lists and searches them from the end, so a later entry hides
 * an earlier one of the same name. Constant_InitBuiltins fills the front of the table, and
 * declared constants are appended behind it. Once the game's flags are known,
 * Constant_ApplyGameHeader may replace that front part, relying on the entry count kept in
 * g_builtFor. Values are freed by hand, so whichever code moves one must leave exactly one owner.
 */
#include "vm/builtins/constants.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/console.h"
#include "platform/text_copy.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "values/object_base.h"
#include "vm/builtins/constants_list.h"
#include "vm/builtins/misc_functions.h"
#include "vm/vm_hosts.h"

namespace {

struct ConstantTable {
    std::vector<std::string> names;
    std::vector<KXValue> values;  // parallel to names; each owns its content
};

// Built on first use, so a call made while other static objects are still being constructed finds
// a working table.
ConstantTable& ConstantsTable() {
    static ConstantTable table;
    return table;
}

ConstantAssetFinder g_assetFinder = nullptr;
void (*g_serviceRegistration)() = nullptr;

// What the built-in entries at the start of the table were built for.
struct BuiltFor {
    bool version2 = false;
    bool sandboxed = false;
    size_t count = 0;  // built-in and service entries
};
BuiltFor g_builtFor;

bool IsLetterOrUnderscore(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The flags are passed in, so one build of the list uses the same pair that g_builtFor then
// records.
bool IsWanted(BuiltinConstantCondition condition, bool version2, bool sandboxed) {
    switch (condition) {
        case BuiltinConstantCondition::Always:
            return true;
        case BuiltinConstantCondition::Version2Only:
            return version2;
        case BuiltinConstantCondition::NotVersion2:
            return !version2;
        case BuiltinConstantCondition::NotSandbox:
            return !sandboxed;
    }
    return false;
}

// Copies a value the way the value rule does, with an empty owner on the
// owner stack for the write barrier.
void CopyWithEmptyOwner(KXValue* dest, const KXValue* source) {
    RootScope root(nullptr);
    KXValue_CopyInto(dest, source);
}

}  // namespace

// Appends without looking for the name. The value is copied first, so the caller keeps its own and
// still has to release it.
void Constant_Add(const char* name, const KXValue* value) {
    ConstantTable& table = ConstantsTable();
    table.names.emplace_back(name != nullptr ? name : "");
    KXValue copy;
    KXValue_SetUndefined(&copy);
    CopyWithEmptyOwner(&copy, value);
    // The words of the local go into the table together with its reference; freeing the local here
    // as well would release the content twice.
    table.values.push_back(copy);
}

void Constant_AddReal(const char* name, double value) {
    KXValue real;
    KXValue_SetReal(&real, value);
    Constant_Add(name, &real);
}

// The empty name fails on its first character, the terminator, so the loop never starts beyond the
// end. "x2" passes and "2x" does not.
bool Constant_IsValidName(const char* name) {
    if (name == nullptr || !IsLetterOrUnderscore(static_cast<unsigned char>(name[0]))) return false;
    for (const char* p = name + 1; *p != 0; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!IsLetterOrUnderscore(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

bool Constant_Declare(const char* name) {
    const std::string trimmed = String_TrimCopy(name).value_or(std::string());
    if (!Constant_IsValidName(trimmed.c_str())) {
        char message[1024];
        std::snprintf(message, sizeof message, "Constant name %s  is not valid.", trimmed.c_str());
        ShowErrorMessage(message);
        return false;
    }
    Constant_AddReal(trimmed.c_str(), 0.0);
    return true;
}

KXValue* Constant_FindValue(const char* name) {
    ConstantTable& table = ConstantsTable();
    // The test comes before the decrement, which keeps the unsigned index from wrapping: three
    // entries are visited as 2, 1, 0, and an empty table not at all.
    for (size_t i = table.names.size(); i-- > 0;) {
        if (strcasecmp(table.names[i].c_str(), name) == 0) return &table.values[i];
    }
    return nullptr;
}

// An asset wins over a constant of the same name. The result is released once at the top; after
// that it holds only a real until a constant is copied in, so the later overwrites lose nothing.
bool Constant_ResolveName(const char* name, KXValue* result) {
    KXValue_Release(result);
    KXValue_SetReal(result, -1.0);
    int index = -1;
    if (g_assetFinder != nullptr && g_assetFinder(name, &index)) {
        KXValue_SetReal(result, index);
        return true;
    }
    const ConstantTable& table = ConstantsTable();
    for (size_t i = table.names.size(); i-- > 0;) {
        if (table.names[i] == name) {
            KXValue_SetUndefined(result);
            CopyWithEmptyOwner(result, &table.values[i]);
            return true;
        }
    }
    return false;
}

bool Code_Constant_Prepare(const std::vector<std::string>& names) {
    // The options chunk also carries two option entries among its constants.
    for (const std::string& name : names) {
        if (name == "@@SleepMargin" || name == "@@DrawColour") continue;
        // Names declared before the rejected one stay in the table.
        if (!Constant_Declare(name.c_str())) return false;
    }
    return true;
}

// Expects an empty table: Constant_ApplyGameHeader takes the first g_builtFor.count entries for
// the built-in ones, so anything added earlier would be mistaken for them.
void Constant_InitBuiltins() {
    const bool version2 = VM_GameIsVersion2();
    const bool sandboxed = Builtins_IsSandboxed();
    const size_t before = ConstantsTable().names.size();
    for (size_t i = 0; i < kBuiltinConstantCount; ++i) {
        const BuiltinConstantEntry& entry = kBuiltinConstants[i];
        if (IsWanted(entry.condition, version2, sandboxed)) Constant_AddReal(entry.name, entry.value);
    }
    if (g_serviceRegistration != nullptr) g_serviceRegistration();
    // Counted as a difference because the service hook adds entries of its own, which are rebuilt
    // along with the list.
    g_builtFor = BuiltFor{version2, sandboxed, ConstantsTable().names.size() - before};
}

// A rebuild can shift the index of each later entry: with 5 built-in entries and 2 later ones, a
// new list of 7 moves those from 5 and 6 to 7 and 8. Pointers obtained earlier from the table are
// no longer valid afterwards.
void Constant_ApplyGameHeader() {
    ConstantTable& table = ConstantsTable();
    const bool version2 = VM_GameIsVersion2();
    const bool sandboxed = Builtins_IsSandboxed();
    if (version2 == g_builtFor.version2 && sandboxed == g_builtFor.sandboxed) return;
    const size_t builtins = std::min(g_builtFor.count, table.names.size());
    // Entries added after the built-in ones move aside and come back behind
    // the new built-in entries, in their order.
    std::vector<std::string> laterNames(table.names.begin() + static_cast<std::ptrdiff_t>(builtins), table.names.end());
    std::vector<KXValue> laterValues(table.values.begin() + static_cast<std::ptrdiff_t>(builtins), table.values.end());
    // Only the built-in values are freed. The later ones were copied word for word into
    // laterValues, which now stands for their references until they return to the table.
    for (size_t i = 0; i < builtins; ++i) KXValue_Free(&table.values[i]);
    table.names.clear();
    table.values.clear();
    Constant_InitBuiltins();
    for (size_t i = 0; i < laterNames.size(); ++i) {
        table.names.push_back(std::move(laterNames[i]));
        table.values.push_back(laterValues[i]);  // the table keeps the moved value's content
    }
}

void Constant_FreeAll() {
    ConstantTable& table = ConstantsTable();
    for (KXValue& value : table.values) KXValue_Free(&value);
    table.names.clear();
    table.values.clear();
    // Without this reset, a stale count would make a later Constant_ApplyGameHeader discard
    // entries that are not built-in.
    g_builtFor = BuiltFor{};
}

int Constant_Count() { return static_cast<int>(ConstantsTable().names.size()); }

const char* Constant_GetName(int i) {
    const ConstantTable& table = ConstantsTable();
    if (i < 0 || static_cast<size_t>(i) >= table.names.size()) return nullptr;
    return table.names[static_cast<size_t>(i)].c_str();
}

// The pointer lasts only until the table next changes, as an append may move the whole list.
const KXValue* Constant_GetValue(int i) {
    const ConstantTable& table = ConstantsTable();
    if (i < 0 || static_cast<size_t>(i) >= table.values.size()) return nullptr;
    return &table.values[static_cast<size_t>(i)];
}

void Constant_SetAssetFinder(ConstantAssetFinder finder) { g_assetFinder = finder; }

void Constant_SetServiceRegistration(void (*registration)()) { g_serviceRegistration = registration; }
