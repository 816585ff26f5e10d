// Debug, window and system built-ins: messages to the log and the debugger,
// debugging switches, the debug overlay, the window and device handles, the
// clipboard, the window caption, the process priority and the game speed.
//
// The handlers belong to the miscellaneous family, which registers them in
// its fixed order once DebugWindow_RegisterHandlers has installed them in
// its host. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

struct KXValue;
class CInstance;

// Installs the handlers in the miscellaneous family's host; runs before the
// family is registered.
void DebugWindow_RegisterHandlers();

// Writes a debug message to the output console in pieces of at most 1,023
// bytes, the last one closed with a line break, and hands it to the debugger.
void DebugMessage_Write(const char* text, size_t length);

// The game speed: the frame timer's fixed rate in frames per second (0 or
// less: measured timing). Every change of the rate goes through here (the
// general header's rate and game_set_speed), so the fixed rate is known
// apart from the measured one.
void GameSpeed_SetFixedRate(double framesPerSecond);
double GameSpeed_FixedRate();

// The debug_event command switches that this module owns.
extern bool g_RequestMultithreadGC;  // taken over by the collector at its next collection
// Shut-down: the switches a game's debug_event turned (bad references
// ignored, the threaded collector) go back to those of process start.
void DebugWindow_ForgetSwitches();

// set_program_priority: the priority class and thread priority a value
// selects (class 64 idle, 32 normal, 128 high, 256 real-time; thread
// priorities -15, -2, -1, 0, 1, 2, 15).
struct ProgramPriority {
    int32_t priorityClass;
    int32_t threadPriority;
};
ProgramPriority ProgramPriority_For(int32_t value);

void F_ShowDebugMessage(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_ShowDebugOverlay(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_DebugEvent(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_WindowHandle(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_WindowDevice(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_ClipboardHasText(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_ClipboardGetText(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_ClipboardSetText(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_SetApplicationTitle(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_SetProgramPriority(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_GameSetSpeed(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
void F_GameGetSpeed(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);
