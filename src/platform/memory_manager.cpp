#include "platform/memory_manager.h"

#include <execinfo.h>
#include <dlfcn.h>
#include <pthread.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/console.h"
#include "platform/hash_map.h"
#include "platform/pool_page_map.h"
#include "platform/pools.h"

namespace {

constexpr std::uint32_t kGuardA = 0xDEADC0DEu;
constexpr std::uint32_t kGuardB = 0xBAADB00Bu;
constexpr std::uint32_t kAlignMarker = 0x1234ABCDu;
constexpr std::uint32_t kAlignFlag = 0x80000000u;
constexpr std::size_t kHeaderSize = 32;

struct GuardHeader {
    std::uint64_t size;
    std::uint32_t guardA;
    std::uint32_t guardB;
    std::uint64_t unused[2];
};
static_assert(sizeof(GuardHeader) == kHeaderSize);

struct TraceSink {
    char* buffer;
    int used;
    char* fileName;
    int capacity;
};

// Everything here is constant-initialised: the manager serves allocations
// made by other libraries' initialisers and by static constructors in any
// order.
// The allocator lock guards only the pools' lists and the writers of the
// page map (and, where the system refuses a process's reads of its own
// memory, the pipe that header reads then share): heap blocks come from the
// C heap (itself thread-safe), their statistics are atomic, their headers
// are read without it, the page map is read without it and each thread
// keeps its own cache of free cells (see ThreadCells), so it is taken for a
// batch of cells at a time. A guarded block is thus made and released
// without it, even by a signal handler that interrupted the same thread
// inside the manager.
// It is a plain, non-recursive mutex (cheaper than a recursive one): nothing
// done while holding it may call an entry point that takes it. Pool pages are
// allocated through MemPoolPageAlloc, and console writes and the
// out-of-memory handler run after it is released. Sanitizer builds check the
// rule: a thread that takes it twice ends the process with a message.
#ifdef DRAVIK_SANITIZE
constinit pthread_mutex_t g_allocLock = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
#else
constinit pthread_mutex_t g_allocLock = PTHREAD_MUTEX_INITIALIZER;
#endif
constinit pthread_mutex_t g_refCountLock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

// Sanitizer builds leave the pools off by default: every request is then a
// C-heap block of its own, so the sanitizers see each one (overruns, use
// after free, leaks). Tests of the pools switch them on.
#if defined(DRAVIK_SANITIZE) || defined(DRAVIK_TSAN)
constexpr bool kPoolsByDefault = false;
#else
constexpr bool kPoolsByDefault = true;
#endif
constinit std::atomic<bool> g_enabled{kPoolsByDefault};
constinit bool g_poolsInitialised = false;

constinit CBucket<8, 131072, 1> g_pool8;
constinit CBucket<16, 262144, 1> g_pool16;
constinit CBucket<32, 262144, 1> g_pool32;
constinit CBucket<64, 524288, 1> g_pool64;
constinit CBucket<128, 524288, 1> g_pool128;
constinit CBucket<256, 1048576, 1> g_pool256;
constinit CBucket<512, 2097152, 1> g_pool512;
constinit CBucket<16384, 262144, 1> g_pool16384;

constinit std::atomic<std::int64_t> g_totalBytes{0};
constinit std::atomic<std::int64_t> g_blockCount{0};
constinit std::atomic<std::int32_t> g_frameCount{0};
constinit std::atomic<int> g_poolCorruption{0};
constinit std::int64_t g_validatedEntries = 0;
constinit std::size_t g_checkElementSize = 0;
constinit const char* g_checkTag = nullptr;

constinit MemAllocFailureCallback g_failureCallback = nullptr;
constinit MemConsoleWriter g_outputWriter = nullptr;
constinit MemConsoleWriter g_debugWriter = nullptr;
constinit MemOutOfMemoryNotifier g_oomNotifier = nullptr;

constinit std::atomic<std::int64_t> g_failCountdown{0};

constinit TraceSink* g_traceSink = nullptr;
constinit CHashMapStr<int>* g_traceNames = nullptr;
constinit int g_nextTraceId = 0;

class AllocLock {
  public:
    AllocLock() {
        if (pthread_mutex_lock(&g_allocLock) != 0) Reentered();
    }
    ~AllocLock() { pthread_mutex_unlock(&g_allocLock); }
    AllocLock(const AllocLock&) = delete;
    AllocLock& operator=(const AllocLock&) = delete;

