#pragma once
// The look-up index of a map: whole key hash -> the first node of that hash.
//
// An open-addressing table (linear probing, power-of-two size, at most 3/4
// full) of {hash, node id, node address} slots. Nodes that share a hash are
// chained through their own `sameHash` id in the order they were added,
// which is their order inside their bucket, so the first node of the chain
// that compares equal is the one a walk of the bucket would find. Slots
// carry the hash so a probe never touches a node it does not need, and the
// first node's address, so the look-up of a key met before (nearly every
// set and find) reads its node with no arithmetic on the id: the owner's
// nodes never move while they are in the index.
//
// Ids are the owner's: `at(id)` gives the node of an id (its `sameHash`
// field, kNoNode at the chain's end). The index stores id + 1, so a zeroed
// slot is empty.
#include <cstdint>
#include <vector>
#include "platform/backward_shift_erase.h"

inline constexpr uint32_t kMapNoNode = 0xFFFFFFFFu;

template <class Node>
class MapHashIndex {
  public:
    static constexpr uint32_t kNoNode = kMapNoNode;

    struct Slot {
        uint32_t hash = 0;
        uint32_t idPlusOne = 0;  // 0: empty
        Node* node = nullptr;    // the node of idPlusOne - 1
    };

    // The slot of `hash` (its chain's first node), or null.
    [[gnu::always_inline]] const Slot* Find(uint32_t hash) const {
        const Slot* const slots = slots_.data();
        if (slots == nullptr) return nullptr;
        for (uint32_t i = Home(hash);; i = (i + 1) & mask_) {
            const Slot& s = slots[i];
            if (!s.idPlusOne) return nullptr;
            if (s.hash == hash) return &s;
        }
    }

    // Adds node `id` of `hash` after the nodes of the same hash; its
    // `sameHash` must be kNoNode.
    template <class At>
    void Insert(uint32_t id, uint32_t hash, At&& at) {
        if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
        for (uint32_t i = Home(hash);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (!s.idPlusOne) {
                s = Slot{hash, id + 1, &at(id)};
                ++used_;
                return;
            }
            if (s.hash == hash) {
                uint32_t last = s.idPlusOne - 1;
                while (at(last).sameHash != kNoNode) last = at(last).sameHash;
                at(last).sameHash = id;
                return;
            }
        }
    }

    // Takes node `id` of `hash` out; it must have been inserted.
    template <class At>
    void Remove(uint32_t id, uint32_t hash, At&& at) {
        if (slots_.empty()) return;
        uint32_t i = Home(hash);
        while (slots_[i].idPlusOne && slots_[i].hash != hash) i = (i + 1) & mask_;
        Slot& s = slots_[i];
        if (!s.idPlusOne) return;
        const uint32_t after = at(id).sameHash;
        if (s.idPlusOne - 1 != id) {
            for (uint32_t n = s.idPlusOne - 1; at(n).sameHash != kNoNode; n = at(n).sameHash)
                if (at(n).sameHash == id) {
                    at(n).sameHash = after;
                    return;
                }
            return;
        }
        if (after != kNoNode) {
            s.idPlusOne = after + 1;
            s.node = &at(after);
            return;
        }
        EraseSlot(i);
    }

    void Clear() {
        slots_.clear();
        slots_.shrink_to_fit();
        mask_ = 0;
        used_ = 0;
    }

  private:
    // Fibonacci hashing spreads hashes whose low bits agree.
    uint32_t Home(uint32_t hash) const { return (hash * 0x9E3779B1u) >> shift_; }

    // Backward-shift deletion keeps every probe run unbroken without tombstones.
    void EraseSlot(uint32_t hole) {
        BackwardShiftErase(
            slots_, mask_, hole, [](const Slot& s) { return s.idPlusOne != 0; },
            [this](const Slot& s) { return static_cast<size_t>(Home(s.hash)); });
        --used_;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const size_t size = old.empty() ? 8 : old.size() * 2;
        slots_.assign(size, Slot{});
        mask_ = static_cast<uint32_t>(size - 1);
        shift_ = 32;
        for (size_t s = size; s > 1; s >>= 1) --shift_;
        for (const Slot& s : old) {
            if (!s.idPlusOne) continue;
            uint32_t i = Home(s.hash);
            while (slots_[i].idPlusOne) i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    uint32_t mask_ = 0;
    uint32_t shift_ = 32;
    size_t used_ = 0;
};
