// A context on a bare device (no thread) that tests mix by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/mixer/al_api.h"
#include "audio/mixer/devices.h"
#include "audio/mixer/mixer_internal.h"
#include "audio/mixer/mixing.h"

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override { UseDevice(AL_FORMAT_STEREO_FLOAT32, 48000); }
    void TearDown() override {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alGetError();
    }

    void UseDevice(uint32_t format, uint32_t frequency) {
        if (m_context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(m_context);
        }
        m_device.format = format;
        m_device.frequency = frequency;
        InitPanning(&m_device);
        m_context = alcCreateContext(&m_device, nullptr);
        alcMakeContextCurrent(m_context);
        alGetError();
        Mixer_SetMixTime(0);
    }

    uint32_t Buffer(uint32_t format, const void* data, int32_t bytes, int32_t frequency = 48000) {
        uint32_t id = 0;
        alGenBuffers(1, &id);
        alBufferData(id, format, data, bytes, frequency);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        return id;
    }

    // A source playing the buffer; without panning every slot gets the gain.
    // A looping source mixes its last frame too (one that runs out does not
    // mix the frame on which its data ended).
    uint32_t Source(uint32_t buffer, bool noPanning = true, bool looping = false) {
        uint32_t id = 0;
        alGenSources(1, &id);
        alSourcei(id, AL_BUFFER, static_cast<int32_t>(buffer));
        alSourcei(id, AL_SOURCE_NO_PANNING, noPanning ? 1 : 0);
        alSourcei(id, AL_LOOPING, looping ? 1 : 0);
        alSourcePlay(id);
        return id;
    }

    ALsource& Src(uint32_t id) { return *Mixer_FindSource(*m_context, id); }

    // One block in float, mixed and advanced; the mix time is cleared first so
    // that no source counts as starting inside the block.
    std::vector<float> Mix(uint32_t frames) {
        Mixer_SetMixTime(0);
        std::vector<float> out(static_cast<std::size_t>(frames) * FormatChannelCount(m_device.format), -99.0f);
        MixData(&m_device, out.data(), frames);
        AdvanceSources(&m_device, frames);
        return out;
    }

    ALCdevice_struct m_device;
    ALCcontext* m_context = nullptr;
};
