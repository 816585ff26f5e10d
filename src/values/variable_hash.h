// The variable hash of a script object: slot number -> value, the values
// held in the map's own slots, visible to the object's inline look-ups.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/hash_map.h"
#include "values/value.h"

// The slots of variable hashes. Most objects hold a handful of properties
// in a hash of one of the first two sizes (the compact 4 slots, 96 bytes,
// then 8 slots, 192 bytes): those come from stores of their own, one of
// each size, and go back to them for the next objects; other sizes are the
// memory manager's. The stores are the main thread's; the collector thread,
// which releases the contents of objects the main thread has let go, keeps
// what it releases on chains of its own and hands them over with the
// objects (VariableSlots_TakeThreadChain).
void* VariableSlots_Alloc(std::size_t bytes);
void VariableSlots_Free(void* slots, std::size_t bytes);
// Slot arrays of the stores' sizes, one list per size.
constexpr int kVariableSlotSizes = 2;
struct VariableSlotsChain {
    void* head[kVariableSlotSizes] = {};
    void* tail[kVariableSlotSizes] = {};
    bool Empty() const { return !head[0] && !head[1]; }
};
// Makes the calling thread keep what it releases on its own chain.
void VariableSlots_KeepThreadChain();
// The calling thread's chain, emptied (any thread).
VariableSlotsChain VariableSlots_TakeThreadChain();
// Puts the arrays of more in front of those of *chain.
void VariableSlots_Append(VariableSlotsChain* chain, VariableSlotsChain more);
// Puts a chain taken from another thread back into the store (main thread).
void VariableSlots_ReturnChain(VariableSlotsChain chain);

// Keys of a variable hash: slot numbers, hashed as the platform's integer
// keys (the slot order, which enumeration shows, is theirs). An array value
// that owns its place (it may be written in place) follows its moves.
struct VariableSlotKey {
    // Most objects have few properties: their first table is compact.
    static constexpr int kCompactFirstSlots = 4;
    static void* AllocSlots(std::size_t bytes) { return VariableSlots_Alloc(bytes); }
    static void FreeSlots(void* slots, std::size_t bytes) { VariableSlots_Free(slots, bytes); }
    static std::uint32_t Hash(std::int32_t k) { return Hash_IntKey(static_cast<std::uint32_t>(k)); }
    static bool Equal(std::int32_t a, std::int32_t b) { return a == b; }
    static bool OwnedAt(const KXValue& v) {
        return KXValue_Kind(&v) == VALUE_ARRAY && v.pRefArray && v.pRefArray->pOwner == &v;
    }
    static void Adopt(KXValue& v) { v.pRefArray->pOwner = &v; }
};

// Variable hash of an object. It has no slots until its first value, then
// the compact 4 standing for 8 (CHashMap), then 8, 16, ... Its values live
// in its slots: making a value may move every other value of the hash, so
// an address from Find or Create is good until the next Create on the same
// hash.
struct VariableHash {
    using Map = CHashMap<std::int32_t, KXValue, VariableSlotKey>;
    using Slot = Map::Slot;
    // The slot counts of the first two sizes (the stores' sizes).
    static constexpr int kCompactSlots = VariableSlotKey::kCompactFirstSlots;
    static constexpr int kFirstSlots = Map::kFirstCapacity;
    Map map{Map::NoSlots{}};

    // Whether the hash has been made (its first value asked for).
    bool Exists() const { return map.Capacity() != 0; }
    KXValue* Find(int32_t slot) {
        const int i = map.FindSlot(slot);
        return i < 0 ? nullptr : &map.Slots()[i].value;
    }
    // Find through a hint of the map slot, the slot number given as its
    // KeyHashWord (CHashMap::FindHintedWord).
    static uint64_t KeyHashWord(int32_t slot) {
        return CHashMap<std::int32_t, KXValue, VariableSlotKey>::KeyHashWord(slot);
    }
    KXValue* FindHintedWord(uint64_t keyHash, uint32_t* hint) { return map.FindHintedWord(keyHash, hint); }
    KXValue* AtHintWord(uint64_t keyHash, uint32_t hint) { return map.AtHintWord(keyHash, hint); }
    // The value of a slot number not in the hash yet, made as given.
    KXValue* Create(int32_t slot, const KXValue& initial) { return map.InsertAndFind(slot, initial); }
    // Create for a slot number a Find has just missed (no search again).
    KXValue* CreateAbsent(int32_t slot, const KXValue& initial) { return map.InsertAbsent(slot, initial); }
    // CreateAbsent's commonest adds (CHashMap::AppendAbsentHashed), the
    // slot number's hash given as the upper half of its KeyHashWord: null,
    // nothing changed, for any other (CreateAbsent makes those).
    KXValue* AppendAbsent(int32_t slot, uint32_t slotHash, const KXValue& initial) {
        return map.AppendAbsentHashed(slot, slotHash, initial);
    }
    // Takes the keys of a prepared image (CHashMap::InitFromImage) in place
    // of anything held, which the caller has released; null when the slots
    // could not be had.
    Slot* AdoptImage(const Slot* image, int capacity, int count, uint32_t layoutWord) {
        return map.InitFromImage(image, capacity, count, layoutWord);
    }
    int32_t Count() const { return map.Count(); }
    // fn(slot, value) for every entry in slot order.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        int cursor = 0;
        while (auto* s = map.NextUsed(&cursor)) fn(s->key, &s->value);
    }
};
