// Variable names and ids: the shared name list of older data files, the
// global and instance name lists, the instance-name hash, the per-code local
// names and the global-declaration bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "values/host_calls.h"
#include "values/local_name_table.h"
#include "values/object_base.h"
#include "values/object_internal.h"
#include "values/variables.h"

int32_t g_GameGlobalVarCount = 0;
int32_t g_GameInstanceVarCount = 0;
bool g_IsBytecode15 = true;
const char* g_pRunningCodeName = nullptr;
// Advanced whenever a name's instance slot may change or vanish; counted
// strings remember slots found in one epoch only. Starts above 0, the
// epoch of a record that remembers nothing.
uint32_t g_VariableNameEpoch = 1;
// Every index name below it is registered (Variable_AddIndexNames): the
// instance name hash's own record, read inline by the text methods.
int32_t g_VariableIndexNamesAdded = 0;

namespace {

constexpr const char* kUnknown = "<unknown variable>";
constexpr int32_t kNameListStep = 8;

// A decimal index name ("0", "17": digits without a leading zero, at most
// nine) and its number.
bool DecimalName(const char* name, uint32_t* number) {
    if (name[0] < '0' || name[0] > '9' || (name[0] == '0' && name[1] != '\0')) return false;
    uint32_t n = 0;
    int digits = 0;
    for (; name[digits] >= '0' && name[digits] <= '9'; ++digits) {
        if (digits == 9) return false;
        n = n * 10 + static_cast<uint32_t>(name[digits] - '0');
    }
    if (name[digits] != '\0') return false;
    *number = n;
    return true;
}

// A name list entry of a decimal index name may hold the number instead of
// a copy of its text (tagged in the low bit, which no heap block has): the
// text is made when something asks for the name. A String object of a long
// text registers one index name per unit, and most are never shown.
bool IsIndexTag(const char* entry) { return (reinterpret_cast<std::uintptr_t>(entry) & 1u) != 0; }
char* IndexTag(uint32_t number) { return reinterpret_cast<char*>((std::uintptr_t{number} << 1) | 1u); }
uint32_t IndexTagNumber(const char* entry) {
    return static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(entry) >> 1);
}
void FreeName(char* entry) {
    if (entry && !IsIndexTag(entry)) MemFree(entry);
}
// The text of an index name into buffer (at least 16 bytes).
const char* IndexText(uint32_t number, char* buffer) {
    std::snprintf(buffer, 16, "%u", number);
    return buffer;
}

// A growable array of owned names indexed by slot number; empty entries are null.
struct NameList {
    std::vector<char*> entries;  // size() is the capacity
    int32_t count = 0;
    // Every entry below it holds a name, so adding need not rescan the
    // filled start of a long list (a long text made into a String object
    // adds one name per character).
    int32_t firstFree = 0;

