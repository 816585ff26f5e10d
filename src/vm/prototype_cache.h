// Where the run loop last found a property that an object does not hold
// itself, up its prototype chain: a method on a class's prototype is asked
// for at every call, from objects that all share that prototype, and
// walking the chain asks every object on it for the key by hash.
//
// An entry is kept by the receiver's first prototype and the key's slot
// (a call site meets objects of several prototypes, so the table is shared
// rather than kept per site) and holds the cell that held the property. It
// is only made when no object between the first prototype and the holder
// has a cell for the key at all, and it marks each of those objects
// (OBJECT_FLAG_PROTOTYPE_CACHED). It holds while g_PrototypeEpoch does:
// - a cell made in any marked object (a property that would now shadow the
//   one found, or a move of the holder's cells) moves the epoch;
// - a marked object freed for reuse moves it (its address could come back
//   as another object's);
// - a prototype is only ever set on an object as it is made, so the chain
//   behind a given first prototype stays the same objects;
// - the holder's cell is read when the entry is used: a replaced value is
//   seen at once, a deleted one (left unset in place) sends the look-up
//   along the chain again, and an accessor stored there is the handler's.
// An entry may also hold that no object of the chain has the key set at
// all (VM_AbsentOnChain, every object on the chain marked up to its end): a
// property added to each object a constructor makes is looked for up the
// chain at every add, to learn that nothing there shadows or refuses it.
// Main thread only, as the run loop is.
#pragma once

#include <cstdint>

#include "values/object_base.h"
#include "values/value.h"

struct VMPrototypeCacheEntry {
    const KXObjectBase* first = nullptr;
    const KXValue* cell = nullptr;
    uint64_t epoch = 0;
    int32_t slot = -1;
};

inline constexpr uint32_t kPrototypeCacheBits = 8;
extern VMPrototypeCacheEntry g_VMPrototypeCache[1u << kPrototypeCacheBits];

// The cell an entry holds for a key no object of its chain has set. Its
// kind is unset, so a look-up for a value takes such an entry for none.
extern const KXValue g_VMAbsentOnChain;
inline const KXValue* VM_AbsentOnChain() { return &g_VMAbsentOnChain; }

// The entry a first prototype and a key's slot share. (Objects are
// 128-byte pool cells: the address's low bits say nothing.)
inline VMPrototypeCacheEntry& VM_PrototypeCacheEntry(const KXObjectBase* first, int32_t slot) {
    const auto place = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(first) >> 7);
    const uint32_t mixed = (place ^ static_cast<uint32_t>(slot) * 0x9E3779B1u) * 0x85EBCA6Bu;
    return g_VMPrototypeCache[mixed >> (32 - kPrototypeCacheBits)];
}

// The remembered cell of the key along the chain that starts at first,
// when the entry holds and the cell still holds a value (an accessor
// included: the caller tells those apart); null otherwise.
[[gnu::always_inline]] inline const KXValue* VM_CachedPrototypeCell(const KXObjectBase* first, int32_t slot) {
    const VMPrototypeCacheEntry& e = VM_PrototypeCacheEntry(first, slot);
    if (e.first != first || e.slot != slot || e.epoch != g_PrototypeEpoch) return nullptr;
    return (e.cell->kind & KIND_MASK) != VALUE_UNSET ? e.cell : nullptr;
}