  private:
    [[noreturn]] static void Reentered() {
        static const char text[] = "Memory manager: allocator lock taken twice by one thread\n";
        (void)!write(2, text, sizeof text - 1);
        std::abort();
    }
};

void WriteOutputConsole(const char* text) { OutputConsole().Output("%s", text); }
void WriteDebugConsole(const char* text) { DebugConsole().Output("%s", text); }

// True when the request that just arrived is the one a test asked to fail.
bool InjectedFailure() {
    std::int64_t n = g_failCountdown.load(std::memory_order_relaxed);
    while (n > 0) {
        if (g_failCountdown.compare_exchange_weak(n, n - 1)) return n == 1;
    }
    return false;
}

// Bytes of a pool page (or of the page map) the C heap could not provide (set under the lock,
// reported by CoreAlloc once the lock is released).
constinit std::size_t g_pageFailureBytes = 0;

void InitPools() {
    g_pool8.Reset();
    g_pool16.Reset();
    g_pool32.Reset();
    g_pool64.Reset();
    g_pool128.Reset();
    g_pool256.Reset();
    g_pool512.Reset();
    g_pool16384.Reset();
    g_poolsInitialised = true;
}

void* PoolAlloc(std::size_t size, bool clear) {
    if (!g_enabled.load(std::memory_order_relaxed)) return nullptr;
    if (!g_poolsInitialised) {
        InitPools();
        if (!g_poolsInitialised) return nullptr;
    }
    if (size <= 8) return g_pool8.Alloc(clear);
    if (size <= 16) return g_pool16.Alloc(clear);
    if (size <= 32) return g_pool32.Alloc(clear);
    if (size <= 64) return g_pool64.Alloc(clear);
    if (size <= 128) return g_pool128.Alloc(clear);
    if (size <= 256) return g_pool256.Alloc(clear);
    if (size <= 512) return g_pool512.Alloc(clear);
    if (size == 16384) return g_pool16384.Alloc(clear);
    return nullptr;
}

// Sanitizer builds: the bytes of a cell past the request are poisoned, so
// an overrun of a small block is reported as it would be for a heap block.
void PoisonCellSlack(void* cell, std::size_t size) {
    std::size_t cellSize = size <= 8 ? 8 : std::size_t{1} << (64 - __builtin_clzll(size - 1));
    DRAVIK_POISON(static_cast<unsigned char*>(cell) + size, cellSize - size);
    (void)cellSize;
}

bool IsPoolSize(std::size_t size) { return size != 0 && (size <= 512 || size == 16384); }

// The pool whose page holds p, or null; the page's address goes to *pageOut
// when asked for. Needs no lock (see pool_page_map.h).
CBucketBase* FindPool(const void* p, void** pageOut = nullptr) {
    const std::uintptr_t page = PoolPageMap_Find(reinterpret_cast<std::uintptr_t>(p));
    if (page == 0) return nullptr;
    if (pageOut) *pageOut = reinterpret_cast<void*>(page);
    return reinterpret_cast<CBucketBase* const*>(page)[1];
}

// ---- Each thread's free cells ------------------------------------------------------
// A released cell goes onto its thread's list for its size class and the
// thread's next request of that class takes it back, with no lock: script
// values are made and dropped by the million, nearly all on one thread, and
// taking the allocator lock for each cost more than the rest of the release.
// The lock is taken once for a batch: a thread whose list runs empty takes a
// few cells from the pool at once, and one whose list grows past its limit
// hands half of it back (the collector thread releases what the main thread
// made, so cells still find their way back). A thread's cells go back to the
// pools when it ends. The most recently released cell is the next handed out,
// as with the pools' own lists, so it is likely still in the cache.
constexpr int kClassCount = 8;
constexpr std::size_t kClassBytes[kClassCount] = {8, 16, 32, 64, 128, 256, 512, 16384};
constexpr int kCellLimit[kClassCount] = {128, 128, 128, 128, 64, 64, 32, 4};
constexpr int kRefillCells[kClassCount] = {32, 32, 32, 32, 16, 16, 8, 1};
constexpr int kMaxRefillCells = 32;
static_assert([] {
    for (int n : kRefillCells)
        if (n > kMaxRefillCells) return false;
    return true;
}());

// Every pool page is longer than a granule of the page map.
static_assert(decltype(g_pool8)::kPageBytes > kPoolGranuleBytes);

int ClassOfSize(std::size_t size) {  // size a pool size (IsPoolSize)
    if (size <= 8) return 0;
    if (size > 512) return kClassCount - 1;
    return (64 - __builtin_clzll(size - 1)) - 3;
}

struct ThreadCells {
    void* head[kClassCount];
    int count[kClassCount];
    bool registered;  // the thread's end hands the cells back
    bool closed;      // handed back: this thread's releases go to the pools
};
constinit thread_local ThreadCells t_cells = {};

pthread_key_t g_cellsKey;
constinit pthread_once_t g_cellsKeyOnce = PTHREAD_ONCE_INIT;

[[noreturn]] void ReportSecondRelease(void* p, std::size_t cellBytes) {
    std::fprintf(stderr, "Pool cell %p of size %zu released twice\n", p, cellBytes);
    (void)*static_cast<volatile unsigned char*>(p);  // the sanitizer reports it with stacks
    std::abort();
}

void* TakeListed(ThreadCells& c, int k) {
    void* cell = c.head[k];
    DRAVIK_UNPOISON(cell, kClassBytes[k]);
    c.head[k] = *static_cast<void**>(cell);
    --c.count[k];
    return cell;
}

void List(ThreadCells& c, int k, void* cell) {
    *static_cast<void**>(cell) = c.head[k];
    DRAVIK_POISON(cell, kClassBytes[k]);
    c.head[k] = cell;
    ++c.count[k];
}

// Hands n listed cells of class k back to their pools. Under the lock.
void ReturnListed(ThreadCells& c, int k, int n) {
    for (int i = 0; i < n && c.head[k] != nullptr; ++i) {
        void* cell = TakeListed(c, k);
        void* page = nullptr;
        if (CBucketBase* pool = FindPool(cell, &page)) pool->FreeInPage(cell, page);
    }
}

void ReturnThreadCells(void*) {
    ThreadCells& c = t_cells;
    AllocLock lock;
    for (int k = 0; k < kClassCount; ++k) ReturnListed(c, k, c.count[k]);
    c.closed = true;
}

void MakeCellsKey() {
    if (pthread_key_create(&g_cellsKey, ReturnThreadCells) != 0) g_cellsKey = static_cast<pthread_key_t>(-1);
}

// Asks for the thread's cells to be handed back when it ends; without that
// (no key could be made) the thread keeps no cells.
void RegisterThreadCells(ThreadCells& c) {
    pthread_once(&g_cellsKeyOnce, MakeCellsKey);
    c.registered = true;
    if (g_cellsKey == static_cast<pthread_key_t>(-1) || pthread_setspecific(g_cellsKey, &c) != 0) c.closed = true;
}

// A cell of class k for a request of size, from the thread's list or, with
// the lock taken once, from the pool together with a few more for the list;
// null when the pools are off or the heap failed them.
void* ThreadCellAlloc(std::size_t size, bool clear) {
    const int k = ClassOfSize(size);
    ThreadCells& c = t_cells;
    void* cell = nullptr;
    if (c.head[k] != nullptr) {
        cell = TakeListed(c, k);
    } else {
        if (!c.registered) RegisterThreadCells(c);
        std::size_t pageFailure = 0;
        {
            AllocLock lock;
            cell = PoolAlloc(kClassBytes[k], false);
            const int more = c.closed || cell == nullptr ? 0 : kRefillCells[k] - 1;
            // Listed last first, so they are handed out in the pool's own
            // order: objects made one after another lie one after another
            // (a walk over them in the order made ran measurably slower when
            // every batch came out reversed).
            void* extras[kMaxRefillCells];
            int got = 0;
            while (got < more && g_pageFailureBytes == 0) {
                void* extra = PoolAlloc(kClassBytes[k], false);
                if (extra == nullptr) break;
                extras[got++] = extra;
            }
            while (got > 0) List(c, k, extras[--got]);
            pageFailure = g_pageFailureBytes;
            g_pageFailureBytes = 0;
        }
        // The heap failed the pools: the handler may show a message box, which
        // allocates, so it runs without the lock.
        if (pageFailure != 0) MemOutOfMemoryHandler(pageFailure);
        if (cell == nullptr) return nullptr;
    }
    if (clear) std::memset(cell, 0, kClassBytes[k]);
    PoisonCellSlack(cell, size);
    return cell;
}

// Releases a cell of pool (its page given) onto the thread's list.
void ThreadCellFree(void* p, CBucketBase* pool, void* page) {
    const int k = ClassOfSize(pool->GetElementSize());
    ThreadCells& c = t_cells;
    if (DRAVIK_IS_POISONED(p)) ReportSecondRelease(p, kClassBytes[k]);
    if (c.closed) {
        AllocLock lock;
        pool->FreeInPage(p, page);
        return;
    }
    DRAVIK_UNPOISON(p, kClassBytes[k]);  // the slack past the request is poisoned
    List(c, k, p);
    if (c.count[k] > kCellLimit[k]) {
        AllocLock lock;
        ReturnListed(c, k, c.count[k] / 2);
    }
    if (!c.registered) RegisterThreadCells(c);
}

#ifdef DRAVIK_TSAN
// ThreadSanitizer takes a read of the bytes before a foreign block for a use
// of the freed block beside it, though nothing is shared: the copy is kept
// out of its checks, byte by byte (memcpy would be checked by its hook).
__attribute__((no_sanitize("thread"))) void CopyFromPage(void* out, std::uintptr_t start, std::size_t n) {
    auto* to = static_cast<unsigned char*>(out);
    const auto* from = reinterpret_cast<const volatile unsigned char*>(start);
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}
#else
void CopyFromPage(void* out, std::uintptr_t start, std::size_t n) {
    std::memcpy(out, reinterpret_cast<const void*>(start), n);
}
#endif

// Copies the bytes at start on another page without faulting: the kernel
// copies them and reports an unreadable source as an error. A read of the
// process's own memory needs no shared state, so a release interrupted by a
// signal whose handler releases a block too (the fuzzer's time-out handler
// writes its input) reads its header all the same. Where the system refuses
// such reads (a sandbox), the bytes go through a pipe, which the readers
// share under the allocator lock.
bool CopyFromOtherPage(void* out, std::uintptr_t start, std::size_t n) {
    iovec local{out, n};
    iovec remote{reinterpret_cast<void*>(start), n};
    static std::atomic<bool> selfReadRefused{false};
    if (!selfReadRefused.load(std::memory_order_relaxed)) {
        const ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
        if (got == static_cast<ssize_t>(n)) return true;
        if (got >= 0 || errno == EFAULT) return false;
        if (errno != ENOSYS && errno != EPERM) return false;
        selfReadRefused.store(true, std::memory_order_relaxed);
    }
    AllocLock lock;
    static int probe[2] = {-1, -1};
    if (probe[0] < 0 && pipe2(probe, O_CLOEXEC | O_NONBLOCK) != 0) {
        probe[0] = probe[1] = -1;
        return false;
    }
    if (write(probe[1], reinterpret_cast<const void*>(start), n) != static_cast<ssize_t>(n)) return false;
    return read(probe[0], out, n) == static_cast<ssize_t>(n);
}

// Copies the n bytes before p into out without ever faulting. A foreign
// block may start right after a page that is unmapped or reserved without
// access (large C-heap blocks are mapped on their own), and in sanitizer
// builds the bytes before a foreign block are its redzone. Bytes on p's own
// page are read directly; bytes on an earlier page are copied by the kernel.
// Takes no lock (but where the system refuses the kernel's copy), so a
// release may run inside a signal handler that interrupted another.
bool ReadBefore(const void* p, void* out, std::size_t n) {
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (addr < 4096 + n || (addr & 7) != 0) return false;
    const std::uintptr_t start = addr - n;
#if defined(DRAVIK_SANITIZE) && __has_include(<sanitizer/asan_interface.h>)
    if (__asan_region_is_poisoned(reinterpret_cast<void*>(start), n) != nullptr) return false;
#endif
    static const std::uintptr_t pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if ((start & ~(pageSize - 1)) == (addr & ~(pageSize - 1))) {
        CopyFromPage(out, start, n);
        return true;
    }
    return CopyFromOtherPage(out, start, n);
}

GuardHeader* GuardedHeaderOf(const void* p) {
    GuardHeader copy;
    if (!ReadBefore(p, &copy, kHeaderSize)) return nullptr;
    if (copy.guardA != kGuardA || copy.guardB != kGuardB) return nullptr;
    return reinterpret_cast<GuardHeader*>(reinterpret_cast<std::uintptr_t>(p) - kHeaderSize);
}

// For a marked aligned block, the header of the guarded block behind it.
GuardHeader* AlignedHeaderOf(const void* p, std::uintptr_t* offsetOut) {
    std::uint32_t words[2];  // marker, offset
    if (!ReadBefore(p, words, sizeof words)) return nullptr;
    if ((words[1] & kAlignFlag) == 0 || words[0] != kAlignMarker) return nullptr;
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t offset = words[1] & ~kAlignFlag;
    if (offset == 0 || offset > addr) return nullptr;
    GuardHeader* header = GuardedHeaderOf(reinterpret_cast<const void*>(addr - offset));
    if (header && offsetOut) *offsetOut = offset;
    return header;
}

// Large blocks ask for transparent huge pages: hash-map slots and other big
// tables are read at random, and 2 MB pages take both the first-touch page
// faults and the TLB misses of such reads down by a factor of 512. Only whole
// aligned 2 MB stretches inside the block are affected, so no memory outside
// it is committed.
constexpr std::size_t kHugePageAdviceBytes = std::size_t{4} << 20;

void AdviseHugePages(void* block, std::size_t bytes) {
    if (bytes < kHugePageAdviceBytes) return;
    constexpr std::uintptr_t kSmallPage = 4096;
    auto first = (reinterpret_cast<std::uintptr_t>(block) + kSmallPage - 1) & ~(kSmallPage - 1);
    auto last = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kSmallPage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

GuardHeader* WriteGuardHeader(void* raw, std::size_t size) {
    auto* header = static_cast<GuardHeader*>(raw);
    header->size = size;
    header->guardA = kGuardA;
    header->guardB = kGuardB;
    return header;
}

// Takes a guarded block from the C heap; null when the heap is exhausted.
// Needs no lock: the C heap is thread-safe and the statistics are atomic.
// hugePages: large blocks ask for huge pages (AdviseHugePages).
void* HeapAlloc(std::size_t size, bool clear, bool hugePages = true) {
    // calloc skips clearing memory that comes fresh from the system.
    void* raw = clear ? std::calloc(1, size + kHeaderSize) : std::malloc(size + kHeaderSize);
    if (raw == nullptr) return nullptr;
    if (hugePages) AdviseHugePages(raw, size + kHeaderSize);
    WriteGuardHeader(raw, size);
    g_totalBytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    g_blockCount.fetch_add(1, std::memory_order_relaxed);
    return static_cast<unsigned char*>(raw) + kHeaderSize;
}

void ReleaseGuarded(GuardHeader* header) {
    g_totalBytes.fetch_sub(static_cast<std::int64_t>(header->size), std::memory_order_relaxed);
    g_blockCount.fetch_sub(1, std::memory_order_relaxed);
    header->guardA = 0;  // a second release of this block is then foreign
    header->guardB = 0;
    std::free(header);
}

void* CoreAlloc(std::size_t size, bool clear) {
    if (IsPoolSize(size) && g_enabled.load(std::memory_order_relaxed)) {
        if (void* cell = ThreadCellAlloc(size, clear)) return cell;
    }
    if (size > kMemMaxRequest) return nullptr;
    void* p = HeapAlloc(size, clear);
    if (p == nullptr) MemOutOfMemoryHandler(size + kHeaderSize);
    return p;
}

void ReportFailure(std::size_t size) {
    if (g_failureCallback == nullptr) return;
    char text[1024];
    std::snprintf(text, sizeof text, "Memory allocation failed: Attempting to allocate %llu bytes\n",
                  static_cast<unsigned long long>(size));
    g_failureCallback(text);
}

void TraceSinkWrite(const void* bytes, std::size_t n) {
    TraceSink* sink = g_traceSink;
    if (sink == nullptr) return;
    auto writeFile = [sink](const void* data, std::size_t count) {
        if (FILE* f = std::fopen(sink->fileName, "ab")) {
            std::fwrite(data, 1, count, f);
            std::fclose(f);
        }
    };
    // A write larger than the buffer goes straight to the file after what is
    // buffered, so the buffer is never overrun.
    if (sink->capacity < 1 || n >= static_cast<std::size_t>(sink->capacity)) {
        if (sink->capacity >= 1 && sink->used > 0) {
            writeFile(sink->buffer, static_cast<std::size_t>(sink->used));
            sink->used = 0;
        }
        writeFile(bytes, n);
        return;
    }
    if (static_cast<std::size_t>(sink->used) + n >= static_cast<std::size_t>(sink->capacity)) {
        writeFile(sink->buffer, static_cast<std::size_t>(sink->used));
        sink->used = 0;
    }
    std::memcpy(sink->buffer + sink->used, bytes, n);
    sink->used += static_cast<int>(n);
}

void TraceRecord(const char tag[4], const char* payload, std::size_t length) {
    unsigned char head[8];
    std::memcpy(head, tag, 4);
    auto len = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<unsigned char>(len >> (8 * i));
    TraceSinkWrite(head, sizeof head);
    TraceSinkWrite(payload, length);
}

// The trace name map keeps its own copies of the names.
int TraceAddName(const char* name) {
    if (g_traceNames == nullptr) StaticInit_TraceNameMap();
    std::size_t len = std::strlen(name);
    auto* copy = static_cast<char*>(MemAlloc(len + 1, __FILE__, __LINE__, false));
    if (copy == nullptr) return -1;
    std::memcpy(copy, name, len + 1);
    int id = g_nextTraceId++;
    g_traceNames->Insert(copy, id);
    return id;
}

}  // namespace

// ---- Pool hooks -----------------------------------------------------------

namespace {

// The size classes' pages are never given back, so they are cut one after
// another from large chunks that ask for huge pages: a run that makes
// millions of small blocks then takes one first-touch page fault per 2 MB
// instead of one per 4 KB, which cost more processor time than the
// allocations themselves. A page too big to share a chunk is a block of its
// own. Guarded by the allocator lock, as every page request is.
constexpr std::size_t kPoolChunkBytes = std::size_t{8} << 20;
constexpr std::size_t kPoolPageAlign = 64;
constinit unsigned char* g_chunkNext = nullptr;
constinit std::size_t g_chunkLeft = 0;
// The first chunk takes small pages: a game that makes few blocks (an
// empty game's pages fill about a tenth of a huge page, spread over two)
// would otherwise hold whole 2 MB pages it barely touches. A game making
// many blocks soon goes on to the next chunks, which take huge pages.
constinit bool g_chunkMade = false;

}  // namespace

void* MemPoolPageAlloc(std::size_t bytes) {
    const std::size_t rounded = (bytes + kPoolPageAlign - 1) & ~(kPoolPageAlign - 1);
    if (rounded > kPoolChunkBytes / 4) {
        void* page = HeapAlloc(bytes, true);
        if (page == nullptr) g_pageFailureBytes = bytes + kHeaderSize;
        return page;
    }
    if (g_chunkLeft < rounded) {
        // The rest of the old chunk stays unused (and, never touched, costs
        // no memory).
        auto* chunk = static_cast<unsigned char*>(HeapAlloc(kPoolChunkBytes, true, g_chunkMade));
        if (chunk == nullptr) {
            g_pageFailureBytes = kPoolChunkBytes + kHeaderSize;
            return nullptr;
        }
        g_chunkMade = true;
        g_chunkNext = chunk;
        g_chunkLeft = kPoolChunkBytes;
    }
    void* page = g_chunkNext;
    g_chunkNext += rounded;
    g_chunkLeft -= rounded;
    return page;
}

void MemPageTable_Insert(std::uintptr_t first, std::uintptr_t last) {
    if (!PoolPageMap_Insert(first, last)) g_pageFailureBytes = sizeof(PoolMapLeaf);
}

void MemPoolNoteValidatedEntry() { ++g_validatedEntries; }

void MemPoolCorruptionExit(std::size_t pageSize, std::size_t elementSize) {
    MemSetPoolCorruption();
    std::fprintf(stderr, "Memory pool corruption: page size %zu, element size %zu (check \"%s\")\n", pageSize,
                 elementSize, g_checkTag ? g_checkTag : "");
    std::fflush(stderr);
    std::abort();
}

// ---- Entry points -----------------------------------------------------------

void* MemAlloc(std::size_t size, const char* /*tag*/, int /*line*/, bool clear) {
    if (size == 0) return nullptr;
    void* p = InjectedFailure() ? nullptr : CoreAlloc(size, clear);
    if (p == nullptr) {
        ReportFailure(size);
        return nullptr;
    }
    return p;
}

namespace {

// Cells of one pool appended to cells[got..n) under the allocator lock, up to
// a page failure; the new count. (A pool's own Alloc, its cell size known:
// a batch of script objects asks no size class per cell.)
template <class Pool>
int TakeFromPool(Pool& pool, void** cells, int got, int n) {
    while (got < n && g_pageFailureBytes == 0) {
        void* cell = pool.Alloc(false);
        if (cell == nullptr) break;
        cells[got++] = cell;
    }
    return got;
}

}  // namespace

int MemAllocCells(std::size_t size, void** cells, int n) {
    if (n <= 0 || size == 0 || size > 512 || !g_enabled.load(std::memory_order_relaxed)) return 0;
    if (InjectedFailure()) {
        ReportFailure(size);
        return 0;
    }
    const int k = ClassOfSize(size);
    ThreadCells& c = t_cells;
    int got = 0;
    while (got < n && c.head[k] != nullptr) cells[got++] = TakeListed(c, k);
    if (got < n) {
        std::size_t pageFailure = 0;
        {
            AllocLock lock;
            if (!g_poolsInitialised) InitPools();
            if (kClassBytes[k] == 128 && g_poolsInitialised) {
                got = TakeFromPool(g_pool128, cells, got, n);
            } else {
                while (got < n && g_pageFailureBytes == 0) {
                    void* cell = PoolAlloc(kClassBytes[k], false);
                    if (cell == nullptr) break;
                    cells[got++] = cell;
                }
            }
            pageFailure = g_pageFailureBytes;
            g_pageFailureBytes = 0;
        }
        if (pageFailure != 0) MemOutOfMemoryHandler(pageFailure);
    }
    for (int i = 0; i < got; ++i) PoisonCellSlack(cells[i], size);
    return got;
}

void* MemAllocAligned(std::size_t size, std::size_t alignment, const char* /*tag*/, int /*line*/, bool clear) {
    if (size == 0) return nullptr;
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > 0x40000000u) return nullptr;
    if (size > kMemMaxRequest - (alignment - 1)) return nullptr;
    if (InjectedFailure()) return nullptr;
    void* raw = CoreAlloc(size + alignment - 1, false);
    if (raw == nullptr) return nullptr;
    std::uintptr_t r = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t q = (r + alignment - 1) & ~static_cast<std::uintptr_t>(alignment - 1);
    if (q != r) {
        // Pool cells are aligned to their size class, which is at least the
        // alignment, so a moved block is a guarded one and q - r >= 8: the
        // marker words lie inside the raw block, never in its header. The
        // block is not yet anyone else's: no lock.
        std::uint32_t marker = kAlignMarker;
        auto offset = static_cast<std::uint32_t>(q - r) | kAlignFlag;
        std::memcpy(reinterpret_cast<void*>(q - 8), &marker, 4);
        std::memcpy(reinterpret_cast<void*>(q - 4), &offset, 4);
    }
    if (clear) std::memset(reinterpret_cast<void*>(q), 0, size);
    return reinterpret_cast<void*>(q);
}

