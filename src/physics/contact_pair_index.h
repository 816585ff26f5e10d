// The record index of the frame's contacts: fixture pair -> record number.
//
// An open-addressing table (linear probing, power-of-two size, at most half
// full) that keeps its room from frame to frame: a frame of thousands of
// contacts adds and removes its pairs without allocating.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>
#include "platform/backward_shift_erase.h"

class ContactPairIndex {
  public:
    // The record of the pair (either order), or -1.
    int32_t Find(const b2Fixture* a, const b2Fixture* b) const {
        if (slots_.empty()) return -1;
        const Key k = KeyOf(a, b);
        for (size_t i = Home(k);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!Filled(s)) return -1;
            if (s.key == k) return s.record;
        }
    }
    // The record of the pair, entered (as -1) when the pair is not in the
    // index; the caller stores the pair's record there.
    int32_t& Entry(const b2Fixture* a, const b2Fixture* b) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        const Key k = KeyOf(a, b);
        size_t i = Home(k);
        for (; Filled(slots_[i]); i = (i + 1) & mask_)
            if (slots_[i].key == k) return slots_[i].record;
        slots_[i] = Slot{k, -1, generation_};
        ++used_;
        return slots_[i].record;
    }
    void Erase(const b2Fixture* a, const b2Fixture* b) {
        if (slots_.empty()) return;
        const Key k = KeyOf(a, b);
        size_t hole = Home(k);
        while (Filled(slots_[hole]) && !(slots_[hole].key == k)) hole = (hole + 1) & mask_;
        if (!Filled(slots_[hole])) return;
        BackwardShiftErase(
            slots_, mask_, hole, [this](const Slot& s) { return Filled(s); },
            [this](const Slot& s) { return static_cast<size_t>(Home(s.key)); });
        --used_;
    }
    // Forgets every pair at once: a slot of an older generation is empty,
    // so a frame's thousands of pairs go without a pass over the table.
    void Clear() {
        if (used_ == 0) return;
        used_ = 0;
        if (++generation_ != 0) return;
        // After four billion frames the oldest slots' stamp comes round again.
        for (Slot& s : slots_) s = Slot{};
        generation_ = 1;
    }

  private:
    // The lower address first.
    struct Key {
        const b2Fixture* low = nullptr;
        const b2Fixture* high = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        int32_t record = -1;
        uint32_t generation = 0;  // filled when it is the index's own
    };
    bool Filled(const Slot& s) const { return s.generation == generation_; }
    static Key KeyOf(const b2Fixture* a, const b2Fixture* b) { return a < b ? Key{a, b} : Key{b, a}; }
    size_t Home(const Key& k) const {
        const auto a = reinterpret_cast<uintptr_t>(k.low), b = reinterpret_cast<uintptr_t>(k.high);
        uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        return static_cast<size_t>(h >> 32) & mask_;
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& s : old) {
            if (!Filled(s)) continue;
            size_t i = Home(s.key);
            while (Filled(slots_[i])) i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t used_ = 0;
    uint32_t generation_ = 1;
};