    NameList() : entries(8, nullptr) {}
    int32_t Capacity() const { return static_cast<int32_t>(entries.size()); }
    void Clear() {
        for (char*& e : entries) {
            FreeName(e);
            e = nullptr;
        }
        count = 0;
        firstFree = 0;
    }
    void Resize(int32_t n) {
        if (n <= 0) {
            Clear();
            entries.clear();
            return;
        }
        for (size_t i = static_cast<size_t>(n); i < entries.size(); ++i) FreeName(entries[i]);
        entries.resize(static_cast<size_t>(n), nullptr);
        if (count > n) count = n;
        if (firstFree > n) firstFree = n;
    }
    void Set(int32_t index, const char* name) { Place(index, String_Duplicate(name)); }
    int32_t Find(const char* name) const {
        char text[16];
        for (int32_t i = 0; i < count; ++i) {
            const char* e = entries[static_cast<size_t>(i)];
            if (e && IsIndexTag(e)) e = IndexText(IndexTagNumber(e), text);
            if (e && std::strcmp(e, name) == 0) return i;
        }
        return -1;
    }
    // First empty entry, or a new one at the end (the list grows by its step).
    int32_t Add(const char* name) { return AddEntry(String_Duplicate(name)); }
    // Add of the decimal index name of a number, its text made when asked for.
    int32_t AddIndexName(uint32_t number) { return AddEntry(IndexTag(number)); }
    // Adds of the index names of the numbers from first to first + n - 1 in
    // one go, where no entry before the end is empty (each add would go to
    // the end, the list growing by its step as they would grow it): gives
    // the first one's slot, the others following it; -1 when an entry
    // before the end is empty (then each goes through AddIndexName). A
    // String object of a long text adds a name per unit.
    int32_t AppendIndexNames(uint32_t first, int32_t n) {
        if (n <= 0 || firstFree < count) return -1;
        const int64_t need = int64_t{count} + n;
        if (need > Capacity()) {
            const int64_t steps = (need - Capacity() + kNameListStep - 1) / kNameListStep;
            entries.resize(entries.size() + static_cast<size_t>(steps * kNameListStep), nullptr);
        }
        const int32_t start = count;
        char** const at = entries.data() + start;
        for (int32_t i = 0; i < n; ++i) at[i] = IndexTag(first + static_cast<uint32_t>(i));
        count += n;
        firstFree = count;
        return start;
    }
    const char* Get(int32_t index) {
        if (index < 0 || index >= count) return nullptr;
        char*& e = entries[static_cast<size_t>(index)];
        if (e && IsIndexTag(e)) {
            char text[16];
            e = String_Duplicate(IndexText(IndexTagNumber(e), text));
        }
        return e;
    }

  private:
    void Place(int32_t index, char* entry) {
        FreeName(entries[static_cast<size_t>(index)]);
        entries[static_cast<size_t>(index)] = entry;
        if (count < index + 1) count = index + 1;
        // Setting no name empties the entry: adding fills it again first.
        if (!entry && index < firstFree) firstFree = index;
    }
    int32_t AddEntry(char* entry) {
        int32_t index = count;
        for (int32_t i = firstFree; i < count; ++i)
            if (!entries[static_cast<size_t>(i)]) {
                index = i;
                break;
            }
        if (index >= Capacity()) entries.resize(entries.size() + kNameListStep, nullptr);
        Place(index, entry);
        firstFree = index + 1;
        return index;
    }
};

// Instance-name hash: name -> slot number, compared by hash and text. The
// map keeps its key pointers, so the names are owned copies kept here.
// Decimal index names from 0 up to the end of a dense table live in that
// table instead (slot per number, -1 for a name not registered): arrays'
// elements and String objects' units are named by them, a million for one
// long text, and a table entry costs four bytes and no hashing.
struct InstanceNameHash {
    CHashMapStr<int32_t> map{128};
    std::vector<char*> keys;
    std::vector<int32_t> decimal;
    // Decimal index names held in the map (registered beyond the table's
    // end); the table takes them over as it grows.
    int32_t decimalInMap = 0;

