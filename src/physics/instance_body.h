// Bodies made from an object's physics settings and the body variables of
// instances (phy_*), served to the values and interpreter layers through
// their host tables.
#pragma once

#include <cstdint>

#include "vm/builtins/variable_host.h"

class CInstance;

// Builds the body of an instance whose object uses physics, when its sprite
// exists and the current room has a world.
void Physics_CreateInstanceBody(CInstance* instance);
// Deletes the instance's body (its joints first).
void Physics_DestroyInstanceBody(CInstance* instance);
bool Physics_RoomHasWorld();
bool Physics_VariableGet(CInstance* instance, PhysicsVariable which, int32_t index, double* out);
void Physics_VariableSet(CInstance* instance, PhysicsVariable which, double value);
