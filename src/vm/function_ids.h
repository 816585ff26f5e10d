// Function ids of compiled calls:
//
//   0 .. kScriptFunctionBase-1   the built-in of that table index
//   kScriptFunctionBase + i      script i
//   kScriptExecuteId             "script_execute" (a script or function value)
//   kExtensionFunctionBase + e   extension function e; the call instruction
//                                sends ids above kExtensionFunctionBase to the
//                                extensions and kExtensionFunctionBase itself
//                                down the script path
#pragma once

#include <cstdint>

inline constexpr int32_t kScriptFunctionBase = 100000;
inline constexpr int32_t kScriptExecuteId = 499999;
inline constexpr int32_t kExtensionFunctionBase = 500000;
