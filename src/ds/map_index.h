#pragma once
// The look-up index of a map: whole key hash -> the first node of that hash.
//
// An open-addressing table (linear probing, power-of-two size, at most 3/4
// full) of {hash, node} slots. Nodes that share a hash are chained through
// their own `sameHash` field in the order they were added, which is their
// order inside their bucket, so the first node of the chain that compares
// equal is the one a walk of the bucket would find. Slots carry the hash so a
// probe never touches a node it does not need.
#include <cstdint>
#include <vector>
#include "platform/backward_shift_erase.h"

template <class Node>
class MapHashIndex {
  public:
    // The first node of `hash`, or null.
    Node* Find(uint32_t hash) const {
        if (slots_.empty()) return nullptr;
        for (uint32_t i = Home(hash);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.node) return nullptr;
            if (s.hash == hash) return s.node;
        }
    }

    // Adds `node` (its `hash` set) after the nodes of the same hash.
    void Insert(Node* node) {
        node->sameHash = nullptr;
        if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
        for (uint32_t i = Home(node->hash);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (!s.node) {
                s = Slot{node, node->hash};
                ++used_;
                return;
            }
            if (s.hash == node->hash) {
                Node* last = s.node;
                while (last->sameHash) last = last->sameHash;
                last->sameHash = node;
                return;
            }
        }
    }

    // Takes `node` out; it must have been inserted.
    void Remove(Node* node) {
        if (slots_.empty()) return;
        uint32_t i = Home(node->hash);
        while (slots_[i].node && slots_[i].hash != node->hash) i = (i + 1) & mask_;
        Slot& s = slots_[i];
        if (!s.node) return;
        if (s.node != node) {
            for (Node* n = s.node; n->sameHash; n = n->sameHash)
                if (n->sameHash == node) {
                    n->sameHash = node->sameHash;
                    return;
                }
            return;
        }
        if (node->sameHash) {
            s.node = node->sameHash;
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
    struct Slot {
        Node* node = nullptr;  // null: empty
        uint32_t hash = 0;
    };

    // Fibonacci hashing spreads hashes whose low bits agree.
    uint32_t Home(uint32_t hash) const { return (hash * 0x9E3779B1u) >> shift_; }

    // Backward-shift deletion keeps every probe run unbroken without tombstones.
    void EraseSlot(uint32_t hole) {
        BackwardShiftErase(
            slots_, mask_, hole, [](const Slot& s) { return s.node != nullptr; },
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
            if (!s.node) continue;
            uint32_t i = Home(s.hash);
            while (slots_[i].node) i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    uint32_t mask_ = 0;
    uint32_t shift_ = 32;
    size_t used_ = 0;
};
