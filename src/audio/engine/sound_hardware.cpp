/*
 * Plays samples that each have one mixer buffer and four sources, so up to four plays of a sample
 * can overlap. Init opens the device and Load builds a sample; Play, Stop and Playing then work on
 * its sources. Volume changes are fades: SetVolume stores a step and a frame count, and Tick
 * applies one step per call and moves the music fade along. The device, context and master volume
 * are shared through g_Hardware until Quit.
 */
#include "audio/engine/sound_hardware.h"

#include <algorithm>

#include "audio/audio_host.h"
#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/music_player.h"
#include "audio/engine/sound_table.h"
#include "audio/mixer/al_api.h"

namespace {

// The device and context the samples play on and the master volume.
// Quit() closes the device and leaves the rest as at process start.
struct SoundHardwareState {
    bool deviceOpen = false;
    bool initialised = false;
    ALCcontext* context = nullptr;
    float masterVolume = 1.0f;
};
SoundHardwareState g_Hardware;

// Reading the error also clears it, so a check straight after a call reports that call's error and
// not an older one.
void CheckError() {
    if (const uint32_t error = alGetError(); error != 0)
        Audio_Log("AL Error : %08x(%d)\n", error, static_cast<int>(error));
}

bool SourcePlaying(uint32_t source) {
    int32_t state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    CheckError();
    return state == static_cast<int32_t>(AL_PLAYING);
}

}  // namespace

