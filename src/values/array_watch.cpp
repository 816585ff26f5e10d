/*
 * Keeps a set of array addresses, filled when arrays are handed out and thinned as they are freed,
 * so that a handle can be checked against it before use.
 */
#include "values/array_watch.h"

#include "platform/memory_manager.h"

#include <atomic>
#include <unordered_set>

namespace {

std::unordered_set<const RefCountedArray*>& Watched() {
    // Built on first use, so callers do not depend on the order in which static objects are
    // initialised.
    static std::unordered_set<const RefCountedArray*> set;
    return set;
}
// Read by the free path without the set: most runs never hand an array out.
std::atomic<bool> g_AnyWatched{false};

}  // namespace

ArrayWatch_Lock::ArrayWatch_Lock() { MemoryManager_Lock(); }
ArrayWatch_Lock::~ArrayWatch_Lock() { MemoryManager_Unlock(); }

void ArrayWatch_Add(const RefCountedArray* array) {
    if (array == nullptr) return;
    const ArrayWatch_Lock lock;
    Watched().insert(array);
    g_AnyWatched.store(true, std::memory_order_relaxed);
}

RefCountedArray* ArrayWatch_Resolve(uint64_t handle) {
    const auto* array = reinterpret_cast<const RefCountedArray*>(static_cast<uintptr_t>(handle));
    // The handle is only compared as an address; nothing is read through it here.
    if (array == nullptr || Watched().count(array) == 0) return nullptr;
    return const_cast<RefCountedArray*>(array);
}

void ArrayWatch_Clear() {
    const ArrayWatch_Lock lock;
    Watched().clear();
    // Puts the free path back on its early return.
    g_AnyWatched.store(false, std::memory_order_relaxed);
}

void ArrayWatch_NoteFreed(const RefCountedArray* array) {
    if (!g_AnyWatched.load(std::memory_order_relaxed)) return;
    const ArrayWatch_Lock lock;
    Watched().erase(array);
}
