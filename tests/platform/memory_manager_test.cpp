#include "platform/memory_manager.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string g_lastText;
void CaptureText(const char* text) { g_lastText += text; }

// Restores the manager's hooks whatever a test changed.
// The pools are on here even in sanitizer builds, where they are off by
// default.
class MemoryManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_lastText.clear();
        m_poolsWereOn = MemPoolsEnabled();
        MemTest_SetPoolsEnabled(true);
        // Give every size class its first page now, so that pages made in the
        // middle of a test do not move the totals or the allocation count.
        for (std::size_t size : {8u, 16u, 32u, 64u, 128u, 256u, 512u, 16384u})
            MemFree(MemAlloc(size, __FILE__, __LINE__, false));
    }
    void TearDown() override {
        MemTest_FailNthAllocation(0);
        MemTest_SetPoolsEnabled(m_poolsWereOn);
        MemSetAllocFailureCallback(nullptr);
        MemSetConsoleWriters(nullptr, nullptr);
    }
    bool m_poolsWereOn = true;
};

TEST_F(MemoryManagerTest, ZeroSizeGivesNullAndNullFreeIsIgnored) {
    EXPECT_EQ(MemAlloc(0, __FILE__, __LINE__, true), nullptr);
    EXPECT_EQ(MemAllocAligned(0, 128, __FILE__, __LINE__, true), nullptr);
    MemFree(nullptr);
    EXPECT_FALSE(MemIsGuarded(nullptr));
}

TEST_F(MemoryManagerTest, SizeClassBoundaries) {
    struct Case {
        std::size_t request;
        std::size_t cell;  // 0: guarded heap block
    };
    const Case cases[] = {{1, 8},   {8, 8},    {9, 16},    {16, 16},       {17, 32},
                          {33, 64}, {65, 128}, {129, 256}, {257, 512},     {512, 512},
                          {513, 0}, {1000, 0}, {16383, 0}, {16384, 16384}, {16385, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        auto* p = static_cast<unsigned char*>(MemAlloc(c.request, __FILE__, __LINE__, true));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(MemPoolCellSize(p), c.cell);
        EXPECT_EQ(MemIsGuarded(p), c.cell == 0);
        if (c.cell != 0) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.cell, 0u) << "cells align to their size";
        }
        for (std::size_t i = 0; i < c.request; ++i) ASSERT_EQ(p[i], 0) << "cleared at " << i;
        MemFree(p);
    }
}

TEST_F(MemoryManagerTest, HeapTotalsReturnAfterReleases) {
    const std::int64_t bytes = MemTotalBytes();
    const std::int64_t blocks = MemBlockCount();
    std::vector<void*> held;
    for (std::size_t size : {513u, 1000u, 5000u, 16385u, 100000u})
        held.push_back(MemAlloc(size, __FILE__, __LINE__, false));
    EXPECT_EQ(MemTotalBytes(), bytes + 513 + 1000 + 5000 + 16385 + 100000);
    EXPECT_EQ(MemBlockCount(), blocks + 5);
    for (void* p : held) MemFree(p);
    EXPECT_EQ(MemTotalBytes(), bytes);
    EXPECT_EQ(MemBlockCount(), blocks);
}

TEST_F(MemoryManagerTest, BlocksMadeWithPoolsOffAreReleasedAfterPoolsComeOn) {
    MemTest_SetPoolsEnabled(false);
    const std::int64_t bytes = MemTotalBytes();
    void* early = MemAlloc(8, __FILE__, __LINE__, true);
    EXPECT_TRUE(MemIsGuarded(early));
    EXPECT_EQ(MemTotalBytes(), bytes + 8);
    MemTest_SetPoolsEnabled(true);
    void* later = MemAlloc(8, __FILE__, __LINE__, true);
    EXPECT_EQ(MemPoolCellSize(later), 8u);
    MemFree(early);
    MemFree(later);
    EXPECT_EQ(MemTotalBytes(), bytes);
}

