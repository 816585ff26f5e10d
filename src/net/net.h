// Networking and online services: the start of the subsystem. No socket,
// Steam or achievement service exists yet; these are the calls the start-up,
// the window and the shut-down make.
#pragma once

// Shut-down, in this order: save the pending achievement cache, destroy
// every socket and server, shut the Steam interface down.
void Achievements_ShutDown();
void Network_Shutdown();
void Steam_Shutdown();
// The window lost activation to another application this frame.
void PauseEvent_Register();
// True once after a pause event; the per-frame platform hook reads it.
bool PauseEvent_Take();
// Power saving has no switch on this platform.
void OS_PowerSaveEnable(bool enable);
