// Weak stand-ins for the neighbouring subsystems' services declared in
// neighbours.h that have no owner yet (the object services are in
// neighbours_resources.cpp). The owning subsystems define the real (strong) functions,
// which replace these at link time; until then values links on its own and
// behaves as in a run with no game loaded: no objects and no rooms.
#include "values/neighbours.h"

#define DRAVIK_WEAK __attribute__((weak))

DRAVIK_WEAK bool Sprite_GetFrameCount(int32_t, int32_t*) { return false; }
DRAVIK_WEAK bool Game_IsVersion2() { return false; }
DRAVIK_WEAK bool Path_GetInfo(int32_t, float*) { return false; }
DRAVIK_WEAK bool Path_GetPosition(int32_t, float, float*, float*, float*) { return false; }

DRAVIK_WEAK CInstance* Run_FirstActiveInstance() { return nullptr; }
DRAVIK_WEAK int32_t Run_PendingObjectChangeCount() { return 0; }
DRAVIK_WEAK CInstance* Run_PendingObjectChange(int32_t) { return nullptr; }
DRAVIK_WEAK int32_t Run_PendingActivationCount() { return 0; }
DRAVIK_WEAK CInstance* Run_PendingActivation(int32_t) { return nullptr; }
DRAVIK_WEAK void Run_AddPendingObjectChange(CInstance*) {}
DRAVIK_WEAK void Run_AddDepthChange(CInstance*) {}
DRAVIK_WEAK void Run_MarkInstanceListsChanged() {}
DRAVIK_WEAK void Run_RemoveInstanceFromDeferredQueues(CInstance*) {}
DRAVIK_WEAK CInstanceList* Run_CurrentDepthList() { return nullptr; }
DRAVIK_WEAK void CollisionTree_MarkDirty(CInstance*) {}
DRAVIK_WEAK void CollisionTree_UnlinkInstance(CInstance*) {}
DRAVIK_WEAK int64_t CollisionTree_QueryCounter() { return 0; }

DRAVIK_WEAK void Physics_DestroyInstanceBody(CInstance*) {}
DRAVIK_WEAK void Physics_CreateInstanceBody(CInstance*) {}
DRAVIK_WEAK void Skeleton_Free(CInstance*) {}
