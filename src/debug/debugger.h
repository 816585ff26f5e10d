// Debugging and profiling: what the rest of the program calls.
//
// The remote debugger serves one client on the loopback address (the port
// of the game header, the next four tried when it is taken); its requests
// are handled on the main thread in Debug_Update, once per main-loop pass,
// and in the wait loop of a script stopped at a breakpoint. The event queue
// and the log buffer keep what happens between two polls of the debugger.
//
// Main thread only, except Debug_AppendLog (any thread, under its lock).
#pragma once

#include "platform/profile_hooks.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- events and log ------------------------------------------------------
// A text event for the connected debugger (kind 1: a user message).
// printf-style: callers hand a script's text over as the argument of "%s".
inline constexpr int kDebugEventTextMax = 512;
inline constexpr int kDebugEventQueueMax = 4096;
void Debug_AddEvent(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
struct DebugEvent {
    int kind;
    std::string text;
};
// The events queued for the next frame status, and the overflow flag.
const std::vector<DebugEvent>& Debug_PendingEvents();
bool Debug_EventsOverflowed();
void Debug_ClearEvents();
// Shut-down: the events, the log and the pending error of this run go.
void Debug_ResetQueues();

// The debugger's log buffer (32,768 bytes; a text that would fill it is
// dropped whole).
inline constexpr int kDebugLogSize = 32768;
void Debug_AppendLog(const char* text);
std::string Debug_TakeLog();

// ---- the link ----------------------------------------------------------------
// Non-null while a debugger client is connected.
extern void* Debug_Connection;
bool Debug_IsConnected();
// Nothing to set up on this platform.
void Debug_InitRemoteInterface();
// Opens the debug server (forced: see DbgServer). False when no port of
// port .. port + 4 could be opened. Sets the waiting-for-debugger flag.
bool Debug_StartServer(bool forced, int port);
void Debug_StopServer();
bool Debug_ServerRunning();
// The announcement socket: announcements go out only to an address the
// options name, which this platform's options never do.
void DebuggerCreateIPSocket();
// The service pass: runs the requests that arrived, starts the first room
// once the debugger lets a waiting game run, samples the frame rate.
void Debug_Update();
// The run start holds the first room while this is set (the debugger has
// not yet let the game run).
bool Debug_WaitingForDebugger();
bool Debug_BreakpointsReceived();
// False while the debugger asked for unthrottled frames.
bool Debug_FrameThrottle();
// Time of the latest service pass (the debug loop compares with it).
int64_t* Debug_LastServiceTime();
// While a modal dialog blocks the main loop, a connected debugger is served
// from the "Debugger Thread" every 16 ms (the main thread is inside the
// dialog and touches no game state meanwhile).
void Debug_StartThread();
void Debug_StopThread();
// A stopped script waits here until the debugger resumes or steps.
void Debug_WaitWhilePaused();
// A runtime error while a debugger is connected: the debugger reads the
// text with the break state while the game waits; false without debugger.
bool Debug_TakeRuntimeError(const char* dialogText);
// Re-arms breakpoints after a restart the debugger asked for.
void Debug_ResumeBreakpoints();
// Evaluates a breakpoint condition; false when it cannot be evaluated.
bool Debug_EvaluateBreakpointCondition(const void* code, int size, double* result);

// ---- profiler ----------------------------------------------------------------
// Profiler_IsOn (platform/profile_hooks.h) is true while a profiled frame
// runs; instrumented places test it first.
// dumpPath null: no dump file; a bare name goes to the save area. The game
// name heads the dump; a game without the version-2 features also keeps the
// per-frame stream for the debugger.
void Profiler_Init(const char* dumpPath, int32_t dumpPeriodSeconds, const char* gameName, bool version2);
void Profiler_Begin(int kind, int id);
void Profiler_End();
void Profiler_BeginFrame();
void Profiler_EndFrame();
void Profiler_BeginStep();
void Profiler_EndStep();
void Profiler_SetSuspended(bool suspended);
void Profiler_DumpOnExit();
void Profiler_Free();

// ---- overlay ---------------------------------------------------------------------
// Once per drawn frame from the graphics layer's frame end: closes the
// frame's timing markers (the frame rate fps_real reads), handles the
// overlay's clicks and draws what its switches ask for.
void DebugOverlay_Draw();
// Logs the minimum, maximum and average frame rates.
void DebugOverlay_PrintFPSStats();
