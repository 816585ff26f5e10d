// The variable hash of a script object: slot number -> value, the values
// held in the map's own slots, visible to the object's inline look-ups.
#pragma once

#include <cstdint>

#include "platform/hash_map.h"
#include "values/value.h"

// Keys of a variable hash: slot numbers, hashed as the platform's integer
// keys (the slot order, which enumeration shows, is theirs). An array value
// that owns its place (it may be written in place) follows its moves.
struct VariableSlotKey {
    static std::uint32_t Hash(std::int32_t k) { return Hash_IntKey(static_cast<std::uint32_t>(k)); }
    static bool Equal(std::int32_t a, std::int32_t b) { return a == b; }
    static bool OwnedAt(const KXValue& v) {
        return KXValue_Kind(&v) == VALUE_ARRAY && v.pRefArray && v.pRefArray->pOwner == &v;
    }
    static void Adopt(KXValue& v) { v.pRefArray->pOwner = &v; }
};

// Variable hash of an object. It has no slots until its first value, then
// 8. Its values live in its slots: making a value may move every other
// value of the hash, so an address from Find or Create is good until the
// next Create on the same hash.
struct VariableHash {
    CHashMap<std::int32_t, KXValue, VariableSlotKey> map{CHashMap<std::int32_t, KXValue, VariableSlotKey>::NoSlots{}};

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
    // The value of a slot number not in the hash yet, made as given.
    KXValue* Create(int32_t slot, const KXValue& initial) { return map.InsertAndFind(slot, initial); }
    int32_t Count() const { return map.Count(); }
    // fn(slot, value) for every entry in slot order.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        int cursor = 0;
        while (auto* s = map.NextUsed(&cursor)) fn(s->key, &s->value);
    }
};
