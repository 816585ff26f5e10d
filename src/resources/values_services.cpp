// What the values module asks of the resources: object records, the
// version-2 flag and the scripts that hold code entries.
#include <cstring>

#include "resources/code_chunks.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/script.h"
#include "values/instance.h"
#include "resources/values_services.h"

void CObject_AddInstance(CObject* object, CInstance* instance) { object->AddInstance(instance); }
void CObject_RemoveInstance(CObject* object, CInstance* instance) { object->RemoveInstance(instance); }

bool CObject_ForEachInstance(CObject* object, bool (*fn)(CInstance*, void*), void* ctx) {
    for (ObjectInstanceNode* n = object->instances.first; n;) {
        ObjectInstanceNode* next = n->next;  // fn may remove the instance
        if (fn(n->instance, ctx)) return true;
        n = next;
    }
    return false;
}

bool CObject_GetInfo(const CObject* object, ObjectInfo* info) {
    if (!object) return false;
    info->index = object->index;
    info->parentIndex = object->parentIndex;
    info->spriteIndex = object->spriteIndex;
    info->maskIndex = object->maskIndex;
    info->depth = object->depth;
    info->solid = object->flags & OBJ_SOLID;
    info->visible = object->flags & OBJ_VISIBLE;
    info->persistent = object->flags & OBJ_PERSISTENT;
    info->usesPhysics = object->usesPhysics;
    return true;
}

bool Game_IsVersion2() { return Header().version2; }

// The name of the top-level script whose body holds the code entry `codeName`.
const char* Script_FindContainerName(const char* codeName) {
    for (int i = 0; i < Code_EntryCount(); ++i) {
        CodeEntryInfo info;
        if (!Code_GetEntry(i, &info) || std::strcmp(info.name, codeName) != 0) continue;
        for (int k = Script_Count() - 1; k >= 0; --k) {
            CScript* s = Script_Data(k);
            CodeEntryInfo own;
            if (s && Code_GetEntry(s->codeIndex, &own) && own.startOffset == 0 && own.code == info.code)
                return Script_GetName(k);
        }
        return nullptr;
    }
    return nullptr;
}
