// Room start, end and switch, the first room of a game, and the persistent
// instances that travel from one room to the next.
#include <cstdlib>
#include <memory>
#include <string>

#include "audio/audio.h"
#include "graphics/particles/particles.h"
#include "platform/console.h"
#include "graphics/graphics.h"
#include "resources/extension.h"
#include "resources/loader_services.h"
#include "platform/memory_manager.h"
#include "platform/random.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/options.h"
#include "resources/room.h"
#include "resources/script.h"
#include "resources/values_services.h"
#include "world/values_services.h"
#include "values/object_base.h"
#include "vm/builtins/variable_host.h"
#include "vm/code.h"
#include "vm/errors.h"
#include "world/camera.h"
#include "world/collision_tree.h"
#include "world/layer.h"
#include "world/render_pass.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_host.h"
#include "world/world_internal.h"
#include "input/input.h"
#include "platform/window.h"
#include "physics/instance_body.h"
#include "physics/world.h"

namespace {

// The rooms kept running (persistent rooms, by room index) and the
// persistent instances carried from room to room. The game's end deletes
// the rooms and shut-down the carried instances, which leaves both empty.
struct RoomSwitchState {
    // Indexed by room index. A null slot means the room has no running copy, so the next
    // Run_StartRoom builds one. The current room sits here too, persistent or not, and Run_EndRoom
    // deletes it and nulls its slot unless it is persistent.
    std::vector<CRoom*> runningRooms;
    // Copies owned by this list from Run_EndRoom until PlaceCarriedInstances hands their state to
    // the new room and deletes them.
    std::vector<CInstance*> carried;
};
RoomSwitchState g_Switch;

void SetRoomIndex(int32_t index) { Run_GameState().roomIndex = index; }

// Takes the instance into the global table unless another instance holds
// the id.
void RegisterInstance(CInstance* inst) {
    if (!InstanceHash_Find(&g_InstanceHash, inst->i_id)) InstanceHash_Add(&g_InstanceHash, inst->i_id, inst);
}

void DeleteCarried() {
    for (CInstance*& c : g_Switch.carried) {
        delete c;
        c = nullptr;
    }
    g_Switch.carried.clear();
}

// Takes each carried copy into the new room in one of two ways: an instance already there with the
// same id is overwritten in place, otherwise a new one is built and linked in. Matching by id
// keeps a second visit to the room where the instance was placed from producing it twice.
void PlaceCarriedInstances() {
    for (CInstance* c : g_Switch.carried) {
        CInstance* found = nullptr;
        for (CInstance* i = Run_Room->active.first; i; i = i->m_pNext)
            if (i->i_id == c->i_id) {
                found = i;
                break;
            }
        if (found) {
            if (Header().version2) {
                found->i_depth = c->i_depth;
                // The room's own instance sits on its layer already; the
                // carried state places it afresh.
                if (Layers_GetInstanceLayerId(Run_Room, found->i_id) != -1) Layers_RemoveInstance(Run_Room, found);
            }
            found->CopyFrom(c, true);
            // Reset after CopyFrom, so that whatever the copy wrote, the instance counts as on no
            // layer and in no collision tree. The later steps of Run_StartRoom set up both for the
            // new room.
            found->m_layerID = -1;
            found->m_instFlags &= ~(INSTANCE_ON_LAYER | INSTANCE_IN_COLLISION_TREE);
            // If the id is also in the room's creation list, RunCreationList sees this flag and
            // leaves out the create events, which the instance had in an earlier room.
            found->m_instFlags |= INSTANCE_SKIP_CREATE;
        } else {
            auto* inst = new CInstance(c->i_x, c->i_y, c->i_id, c->i_objindex, false);
            if (Header().version2) inst->i_depth = c->i_depth;
            inst->CopyFrom(c, true);
            Physics_CreateInstanceBody(inst);
            // The list is ordered by depth, so the depth and the rest of the state must be in
            // place before this insertion.
            InstanceList_InsertByDepth(&Run_Room->active, inst);
            RegisterInstance(inst);
            inst->m_instFlags &= ~(INSTANCE_ON_LAYER | INSTANCE_IN_COLLISION_TREE);
            inst->m_layerID = -1;
            inst->m_instFlags |= INSTANCE_SKIP_CREATE;
            if (CObject* obj = Object_Data(inst->i_objindex)) {
                constexpr uint32_t kBits = OBJ_IN_COLLISIONS | OBJ_COLLISION_TRACKED;
                // An object with neither bit takes tracking from its nearest ancestor that has
                // one. If object 7 and its parent 3 have none but grandparent 1 does, 7 gets
                // OBJ_COLLISION_TRACKED and 3 stays as it is. This comes before Run_StartRoom
                // builds the collision tree.
                if (!(obj->flags & kBits))
                    for (CObject* p = obj->parent; p; p = p->parent)
                        if (p->flags & kBits) {
                            obj->flags |= OBJ_COLLISION_TRACKED;
                            break;
                        }
            }
        }
        delete c;
    }
    g_Switch.carried = {};
}

// Goes through the ids in list order and finds each instance through the global table, so
// instances must be registered first. An id that is no longer in the table is passed over.
void RunCreationList(CRoom* room) {
    for (int32_t id : room->createdIds) {
        CInstance* inst = InstanceHash_Find(&g_InstanceHash, id);
        if (!inst) continue;
        // The flag works once: it is cleared here, and the instance gets neither events nor
        // creation code from this list.
        if (inst->m_instFlags & INSTANCE_SKIP_CREATE) {
            inst->m_instFlags &= ~INSTANCE_SKIP_CREATE;
            continue;
        }
        // The create code of an instance earlier in the list may have destroyed this one already.
        if (inst->m_instFlags & INSTANCE_DESTROYED) continue;
        Event_PerformAsObject(inst, inst, inst->i_objindex, EV_PRECREATE, 0);
        if (inst->m_pPreCreateCode) Code_ExecuteReportErrors(inst, inst, inst->m_pPreCreateCode, nullptr, 0);
        Event_PerformAsObject(inst, inst, inst->i_objindex, EV_CREATE, 0);
        if (inst->m_pCreationCode) Code_ExecuteReportErrors(inst, inst, inst->m_pCreationCode, nullptr, 0);
        inst->m_instFlags |= INSTANCE_CREATED;
    }
    // Emptied so that the create events run once for a room, and the memory is given back because
    // a persistent room can stay around for long.
    room->createdIds.clear();
    room->createdIds.shrink_to_fit();
}

void RunRoomCreationCode(CRoom* room, int32_t index) {
    if (!room->creationCode) return;
    // The caller's current event is put back at the end, so the values set for the room code do
    // not leak into what runs next.
    const CurrentEvent saved = Event_Current();
    Event_SetCurrent(CurrentEvent{-2, -1, -1});
    Error_CurrentEvent().roomIndex = index;
    // With the object model the code runs in the global scope (the self that
    // global-initialisation code gets); otherwise on a temporary instance of
    // object 0 that belongs to no list.
    if (Header().objectModel) {
        Code_ExecuteReportErrors(Script_GlobalScope(), Script_GlobalScope(), room->creationCode, nullptr, 0);
    } else {
        auto temp = std::make_unique<CInstance>(0.0f, 0.0f, 0, 0, false);
        Code_ExecuteReportErrors(temp.get(), temp.get(), room->creationCode, nullptr, 0);
    }
    // A headless run ends here, after the creation code of a newly built room and before its room
    // start events. A room without creation code has returned above, so the run goes on past it.
    if (Error_State().headless) {
        const int code = Error_State().exitCode;
        // The audio device's thread mixes from engine state that the exit's
        // destructors free: it stops first.
        Audio_ShutDown();
        if (Error_Hooks().exitProcess)
            Error_Hooks().exitProcess(code);
        else
            std::exit(code);
    }
    Event_SetCurrent(saved);
}

// Must run before the switch: the old name comes from the current room index, which Run_StartRoom
// overwrites.
void LogSwitch(int32_t index) {
    const std::string text =
        std::string("Room switch from ") + Room_GetName(Run_CurrentRoomIndex()) + " to " + Room_GetName(index);
    World_PostDebugEvent(text.c_str());
    TraceConsole().Output("SwitchRoom to %s\n", Room_GetName(index));
}

}  // namespace

