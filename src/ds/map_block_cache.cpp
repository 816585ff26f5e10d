/*
 * Keeps freed blocks on one mutex-guarded stack shared by all threads; Take pops the last one
 * given back, and operator new and delete run outside the lock.
 */
#include "ds/map_block_cache.h"

#include <array>
#include <mutex>
#include <new>

namespace map_block_cache {
namespace {

struct Kept {
    std::mutex mutex;
    std::array<void*, kKeptBlocks> blocks{};
    size_t count = 0;
    size_t bytes = 0;  // the size of the kept blocks
};

Kept& TheKept() {
    static auto* kept = new Kept;  // outlives every static destructor
    return *kept;
}

}  // namespace

void* Take(size_t bytes) {
    Kept& kept = TheKept();
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        if (kept.count > 0 && kept.bytes == bytes) return kept.blocks[--kept.count];
    }
    return ::operator new(bytes);
}

void GiveBack(void* block, size_t bytes) {
    Kept& kept = TheKept();
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        // An empty stack adopts the size of the incoming block; until Take empties it again,
        // blocks of another size are freed.
        if (kept.count == 0) kept.bytes = bytes;
        if (kept.count < kKeptBlocks && kept.bytes == bytes) {
            kept.blocks[kept.count++] = block;
            return;
        }
    }
    ::operator delete(block);
}

}  // namespace map_block_cache
