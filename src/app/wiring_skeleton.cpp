#include "app/wiring_skeleton.h"

#include "platform/frame_timer.h"
#include "resources/room.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "values/hosts.h"
#include "world/run.h"
#include "world/run_state.h"

void Wiring_InstallSkeletonHost() {
    SkeletonHost& h = Skeleton_Host();
    h.roomSpeed = []() -> double { return Run_Room ? Run_Room->fields.speed : 30; };
    h.gameSpeed = []() -> double { return GameFrameTimer().GetFPS(); };
    h.setEventData = [](int32_t mapId) { Run_GameState().eventData = mapId; };
    ValuesResourcesHost& values = Values_ResourcesHost();
    values.skeletonFree = Skeleton_FreeInstanceState;
    values.skeletonBox = Skeleton_InstanceBox;
    values.skeletonPreciseShape = Skeleton_InstancePreciseShape;
}

void Wiring_ListEmptySkeletonHost(std::vector<std::string>& out) { Skeleton_Host().ListEmpty(out); }
