#pragma once
// What the ds code shares internally: the engine services it reports through,
// and the helpers of the built-in handlers.
#include <cstdarg>

#include "ds/value_ops.h"

namespace ds_internal {

inline constexpr char kNoSuchStructure[] = "Data structure with index does not exist.";

// A non-fatal runtime error through the interpreter's error reporter.
void ReportError(const char* message);
// A fatal runtime error (printf-style).
[[gnu::format(printf, 1, 2)]] void FatalError(const char* format, ...);
// One line to the output console / the debug-output console (printf-style).
[[gnu::format(printf, 1, 2)]] void OutputLine(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void DebugLine(const char* format, ...);
// The engine's random source: 0 to n-1 (n >= 1).
int RandomInt(int n);
// A grid cell read as the region sum reads it (the number getter's rules and
// its argument-type error).
double CellAsNumber(const KXValue& cell);
// True while checks are on (release mode off): the grid statistics warn then.
bool ChecksOn();

}  // namespace ds_internal
