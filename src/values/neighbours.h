// What values, variables and instances call in the neighbouring subsystems:
// the interpreter's error reporter and built-in variable table, the object
// records of the resources, and the run loop's room and lists.
//
// Each owner provides the real definition; values/neighbours_default.cpp
// holds weak stand-ins so this folder links and tests on its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/value.h"

class CInstance;
struct CObject;
struct CInstanceList;

// --- memory manager (platform) -------------------------------------------------
void* MemAlloc(size_t size, const char* tag, int line, bool clear);
void MemFree(void* p);
void* MemRealloc(void* p, size_t size, const char* tag, int line);
void MemoryManager_Lock();
void MemoryManager_Unlock();

// --- error reporting (interpreter) ---------------------------------------------
void Error_Fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// --- built-in variable table (interpreter) -------------------------------------
using BuiltinVariableGetter = bool (*)(CInstance* self, int32_t index, KXValue* result);
using BuiltinVariableSetter = bool (*)(CInstance* self, int32_t index, KXValue* value);
int32_t BuiltinVariable_Find(const char* name);
const char* BuiltinVariable_GetName(int32_t index);
int32_t BuiltinVariable_Count();
// Entry access by id; null for an id outside the table (setter null: read-only).
BuiltinVariableGetter BuiltinVariable_Getter(int32_t id);
BuiltinVariableSetter BuiltinVariable_Setter(int32_t id);

// --- built-in function registry (interpreter) ----------------------------------
using TRoutineFn = void (*)(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
// Index of a built-in function by name, -1 when none.
int32_t BuiltinFunction_Find(const char* name);
// Handler of a built-in index, null outside the registry.
TRoutineFn BuiltinFunction_GetHandler(int32_t index);
// Name of a built-in index for the listing, null outside the registry.
const char* BuiltinFunction_GetName(int32_t index);

// --- resources ------------------------------------------------------------------
// Object record by index (the object hash), null when none.
CObject* ObjectTable_Find(int32_t objectIndex);
const char* Object_GetName(int32_t objectIndex);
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