TEST_F(MemoryManagerTest, ReallocGrowsOnlyPastTheCell) {
    auto* p = static_cast<unsigned char*>(MemAlloc(20, __FILE__, __LINE__, true));
    ASSERT_EQ(MemPoolCellSize(p), 32u);
    EXPECT_EQ(MemRealloc(p, 30, __FILE__, __LINE__), p);
    EXPECT_EQ(MemRealloc(p, 32, __FILE__, __LINE__), p);
    EXPECT_EQ(MemRealloc(p, 0, __FILE__, __LINE__), p) << "never shrinks";
    for (int i = 0; i < 32; ++i) p[i] = static_cast<unsigned char>(i + 1);
    auto* q = static_cast<unsigned char*>(MemRealloc(p, 33, __FILE__, __LINE__));
    ASSERT_NE(q, p);
    EXPECT_EQ(MemPoolCellSize(q), 64u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(q[i], i + 1);
    for (int i = 32; i < 33; ++i) EXPECT_EQ(q[i], 0) << "grown part is zero";
    EXPECT_EQ(MemRealloc(q, 64, __FILE__, __LINE__), q) << "the rest of the cell serves a later growth";
    for (int i = 33; i < 64; ++i) EXPECT_EQ(q[i], 0) << "grown part is zero at " << i;

    auto* big = static_cast<unsigned char*>(MemRealloc(q, 3000, __FILE__, __LINE__));
    ASSERT_TRUE(MemIsGuarded(big));
    EXPECT_EQ(big[31], 32);
    EXPECT_EQ(big[2999], 0);
    // The C heap may grow a guarded block in place or move it: either way
    // the pointer handed back is the one stored, with the contents kept.
    void* pp = big;
    void* grown = MemReallocPtr(&pp, 5000, __FILE__, __LINE__);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown, pp);
    ASSERT_TRUE(MemIsGuarded(pp));
    auto* g = static_cast<unsigned char*>(pp);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(g[i], i + 1);
    EXPECT_EQ(g[2999], 0);
    EXPECT_EQ(g[4999], 0) << "grown part is zero";
    MemFree(pp);

    void* fresh = MemRealloc(nullptr, 40, __FILE__, __LINE__);
    EXPECT_EQ(MemPoolCellSize(fresh), 64u);
    MemFree(fresh);
}

// Heap blocks grow through the C heap's own reallocation; what callers see
// must be as for a fresh block: old bytes kept, the grown part zero, totals
// moved by the growth, a failed growth leaving the block as it was.
TEST_F(MemoryManagerTest, HeapBlockGrowthKeepsContentsAndZeroesOnlyTheGrownPart) {
    const std::int64_t bytes = MemTotalBytes();
    const std::int64_t blocks = MemBlockCount();
    auto* p = static_cast<unsigned char*>(MemAlloc(1000, __FILE__, __LINE__, false));
    ASSERT_TRUE(MemIsGuarded(p));
    for (int i = 0; i < 1000; ++i) p[i] = static_cast<unsigned char>(i * 7 + 1);

    MemSetAllocFailureCallback(CaptureText);
    MemTest_FailNthAllocation(1);
    EXPECT_EQ(MemRealloc(p, 5000, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(g_lastText, "Memory allocation failed: Attempting to allocate 5000 bytes\n");
    EXPECT_TRUE(MemIsGuarded(p));
    EXPECT_EQ(MemTotalBytes(), bytes + 1000);

    std::size_t size = 1000;
    for (std::size_t grown : {1001u, 5000u, 70000u, 6u << 20}) {  // the last is a huge-page sized block
        SCOPED_TRACE(grown);
        auto* q = static_cast<unsigned char*>(MemRealloc(p, grown, __FILE__, __LINE__));
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(MemIsGuarded(q));
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7 + 1)) << i;
        for (std::size_t i = size; i < grown; ++i) ASSERT_EQ(q[i], 0) << "grown part at " << i;
        for (std::size_t i = 1000; i < grown; ++i) q[i] = 0xEE;  // dirty it, so the next growth must clear anew
        EXPECT_EQ(MemTotalBytes(), bytes + static_cast<std::int64_t>(grown));
        EXPECT_EQ(MemBlockCount(), blocks + 1);
        EXPECT_EQ(MemRealloc(q, grown - 1, __FILE__, __LINE__), q) << "never shrinks";
        p = q;
        size = grown;
    }
    MemFree(p);
    EXPECT_EQ(MemTotalBytes(), bytes);
    EXPECT_EQ(MemBlockCount(), blocks);

    // A heap block made while the pools were off grows into a pool cell when
    // its new size is a pool size, as a fresh allocation of that size would.
    MemTest_SetPoolsEnabled(false);
    auto* early = static_cast<unsigned char*>(MemAlloc(100, __FILE__, __LINE__, false));
    std::memset(early, 0x5A, 100);
    MemTest_SetPoolsEnabled(true);
    auto* cell = static_cast<unsigned char*>(MemRealloc(early, 200, __FILE__, __LINE__));
    EXPECT_EQ(MemPoolCellSize(cell), 256u);
    EXPECT_EQ(cell[99], 0x5A);
    EXPECT_EQ(cell[100], 0);
    EXPECT_EQ(cell[199], 0);
    MemFree(cell);
}

