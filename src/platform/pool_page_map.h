// The memory manager's map from an address to the pool page that holds it,
// readable by any thread without the allocator lock.
//
// A release must tell a pool cell from a heap block before it can do
// anything else, and it is the commonest thing the engine does: with the
// answer behind the allocator lock, every release of a script value paid for
// the lock even when it never touched a pool's lists. Pool pages are never
// released, so their entries only ever go from empty to filled, and a reader
// needs no lock: it either sees a page's entry or the page has no cell that
// could have reached it.
//
// The address space is cut into granules of 128 KB, smaller than every pool
// page, so at most two pages meet in one granule: one that covers its start
// and one that starts inside it. Each granule keeps both pages' bounds. A
// two-level table of granules covers 48-bit addresses; its second-level
// blocks are made on demand, and only the pages of them that hold entries are
// ever touched.
//
// Writers (PoolPageMap_Insert) run under the allocator lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

inline constexpr int kPoolGranuleBits = 17;
inline constexpr int kPoolMapLeafBits = 13;
inline constexpr int kPoolMapAddressBits = 48;
inline constexpr int kPoolMapRootBits = kPoolMapAddressBits - kPoolGranuleBits - kPoolMapLeafBits;
inline constexpr std::size_t kPoolGranuleBytes = std::size_t{1} << kPoolGranuleBits;

struct PoolGranule {
    // first is published last (release): a reader that sees it sees last.
    std::atomic<std::uintptr_t> first[2];
    std::atomic<std::uintptr_t> last[2];  // inclusive
};

struct PoolMapLeaf {
    PoolGranule granules[std::size_t{1} << kPoolMapLeafBits];
};

inline constinit std::atomic<PoolMapLeaf*> g_poolMapRoot[std::size_t{1} << kPoolMapRootBits] = {};

// The first address of the pool page holding addr, or 0.
inline std::uintptr_t PoolPageMap_Find(std::uintptr_t addr) {
    if ((addr >> kPoolMapAddressBits) != 0) return 0;
    const PoolMapLeaf* leaf =
        g_poolMapRoot[addr >> (kPoolGranuleBits + kPoolMapLeafBits)].load(std::memory_order_acquire);
    if (leaf == nullptr) return 0;
    const PoolGranule& g = leaf->granules[(addr >> kPoolGranuleBits) & ((std::size_t{1} << kPoolMapLeafBits) - 1)];
    for (int k = 0; k < 2; ++k) {
        const std::uintptr_t first = g.first[k].load(std::memory_order_acquire);
        if (first != 0 && addr >= first && addr <= g.last[k].load(std::memory_order_relaxed)) return first;
    }
    return 0;
}

// Records the page [first, last] (at least a granule long). False when a
// second-level block could not be made or the page lies outside the mapped
// addresses; nothing is recorded then. Under the allocator lock.
bool PoolPageMap_Insert(std::uintptr_t first, std::uintptr_t last);
