// The world's side of its neighbours' hook tables: what the data-file
// loader, the event dispatcher, the built-in variables and the instances
// ask of the running room.
#include "resources/game_header.h"
#include "resources/game_load.h"
#include "resources/loader_services.h"
#include "resources/room.h"
#include "resources/room_runtime_hooks.h"
#include "world/values_services.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/builtins/variable_host.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "world/camera.h"
#include "world/layer.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_internal.h"

namespace {

void (*g_PreviousResetOtherResources)() = nullptr;
bool g_Installed = false;

void ResetResources() {
    if (g_PreviousResetOtherResources) g_PreviousResetOtherResources();
    Room_Init();
}

// The global object of the game being loaded: one slot per global (or
// instance) variable, the oldest generation, in place until the game's
// globals are freed. A reload replaces the previous game's object.
CInstance* CreateGlobalObject(int slotCount, bool /*objectModel*/) {
    Variable_CreateGlobalObject(slotCount);
    // The global object is no instance: scripts that run at load see no self.
    return nullptr;
}

bool CurrentRoomGet(RoomField field, int32_t slot, double* out) {
    return Run_Room && RoomFields_Get(Run_Room->fields, field, slot, out);
}
bool CurrentRoomSet(RoomField field, int32_t slot, double value) {
    return Run_Room && RoomFields_Set(Run_Room->fields, field, slot, value);
}

}  // namespace

// ---- what instances ask of the run loop --------------------------------------------

CInstance* Run_FirstActiveInstance() { return Run_Room ? Run_Room->active.first : nullptr; }

void Run_AddPendingObjectChange(CInstance* instance) { Run_AddObjectChange(instance); }

void Run_AddDepthChange(CInstance* instance) { Run_AddDepthChangeUnique(instance); }

void Run_MarkInstanceListsChanged() {}

CInstanceList* Run_CurrentDepthList() { return Run_Room ? &Run_Room->active : nullptr; }

void World_InstallServices() {
    LoaderServices& s = Loader_Services();
    s.createGlobalObject = CreateGlobalObject;
    if (s.resetOtherResources != ResetResources) {
        g_PreviousResetOtherResources = s.resetOtherResources;
        s.resetOtherResources = ResetResources;
    }
    // Every event runs with the action relative flag cleared and hands it
    // back as it found it.
    s.argumentRelativeFlag = []() { return &Run_GameState().argumentRelative; };
    s.roomChangePending = []() { return New_Room != kRoomNone; };
    s.currentRoomPersistent = []() { return Run_Room && Run_Room->fields.persistent != 0; };
    s.roomFirstActive = []() { return Run_FirstActiveInstance(); };
    s.activeCameraNot2D = []() {
        const CCamera* camera = Camera_Manager().GetActiveCamera();
        return camera != nullptr && !camera->Is2D();
    };
    s.roomFirstDeactivated = []() -> CInstance* { return Run_Room ? Run_Room->inactive.first : nullptr; };
    RoomRuntimeHooks& room = Room_RuntimeHooks();
    room.copyLayers = [](CRoom* destination, const CRoom* source) { Layers_CopyRoomLayers(destination, source); };
    room.placeRecordInstance = [](CRoom* target, CInstance* instance) {
        Layers_AddInstance(target, Layers_FindLayerById(target, Layers_GetInstanceLayerId(target, instance->i_id)),
                           instance);
    };
    room.makeCurrent = [](CRoom* target) {
        CRoom* previous = Run_Room;
        Run_Room = target;
        return previous;
    };
    s.instanceNext = [](CInstance* i) { return i->m_pNext; };
    s.instanceObjectIndex = [](CInstance* i) { return static_cast<int>(i->i_objindex); };
    s.instanceFlags = [](CInstance* i) { return i->m_instFlags; };
    s.instanceFindById = [](int id) { return InstanceHash_Find(&g_InstanceHash, id); };
    s.setRoomCounters = [](int lastInstance, int lastTile) {
        Room_SetLastInstanceId(lastInstance);
        Room_SetLastTileId(lastTile);
    };
    s.roomPrepare = Room_Prepare;
    if (!s.gameEnd) s.gameEnd = []() { Game_End(0, nullptr); };
    s.pendingObjectChangeCount = []() { return static_cast<int>(Run_PendingObjectChangeCount()); };
    s.pendingObjectChange = [](int i) { return Run_PendingObjectChange(i); };
    s.pendingActivationCount = []() { return static_cast<int>(Run_PendingActivationCount()); };
    s.pendingActivation = [](int i) { return Run_PendingActivation(i); };

    BuiltinVariableHost& v = VariableHost();
    v.roomGet = CurrentRoomGet;
    v.roomSet = CurrentRoomSet;
    v.roomCaption = []() -> const char* { return Run_Room ? Run_Room->fields.caption : nullptr; };
    v.setRoomCaption = [](const char* text) {
        if (Run_Room) RoomFields_SetCaption(Run_Room->fields, text);
    };
    v.gotoRoom = Command_GotoRoom;
    v.runGet = RunState_Get;
    v.runSet = RunState_Set;
    v.runCaption = RunState_Caption;

    Error_Hooks().roomName = Room_GetName;
    g_Installed = true;
}
