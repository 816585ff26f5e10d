// The room and game commands (room changes are only requested here; the
// main loop carries them out), and the instance creation and destruction
// that the game built-ins call.
#include <string>

#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/script.h"
#include "platform/console.h"
#include "platform/run_flags.h"
#include "values/getters.h"
#include "vm/builtins/variable_host.h"
#include "vm/code.h"
#include "vm/errors.h"
#include "world/collision_tree.h"
#include "world/layer.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_internal.h"

namespace {

// Where the game's end stands. The game-end code runs at most once a run;
// Reset() (shut-down) lets the next run's game-end code run.
struct EndState {
    // True only while the game-end code runs. Game_End tests it, so end code that itself asks to
    // end the game does not start Command_EndGame a second time from inside the first.
    bool ending = false;
    bool endCodeRan = false;

    void Reset() { *this = EndState{}; }
};
EndState g_End;

// The abort request is stored last and replaces whatever room was asked for before.
// Command_GotoRoom depends on this, because it has already written the bad room number to
// New_Room.
void FatalRoomError(const char* text, int32_t room, bool withNumber) {
    std::string message = text;
    if (withNumber) message += std::to_string(room);
    Error_ReportRuntime(message.c_str(), true);
    New_Room = kRoomAbort;
}

// Registration comes before the events, so the instance is already in the collision tree and
// handed to the layers when its creation scripts run. INSTANCE_CREATED is set only after both
// events, which means it is still clear while they run. The instance must not be null.
CInstance* FinishCreate(CInstance* inst) {
    CollisionTree_AddInstance(inst);
    Layers_AddInstanceAuto(Run_Room, inst);
    Event_Perform(inst, inst, EV_PRECREATE, 0);
    Event_Perform(inst, inst, EV_CREATE, 0);
    inst->m_instFlags |= INSTANCE_CREATED;
    return inst;
}

bool ObjectCheck(int32_t object) {
    if (Object_Exists(object)) return true;
    std::string message = "Creating instance for non-existing object: " + std::to_string(object);
    Error_ReportRuntime(message.c_str(), false);
    return false;
}

}  // namespace

void Command_GotoRoom(int32_t room) {
    New_Room = room;
    Run_GameState().transitionKind = 0;
    if (!Room_Exists(room)) FatalRoomError("Unexisting room number: ", room, true);
}

void Command_RestartRoom() { Command_GotoRoom(Run_CurrentRoomIndex()); }

void Command_NextRoom() {
    const int32_t current = Run_CurrentRoomIndex();
    if (current == Room_Last()) {
        FatalRoomError("Moving to next room after the last room.", current, false);
        return;
    }
    Command_GotoRoom(Room_Next(current));
}

void Command_PreviousRoom() {
    const int32_t current = Run_CurrentRoomIndex();
    if (current == Room_First()) {
        FatalRoomError("Moving to previous room before the first room.", current, false);
        return;
    }
    Command_GotoRoom(Room_Previous(current));
}

void Command_RestartGame() {
    New_Room = kRoomRestartGame;
    World_PostDebugEvent("Game restarted");
}

// The end request is written after the scripts, so it overrides a room change that the end code
// asked for.
void Command_EndGame() {
    g_End.ending = true;
    if (!g_End.endCodeRan) {
        // Set before the loop, so a nested or later call cannot run the list again.
        g_End.endCodeRan = true;
        for (int index : GameEnd_List()) {
            CCode* code = CodeTable_Get(CodeTable_Add(index, false));
            if (!code) continue;
            // Each entry gets a temporary instance of its own as both self and other, so instance
            // variables set by one entry do not carry over to the next.
            DiscardedInstance temp = MakeStandInInstance(-1);
            Code_ExecuteReportErrors(temp.get(), temp.get(), code, nullptr, 0);
        }
    }
    g_End.ending = false;
    New_Room = kRoomEndGame;
}

// The exit code is stored even while the game is already ending. End code that calls this with 3
// changes the exit code to 3 but starts no second ending.
void Game_End(int argc, KXValue* args) {
    if (argc >= 1 && args) {
        const int32_t code = KXGI32(args, 0);
        Error_State().exitCode = code;
        g_ExitCode = code;
    }
    if (!g_End.ending) Command_EndGame();
}

void Commands_Reset() { g_End.Reset(); }

CInstance* Command_CreateInstance(int32_t object, float x, float y) {
    if (!ObjectCheck(object) || !Run_Room) return nullptr;
    return FinishCreate(Run_Room->CreateInstance(x, y, object));
}

CInstance* Command_CreateInstanceDepth(int32_t object, float x, float y, float depth) {
    if (!ObjectCheck(object) || !Run_Room) return nullptr;
    return FinishCreate(Run_Room->CreateInstanceDepth(x, y, depth, object));
}

namespace {

// Callers must have checked Run_Room and the layer. The instance takes the layer's depth and is
// put on that layer before FinishCreate runs, so its creation events already find it there.
CInstance* CreateOnLayer(int32_t object, float x, float y, CLayer* layer) {
    CInstance* inst = Run_Room->CreateInstanceDepth(x, y, static_cast<float>(layer->depth), object);
    Layers_AddInstance(Run_Room, layer, inst);
    return FinishCreate(inst);
}

}  // namespace

// An unknown layer id is only logged and gives null, whereas an unknown layer name in the function
// below is a fatal error.
CInstance* Command_CreateInstanceOnLayer(int32_t object, float x, float y, int32_t layerId) {
    if (!ObjectCheck(object) || !Run_Room) return nullptr;
    CLayer* layer = Layers_FindLayerById(Run_Room, layerId);
    if (!layer) {
        DebugConsole().Output("Specified layer does not exist\n");
        return nullptr;
    }
    return CreateOnLayer(object, x, y, layer);
}

CInstance* Command_CreateInstanceOnNamedLayer(int32_t object, float x, float y, const char* layerName) {
    if (!ObjectCheck(object) || !Run_Room) return nullptr;
    CLayer* layer = Layers_FindLayerByName(Run_Room, layerName);
    if (!layer) {
        Error_Fatal("instance_create_layer :: specified layer \"%s\" does not exist", layerName ? layerName : "");
        return nullptr;
    }
    return CreateOnLayer(object, x, y, layer);
}

// The flag stops a destroy event that destroys its own instance from recursing. Without
// performEvents only the destroy event is left out; the clean-up event still runs. The instance is
// marked destroyed after both, so their scripts run before the mark is set.
void Command_DestroyInstance(CInstance* inst, bool performEvents) {
    if (performEvents) {
        if (inst->m_instFlags & INSTANCE_DESTROYING) return;
        inst->m_instFlags |= INSTANCE_DESTROYING;
        Event_Perform(inst, inst, EV_DESTROY, 0);
    }
    Event_Perform(inst, inst, EV_CLEANUP, 0);
    Instance_MarkDestroyed(inst);
    inst->NoteBodyChanged();  // the next physics step deletes its body, asleep or not
    ++Room_DestroyedInstanceCount();
}
