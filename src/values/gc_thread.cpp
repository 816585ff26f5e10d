// The "GC Thread": releases the contents of unreachable objects that the
// sweep took out of the object table, while the main thread goes on.
//
// The main thread appends to the hand-over list only while the thread is idle
// (every collection first waits for it), then requests a batch. The thread
// returns the emptied objects through chains of its own (objects with and
// without a slot array apart), which only the main thread splices back,
// after waiting, or as soon as it runs out of free objects and finds some
// handed back (GCThread_TakeFinished; the thread hands back every few hundred
// objects of a batch): a program that makes objects faster than frames pass
// reuses those of one collection before the next.
// A mutex guards the counters and the chains; the thread sleeps on a
// condition variable between batches and paces itself so that its work
// spreads over the frame.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/clock.h"
#include "platform/prefetch.h"
#include "platform/threads.h"
#include "values/gc_internal.h"

namespace {

struct ThreadState {
    std::mutex lock;
    std::condition_variable wake;  // main -> thread: a request or stop
    std::condition_variable done;  // thread -> main: a batch finished
    Thread thread;
    bool running = false;
    bool stop = false;
    int32_t requests = 0;
    int32_t completed = 0;
    std::vector<KXObjectBase*> handOver;  // main thread, between requests
    std::vector<KXObjectBase*> batch;     // the thread's, while it works
    // The emptied objects, in two chains: those that kept a slot array and
    // those without (the object free lists keep them apart).
    struct Chain {
        KXObjectBase* head = nullptr;
        KXObjectBase* tail = nullptr;
        void Put(KXObjectBase* object) {
            object->m_pNextFree = head;
            head = object;
            if (!tail) tail = object;
        }
        void Append(Chain more) {
            if (!more.head) return;
            more.tail->m_pNextFree = head;
            head = more.head;
            if (!tail) tail = more.tail;
        }
    };
    Chain freed[2];                 // [0] without, [1] with a slot array
    VariableSlotsChain freedSlots;  // the variable hash slots of those objects
    // Set when a finished batch left chains to take; read without the lock.
    std::atomic<bool> freedWaiting{false};
    // Pacing of batches.
    int64_t previousBatch = -1;
    double sleepEstimate = -1.0;
};

// Made on first use and kept until the process ends: after the first time
// asking for it is one load and one test. The thread itself starts after
// the state is made.
ThreadState* g_threadState = nullptr;

[[gnu::noinline]] ThreadState& MakeThreadState() {
    g_threadState = new ThreadState;
    return *g_threadState;
}

inline ThreadState& T() { return __builtin_expect(g_threadState != nullptr, 1) ? *g_threadState : MakeThreadState(); }

// Objects released between two hand-backs of the chains: the main thread may
// take them back (GCThread_TakeFinished) while the rest of the batch is still
// being released, so a program that makes objects as fast as it drops them
// reuses those of the last collection instead of making new ones.
constexpr size_t kHandBackObjects = 256;
// How far ahead the release loop asks for the objects it will read, and
// (closer, once the object is there) for their variable hash slots: every
// dead object is cold by now, and waiting for each in turn cost most of the
// release.
constexpr size_t kObjectLookAhead = 16;
constexpr size_t kSlotsLookAhead = 8;

// The release of a plain object reads its first line alone.
inline void PrefetchObject(const KXObjectBase* object) { Prefetch(object); }

// The slots of a hash of the first two sizes (two or three lines), or the
// first line of a larger one's; and, once the first line is there, the
// second line of an object that has one to release.
inline void PrefetchSlots(const KXObjectBase* object) {
    if ((object->m_flags & OBJECT_FLAG_SECOND_LINE) != 0) Prefetch(reinterpret_cast<const unsigned char*>(object) + 64);
    const VariableHash::Slot* slots = object->m_vars.map.Slots();
    if (!slots) return;
    const int capacity = object->m_vars.map.Capacity();
    if (capacity <= VariableHash::kFirstSlots)
        PrefetchBytes(slots, sizeof(VariableHash::Slot) * static_cast<size_t>(capacity));
    else
        Prefetch(slots);
}

// Gives the main thread what was released since the last hand-back.
void HandBack(ThreadState& t, ThreadState::Chain (&chains)[2]) {
    const VariableSlotsChain slots = VariableSlots_TakeThreadChain();
    if (!chains[0].head && !chains[1].head && slots.Empty()) return;
    std::lock_guard<std::mutex> guard(t.lock);
    for (int k = 0; k < 2; ++k) {
        t.freed[k].Append(chains[k]);
        chains[k] = {};
    }
    VariableSlots_Append(&t.freedSlots, slots);
    t.freedWaiting.store(true, std::memory_order_release);
}

void ReleaseBatch(ThreadState& t) {
    ThreadState::Chain chains[2];
    const size_t n = t.batch.size();
    KXObjectBase* const* batch = t.batch.data();
    for (size_t i = 0; i < n && i < kObjectLookAhead; ++i) PrefetchObject(batch[i]);
    for (size_t i = 0; i < n; ++i) {
        if (i + kObjectLookAhead < n) PrefetchObject(batch[i + kObjectLookAhead]);
        if (i + kSlotsLookAhead < n) PrefetchSlots(batch[i + kSlotsLookAhead]);
        KXObjectBase* object = batch[i];
        KXObjectBase_ReleaseContents(object);
        const bool slotted = (object->m_flags & OBJECT_FLAG_SECOND_LINE) != 0 && object->m_slots != nullptr;
        chains[slotted ? 1 : 0].Put(object);
        if ((i + 1) % kHandBackObjects == 0) HandBack(t, chains);
    }
    t.batch.clear();
    HandBack(t, chains);
}

// Splices what the thread gave back into the object free list and the slot
// store; the caller holds the lock's guard and the thread is not releasing.
void TakeChains(ThreadState& t, std::unique_lock<std::mutex>& guard) {
    const ThreadState::Chain bare = t.freed[0];
    const ThreadState::Chain slotted = t.freed[1];
    const VariableSlotsChain slots = t.freedSlots;
    t.freed[0] = t.freed[1] = {};
    t.freedSlots = {};
    t.freedWaiting.store(false, std::memory_order_relaxed);
    guard.unlock();
    KXObjectBase_ReturnChain(bare.head, bare.tail, false);
    KXObjectBase_ReturnChain(slotted.head, slotted.tail, true);
    VariableSlots_ReturnChain(slots);
}

std::uint32_t ThreadMain(Thread*) {
    ThreadState& t = T();
    VariableSlots_KeepThreadChain();
    std::unique_lock<std::mutex> guard(t.lock);
    for (;;) {
        t.wake.wait(guard, [&] { return t.stop || t.completed < t.requests; });
        if (t.stop && t.completed >= t.requests) break;
        const int64_t now = Timing_Time();
        int64_t deadline = -1;
        if (t.previousBatch >= 0) deadline = now + std::min<int64_t>(now - t.previousBatch, 40000);
        t.previousBatch = now;
        t.batch.swap(t.handOver);
        guard.unlock();
        ReleaseBatch(t);
        guard.lock();
        ++t.completed;
        t.done.notify_all();
        if (deadline < 0 || t.stop) continue;
        // Sleep most of the time left before the next batch is due: 90% of
        // it when the estimate ran long, else a slow drift toward it.
        const double remaining = static_cast<double>(deadline - Timing_Time());
        if (t.sleepEstimate > remaining * 0.9)
            t.sleepEstimate = remaining * 0.9;
        else
            t.sleepEstimate = t.sleepEstimate + (remaining - t.sleepEstimate) * 0.02;
        if (t.sleepEstimate < 0.0) t.sleepEstimate = 0.0;
        if (t.sleepEstimate > 0.0)
            t.wake.wait_for(guard, std::chrono::microseconds(static_cast<int64_t>(t.sleepEstimate)),
                            [&] { return t.stop; });
    }
    return 0;
}

}  // namespace

