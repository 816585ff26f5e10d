#pragma once
// The largest node blocks of maps, kept when a map frees them for the next
// map that grows as large.
//
// A block of a map's largest size (several megabytes) handed back to the
// system comes back as fresh pages, which the system must clear on first
// touch: for a map of a million keys built, dropped and built again, that
// clearing cost as much as the look-ups. A few freed blocks are kept (at
// most kKeptBlocks) and handed out again as they are. Any thread may call
// these: maps are built on producer threads too.
#include <cstddef>

namespace map_block_cache {

constexpr size_t kKeptBlocks = 8;

// A block of `bytes`: a kept one of that size when there is one, else a new
// one. Its contents are undefined.
void* Take(size_t bytes);
// Keeps the block (of `bytes`), or frees it when kKeptBlocks are kept
// already or they are of another size.
void GiveBack(void* block, size_t bytes);

}  // namespace map_block_cache
