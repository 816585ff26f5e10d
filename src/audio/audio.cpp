#include "audio/audio.h"

#include "ds/ds_helpers.h"
#include "platform/request_context.h"

namespace {
bool g_Off = false;
bool g_Running = false;
// The asynchronous "System" event that carries audio status changes.
constexpr int kAsyncSystemEvent = 75;
}  // namespace

void Audio_Init(bool noAudio) {
    g_Off = noAudio;
    g_Running = !noAudio;
}

bool Audio_IsOff() { return g_Off; }

void Sound_Tick() {
    if (g_Off || !g_Running) return;
}

void Audio_ShutDown() { g_Running = false; }

void Sound_FreeAll() {}

int32_t Audio_CountForDebug() { return 0; }

void PostAudioSystemStatusEvent() {
    if (g_Off) return;
    const DSMapPair pairs[] = {{"event_type", 0.0, "audio_system_status"}, {"status", 0.0, "available"}};
    int map = DSMap_CreateWithPairs(pairs);
    if (map >= 0) AsyncEvent_PostMap(map, kAsyncSystemEvent);
}
