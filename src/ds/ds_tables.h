#pragma once

#include <atomic>
#include <cstdint>
#include <vector>
// The six id tables behind ds_* ids, and the ds lock ("DsMutex").
//
// An id is the index of a slot in the table of its kind; it is valid when
// 0 <= id < count and the slot is not null. Destroyed ids are reused. The
// tables own their structures.
#include <cstdint>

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

inline void DS_Lock() {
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
inline void DS_Unlock() {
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
    DsLockGuard() { DS_Lock(); }
    ~DsLockGuard() { DS_Unlock(); }
    DsLockGuard(const DsLockGuard&) = delete;
    DsLockGuard& operator=(const DsLockGuard&) = delete;
};

// One table per kind: slots grow by 16, count is a high-water mark.
template <class T>
class DsTable {
  public:
    constexpr DsTable() = default;
    ~DsTable();
    DsTable(const DsTable&) = delete;
    DsTable& operator=(const DsTable&) = delete;

    // The first null slot, else a new slot at the end (the table growing by 16).
    int FindFreeSlot();
    // Stores `object` (owned from now on) in a slot from FindFreeSlot.
    // Each store gets a new stamp, so a holder of an id can tell its own
    // structure from a later one that reused the slot.
    void Store(int id, T* object) {
        slots_[id] = object;
        if (stamps_.size() <= static_cast<size_t>(id)) stamps_.resize(static_cast<size_t>(id) + 1);
        stamps_[static_cast<size_t>(id)] = ++lastStamp_;
    }
    // The stamp of the structure last stored at id (0: none).
    uint64_t Stamp(int id) const {
        return id >= 0 && static_cast<size_t>(id) < stamps_.size() ? stamps_[static_cast<size_t>(id)] : 0;
    }
    // Slot lookup with the id check; null for a bad id.
    T* Get(int id) const { return (id >= 0 && id < count_) ? slots_[id] : nullptr; }
    bool InRange(int id) const { return id >= 0 && id < count_; }
    // Nulls the slot, then deletes the structure (so a structure that marks its
    // own id, directly or through others, never sees itself again).
    void Destroy(int id);
    void DestroyAll();
    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    int CountAlive() const;
    T* const* Slots() const { return slots_; }

  private:
    T** slots_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    std::vector<uint64_t> stamps_;
    uint64_t lastStamp_ = 0;
};

// The tables live in storage made at compile time and never torn down, so
// they are there before any static constructor runs and after every static
// destructor; reaching one is a plain address, which every ds_* call pays.
namespace ds_tables {
template <class T>
union NeverDestroyed {
    DsTable<T> table;
    constexpr NeverDestroyed() : table() {}
    ~NeverDestroyed() {}
};
extern constinit NeverDestroyed<CDS_Map> g_maps;
extern constinit NeverDestroyed<CDS_List> g_lists;
extern constinit NeverDestroyed<CDS_Stack> g_stacks;
extern constinit NeverDestroyed<CDS_Queue> g_queues;
extern constinit NeverDestroyed<CDS_Grid> g_grids;
extern constinit NeverDestroyed<CDS_Priority> g_priorities;
}  // namespace ds_tables

inline DsTable<CDS_Map>& DS_MapTable() { return ds_tables::g_maps.table; }
inline DsTable<CDS_List>& DS_ListTable() { return ds_tables::g_lists.table; }
inline DsTable<CDS_Stack>& DS_StackTable() { return ds_tables::g_stacks.table; }
inline DsTable<CDS_Queue>& DS_QueueTable() { return ds_tables::g_queues.table; }
inline DsTable<CDS_Grid>& DS_GridTable() { return ds_tables::g_grids.table; }
inline DsTable<CDS_Priority>& DS_PriorityTable() { return ds_tables::g_priorities.table; }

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

// Destroys every structure (game end).
void DS_FreeAll();

// Destroys the structure that a marked value names (bit 31 a map, else bit 30
// a list), unless its slot is empty or it is being cleared right now (a
// structure that holds itself). Used by the list and map clears.
void DS_DestroyMarked(const KXValue& value);
bool DS_IsBeingCleared(const CDS_List* list);
bool DS_IsBeingCleared(const CDS_Map* map);
