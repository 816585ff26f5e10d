// The normal output: an SDL audio device whose callback mixes each block
// the output asks for and advances the sources by the same frame count.
// The stream adopts the output's channel count and frequency; samples are
// 32-bit float.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/mixer/al_types.h"

struct ALCdevice_sdl final : ALCdevice_struct {
    ALCdevice_sdl() = default;
    ~ALCdevice_sdl() override;
    void OpenPlayback(const char* name) override;
    void ClosePlayback() override;
    void ResetPlayback() override;
    void StartPlayback() override;
    void StopPlayback() override;

    // Format code of a float stream with this many channels, 0 for a count
    // the mixer has no layout for.
    static uint32_t FloatFormatOfChannels(int channels);
    // Mixes one block into an output stream of the device's channel count,
    // in the output's channel order.
    void FillStream(unsigned char* stream, int bytes);

  private:
    static void Callback(void* userdata, unsigned char* stream, int bytes);
    uint32_t m_id = 0;  // SDL_AudioDeviceID, 0 when none is open
    bool m_subsystem = false;
    std::vector<float> m_block;  // mixed in slot order before remapping
};

// Output channel order differs from the mixer's slot order for quad, 6.1 and
// 7.1: slot index read for each output channel, or null for the identity.
const int32_t* SdlChannelRemap(int channels);
