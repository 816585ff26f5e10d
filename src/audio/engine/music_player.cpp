// The music player keeps the command sequence of a media-control device:
// each step (open, time format, seek mode, play, volume, status, seek,
// stop, close) succeeds or fails on its own with an error text, and a
// failure is written to the debug-output console while the sequence goes
// on. Behind the aliases, each open file is an Mp3Stream.
#include "audio/engine/music_player.h"

#include <cmath>
#include <map>
#include <memory>
#include <string_view>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/mp3_stream.h"
#include "platform/program_paths.h"

namespace {

constexpr const char* kNotOpen = "the media alias is not open";
constexpr const char* kNoOutput = "the audio output does not take the music";

// Everything the music player keeps between calls. Reset() closes every
// alias and leaves the state of process start (audio start-up and
// shut-down).
struct MusicState {
    std::string musicFile;  // empty: no music started since the last stop
    int32_t alias = 0;
    float volume = 1.0f;
    float fadeStep = 0.0f;
    int32_t fadeFrames = 0;
    // Every alias still open, by number.
    std::map<int32_t, std::unique_ptr<Mp3Stream>> open;

    void Reset() { *this = MusicState{}; }
};
MusicState g_Music;

Mp3Stream* Alias(int32_t number, std::string* error) {
    const auto found = g_Music.open.find(number);
    if (found == g_Music.open.end()) {
        *error = kNotOpen;
        return nullptr;
    }
    return found->second.get();
}

std::string ProgramFolder() {
    const std::string& program = GetProgramPath();
    const size_t slash = program.find_last_of('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

// The device mode of the current alias, or null after the failure message.
const char* Status() {
    std::string error;
    Mp3Stream* stream = Alias(g_Music.alias, &error);
    if (!stream) {
        Audio_Log("error getting mp3 status - %s\n", error.c_str());
        return nullptr;
    }
    return stream->Mode();
}

}  // namespace

namespace SoundHardware {

void PlayMP3(const char* fileName, bool loop) {
    if (Audio_NoAudio() || !fileName) return;
    if (!g_Music.musicFile.empty()) StopMusic();
    g_Music.musicFile = fileName;
    MCI_OpenAndPlay(g_Music.musicFile, loop);
}

void PlayMIDI(const char* fileName, bool loop) {
    if (Audio_NoAudio() || !fileName) return;
    if (!g_Music.musicFile.empty()) StopMusic();
    g_Music.musicFile = fileName;
    // A name too short to hold the three letters replaced cannot name the
    // MP3 file that stands in for it.
    if (g_Music.musicFile.size() < 3) return;
    g_Music.musicFile.replace(g_Music.musicFile.size() - 3, 3, "mp3");
    MCI_OpenAndPlay(g_Music.musicFile, loop);
}

void StopMusic() {
    if (Audio_NoAudio()) return;
    g_Music.musicFile.clear();
    MCI_StopMusic();
}

bool PlayingMP3() { return !Audio_NoAudio() && MCI_IsPlaying(); }

}  // namespace SoundHardware

void Music_Reset() { g_Music.Reset(); }

float Music_Volume() { return g_Music.volume; }

void Music_SetFade(float step, int32_t frames) {
    g_Music.fadeStep = step;
    g_Music.fadeFrames = frames;
}

void Music_TickFade() {
    if (g_Music.fadeFrames < 1) return;
    --g_Music.fadeFrames;
    g_Music.volume += g_Music.fadeStep;
    MCI_SetMusicVolume(g_Music.volume);
}

void MCI_OpenAndPlay(const std::string& name, bool loop) {
    const std::string path = !name.empty() && (name[0] == '\\' || name[0] == '/') ? name : ProgramFolder() + name;
    const int32_t number = ++g_Music.alias;
    std::string error;
    if (auto stream = Mp3Stream::Open(path, &error)) {
        g_Music.open[number] = std::move(stream);
    } else {
        Audio_Log("error opening mp3 file %s - %s\n", path.c_str(), error.c_str());
    }
    // Time format and seek mode need nothing more of the stream; they fail
    // as every command does on an alias that did not open.
    if (!Alias(number, &error))
        Audio_Log("error opening set file time format for %s - %s\n", path.c_str(), error.c_str());
    if (!Alias(number, &error))
        Audio_Log("error opening set file seek exactly for %s - %s\n", path.c_str(), error.c_str());
    if (Mp3Stream* stream = Alias(number, &error); !stream || !stream->Play(loop)) {
        if (stream) error = kNoOutput;
        Audio_Log("error playing file for %s - %s\n", path.c_str(), error.c_str());
    }
    MCI_SetMusicVolume(g_Music.volume);
}

void MCI_SetMusicVolume(float volume) {
    if (g_Music.alias == 0) return;
    const int level = static_cast<int>(std::trunc(volume * 1000.0f));
    std::string error;
    if (Mp3Stream* stream = Alias(g_Music.alias, &error))
        stream->SetGain(static_cast<float>(level) / 1000.0f);
    else
        Audio_Log("error setting mp3 volume to %g(%d) - %s\n", static_cast<double>(volume), level, error.c_str());
}

bool MCI_IsPlaying() {
    const char* mode = Status();
    return mode && std::string_view(mode) == "playing";
}

bool MCI_IsPlayingOrPaused() {
    const char* mode = Status();
    return mode && (std::string_view(mode) == "playing" || std::string_view(mode) == "paused");
}

void MCI_StopMusic() {
    if (g_Music.alias == 0 || !MCI_IsPlayingOrPaused()) return;
    std::string error;
    // Seek to the start and stop are one step for the stream; the alias is
    // known to be open here, so neither fails.
    if (Mp3Stream* stream = Alias(g_Music.alias, &error)) stream->Stop();
    g_Music.open.erase(g_Music.alias);
    g_Music.alias = 0;
}

void MCI_CloseAll() {
    g_Music.open.clear();
    g_Music.alias = 0;
}

int32_t MCI_AliasNumber() { return g_Music.alias; }
