// Run state, the main-loop pass with its frame pacing, the run start and
// the end of the game.
#include <algorithm>
#include "platform/profile_hooks.h"
#include <cmath>

#include "resources/extension.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/frame_timer.h"
#include "platform/memory_manager.h"
#include "platform/memory_stream.h"
#include "platform/run_flags.h"
#include "platform/window.h"
#include "graphics/display.h"
#include "graphics/graphics.h"
#include "audio/audio.h"
#include "audio/engine/audio_engine.h"
#include "graphics/gpu_state.h"
#include "resources/text_layout.h"
#include "input/gamepad.h"
#include "input/input.h"
#include "resources/game_header.h"
#include "resources/room.h"
#include "values/gc.h"
#include "values/value.h"
#include "vm/builtins/variable_host.h"
#include "world/camera.h"
#include "world/collision_tree.h"
#include "world/game_save.h"
#include "world/layer.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_host.h"
#include "world/world_internal.h"

CRoom* Run_Room = nullptr;
int32_t New_Room = kRoomNone;
bool Run_Paused = false;
bool Run_SleepEnabled = true;
int32_t Run_DisplayResetCountdown = 0;

namespace {

// The pacing a game asked for and the frame counting of the loop. What a
// game set (the timing method, vsync) holds for its run only: Reset() at
// shut-down leaves the values of process start for the next.
struct MainLoopState {
    RunPacingSettings pacing;
    int64_t lastFrameStart = 0;
    int64_t secondStart = 0;
    int32_t framesThisSecond = 0;

    void Reset() { *this = MainLoopState{}; }
};
MainLoopState g_Loop;

}  // namespace

RunPacingSettings& Run_Pacing() { return g_Loop.pacing; }

void Run_ResetMainLoop() {
    g_Loop.Reset();
    Run_Room = nullptr;
    New_Room = kRoomNone;
    Run_Paused = false;
    Run_SleepEnabled = true;
    Run_DisplayResetCountdown = 0;
}

bool Run_IsRunning() { return g_RunState == 1; }

void Run_SetRunning(bool running) { g_RunState = running ? 1 : 0; }

FramePacing Run_ComputePacing(const FramePacingInput& in) {
    FramePacing out;
    const int32_t speed = in.speed > 0 ? in.speed : 1;
    if (in.noFixedRate) {
        out.waitMicroseconds = 0;
    } else {
        float w = 1000000.0f / static_cast<float>(speed) - static_cast<float>(in.elapsedMicroseconds);
        if (w < 0.0f) w = 0.0f;
        int64_t wait = static_cast<int64_t>(w);
        if (wait > 1000000) wait = 1000000;
        out.waitMicroseconds = wait;
    }
    if (!in.timingMethodSleep && !in.revertedToSleep) {
        out.swapInterval = in.vsyncWanted ? 1 : 0;
        if (!in.noFixedRate) {
            const float r = in.refreshRate / static_cast<float>(speed);
            // Nearest integer, the lower one exactly half-way.
            float n = std::floor(r);
            if (r - n > 0.5f) n += 1.0f;
            const float d = std::fabs(r - n);
            if (d < 0.1f && n < 5.0f) {
                out.waitMicroseconds = 0;
                if (static_cast<int32_t>(n) > out.swapInterval) out.swapInterval = static_cast<int32_t>(n);
            }
        }
    }
    return out;
}

void Run_ReportEnterMainLoop() {
    const int64_t now = Timing_Time();
    g_Loop.lastFrameStart = now;
    g_Loop.secondStart = now;
    Run_GameState().fps = 0;
    g_Loop.framesThisSecond = 0;
    PumpWindowMessages();
    tagIConsole& out = OutputConsole();
    out.Output("**********************************.\n");
    out.Output("Entering main loop.\n");
    out.Output("**********************************.\n");
    MemReportStats();
    Run_SetPreviousStepTime(Timing_Time());
}

void Run_Start() {
    bool held = false;
    if (!Run_IsRunning()) {
        Run_SetRunning(true);
        if (Header().version2) {
            Camera_CreateGameCameras();
            Layers_BuildAllRoomLayers();
        }
        held = World_Host().debugHoldsFirstRoom && World_Host().debugHoldsFirstRoom();
        if (held) {
            OutputConsole().Output("...Waiting for debugger to connect...\n");
        } else if (!Run_StartFirstRoom()) {
            // A failing initialization function has been shown with abort,
            // which ends the run.
            return;
        }
    }
    Run_SetRunning(true);
    Run_Paused = held;
    Run_ReportEnterMainLoop();
}

namespace {

// The speed of this pass in frames per second; noFixedRate is set when a
// version-2 game runs its frame timer without a fixed rate.
int32_t PassSpeed(bool* noFixedRate) {
    *noFixedRate = false;
    if (Header().version2) {
        FrameTimer& timer = GameFrameTimer();
        timer.Tick();
        const double fps = timer.GetFPS();
        if (fps > 0) return static_cast<int32_t>(fps);
        *noFixedRate = true;
        return 60;
    }
    if (!Run_Room) return 60;
    if (Run_Room->fields.speed < 1) Run_Room->fields.speed = 1;
    return Run_Room->fields.speed;
}

// The frame starts. When the pass paced itself by sleeping, the frame start
// stays on the schedule of whole frame lengths: a sleep that woke a little
// late does not make the next frame start later, so the loop keeps the room
// speed over many frames. A frame more than a whole frame behind starts
// the schedule again from now.
void CountFrame(int64_t frameLength) {
    const int64_t t = Timing_Time();
    const int64_t scheduled = g_Loop.lastFrameStart + frameLength;
    if (frameLength > 0 && t >= scheduled && t - scheduled < frameLength)
        g_Loop.lastFrameStart = scheduled;
    else
        g_Loop.lastFrameStart = t;
    if (t < g_Loop.secondStart) g_Loop.secondStart = t;
    if (t / 1000000 > g_Loop.secondStart / 1000000) {
        Run_GameState().fps = g_Loop.framesThisSecond;
        g_Loop.framesThisSecond = 0;
        g_Loop.secondStart = t;
    }
    ++g_Loop.framesThisSecond;
}

}  // namespace

