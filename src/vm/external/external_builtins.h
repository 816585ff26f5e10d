// The external_* built-ins of the miscellaneous family, in their fixed
// order (external_define, external_call, external_free, then the numbered
// define and call pairs 0 to 8).
#pragma once

#include <span>

#include "vm/builtin_registry.h"

std::span<const BuiltinTableEntry> ExternalFunctions_Table();