std::vector<CRoom*>& Run_RunningRooms() { return g_Switch.runningRooms; }

int32_t Run_CurrentRoomIndex() { return Run_GameState().roomIndex; }

// Counts the active list only; deactivated instances are left out, and between rooms the result is
// 0.
int32_t Run_InstanceCount() { return Run_Room ? Run_Room->active.count : 0; }

// The old room ends first because that fills the carried list which the new room's start empties.
// The special negative codes of New_Room are not handled here: Run_StartRoom returns early for a
// negative index.
void SwitchRoom(int32_t index) {
    LogSwitch(index);
    Run_EndRoom(false);
    Run_StartRoom(index, false);
}

bool Run_StartFirstRoom() {
    if (Header().version2) {
        if (Options().drawColourSet) Draw_SetColour(Options().drawColour);
        // The game speed a restart starts from is the header's again, through
        // the same setter the loader used, so game_get_speed agrees.
        if (Header().hasFrameRate && Loader_Services().frameTimerSetFPS)
            Loader_Services().frameTimerSetFPS(Header().frameRateD);
    }
    // The same seed at every start and restart.
    Random_Seed(0);
    Object_RebuildEventLists();
    ScriptRunState& state = Run_GameState();
    state.score = 0;
    state.lives = -1;
    state.cursorSprite = -1;
    state.transitionKind = 0;
    Run_StepCounter = 0;
    // A restart runs them again after the game end ran the final functions.
    if (!Extension_RunInitFunctions()) return false;
    Window_SetCursor(Options().showCursor ? 0 : -1);
    // Overwrites the old pointers without deleting them, so the rooms of a previous run must be
    // gone by now. The lower bound of 0 keeps a negative count from turning into a huge size.
    g_Switch.runningRooms.assign(static_cast<size_t>(std::max(Room_Count(), 0)), nullptr);
    DeleteCarried();
    New_Room = Room_First();
    // A game without rooms still counts as a successful start; no room is running afterwards.
    if (New_Room < 0) {
        New_Room = kRoomNone;
        return true;
    }
    Run_StartRoom(New_Room, true);
    // Run_StartRoom cleared New_Room at its beginning, so a value of 0 or more was requested by
    // code that ran during the start. One such request is followed here; a further one, or a
    // negative code, stays in New_Room for the main loop.
    if (New_Room >= 0) SwitchRoom(New_Room);
    // The memory total differs from build to build: it goes to the trace
    // console, which keeps the game's own output comparable between runs.
    const long total = static_cast<long>(MemTotalBytes());
    TraceConsole().Output("Total memory used = %ld(0x%08lx) bytes\n", total, static_cast<unsigned long>(total));
    return true;
}

