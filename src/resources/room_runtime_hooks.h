// What a room needs of the room runtime while it is copied or destroyed:
// the layers of version-2 games and the current room. The room runtime
// installs the hooks at start-up; an absent hook leaves rooms without
// layers and the current room as it is.
//
// Every hook runs on the main thread.
#pragma once

#include <string>

#include "platform/host_table.h"
#include <vector>

class CInstance;
class CRoom;

// clang-format off
#define DRAVIK_ROOM_RUNTIME_HOOKS_ENTRIES(ENTRY)                                \
    /* A room copy takes the source's layers. */                                \
    ENTRY(copyLayers, void (*)(CRoom* destination, const CRoom* source))        \
    /* An instance made from a room's instance record goes on the layer that */ \
    /* lists it, taking that layer's depth, before it joins the depth list. */  \
    ENTRY(placeRecordInstance, void (*)(CRoom* room, CInstance* instance))      \
    /* Makes a room the current one and gives the room that was current. */     \
    ENTRY(makeCurrent, CRoom* (*)(CRoom* room))
// clang-format on
struct RoomRuntimeHooks {
    DRAVIK_ROOM_RUNTIME_HOOKS_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "RoomRuntimeHooks.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(RoomRuntimeHooks, DRAVIK_ROOM_RUNTIME_HOOKS_ENTRIES)
};

RoomRuntimeHooks& Room_RuntimeHooks();
