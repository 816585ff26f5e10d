// World internals shared by the run module's files.
#pragma once

#include <cstdint>

#include "platform/run_flags.h"
#include "values/instance.h"

// Instance flag bits the world uses beyond those values names.
enum : uint32_t {
    INSTANCE_CREATED = 1u << 2,        // create step done
    INSTANCE_DESTROYING = 1u << 7,     // destroy event under way
    INSTANCE_SKIP_CREATE = 1u << 8,    // the creation list skips it once
    INSTANCE_OUTSIDE_ROOM = 1u << 13,  // outside the room at the last test
};

// The event stamp an instance copied when it was made. Instances take the
// stamp through the counter that the values module reads at construction.
inline int64_t World_InstanceStamp(const CInstance* instance) { return instance->m_collisionQueryStamp; }

// An instance takes part in a pass when it is live and older than the pass.
inline bool World_TakesPart(const CInstance* instance, int64_t before) {
    return instance->IsLive() && World_InstanceStamp(instance) <= before;
}

void Run_ClearActivationQueue();
int32_t Run_PendingObjectChangeCount();
CInstance* Run_PendingObjectChange(int32_t i);
int32_t Run_PendingActivationCount();
CInstance* Run_PendingActivation(int32_t i);

// Posts a text to the debugger's event log when the game lets the debugger
// see it (a version-2 game whose header does not switch the debugger off).
void World_PostDebugEvent(const char* text);
