#include "platform/pool_page_map.h"

#include <cstdlib>

namespace {

PoolMapLeaf* LeafOf(std::uintptr_t addr) {
    return g_poolMapRoot[addr >> (kPoolGranuleBits + kPoolMapLeafBits)].load(std::memory_order_relaxed);
}

}  // namespace

bool PoolPageMap_Insert(std::uintptr_t first, std::uintptr_t last) {
    if (first == 0 || last < first + kPoolGranuleBytes || (last >> kPoolMapAddressBits) != 0) return false;
    // Every second-level block the page needs is made before any entry is
    // written, so a failure leaves no half-recorded page. The blocks come from
    // the C heap: the allocator lock is held, and they live as long as the
    // pages they describe (the whole run).
    for (std::uintptr_t a = first; a <= last; a += kPoolGranuleBytes) {
        if (LeafOf(a) != nullptr) continue;
        auto* leaf = static_cast<PoolMapLeaf*>(std::calloc(1, sizeof(PoolMapLeaf)));
        if (leaf == nullptr) return false;
        g_poolMapRoot[a >> (kPoolGranuleBits + kPoolMapLeafBits)].store(leaf, std::memory_order_release);
    }
    // The granule of last may not be reached by the steps above.
    if (LeafOf(last) == nullptr) {
        auto* leaf = static_cast<PoolMapLeaf*>(std::calloc(1, sizeof(PoolMapLeaf)));
        if (leaf == nullptr) return false;
        g_poolMapRoot[last >> (kPoolGranuleBits + kPoolMapLeafBits)].store(leaf, std::memory_order_release);
    }
    const std::uintptr_t mask = (std::uintptr_t{1} << kPoolMapLeafBits) - 1;
    for (std::uintptr_t g = first >> kPoolGranuleBits; g <= last >> kPoolGranuleBits; ++g) {
        PoolGranule& granule = LeafOf(g << kPoolGranuleBits)->granules[g & mask];
        // Pages never overlap and each is longer than a granule: the granule
        // of the page's start has no other page starting in it, and any other
        // granule has at most the page covering its start besides this one.
        const int k = granule.first[0].load(std::memory_order_relaxed) == 0 ? 0 : 1;
        granule.last[k].store(last, std::memory_order_relaxed);
        granule.first[k].store(first, std::memory_order_release);
    }
    return true;
}
