// Where the run loop remembers the slot arrays of the instances it last
// reached by id, one place per id's low bits (a loop over a few instances
// keeps them all). The instance hash empties every place whenever it
// changes - an id added or removed (an instance made, gone, given another
// id, a room or a saved game loaded) and an instance marked destroyed - so
// a place that names an id holds what the hash would answer for it now,
// and its test is one compare. An instance's slot array is made with it
// and lasts as long (its later variables go to its hash), so the array and
// its length are remembered rather than the instance; object-model mode,
// which has no instance slots, is chosen when a game loads, before its
// first instance.
#pragma once

#include <cstdint>

#include "values/value.h"

// (16 bytes, a power of two: a place's address is the id's low bits shifted.)
struct alignas(16) InstanceViewPlace {
    int32_t id = 0;  // no id: every id reached here is an instance id, 100000 or more
    uint32_t count = 0;
    KXValue* slots = nullptr;
};
inline constexpr uint32_t kInstanceViewPlaces = 16;
inline InstanceViewPlace g_instanceViews[kInstanceViewPlaces] = {};

// Empties every place (the instance hash's change hook).
inline void InstanceViews_Forget() {
    for (InstanceViewPlace& place : g_instanceViews) place.id = 0;
}
