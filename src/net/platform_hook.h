// The per-frame platform hook, the pause event and the queue through which
// platform code asks for game scripts to run on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// Once a frame, right after the input update: the achievement service, then
// the pause flags (a pause registered in frame N is reported as paused from
// the hook of frame N+1 until the hook of frame N+2).
void Platform_FrameUpdate();
bool PauseEvent_IsPaused();
// Shut-down: the pause flags and every queued call go.
void PlatformHook_Reset();
// Whether any network interface other than loopback is up.
bool Platform_HasNetworkConnection();

// One argument of a queued script call: a number or a text.
using ScriptCallbackArg = std::variant<double, std::string>;
// Main thread, in the asynchronous-event pass: runs every queued call.
void ScriptCallback_RunPending();
