// Conventions shared by the built-in variable getters and setters
// (internal to this folder).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/math_core.h"

class CInstance;

#define VARIABLE_GETTER(name) \
    bool name([[maybe_unused]] CInstance* self, [[maybe_unused]] int32_t index, KXValue* result)
#define VARIABLE_SETTER(name) \
    bool name([[maybe_unused]] CInstance* self, [[maybe_unused]] int32_t index, [[maybe_unused]] KXValue* value)

// A row of a group's registration table. `holder` settles the few whose
// place is not their group's (see BuiltinVariableHolder).
struct VariableEntry {
    const char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;
    BuiltinVariableHolder holder = BuiltinVariableHolder::kByGroup;
};
// Registers a group's rows in table order.
template <size_t N>
void RegisterVariables(const VariableEntry (&rows)[N]) {
    for (const VariableEntry& entry : rows) BuiltinVariable_Add(entry.name, entry.getter, entry.setter, entry.holder);
}

// The incoming value taken as a real ("R").
inline double VarReal(KXValue* value) { return KXValue_Kind(value) == VALUE_REAL ? value->val : KXValue_ToReal(value); }

// R rounded to the nearest integer, halves to even; NaN, infinities and
// values outside int32 give 0.
inline int32_t VarRounded(KXValue* value) { return Math_RoundToInt32(VarReal(value)); }

// R narrowed to single precision, then rounded.
inline int32_t VarRoundedFloat(KXValue* value) {
    return Math_RoundToInt32(static_cast<double>(static_cast<float>(VarReal(value))));
}

// R truncated toward zero, kept inside int32 (NaN gives 0) so that no
// value a script writes can overflow the conversion.
inline int32_t VarTruncated(double r) {
    if (!(r == r)) return 0;
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

// The four truth tests of setters.
inline bool VarTest1(KXValue* value) { return VarRoundedFloat(value) != 0; }
inline bool VarTest2(KXValue* value) { return VarRounded(value) >= 1; }
inline bool VarTest3(KXValue* value) { return VarReal(value) > 0.5; }
inline bool VarTest4(KXValue* value) { return VarReal(value) >= 0.5; }

// Index of an array variable: negative (no index included) or past the end
// reads and writes element 0.
inline int VarSlot(int32_t index, int count) { return index < 0 || index >= count ? 0 : index; }

inline bool VarSetReal(KXValue* result, double value) {
    KXValue_SetReal(result, value);
    return true;
}

inline bool VarSetUndefined(KXValue* result) {
    KXValue_SetUndefined(result);
    return true;
}

inline void VarSetFlag(uint32_t& flags, uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