void MemFree(void* p) {
    if (p == nullptr) return;
    void* page = nullptr;
    if (CBucketBase* pool = FindPool(p, &page)) {
        ThreadCellFree(p, pool, page);
        return;
    }
    GuardHeader* header = GuardedHeaderOf(p);
    if (header == nullptr) header = AlignedHeaderOf(p, nullptr);
    if (header) {
        ReleaseGuarded(header);
    } else {
        std::free(p);  // foreign: the C heap's own block
    }
}

void* MemRealloc(void* p, std::size_t size, const char* tag, int line) {
    if (p == nullptr) return MemAlloc(size, tag, line, true);
    std::size_t capacity = 0;
    bool ours = true;
    GuardHeader* guarded = nullptr;  // p is a plain guarded block
    if (CBucketBase* pool = FindPool(p)) {
        capacity = pool->GetElementSize();
        // The whole cell is the caller's now (its slack was poisoned).
        DRAVIK_UNPOISON(p, capacity);
    } else if ((guarded = GuardedHeaderOf(p)) != nullptr) {
        capacity = guarded->size;
    } else {
        std::uintptr_t offset = 0;
        if (GuardHeader* aligned = AlignedHeaderOf(p, &offset)) {
            capacity = aligned->size - offset;
        } else {
            ours = false;
        }
    }
    if (!ours) {
        MemConsoleWriter writer = g_debugWriter ? g_debugWriter : WriteDebugConsole;
        writer("Why are we reallocing a block that we didn't alloc?!\n");
        return nullptr;
    }
    if (capacity >= size) return p;

    // A guarded block growing to a size no pool serves stays a guarded block
    // either way, so the C heap grows it in place where it can (a large block
    // is remapped, not copied) and only the grown part is cleared. Clearing and
    // copying the whole block on every growth made a list growing by an eighth
    // at a time twenty times slower than the C heap.
    if (guarded != nullptr && !IsPoolSize(size)) {
        if (InjectedFailure() || size > kMemMaxRequest) {
            ReportFailure(size);
            return nullptr;
        }
        guarded->guardA = 0;  // the old address is no longer a block of ours
        guarded->guardB = 0;
        void* raw = std::realloc(guarded, size + kHeaderSize);
        if (raw == nullptr) {
            guarded->guardA = kGuardA;
            guarded->guardB = kGuardB;
            MemOutOfMemoryHandler(size + kHeaderSize);
        }
        AdviseHugePages(raw, size + kHeaderSize);
        WriteGuardHeader(raw, size);
        g_totalBytes.fetch_add(static_cast<std::int64_t>(size - capacity), std::memory_order_relaxed);
        auto* block = static_cast<unsigned char*>(raw) + kHeaderSize;
        std::memset(block + capacity, 0, size - capacity);
        return block;
    }

    // A new pool cell is cleared whole (not only the requested bytes): a later
    // growth within the cell hands the cell's tail out as grown, zeroed memory.
    void* grown = MemAlloc(size, tag, line, true);
    if (grown == nullptr) return nullptr;
    std::memcpy(grown, p, capacity);
    MemFree(p);
    return grown;
}

