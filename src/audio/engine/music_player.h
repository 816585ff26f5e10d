// The music player of the legacy sound path: MP3 files (and MIDI sounds,
// played as the MP3 file of the same name) opened one alias at a time,
// "MediaFile" with a running number, and streamed onto the engine's mixer.
// Music files are found in the program's folder unless the name starts
// with "\" or "/".
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace SoundHardware {
void PlayMP3(const char* fileName, bool loop);
// Plays the name with its last three characters replaced by "mp3".
void PlayMIDI(const char* fileName, bool loop);
void StopMusic();
bool PlayingMP3();
}  // namespace SoundHardware

// Closes every alias and forgets the music file name, the volume and the
// fade: the state of process start (audio start-up and shut-down).
void Music_Reset();
float Music_Volume();
void Music_SetFade(float step, int32_t frames);
// One frame of the music fade: the volume grows by the step (not clamped)
// and reaches the player.
void Music_TickFade();

void MCI_OpenAndPlay(const std::string& name, bool loop);
// Only while an alias is open: gain = trunc(volume x 1000) / 1000.
void MCI_SetMusicVolume(float volume);
bool MCI_IsPlaying();
bool MCI_IsPlayingOrPaused();
// Rewinds, stops and closes the current alias when it plays or is paused.
void MCI_StopMusic();
// Closes every alias still open, those left after music ended on its own
// included (the end of the game).
void MCI_CloseAll();
// The current alias number, 0 when none is open.
int32_t MCI_AliasNumber();
