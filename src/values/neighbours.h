// What values, variables and instances call in the neighbouring subsystems:
// the interpreter's error reporter and built-in variable table, the object
// records of the resources, and the run loop's room and lists.
//
// Each owner provides the real definition; values/neighbours_default.cpp
// holds weak stand-ins (for what has no definition yet) so this folder links
// and tests on its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"

class CInstance;
class CObject;
struct CInstanceList;

// The memory manager (platform), the error reporter, the built-in variable
// table and the built-in function registry (interpreter) come from their
// owners' headers.
// --- resources ------------------------------------------------------------------
// Object record by index (the object hash), null when none.
CObject* ObjectTable_Find(int32_t objectIndex);
// The object's name, "<undefined>" when the index has no object.
const char* Object_GetName(int objectIndex);
void CObject_AddInstance(CObject* object, CInstance* instance);
void CObject_RemoveInstance(CObject* object, CInstance* instance);
// Walks an object's own instance list in list order, calling fn(instance)
// until it returns true; gives true when fn stopped the walk. The list ends
// at its first empty node.
bool CObject_ForEachInstance(CObject* object, bool (*fn)(CInstance*, void*), void* ctx);
// Object fields read by instances.
struct ObjectInfo {
    int32_t index;
    int32_t parentIndex;
    int32_t spriteIndex;
    int32_t maskIndex;
    int32_t depth;
    bool solid;
    bool visible;
    bool persistent;
    bool usesPhysics;
};
bool CObject_GetInfo(const CObject* object, ObjectInfo* info);
// Sprite frame count; false when the sprite does not exist.
bool Sprite_GetFrameCount(int32_t spriteIndex, int32_t* frames);
bool Game_IsVersion2();
// Path queries of the resources (false when the path does not exist).
bool Path_GetInfo(int32_t pathIndex, float* length);
bool Path_GetPosition(int32_t pathIndex, float position, float* x, float* y, float* speedPercent);
// Name of the script that contains a code object (object-model local names), null when none.
const char* Script_FindContainerName(const char* codeName);

// --- run loop -----------------------------------------------------------------------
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
void CollisionTree_MarkDirty(CInstance* instance);
void CollisionTree_UnlinkInstance(CInstance* instance);
int64_t CollisionTree_QueryCounter();

// --- physics and skeletons ------------------------------------------------------------
void Physics_DestroyInstanceBody(CInstance* instance);
void Physics_CreateInstanceBody(CInstance* instance);
void Skeleton_Free(CInstance* instance);
