// Internals of script objects shared by the files of this folder only.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "values/value.h"

// Variable hash of an object: slot number -> pooled value cell.
struct VariableHash {
  std::unordered_map<int32_t, KXValue*> cells;
};

#include <vector>
// Global-declaration bytes of the variable tables (saved with the globals).
std::vector<uint8_t>& Variable_GlobalFlagBytes();
