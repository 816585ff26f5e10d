/*
 * Formats each fatal message into one static buffer before passing it on, so a pointer from
 * Values_LastReport shows whatever was reported last.
 */
#include "values/report.h"

#include <cstdarg>
#include <cstdio>

#include "platform/console.h"
#include "values/hosts.h"

namespace {
char g_lastReport[1024];
}

void Values_ReportFatal(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(g_lastReport, sizeof g_lastReport, format, ap);
    va_end(ap);
    if (auto report = Values_InterpreterHost().reportFatal)
        report(g_lastReport);
    else
        OutputConsole().Output("ERROR!!! :: %s\n", g_lastReport);
}

const char* Values_LastReport() { return g_lastReport; }
void Values_ClearLastReport() { g_lastReport[0] = '\0'; }
