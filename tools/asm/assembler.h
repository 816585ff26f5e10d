// The game assembler's entry points: a game source in, data files out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace dasm {

struct AssembledGame {
    std::vector<uint8_t> data;          // the game data file ("FORM" container)
    std::vector<uint8_t> debug;         // the debug-symbols file, written beside it
    std::vector<std::string> includes;  // the files the source included
};

// Assembles source text. fileName names the source in error positions and
// baseDir is where files the source names (images, sounds) are looked up.
// Throws AsmError ("file:line: message") on the first fault.
AssembledGame AssembleSource(const std::string& text, const std::string& fileName, const std::string& baseDir = ".");

// Reads and assembles a source file; throws AsmError (line 0 for I/O faults).
AssembledGame AssembleFile(const std::string& path);

// The debug-symbols path beside a data file: its extension replaced by
// ".kxdebug", as the engine looks for it.
std::string DebugSymbolsPath(const std::string& dataPath);

}  // namespace dasm