TEST_F(MemoryManagerTest, ReallocOfForeignPointerIsReportedAndLeftAlone) {
    MemSetConsoleWriters(nullptr, CaptureText);
    auto* foreign = static_cast<char*>(std::malloc(64));
    std::strcpy(foreign, "kept");
    EXPECT_EQ(MemRealloc(foreign, 128, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(g_lastText, "Why are we reallocing a block that we didn't alloc?!\n");
    EXPECT_STREQ(foreign, "kept");
    std::free(foreign);
}

TEST_F(MemoryManagerTest, ForeignPointersAreNotGuardedAndGoBackToTheCHeap) {
    // A small block and a large one (mapped on its own, right after a page
    // boundary): neither may be mistaken for ours nor crash the check.
    for (std::size_t size : {48u, 4u << 20}) {
        void* foreign = std::malloc(size);
        ASSERT_NE(foreign, nullptr);
        EXPECT_FALSE(MemIsGuarded(foreign));
        EXPECT_EQ(MemPoolCellSize(foreign), 0u);
        MemFree(foreign);  // a double free or leak here is reported by the sanitizers
    }
}

TEST_F(MemoryManagerTest, PointerAfterAnInaccessiblePageIsForeignWithoutAFault) {
    const long page = sysconf(_SC_PAGESIZE);
    auto* region = static_cast<unsigned char*>(
        mmap(nullptr, static_cast<std::size_t>(3 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(region, MAP_FAILED);
    ASSERT_EQ(mprotect(region, static_cast<std::size_t>(page), PROT_NONE), 0);
    ASSERT_EQ(munmap(region + 2 * page, static_cast<std::size_t>(page)), 0);
    MemSetConsoleWriters(nullptr, CaptureText);
    for (unsigned char* p : {region + page, region + page + 8, region + 2 * page - 64}) {
        EXPECT_FALSE(MemIsGuarded(p));
        EXPECT_EQ(MemRealloc(p, 4096, __FILE__, __LINE__), nullptr);
    }
    // The last page sits right after an unmapped one: nothing to read there.
    auto* afterHole = static_cast<unsigned char*>(mmap(region + 3 * page, static_cast<std::size_t>(page),
                                                       PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (afterHole == region + 3 * page) {
        EXPECT_FALSE(MemIsGuarded(afterHole));
        munmap(afterHole, static_cast<std::size_t>(page));
    }
    munmap(region, static_cast<std::size_t>(2 * page));
}

TEST_F(MemoryManagerTest, AlignedBlocks) {
    const std::int64_t bytes = MemTotalBytes();
    for (std::size_t size : {1u, 100u, 700u, 20000u}) {
        SCOPED_TRACE(size);
        auto* p = static_cast<unsigned char*>(MemAllocAligned(size, 128, __FILE__, __LINE__, true));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 128, 0u);
        for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], 0);
        std::memset(p, 0xCD, size);
        MemFree(p);
    }
    EXPECT_EQ(MemTotalBytes(), bytes);

    // A block big enough for the heap path that lands off-alignment carries
    // the marker and counts as guarded.
    void* marked = nullptr;
    std::vector<void*> held;
    for (int i = 0; i < 16 && marked == nullptr; ++i) {
        void* p = MemAllocAligned(1000, 128, __FILE__, __LINE__, false);
        if (!MemIsGuarded(p)) {
            held.push_back(p);
            continue;
        }
        if (reinterpret_cast<std::uint32_t*>(p)[-2] == 0x1234ABCDu)
            marked = p;
        else
            held.push_back(p);
    }
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(MemIsGuarded(marked));
    MemFree(marked);
    for (void* p : held) MemFree(p);
    EXPECT_EQ(MemTotalBytes(), bytes);
    EXPECT_EQ(MemAllocAligned(10, 3, __FILE__, __LINE__, false), nullptr) << "not a power of two";
}

TEST_F(MemoryManagerTest, OversizedRequestFailsThroughTheCallback) {
    MemSetAllocFailureCallback(CaptureText);
    EXPECT_EQ(MemAlloc(kMemMaxRequest + 1, __FILE__, __LINE__, false), nullptr);
    EXPECT_EQ(g_lastText,
              "Memory allocation failed: Attempting to allocate " + std::to_string(kMemMaxRequest + 1) + " bytes\n");
}

TEST_F(MemoryManagerTest, FailNthAllocation) {
    MemSetAllocFailureCallback(CaptureText);
    MemTest_FailNthAllocation(2);
    void* first = MemAlloc(24, __FILE__, __LINE__, false);
    void* second = MemAlloc(24, __FILE__, __LINE__, false);
    void* third = MemAlloc(24, __FILE__, __LINE__, false);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(g_lastText, "Memory allocation failed: Attempting to allocate 24 bytes\n");
    MemFree(first);
    MemFree(third);

    // A failed growth keeps the old block.
    auto* p = static_cast<char*>(MemAlloc(16, __FILE__, __LINE__, true));
    std::strcpy(p, "intact");
    MemTest_FailNthAllocation(1);
    EXPECT_EQ(MemRealloc(p, 4000, __FILE__, __LINE__), nullptr);
    EXPECT_STREQ(p, "intact");
    MemFree(p);

#ifndef DRAVIK_TSAN  // there, new and delete take the C heap without the manager
    // Direct calls: a new-expression whose result is unused may be elided.
    MemTest_FailNthAllocation(1);
    EXPECT_THROW(::operator delete[](::operator new[](16)), std::bad_alloc);
    MemTest_FailNthAllocation(1);
    EXPECT_EQ(::operator new(16, std::nothrow), nullptr);
#endif
}

// Cells had at once are ordinary blocks of their class: distinct, writable
// to the size asked for, taken back by MemFree one by one. None come with
// the pools off, for a size past the pools', or on an injected failure.
TEST_F(MemoryManagerTest, CellsHadAtOnce) {
    constexpr int kCount = 40;  // more than the thread keeps listed
    void* cells[kCount];
    ASSERT_EQ(MemAllocCells(100, cells, kCount), kCount);
    std::set<void*> distinct(cells, cells + kCount);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(MemPoolCellSize(cells[i]), 128u);
        std::memset(cells[i], i, 100);
    }
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(static_cast<unsigned char*>(cells[i])[99], i);
        MemFree(cells[i]);
    }
    EXPECT_EQ(MemAllocCells(600, cells, 4), 0);
    EXPECT_EQ(MemAllocCells(64, cells, 0), 0);
    MemSetAllocFailureCallback(CaptureText);
    MemTest_FailNthAllocation(1);
    EXPECT_EQ(MemAllocCells(64, cells, 4), 0);
    EXPECT_EQ(g_lastText, "Memory allocation failed: Attempting to allocate 64 bytes\n");
    MemTest_SetPoolsEnabled(false);
    EXPECT_EQ(MemAllocCells(64, cells, 4), 0);
}

struct Loose {
    int a;
    double b;
    char text[40];
};

TEST_F(MemoryManagerTest, OperatorNewGivesZeroFilledObjects) {
    // Dirty a cell, give it back, and take it again: new must clear it.
    auto* dirty = new Loose;
    std::memset(static_cast<void*>(dirty), 0xAB, sizeof(Loose));
    delete dirty;
    auto* clean = new Loose;
    EXPECT_EQ(clean->a, 0);
    EXPECT_EQ(clean->b, 0.0);
    for (char c : clean->text) EXPECT_EQ(c, 0);
    delete clean;

    struct alignas(64) Wide {
        int v[3];
    };
    auto* wide = new Wide;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
    EXPECT_EQ(wide->v[2], 0);
    delete wide;
}

TEST_F(MemoryManagerTest, DumpTotalWritesToTheOutputConsole) {
    MemSetConsoleWriters(CaptureText, nullptr);
    MemDumpTotal();
    char expected[128];
    long total = static_cast<long>(MemTotalBytes());
    std::snprintf(expected, sizeof expected, "Total memory used = %ld(0x%08lx) bytes\n", total,
                  static_cast<unsigned long>(total));
    EXPECT_EQ(g_lastText, expected);
}

TEST_F(MemoryManagerTest, CallStackNamesFrames) {
    char* text = MemCallStack();
    ASSERT_NE(text, nullptr);
    std::string s(text);
    std::free(text);
    EXPECT_NE(s.find("0: "), std::string::npos);
    EXPECT_NE(s.find(" - 0x"), std::string::npos);
    EXPECT_NE(s.find("\r\n"), std::string::npos);
}

// Every thread fills each block it gets with its own byte and checks the
// fill before the block goes: two threads ever handed the same cell or heap
// block (or a growth that lost bytes) show up as a foreign byte.
TEST_F(MemoryManagerTest, ThreadsAllocateConcurrently) {
    std::atomic<int> damaged{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &damaged] {
            const auto mark = static_cast<unsigned char>(0xA0 + t);
            struct Held {
                unsigned char* p;
                std::size_t size;
            };
            std::vector<Held> held;
            auto intact = [mark](const Held& h) {
                for (std::size_t i = 0; i < h.size; ++i) {
                    if (h.p[i] != mark) return false;
                }
                return true;
            };
            for (int i = 0; i < 4000; ++i) {
                std::size_t size = static_cast<std::size_t>((i * 37 + t * 11) % 900 + 1);
                auto* p = static_cast<unsigned char*>(MemAlloc(size, __FILE__, __LINE__, true));
                std::memset(p, mark, size);
                held.push_back({p, size});
                if (i % 5 == 0) {  // grow one: cells move, heap blocks grow in place or move
                    Held& h = held[held.size() / 2];
                    const std::size_t grown = h.size + 700;
                    auto* q = static_cast<unsigned char*>(MemRealloc(h.p, grown, __FILE__, __LINE__));
                    for (std::size_t k = h.size; k < grown; ++k) {
                        if (q[k] != 0) ++damaged;
                    }
                    std::memset(q + h.size, mark, grown - h.size);
                    h = {q, grown};
                }
                if (i % 3 == 0) {
                    if (!intact(held.front())) ++damaged;
                    MemFree(held.front().p);
                    held.erase(held.begin());
                }
            }
            for (const Held& h : held) {
                if (!intact(h)) ++damaged;
                MemFree(h.p);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(damaged.load(), 0);
    MemCheckPools("after threads");
    EXPECT_FALSE(MemPoolCorruption());
}

// A signal handler may interrupt the manager on the same thread while it
// holds the allocator lock, and make and release blocks itself (the fuzzer's
// time-out handler writes its input so). A release once took the lock to
// read the block's header: the handler's release then took it a second time,
// which ended the process in sanitizer builds and hung others. Blocks of a
// size no pool serves, plain and aligned, are now made, grown and released
// without it.
TEST_F(MemoryManagerTest, GuardedBlocksNeedNoAllocatorLock) {
    static bool done;
    done = false;
    MemTest_WhileHoldingTheAllocatorLock([] {
        void* p = MemAlloc(1000, __FILE__, __LINE__, true);
        p = MemRealloc(p, 3000, __FILE__, __LINE__);
        void* aligned = MemAllocAligned(1000, 256, __FILE__, __LINE__, true);
        done = p != nullptr && aligned != nullptr && MemIsGuarded(p) && MemIsGuarded(aligned);
        MemFree(aligned);
        MemFree(p);
    });
    EXPECT_TRUE(done);
}

// A thread keeps the cells it releases for its own next requests; they go
// back to the pools when it ends, also cells another thread made, and a cell
// kept that way is handed out again whole. (The sizes are none that starting
// a thread allocates on the main thread.)
TEST_F(MemoryManagerTest, ThreadsHandTheirCellsBackWhenTheyEnd) {
    struct Case {
        std::size_t size, cell;
    };
    for (const Case& c : {Case{100, 128}, Case{300, 512}, Case{16384, 16384}}) {
        SCOPED_TRACE(c.size);
        const int before = MemTest_PoolCellsOut(c.cell);
        std::vector<void*> made(300);
        std::thread maker([&] {
            for (void*& p : made) p = MemAlloc(c.size, __FILE__, __LINE__, true);
            // Released and taken again on this thread: the same cells, cleared.
            for (int i = 0; i < 3; ++i) MemFree(made[static_cast<std::size_t>(i)]);
            for (int i = 2; i >= 0; --i) {
                auto* again = static_cast<unsigned char*>(MemAlloc(c.size, __FILE__, __LINE__, true));
                EXPECT_EQ(again, made[static_cast<std::size_t>(i)]);
                EXPECT_EQ(again[0] | again[c.size - 1], 0);
            }
        });
        maker.join();
        EXPECT_EQ(MemTest_PoolCellsOut(c.cell), before + 300);
        std::thread releaser([&] {
            for (void* p : made) MemFree(p);
        });
        releaser.join();
        EXPECT_EQ(MemTest_PoolCellsOut(c.cell), before);
    }
    EXPECT_EQ(MemTest_PoolCellsOut(48), -1);
    MemCheckPools("after hand-back");
    EXPECT_FALSE(MemPoolCorruption());
}

TEST_F(MemoryManagerTest, ReferenceCountLockIsRecursiveAndSeparate) {
    MemoryManager_InitLock();
    MemoryManager_Lock();
    MemoryManager_Lock();
    // The allocator lock is a different lock: another thread may allocate.
    void* fromOther = nullptr;
    std::thread other([&] { fromOther = MemAlloc(100, __FILE__, __LINE__, false); });
    other.join();
    MemoryManager_Unlock();
    MemoryManager_Unlock();
    EXPECT_NE(fromOther, nullptr);
    MemFree(fromOther);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Record(const char* tag, const std::string& payload) {
    std::string r(tag, 4);
    auto n = static_cast<std::uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i) r.push_back(static_cast<char>(n >> (8 * i)));
    return r + payload;
}

TEST_F(MemoryManagerTest, TraceRecords) {
    TraceEvent("nothing is written without a sink %d", 1);
    for (int capacity : {0, 16, 4096}) {
        SCOPED_TRACE(capacity);
        std::string path =
            ::testing::TempDir() + "memtrace_" + std::to_string(getpid()) + "_" + std::to_string(capacity);
        std::remove(path.c_str());
        ASSERT_TRUE(MemTraceSink_Open(path.c_str(), capacity));
        std::string name = "room_change_name_longer_than_sixteen_" + std::to_string(capacity);
        int before = TraceNameLookup(name.c_str());
        EXPECT_EQ(before, -1);
        TraceName(name.c_str());
        TraceName(name.c_str());
        int id = TraceNameLookup(name.c_str());
        EXPECT_GE(id, 0);
        int again = -1;
        EXPECT_FALSE(TraceNameId(name.c_str(), &again));
        EXPECT_EQ(again, id);
        int fresh = -1;
        EXPECT_TRUE(TraceNameId((name + "_other").c_str(), &fresh));
        EXPECT_EQ(fresh, id + 1);
        TraceEvent("Room %s -> %d", "rm_a", 3);
        std::string longEvent(600, 'x');
        TraceEvent("%s", longEvent.c_str());
        MemTraceSink_Close();
        EXPECT_EQ(ReadFile(path),
                  Record("NAME", name) + Record("EVNT", "Room rm_a -> 3") + Record("EVNT", std::string(511, 'x')));
        std::remove(path.c_str());
    }
}

#ifdef DRAVIK_SANITIZE
TEST(MemoryManagerDeathTest, SanitizerBuildsPassSmallBlocksToTheCHeap) {
    EXPECT_FALSE(MemPoolsEnabled());
    void* p = MemAlloc(24, __FILE__, __LINE__, true);
    EXPECT_TRUE(MemIsGuarded(p));
    MemFree(p);
    EXPECT_DEATH(
        {
            auto* q = static_cast<volatile char*>(MemAlloc(24, __FILE__, __LINE__, true));
            MemFree(const_cast<char*>(q));
            q[4] = 1;
        },
        "heap-use-after-free");
}

TEST(MemoryManagerDeathTest, UseAfterFreeOfAPoolCellIsCaught) {
    EXPECT_DEATH(
        {
            MemTest_SetPoolsEnabled(true);
            auto* p = static_cast<volatile char*>(MemAlloc(24, __FILE__, __LINE__, true));
            MemFree(const_cast<char*>(p));
            p[4] = 1;
        },
        "use-after-poison");
}

TEST(MemoryManagerDeathTest, OverrunPastASmallRequestIsCaught) {
    EXPECT_DEATH(
        {
            MemTest_SetPoolsEnabled(true);
            auto* p = static_cast<volatile char*>(MemAlloc(20, __FILE__, __LINE__, true));
            p[20] = 1;  // inside the 32-byte cell, outside the request
        },
        "use-after-poison");
}

TEST(MemoryManagerDeathTest, SecondReleaseOfAPoolCellIsCaught) {
    EXPECT_DEATH(
        {
            MemTest_SetPoolsEnabled(true);
            void* p = MemAlloc(3, __FILE__, __LINE__, true);
            MemFree(p);
            MemFree(p);
        },
        "released twice");
}
#endif

}  // namespace
