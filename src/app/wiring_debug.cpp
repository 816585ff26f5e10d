#include "app/wiring_debug.h"

#include "debug/debugger.h"
#include "resources/game_header.h"
#include "platform/clock.h"
#include "vm/breakpoints.h"
#include "world/run.h"
#include "world/world_host.h"

void Wiring_InstallDebugger() {
    BreakpointHooks& breaks = Breakpoint_Hooks();
    breaks.waitWhilePaused = Debug_WaitWhilePaused;
    breaks.setProfilerSuspended = Profiler_SetSuspended;
    breaks.isVersion2 = [] { return Header().version2; };
    // Break conditions are compiled expressions the engine cannot run yet:
    // with no evaluator every conditional breakpoint stops.
    DebugLoopHooks& loop = DebugLoop_Hooks();
    loop.gameRunning = [] { return !Run_Paused; };
    loop.debugUpdate = Debug_Update;
    loop.timeMicros = Timing_Time;
    loop.lastServiced = Debug_LastServiceTime();
    WorldHost& world = World_Host();
    world.debugHoldsFirstRoom = Debug_WaitingForDebugger;
    world.debugFrameThrottle = Debug_FrameThrottle;
    world.debugResumeBreakpoints = Debug_ResumeBreakpoints;
    world.profilerBeginFrame = Profiler_BeginFrame;
    world.profilerEndFrame = Profiler_EndFrame;
    world.profilerBeginStep = Profiler_BeginStep;
    world.profilerEndStep = Profiler_EndStep;
    world.profilerOn = &Profiler_IsOn;
}
