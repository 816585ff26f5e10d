// Audio: the calls that the start-up, the main loop and the shut-down make.
// This program has no mixer: nothing plays and the output stays silent.
#pragma once

#include <cstdint>

// Brings audio up. With no-audio ("-noaudio") every audio call returns at once.
void Audio_Init(bool noAudio);
bool Audio_IsOff();
// Once per main-loop pass, before the frame step.
void Sound_Tick();
// Shuts the sound back end down (end of every run).
void Audio_ShutDown();
// Frees every legacy sound.
void Sound_FreeAll();
// Live audio emitters (debug_event "ResourceCounts").
int32_t Audio_CountForDebug();
// Posts the asynchronous event {"event_type": "audio_system_status",
// "status": "available"} to the next asynchronous-event pass.
void PostAudioSystemStatusEvent();
