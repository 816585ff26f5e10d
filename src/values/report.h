// Fatal runtime reports of values, variables and instances. Every report
// goes to the interpreter's reporter (ValuesInterpreterHost::reportFatal), or
// to the output console when there is none; the text of the last one is
// kept for diagnostics and tests. Main thread only.
#pragma once

void Values_ReportFatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text of the last report ("" when none since the last clear).
const char* Values_LastReport();
void Values_ClearLastReport();
