// The local-variable name table read back, entry by entry (the debugger's
// game structure names every code's locals).
#pragma once

#include <cstdint>
#include <vector>

int32_t Variable_LocalNameEntryCount();
// Entry i's code name (null when it has none) and its local names (null for
// a local without a name). False for i out of range.
bool Variable_LocalNameEntry(int32_t i, const char** codeName, std::vector<const char*>* names);
