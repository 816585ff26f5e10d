#include "ds/ds_tables.h"

#include <thread>

#include "ds/ds_compare.h"
#include "platform/memory_manager.h"
#include "platform/threads.h"

namespace ds_lock {

constinit thread_local ThreadState t_state __attribute__((tls_model("local-exec"))){};
constinit std::atomic<uint32_t> g_word{0};
constinit std::atomic<uint32_t> g_ownerInside{0};
constinit std::atomic<uint32_t> g_others{0};

namespace {

// ThreadSanitizer cannot see what the process barrier orders: under it the
// lock has no owner.
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif

// Whether the lock has an owner: changed only by a thread holding the word,
// so a thread holding it reads a settled answer.
enum OwnerState : uint32_t { kNoOwnerYet, kOwned, kNeverOwned };
constinit std::atomic<uint32_t> g_ownerState{kNoOwnerYet};

void TakeWord() {
    uint32_t free = 0;
    if (g_word.compare_exchange_strong(free, 1, std::memory_order_acquire)) return;
    // A holder keeps the lock for one structure operation: a short spin
    // usually outlasts it without a trip into the kernel.
    for (int spin = 0; spin < 64; ++spin) {
        free = 0;
        if (g_word.compare_exchange_weak(free, 1, std::memory_order_acquire)) return;
        std::this_thread::yield();
    }
    // Marked as having waiters, so the release wakes one.
    while (g_word.exchange(2, std::memory_order_acquire) != 0) g_word.wait(2, std::memory_order_relaxed);
}

void ReleaseWord() {
    if (g_word.exchange(0, std::memory_order_release) == 2) g_word.notify_one();
}

// Run by a thread holding the word.
void SettleOwner(ThreadState& self) {
    if (g_ownerState.load(std::memory_order_relaxed) != kNoOwnerYet) return;
    const bool barrier = !kThreadSanitizer && Thread_EnableProcessBarrier();
    g_ownerState.store(barrier ? kOwned : kNeverOwned, std::memory_order_relaxed);
    self.owner = barrier;
}

void WaitForOwnerOutside() {
    for (int spin = 0; spin < 64; ++spin) {
        if (g_ownerInside.load(std::memory_order_acquire) == 0) return;
        std::this_thread::yield();
    }
    // The owner may hold the lock across a long pass (the asynchronous
    // events run under it); its release wakes us (WakeOthers).
    while (g_ownerInside.load(std::memory_order_acquire) != 0) g_ownerInside.wait(1, std::memory_order_acquire);
}

}  // namespace

void TakeSlow() {
    ThreadState& self = t_state;
    if (self.owner) {
        // Another thread holds or wants the lock: the owner steps outside
        // (releasing whoever waits for that) and queues on the word.
        g_ownerInside.store(0, std::memory_order_release);
        WakeOthers();
    }
    TakeWord();
    self.viaWord = true;
    SettleOwner(self);
    if (self.owner || g_ownerState.load(std::memory_order_relaxed) != kOwned) return;
    self.counted = true;
    g_others.fetch_add(1, std::memory_order_seq_cst);
    Thread_ProcessBarrier();
    WaitForOwnerOutside();
}

void ReleaseSlow() {
    ThreadState& self = t_state;
    self.viaWord = false;
    if (self.counted) {
        self.counted = false;
        // Release: the owner that reads the count back at 0 sees this
        // thread's work.
        g_others.fetch_sub(1, std::memory_order_release);
    }
    ReleaseWord();
}

void WakeOthers() { g_ownerInside.notify_all(); }

}  // namespace ds_lock

void DS_ClaimLockOwnership() {
    DsLockGuard lock;
    ds_lock::SettleOwner(ds_lock::t_state);
}

template <class T>
DsTable<T>::~DsTable() {
    DestroyAll();
    MemFree(slots_);
}

template <class T>
int DsTable<T>::FindFreeSlot() {
    for (int i = 0; i < count_; ++i)
        if (!slots_[i]) return i;
    if (count_ >= capacity_) {
        int capacity = count_ + 16;
        void* grown = MemRealloc(slots_, static_cast<size_t>(capacity) * sizeof(T*), __FILE__, __LINE__);
        if (!grown) return -1;
        slots_ = static_cast<T**>(grown);
        for (int i = capacity_; i < capacity; ++i) slots_[i] = nullptr;
        capacity_ = capacity;
    }
    return count_++;
}

template <class T>
void DsTable<T>::Destroy(int id) {
    if (!InRange(id)) return;
    T* object = slots_[id];
    slots_[id] = nullptr;
    delete object;
}

template <class T>
void DsTable<T>::DestroyAll() {
    for (int i = 0; i < count_; ++i) Destroy(i);
}

template <class T>
int DsTable<T>::CountAlive() const {
    int alive = 0;
    for (int i = 0; i < count_; ++i)
        if (slots_[i]) ++alive;
    return alive;
}

template class DsTable<CDS_Map>;
template class DsTable<CDS_List>;
template class DsTable<CDS_Stack>;
template class DsTable<CDS_Queue>;
template class DsTable<CDS_Grid>;
template class DsTable<CDS_Priority>;

namespace ds_run_detail {
constinit NeverDestroyed g_run;
}  // namespace ds_run_detail

void DsRunState::Reset() {
    DsLockGuard lock;
    maps.DestroyAll();
    lists.DestroyAll();
    stacks.DestroyAll();
    queues.DestroyAll();
    grids.DestroyAll();
    priorities.DestroyAll();
    precision = kDSDefaultPrecision;
}

int DSMap_FindFreeSlot() {
    DsLockGuard lock;
    return DS_MapTable().FindFreeSlot();
}

int DSList_FindFreeSlot() { return DS_ListTable().FindFreeSlot(); }

int DSGrid_Create(int width, int height) {
    int id = DS_GridTable().FindFreeSlot();
    if (id >= 0) DS_GridTable().Store(id, new CDS_Grid(width, height));
    return id;
}

int DSStack_Create() {
    int id = DS_StackTable().FindFreeSlot();
    if (id >= 0) DS_StackTable().Store(id, new CDS_Stack);
    return id;
}

CDS_Map* DSMap_Get(int id) {
    DsLockGuard lock;
    return DS_MapTable().Get(id);
}

int DSGrid_CountAlive() { return DS_GridTable().CountAlive(); }
int DSList_CountAlive() { return DS_ListTable().CountAlive(); }
int DSMap_CountAlive() { return DS_MapTable().CountAlive(); }
int DSPriority_CountAlive() { return DS_PriorityTable().CountAlive(); }
int DSQueue_CountAlive() { return DS_QueueTable().CountAlive(); }
int DSStack_CountAlive() { return DS_StackTable().CountAlive(); }

void DS_DestroyMarked(const KXValue& value) {
    const uint32_t word = dsv::KindWord(value);
    if (!(word & dsv::kMarkBits)) return;
    const int id = dsv::ToInt32(value);
    if (word & dsv::kMarkMap) {
        CDS_Map* map = DS_MapTable().Get(id);
        if (map && !DS_IsBeingCleared(map)) DS_MapTable().Destroy(id);
    } else {
        CDS_List* list = DS_ListTable().Get(id);
        if (list && !DS_IsBeingCleared(list)) DS_ListTable().Destroy(id);
    }
}

bool DS_IsBeingCleared(const CDS_List* list) { return list->clearing_; }
bool DS_IsBeingCleared(const CDS_Map* map) { return map->clearing_; }

void DS_FreeAll() { DS_Run().Reset(); }
