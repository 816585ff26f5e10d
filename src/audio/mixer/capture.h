// The recording side: capture devices listed by name, and a device that
// turns what the input delivers into 16-bit mono samples at 16000 Hz in a
// 64,000-byte ring buffer that the game's thread reads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/mixer/al_types.h"
#include "platform/threads.h"

struct ALCdevice_capture_sdl final : ALCdevice_struct {
    explicit ALCdevice_capture_sdl(const char* name);
    ~ALCdevice_capture_sdl() override;
    void OpenCapture(uint32_t frequency, uint32_t bufferBytes) override;
    void CloseCapture() override;
    void StartCapture() override { m_capturing.store(true); }
    void StopCapture() override { m_capturing.store(false); }
    void CaptureSamples(void* out, uint32_t samples) override;
    uint32_t AvailableSamples() override;

    bool IsOpen() const { return m_id != 0; }
    // Converts one packet of frames in the capture format and writes the
    // samples to the ring buffer. A packet larger than the packet area (8192
    // bytes) or the conversion area (2048 samples) goes through in pieces.
    // Before StartCapture and after StopCapture the samples are silence.
    void ProcessPacket(const void* data, uint32_t frames, bool silent);
    // Testing aid: the capture format ProcessPacket takes and a ring buffer
    // of the given size, without opening an input.
    void SetCaptureFormatForTest(int32_t rate, int32_t channels, int32_t bits, uint32_t ringBytes);

  private:
    static void Callback(void* userdata, unsigned char* stream, int bytes);
    std::vector<char> m_name;
    uint32_t m_id = 0;
    bool m_subsystem = false;
    std::unique_ptr<RingBuffer> m_ring;
    int32_t m_rate = 16000;
    int32_t m_channels = 1;
    int32_t m_bits = 16;
    std::atomic<bool> m_capturing{false};
    std::vector<unsigned char> m_packet = std::vector<unsigned char>(8192);
    std::vector<float> m_floats = std::vector<float>(2048);
    std::vector<int16_t> m_converted = std::vector<int16_t>(2048);
};

// Float input at inputRate to 16-bit samples at outputRate, 14-bit fixed
// point steps; at most outputCount samples. Gives the samples written.
uint32_t ConvertFloatMonoTo16(int16_t* output, uint32_t outputCount, int32_t outputRate, const float* input,
                              uint32_t inputFrames, int32_t inputRate);
uint32_t ConvertFloatStereoTo16Mono(int16_t* output, uint32_t outputCount, int32_t outputRate, const float* input,
                                    uint32_t inputFrames, int32_t inputRate);