void Run_MainLoopIteration() {
    const WorldHost& host = World_Host();
    if (host.profilerBeginFrame) host.profilerBeginFrame();
    TempString_Reset();
    MemFrameTick();

    const int64_t now = Timing_Time();
    if (now < g_Loop.lastFrameStart) g_Loop.lastFrameStart = now;

    FramePacingInput in;
    in.speed = PassSpeed(&in.noFixedRate);
    g_Loop.pacing.frameRate = in.speed;
    in.elapsedMicroseconds = now - g_Loop.lastFrameStart;
    in.timingMethodSleep = g_Loop.pacing.timingMethodSleep;
    in.revertedToSleep = g_Loop.pacing.revertedToSleep;
    in.vsyncWanted = g_Loop.pacing.vsyncWanted;
    in.refreshRate = g_Loop.pacing.refreshRate;
    const FramePacing pacing = Run_ComputePacing(in);

    int64_t sleptFrameLength = 0;
    if (Run_SleepEnabled && (!host.debugFrameThrottle || host.debugFrameThrottle())) {
        if (pacing.swapInterval >= 0) g_Loop.pacing.swapInterval = pacing.swapInterval;
        const ProfileMarker marker(0xFF804040u, "TimingWait");
        const ProfileScope profile(ProfileSection::RoomSpeedSync);
        Support_Sleep(static_cast<uint64_t>(pacing.waitMicroseconds));
        if (pacing.waitMicroseconds > 0) sleptFrameLength = 1000000 / in.speed;
    }

    if (!Run_IsRunning()) {
        if (host.profilerEndFrame) host.profilerEndFrame();
        return;
    }

    CountFrame(sleptFrameLength);
    Sound_Tick();

    if (!Run_Paused) {
        // A display change waits for its countdown: the window follows the
        // pending size meanwhile, the frame at 1 is not presented, and the
        // next frame start carries the change out.
        int32_t& countdown = Window_State().pendingCountdown;
        if (countdown > 1 || Run_DisplayResetCountdown > 1) {
            Graphics_ApplyWindowSize();
            if (countdown > 1) --countdown;
            if (Run_DisplayResetCountdown > 1) --Run_DisplayResetCountdown;
        } else if (countdown == 1 || Run_DisplayResetCountdown == 1) {
            Graphics_ResetDisplay();
            countdown = 0;
            Run_DisplayResetCountdown = 0;
        }
        Graphics_BeginFrame();
        const bool profiled = host.profilerOn && *host.profilerOn;
        if (profiled && host.profilerBeginStep) host.profilerBeginStep();
        Run_FrameStep();
        if (profiled && host.profilerEndStep) host.profilerEndStep();
        IO_DrawVirtualButtons();
        GRPacing& gp = GR_Pacing();
        gp.frameRate = in.speed;
        gp.vblanksPerFrame = g_Loop.pacing.swapInterval;
        gp.sleepTiming = g_Loop.pacing.timingMethodSleep;
        gp.displayResetCountdown = std::max(countdown, Run_DisplayResetCountdown);
        Graphics_EndFrame(New_Room < 0 && Run_DrawingEnabled);
        g_Loop.pacing.revertedToSleep = gp.fallBackToSleep;
        g_Loop.pacing.refreshRate = gp.refreshRate;

        // A game launched by this one replaces whatever room change the frame
        // asked for: the run ends and the program starts the other game.
        if (host.launchPending && host.launchPending()) New_Room = kRoomAbort;
        const int32_t code = New_Room;
        switch (code) {
            case kRoomNone:
                break;
            case kRoomRestartGame:
                Run_GameEnd();
                Gamepad_ReportConnected();
                if (host.debugResumeBreakpoints) host.debugResumeBreakpoints();
                Run_StartFirstRoom();
                break;
            case kRoomEndGame:
            case kRoomAbort:
                Run_SetRunning(false);
                if (host.profilerEndFrame) host.profilerEndFrame();
                return;
            default:
                SwitchRoom(code);
                break;
        }
    }
    if (host.debugUpdate) host.debugUpdate();
    if (host.profilerEndFrame) host.profilerEndFrame();
}

void Run_GameEnd() {
    Run_ForgetPendingLoad();
    Run_EndRoom(true);
    // No pointer to a room being deleted stays behind while the rooms go.
    Run_Room = nullptr;
    for (CRoom*& room : Run_RunningRooms()) {
        delete room;
        room = nullptr;
    }
    Run_RunningRooms().clear();
    if (!Extension_RunFinalFunctions()) return;
    // A restart begins from the state a fresh start has: no sound plays on,
    // and text and render states are the defaults again.
    Window_SetCursor(0);
    Audio_StopAll(true);
    GR_Text_ResetState();
    GPUState().Reset();
    CollisionTree_Reset();
    GC_CollectAll();
}
