#pragma once
// The six id tables behind ds_* ids (their record is ds_run_state.h), and
// the ds lock ("DsMutex").
#include <atomic>
#include <cstdint>

#include "ds/ds_run_state.h"
#include "ds/ds_structures.h"

// Type codes of ds_exists (the ds_type_* constants).
enum DsType {
    kDsTypeMap = 1,
    kDsTypeList = 2,
    kDsTypeStack = 3,
    kDsTypeQueue = 4,
    kDsTypeGrid = 5,
    kDsTypePriority = 6
};

// The ds lock: process-wide and recursive; taken before the memory manager's lock.
//
// Recursive through each thread's own depth: only a thread's outermost take
// touches shared words, so a built-in that nests map operations pays one
// take. The word is a futex-style lock (0 free, 1 taken, 2 taken with
// waiters). Everything is constant-initialised with nothing to tear down, so
// producers on other threads may still take the lock at exit.
//
// Nearly every take is the main thread's, and other threads take the lock
// rarely (a request's headers, an event map, the debugger's reads), so the
// lock is biased towards one owner thread: the owner's outermost take only
// says it is inside (`g_ownerInside`) and checks that no other thread holds
// or wants the lock (`g_others`), with compiler barriers alone; no atomic
// instruction, where even an uncontended lock word cost as much as a map
// look-up. Another thread takes the word, counts itself in `g_others`, puts a
// barrier on every thread of the process (Thread_ProcessBarrier), then waits
// until the owner is not inside. The barrier is what makes the owner's plain
// store-then-load safe: either the owner's "inside" is seen by the other
// thread, or the owner sees the count and takes the word like anyone else.
// Where the system has no such barrier (and under ThreadSanitizer, which
// cannot follow it) there is no owner and every take uses the word.
namespace ds_lock {
struct ThreadState {
    int depth = 0;
    bool owner = false;    // this thread is the lock's owner
    bool viaWord = false;  // the outermost take holds the word
    bool counted = false;  // ... and counts in g_others
};
// Local-exec: the engine and everything linking its libraries are
// programs, never shared objects, so every file reaches the state at a
// fixed offset from the thread pointer. The initial-exec access GCC
// otherwise emits outside the defining file adds that offset from the GOT
// ("add x@gottpoff(%rip), %reg"), and optimised sanitizer builds test the
// add's flags for the null check of the address; the linker rewrites the
// add into a lea, which sets no flags, and the check read stale ones and
// reported a null ThreadState that never was.
extern constinit thread_local ThreadState t_state __attribute__((tls_model("local-exec")));
extern constinit std::atomic<uint32_t> g_word;
extern constinit std::atomic<uint32_t> g_ownerInside;
extern constinit std::atomic<uint32_t> g_others;  // threads other than the owner holding the word
void TakeSlow();                                  // an outermost take the owner's fast path did not serve
void ReleaseSlow();                               // the release of a take through the word
void WakeOthers();                                // the owner left while another thread waited for it
}  // namespace ds_lock

// Makes the calling thread the lock's owner, when no thread is yet (the
// first thread to take the lock is otherwise). Start-up calls it on the
// main thread before any other thread can run.
void DS_ClaimLockOwnership();

// Both in line wherever they are taken: the owner's take and release are a
// few plain loads and stores, less than the call the compiler otherwise
// makes of them in the run loop's map entries.
[[gnu::always_inline]] inline void DS_Lock() {
    ds_lock::ThreadState& self = ds_lock::t_state;
    if (self.depth++ != 0) return;
    if (self.owner) {
        ds_lock::g_ownerInside.store(1, std::memory_order_relaxed);
        // Keeps the compiler from moving the load above the store; the
        // processor's order comes from the other side's process barrier.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        // Acquire: pairs with the last other thread's release of its count.
        if (ds_lock::g_others.load(std::memory_order_acquire) == 0) return;
    }
    ds_lock::TakeSlow();
}
[[gnu::always_inline]] inline void DS_Unlock() {
    ds_lock::ThreadState& self = ds_lock::t_state;
    if (--self.depth != 0) return;
    if (self.viaWord) {
        ds_lock::ReleaseSlow();
        return;
    }
    ds_lock::g_ownerInside.store(0, std::memory_order_release);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (ds_lock::g_others.load(std::memory_order_relaxed) != 0) ds_lock::WakeOthers();
}
class DsLockGuard {
  public:
    [[gnu::always_inline]] DsLockGuard() { DS_Lock(); }
    [[gnu::always_inline]] ~DsLockGuard() { DS_Unlock(); }
    DsLockGuard(const DsLockGuard&) = delete;
    DsLockGuard& operator=(const DsLockGuard&) = delete;
};

inline DsTable<CDS_Map>& DS_MapTable() { return DS_Run().maps; }
inline DsTable<CDS_List>& DS_ListTable() { return DS_Run().lists; }
inline DsTable<CDS_Stack>& DS_StackTable() { return DS_Run().stacks; }
inline DsTable<CDS_Queue>& DS_QueueTable() { return DS_Run().queues; }
inline DsTable<CDS_Grid>& DS_GridTable() { return DS_Run().grids; }
inline DsTable<CDS_Priority>& DS_PriorityTable() { return DS_Run().priorities; }

// Under the ds lock: a free map slot; the caller stores its map before it
// releases the lock.
int DSMap_FindFreeSlot();
int DSList_FindFreeSlot();
int DSGrid_Create(int width, int height);
int DSStack_Create();

// The map of an id read under the ds lock, or null.
CDS_Map* DSMap_Get(int id);

int DSGrid_CountAlive();
int DSList_CountAlive();
int DSMap_CountAlive();
int DSPriority_CountAlive();
int DSQueue_CountAlive();
int DSStack_CountAlive();

// Destroys every structure and puts the precision back: DsRunState::Reset
// (game end).
void DS_FreeAll();

// Destroys the structure that a marked value names (bit 31 a map, else bit 30
// a list), unless its slot is empty or it is being cleared right now (a
// structure that holds itself). Used by the list and map clears.
void DS_DestroyMarked(const KXValue& value);
bool DS_IsBeingCleared(const CDS_List* list);
bool DS_IsBeingCleared(const CDS_Map* map);
