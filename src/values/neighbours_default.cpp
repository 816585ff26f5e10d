// Weak stand-ins for the neighbouring subsystems' services declared in
// neighbours.h. The owning subsystems define the real (strong) functions,
// which replace these at link time; until then values links on its own and
// behaves as in a run with no game loaded: no objects, no rooms, an empty
// built-in table.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "values/neighbours.h"

#define DRAVIK_WEAK __attribute__((weak))

namespace {
// Heap blocks carry their size in front so that reallocation can zero-fill
// only the grown part, as the memory manager does.
struct alignas(16) BlockHeader {
  size_t size;
};
std::recursive_mutex& RefCountLock() {
  static std::recursive_mutex lock;
  return lock;
}
}  // namespace

DRAVIK_WEAK void* MemAlloc(size_t size, const char*, int, bool clear) {
  if (size == 0) return nullptr;
  auto* h = static_cast<BlockHeader*>(clear ? std::calloc(1, sizeof(BlockHeader) + size)
                                            : std::malloc(sizeof(BlockHeader) + size));
  if (!h) return nullptr;
  h->size = size;
  return h + 1;
}

DRAVIK_WEAK void MemFree(void* p) {
  if (p) std::free(static_cast<BlockHeader*>(p) - 1);
}

DRAVIK_WEAK void* MemRealloc(void* p, size_t size, const char* tag, int line) {
  if (!p) return MemAlloc(size, tag, line, true);
  BlockHeader* h = static_cast<BlockHeader*>(p) - 1;
  if (size <= h->size) return p;
  void* n = MemAlloc(size, tag, line, true);
  if (!n) return nullptr;
  std::memcpy(n, p, h->size);
  MemFree(p);
  return n;
}

DRAVIK_WEAK void MemoryManager_Lock() { RefCountLock().lock(); }
DRAVIK_WEAK void MemoryManager_Unlock() { RefCountLock().unlock(); }

DRAVIK_WEAK void Error_Fatal(const char* format, ...) {
  char text[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  std::fprintf(stderr, "ERROR!!! :: %s\n", text);
}

DRAVIK_WEAK int32_t BuiltinVariable_Find(const char*) { return -1; }
DRAVIK_WEAK const char* BuiltinVariable_GetName(int32_t) { return "<unknown built-in variable>"; }
DRAVIK_WEAK int32_t BuiltinVariable_Count() { return 0; }
DRAVIK_WEAK BuiltinVariableGetter BuiltinVariable_Getter(int32_t) { return nullptr; }
DRAVIK_WEAK BuiltinVariableSetter BuiltinVariable_Setter(int32_t) { return nullptr; }

DRAVIK_WEAK int32_t BuiltinFunction_Find(const char*) { return -1; }
DRAVIK_WEAK TRoutineFn BuiltinFunction_GetHandler(int32_t) { return nullptr; }
DRAVIK_WEAK const char* BuiltinFunction_GetName(int32_t) { return nullptr; }

DRAVIK_WEAK CObject* ObjectTable_Find(int32_t) { return nullptr; }
DRAVIK_WEAK const char* Object_GetName(int32_t) { return "<undefined>"; }
DRAVIK_WEAK void CObject_AddInstance(CObject*, CInstance*) {}
DRAVIK_WEAK void CObject_RemoveInstance(CObject*, CInstance*) {}
DRAVIK_WEAK bool CObject_ForEachInstance(CObject*, bool (*)(CInstance*, void*), void*) { return false; }
DRAVIK_WEAK bool CObject_GetInfo(const CObject*, ObjectInfo*) { return false; }
DRAVIK_WEAK bool Sprite_GetFrameCount(int32_t, int32_t*) { return false; }
DRAVIK_WEAK bool Game_IsVersion2() { return false; }
DRAVIK_WEAK bool Path_GetInfo(int32_t, float*) { return false; }
DRAVIK_WEAK bool Path_GetPosition(int32_t, float, float*, float*, float*) { return false; }
DRAVIK_WEAK const char* Script_FindContainerName(const char*) { return nullptr; }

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
