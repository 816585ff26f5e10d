// The miscellaneous family of built-in functions (events, alarms, variables by
// name and dates, with the window, debug, clipboard and game-speed built-ins
// that the program provides) and its registration.
#pragma once

#include <string>
#include <vector>

#include "platform/host_table.h"
#include "vm/builtin_registry.h"

// Handlers of the family that the program provides: the window, debug,
// clipboard and game-speed built-ins. The program installs them before the
// family is registered; a null entry leaves its built-in unregistered.
// clang-format off
#define DRAVIK_MISC_BUILTIN_HOST_ENTRIES(ENTRY) \
    ENTRY(windowHandle, BuiltinHandler)         \
    ENTRY(windowDevice, BuiltinHandler)         \
    ENTRY(showDebugMessage, BuiltinHandler)     \
    ENTRY(showDebugOverlay, BuiltinHandler)     \
    ENTRY(debugEvent, BuiltinHandler)           \
    ENTRY(setProgramPriority, BuiltinHandler)   \
    ENTRY(setApplicationTitle, BuiltinHandler)  \
    ENTRY(clipboardHasText, BuiltinHandler)     \
    ENTRY(clipboardSetText, BuiltinHandler)     \
    ENTRY(clipboardGetText, BuiltinHandler)     \
    ENTRY(gameSetSpeed, BuiltinHandler)         \
    ENTRY(gameGetSpeed, BuiltinHandler)         \
    ENTRY(gifAddSurface, BuiltinHandler)        \
    ENTRY(gifSave, BuiltinHandler)              \
    ENTRY(gifSaveBuffer, BuiltinHandler)        \
    ENTRY(gifOpen, BuiltinHandler)
// clang-format on
struct MiscBuiltinHost {
    DRAVIK_MISC_BUILTIN_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "MiscBuiltinHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(MiscBuiltinHost, DRAVIK_MISC_BUILTIN_HOST_ENTRIES)
};
MiscBuiltinHost& MiscFunctions_Host();

// Registers the family in its fixed order: events, the program's window and
// debug built-ins, alarms, variables by name, the clipboard, dates and the
// game speed.
void InitMiscFunctions();

// Sandbox mode of the run ("-steam", header flag, child game), which
// withholds the external library constants. The program entry installs the
// query; without one the run is not sandboxed.
void Builtins_SetSandboxQuery(bool (*isSandboxed)());
bool Builtins_IsSandboxed();
