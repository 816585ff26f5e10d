// Built-in variable table.
//
// Built-in variables (x, room_speed, argument0...) are served by a native
// getter and, when writable, a setter. Variable ids below 10000 index this
// table. It is filled once at start-up and only read afterwards.
#pragma once

#include <cstdint>

struct KXValue;
class CInstance;
struct BuiltinDirectAccess;

// getter(self, array index or INT_MIN, result): writes the value (setting its
// kind) and returns true. setter(self, index, value): false when refused.
// Global built-ins ignore self (push.b passes null).
using BuiltinVariableGetter = bool (*)(CInstance* self, int32_t index, KXValue* result);
using BuiltinVariableSetter = bool (*)(CInstance* self, int32_t index, KXValue* value);

struct BuiltinVariable {
    char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;  // null: read-only
    bool canSet;
    // The instance field the run loop may read and write in place of the
    // getter and setter (builtin_direct.h); null for most variables.
    const BuiltinDirectAccess* direct;
};

inline constexpr int kBuiltinVariableCapacity = 500;

// Creates the name hash and registers the instance built-ins, then the
// global ones (families register through the hooks below).
void BuiltinVariable_Init();
void BuiltinVariable_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter);
int32_t BuiltinVariable_Find(const char* name);
const char* BuiltinVariable_GetName(int32_t index);
void BuiltinVariable_Free();

int32_t BuiltinVariable_Count();
// Entry of index; null when out of range.
const BuiltinVariable* BuiltinVariable_Get(int32_t index);
// Getter / setter of an id; null outside the table (setter null: read-only).
BuiltinVariableGetter BuiltinVariable_Getter(int32_t id);
BuiltinVariableSetter BuiltinVariable_Setter(int32_t id);
// Marks variable id as a field the run loop may use directly (see
// builtin_direct.h); nothing for an id outside the table.
void BuiltinVariable_SetDirect(int32_t id, const BuiltinDirectAccess* access);

// Id of the first global built-in (= number of instance built-ins).
extern int32_t BuiltinVariable_FirstGlobalIndex;

// Registration hooks run by BuiltinVariable_Init in order: instance group,
// then (after FirstGlobalIndex is set) global group, then the platform
// service variables. Each family installs its function before start-up.
using BuiltinVariableRegistrar = void (*)();
void BuiltinVariable_SetRegistrars(BuiltinVariableRegistrar instanceGroup, BuiltinVariableRegistrar globalGroup,
                                   BuiltinVariableRegistrar serviceGroup);
