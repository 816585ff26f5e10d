// What the resources serve to values, variables and instances (installed in
// their host tables at start-up): the object records' instance lists and
// fields, the version-2 flag of the game and the scripts' code names.
#pragma once

#include "values/hosts.h"

void CObject_AddInstance(CObject* object, CInstance* instance);
void CObject_RemoveInstance(CObject* object, CInstance* instance);
// Walks an object's own instance list in list order, calling fn(instance)
// until it returns true; gives true when fn stopped the walk. The list ends
// at its first empty node.
bool CObject_ForEachInstance(CObject* object, bool (*fn)(CInstance*, void*), void* ctx);
bool CObject_GetInfo(const CObject* object, ObjectInfo* info);
bool Game_IsVersion2();
// Name of the script that contains a code object (object-model local names), null when none.
const char* Script_FindContainerName(const char* codeName);
