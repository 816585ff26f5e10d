// Installs the debugger and the profiler into the interpreter's break and
// debug-loop hooks and into the world's main loop.
#pragma once

void Wiring_InstallDebugger();
