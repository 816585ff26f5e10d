#include "platform/pools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using SmallPool = CBucket<8, 131072, 0>;

TEST(Pools, FirstAllocAddsOnePageAndHandsOutFromItsEnd) {
    SmallPool pool;
    auto* a = static_cast<unsigned char*>(pool.Alloc(false));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.FreeCount(), 16382);
    EXPECT_EQ(pool.UsedCount(), 1);
    auto* b = static_cast<unsigned char*>(pool.Alloc(false));
    EXPECT_EQ(b + 8, a) << "the second cell is the adjacent lower one";
    EXPECT_TRUE(pool.Free(a));
    EXPECT_TRUE(pool.Free(b));
    pool.ReleasePages();

    // A cell never cleared keeps the page fill after its free-list link word.
    CBucket<32, 4096, 0> wide;
    auto* c = static_cast<unsigned char*>(wide.Alloc(false));
    for (int i = 8; i < 32; ++i) EXPECT_EQ(c[i], 0x78);
    wide.Free(c);
    wide.ReleasePages();
}

TEST(Pools, FreeIsLastInFirstOutAndClearZeroesTheWholeCell) {
    CBucket<64, 4096, 0> pool;
    auto* a = static_cast<unsigned char*>(pool.Alloc(false));
    ASSERT_NE(a, nullptr);
    a[63] = 0x55;
    EXPECT_TRUE(pool.Free(a));
    auto* again = static_cast<unsigned char*>(pool.Alloc(true));
    EXPECT_EQ(again, a);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(again[i], 0);
    pool.Free(again);
    pool.ReleasePages();
}

// A page's cells are cut off as they are asked for: each fresh one reads as
// if the whole page had been filled and threaded into a free list (0x78,
// its first word the link to the cell below, null for the page's first),
// a released cell comes back before the next fresh one, and a page is
// added only when the last one is used up.
TEST(Pools, FreshCellsComeFromThePageEndAsAFilledFreeListWouldGiveThem) {
    using Pool = CBucket<64, 4096, 0>;  // 63 cells per page
    Pool pool;
    std::vector<unsigned char*> cells;
    for (int i = 0; i < Pool::kCellsPerPage; ++i) {
        auto* c = static_cast<unsigned char*>(pool.Alloc(false));
        ASSERT_NE(c, nullptr);
        if (!cells.empty()) {
            EXPECT_EQ(c + 64, cells.back()) << "cell " << i;
        }
        const bool first = i == Pool::kCellsPerPage - 1;
        EXPECT_EQ(*reinterpret_cast<unsigned char**>(c), first ? nullptr : c - 64) << "cell " << i;
        for (int b = 8; b < 64; ++b) ASSERT_EQ(c[b], 0x78) << "cell " << i << " byte " << b;
        cells.push_back(c);
        if (i == 5) {
            // Released and asked for again: the same cell, before any fresh one.
            ASSERT_TRUE(pool.Free(c));
            EXPECT_EQ(pool.Alloc(true), c);
            for (int b = 0; b < 64; ++b) ASSERT_EQ(c[b], 0) << "cleared byte " << b;
        }
    }
    const void* page = pool.PageList();
    EXPECT_EQ(pool.FreeCount(), 0);
    EXPECT_EQ(pool.UsedCount(), Pool::kCellsPerPage);
    auto* next = static_cast<unsigned char*>(pool.Alloc(true));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(pool.PageList(), page) << "a second page once the first is used up";
    for (int b = 0; b < 64; ++b) ASSERT_EQ(next[b], 0);
    EXPECT_EQ(pool.FreeCount(), Pool::kCellsPerPage - 1);
    for (unsigned char* c : cells) ASSERT_TRUE(pool.Free(c));
    ASSERT_TRUE(pool.Free(next));
    pool.Validate();
    EXPECT_EQ(pool.UsedCount(), 0);
    pool.ReleasePages();
}

TEST(Pools, StandaloneFreeRejectsAddressesOutsideItsPages) {
    CBucket<16, 4096, 0> pool;
    void* cell = pool.Alloc(false);
    alignas(16) unsigned char outside[16];
    EXPECT_FALSE(pool.Free(outside));
    EXPECT_EQ(pool.UsedCount(), 1);
    EXPECT_EQ(pool.FreeCount(), 4096 / 16 - 2);
    EXPECT_TRUE(pool.Free(cell));
    EXPECT_EQ(pool.UsedCount(), 0);
    pool.ReleasePages();
}

TEST(Pools, PagesGrowWhenCellsRunOutAndValidationAcceptsAllFreeCells) {
    CBucket<32768, 131072, 0> pool;  // three cells per page
    void* cells[7];
    for (void*& c : cells) {
        c = pool.Alloc(true);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % 32768, 0u);
    }
    EXPECT_EQ(pool.UsedCount(), 7);
    EXPECT_EQ(pool.FreeCount(), 2);
    for (void* c : cells) EXPECT_TRUE(pool.Free(c));
    pool.Validate();  // ends the process on a corrupt free list
    EXPECT_EQ(pool.FreeCount(), 9);
    const std::int64_t bytes = MemTotalBytes();
    pool.ReleasePages();
    EXPECT_EQ(MemTotalBytes(), bytes - 3 * static_cast<std::int64_t>(pool.kPageBytes));
    EXPECT_EQ(pool.Alloc(false) != nullptr, true) << "usable again after a release";
    pool.ReleasePages();
}

// Cells released in scattered order across pages are handed out again page
// by page, not in the order of release, so requests stay within one page.
TEST(Pools, ScatteredReleasesAreHandedOutAgainOnePageAtATime) {
    using Pool = CBucket<64, 4096, 0>;  // 63 cells per page
    Pool pool;
    std::vector<unsigned char*> cells;
    for (int i = 0; i < 3 * Pool::kCellsPerPage; ++i) cells.push_back(static_cast<unsigned char*>(pool.Alloc(false)));
    const void* pages = pool.PageList();
    // Release every third cell of each page, interleaving the pages.
    std::vector<unsigned char*> released;
    for (int i = 0; i < Pool::kCellsPerPage; i += 3) {
        for (int page = 0; page < 3; ++page)
            released.push_back(cells[static_cast<std::size_t>(page * Pool::kCellsPerPage + i)]);
    }
    for (unsigned char* c : released) ASSERT_TRUE(pool.Free(c));
    pool.Validate();

    auto pageOf = [](const unsigned char* c, const std::vector<unsigned char*>& all) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == c) return static_cast<int>(i) / Pool::kCellsPerPage;
        }
        return -1;
    };
    const int perPage = static_cast<int>(released.size()) / 3;
    int previousPage = -1;
    int switches = 0;
    for (std::size_t i = 0; i < released.size(); ++i) {
        auto* c = static_cast<unsigned char*>(pool.Alloc(false));
        const int page = pageOf(c, cells);
        ASSERT_GE(page, 0) << "a released cell comes back before any new page";
        if (page != previousPage) ++switches;
        previousPage = page;
    }
    EXPECT_EQ(switches, 3) << "each page's " << perPage << " cells are handed out together";
    EXPECT_EQ(pool.PageList(), pages) << "no page was added";
    EXPECT_EQ(pool.FreeCount(), 0);
    EXPECT_EQ(pool.UsedCount(), 3 * Pool::kCellsPerPage);
    for (unsigned char* c : cells) ASSERT_TRUE(pool.Free(c));
    pool.ReleasePages();
}

}  // namespace