    void Insert(const char* name, int32_t slot) {
        uint32_t n = 0;
        const bool isDecimal = DecimalName(name, &n);
        if (isDecimal && n <= decimal.size()) {
            if (n == decimal.size()) GrowDecimal(n + 1);
            decimal[n] = slot;
            return;
        }
        if (int32_t* value = map.Find(name)) {
            *value = slot;
            return;
        }
        char* key = String_Duplicate(name);
        if (!key) return;
        if (!map.Insert(key, slot)) {
            MemFree(key);
            return;
        }
        keys.push_back(key);
        if (isDecimal) ++decimalInMap;
    }
    int32_t Find(const char* name) const {
        uint32_t n = 0;
        if (DecimalName(name, &n) && n < decimal.size()) return decimal[n];
        int slot = HashMap_FindSlotStr(map, name);
        return slot < 0 ? -1 : map.Slots()[slot].value;
    }
    // The table covers the numbers below `end`; names the map held for the
    // new numbers move over.
    void GrowDecimal(uint32_t end) {
        const size_t old = decimal.size();
        if (end <= old) return;
        decimal.resize(end, -1);
        for (size_t n = old; decimalInMap > 0 && n < end; ++n) {
            char text[16];
            IndexText(static_cast<uint32_t>(n), text);
            const int slot = HashMap_FindSlotStr(map, text);
            if (slot < 0) continue;
            decimal[n] = map.Slots()[slot].value;
            map.Remove(text);
            --decimalInMap;
        }
    }
    // The name of a slot number, searching the entries from the last one back.
    const char* NameOf(int32_t slot) {
        for (int n = map.Count() - 1; n >= 0; --n) {
            const char* key = nullptr;
            auto* entry = HashMap_GetNthEntry(map, n, &key);
            if (entry && entry->value == slot) return key;
        }
        for (size_t n = decimal.size(); n-- > 0;)
            if (decimal[n] == slot) {
                char text[16];
                keys.push_back(String_Duplicate(IndexText(static_cast<uint32_t>(n), text)));
                return keys.back();
            }
        return nullptr;
    }
    void Clear() {
        map.Init(128);
        for (char* k : keys) MemFree(k);
        keys.clear();
        decimal.clear();
        decimal.shrink_to_fit();
        decimalInMap = 0;
        g_VariableIndexNamesAdded = 0;
    }
};

struct LocalNames {
    std::string codeName;
    bool hasCodeName = false;
    std::vector<std::string> names;
};

struct Tables {
    std::vector<char*> shared;
    NameList globals;
    NameList instances;
    InstanceNameHash instanceHash;
    std::vector<LocalNames> locals;
    std::vector<uint8_t> globalFlags;
};
// Never destroyed: the names stay reachable (and valid for code that still
// runs) until the process ends.
Tables& NameTables() {
    static Tables* t = new Tables;
    return *t;
}

// The tables are rebuilt, or a name is registered at a given slot.
// A name's slot may change with it: answers the run loop keeps by slot and
// prototype epoch (a put site's, see vmobj::KeyAdd) are forgotten too.
void NewNameEpoch() {
    if (++g_VariableNameEpoch == 0) g_VariableNameEpoch = 1;
    ++g_PrototypeEpoch;
}

// The built-in table looks names up by hash alone; a hit only counts when
// the registered name is the same text.
int32_t FindBuiltin(const char* name) {
    int32_t id = Host_BuiltinVariableFind(name);
    if (id < 0) return -1;
    const char* registered = Host_BuiltinVariableName(id);
    return (registered && std::strcmp(registered, name) == 0) ? id : -1;
}

const LocalNames* FindLocals(const char* codeName) {
    if (!codeName) return nullptr;
    for (const LocalNames& l : NameTables().locals)
        if (l.hasCodeName && l.codeName == codeName) return &l;
    return nullptr;
}

bool ReadU32(const uint8_t* data, size_t size, size_t pos, uint32_t* v) {
    if (pos > size || size - pos < 4) return false;
    std::memcpy(v, data + pos, 4);
    return true;
}

bool ReadName(const uint8_t* data, size_t size, uint32_t offset, std::string* name) {
    if (offset >= size) return false;
    const void* nul = std::memchr(data + offset, 0, size - offset);
    if (!nul) return false;
    name->assign(reinterpret_cast<const char*>(data + offset), static_cast<const uint8_t*>(nul) - (data + offset));
    return true;
}

}  // namespace

int32_t VariableNames_Find(const char* name) {
    auto& shared = NameTables().shared;
    for (size_t i = 0; i < shared.size(); ++i)
        if (std::strcmp(shared[i], name) == 0) return VARIABLE_USER_BASE + static_cast<int32_t>(i);
    return -1;
}

