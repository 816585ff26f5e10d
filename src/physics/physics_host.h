// What physics needs of the world above it, installed by app at start-up.
#pragma once

#include <string>

#include "platform/host_table.h"
#include <vector>

class CRoom;

// clang-format off
#define DRAVIK_PHYSICS_HOST_ENTRIES(ENTRY)       \
    /* The running room (null between rooms). */ \
    ENTRY(currentRoom, CRoom* (*)())
// clang-format on
struct PhysicsHost {
    DRAVIK_PHYSICS_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "PhysicsHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(PhysicsHost, DRAVIK_PHYSICS_HOST_ENTRIES)
};
PhysicsHost& Physics_Host();
