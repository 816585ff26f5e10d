// The running game: run state and the main-loop pass, the frame step with
// its deferred instance queues, the event passes, room start, end and
// switch, the run globals and the room and game commands.
//
// Room changes are requested, never made on the spot: code sets New_Room;
// every pass of the frame step returns as soon as New_Room is not -1, and the
// main loop then switches the room. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class CRoom;
struct KXValue;
struct HTTP_REQ_CONTEXT;

// ---- run state -----------------------------------------------------------------
// New_Room codes besides room indexes.
inline constexpr int32_t kRoomNone = -1;
inline constexpr int32_t kRoomEndGame = -100;
inline constexpr int32_t kRoomRestartGame = -200;
inline constexpr int32_t kRoomAbort = -400;

extern CRoom* Run_Room;
extern int32_t New_Room;
extern bool Run_Paused;
extern bool Run_SleepEnabled;
extern int32_t Run_DisplayResetCountdown;
extern int32_t Run_StepCounter;

// The running flag is the process-wide run state (platform/run_flags.h).
bool Run_IsRunning();
void Run_SetRunning(bool running);
int32_t Run_CurrentRoomIndex();

void Run_Start();
void Run_ReportEnterMainLoop();
void Run_MainLoopIteration();
void Run_GameEnd();

// Frame pacing of one pass: the wait in microseconds and the swap interval
// (-1: left as it was). Exposed for tests.
struct FramePacing {
    int64_t waitMicroseconds = 0;
    int32_t swapInterval = -1;
};
struct FramePacingInput {
    int32_t speed = 60;
    bool noFixedRate = false;
    int64_t elapsedMicroseconds = 0;
    bool timingMethodSleep = false;
    bool revertedToSleep = false;
    bool vsyncWanted = true;
    float refreshRate = 60.0f;
};
FramePacing Run_ComputePacing(const FramePacingInput& in);

// Pacing switches set by the display built-ins and the back end.
struct RunPacingSettings {
    bool vsyncWanted = true;
    bool timingMethodSleep = false;
    bool revertedToSleep = false;
    float refreshRate = 60.0f;
    // Written for the back end: the frame rate of this pass and the swap
    // interval of the next present.
    int32_t frameRate = 60;
    int32_t swapInterval = 0;
};
RunPacingSettings& Run_Pacing();
// Shut-down: the room pointers, the pause and the pacing of process start.
void Run_ResetMainLoop();
// Display reset asked for: 1 carries it out at the start of the next pass.
extern int32_t Run_DisplayResetCountdown;

// ---- frame step and deferred queues ------------------------------------------------
void Run_FrameStep();
void Run_FlushDeferredQueues();
// Start-up and shut-down: every queue empty, as at process start.
void Run_ResetDeferredQueues();
void Run_RemoveInstanceFromDeferredQueues(CInstance* instance);
// The current room's removal pass of destroyed instances. With the collision
// tree in use and at least 251 destroyed since the last pass, the tree is
// dropped first and built again once over the room afterwards; fewer leave
// it one at a time.
void Run_RemoveDestroyedInstances();
void Run_AddActivation(CInstance* instance);
void Run_AddObjectChange(CInstance* instance);
void Run_AddDepthChangeUnique(CInstance* instance);
// The current room's active list (first, then m_pNext), null between rooms.
CInstance* Run_FirstActiveInstance();
// The frame's pending object-change and activation lists.
int32_t Run_PendingObjectChangeCount();
CInstance* Run_PendingObjectChange(int32_t i);
int32_t Run_PendingActivationCount();
CInstance* Run_PendingActivation(int32_t i);
// An instance's depth changed: queued once for the reorder.
void Run_AddDepthChange(CInstance* instance);
bool Run_MovePass(bool anyPath);
void Run_AnimateInstanceImage(CInstance* instance);
// The time of the previous frame step.
void Run_SetPreviousStepTime(int64_t t);

// ---- event passes ------------------------------------------------------------------------
// The event stamp: instances copy it at creation; a pass advances it and
// leaves out instances whose stamp is above the value before the pass.
int64_t Run_AdvanceEventStamp();
// The step events, by their subtype of EV_STEP: a frame runs Begin, then
// Normal, then End.
enum class StepKind : int {
    Normal = 0,
    Begin = 1,
    End = 2,
};
void Run_StepEvent(StepKind kind);
void Run_AlarmEvents();
void Run_TimelineEvents();
void Run_OtherEvents();
void Run_AsyncEvents();
void Run_AsyncEvent(int subtype);
// The asynchronous pass's callbacks of the request list.
int Run_HttpProgressMap(HTTP_REQ_CONTEXT* context, void* userData, int* outMapId);
void Run_PerformAsyncEvent(int subtype, int mapId);
// An asynchronous event a service module performs itself (in-app purchases,
// networking), with async_load holding the map meanwhile.
void Run_PerformServiceEvent(int subtype, int mapId);

// ---- rooms -------------------------------------------------------------------------------
void SwitchRoom(int32_t index);
// Game start and restart; false when an extension initialization function
// failed, and then no room starts.
bool Run_StartFirstRoom();
void Run_EndRoom(bool gameEnd);
void Run_StartRoom(int32_t index, bool first);
void Run_FreePersistentInstances();
std::vector<CRoom*>& Run_RunningRooms();
int32_t Run_InstanceCount();

// ---- commands ------------------------------------------------------------------------------
void Command_GotoRoom(int32_t room);
void Command_RestartRoom();
void Command_NextRoom();
void Command_PreviousRoom();
void Command_RestartGame();
void Command_EndGame();
void Game_End(int argc, KXValue* args);
// Shut-down: the next run's game-end code runs again.
void Commands_Reset();
CInstance* Command_CreateInstance(int32_t object, float x, float y);
CInstance* Command_CreateInstanceDepth(int32_t object, float x, float y, float depth);
// A new instance on a layer of the running room, at the layer's depth.
CInstance* Command_CreateInstanceOnLayer(int32_t object, float x, float y, int32_t layerId);
CInstance* Command_CreateInstanceOnNamedLayer(int32_t object, float x, float y, const char* layerName);
void Command_DestroyInstance(CInstance* instance, bool performEvents);

void InitGameFunctions();

// ---- run globals -------------------------------------------------------------------------------
void Run_InitGlobals();
void Run_FreeGlobals();
void Run_StartUpHook();
// Whether the draw events run (draw_enable_drawevent).
extern bool Run_DrawingEnabled;

// Connects the world to the hook tables of its neighbours (loader, built-in
// variables, interpreter errors). Run_InitGlobals calls it; calling it again
// is harmless.
void World_InstallServices();
