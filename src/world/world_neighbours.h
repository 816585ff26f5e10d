// What the world calls in subsystems whose code lives in other folders and
// is still being written (graphics, input, audio, networking, debugger,
// extensions, the collector, the program entry). Each is declared as a weak
// reference: the engine links whether or not the owner's definition exists
// yet, and CALL_IF_LINKED calls a function only when it is there. When an
// owner's header lands, its names move out of this list.
#pragma once

#include <cstdint>

#include "platform/run_flags.h"

#define WORLD_WEAK __attribute__((weak))

#define CALL_IF_LINKED(fn, ...)  \
    do {                         \
        if (fn) fn(__VA_ARGS__); \
    } while (0)

// Program entry.
WORLD_WEAK void PumpWindowMessages();
WORLD_WEAK void Window_SetCursor(int32_t cursor);
WORLD_WEAK bool Window_IsGameWindowActive();

// Graphics.
WORLD_WEAK void Graphics_BeginFrame();
WORLD_WEAK void Graphics_EndFrame(bool present);
WORLD_WEAK void Graphics_ApplyWindowSize();
WORLD_WEAK void Graphics_ResetDisplay();
WORLD_WEAK void Graphics_SetInterpolation(bool linear);
WORLD_WEAK void Particles_UpdateAll();
WORLD_WEAK void Room_Draw();

// Audio.
WORLD_WEAK void Sound_Tick();
WORLD_WEAK void Audio_StopAll(bool flag);

// Input.
WORLD_WEAK void IO_Update();
WORLD_WEAK void IO_Clear();
WORLD_WEAK void IO_DrawVirtualButtons();
WORLD_WEAK void IO_ClearVirtualButtons();
WORLD_WEAK void Input_HandleKeyboard();
WORLD_WEAK void Input_HandleJoystick();
WORLD_WEAK void Input_HandleMouse();
WORLD_WEAK void Gamepad_ReportConnected();

// Networking and services.
WORLD_WEAK void Network_Update();
WORLD_WEAK void Steam_Update();
WORLD_WEAK void Platform_FrameUpdate();
WORLD_WEAK void IAP_FlushEventQueue();
WORLD_WEAK void ScriptCallback_RunPending();
WORLD_WEAK void Http_ReapThreads();

// Debugger.
WORLD_WEAK void Debug_Update();
WORLD_WEAK void Debug_ResumeBreakpoints();

// Extensions and the collector.
WORLD_WEAK bool Extension_RunInitFunctions();
WORLD_WEAK bool Extension_RunFinalFunctions();
WORLD_WEAK void GC_FrameUpdate();
WORLD_WEAK void GC_CollectAll(void* root);
