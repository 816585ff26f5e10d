// The miscellaneous family of built-in functions (events, alarms, variables by
// name, dates, and the registration slots of the external-call, window, debug,
// clipboard, GIF and game-speed built-ins) and its registration.
#pragma once

#include "vm/builtin_registry.h"

// Registers the family in its fixed order. The 21 external_* names are left
// out in sandbox mode, the four gif_* names unless the game has the version-2
// features.
void InitMiscFunctions();

// Handlers of the family that other folders implement (external calls, GIF
// capture, debug, window, clipboard and game speed). A handler given before
// InitMiscFunctions is registered in its place; one given afterwards replaces
// a registered one. Names without a handler at registration stay
// unregistered.
void MiscFunctions_SetHandler(const char* name, BuiltinHandler handler);

// Sandbox mode of the run ("-steam", header flag, child game), which
// withholds the external library built-ins and constants. The program entry
// installs the query; without one the run is not sandboxed.
void Builtins_SetSandboxQuery(bool (*isSandboxed)());
bool Builtins_IsSandboxed();
