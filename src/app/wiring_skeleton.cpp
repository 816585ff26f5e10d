/*
 * Supplies skeleton animation with the room's speed, the frame timer's rate and the place where
 * event data is stored.
 */
#include "app/wiring_skeleton.h"

#include "platform/frame_timer.h"
#include "resources/room.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "world/run.h"
#include "world/run_state.h"

void Wiring_InstallSkeletonHost() {
    SkeletonHost& h = Skeleton_Host();
    // Without a current room the speed falls back to 30.
    h.roomSpeed = []() -> double { return Run_Room ? Run_Room->fields.speed : 30; };
    h.gameSpeed = []() -> double { return GameFrameTimer().GetFPS(); };
    h.setEventData = [](int32_t mapId) { Run_GameState().eventData = mapId; };
}

void Wiring_ListEmptySkeletonHost(std::vector<std::string>& out) { Skeleton_Host().ListEmpty(out); }