void* MemReallocPtr(void** pp, std::size_t size, const char* tag, int line) {
    void* p = MemRealloc(*pp, size, tag, line);
    *pp = p;
    return p;
}

bool MemIsGuarded(const void* p) {
    if (p == nullptr) return false;
    if (FindPool(p)) return false;
    return GuardedHeaderOf(p) != nullptr || AlignedHeaderOf(p, nullptr) != nullptr;
}

std::size_t MemPoolCellSize(const void* p) {
    AllocLock lock;
    CBucketBase* pool = FindPool(p);
    return pool ? pool->GetElementSize() : 0;
}

std::int64_t MemTotalBytes() { return g_totalBytes.load(std::memory_order_relaxed); }
std::int64_t MemBlockCount() { return g_blockCount.load(std::memory_order_relaxed); }

bool MemPoolCorruption() { return g_poolCorruption.load() != 0; }

void MemDumpTotal() {
    char text[128];
    long total = static_cast<long>(MemTotalBytes());
    std::snprintf(text, sizeof text, "Total memory used = %ld(0x%08lx) bytes\n", total,
                  static_cast<unsigned long>(total));
    (g_outputWriter ? g_outputWriter : WriteOutputConsole)(text);
}

void MemFrameTick() { g_frameCount.fetch_add(1); }
void MemReportStats() {}
void MemPoolPageHook(std::size_t, std::size_t) {}

