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

// Which script objects of an object-model game carry a built-in variable as
// an accessor property: the built-ins object behind the global scope, or
// every instance. By group means as the variable was registered: the
// instance group on instances, the global and service groups on the
// built-ins object. The other two settle the few that sit in the other
// group's place.
enum class BuiltinVariableHolder : uint8_t { kByGroup, kGlobalObject, kInstances };

struct BuiltinVariable {
    char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;  // null: read-only
    bool canSet;
    // The instance field the run loop may read and write in place of the
    // getter and setter (builtin_direct.h); null for most variables.
    const BuiltinDirectAccess* direct;
    BuiltinVariableHolder holder;
};

inline constexpr int kBuiltinVariableCapacity = 500;

// Creates the name hash and registers the instance built-ins, then the
// global ones (families register through the hooks below).
void BuiltinVariable_Init();
void BuiltinVariable_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter,
                         BuiltinVariableHolder holder = BuiltinVariableHolder::kByGroup);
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

// True when the variable registered under name belongs to the global
// object (the built-ins object holds its accessor) rather than to each
// instance; false for names not registered. Exact, case-sensitive names.
bool BuiltinVariable_IsGlobal(const char* name);

// Registration hooks run by BuiltinVariable_Init in order: instance group,
// then (after FirstGlobalIndex is set) global group, then the platform
// service variables. Each family installs its function before start-up.
using BuiltinVariableRegistrar = void (*)();
void BuiltinVariable_SetRegistrars(BuiltinVariableRegistrar instanceGroup, BuiltinVariableRegistrar globalGroup,
                                   BuiltinVariableRegistrar serviceGroup);
