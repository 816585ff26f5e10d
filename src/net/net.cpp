#include "net/net.h"

namespace {
bool g_PausePending = false;
}  // namespace

void Achievements_ShutDown() {}
void Network_Shutdown() {}
void Steam_Shutdown() {}

void PauseEvent_Register() { g_PausePending = true; }

bool PauseEvent_Take() {
    bool was = g_PausePending;
    g_PausePending = false;
    return was;
}

void OS_PowerSaveEnable(bool) {}