void MemCheckPools(const char* tag) {
    AllocLock lock;
    if (!g_poolsInitialised) return;
    g_validatedEntries = 0;
    g_checkTag = tag;
    CBucketBase* pools[] = {&g_pool8,   &g_pool16,  &g_pool32,  &g_pool64,
                            &g_pool128, &g_pool256, &g_pool512, &g_pool16384};
    for (CBucketBase* pool : pools) {
        g_checkElementSize = pool->GetElementSize();
        pool->Validate();
    }
}

void MemSetPoolCorruption() {
    int expected = 0;
    g_poolCorruption.compare_exchange_strong(expected, 1);
}

char* MemCallStack() {
    void* frames[100];
    int count = backtrace(frames, 100);
    std::size_t capacity = 256;
    std::size_t used = 0;
    auto* text = static_cast<char*>(std::malloc(capacity));
    if (text == nullptr) return nullptr;
    text[0] = '\0';
    for (int i = 1; i < count; ++i) {
        Dl_info info{};
        const char* name = "?";
        std::uintptr_t address = reinterpret_cast<std::uintptr_t>(frames[i]);
        if (dladdr(frames[i], &info) != 0) {
            if (info.dli_sname) {
                name = info.dli_sname;
                if (info.dli_saddr) address = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
            } else if (info.dli_fname) {
                // A symbol the dynamic table does not export: name its module.
                const char* slash = std::strrchr(info.dli_fname, '/');
                name = slash ? slash + 1 : info.dli_fname;
            }
        }
        char line[512];
        int n = std::snprintf(line, sizeof line, "%i: %s - 0x%0X\r\n", count - 1 - i, name,
                              static_cast<unsigned>(address & 0xFFFFFFFFu));
        if (n < 0) continue;
        auto len = static_cast<std::size_t>(n) < sizeof line ? static_cast<std::size_t>(n) : sizeof line - 1;
        if (used + len + 1 > capacity) {
            capacity = (used + len + 1) * 2;
            auto* grown = static_cast<char*>(std::realloc(text, capacity));
            if (grown == nullptr) break;
            text = grown;
        }
        std::memcpy(text + used, line, len + 1);
        used += len;
    }
    return text;
}