int32_t VariableNames_FindOrAdd(const char* name) {
    int32_t id = VariableNames_Find(name);
    if (id >= 0) return id;
    NameTables().shared.push_back(String_Duplicate(name));
    return VARIABLE_USER_BASE + static_cast<int32_t>(NameTables().shared.size() - 1);
}

int32_t Variable_FindOrAddId(const char* name) {
    int32_t id = FindBuiltin(name);
    return id >= 0 ? id : VariableNames_FindOrAdd(name);
}

int32_t Variable_Register(const char* name, int32_t scope, int32_t index) {
    Tables& t = NameTables();
    switch (scope) {
        case VARIABLE_SCOPE_LOOKUP: {
            int32_t g = t.globals.Find(name);
            if (g >= 0) return VARIABLE_USER_BASE + g;
            int32_t i = t.instanceHash.Find(name);
            if (i >= 0) return VARIABLE_USER_BASE + i;
            return FindBuiltin(name);
        }
        case VARIABLE_SCOPE_GLOBAL:
            if (index >= 0 && index < t.globals.Capacity()) t.globals.Set(index, name);
            return VARIABLE_USER_BASE + index;
        case VARIABLE_SCOPE_INSTANCE:
            if (index >= 0 && index < t.instances.Capacity()) t.instances.Set(index, name);
            t.instanceHash.Insert(name, index);
            NewNameEpoch();
            return VARIABLE_USER_BASE + index;
        default:
            return VARIABLE_USER_BASE + index;
    }
}

int32_t Variable_FindGlobal(const char* name) { return NameTables().globals.Find(name); }
int32_t Variable_FindInstance(const char* name) { return NameTables().instanceHash.Find(name); }

int32_t Variable_FindInstanceKeySlow(RefCountedString* key) {
    const int32_t slot = NameTables().instanceHash.Find(key->m_Thing ? key->m_Thing : "");
    if (slot >= 0) {
        key->m_keySlot = slot;
        key->m_keyEpoch = g_VariableNameEpoch;
    }
    return slot;
}

int32_t Variable_Find(const KXObjectBase* object, const char* name) {
    if (!name) return -1;
    if (object && object == g_pGlobal && !g_IsObjectModel) return Variable_FindGlobal(name);
    return Variable_FindInstance(name);
}

int32_t Variable_FindOrAdd(const KXObjectBase* object, const char* name) {
    if (!name) return -1;
    Tables& t = NameTables();
    if (object && object == g_pGlobal && !g_IsObjectModel) {
        int32_t slot = t.globals.Find(name);
        return slot >= 0 ? slot : t.globals.Add(name);
    }
    int32_t slot = t.instanceHash.Find(name);
    if (slot >= 0) return slot;
    slot = t.instances.Add(name);
    t.instanceHash.Insert(name, slot);
    return slot;
}

void Variable_AddIndexNamesFrom(int32_t count) {
    Tables& t = NameTables();
    InstanceNameHash& hash = t.instanceHash;
    if (count <= g_VariableIndexNamesAdded) return;
    hash.GrowDecimal(static_cast<uint32_t>(count));
    // The common case: none of the names is registered yet, and they take
    // the slots at the list's end in one go.
    int32_t from = g_VariableIndexNamesAdded;
    int32_t* const decimal = hash.decimal.data();
    if (std::all_of(decimal + from, decimal + count, [](int32_t slot) { return slot < 0; })) {
        const int32_t slot = t.instances.AppendIndexNames(static_cast<uint32_t>(from), count - from);
        if (slot >= 0) {
            for (int32_t n = from; n < count; ++n) decimal[n] = slot + (n - from);
            from = count;
        }
    }
    for (int32_t n = from; n < count; ++n) {
        int32_t& slot = hash.decimal[static_cast<size_t>(n)];
        if (slot < 0) slot = t.instances.AddIndexName(static_cast<uint32_t>(n));
    }
    g_VariableIndexNamesAdded = count;
}

