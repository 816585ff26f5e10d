// What physics needs of the world above it, installed by app at start-up.
#pragma once

#include <string>
#include <vector>

class CRoom;

struct PhysicsHost {
    // The running room (null between rooms).
    CRoom* (*currentRoom)() = nullptr;
    // Appends "PhysicsHost.<entry>" for every null entry.
    void ListEmpty(std::vector<std::string>& out) const;
};
PhysicsHost& Physics_Host();
