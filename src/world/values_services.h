// What the world serves to values, variables and instances (installed in
// their host tables at start-up): the running room's lists, the frame's
// deferred queues and the collision tree's query counter.
#pragma once

#include <cstdint>

class CInstance;
struct CInstanceList;

// The current room's active instance list (first instance, then m_pNext), null between rooms.
CInstance* Run_FirstActiveInstance();
// The pending object-change and activation lists of the frame.
int32_t Run_PendingObjectChangeCount();
CInstance* Run_PendingObjectChange(int32_t i);
int32_t Run_PendingActivationCount();
CInstance* Run_PendingActivation(int32_t i);
void Run_AddPendingObjectChange(CInstance* instance);
void Run_AddDepthChange(CInstance* instance);
void Run_MarkInstanceListsChanged();
void Run_RemoveInstanceFromDeferredQueues(CInstance* instance);
CInstanceList* Run_CurrentDepthList();
int64_t CollisionTree_QueryCounter();
