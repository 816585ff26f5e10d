/*
 * Connects the debugger, profiler and debug overlay to the hook tables of the interpreter, world
 * loop, loader and graphics. Those modules then call through their tables and need not include the
 * debug headers. Some entries are functions called later, others are addresses of live state.
 */
#include "app/wiring_debug.h"

#include "app/entry.h"
#include "debug/debugger.h"
#include "debug/overlay.h"
#include "graphics/overlay_host.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "platform/clock.h"
#include "platform/profile_hooks.h"
#include "vm/breakpoints.h"
#include "world/run.h"
#include "world/world_host.h"

void Wiring_InstallDebugger() {
    BreakpointHooks& breaks = Breakpoint_Hooks();
    breaks.waitWhilePaused = Debug_WaitWhilePaused;
    breaks.setProfilerSuspended = Profiler_SetSuspended;
    breaks.isVersion2 = [] { return Header().version2; };
    breaks.evaluateCondition = Debug_EvaluateBreakpointCondition;
    breaks.takeRuntimeError = Debug_TakeRuntimeError;
    DebugLoopHooks& loop = DebugLoop_Hooks();
    // Reads Run_Paused at every call, so the debug loop sees the game pause and resume.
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
    // The flag's address is stored, not its value, so switching the profiler later needs no new
    // wiring.
    world.profilerOn = &Profiler_IsOn;
    // Object-model games wait before their scripts' global code until the
    // debugger has sent its breakpoints.
    LoaderServices& loader = Loader_Services();
    // Without a running server this is false at once, so a normal start never waits. With one, it
    // stays true until the debugger is no longer awaited and its breakpoints have arrived.
    loader.debuggerWaitArmed = [] {
        return Debug_ServerRunning() && (Debug_WaitingForDebugger() || !Debug_BreakpointsReceived());
    };
    loader.debugUpdate = [] {
        Debug_Update();
        // Timing_Sleep counts microseconds: 1000 gives up one millisecond per round, which keeps
        // the wait from spinning.
        Timing_Sleep(1000);
    };
    OverlayHost& overlay = Overlay_Host();
    overlay.beginFrame = DebugOverlay_BeginFrame;
    overlay.draw = DebugOverlay_Draw;
    overlay.printStats = DebugOverlay_PrintFPSStats;
    // The overlay gets the address of the setting, so the value 2 that ApplyIniSettings may store
    // later still reaches it.
    DebugOverlay_SetFlagsWord(&Startup_Settings().debugOverlayFlags);
    ProfileHooks& profile = Profile_Hooks();
    profile.begin = Profiler_Begin;
    profile.end = Profiler_End;
    profile.beginMarker = Profile_BeginMarker;
    profile.endMarker = Profile_EndMarker;
}
