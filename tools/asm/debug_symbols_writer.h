// The debug-symbols file written beside a data file (its extension replaced
// by ".kxdebug"): line tables and source text for the code entries.
#pragma once

#include <cstdint>
#include <vector>

#include "model.h"

namespace dasm {

std::vector<uint8_t> WriteDebugFile(const Game& g);

}  // namespace dasm
