// The miscellaneous family of built-in functions (events, alarms, variables by
// name and dates, with the window, debug, clipboard and game-speed built-ins
// that the program provides) and its registration.
#pragma once

#include <string>
#include <vector>

#include "vm/builtin_registry.h"

// Handlers of the family that the program provides: the window, debug,
// clipboard and game-speed built-ins. The program installs them before the
// family is registered; a null entry leaves its built-in unregistered.
struct MiscBuiltinHost {
    BuiltinHandler windowHandle = nullptr;
    BuiltinHandler windowDevice = nullptr;
    BuiltinHandler showDebugMessage = nullptr;
    BuiltinHandler showDebugOverlay = nullptr;
    BuiltinHandler debugEvent = nullptr;
    BuiltinHandler setProgramPriority = nullptr;
    BuiltinHandler setApplicationTitle = nullptr;
    BuiltinHandler clipboardHasText = nullptr;
    BuiltinHandler clipboardSetText = nullptr;
    BuiltinHandler clipboardGetText = nullptr;
    BuiltinHandler gameSetSpeed = nullptr;
    BuiltinHandler gameGetSpeed = nullptr;
    BuiltinHandler gifAddSurface = nullptr;
    BuiltinHandler gifSave = nullptr;
    BuiltinHandler gifSaveBuffer = nullptr;
    BuiltinHandler gifOpen = nullptr;

    // Appends "MiscBuiltinHost.entry" for every null entry.
    void ListEmpty(std::vector<std::string>& out) const;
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
