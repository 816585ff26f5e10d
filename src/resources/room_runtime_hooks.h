// What a room needs of the room runtime while it is copied or destroyed:
// the layers of version-2 games and the current room. The room runtime
// installs the hooks at start-up; an absent hook leaves rooms without
// layers and the current room as it is.
//
// Every hook runs on the main thread.
#pragma once

#include <string>
#include <vector>

class CInstance;
class CRoom;

struct RoomRuntimeHooks {
    // A room copy takes the source's layers.
    void (*copyLayers)(CRoom* destination, const CRoom* source) = nullptr;
    // An instance made from a room's instance record goes on the layer that
    // lists it, taking that layer's depth, before it joins the depth list.
    void (*placeRecordInstance)(CRoom* room, CInstance* instance) = nullptr;
    // Makes a room the current one and gives the room that was current.
    CRoom* (*makeCurrent)(CRoom* room) = nullptr;

    // Appends "RoomRuntimeHooks.<entry>" for each entry left empty.
    void ListEmpty(std::vector<std::string>& out) const;
};

RoomRuntimeHooks& Room_RuntimeHooks();
