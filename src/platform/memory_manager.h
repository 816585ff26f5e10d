// The engine's memory manager: every allocation of the engine goes through
// here. Requests of 1..512 bytes and of exactly 16384 bytes come from
// size-class pools (platform/pools.h); everything else comes from the C heap
// behind a 32-byte guarded header, so a release can tell our heap blocks from
// pool cells and from foreign pointers.
//
// Guarded header (32 bytes, keeps the block 16-byte aligned):
//   [p-32] u64 requested size
//   [p-24] u32 0xDEADC0DE
//   [p-20] u32 0xBAADB00B
//   [p-16] 16 bytes not written
// Aligned block: when the aligned address q differs from the raw address r,
//   [q-8] u32 0x1234ABCD and [q-4] u32 (q - r) | 0x80000000.
//
// All state is constant-initialised, so the manager works before (and
// during) any static constructor. The global operator new/delete route here
// and hand out zero-filled memory.
//
// Thread rule: every entry point may be called from any thread. Each thread
// keeps its own short lists of released cells and serves its requests from
// them; the pools themselves are serialised by one lock, taken for a batch
// of cells at a time. A thread's cells go back to the pools when it ends.
#pragma once

#include <cstddef>
#include <cstdint>

// Largest request the heap path accepts: a request whose size plus the
// guarded header would not fit in 32 bits gives null (after the failure
// callback), as on the 32-bit design.
inline constexpr std::size_t kMemMaxRequest = 0xFFFFFFFEu - 32u;

void* MemAlloc(std::size_t size, const char* tag, int line, bool clear);
void* MemAllocAligned(std::size_t size, std::size_t alignment, const char* tag, int line, bool clear);
void MemFree(void* p);
// Up to n blocks of size bytes (a size the pools serve, at most 512) at once,
// each an ordinary block MemFree takes back, their bytes not cleared: the
// thread's own cells first, then the pool's under one lock. Gives how many
// went to cells (0 with the pools off, as in sanitizer builds, or when
// memory ran out): the caller makes the rest its usual way.
int MemAllocCells(std::size_t size, void** cells, int n);
// Never shrinks; a grown block has its new part zero-filled (a grown aligned
// block is an ordinary block: no caller reallocates aligned blocks). A pointer the
// manager did not hand out is reported and null is returned (the caller keeps
// its old pointer).
void* MemRealloc(void* p, std::size_t size, const char* tag, int line);
void* MemReallocPtr(void** pp, std::size_t size, const char* tag, int line);
// True for a guarded heap block, directly or through the aligned marker.
bool MemIsGuarded(const void* p);

// The cell size of the size-class pool that owns p, or 0 when p is not a
// pool cell.
std::size_t MemPoolCellSize(const void* p);

// Running totals of the live guarded heap blocks (pool pages count whole).
std::int64_t MemTotalBytes();
std::int64_t MemBlockCount();
bool MemPoolCorruption();

void MemDumpTotal();
void MemFrameTick();
void MemReportStats();
void MemPoolPageHook(std::size_t pageSize, std::size_t elementSize);
// Validates the eight size-class pools; a corrupt free list ends the process.
void MemCheckPools(const char* tag);
void MemSetPoolCorruption();

// Text of the current call stack, one "%i: %s - 0x%0X\r\n" line per frame.
// Allocated with malloc: release it with free().
char* MemCallStack();

// Start-up and end hooks. EarlyInit runs before the global constructors and
// switches the pools on, except in sanitizer builds (DRAVIK_SANITIZE), where
// every request stays a C-heap block of its own so that the sanitizers see
// each one.
void MemoryManager_EarlyInit();
void MemoryManager_Enable();
[[noreturn]] void MemOutOfMemoryHandler(std::size_t size);

// The reference-count lock of counted strings and arrays: a second lock,
// distinct from the allocator lock.
void MemoryManager_InitLock();
void MemoryManager_Lock();
void MemoryManager_Unlock();

// Called with the text "Memory allocation failed: ..." when an allocation
// gives null. Start-up installs the fatal-error reporter here.
using MemAllocFailureCallback = void (*)(const char* text);
void MemSetAllocFailureCallback(MemAllocFailureCallback callback);

// Shown before the process ends on exhausted memory ("Out of Memory!",
// caption "Fatal Memory Error"). Start-up installs a message box here unless
// the run is headless; without one only the standard-output line is written.
using MemOutOfMemoryNotifier = void (*)(const char* text, const char* caption);
void MemSetOutOfMemoryNotifier(MemOutOfMemoryNotifier notifier);

// Where the manager's console lines go: by default the output console
// (MemDumpTotal) and the debug-output console (bad reallocations). Tests
// may redirect them; null restores the consoles.
using MemConsoleWriter = void (*)(const char* text);
void MemSetConsoleWriters(MemConsoleWriter output, MemConsoleWriter debugOutput);

// Memory trace: "NAME" and "EVNT" records written to a trace sink. No sink is
// open unless MemTraceSink_Open is called; without one, TraceEvent does
// nothing. capacity < 1 writes every record straight to the file.
bool MemTraceSink_Open(const char* fileName, int capacity);
void MemTraceSink_Close();  // flushes the buffered records
void TraceEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));
void TraceName(const char* name);
bool TraceNameId(const char* name, int* outId);  // true when newly added
int TraceNameLookup(const char* name);           // -1 when absent
void StaticInit_TraceNameMap();

// Testing aid: the Nth allocation request from now on (1 = the next one)
// fails as if the heap were exhausted for it, taking the failure-callback
// path and giving null. 0 switches it off. Operator new then throws
// std::bad_alloc. Counts MemAlloc and MemAllocAligned calls on any thread.
void MemTest_FailNthAllocation(std::int64_t n);
// Whether small requests are served from the pools.
bool MemPoolsEnabled();
// Testing aid: switches the pools off (every request a guarded block) or on.
// Blocks keep being released correctly across a switch.
void MemTest_SetPoolsEnabled(bool enabled);
// Testing aid: cells of the size class of cellBytes that its pool has handed
// out and not had back (a thread's list of released cells counts as handed
// out until the list goes back); -1 for a size that is no class.
int MemTest_PoolCellsOut(std::size_t cellBytes);
// Testing aid: runs fn while this thread holds the allocator lock, as a
// signal handler that interrupted the manager would run.
void MemTest_WhileHoldingTheAllocatorLock(void (*fn)());

#define MEM_ALLOC(size) MemAlloc((size), __FILE__, __LINE__, true)
