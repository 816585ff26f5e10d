// The stores of first-size variable hash slots (see variable_hash.h): the
// compact first table and the table of 8 it grows to. A program of many
// small objects makes and drops one such array per object: taken from a
// list of the exact size, they cost no size-class search, no lock and no
// bytes past those the table fills.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/memory_manager.h"
#include "platform/pools.h"
#include "platform/prefetch.h"
#include "values/variable_hash.h"

namespace {

// The stores' array sizes, the compact table's first.
constexpr std::size_t kSizeBytes[kVariableSlotSizes] = {sizeof(VariableHash::Slot) * VariableHash::kCompactSlots,
                                                        sizeof(VariableHash::Slot) * VariableHash::kFirstSlots};
// Arrays are carved from blocks of 8 MB, which are never given back: the
// arrays return to their store's list and serve the next objects. A block
// is as large as the memory manager's pool chunks, and so large that the
// memory manager asks huge pages for it: a program of many small objects
// took one first-touch page fault per 4 KB of arrays, a good part of its
// processor time in the kernel. Pages never touched cost no memory.
constexpr std::size_t kBlockBytes = std::size_t{8} << 20;

struct Store {
    void* free = nullptr;  // list linked through each array's first word
    // Every block's first array links the block made before it, so that
    // each block stays reachable from here (leak checks see it so).
    void* blocks = nullptr;
    char* block = nullptr;
    std::size_t left = 0;  // arrays not yet carved from the block
};
constinit Store g_stores[kVariableSlotSizes];

// The store of an array size, or -1 (the memory manager's).
inline int SizeOf(std::size_t bytes) {
    for (int k = 0; k < kVariableSlotSizes; ++k)
        if (bytes == kSizeBytes[k]) return k;
    return -1;
}

// The collector thread's releases until the main thread takes them.
struct ThreadChain {
    bool kept = false;
    VariableSlotsChain chain;
};
constinit thread_local ThreadChain t_chain;

// Listed arrays are poisoned in sanitizer builds, as free pool cells are: a
// use after release or a second release is reported where it happens.
void* Unlist(void* array, int k) {
    DRAVIK_UNPOISON(array, kSizeBytes[k]);
    void* next;
    std::memcpy(&next, array, sizeof next);
    return next;
}

void List(void* array, void* next, int k) {
    std::memcpy(array, &next, sizeof next);
    DRAVIK_POISON(array, kSizeBytes[k]);
}

void Relink(void* array, void* next, int k) {
    DRAVIK_UNPOISON(array, kSizeBytes[k]);
    List(array, next, k);
}

// Arrays are laid from a cache line on, one after another: a 192-byte
// array is then exactly three lines, a 96-byte one two (every other one
// starts mid-line and ends on a line's end). The memory manager's large
// blocks start 16 bytes short of a line past the C heap's own header, and
// arrays laid from there spanned one line more, for every walk over an
// object's properties.
constexpr std::uintptr_t kLineBytes = 64;

// Kept out of the callers: most arrays come from the lists.
[[gnu::noinline]] void* Carve(int k) {
    Store& store = g_stores[k];
    const std::size_t bytes = kSizeBytes[k];
    if (store.left == 0) {
        char* block = static_cast<char*>(MemAlloc(kBlockBytes, __FILE__, __LINE__, false));
        if (!block) return nullptr;
        std::memcpy(block, &store.blocks, sizeof store.blocks);
        store.blocks = block;
        // The link above takes the block's first bytes; the arrays follow
        // from the first line after it.
        const auto first =
            (reinterpret_cast<std::uintptr_t>(block) + sizeof(void*) + kLineBytes - 1) & ~(kLineBytes - 1);
        store.block = block + (first - reinterpret_cast<std::uintptr_t>(block));
        store.left = (kBlockBytes - (first - reinterpret_cast<std::uintptr_t>(block))) / bytes;
    }
    --store.left;
    void* array = store.block;
    store.block += bytes;
    return array;
}

}  // namespace

namespace {

// An array of store k: each size has its own copy, its byte count a
// constant (the prefetch below is then two or three plain instructions).
template <int k>
void* AllocOf() {
    Store& store = g_stores[k];
    if (void* array = store.free) {
        store.free = Unlist(array, k);
        // The next listed array serves the next object most likely: its
        // cold lines are asked for while this one is filled.
        if (store.free) PrefetchBytes(store.free, kSizeBytes[k]);
        return array;
    }
    return Carve(k);
}

}  // namespace

void* VariableSlots_Alloc(std::size_t bytes) {
    static_assert(kVariableSlotSizes == 2, "one branch a size");
    if (bytes == kSizeBytes[0]) return AllocOf<0>();
    if (bytes == kSizeBytes[1]) return AllocOf<1>();
    return MemAlloc(bytes, __FILE__, __LINE__, false);
}

void VariableSlots_Free(void* slots, std::size_t bytes) {
    if (!slots) return;
    const int k = SizeOf(bytes);
    if (k < 0) {
        MemFree(slots);
        return;
    }
    if (DRAVIK_IS_POISONED(slots)) {
        std::fprintf(stderr, "Variable slots %p released twice\n", slots);
        (void)*static_cast<volatile unsigned char*>(slots);  // the sanitizer reports it with stacks
        std::abort();
    }
    ThreadChain& t = t_chain;
    if (t.kept) {
        List(slots, t.chain.head[k], k);
        t.chain.head[k] = slots;
        if (!t.chain.tail[k]) t.chain.tail[k] = slots;
        return;
    }
    List(slots, g_stores[k].free, k);
    g_stores[k].free = slots;
}

void VariableSlots_KeepThreadChain() { t_chain.kept = true; }

VariableSlotsChain VariableSlots_TakeThreadChain() {
    VariableSlotsChain taken = t_chain.chain;
    t_chain.chain = {};
    return taken;
}

void VariableSlots_Append(VariableSlotsChain* chain, VariableSlotsChain more) {
    for (int k = 0; k < kVariableSlotSizes; ++k) {
        if (!more.head[k] || !more.tail[k]) continue;
        Relink(more.tail[k], chain->head[k], k);
        chain->head[k] = more.head[k];
        if (!chain->tail[k]) chain->tail[k] = more.tail[k];
    }
}

void VariableSlots_ReturnChain(VariableSlotsChain chain) {
    for (int k = 0; k < kVariableSlotSizes; ++k) {
        if (!chain.head[k] || !chain.tail[k]) continue;
        Relink(chain.tail[k], g_stores[k].free, k);
        g_stores[k].free = chain.head[k];
    }
}