void Run_EndRoom(bool gameEnd) {
    if (!Run_Room) return;
    Run_RemoveDestroyedInstances();

    // The pending request is set aside so that the events run as if no room change were waiting.
    // It is put back afterwards, which overrides a request made by the events: with 5 pending and
    // 7 requested by room end code, New_Room is 5 again.
    const int32_t pending = New_Room;
    New_Room = kRoomNone;
    Event_PerformAll(EV_OTHER, 5);
    Run_RemoveDestroyedInstances();
    if (gameEnd) {
        Run_Room->CleanUpFlaggedInstances();
        Event_PerformAll(EV_OTHER, 3);
        Run_RemoveDestroyedInstances();
    }
    New_Room = pending;
    ParticleSystems_OnRoomEnd();
    IO_ClearVirtualButtons();

    g_Switch.carried.clear();
    g_Switch.carried.reserve(10);
    for (CInstance* i = Run_Room->active.first; i; i = i->m_pNext) {
        // Destroyed and deactivated instances stay behind even when they are persistent.
        if ((i->m_instFlags & INSTANCE_PERSISTENT) && !(i->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED))) {
            auto* copy = new CInstance(i->i_x, i->i_y, i->i_id, i->i_objindex, false);
            copy->CopyFrom(i, false);
            g_Switch.carried.push_back(copy);
            // The copy travels and the original is marked as destroyed, so the old room does not
            // keep a second one. The removal waits for the pass after the loop, which keeps
            // m_pNext usable while the list is walked.
            Instance_MarkDestroyed(i);
            i->NoteBodyChanged();
            ++Room_DestroyedInstanceCount();
        }
    }
    Run_RemoveDestroyedInstances();
    if (Header().version2) {
        Camera_EndRoom(Run_Room);
        Layers_TearDownRoomLayers(Run_Room);
    }

    const int32_t index = Run_CurrentRoomIndex();
    // A room that is not persistent is deleted and its slot nulled, so a later visit starts from
    // the room's data again. A persistent one keeps its slot and its instances.
    if (!Run_Room->fields.persistent) {
        if (index >= 0 && index < static_cast<int32_t>(g_Switch.runningRooms.size()) &&
            g_Switch.runningRooms[static_cast<size_t>(index)]) {
            delete g_Switch.runningRooms[static_cast<size_t>(index)];
            g_Switch.runningRooms[static_cast<size_t>(index)] = nullptr;
        }
        Run_Room = nullptr;
        Run_ClearActivationQueue();
        CollisionTree_Reset();
    } else {
        // Takes the kept room's instances out of the object lists and the id table, so that
        // lookups made in the next room do not find them. Run_StartRoom puts them back on return;
        // the two loops must stay in step.
        for (CInstance* i = Run_Room->active.first; i; i = i->m_pNext) {
            if (i->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED | INSTANCE_PERSISTENT)) continue;
            if (i->m_pObject) CObject_RemoveInstance(i->m_pObject, i);
            InstanceHash_RemoveInstance(&g_InstanceHash, i);
        }
        Run_ClearActivationQueue();
        CollisionTree_Reset();
    }
}

