/*
 * Keeps the one process-wide hook table and turns printf-style calls into finished lines for its
 * three consoles, each falling back to standard output while its hook is empty.
 */
#include "resources/loader_services.h"
#include "platform/format_checks.h"

#include <cstdarg>
#include <cstdio>

namespace {

LoaderServices g_Services;

void WriteStdout(const char* text) { std::fputs(text, stdout); }

DRAVIK_PRINTF_FORMAT(2, 0) void Emit(void (*sink)(const char*), const char* format, va_list ap) {
    char line[2048];
    // Text past 2047 characters is cut off, and with it a newline that ended the format.
    std::vsnprintf(line, sizeof line, format, ap);
    (sink ? sink : WriteStdout)(line);
}

}  // namespace

LoaderServices& Loader_Services() { return g_Services; }

void Loader_ResetServices() { g_Services = LoaderServices{}; }

void Loader_Trace(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    Emit(g_Services.traceOutput, format, ap);
    va_end(ap);
}

void Loader_DebugOutput(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    Emit(g_Services.debugOutput, format, ap);
    va_end(ap);
}

void Loader_Output(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    Emit(g_Services.output, format, ap);
    va_end(ap);
}
