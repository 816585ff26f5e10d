#include "physics/physics.h"

#include <string>

#include "vm/errors.h"

namespace {
// Installed for a run started in debug mode; shut-down forgets it, so a
// relaunch without debug mode is quiet about refused physics input again.
struct AssertState {
    bool installed = false;
    std::string context;

    void Reset() { *this = AssertState{}; }
};
AssertState g_Assert;
}  // namespace

void Physics_InstallAssertHandler() {
    g_Assert.installed = true;
    Physics_InstallAssertHook();
    g_Assert.context.clear();
}

void Physics_ForgetAssertHandler() { g_Assert.Reset(); }

bool Physics_AssertHandlerInstalled() { return g_Assert.installed; }
const char* Physics_AssertContext() { return g_Assert.context.c_str(); }
void Physics_SetAssertContext(const char* text) { g_Assert.context = text ? text : ""; }

void Physics_AssertHandler(bool condition, const char* text) {
    if (condition || !g_Assert.installed) return;
    const std::string message = std::string(text ? text : "") + " " + g_Assert.context;
    Error_ReportRuntime(message.c_str(), false);
}
