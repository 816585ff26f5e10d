/*
 * An SDL callback drives the mixer: when the output wants a block, it is mixed, put into SDL's
 * channel order where that differs, and the sources are advanced by the same number of frames.
 * Opening takes over the frequency, channel count and block size that SDL grants, and the mixer
 * works from those fields. The device stays silent until StartPlayback unpauses it. A failed open
 * leaves the id at 0, and starting, stopping and closing then do nothing.
 */
#include "audio/mixer/device_sdl.h"

#include <SDL.h>

#include <cstring>

#include "audio/mixer/al_api.h"
#include "audio/mixer/mixing.h"

namespace {
// Output channel k carries mixer slot kRemapN[k].
constexpr int32_t kRemapQuad[4] = {1, 2, 0, 3};            // FL FR BL BR <- BL FL FR BR
constexpr int32_t kRemap61[7] = {0, 1, 2, 3, 6, 4, 5};     // FL FR FC LFE BC SL SR
// For 7.1, output channel 4 (BL) reads slot 6, as the mixer keeps the side pair in slots 4 and 5.
constexpr int32_t kRemap71[8] = {0, 1, 2, 3, 6, 7, 4, 5};  // FL FR FC LFE BL BR SL SR
}  // namespace

const int32_t* SdlChannelRemap(int channels) {
    switch (channels) {
        case 4:
            return kRemapQuad;
        case 7:
            return kRemap61;
        case 8:
            return kRemap71;
        default:
            return nullptr;
    }
}

uint32_t ALCdevice_sdl::FloatFormatOfChannels(int channels) {
    switch (channels) {
        case 1:
            return AL_FORMAT_MONO_FLOAT32;
        case 2:
            return AL_FORMAT_STEREO_FLOAT32;
        case 4:
            return AL_FORMAT_QUAD32;
        case 6:
            return AL_FORMAT_51CHN32;
        case 7:
            return AL_FORMAT_61CHN32;
        case 8:
            return AL_FORMAT_71CHN32;
        default:
            return 0;
    }
}

ALCdevice_sdl::~ALCdevice_sdl() {
    // Closing ends the callback, which uses this object. The subsystem is left only if this object
    // entered it, since SDL counts the entries.
    if (m_id != 0) SDL_CloseAudioDevice(m_id);
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ALCdevice_sdl::OpenPlayback(const char*) {
    if (!m_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return AL_SetError(AL_INVALID_VALUE);
        m_subsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(frequency);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (m_id != 0 && FloatFormatOfChannels(have.channels) == 0) {
        // A channel count with no speaker layout: let SDL fold stereo into it.
        SDL_CloseAudioDevice(m_id);
        m_id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (m_id == 0 || have.freq <= 0) {
        if (m_id != 0) SDL_CloseAudioDevice(m_id);
        m_id = 0;
        return AL_SetError(AL_INVALID_VALUE);
    }
    // SDL opens a device paused, so no callback reads these fields before they are set.
    frequency = static_cast<uint32_t>(have.freq);
    format = FloatFormatOfChannels(have.channels);
    updateCount = 1;
    updateSize = have.samples;
    slotCount = have.channels;
}

void ALCdevice_sdl::ClosePlayback() {
    if (m_id != 0) SDL_CloseAudioDevice(m_id);
    m_id = 0;
}

void ALCdevice_sdl::ResetPlayback() {}

void ALCdevice_sdl::StartPlayback() {
    if (m_id != 0) SDL_PauseAudioDevice(m_id, 0);
}

void ALCdevice_sdl::StopPlayback() {
    if (m_id == 0) return;
    // Pausing under the device lock returns only once no callback runs.
    SDL_LockAudioDevice(m_id);
    SDL_PauseAudioDevice(m_id, 1);
    SDL_UnlockAudioDevice(m_id);
}

void ALCdevice_sdl::FillStream(unsigned char* stream, int bytes) {
    const uint32_t channels = FormatChannelCount(format);
    if (stream == nullptr || bytes <= 0 || channels == 0) return;
    // A stereo request of 8192 bytes is 8192 / (2 * 4) = 1024 frames.
    const uint32_t frames = static_cast<uint32_t>(bytes) / (channels * sizeof(float));
    // MixData writes nothing when no context is current, so the block must already be silence.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (frames == 0) return;
    const int32_t* remap = SdlChannelRemap(static_cast<int>(channels));
    if (remap == nullptr) {
        MixData(this, stream, frames);
    } else {
        // The block only grows; a smaller request later uses its front part.
        if (m_block.size() < static_cast<std::size_t>(frames) * channels) m_block.resize(frames * channels);
        std::fill(m_block.begin(), m_block.end(), 0.0f);
        MixData(this, m_block.data(), frames);
        auto* out = reinterpret_cast<float*>(stream);
        for (uint32_t f = 0; f < frames; ++f)
            for (uint32_t k = 0; k < channels; ++k) out[f * channels + k] = m_block[f * channels + remap[k]];
    }
    // This follows the mixing because MixData reads from the positions that are moved here.
    AdvanceSources(this, frames);
}

void ALCdevice_sdl::Callback(void* userdata, unsigned char* stream, int bytes) {
    static_cast<ALCdevice_sdl*>(userdata)->FillStream(stream, bytes);
}
