#include "physics/physics.h"

#include <string>

namespace {
bool g_Installed = false;
std::string g_Context;
}  // namespace

void Physics_InstallAssertHandler() {
    g_Installed = true;
    g_Context.clear();
}

bool Physics_AssertHandlerInstalled() { return g_Installed; }
const char* Physics_AssertContext() { return g_Context.c_str(); }
void Physics_SetAssertContext(const char* text) { g_Context = text ? text : ""; }
