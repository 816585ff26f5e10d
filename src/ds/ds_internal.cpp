/*
 * Thin forwards from the ds code to the engine's error reporter, consoles, random source and
 * number getter.
 */
#include "ds/ds_internal.h"

#include <cstdio>
#include <string>

#include "ds/ds_builtins.h"
#include "platform/console.h"
#include "platform/random.h"
#include "values/getters.h"
#include "vm/errors.h"

namespace ds_internal {

void ReportError(const char* message) { Error_ReportRuntime(message, false); }

void FatalError(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes through "%s", so a percent sign left in it is not read as a format
    // again; it is cut at 255 characters.
    Error_Fatal("%s", text);
}

void OutputLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OutputConsole().OutputV(format, args);
    va_end(args);
}

void DebugLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    DebugConsole().OutputV(format, args);
    va_end(args);
}

// For n of 1 or less the answer is 0 without a draw.
int RandomInt(int n) { return n <= 1 ? 0 : static_cast<int>(Random_Int(n)); }

double CellAsNumber(const KXValue& cell) { return KXGR(&cell, 0); }

bool ChecksOn() { return DS_GetChecksOn(); }

}  // namespace ds_internal
