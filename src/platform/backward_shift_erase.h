#pragma once
// Deletion from a linear-probing table without tombstones: the entries after
// the hole whose home slot is not in (hole, i] move up into it, so every
// probe run stays unbroken. The table's size is a power of two (mask = size -
// 1); occupied(slot) tells a filled slot, home(slot) where its probe run
// starts. The last hole is reset to an empty slot.
#include <cstddef>

template <class Slots, class Occupied, class Home>
void BackwardShiftErase(Slots& slots, size_t mask, size_t hole, Occupied occupied, Home home) {
    for (size_t i = (hole + 1) & mask; occupied(slots[i]); i = (i + 1) & mask) {
        const size_t h = home(slots[i]);
        const bool stays = hole <= i ? (h > hole && h <= i) : (h > hole || h <= i);
        if (stays) continue;
        slots[hole] = slots[i];
        hole = i;
    }
    slots[hole] = {};
}
