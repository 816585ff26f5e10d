// The game built-ins: room navigation, game end and restart, and the
// instance creation and destruction the running world needs.
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "world/run.h"
#include "world/world_internal.h"

namespace {

void F_RoomGoto(KXValue*, CInstance*, CInstance*, int, KXValue* args) { Command_GotoRoom(KXGI32(args, 0)); }

void F_RoomGotoPrevious(KXValue*, CInstance*, CInstance*, int, KXValue*) { Command_PreviousRoom(); }

void F_RoomGotoNext(KXValue*, CInstance*, CInstance*, int, KXValue*) { Command_NextRoom(); }

void F_RoomPrevious(KXValue* result, CInstance*, CInstance*, int, KXValue* args) {
    const int32_t room = KXGI32(args, 0);
    KXValue_SetReal(result, !Room_Exists(room) || room == Room_First() ? -1 : Room_Previous(room));
}

void F_RoomNext(KXValue* result, CInstance*, CInstance*, int, KXValue* args) {
    const int32_t room = KXGI32(args, 0);
    KXValue_SetReal(result, !Room_Exists(room) || room == Room_Last() ? -1 : Room_Next(room));
}

void F_RoomRestart(KXValue*, CInstance*, CInstance*, int, KXValue*) { Command_RestartRoom(); }

void F_GameEnd(KXValue*, CInstance*, CInstance*, int argc, KXValue* args) { Game_End(argc, args); }

void F_GameRestart(KXValue*, CInstance*, CInstance*, int, KXValue*) { Command_RestartGame(); }

void SetInstanceResult(KXValue* result, CInstance* inst, double none) {
    KXValue_SetReal(result, inst ? inst->i_id : none);
}

void F_InstanceCreate(KXValue* result, CInstance*, CInstance*, int, KXValue* args) {
    const float x = KXGF(args, 0);
    const float y = KXGF(args, 1);
    SetInstanceResult(result, Command_CreateInstance(KXGI32(args, 2), x, y), -1);
}

void F_InstanceCreateDepth(KXValue* result, CInstance*, CInstance*, int, KXValue* args) {
    const float x = KXGF(args, 0);
    const float y = KXGF(args, 1);
    const float depth = KXGF(args, 2);
    SetInstanceResult(result, Command_CreateInstanceDepth(KXGI32(args, 3), x, y, depth), -1);
}

void F_InstanceDestroy(KXValue*, CInstance* self, CInstance* other, int argc, KXValue* args) {
    const int32_t target = argc >= 1 ? KXGI32(args, 0) : -1;
    const bool events = argc >= 2 ? KXGB(args, 1) : true;
    CInstanceIterator it;
    it.Init(target, self, other, false);
    for (CInstance* inst; (inst = it.Next()) != nullptr; it.Advance())
        if (inst->IsLive()) Command_DestroyInstance(inst, events);
}

}  // namespace

void InitGameFunctions() {
    if (Header().majorVersion < 2) BuiltinFunction_Add("instance_create", F_InstanceCreate, 3, 0);
    BuiltinFunction_Add("instance_create_depth", F_InstanceCreateDepth, 4, 0);
    BuiltinFunction_Add("instance_destroy", F_InstanceDestroy, -1, 0);
    BuiltinFunction_Add("room_goto", F_RoomGoto, 1, 0);
    BuiltinFunction_Add("room_goto_previous", F_RoomGotoPrevious, 0, 0);
    BuiltinFunction_Add("room_goto_next", F_RoomGotoNext, 0, 0);
    BuiltinFunction_Add("room_previous", F_RoomPrevious, 1, 0);
    BuiltinFunction_Add("room_next", F_RoomNext, 1, 0);
    BuiltinFunction_Add("room_restart", F_RoomRestart, 0, 0);
    BuiltinFunction_Add("game_end", F_GameEnd, -1, 0);
    BuiltinFunction_Add("game_restart", F_GameRestart, 0, 0);
    // The room definition built-ins belong to the resource family, which
    // this program registers through the game family.
    InitRoomFunctions();
}
