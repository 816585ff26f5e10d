// Reads a game source into the model. See tools/README.md for the format.
#pragma once

#include <string>

#include "model.h"

namespace dasm {

// Parses the text of one source file. fileName is used in error positions;
// files the source names (images) are found relative to baseDir.
// Throws AsmError for the first fault found.
Game ParseSource(const std::string& text, const std::string& fileName, const std::string& baseDir);

}  // namespace dasm
