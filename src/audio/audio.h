// Audio: the calls that the start-up, the main loop and the shut-down make.
#pragma once

#include <cstdint>

// Records the no-audio choice ("-noaudio"): every audio call then returns at once.
void Audio_Init(bool noAudio);
// Game preparation: opens the output device and, when the game's options
// select the audio engine, makes its listener and sources.
void Audio_StartUp(bool engineActive);
// Prepares the legacy sounds whose preload flag is set (game preparation,
// after Audio_StartUp).
bool Sound_Prepare();
// Once per main-loop pass, before the frame step.
void Sound_Tick();
// Shuts the sound back end down (end of every run).
void Audio_ShutDown();
// Frees every sound.
void Sound_FreeAll();
// Live audio emitters (debug_event "ResourceCounts").
int32_t Audio_CountForDebug();
// Posts the asynchronous event {"event_type": "audio_system_status",
// "status": "available"} to the next asynchronous-event pass.
void PostAudioSystemStatusEvent();
// audio_debug: the debug overlay shows the audio view (on) or nothing.
void Audio_SetDebugView(bool on);
