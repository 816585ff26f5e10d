// The game built-ins: room navigation, game end and restart, and the
// instance creation and destruction the running world needs.
#include "platform/clock.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "world/game_builtins_internal.h"
#include "world/game_save.h"
#include "world/instance_commands.h"
#include "world/run.h"
#include "world/world_internal.h"

// Writes an instance to a built-in's result in the form the game expects: an object reference when
// the header sets objectModel, otherwise the id as a real. A null instance gives the number none
// in both kinds of game, so the caller picks the failure value: instance_create and
// instance_create_depth pass -1, while instance_create_layer and instance_find pass -4.
void SetCreatedOrFoundInstance(KXValue* result, CInstance* inst, double none) {
    // The null test comes first, so a game with the object model gets a plain number for a failure
    // rather than a reference to nothing.
    if (inst == nullptr || !Header().objectModel) {
        SetResultReal(result, inst ? inst->i_id : none);
        return;
    }
    KXValue object;
    KXValue_SetObjectRaw(&object, inst);
    // What result held is released before the copy; done afterwards, this call would release the
    // new value instead.
    KXValue_Release(result);
    KXValue_CopyInto(result, &object);  // the copy passes the collector's write barrier
}

namespace {

BUILTIN_FUNCTION(F_RoomGoto) { Command_GotoRoom(KXGI32(args, 0)); }

BUILTIN_FUNCTION(F_RoomGotoPrevious) { Command_PreviousRoom(); }

BUILTIN_FUNCTION(F_RoomGotoNext) { Command_NextRoom(); }

// Gives -1 both for a room that does not exist and for the first room. The existence test runs
// first, so Room_Previous is asked only about a room that exists and is not the first.
BUILTIN_FUNCTION(F_RoomPrevious) {
    const int32_t room = KXGI32(args, 0);
    SetResultReal(result, !Room_Exists(room) || room == Room_First() ? -1 : Room_Previous(room));
}

// The mirror of room_previous: -1 for an unknown room and for the last one, otherwise the room
// that follows in the order.
BUILTIN_FUNCTION(F_RoomNext) {
    const int32_t room = KXGI32(args, 0);
    SetResultReal(result, !Room_Exists(room) || room == Room_Last() ? -1 : Room_Next(room));
}

BUILTIN_FUNCTION(F_RoomRestart) { Command_RestartRoom(); }

// Hands on the argument count with the values, because game_end is registered with -1 and the
// count can differ from call to call.
BUILTIN_FUNCTION(F_GameEnd) { Game_End(argc, args); }

BUILTIN_FUNCTION(F_GameRestart) { Command_RestartGame(); }

BUILTIN_FUNCTION(F_GameLoad) { Run_LoadGameFromFile(KXGS(args, 0)); }

BUILTIN_FUNCTION(F_GameSave) { Run_SaveGameToFile(KXGS(args, 0)); }

// The buffer is given by an integer, where game_save and game_load take a string.
BUILTIN_FUNCTION(F_GameSaveBuffer) { Run_SaveGameToBuffer(KXGI32(args, 0)); }

BUILTIN_FUNCTION(F_GameLoadBuffer) { Run_QueueLoadFromBuffer(KXGI32(args, 0)); }

// Position comes first and the object index last. A creation that gives no instance leaves -1 in
// the result.
BUILTIN_FUNCTION(F_InstanceCreate) {
    const float x = KXGF(args, 0);
    const float y = KXGF(args, 1);
    SetCreatedOrFoundInstance(result, Command_CreateInstance(KXGI32(args, 2), x, y), -1);
}

// The depth sits between the position and the object, so the object index is argument 3 here and
// argument 2 in instance_create.
BUILTIN_FUNCTION(F_InstanceCreateDepth) {
    const float x = KXGF(args, 0);
    const float y = KXGF(args, 1);
    const float depth = KXGF(args, 2);
    SetCreatedOrFoundInstance(result, Command_CreateInstanceDepth(KXGI32(args, 3), x, y, depth), -1);
}

// Argument 2 may name the layer or give its number. The kind of the value decides which command
// runs: a string such as "Enemies" goes to the named lookup, and a value of another kind is read
// as an integer layer. Failure gives -4, not the -1 of the two creation built-ins above.
BUILTIN_FUNCTION(F_InstanceCreateLayer) {
    const float x = KXGF(args, 0);
    const float y = KXGF(args, 1);
    const int32_t object = KXGI32(args, 3);
    CInstance* inst = KXValue_Kind(&args[2]) == VALUE_STRING
                          ? Command_CreateInstanceOnNamedLayer(object, x, y, KXGS(args, 2))
                          : Command_CreateInstanceOnLayer(object, x, y, KXGI32(args, 2));
    SetCreatedOrFoundInstance(result, inst, -4);
}

// Both arguments are optional, which is why the table registers it with -1. With none, the target
// is -1, the calling instance, and events is true; with one, only the target changes; with two, a
// false second argument is passed to the destroy command as events.
BUILTIN_FUNCTION(F_InstanceDestroy) {
    const int32_t target = argc >= 1 ? KXGI32(args, 0) : -1;
    const bool events = argc >= 2 ? KXGB(args, 1) : true;
    CInstanceIterator it;
    it.Init(target, self, other, false);
    // Advance runs after the body, so the walk steps on from an instance that may just have been
    // destroyed. The IsLive test passes over matches that are no longer live when the walk reaches
    // them.
    for (CInstance* inst; (inst = it.Next()) != nullptr; it.Advance())
        if (inst->IsLive()) Command_DestroyInstance(inst, events);
}

// Does nothing when called without an instance, though the argument is still read.
BUILTIN_FUNCTION(F_InstanceSprite) {
    const int32_t sprite = KXGI32(args, 0);
    if (self) Command_SetSprite(self, sprite);
}

// Transitions between rooms are gone; the names stay for old games.
BUILTIN_FUNCTION(F_TransitionDefine) { SetResultReal(result, -1); }

// Ignores its argument and gives the same -1 as transition_define, so no transition is ever
// reported as a positive number.
BUILTIN_FUNCTION(F_TransitionExists) { SetResultReal(result, -1); }

// Converts milliseconds to the microseconds Timing_Sleep takes: 250 becomes 250000. Zero and
// negative values return at once; the test has to precede the cast, since a negative number turned
// into uint64_t would become an enormous wait. Widening before the multiplication keeps long
// sleeps exact: 5000000 ms gives 5000000000, which does not fit in 32 bits.
BUILTIN_FUNCTION(F_Sleep) {
    const int32_t milliseconds = KXGI32(args, 0);
    if (milliseconds > 0) Timing_Sleep(static_cast<uint64_t>(milliseconds) * 1000u);
}

// The family in its fixed order; instance_create exists only in games whose
// major version is below 2, between the search and the creation built-ins.
// Grid drawing, creation on a layer and game save and load are not
// registered, so a game naming one fails at load.
constexpr BuiltinTableEntry kMovementAndQueryFunctions[] = {
    {"move_random", F_MoveRandom, 2},
    {"place_free", F_PlaceFree, 2},
    {"place_empty", F_PlaceEmpty, 2},
    {"place_meeting", F_PlaceMeeting, 3},
    {"place_snapped", F_PlaceSnapped, 2},
    {"move_snap", F_MoveSnap, 2},
    {"move_towards_point", F_MoveTowardsPoint, 3},
    {"move_contact", F_MoveContact, 1},
    {"move_contact_solid", F_MoveContactSolid, 2},
    {"move_contact_all", F_MoveContactAll, 2},
    {"move_outside_solid", F_MoveOutsideSolid, 2},
    {"move_outside_all", F_MoveOutsideAll, 2},
    {"move_bounce", F_MoveBounce, 1},
    {"move_bounce_solid", F_MoveBounce, 1},
    {"move_bounce_all", F_MoveBounceAll, 1},
    {"move_wrap", F_MoveWrap, 3},
    {"motion_set", F_MotionSet, 2},
    {"motion_add", F_MotionAdd, 2},
    {"distance_to_point", F_DistanceToPoint, 2},
    {"distance_to_object", F_DistanceToObject, 1},
    {"path_start", F_PathStart, 4},
    {"path_end", F_PathEnd, 0},
    {"mp_linear_step", F_MpLinearStep, 4},
    {"mp_linear_path", F_MpLinearPath, 5, 1},
    {"mp_linear_step_object", F_MpLinearStepObject, 4},
    {"mp_linear_path_object", F_MpLinearPathObject, 5, 1},
    {"mp_potential_settings", F_MpPotentialSettings, 4},
    {"mp_potential_step", F_MpPotentialStep, 4},
    {"mp_potential_path", F_MpPotentialPath, 6, 1},
    {"mp_potential_step_object", F_MpPotentialStepObject, 4},
    {"mp_potential_path_object", F_MpPotentialPathObject, 6, 1},
    {"mp_grid_create", F_MpGridCreate, 6, 1},
    {"mp_grid_destroy", F_MpGridDestroy, 1, 1},
    {"mp_grid_clear_all", F_MpGridClearAll, 1, 1},
    {"mp_grid_clear_cell", F_MpGridClearCell, 3, 1},
    {"mp_grid_clear_rectangle", F_MpGridClearRectangle, 5, 1},
    {"mp_grid_add_cell", F_MpGridAddCell, 3, 1},
    {"mp_grid_get_cell", F_MpGridGetCell, 3, 1},
    {"mp_grid_add_rectangle", F_MpGridAddRectangle, 5, 1},
    {"mp_grid_add_instances", F_MpGridAddInstances, 3, 1},
    {"mp_grid_path", F_MpGridPath, 7, 1},
    {"mp_grid_draw", F_MpGridDraw, 1, 1},
    {"mp_grid_to_ds_grid", F_MpGridToDsGrid, 1, 1},
    {"collision_point", F_CollisionPoint, 5},
    {"collision_point_list", F_CollisionPointList, 7},
    {"collision_rectangle", F_CollisionRectangle, 7},
    {"collision_rectangle_list", F_CollisionRectangleList, 9},
    {"collision_circle", F_CollisionCircle, 6},
    {"collision_circle_list", F_CollisionCircleList, 8},
    {"collision_ellipse", F_CollisionEllipse, 7},
    {"collision_ellipse_list", F_CollisionEllipseList, 9},
    {"collision_line", F_CollisionLine, 7},
    {"collision_line_list", F_CollisionLineList, 9},
    {"instance_find", F_InstanceFind, 2},
    {"instance_exists", F_InstanceExists, 1},
    {"instance_number", F_InstanceNumber, 1},
    {"instance_position", F_InstancePosition, 3},
    {"instance_position_list", F_InstancePositionList, 4},
    {"instance_nearest", F_InstanceNearest, 3},
    {"instance_furthest", F_InstanceFurthest, 3},
    {"instance_place", F_InstancePlace, 3},
    {"instance_place_list", F_InstancePlaceList, 5},
};

// A table of its own because BuiltinFunction_AddTable takes a whole table, and this one name
// depends on the game's version.
constexpr BuiltinTableEntry kInstanceCreateFunctions[] = {
    {"instance_create", F_InstanceCreate, 3},
};

// Added for every game, whatever its version, including instance_create_layer and the save and
// load entries. The number after the handler is its argument count, with -1 where the handler goes
// by argc itself. Most handlers index args without looking at argc, so the count has to cover the
// highest index they read: instance_create_depth reads arguments 0 to 3 and is registered with 4.
constexpr BuiltinTableEntry kGameFunctions[] = {
    {"instance_create_depth", F_InstanceCreateDepth, 4},
    {"instance_create_layer", F_InstanceCreateLayer, 4},
    {"instance_copy", F_InstanceCopy, 1},
    {"instance_change", F_InstanceChange, 2},
    {"instance_destroy", F_InstanceDestroy, -1},
    {"instance_sprite", F_InstanceSprite, 1},
    {"position_empty", F_PositionEmpty, 2},
    {"position_meeting", F_PositionMeeting, 3},
    {"position_destroy", F_PositionDestroy, 2},
    {"position_change", F_PositionChange, 4},
    {"instance_id_get", F_InstanceIdGet, 1},
    {"instance_deactivate_all", F_InstanceDeactivateAll, 1},
    {"instance_deactivate_object", F_InstanceDeactivateObject, 1},
    {"instance_deactivate_region", F_InstanceDeactivateRegion, 6},
    {"instance_activate_all", F_InstanceActivateAll, 0},
    {"instance_activate_object", F_InstanceActivateObject, 1},
    {"instance_activate_region", F_InstanceActivateRegion, 5},
    {"instance_deactivate_region_special", F_InstanceDeactivateRegionSpecial, 5},
    {"room_goto", F_RoomGoto, 1},
    {"room_goto_previous", F_RoomGotoPrevious, 0},
    {"room_goto_next", F_RoomGotoNext, 0},
    {"room_previous", F_RoomPrevious, 1},
    {"room_next", F_RoomNext, 1},
    {"room_restart", F_RoomRestart, 0},
    {"game_end", F_GameEnd, -1},
    {"game_restart", F_GameRestart, 0},
    {"game_load", F_GameLoad, 1},
    {"game_save", F_GameSave, 1},
    {"game_save_buffer", F_GameSaveBuffer, 1},
    {"game_load_buffer", F_GameLoadBuffer, 1},
    {"transition_define", F_TransitionDefine, 2, 1},
    {"transition_exists", F_TransitionExists, 1, 1},
    {"sleep", F_Sleep, 1},
    {"point_in_rectangle", F_PointInRectangle, 6, 1},
    {"point_in_triangle", F_PointInTriangle, 8, 1},
    {"point_in_circle", F_PointInCircle, 5, 1},
    {"rectangle_in_rectangle", F_RectangleInRectangle, 8, 1},
    {"rectangle_in_triangle", F_RectangleInTriangle, 10, 1},
    {"rectangle_in_circle", F_RectangleInCircle, 7, 1},
};

}  // namespace

// Registers the three tables in a fixed order. The game header has to be loaded before this runs,
// because majorVersion decides whether instance_create is added: a game of major version 1 gets
// it, one of version 2 does not.
void InitGameFunctions() {
    BuiltinFunction_AddTable(kMovementAndQueryFunctions);
    if (Header().majorVersion < 2) BuiltinFunction_AddTable(kInstanceCreateFunctions);
    BuiltinFunction_AddTable(kGameFunctions);
}
