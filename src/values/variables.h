// Variable names and ids, and variable storage by target.
//
// Ids: 0..9999 built-in variables (index into the built-in variable table);
// 100000 and up user variables, slot number = id - 100000. Scopes: -1
// instance, -5 global, -6 lookup only, -7 local, -9/-11/-12 other forms.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "values/value.h"

class KXObjectBase;
class CInstance;
class CObject;

inline constexpr int32_t VARIABLE_USER_BASE = 100000;
inline constexpr int32_t VARIABLE_BUILTIN_LIMIT = 10000;
// In object-model games slots 0 and 1 are the internal slots of script
// objects: slot 0 holds a function's prototype object, slot 1 an Array's or
// Arguments object's element store. Both are properties like any other,
// found through the same name lookup: the instance-name tables give slot 0
// the name "prototype" (so F.prototype reads and writes what new F()
// inherits) and slot 1 a name no script identifier can spell. The data
// file numbers its variables as it likes (id = 100000 + its VARI index);
// names added at run time go above these two.
inline constexpr int32_t VARIABLE_PROTOTYPE_SLOT = 0;
inline constexpr int32_t VARIABLE_ELEMENTS_SLOT = 1;
inline constexpr const char* VARIABLE_PROTOTYPE_NAME = "prototype";
inline constexpr const char* VARIABLE_ELEMENTS_NAME = "[[Elements]]";

enum : int32_t {
    VARIABLE_SCOPE_INSTANCE = -1,
    VARIABLE_SCOPE_GLOBAL = -5,
    VARIABLE_SCOPE_LOOKUP = -6,
    VARIABLE_SCOPE_LOCAL = -7,
};

// --- names and ids -------------------------------------------------------------
int32_t Variable_FindOrAddId(const char* name);
int32_t VariableNames_FindOrAdd(const char* name);
int32_t VariableNames_Find(const char* name);
int32_t Variable_Register(const char* name, int32_t scope, int32_t index);
int32_t Variable_FindGlobal(const char* name);
int32_t Variable_FindInstance(const char* name);
// Variable_FindInstance of a counted string's text, remembering a found
// slot in the record so that later lookups with the same record skip the
// name hash. Names only leave the tables when they are rebuilt, which
// starts a new epoch and so forgets every remembered slot.
int32_t Variable_FindInstanceKeySlow(RefCountedString* key);
extern uint32_t g_VariableNameEpoch;
inline int32_t Variable_FindInstanceKey(RefCountedString* key) {
    if (key->m_keyEpoch == g_VariableNameEpoch) return key->m_keySlot;
    return Variable_FindInstanceKeySlow(key);
}
int32_t Variable_Find(const KXObjectBase* object, const char* name);
int32_t Variable_FindOrAdd(const KXObjectBase* object, const char* name);
// Variable_FindOrAdd(nullptr, name) of the index names "0" to "count - 1",
// in that order, for those not registered yet. A text's methods ask it at
// every call, nearly always for names registered long since: that answer
// is read here without a call.
void Variable_AddIndexNamesFrom(int32_t count);
// Every index name below it is registered.
extern int32_t g_VariableIndexNamesAdded;
inline void Variable_AddIndexNames(int32_t count) {
    if (count > g_VariableIndexNamesAdded) Variable_AddIndexNamesFrom(count);
}
// hint: 0 global, 1 instance, 2 local, 3 any. Returns an id or -1.
int32_t Variable_FindByScope(const char* name, int32_t hint);
const char* Variable_GetName(const char* codeName, int32_t scope, int32_t id);
const char* Variable_GetNameByScope(const char* codeName, int32_t scope, int32_t id);

void Variable_InitTables(int32_t globalCount, int32_t instanceCount);
// Builds the local-name table from the FUNC block at data[offset]. Name
// fields are offsets into data. Returns false (table left empty) when the
// block or a name runs outside data.
bool Variable_LoadLocalNames(const uint8_t* data, size_t dataSize, size_t offset);
void Variable_InitGlobalFlags();
void Variable_FreeGlobalFlags();
uint8_t Variable_IsGlobalVar(int32_t id);
void Variable_MarkGlobal(int32_t id);
int32_t Variable_InstanceNameCount();
// Empties every name table (game end, tests).
void Variable_ResetNames();

// Variable counts of the game (VARI chunk), set by Variable_InitTables: the
// global object has the first as slot count, instances and plain objects the second.
extern int32_t g_GameGlobalVarCount;
extern int32_t g_GameInstanceVarCount;
// Shared name list of data files before bytecode version 15.
extern bool g_IsBytecode15;
// Name of the code being run (for local lookups of the debugger), null when none.
extern const char* g_pRunningCodeName;

// --- storage by target -------------------------------------------------------------
bool Variable_GetOnTarget(int32_t target, int32_t id, int32_t index, KXValue* result);
bool Variable_GetOnInstance(CInstance* instance, int32_t id, int32_t index, KXValue* result);
bool Variable_GetOnInstanceId(int32_t instanceId, int32_t id, int32_t index, KXValue* result);
bool Variable_GetOnObject(int32_t objectIndex, int32_t id, int32_t index, KXValue* result);
bool Variable_GetGlobal(int32_t id, int32_t index, KXValue* result);
bool Variable_GetInScope(int32_t id, int32_t index, KXValue* result);

bool Variable_SetOnTarget(int32_t target, int32_t id, int32_t index, const KXValue* value);
bool Variable_SetOnInstance(CInstance* instance, int32_t id, int32_t index, const KXValue* value);
void Variable_SetGlobal(int32_t id, int32_t index, const KXValue* value);
void Variable_SetInScope(int32_t id, int32_t index, const KXValue* value);
bool Variable_DeleteInScope(int32_t id, int32_t index);

class ValueWriter;
class ValueReader;
void Variable_SaveGlobals(ValueWriter& buffer);
// False (globals left as they were) when the data is malformed or truncated.
bool Variable_LoadGlobals(ValueReader& buffer);
// The two halves of Variable_LoadGlobals, for a game load that checks the
// whole save before it changes anything: the read stages the values (the
// running game unchanged), the apply moves them into the globals.
struct SavedGlobals {
    SavedGlobals() = default;
    ~SavedGlobals();
    SavedGlobals(const SavedGlobals&) = delete;
    SavedGlobals& operator=(const SavedGlobals&) = delete;
    std::vector<KXValue> values;  // owned until applied
    std::vector<uint8_t> declarationFlags;
};
bool Variable_ReadSavedGlobals(ValueReader& buffer, SavedGlobals& out);
void Variable_ApplySavedGlobals(SavedGlobals& saved);

// The object record of an index (the resources' object table), null when none.
CObject* Object_Data(int objectIndex);
const char* Object_GetNameForTarget(int32_t target);

// The global object (global variables) and the start of the scope chain;
// made at game load.
extern KXObjectBase* g_pGlobal;
extern KXObjectBase* g_pGlobalScope;
// Makes the global object of the game being loaded, freeing the previous
// game's: slotCount slots (at least 0) that read as unset until a global is
// assigned, in the oldest collector generation, without a parent scope. It
// also becomes the start of the scope chain. Null when it cannot be made.
KXObjectBase* Variable_CreateGlobalObject(int32_t slotCount);