int32_t Variable_FindByScope(const char* name, int32_t hint) {
    int32_t id = FindBuiltin(name);
    if (id >= 0) return id;
    if (hint == 1 || hint == 3) {
        int32_t slot = Variable_FindInstance(name);
        if (slot >= 0) return VARIABLE_USER_BASE + slot;
    }
    if (hint == 0 || hint == 3) {
        int32_t slot = Variable_FindGlobal(name);
        if (slot >= 0) return VARIABLE_USER_BASE + slot;
    }
    if ((hint == 2 || hint == 3) && g_pRunningCodeName) {
        if (const LocalNames* l = FindLocals(g_pRunningCodeName))
            for (size_t i = 0; i < l->names.size(); ++i)
                if (l->names[i] == name) return VARIABLE_USER_BASE + static_cast<int32_t>(i);
    }
    return -1;
}

const char* Variable_GetNameByScope(const char* codeName, int32_t scope, int32_t id) {
    Tables& t = NameTables();
    int32_t slot = id - VARIABLE_USER_BASE;
    if (!g_IsBytecode15) {
        return (slot >= 0 && static_cast<size_t>(slot) < t.shared.size()) ? t.shared[static_cast<size_t>(slot)]
                                                                          : kUnknown;
    }
    if (slot < 0) return kUnknown;
    if (scope == VARIABLE_SCOPE_GLOBAL) {
        const char* n = t.globals.Get(slot);
        return n ? n : kUnknown;
    }
    if (scope == VARIABLE_SCOPE_LOCAL || scope == -12) {
        const LocalNames* l = FindLocals(codeName);
        if (!l && g_IsObjectModel && codeName) {
            if (const char* script = Host_ScriptContainerName(codeName)) {
                std::string key = "pwl_Script_" + std::string(script);
                l = FindLocals(key.c_str());
            }
        }
        if (!l || static_cast<size_t>(slot) >= l->names.size()) return kUnknown;
        return l->names[static_cast<size_t>(slot)].c_str();
    }
    if (scope == VARIABLE_SCOPE_INSTANCE || scope == -9 || scope == -11 || scope > VARIABLE_USER_BASE) {
        if (const char* n = t.instances.Get(slot)) return n;
        const char* n = t.instanceHash.NameOf(slot);
        return n ? n : kUnknown;
    }
    return kUnknown;
}

const char* Variable_GetName(const char* codeName, int32_t scope, int32_t id) {
    if (id < VARIABLE_USER_BASE) return Host_BuiltinVariableName(id);
    return Variable_GetNameByScope(codeName, scope, id);
}

void Variable_InitTables(int32_t globalCount, int32_t instanceCount) {
    Tables& t = NameTables();
    t.globals.Clear();
    t.instances.Clear();
    if (globalCount < 0) globalCount = 0;
    if (instanceCount < 0) instanceCount = 0;
    t.globals.Resize(globalCount);
    // The internal slots are named even when the data file counts fewer
    // instance variables; its own records may name them again afterwards.
    t.instances.Resize(g_IsObjectModel ? std::max(instanceCount, VARIABLE_ELEMENTS_SLOT + 1) : instanceCount);
    t.instanceHash.Clear();
    NewNameEpoch();
    if (g_IsObjectModel) {
        t.instances.Set(VARIABLE_PROTOTYPE_SLOT, VARIABLE_PROTOTYPE_NAME);
        t.instanceHash.Insert(VARIABLE_PROTOTYPE_NAME, VARIABLE_PROTOTYPE_SLOT);
        t.instances.Set(VARIABLE_ELEMENTS_SLOT, VARIABLE_ELEMENTS_NAME);
        t.instanceHash.Insert(VARIABLE_ELEMENTS_NAME, VARIABLE_ELEMENTS_SLOT);
    }
    g_GameGlobalVarCount = globalCount;
    g_GameInstanceVarCount = instanceCount;
}

