#include "physics/physics.h"

#include <string>

#include "vm/errors.h"

namespace {
bool g_Installed = false;
std::string g_Context;
}  // namespace

void Physics_InstallAssertHandler() {
    g_Installed = true;
    Physics_InstallAssertHook();
    g_Context.clear();
}

bool Physics_AssertHandlerInstalled() { return g_Installed; }
const char* Physics_AssertContext() { return g_Context.c_str(); }
void Physics_SetAssertContext(const char* text) { g_Context = text ? text : ""; }

void Physics_AssertHandler(bool condition, const char* text) {
    if (condition || !g_Installed) return;
    const std::string message = std::string(text ? text : "") + " " + g_Context;
    Error_ReportRuntime(message.c_str(), false);
}
