// Runtime errors and call-stack text.
//
// Script-visible failures are reported, not thrown. Instruction handlers call
// VM_ReportError; built-ins and engine code call Error_Fatal or
// Error_ReportRuntime. The report names where the error happened, adds the
// script call stack of every running execution context and shows it on the
// output console, in the error dialog (when there is a display and errors are
// shown) and as error_last. A fatal report, or "Abort", ends the game.
// Main thread only.
#pragma once

#include <string>

#include "platform/host_table.h"
#include <vector>

struct VMExecContext;

// printf-style. Sets the instruction-error flag; in quiet mode stops the
// context's code and returns. Otherwise reports fatally and ends the game.
void VM_ReportError(VMExecContext* ctx, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Error_Fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Builds the full report (place, message, call stack) and shows it.
void Error_ReportRuntime(const char* message, bool fatal);
// Shows a finished text (console, dialog, error_last, abort handling).
void Error_Show(const char* text, bool fatal);

// Call-stack text: "name:line\n" per running position, innermost first;
// "allocated_outside_vm:-1" when no code runs.
std::string VM_GetCallStackText();

// Built-in debug_get_callstack (no arguments): an array of "name:line"
// strings (at most 50 entries) followed by a real 0.
struct KXValue;
class CInstance;
void F_DebugGetCallstack(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);

// ---- error state ---------------------------------------------------------
struct ErrorState {
    std::string lastError;       // error_last
    bool errorOccurred = false;  // error_occurred
    bool aborting = false;       // an error is ending the game
    bool instructionError = false;
    bool quietMode = false;  // debugger expression evaluation
    bool showErrors = true;  // off with -noerrors
    bool launchedAsChild = false;
    bool headless = false;
    int exitCode = 0;  // program exit code set by reports

    // Forgets what the run reported (shut-down); the launch's settings stay.
    void ForgetRun() {
        lastError.clear();
        errorOccurred = false;
        aborting = false;
        instructionError = false;
        exitCode = 0;
    }
};
namespace vmerrors_detail {
extern ErrorState g_state;
}  // namespace vmerrors_detail
// The run's error state (main thread). In line: the end of every run of
// script code from native code reads it.
inline ErrorState& Error_State() { return vmerrors_detail::g_state; }

// Current-event record kept by the event dispatcher. eventType -2: room
// creation code, -1: no event (or, with a shader name, shader compilation),
// 100000: time-line moment (subtype = time step). It starts where the
// dispatcher's state (event_type, event_number, event_object) starts, with
// no event, so that code run before any event (global initialisation) is
// reported as what those variables read.
struct CurrentEventRecord {
    int eventType = -1;
    int eventSubtype = -1;
    int objectIndex = -1;  // or time-line index
    int actionIndex = 0;
    int roomIndex = -1;
    const char* shaderName = nullptr;
    bool fragmentShader = false;
};
CurrentEventRecord& Error_CurrentEvent();

// How a report ends the game or process; the defaults exit the process
// (code -1 for instruction errors, 1 for Error_Fatal). The world installs
// game-end and quit hooks; tests install hooks that record instead.
// clang-format off
#define DRAVIK_ERROR_HOOKS_ENTRIES(ENTRY)                                         \
    /* Shows the dialog; returns true to abort. Null: no dialog. */               \
    ENTRY(showDialog, bool (*)(const char* text, bool allowIgnore))               \
    ENTRY(writeOutput, void (*)(const char* line)) /* null: the output console */ \
    ENTRY(gameEnd, void (*)()) /* launched-as-child ending */                     \
    ENTRY(postQuit, void (*)()) /* after an abort */                              \
    ENTRY(exitProcess, void (*)(int code)) /* null: flush and _Exit */            \
    /* Names for the report header (null: "<undefined>"). */                      \
    ENTRY(objectName, const char* (*)(int objectIndex))                           \
    ENTRY(eventName, const char* (*)(int type, int subtype))                      \
    ENTRY(timeLineName, const char* (*)(int index))                               \
    ENTRY(roomName, const char* (*)(int index))                                   \
    ENTRY(ioClear, void (*)())                                                    \
    ENTRY(prepareForDialog, void (*)())                                           \
    /* The game's "abort on every error" option (null: off). */                   \
    ENTRY(abortOnEveryError, bool (*)())                                          \
    /* Sets the run's next-room code; an aborting report asks for the end */      \
    /* after a fatal error (-400). */                                             \
    ENTRY(setNextRoom, void (*)(int code))                                        \
    /* Sets the program's exit code (a report makes it 1). */                     \
    ENTRY(setExitCode, void (*)(int code))
// clang-format on
struct ErrorHooks {
    DRAVIK_ERROR_HOOKS_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ErrorHooks.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ErrorHooks, DRAVIK_ERROR_HOOKS_ENTRIES)
};
ErrorHooks& Error_Hooks();

// Lays text out for the dialog: CR/LF pairs give one "\r\n", TAB 7 spaces,
// after a header line of 43 '_'. Exposed for the window layer and tests.
std::string Error_DialogText(const char* text);