__attribute__((constructor(101))) void MemoryManager_EarlyInit() {
    if (kPoolsByDefault) MemoryManager_Enable();
}

void MemoryManager_Enable() { g_enabled = true; }

void MemOutOfMemoryHandler(std::size_t size) {
    if (MemOutOfMemoryNotifier notify = g_oomNotifier) {
        g_oomNotifier = nullptr;  // an allocation inside the notifier must not loop
        notify("Out of Memory!", "Fatal Memory Error");
    }
    std::printf("Out of Memory allocating %zu bytes\n", size);
    std::fflush(stdout);
    std::_Exit(-1);
}

void MemoryManager_InitLock() {}
void MemoryManager_Lock() { pthread_mutex_lock(&g_refCountLock); }
void MemoryManager_Unlock() { pthread_mutex_unlock(&g_refCountLock); }

void MemSetAllocFailureCallback(MemAllocFailureCallback callback) { g_failureCallback = callback; }

void MemSetOutOfMemoryNotifier(MemOutOfMemoryNotifier notifier) { g_oomNotifier = notifier; }

void MemSetConsoleWriters(MemConsoleWriter output, MemConsoleWriter debugOutput) {
    g_outputWriter = output;
    g_debugWriter = debugOutput;
}

void MemTest_FailNthAllocation(std::int64_t n) { g_failCountdown.store(n > 0 ? n : 0); }

