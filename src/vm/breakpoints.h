// Breakpoint table of the interpreter. The debugger decides when entries are
// added, removed, armed and disarmed; patched words take effect in the
// decoding loop that runs while a debugger is connected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"

struct BreakpointEntry {
    uint32_t savedWord;
    uint32_t* address;  // null when free
    int32_t conditionSize;
    void* conditionCode;  // null: unconditional
};

inline constexpr int kBreakpointCount = 255;
inline constexpr uint32_t kBreakpointWord = 0xFFFF0000u;
inline constexpr uint32_t kStepStopWord = 0xFF0F0000u;

void Breakpoint_ResetTable();
void Debug_ClearBreakpoints();
void Debug_AddBreakpoint(uint32_t* address, int conditionSize, void* conditionCode);
BreakpointEntry* Debug_FindBreakpoint(uint32_t* address);
void Breakpoint_Remove(uint32_t* address);
void Breakpoint_RestoreAll();
// Writes the breakpoint word at every entry (unless re-arming is suspended).
void Debug_ReinsertBreakpoints();
extern bool g_BreakpointRearmSuspended;

// Debugger services used by break (installed by the debugger).
// clang-format off
#define DRAVIK_BREAKPOINT_HOOKS_ENTRIES(ENTRY)                                     \
    /* Evaluates a condition; false when it reported an error. */                  \
    ENTRY(evaluateCondition, bool (*)(const void* code, int size, double* result)) \
    ENTRY(waitWhilePaused, void (*)())                                             \
    ENTRY(setProfilerSuspended, void (*)(bool))                                    \
    ENTRY(isVersion2, bool (*)())                                                  \
    /* A connected debugger takes a runtime error in place of the error */         \
    /* dialog: it holds the laid-out text while the game waits for it, and */      \
    /* the game goes on as after "continue". False (or null): the dialog. */       \
    ENTRY(takeRuntimeError, bool (*)(const char* dialogText))
// clang-format on
struct BreakpointHooks {
    DRAVIK_BREAKPOINT_HOOKS_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "BreakpointHooks.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(BreakpointHooks, DRAVIK_BREAKPOINT_HOOKS_ENTRIES)
};
BreakpointHooks& Breakpoint_Hooks();

// Step request written by the debugger: mode < 0 none; 0 stop at the next
// new line; 2 step out to another code; others stop at the start depth or
// shallower. The debug loop reads it between instructions.
struct StepRequest {
    int mode = -1;
    int startLine = -1;
    const char* startSource = nullptr;
    int startDepth = 0;
};
extern StepRequest g_StepRequest;
// Debug-loop services: serving the debugger during long-running code.
// clang-format off
#define DRAVIK_DEBUG_LOOP_HOOKS_ENTRIES(ENTRY)                                   \
    ENTRY(gameRunning, bool (*)())                                               \
    ENTRY(debugUpdate, void (*)())                                               \
    ENTRY(timeMicros, int64_t (*)())                                             \
    ENTRY(lastServiced, int64_t*) /* time the debugger last serviced the game */
// clang-format on
struct DebugLoopHooks {
    DRAVIK_DEBUG_LOOP_HOOKS_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "DebugLoopHooks.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(DebugLoopHooks, DRAVIK_DEBUG_LOOP_HOOKS_ENTRIES)
};
DebugLoopHooks& DebugLoop_Hooks();
extern uint32_t g_DebugInstructionCounter;

// The string constants of the debugger expression being evaluated (a watch
// or a breakpoint condition): push instructions with operand type 7 copy
// entry [operand] while texts is set; outside an evaluation texts is null.
struct DebugExpressionStrings {
    const char* const* texts = nullptr;
    uint32_t count = 0;
};
extern DebugExpressionStrings g_DebugExpressionStrings;
