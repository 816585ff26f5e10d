// Networking and online services: the calls the start-up, the window and
// the shut-down make.
#pragma once

// Shut-down, in this order: save the pending achievement cache, destroy
// every socket and server, shut the Steam interface down.
void Achievements_ShutDown();
void Network_Shutdown();
void Steam_Shutdown();
// The window lost activation to another application this frame.
void PauseEvent_Register();
// Power saving has no switch on this platform.
void OS_PowerSaveEnable(bool enable);