void GCThread_Start() {
    ThreadState& t = T();
    if (t.running) return;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        t.stop = false;
        t.requests = t.completed = 0;
        t.previousBatch = -1;
        t.sleepEstimate = -1.0;
    }
    t.thread.SetStop(false);
    t.running = t.thread.Start(ThreadMain, nullptr, "GC Thread", kThreadPriorityNormal);
}

void GCThread_Stop() {
    ThreadState& t = T();
    if (!t.running) return;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        t.stop = true;
    }
    t.wake.notify_all();
    t.thread.Join();
    t.running = false;
    GCThread_Sync();
}

bool GCThread_Running() { return T().running; }

std::vector<KXObjectBase*>& GCThread_HandOverList() { return T().handOver; }

void GCThread_Request() {
    ThreadState& t = T();
    if (!t.running) {
        // No thread (it could not be made, or it was stopped): release here.
        t.batch.swap(t.handOver);
        ReleaseBatch(t);
        GCThread_Sync();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(t.lock);
        ++t.requests;
    }
    t.wake.notify_all();
}

void GCThread_Sync() {
    ThreadState& t = T();
    std::unique_lock<std::mutex> guard(t.lock);
    if (t.running) t.done.wait(guard, [&] { return t.completed >= t.requests; });
    TakeChains(t, guard);
}

void GCThread_TakeFinished() {
    ThreadState& t = T();
    if (!t.freedWaiting.load(std::memory_order_acquire)) return;
    std::unique_lock<std::mutex> guard(t.lock);
    TakeChains(t, guard);
}
