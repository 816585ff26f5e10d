/*
 * Runs the life of the audio system: start-up opens the hardware and then the engine, the tick
 * advances both, and shut-down closes the hardware. g_Running ties them together, so a tick or a
 * shut-down without a start-up before it does nothing, and neither does a second shut-down. Under
 * no-audio all three return at once.
 */
#include "audio/audio.h"
#include "platform/profile_hooks.h"

#include "audio/audio_host.h"
#include "audio/engine/audio_engine.h"
#include "audio/engine/legacy_sound.h"
#include "audio/engine/sound_hardware.h"
#include "audio/engine/sound_table.h"
#include "ds/ds_helpers.h"
#include "platform/request_context.h"

namespace {
bool g_Running = false;
// The asynchronous "System" event that carries audio status changes.
constexpr int kAsyncSystemEvent = 75;
}  // namespace

void Audio_Init(bool noAudio) { Audio_SetNoAudio(noAudio); }

void Audio_StartUp(bool engineActive) {
    if (Audio_NoAudio()) return;
    SoundHardware::Init();
    g_Running = true;
    Sound_ClearSlots();
    LegacySound_Reset();
    Audio_SetEngineActive(engineActive);
    Audio_EngineInit(0);
}

void Sound_Tick() {
    if (Audio_NoAudio() || !g_Running) return;
    const ProfileScope profile(ProfileSection::SoundTick);
    SoundHardware::Tick();
    Audio_Tick();
}

void Audio_ShutDown() {
    if (Audio_NoAudio() || !g_Running) return;
    SoundHardware::Quit();
    g_Running = false;
}

void Sound_FreeAll() {
    Audio_FreeAssets();
    Sound_Reset();
    Audio_ResetEngine();
}

int32_t Audio_CountForDebug() { return Audio_EngineEmitterCount(); }

void PostAudioSystemStatusEvent() {
    const DSMapPair pairs[] = {{"event_type", 0.0, "audio_system_status"}, {"status", 0.0, "available"}};
    int map = DSMap_CreateWithPairs(pairs);
    // A negative id means that no map was made, so there is nothing to post.
    if (map >= 0) AsyncEvent_PostMap(map, kAsyncSystemEvent);
}

// The table is built on the first call, so callers need no initialization order.
AudioHost& Audio_Host() {
    static AudioHost host;
    return host;
}

void Audio_SetDebugView(bool on) {
    if (Audio_Host().setDebugOverlayFlags) Audio_Host().setDebugOverlayFlags(on ? 16u : 0u);
}
