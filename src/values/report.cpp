#include "values/report.h"

#include <cstdarg>
#include <cstdio>

#include "values/neighbours.h"

namespace {
char g_lastReport[1024];
}

void Values_ReportFatal(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(g_lastReport, sizeof g_lastReport, format, ap);
    va_end(ap);
    Error_Fatal("%s", g_lastReport);
}

const char* Values_LastReport() { return g_lastReport; }
void Values_ClearLastReport() { g_lastReport[0] = '\0'; }
