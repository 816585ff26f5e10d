// The back end of the legacy sound path over the engine's mixer: samples
// made from WAV images that play through four mixer sources each, volume
// fades stepped once a frame, and the music player's volume fades.
//
// Main thread only; every mixer call takes the mixer's own lock.
#pragma once

#include <cstdint>
#include <memory>

struct HardwareSample {
    uint32_t buffer = 0;
    uint32_t sources[4] = {0, 0, 0, 0};
    int32_t next = 0;  // the source the next play takes, 0..3
    float volume = 1.0f;
    float fadeStep = 0.0f;
    int32_t fadeFrames = 0;

    HardwareSample() = default;
    HardwareSample(const HardwareSample&) = delete;
    HardwareSample& operator=(const HardwareSample&) = delete;
    // Deletes the sources and the buffer.
    ~HardwareSample();
};

namespace SoundHardware {

// Opens the mixer device and context (once) unless audio is off.
void Init();
// A sample from a WAV image, or null ("error on loading sfx" when the image
// is no usable PCM WAV). With `copy` the mixer keeps a copy of the samples,
// so the image may be freed while the sample lives. `name` labels the buffer.
std::unique_ptr<HardwareSample> Load(const uint8_t* data, uint32_t size, bool copy, const char* name);
// Plays on the sample's next source (the fifth play restarts the first).
void Play(HardwareSample* sample, bool loop);
void Stop(HardwareSample* sample);
bool Playing(const HardwareSample* sample);
// Fades the sample's volume to `volume` over `milliseconds`, in whole frames.
void SetVolume(HardwareSample* sample, float volume, int32_t milliseconds);
// The same for the music volume.
void SetMusicVolume(float volume, int32_t milliseconds);
// Stored only: playing sources keep their gain until their next play or fade step.
void SetMasterVolume(float volume);
float MasterVolume();
// Once a frame: the fade steps of every sample and of the music.
void Tick();
// Stops the music, frees every sample and closes the device.
void Quit();

// The frames a fade of `milliseconds` lasts at the game's frame rate.
int32_t FadeFrames(int32_t milliseconds);

}  // namespace SoundHardware

// Mixer buffer from a PCM WAV image; 0 when the image is not one. With
// `copy` the buffer owns a copy of the samples; otherwise it reads them from
// the image, which must outlive it.
uint32_t WAV_CreateBufferEx(const uint8_t* data, uint32_t size, bool copy);
