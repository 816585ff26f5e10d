// Small-block pools: fixed-size cells carved from large pages and recycled
// through free lists. Pages are never returned while the process runs.
//
// Page layout (one allocation of P + E + 32 bytes from the memory manager):
//   [0]  next (older) page of the same pool
//   [8]  owning pool (registered pools only; read by the manager's page table)
//   [16] first free cell of this page
//   [24] next page on the pool's list of pages with free cells
//   then P / E - 1 cells of E bytes, the first at the lowest multiple of E at or
//   after page + 32. Everything after the header starts as bytes 0x78; a free
//   cell's first word links to the next free cell of the same page.
//
// Each page keeps its own free list, last in first out, and the pool hands
// out cells from one current page until it is used up, then from another
// page with free cells, and adds a page only when no page has one. Releases
// in scattered order therefore scatter cells within a page at most, never
// across all the pool's memory: a single pool-wide list, after a large
// structure was released, sent the next requests all over hundreds of
// megabytes (a cache and TLB miss per request). A released cell of the
// current page is the next one handed out.
//
// Registered pools (R = 1) are the manager's size classes and are used only
// under its allocator lock. Standalone pools (R = 0) belong to one user each
// and have no lock: their owner uses them from one thread at a time.
//
// In sanitizer builds free cells are poisoned, so a use after free or a
// second release of a pool cell is still reported (the memory manager also
// poisons the part of a cell past the requested size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/memory_manager.h"

#if defined(DRAVIK_SANITIZE) && __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#define DRAVIK_POISON(addr, size) ASAN_POISON_MEMORY_REGION((addr), (size))
#define DRAVIK_UNPOISON(addr, size) ASAN_UNPOISON_MEMORY_REGION((addr), (size))
#define DRAVIK_NO_ASAN __attribute__((no_sanitize_address))
#define DRAVIK_IS_POISONED(addr) (__asan_address_is_poisoned(addr) != 0)
#else
#define DRAVIK_IS_POISONED(addr) ((void)(addr), false)
#define DRAVIK_POISON(addr, size) ((void)(addr), (void)(size))
#define DRAVIK_UNPOISON(addr, size) ((void)(addr), (void)(size))
#define DRAVIK_NO_ASAN
#endif

class CBucketBase {
  public:
    virtual void Reset() = 0;
    virtual void Validate() = 0;
    virtual std::size_t GetElementSize() const = 0;
    virtual bool Free(void* p) = 0;
    // Free of a cell whose page the caller has already found (the memory
    // manager's page table gives it): no search.
    virtual void FreeInPage(void* p, void* page) = 0;

  protected:
    constexpr CBucketBase() = default;
    ~CBucketBase() = default;
};

// Hooks of the memory manager used by the registered pools, which run under
// its allocator lock (not recursive): PoolPageAlloc gives a zero-filled
// guarded heap block without taking the lock (null when the heap is
// exhausted; the manager reports it once the lock is released), and
// PageTable_Insert records a page.
void* MemPoolPageAlloc(std::size_t bytes);
void MemPageTable_Insert(std::uintptr_t first, std::uintptr_t last);
void MemPoolNoteValidatedEntry();
[[noreturn]] void MemPoolCorruptionExit(std::size_t pageSize, std::size_t elementSize);

template <std::size_t E, std::size_t P, int R>
class CBucket final : public CBucketBase {
    static_assert(E >= sizeof(void*) && (E & (E - 1)) == 0, "element size must be a power of two");
    static_assert(P % E == 0 && P / E >= 2, "a page must hold whole cells");

  public:
    static constexpr std::size_t kHeaderSize = 4 * sizeof(void*);
    static constexpr std::size_t kPageBytes = P + E + kHeaderSize;
    static constexpr int kCellsPerPage = static_cast<int>(P / E) - 1;

    constexpr CBucket() = default;

    void Reset() override {
        m_pages = nullptr;
        m_current = nullptr;
        m_withFree = nullptr;
        m_carveFirst = nullptr;
        m_carveNext = nullptr;
        m_used = 0;
    }

    DRAVIK_NO_ASAN void Validate() override {
        for (PageHeader* page = m_pages; page != nullptr; page = page->next) {
            for (void* cell = page->free; cell != nullptr; cell = *static_cast<void**>(cell)) {
                if (!InPage(page, cell)) MemPoolCorruptionExit(P, E);
                MemPoolNoteValidatedEntry();
            }
        }
    }

    std::size_t GetElementSize() const override { return E; }

    bool Free(void* p) override {
        PageHeader* page = PageOf(p);
        if (page == nullptr) return false;
        Push(page, p);
        return true;
    }

    void FreeInPage(void* p, void* page) override { Push(static_cast<PageHeader*>(page), p); }

    void* Alloc(bool clear) {
        if (m_current == nullptr || (m_current->free == nullptr && m_carveNext == nullptr)) {
            if (m_withFree != nullptr) {
                m_current = m_withFree;
                m_withFree = m_withFree->nextWithFree;
                m_current->nextWithFree = nullptr;
            } else {
                AddPage();
                if (m_current == nullptr || m_carveNext == nullptr) return nullptr;
            }
        }
        --m_freeCount;
        ++m_used;
        void* cell = m_current->free;
        if (cell == nullptr) return Carve(clear);
        DRAVIK_UNPOISON(cell, E);
        m_current->free = *static_cast<void**>(cell);
        if (clear) std::memset(cell, 0, E);
        return cell;
    }