void Run_StartRoom(int32_t index, bool first) {
    New_Room = kRoomNone;
    if (first) IO_Clear();
    Effect_Clear();
    if (index < 0) return;
    // Makes room for an index beyond the table: index 12 with 10 slots grows it to 13, and the new
    // slots are null, so the room counts as new.
    if (index >= static_cast<int32_t>(g_Switch.runningRooms.size()))
        g_Switch.runningRooms.resize(static_cast<size_t>(index) + 1, nullptr);
    SetRoomIndex(index);
    Run_Room = g_Switch.runningRooms[static_cast<size_t>(index)];
    const bool isNew = Run_Room == nullptr;
    if (isNew) {
        auto* room = new CRoom();
        g_Switch.runningRooms[static_cast<size_t>(index)] = room;
        Run_Room = room;
        // The physics world comes first, since bodies are created later, for example by
        // PlaceCarriedInstances.
        Physics_CreateRoomWorld(room, Room_Data(index));
        room->CopyFrom(Room_Data(index), false, true);
        if (Header().version2) Camera_CloneRoomViews(room, Room_Data(index));
    } else {
        for (CInstance* i = Run_Room->active.first; i; i = i->m_pNext) {
            if (i->m_pObject) CObject_AddInstance(i->m_pObject, i);
            RegisterInstance(i);
            // Run_EndRoom reset the tree, so a flag left from the last visit would claim a place
            // in a tree that no longer holds the instance.
            i->m_instFlags &= ~INSTANCE_IN_COLLISION_TREE;
        }
        for (CInstance* i = Run_Room->inactive.first; i; i = i->m_pNext) i->m_instFlags &= ~INSTANCE_IN_COLLISION_TREE;
    }

    // Carried instances enter before the layers, the window fit and the collision tree, so these
    // steps cover them together with the room's own instances.
    PlaceCarriedInstances();
    if (Header().version2) {
        Layers_SetUpRoomLayers(Run_Room);
        Camera_Manager().PrepareForRoom(Run_Room);
    }
    ParticleSystems_OnRoomStart();
    Room_FitWindowToViews();
    CollisionTree_Build(true);
    // The create events run only for a newly built room. On a return to a persistent room they are
    // skipped, as is the room creation code, while the events of subtype 4 below run every time.
    if (isNew) RunCreationList(Run_Room);
    Run_RemoveDestroyedInstances();
    if (first) {
        Event_PerformAll(EV_OTHER, 2);
        Run_RemoveDestroyedInstances();
    }
    if (isNew) RunRoomCreationCode(Run_Room, index);
    Event_PerformAll(EV_OTHER, 4);
    Run_RemoveDestroyedInstances();
}

// With the object model, a copy whose m_gcIndex is -1 is not deleted here; its pointer is merely
// dropped when the list is emptied.
void Run_FreePersistentInstances() {
    for (CInstance*& c : g_Switch.carried) {
        if (g_IsObjectModel && c && c->m_gcIndex == -1) continue;
        delete c;
        c = nullptr;
    }
    g_Switch.carried = {};
}
