// The variable hash of a script object (slot number -> pooled value cell),
// visible to the object's inline look-ups.
#pragma once

#include <cstdint>

#include "platform/hash_map.h"
#include "values/value.h"

// Variable hash of an object: slot number -> pooled value cell, created
// with 8 slots.
struct VariableHash {
    CHashMapInt<KXValue*> map{8};

    KXValue* Find(int32_t slot) {
        KXValue** cell = map.Find(slot);
        return cell ? *cell : nullptr;
    }
    // Find through a hint of the map slot (CHashMap::FindHinted).
    KXValue* FindHinted(int32_t slot, uint32_t* hint) {
        KXValue** cell = map.FindHinted(slot, hint);
        return cell ? *cell : nullptr;
    }
    bool Insert(int32_t slot, KXValue* cell) { return map.Insert(slot, cell); }
    int32_t Count() const { return map.Count(); }
    // fn(slot, cell) for every entry in slot order.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        int cursor = 0;
        while (auto* s = map.NextUsed(&cursor)) fn(static_cast<int32_t>(s->key), s->value);
    }
};