    // Adds one page and makes it the current page (the previous current
    // page has no free cell left). Its cells are cut off one at a time as
    // they are asked for (Carve), so a page costs no pass over its bytes
    // and its memory is touched only as far as it is used.
    void AddPage() {
        if constexpr (R == 0) MemPoolPageHook(P, E);
        unsigned char* bytes;
        if constexpr (R != 0) {
            bytes = static_cast<unsigned char*>(MemPoolPageAlloc(kPageBytes));
        } else {
            bytes = static_cast<unsigned char*>(MemAlloc(kPageBytes, "CBucket page", __LINE__, true));
        }
        if (bytes == nullptr) return;
        auto* page = reinterpret_cast<PageHeader*>(bytes);
        page->next = m_pages;
        page->free = nullptr;
        page->nextWithFree = nullptr;
        m_pages = page;
        if constexpr (R != 0) {
            page->owner = static_cast<CBucketBase*>(this);
            auto first = reinterpret_cast<std::uintptr_t>(bytes);
            MemPageTable_Insert(first, first + kPageBytes - 1);
        }
        // Handed out from the page's end downwards, as a free list threaded
        // through the cells in ascending order would hand them out.
        m_carveFirst = FirstCell(bytes);
        m_carveNext = m_carveFirst + (kCellsPerPage - 1) * E;
        DRAVIK_POISON(m_carveFirst, kCellsPerPage * E);
        m_freeCount += kCellsPerPage;
        m_current = page;
    }

    // The next uncut cell of the newest page (always the current page while
    // it has any). A cell never cleared reads as the bytes a page filled
    // with 0x78 and threaded into a free list would give it: 0x78, but for
    // its first word, the link to the cell below it (null for the first).
    void* Carve(bool clear) {
        unsigned char* const cell = m_carveNext;
        m_carveNext = cell == m_carveFirst ? nullptr : cell - E;
        DRAVIK_UNPOISON(cell, E);
        if (clear) {
            std::memset(cell, 0, E);
        } else {
            std::memset(cell, 0x78, E);
            *reinterpret_cast<void**>(cell) = m_carveNext;
        }
        return cell;
    }

    // Standalone pools only: hands every page back to the manager. For an
    // owner that ends before the process does, once none of its cells is in
    // use any more.
    void ReleasePages() {
        static_assert(R == 0, "the manager's size classes keep their pages");
        PageHeader* page = m_pages;
        while (page != nullptr) {
            PageHeader* next = page->next;
            DRAVIK_UNPOISON(reinterpret_cast<unsigned char*>(page), kPageBytes);
            MemFree(page);
            page = next;
        }
        Reset();
        m_freeCount = 0;
    }

    int UsedCount() const { return m_used; }
    int FreeCount() const { return m_freeCount; }
    const void* PageList() const { return m_pages; }

  private:
    struct PageHeader {
        PageHeader* next;          // older page of this pool
        CBucketBase* owner;        // registered pools only
        void* free;                // first free cell of this page
        PageHeader* nextWithFree;  // on the pool's list of pages with free cells
    };
    static_assert(sizeof(PageHeader) == kHeaderSize);

    static unsigned char* FirstCell(unsigned char* page) {
        auto addr = reinterpret_cast<std::uintptr_t>(page) + kHeaderSize;
        addr = (addr + E - 1) & ~static_cast<std::uintptr_t>(E - 1);
        return reinterpret_cast<unsigned char*>(addr);
    }

    void Push(PageHeader* page, void* p) {
        if (DRAVIK_IS_POISONED(p)) ReportDoubleFree(p);
        DRAVIK_UNPOISON(p, E);  // the manager poisons the slack past a request
        const bool wasFull = page->free == nullptr;
        *static_cast<void**>(p) = page->free;
        DRAVIK_POISON(p, E);
        page->free = p;
        ++m_freeCount;
        --m_used;
        // A page that had no free cell joins the list of pages to hand out from
        // next (the current page is never on it).
        if (wasFull && page != m_current) {
            page->nextWithFree = m_withFree;
            m_withFree = page;
        }
    }

    // Sanitizer builds: a free cell is poisoned, so its first byte tells a
    // second release; touching it makes the sanitizer report it with stacks.
    [[noreturn]] static void ReportDoubleFree(void* p) {
        std::fprintf(stderr, "Pool cell %p of size %zu released twice\n", p, E);
        (void)*static_cast<volatile unsigned char*>(p);
        std::abort();
    }

    static bool InPage(const PageHeader* page, const void* p) {
        auto addr = reinterpret_cast<std::uintptr_t>(p);
        auto start = reinterpret_cast<std::uintptr_t>(page) + kHeaderSize;
        return addr >= start && addr < start + P;
    }

    PageHeader* PageOf(const void* p) const {
        for (PageHeader* page = m_pages; page != nullptr; page = page->next) {
            if (InPage(page, p)) return page;
        }
        return nullptr;
    }

    PageHeader* m_pages = nullptr;     // most recently added page
    PageHeader* m_current = nullptr;   // page cells are handed out from
    PageHeader* m_withFree = nullptr;  // other pages with free cells
    // The newest page's cells not yet handed out: from m_carveNext down to
    // m_carveFirst (none when m_carveNext is null).
    unsigned char* m_carveFirst = nullptr;
    unsigned char* m_carveNext = nullptr;
    int m_used = 0;
    int m_freeCount = 0;
};
