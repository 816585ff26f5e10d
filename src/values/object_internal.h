// Internals of script objects shared by the files of this folder only.
#pragma once

#include <cstdint>
#include <vector>

#include "values/value.h"
#include "values/variable_hash.h"

// Global-declaration bytes of the variable tables (saved with the globals).
std::vector<uint8_t>& Variable_GlobalFlagBytes();