// Walks the chain from first for the key's first set cell, as a plain
// object's [[Get]] does: null when an object on the way has another
// [[GetOwnProperty]] hook than plainGet, when the chain is longer than
// maxDepth, or when no object has the key. Remembers what it found when
// it may (see above).
// With `absence`, a chain of plain objects none of which has the key set
// gives VM_AbsentOnChain() (remembered as the found cell is) in place of null.
[[gnu::noinline]] inline const KXValue* VM_FindOnPrototypes(KXObjectBase* first, int32_t slot,
                                                            ObjectGetOwnPropertyHook plainGet, int maxDepth,
                                                            bool absence = false) {
    bool rememberable = true;
    int depth = 0;
    KXObjectBase* holder = first;
    const KXValue* cell = nullptr;
    for (; holder != nullptr; holder = holder->m_pPrototype) {
        if (++depth > maxDepth || holder->m_getOwnProperty != plainGet) return nullptr;
        cell = holder->FindCell(slot);
        if (cell != nullptr && (cell->kind & KIND_MASK) != VALUE_UNSET) break;
        // A cell left unset by a delete is set again in place, with no new
        // cell to move the epoch: a chain through one is not remembered.
        if (cell != nullptr) rememberable = false;
        cell = nullptr;
    }
    if (cell == nullptr) {
        if (!absence) return nullptr;
        // (The walk reached the chain's end: every object on it is plain.
        // Each is marked, so that a cell any of them gains forgets this.)
        cell = VM_AbsentOnChain();
        if (!rememberable) return cell;
    } else if (!rememberable) {
        return cell;
    }
    for (KXObjectBase* p = first; p != nullptr; p = p->m_pPrototype) {
        p->m_flags |= OBJECT_FLAG_PROTOTYPE_CACHED;
        if (p == holder) break;
    }
    VMPrototypeCacheEntry& e = VM_PrototypeCacheEntry(first, slot);
    e.first = first;
    e.cell = cell;
    e.epoch = g_PrototypeEpoch;
    e.slot = slot;
    return cell;
}

// The cell [[Get]] finds for the key up the chain from first (null for no
// prototype): the remembered one, else the chain walked. (Inlined where the
// build optimises: every property read a receiver misses comes here. A
// build without optimisation keeps it a call, so that the run loop's frame,
// which inlines every such read, stays as small as it was.)
#if defined(__OPTIMIZE__)
#define DRAVIK_PROTOTYPE_LOOKUP [[gnu::always_inline]] inline
#else
#define DRAVIK_PROTOTYPE_LOOKUP [[gnu::noinline]] inline
#endif
DRAVIK_PROTOTYPE_LOOKUP const KXValue* VM_PrototypeCell(KXObjectBase* first, int32_t slot,
                                                        ObjectGetOwnPropertyHook plainGet, int maxDepth) {
    if (first == nullptr) return nullptr;
    if (const KXValue* const cell = VM_CachedPrototypeCell(first, slot)) return cell;
    return VM_FindOnPrototypes(first, slot, plainGet, maxDepth);
}

// What a property added to an object whose first prototype is `first`
// meets up the chain: the first set cell of the key, VM_AbsentOnChain()
// when no object there has it set (a null first included), or null when
// an object on the way is not plain or the chain is longer than maxDepth.
DRAVIK_PROTOTYPE_LOOKUP const KXValue* VM_PrototypeHolder(KXObjectBase* first, int32_t slot,
                                                          ObjectGetOwnPropertyHook plainGet, int maxDepth) {
    if (first == nullptr) return VM_AbsentOnChain();
    const VMPrototypeCacheEntry& e = VM_PrototypeCacheEntry(first, slot);
    if (e.first == first && e.slot == slot && e.epoch == g_PrototypeEpoch &&
        (e.cell == VM_AbsentOnChain() || (e.cell->kind & KIND_MASK) != VALUE_UNSET))
        return e.cell;
    return VM_FindOnPrototypes(first, slot, plainGet, maxDepth, true);
}

// Whether the absence of the key on the chain from first is remembered (a
// null first included), as VM_PrototypeHolder may have just found it: the
// answer then holds while g_PrototypeEpoch does, whatever the key's cells
// do (the chain's objects are marked, and none has a cell of the key, set
// or left unset, that could be written in place).
inline bool VM_AbsenceRemembered(const KXObjectBase* first, int32_t slot) {
    if (first == nullptr) return true;
    const VMPrototypeCacheEntry& e = VM_PrototypeCacheEntry(first, slot);
    return e.first == first && e.slot == slot && e.epoch == g_PrototypeEpoch && e.cell == VM_AbsentOnChain();
}
#undef DRAVIK_PROTOTYPE_LOOKUP
