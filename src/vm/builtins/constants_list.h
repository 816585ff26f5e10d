// The list of built-in constants (names and real values) that
// Constant_InitBuiltins adds to the constant table.
#pragma once

#include <cstddef>
#include <cstdint>

enum class BuiltinConstantCondition : uint8_t {
    Always,
    Version2Only,  // added only when the game's version-2 flag is already set
    NotVersion2,   // added only while that flag is clear
    NotSandbox,    // added only when external library calls are allowed
};

struct BuiltinConstantEntry {
    const char* name;
    double value;
    BuiltinConstantCondition condition;
};

extern const BuiltinConstantEntry kBuiltinConstants[];
extern const size_t kBuiltinConstantCount;
