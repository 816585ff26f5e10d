#pragma once

#include <string_view>

namespace dasm {

// True for the names the engine registers as built-in variables.
bool IsBuiltinVariable(std::string_view name);

// True for the built-in variables of the global object (score, room, ...).
bool IsGlobalBuiltinVariable(std::string_view name);

}  // namespace dasm
