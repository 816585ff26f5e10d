#include "app/wiring_objects.h"

#include "ds/ds_tables.h"
#include "object_runtime/js_enumerate.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_object.h"
#include "resources/loader_services.h"
#include "resources/room.h"
#include "values/gc.h"
#include "values/instance.h"
#include "vm/vm_hosts.h"
#include "world/layer.h"
#include "world/run.h"

namespace {

template <class T>
void GatherTable(DsTable<T>& table, void* list) {
    for (int id = 0; id < table.Count(); ++id)
        if (const T* structure = table.Get(id)) structure->GCGatherObjects(list);
}

void GatherRoom(const CRoom* room, void* list) {
    if (!room) return;
    for (CInstance* i = room->active.first; i; i = i->m_pNext) GCRootList_Add(list, i);
    for (CInstance* i = room->inactive.first; i; i = i->m_pNext) GCRootList_Add(list, i);
}

// The roots of a collection: the instances of the current room and of the
// persistent rooms kept for later (their instances come back with their
// variables), the instance that runs layer scripts, and what the data
// structures hold.
void GatherRoots(void* list) {
    GatherRoom(Run_Room, list);
    for (const CRoom* room : Run_RunningRooms())
        if (room != Run_Room) GatherRoom(room, list);
    GCRootList_Add(list, Layers_ScriptInstance());
    DsLockGuard lock;
    GatherTable(DS_MapTable(), list);
    GatherTable(DS_ListTable(), list);
    GatherTable(DS_StackTable(), list);
    GatherTable(DS_QueueTable(), list);
    GatherTable(DS_GridTable(), list);
    GatherTable(DS_PriorityTable(), list);
}

CInstance* (*g_makeGlobalObject)(int, bool) = nullptr;

// The game data makes the global object after the header set the runtime
// up: the standard constructors join it then.
CInstance* CreateGlobalObject(int slotCount, bool objectModel) {
    CInstance* scope = g_makeGlobalObject ? g_makeGlobalObject(slotCount, objectModel) : nullptr;
    if (objectModel) JS_PublishGlobalBindings();
    if (objectModel) JS_PublishErrors();
    return scope;
}

}  // namespace

void Wiring_InstallObjectCallHosts() {
    LoaderServices& loader = Loader_Services();
    if (loader.createGlobalObject != CreateGlobalObject) {
        g_makeGlobalObject = loader.createGlobalObject;
        loader.createGlobalObject = CreateGlobalObject;
    }
    VMObjectRuntimeHost& js = VM_ObjectRuntimeHost();
    js.freeTryRecord = JS_FreeTryRecords;
    js.throwTypeError = JS_ThrowTypeError;
    js.throwReferenceError = JS_ThrowReferenceError;
    js.createArgumentsObject = JS_MakeArgumentsObject;
    js.newOperator = JS_OpNew;
    js.scriptConstruct = JS_ConstructScript;
    js.constructedObject = JS_MakeConstructedObject;
    js.newObject = JS_NewObject;
    js.plainObject = JS_MakePlainObject;
    GC_RootsHost().gatherRoots = GatherRoots;
    GC_RootsHost().markIterator = JS_MarkForInObjects;
}

void Wiring_ListEmptyObjectCallHosts(std::vector<std::string>& out) { GC_RootsHost().ListEmpty(out); }