bool MemPoolsEnabled() {
    AllocLock lock;
    return g_enabled;
}

void MemTest_SetPoolsEnabled(bool enabled) {
    AllocLock lock;
    g_enabled = enabled;
}

void MemTest_WhileHoldingTheAllocatorLock(void (*fn)()) {
    AllocLock lock;
    fn();
}

int MemTest_PoolCellsOut(std::size_t cellBytes) {
    AllocLock lock;
    switch (cellBytes) {
        case 8:
            return g_pool8.UsedCount();
        case 16:
            return g_pool16.UsedCount();
        case 32:
            return g_pool32.UsedCount();
        case 64:
            return g_pool64.UsedCount();
        case 128:
            return g_pool128.UsedCount();
        case 256:
            return g_pool256.UsedCount();
        case 512:
            return g_pool512.UsedCount();
        case 16384:
            return g_pool16384.UsedCount();
        default:
            return -1;
    }
}

// ---- Memory trace -------------------------------------------------------------

bool MemTraceSink_Open(const char* fileName, int capacity) {
    MemTraceSink_Close();
    auto* sink = static_cast<TraceSink*>(std::calloc(1, sizeof(TraceSink)));
    if (sink == nullptr) return false;
    sink->fileName = strdup(fileName);
    sink->capacity = capacity;
    if (capacity >= 1) sink->buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(capacity)));
    if (sink->fileName == nullptr || (capacity >= 1 && sink->buffer == nullptr)) {
        std::free(sink->fileName);
        std::free(sink->buffer);
        std::free(sink);
        return false;
    }
    g_traceSink = sink;
    return true;
}