bool Variable_LoadLocalNames(const uint8_t* data, size_t dataSize, size_t offset) {
    std::vector<LocalNames> table;
    uint32_t entries;
    size_t pos = offset;
    if (!ReadU32(data, dataSize, pos, &entries)) return false;
    pos += 4;
    // Every entry takes at least its 8-byte header.
    if (entries > (dataSize - pos) / 8) return false;
    table.reserve(entries);
    for (uint32_t e = 0; e < entries; ++e) {
        uint32_t count, nameOffset;
        if (!ReadU32(data, dataSize, pos, &count) || !ReadU32(data, dataSize, pos + 4, &nameOffset)) return false;
        pos += 8;
        if (count > (dataSize - pos) / 8) return false;
        LocalNames l;
        if (nameOffset != 0) {
            if (!ReadName(data, dataSize, nameOffset, &l.codeName)) return false;
            l.hasCodeName = true;
        }
        l.names.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t localName;
            if (!ReadU32(data, dataSize, pos + 4, &localName)) return false;
            pos += 8;
            std::string name;
            if (localName != 0 && !ReadName(data, dataSize, localName, &name)) return false;
            l.names.push_back(std::move(name));
        }
        table.push_back(std::move(l));
    }
    NameTables().locals = std::move(table);
    return true;
}

int32_t Variable_LocalNameEntryCount() { return static_cast<int32_t>(NameTables().locals.size()); }

bool Variable_LocalNameEntry(int32_t i, const char** codeName, std::vector<const char*>* names) {
    if (i < 0 || static_cast<size_t>(i) >= NameTables().locals.size()) return false;
    const LocalNames& l = NameTables().locals[static_cast<size_t>(i)];
    *codeName = l.hasCodeName ? l.codeName.c_str() : nullptr;
    names->clear();
    for (const std::string& name : l.names) names->push_back(name.empty() ? nullptr : name.c_str());
    return true;
}

void Variable_InitGlobalFlags() { NameTables().globalFlags.assign(10000, 0); }

void Variable_FreeGlobalFlags() {
    NameTables().globalFlags.clear();
    NameTables().globalFlags.shrink_to_fit();
}

uint8_t Variable_IsGlobalVar(int32_t id) {
    int32_t slot = id - VARIABLE_USER_BASE;
    auto& flags = NameTables().globalFlags;
    return (slot >= 0 && static_cast<size_t>(slot) < flags.size()) ? flags[static_cast<size_t>(slot)] : 0;
}

void Variable_MarkGlobal(int32_t id) {
    int32_t slot = id - VARIABLE_USER_BASE;
    if (slot < 0) return;
    auto& flags = NameTables().globalFlags;
    while (static_cast<size_t>(slot) >= flags.size()) flags.resize(flags.size() + 1000, 0);
    flags[static_cast<size_t>(slot)] = 1;
}

std::vector<uint8_t>& Variable_GlobalFlagBytes() { return NameTables().globalFlags; }

int32_t Variable_InstanceNameCount() {
    const int32_t count = std::max(NameTables().instances.count, g_GameInstanceVarCount);
    // An older file's instance variables are named in the shared list (their
    // ids are 100000 + its index), which its VARI chunk gives no count for.
    if (!g_IsBytecode15) return std::max(count, static_cast<int32_t>(NameTables().shared.size()));
    return count;
}

void Variable_ResetNames() {
    Tables& t = NameTables();
    for (char* n : t.shared) MemFree(n);
    t.shared.clear();
    t.globals.Clear();
    t.globals.Resize(8);
    t.instances.Clear();
    t.instances.Resize(8);
    t.instanceHash.Clear();
    NewNameEpoch();
    t.locals.clear();
    Variable_FreeGlobalFlags();
    g_GameGlobalVarCount = 0;
    g_GameInstanceVarCount = 0;
}
