// Layouts of object literals. A literal's properties land in its new
// object's variable hash where inserting its names, in argument order, into
// an empty hash puts them; that place depends on the names' slot numbers
// alone. A layout records it once per key list: the hash's slots with the
// keys in place and, for every name of the list, the slot that holds its
// value. A literal made again and again copies the slots and stores its
// values, with no probing, growth or moves.
#pragma once

#include <cstdint>
#include <vector>

#include "values/variable_hash.h"

struct LiteralLayout {
    std::vector<int32_t> keys;  // the names' slot numbers, in argument order
    std::vector<VariableHash::Slot> image;
    std::vector<uint32_t> cellOf;  // per name: the hash slot of its value
    int32_t count = 0;             // distinct names
    uint32_t layoutWord = 0;       // the hash's CHashMap::LayoutWord
};

// The layout of a key list of n slot numbers (n > 0); null when its hash
// could not be made (no memory). Good until the next call that builds a
// layout (LiteralLayout_Builds moves).
const LiteralLayout* LiteralLayout_For(const int32_t* keys, int n);
// How many layouts have been built: a layout kept from an earlier call is
// still good while this is unchanged (a build may take its cache entry).
uint32_t LiteralLayout_Builds();
