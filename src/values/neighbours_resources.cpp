// The object services of neighbours.h over the resources' object records.
#include "resources/object.h"
#include "values/neighbours.h"

// Answers the instance code's questions about objects from the resource records, so that callers
// need not know the record's layout. A null object is accepted throughout: adding and removing do
// nothing, and the queries give false.
CObject* ObjectTable_Find(int32_t objectIndex) { return Object_Data(objectIndex); }

void CObject_AddInstance(CObject* object, CInstance* instance) {
  if (object) object->AddInstance(instance);
}

void CObject_RemoveInstance(CObject* object, CInstance* instance) {
  if (object) object->RemoveInstance(instance);
}

// The next link is read after fn returns, so fn must not free the node being visited.
bool CObject_ForEachInstance(CObject* object, bool (*fn)(CInstance*, void*), void* ctx) {
  if (!object) return false;
  for (ObjectInstanceNode* n = object->instances.first; n && n->instance; n = n->next)
    if (fn(n->instance, ctx)) return true;
  return false;
}

// On false, info is left unwritten.
bool CObject_GetInfo(const CObject* object, ObjectInfo* info) {
  if (!object) return false;
  info->index = object->index;
  info->parentIndex = object->parentIndex;
  info->spriteIndex = object->spriteIndex;
  info->maskIndex = object->maskIndex;
  info->depth = object->depth;
  info->solid = (object->flags & OBJ_SOLID) != 0;
  info->visible = (object->flags & OBJ_VISIBLE) != 0;
  info->persistent = (object->flags & OBJ_PERSISTENT) != 0;
  info->usesPhysics = object->usesPhysics;
  return true;
}
