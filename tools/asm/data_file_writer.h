// Lays a parsed game out as a data file: the "FORM" container with every
// chunk the loader reads, in an order that satisfies the loader's
// constraints (header first, OPTN before the audio chunks, TPAG before TXTR).
#pragma once

#include <cstdint>
#include <vector>

#include "model.h"

namespace dasm {

struct DataFiles {
    std::vector<uint8_t> game;   // the data file
    std::vector<uint8_t> debug;  // the debug-symbols file (line tables, source)
};

// Throws AsmError when a reference cannot be laid out.
DataFiles WriteDataFiles(Game& game);

}  // namespace dasm
