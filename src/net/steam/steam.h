// The Steam integration as the rest of the engine sees it: start-up while
// the built-in families register, the per-frame pump, shut-down, and the
// steam_* family.
#pragma once

#include <cstdint>

// Starts Steam for a game whose header carries a non-zero app id (at most
// once per process), then registers the steam_* built-ins.
void InitSteamFunctions();
void Steam_Init();
// Starts Steam for the given app id; the built-in registration uses the
// game header's.
void Steam_InitWithAppId(int32_t appId);
bool Steam_IsInitialised();
// Delivers Steam's notices and answers, then stores changed stats.
void Steam_Update();
void Steam_Shutdown();
