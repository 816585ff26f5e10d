// Internals of script objects shared by the files of this folder only.
#pragma once

#include <cstdint>
#include <vector>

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
    bool Insert(int32_t slot, KXValue* cell) { return map.Insert(slot, cell); }
    int32_t Count() const { return map.Count(); }
    // fn(slot, cell) for every entry in slot order.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        int cursor = 0;
        while (auto* s = map.NextUsed(&cursor)) fn(static_cast<int32_t>(s->key), s->value);
    }
};

// Global-declaration bytes of the variable tables (saved with the globals).
std::vector<uint8_t>& Variable_GlobalFlagBytes();