void MemTraceSink_Close() {
    TraceSink* sink = g_traceSink;
    if (sink == nullptr) return;
    if (sink->used > 0) {
        if (FILE* f = std::fopen(sink->fileName, "ab")) {
            std::fwrite(sink->buffer, 1, static_cast<std::size_t>(sink->used), f);
            std::fclose(f);
        }
    }
    g_traceSink = nullptr;
    std::free(sink->fileName);
    std::free(sink->buffer);
    std::free(sink);
}

void StaticInit_TraceNameMap() {
    if (g_traceNames == nullptr) g_traceNames = new CHashMapStr<int>(8);
}

void TraceEvent(const char* format, ...) {
    if (g_traceSink == nullptr) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    TraceRecord("EVNT", text, std::strlen(text));
}

void TraceName(const char* name) {
    if (name == nullptr || TraceNameLookup(name) >= 0) return;
    if (TraceAddName(name) < 0) return;
    TraceRecord("NAME", name, std::strlen(name));
}

bool TraceNameId(const char* name, int* outId) {
    int id = TraceNameLookup(name);
    if (id >= 0) {
        if (outId) *outId = id;
        return false;
    }
    id = TraceAddName(name);
    if (outId) *outId = id;
    return id >= 0;
}

int TraceNameLookup(const char* name) {
    if (name == nullptr || g_traceNames == nullptr) return -1;
    const int* id = g_traceNames->Find(name);
    return id ? *id : -1;
}

// ---- Global allocation operators ------------------------------------------------
// Every object made with new starts zero-filled; engine code relies on it.
#ifdef DRAVIK_TSAN
// ThreadSanitizer builds keep the manager out of new and delete: its free
// reads the bytes before a block to tell its own blocks from others, which
// the tool takes for a race with the thread that owns those bytes. The
// blocks come zero-filled from the C heap instead.
namespace {
void* TsanNew(std::size_t n, std::size_t align = 0) {
    if (n == 0) n = 1;
    void* p = nullptr;
    if (align > alignof(std::max_align_t)) {
        p = std::aligned_alloc(align, (n + align - 1) / align * align);
        if (p != nullptr) std::memset(p, 0, n);
    } else {
        p = std::calloc(1, n);
    }
    return p;
}
void* TsanNewOrThrow(std::size_t n, std::size_t align = 0) {
    void* p = TsanNew(n, align);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
}  // namespace
void* operator new(std::size_t n) { return TsanNewOrThrow(n); }
void* operator new[](std::size_t n) { return TsanNewOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return TsanNew(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return TsanNew(n); }
void* operator new(std::size_t n, std::align_val_t a) { return TsanNewOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return TsanNewOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TsanNew(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TsanNew(n, static_cast<std::size_t>(a));
}
// These operators are the C heap's own: the compiler, seeing a new inlined
// into the same file as this delete, takes free() for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#else

void* operator new(std::size_t n) {
    void* p = MemAlloc(n ? n : 1, "operator new", 0, true);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n) {
    void* p = MemAlloc(n ? n : 1, "operator new[]", 0, true);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return MemAlloc(n ? n : 1, "operator new", 0, true);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return MemAlloc(n ? n : 1, "operator new[]", 0, true);
}
void* operator new(std::size_t n, std::align_val_t a) {
    void* p = MemAllocAligned(n ? n : 1, static_cast<std::size_t>(a), "operator new", 0, true);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n, std::align_val_t a) {
    void* p = MemAllocAligned(n ? n : 1, static_cast<std::size_t>(a), "operator new[]", 0, true);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return MemAllocAligned(n ? n : 1, static_cast<std::size_t>(a), "operator new", 0, true);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return MemAllocAligned(n ? n : 1, static_cast<std::size_t>(a), "operator new[]", 0, true);
}
void operator delete(void* p) noexcept { MemFree(p); }
void operator delete[](void* p) noexcept { MemFree(p); }
void operator delete(void* p, std::size_t) noexcept { MemFree(p); }
void operator delete[](void* p, std::size_t) noexcept { MemFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { MemFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { MemFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { MemFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { MemFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { MemFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { MemFree(p); }
#endif
