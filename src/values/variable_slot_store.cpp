// The store of first-size variable hash slots (see variable_hash.h). A
// program of many small objects makes and drops one such array per object:
// taken from a list of the exact size, they cost no size-class search, no
// lock and no bytes past the 192 a hash of 8 slots fills.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/memory_manager.h"
#include "platform/pools.h"
#include "platform/prefetch.h"
#include "values/variable_hash.h"

namespace {

constexpr std::size_t kFirstBytes = sizeof(VariableHash::Slot) * 8;
// Arrays are carved from blocks of this many, which are never given back:
// the arrays return to the store's list and serve the next objects. A block
// is 8 MB, as the memory manager's pool chunks are, and so large that the
// memory manager asks huge pages for it: a program of many small objects
// took one first-touch page fault per 4 KB of arrays (21 arrays), a good
// part of its processor time in the kernel. Pages never touched cost no
// memory.
constexpr std::size_t kArraysPerBlock = (std::size_t{8} << 20) / kFirstBytes;

struct Store {
    void* free = nullptr;  // list linked through each array's first word
    // Every block's first array links the block made before it, so that
    // each block stays reachable from here (leak checks see it so).
    void* blocks = nullptr;
    char* block = nullptr;
    std::size_t left = 0;  // arrays not yet carved from the block
};
constinit Store g_store;

// The collector thread's releases until the main thread takes them.
struct ThreadChain {
    bool kept = false;
    VariableSlotsChain chain;
};
constinit thread_local ThreadChain t_chain;

// Listed arrays are poisoned in sanitizer builds, as free pool cells are: a
// use after release or a second release is reported where it happens.
void* Unlist(void* array) {
    DRAVIK_UNPOISON(array, kFirstBytes);
    void* next;
    std::memcpy(&next, array, sizeof next);
    return next;
}

void List(void* array, void* next) {
    std::memcpy(array, &next, sizeof next);
    DRAVIK_POISON(array, kFirstBytes);
}

void Relink(void* array, void* next) {
    DRAVIK_UNPOISON(array, kFirstBytes);
    List(array, next);
}

// Arrays start on a cache line: a 192-byte array is then exactly three
// lines. The memory manager's large blocks start 16 bytes short of a line
// past the C heap's own header, and arrays laid from there each spanned
// four, one more line for every walk over an object's properties.
constexpr std::uintptr_t kLineBytes = 64;

void* Carve() {
    if (g_store.left == 0) {
        char* block = static_cast<char*>(MemAlloc(kFirstBytes * kArraysPerBlock, __FILE__, __LINE__, false));
        if (!block) return nullptr;
        std::memcpy(block, &g_store.blocks, sizeof g_store.blocks);
        g_store.blocks = block;
        // The link above takes the block's first bytes; the arrays follow
        // from the first line after it, which leaves room for one array
        // less than the block holds.
        const auto first =
            (reinterpret_cast<std::uintptr_t>(block) + sizeof(void*) + kLineBytes - 1) & ~(kLineBytes - 1);
        g_store.block = block + (first - reinterpret_cast<std::uintptr_t>(block));
        g_store.left = kArraysPerBlock - 1;
    }
    --g_store.left;
    void* array = g_store.block;
    g_store.block += kFirstBytes;
    return array;
}

}  // namespace

void* VariableSlots_Alloc(std::size_t bytes) {
    if (bytes != kFirstBytes) return MemAlloc(bytes, __FILE__, __LINE__, false);
    if (void* array = g_store.free) {
        g_store.free = Unlist(array);
        // The next listed array serves the next object most likely: its
        // cold lines are asked for while this one is filled.
        if (g_store.free) PrefetchBytes(g_store.free, kFirstBytes);
        return array;
    }
    return Carve();
}

void VariableSlots_Free(void* slots, std::size_t bytes) {
    if (!slots) return;
    if (bytes != kFirstBytes) {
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
        List(slots, t.chain.head);
        t.chain.head = slots;
        if (!t.chain.tail) t.chain.tail = slots;
        return;
    }
    List(slots, g_store.free);
    g_store.free = slots;
}

void VariableSlots_KeepThreadChain() { t_chain.kept = true; }

VariableSlotsChain VariableSlots_TakeThreadChain() {
    VariableSlotsChain taken = t_chain.chain;
    t_chain.chain = {};
    return taken;
}

void VariableSlots_Append(VariableSlotsChain* chain, VariableSlotsChain more) {
    if (!more.head || !more.tail) return;
    Relink(more.tail, chain->head);
    chain->head = more.head;
    if (!chain->tail) chain->tail = more.tail;
}

void VariableSlots_ReturnChain(VariableSlotsChain chain) {
    if (!chain.head || !chain.tail) return;
    Relink(chain.tail, g_store.free);
    g_store.free = chain.head;
}
