// Small-block pools: fixed-size cells carved from large pages and recycled
// through a LIFO free list. Pages are never returned while the process runs.
//
// Page layout (one allocation of P + E + 16 bytes from the memory manager):
//   [0]  next (older) page of the same pool
//   [8]  owning pool (registered pools only; read by the manager's page table)
//   then P / E - 1 cells of E bytes, the first at the lowest multiple of E at or
//   after page + 16. Everything after the header starts as bytes 0x78; a free
//   cell's first word links to the next free cell.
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
  static constexpr std::size_t kHeaderSize = 2 * sizeof(void*);
  static constexpr std::size_t kPageBytes = P + E + kHeaderSize;
  static constexpr int kCellsPerPage = static_cast<int>(P / E) - 1;

  constexpr CBucket() = default;

  void Reset() override {
    m_pages = nullptr;
    m_free = nullptr;
    m_used = 0;
  }

  DRAVIK_NO_ASAN void Validate() override {
    for (void* cell = m_free; cell != nullptr; cell = *static_cast<void**>(cell)) {
      if (!InSomePage(cell)) {
        MemPoolCorruptionExit(P, E);
      }
      MemPoolNoteValidatedEntry();
    }
  }

  std::size_t GetElementSize() const override { return E; }

  bool Free(void* p) override {
    if constexpr (R == 0) {
      if (!InSomePage(p)) return false;
    }
    if (DRAVIK_IS_POISONED(p)) ReportDoubleFree(p);
    DRAVIK_UNPOISON(p, E);  // the manager poisons the slack past a request
    *static_cast<void**>(p) = m_free;
    DRAVIK_POISON(p, E);
    m_free = p;
    ++m_freeCount;
    --m_used;
    return true;
  }

  void* Alloc(bool clear) {
    if (m_free == nullptr) {
      AddPage();
      if (m_free == nullptr) return nullptr;
    }
    void* cell = m_free;
    DRAVIK_UNPOISON(cell, E);
    m_free = *static_cast<void**>(cell);
    --m_freeCount;
    ++m_used;
    if (clear) std::memset(cell, 0, E);
    return cell;
  }

  void AddPage() {
    if constexpr (R == 0) MemPoolPageHook(P, E);
    unsigned char* page;
    if constexpr (R != 0) {
      page = static_cast<unsigned char*>(MemPoolPageAlloc(kPageBytes));
    } else {
      page = static_cast<unsigned char*>(MemAlloc(kPageBytes, "CBucket page", __LINE__, true));
    }
    if (page == nullptr) return;
    std::memset(page + kHeaderSize, 0x78, kPageBytes - kHeaderSize);
    auto** header = reinterpret_cast<void**>(page);
    header[0] = m_pages;
    m_pages = page;
    if constexpr (R != 0) {
      header[1] = static_cast<CBucketBase*>(this);
      auto first = reinterpret_cast<std::uintptr_t>(page);
      MemPageTable_Insert(first, first + kPageBytes - 1);
    }
    unsigned char* cell = FirstCell(page);
    for (int i = 0; i < kCellsPerPage; ++i, cell += E) {
      *reinterpret_cast<void**>(cell) = m_free;
      DRAVIK_POISON(cell, E);
      m_free = cell;
      ++m_freeCount;
    }
  }

  // Standalone pools only: hands every page back to the manager. For an
  // owner that ends before the process does, once none of its cells is in
  // use any more.
  void ReleasePages() {
    static_assert(R == 0, "the manager's size classes keep their pages");
    void* page = m_pages;
    while (page != nullptr) {
      void* next = *static_cast<void**>(page);
      DRAVIK_UNPOISON(static_cast<unsigned char*>(page), kPageBytes);
      MemFree(page);
      page = next;
    }
    m_pages = nullptr;
    m_free = nullptr;
    m_used = 0;
    m_freeCount = 0;
  }

  int UsedCount() const { return m_used; }
  int FreeCount() const { return m_freeCount; }
  const void* PageList() const { return m_pages; }

 private:
  static unsigned char* FirstCell(unsigned char* page) {
    auto addr = reinterpret_cast<std::uintptr_t>(page) + kHeaderSize;
    addr = (addr + E - 1) & ~static_cast<std::uintptr_t>(E - 1);
    return reinterpret_cast<unsigned char*>(addr);
  }

  // Sanitizer builds: a free cell is poisoned, so its first byte tells a
  // second release; touching it makes the sanitizer report it with stacks.
  [[noreturn]] static void ReportDoubleFree(void* p) {
    std::fprintf(stderr, "Pool cell %p of size %zu released twice\n", p, E);
    (void)*static_cast<volatile unsigned char*>(p);
    std::abort();
  }

  bool InSomePage(const void* p) const {
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    for (void* page = m_pages; page != nullptr; page = *static_cast<void**>(page)) {
      auto start = reinterpret_cast<std::uintptr_t>(page) + kHeaderSize;
      if (addr >= start && addr < start + P) return true;
    }
    return false;
  }

  void* m_pages = nullptr;  // most recently added page
  void* m_free = nullptr;   // first free cell
  int m_used = 0;
  int m_freeCount = 0;
};