bool Sound_OpenDevice() {
    if (g_Hardware.deviceOpen) return true;
    KXOpenAL_Init();
    ALCdevice_struct* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    if (!alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    g_Hardware.context = context;
    g_Hardware.deviceOpen = true;
    CheckError();
    return true;
}

void Sound_CloseDevice() {
    if (!g_Hardware.deviceOpen || !alcMakeContextCurrent(nullptr)) return;
    // The device is looked up through the context, so this must come before the context is
    // destroyed.
    ALCdevice_struct* device = alcGetContextsDevice(g_Hardware.context);
    alcDestroyContext(g_Hardware.context);
    g_Hardware.context = nullptr;
    if (device && alcGetDeviceContextCount(device) == 0 && alcCloseDevice(device)) g_Hardware.deviceOpen = false;
}

HardwareSample::~HardwareSample() {
    // The context's end frees whatever is left; a sample freed before it
    // gives its sources and buffer back at once.
    if (!alcGetCurrentContext()) return;
    for (uint32_t source : sources)
        if (source != 0) alSourceStop(source);
    // Sources go before the buffer because OpenAL will not delete a buffer that a source still
    // uses. The error is read and dropped at the end so that a later check does not report it.
    alDeleteSources(4, sources);
    if (buffer != 0) alDeleteBuffers(1, &buffer);
    (void)alGetError();
}

namespace SoundHardware {

void Init() {
    if (Audio_NoAudio()) return;
    g_Hardware.initialised = true;
    g_Hardware.masterVolume = 1.0f;
    Music_Reset();
    Sound_OpenDevice();
    CheckError();
}

std::unique_ptr<HardwareSample> Load(const uint8_t* data, uint32_t size, bool copy, const char* name) {
    if (Audio_NoAudio()) return nullptr;
    const uint32_t buffer = WAV_CreateBufferEx(data, size, copy);
    if (buffer == 0) {
        Audio_Log("error on loading sfx\n");
        return nullptr;
    }
    if (const uint32_t error = alGetError(); error != 0) {
        Audio_Log("AL error on load %08x(%d)\n", error, static_cast<int>(error));
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    auto sample = std::make_unique<HardwareSample>();
    sample->buffer = buffer;
    alGenSources(4, sample->sources);
    CheckError();
    // The four sources share one buffer, so the samples are held once however many of them play.
    for (uint32_t source : sample->sources) {
        alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
        CheckError();
        alBufferSetName(buffer, name);
        CheckError();
    }
    return sample;
}

void Play(HardwareSample* sample, bool loop) {
    if (!sample) return;
    const uint32_t source = sample->sources[sample->next];
    // The index wraps from 3 to 0, so a fifth Play takes the first source again and restarts it
    // even if it is still sounding.
    sample->next = (sample->next + 1) & 3;
    alSourcef(source, AL_GAIN, sample->volume * g_Hardware.masterVolume);
    CheckError();
    alSourcei(source, AL_LOOPING, loop ? 1 : 0);
    CheckError();
    alSourcePlay(source);
    CheckError();
}

void Stop(HardwareSample* sample) {
    if (!sample) return;
    for (uint32_t source : sample->sources) {
        alSourceStop(source);
        CheckError();
    }
}

bool Playing(const HardwareSample* sample) {
    if (!sample) return false;
    for (uint32_t source : sample->sources)
        if (SourcePlaying(source)) return true;
    return false;
}

int32_t FadeFrames(int32_t milliseconds) {
    int32_t rate = Audio_Host().fadeFrameRate ? Audio_Host().fadeFrameRate() : 30;
    // A room speed of 0 or less cannot time a fade: the usual 30 frames per
    // second stands in.
    if (rate <= 0) rate = 30;
    // At 30 frames per second a frame is 1000 / 30 = 33 ms, and 500 ms take 15 frames. A rate
    // above 1000 would give 0 here, hence the floor of 1. The result is at least 1 as well, which
    // keeps the callers from dividing by zero.
    const int32_t frameTime = std::max(1, 1000 / rate);
    return std::max(1, milliseconds / frameTime);
}

void SetVolume(HardwareSample* sample, float volume, int32_t milliseconds) {
    if (Audio_NoAudio() || !sample) return;
    const int32_t frames = FadeFrames(milliseconds);
    // The fade starts from the current volume, so a new one takes over from one under way without
    // a jump. From 1.0 to 0.4 in 15 frames the step is -0.04. The volume itself first changes in
    // Tick.
    sample->fadeStep = (volume - sample->volume) / static_cast<float>(frames);
    sample->fadeFrames = frames;
}

void SetMusicVolume(float volume, int32_t milliseconds) {
    if (Audio_NoAudio()) return;
    const int32_t frames = FadeFrames(milliseconds);
    Music_SetFade((volume - Music_Volume()) / static_cast<float>(frames), frames);
}

// Only stores the value; Play and Tick multiply it in when they next set a gain.
void SetMasterVolume(float volume) { g_Hardware.masterVolume = volume; }
float MasterVolume() { return g_Hardware.masterVolume; }

// Fades are counted in calls, so they last as long as asked only when this runs once per frame at
// the rate FadeFrames used.
void Tick() {
    if (Audio_NoAudio()) return;
    Audio_CheckError("SoundHardware::Tick");
    for (int32_t i = 0; i < Sound_SlotCount(); ++i) {
        SampleSlot* slot = Sound_Slot(i);
        HardwareSample* s = slot && slot->inUse ? slot->sample.get() : nullptr;
        if (!s || s->fadeFrames <= 0) continue;
        s->volume = std::clamp(s->volume + s->fadeStep, 0.0f, 1.0f);
        --s->fadeFrames;
        for (uint32_t source : s->sources) {
            // A silent source can be passed over, since Play sets its gain afresh from the
            // sample's volume.
            if (!SourcePlaying(source)) continue;
            alSourcef(source, AL_GAIN, g_Hardware.masterVolume * s->volume);
            CheckError();
        }
    }
    Music_TickFade();
}

void Quit() {
    if (Audio_NoAudio() || !g_Hardware.initialised) return;
    Audio_Quit();
    MCI_StopMusic();
    Music_Reset();
    // The slots are cleared while the context is still current, because HardwareSample's
    // destructor gives nothing back without one.
    Sound_ClearSlots();
    Sound_CloseDevice();
    g_Hardware.initialised = false;
    g_Hardware.masterVolume = 1.0f;
}

}  // namespace SoundHardware
