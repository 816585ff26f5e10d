/*
 * Lists SDL's recording devices and turns the input of an opened one into 16-bit mono samples. SDL
 * calls Callback on its own thread; that passes the bytes to ProcessPacket, which converts them
 * piece by piece into the ring buffer CaptureSamples reads. EnumerateCaptureDevices must run
 * before alcCaptureOpenDevice, which accepts only names from the built list. Input runs from
 * opening to closing, and starting or stopping capture merely switches the stored samples between
 * sound and silence.
 */
#include "audio/mixer/capture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "audio/mixer/al_api.h"
#include "platform/console.h"

namespace {
constexpr uint32_t kListBytes = 1024;
// Names lie one after another, each with its terminator, and an empty name ends the list.
char g_deviceList[kListBytes] = {0, 0};
bool g_listBuilt = false;
constexpr uint32_t kPacketBytes = 8192;
constexpr uint32_t kConvertedSamples = 2048;
constexpr uint32_t kFailed = 0x80004005u;

// Input frames to advance per output sample, with 14 bits of fraction: 48000 to 16000 gives 3 *
// 16384 = 49152. A rate of zero or less gives 0, which ConvertFloat answers with no output.
uint32_t StepOf(int32_t inputRate, int32_t outputRate) {
    if (outputRate <= 0 || inputRate <= 0) return 0;
    return static_cast<uint32_t>(static_cast<double>(inputRate) / outputRate * 16384.0);
}

// Picks the input frame at or before each output position, without interpolation. From 44100 to
// 16000 the step is 45158, so the first frames read are 0, 2 and 5. The fraction starts at zero on
// every call and is not carried between pieces.
template <typename Sample>
uint32_t ConvertFloat(int16_t* output, uint32_t outputCount, const float* input, uint32_t inputFrames, uint32_t step,
                      Sample sample) {
    if (step == 0) return 0;
    uint32_t position = 0, fraction = 0, k = 0;
    while (position < inputFrames && k < outputCount) {
        // Clamped before the cast, since converting an out-of-range float to int16_t is undefined;
        // an input of 1.5 becomes 32767.
        output[k++] = static_cast<int16_t>(std::clamp(sample(input, position), -32768.0f, 32767.0f));
        const uint32_t t = fraction + step;
        position += t >> 14;
        fraction = t & 0x3FFF;
    }
    return k;
}
}  // namespace

uint32_t ConvertFloatMonoTo16(int16_t* output, uint32_t outputCount, int32_t outputRate, const float* input,
                              uint32_t inputFrames, int32_t inputRate) {
    return ConvertFloat(output, outputCount, input, inputFrames, StepOf(inputRate, outputRate),
                        [](const float* in, uint32_t p) { return in[p] * 32767.0f; });
}

// Averages the two interleaved channels: 1.0 and 0.0 give 16383.5, stored as 16383.
uint32_t ConvertFloatStereoTo16Mono(int16_t* output, uint32_t outputCount, int32_t outputRate, const float* input,
                                    uint32_t inputFrames, int32_t inputRate) {
    return ConvertFloat(
        output, outputCount, input, inputFrames, StepOf(inputRate, outputRate),
        [](const float* in, uint32_t p) { return (in[2 * p + 1] * 32767.0f + in[2 * p] * 32767.0f) * 0.5f; });
}

// The returned text is a shared static buffer that the next call overwrites. SDL counts subsystem
// starts, so the quit at the end does not shut down audio that playback has open.
const char* EnumerateCaptureDevices() {
    std::memset(g_deviceList, 0, sizeof g_deviceList);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        DebugConsole().Output("CoCreateInstance failed with return 0x%08x\n", kFailed);
        return g_deviceList;
    }
    const int count = SDL_GetNumAudioDevices(1);
    if (count < 0) DebugConsole().Output("gpCaptureDevice->GetCount has failed with return 0x%08x\n", kFailed);
    uint32_t used = 0;
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 1);
        if (name == nullptr) {
            DebugConsole().Output("g_pCaptureDeviceCollection->Item %d failed with return 0x%08x\n", i, kFailed);
            continue;
        }
        const std::size_t length = std::strlen(name);
        // Names may fill at most 1023 bytes, so the last zeroed byte still ends the list. With
        // 1013 used, a 9-character name just fits. The first name that doesn't fit ends the
        // listing, even if a later one is shorter.
        if (used + length + 1 > kListBytes - 1) {
            DebugConsole().Output("out of space for device string %d\n", i);
            break;
        }
        std::memcpy(g_deviceList + used, name, length + 1);
        used += static_cast<uint32_t>(length + 1);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_listBuilt = true;
    return g_deviceList;
}

// The requested frequency, format and size are ignored. The caller owns the returned device and
// hands it back through alcCaptureCloseDevice.
ALCdevice_struct* alcCaptureOpenDevice(const char* name, uint32_t, uint32_t, int32_t) {
    bool found = false;
    for (const char* p = g_deviceList; g_listBuilt && name != nullptr && *p != '\0'; p += std::strlen(p) + 1)
        if (std::strcmp(p, name) == 0) found = true;
    if (!found) {
        DebugConsole().Output("could not find device %s\n", name != nullptr ? name : "(null)");
        return nullptr;
    }
    auto device = std::make_unique<ALCdevice_capture_sdl>(name);
    // OpenCapture doubles the byte count, so the ring gets 64,000 bytes, two seconds of 16-bit
    // mono at 16000 Hz.
    device->OpenCapture(16000, 32000);
    if (!device->IsOpen()) return nullptr;
    return device.release();
}

bool alcCaptureCloseDevice(ALCdevice_struct* device) {
    if (device == nullptr) return true;
    // The closed device is freed here: nothing uses it afterwards.
    std::unique_ptr<ALCdevice_struct> owned(device);
    owned->StopCapture();
    owned->CloseCapture();
    return true;
}

void alcCaptureStart(ALCdevice_struct* device) {
    if (device != nullptr) device->StartCapture();
}
void alcCaptureStop(ALCdevice_struct* device) {
    if (device != nullptr) device->StopCapture();
}
void alcCaptureSamples(ALCdevice_struct* device, void* out, int32_t samples) {
    // Negative counts are stopped here, as the cast would turn them into huge ones.
    if (device != nullptr && out != nullptr && samples > 0) device->CaptureSamples(out, static_cast<uint32_t>(samples));
}

ALCdevice_capture_sdl::ALCdevice_capture_sdl(const char* name) {
    const std::string text = name != nullptr ? name : "";
    m_name.assign(text.begin(), text.end());
    // SDL needs a terminated string, which a vector of characters doesn't supply by itself.
    m_name.push_back('\0');
}

// The input must be closed before the members are destroyed, because the callback uses them.
ALCdevice_capture_sdl::~ALCdevice_capture_sdl() { CloseCapture(); }

void ALCdevice_capture_sdl::OpenCapture(uint32_t rate, uint32_t bufferBytes) {
    // The flag pairs one subsystem start with one quit. If opening fails later on, CloseCapture
    // still does the quit.
    if (!m_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            DebugConsole().Output("m_pDevice->Activate failed with return 0x%08x\n", kFailed);
            return;
        }
        m_subsystem = true;
    }
    // SDL converts whatever the input delivers to the requested 16-bit mono.
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_id = SDL_OpenAudioDevice(m_name.data(), 1, &want, &have, 0);
    if (m_id == 0) {
        DebugConsole().Output("m_pDevice->Activate failed with return 0x%08x\n", kFailed);
        return;
    }
    // SDL opens a device paused, so the format and the ring are in place before the unpause below
    // lets the callback run.
    m_rate = have.freq;
    m_channels = have.channels;
    m_bits = static_cast<int32_t>(SDL_AUDIO_BITSIZE(have.format));
    m_ring = std::make_unique<RingBuffer>(2 * bufferBytes);
    SDL_PauseAudioDevice(m_id, 0);
}

// Clearing the id and the flag makes a second call do nothing. The ring stays, so samples already
// stored can still be read.
void ALCdevice_capture_sdl::CloseCapture() {
    if (m_id != 0) SDL_CloseAudioDevice(m_id);  // waits for a running callback
    m_id = 0;
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
}

void ALCdevice_capture_sdl::CaptureSamples(void* out, uint32_t samples) {
    if (m_ring != nullptr && out != nullptr) m_ring->Read(out, samples * 2);
}

uint32_t ALCdevice_capture_sdl::AvailableSamples() { return m_ring != nullptr ? m_ring->Used() / 2 : 0; }

// OpenCapture asks SDL for 16-bit mono, so the float branches of ProcessPacket are reached through
// a format set here.
void ALCdevice_capture_sdl::SetCaptureFormatForTest(int32_t rate, int32_t channels, int32_t bits, uint32_t ringBytes) {
    m_rate = rate;
    m_channels = channels;
    m_bits = bits;
    m_ring = std::make_unique<RingBuffer>(ringBytes);
}

void ALCdevice_capture_sdl::ProcessPacket(const void* data, uint32_t frames, bool silent) {
    if (m_ring == nullptr || m_channels <= 0 || m_bits <= 0 || m_bits % 8 != 0) return;
    const uint32_t frameBytes = static_cast<uint32_t>(m_channels * m_bits / 8);
    // 16-bit mono is stored as it comes, without resampling; 32-bit input is taken as float.
    const bool mono16 = m_channels == 1 && m_bits == 16;
    const bool float32 = (m_channels == 1 || m_channels == 2) && m_bits == 32;
    if (!mono16 && !float32) {
        DebugConsole().Output("Unhandled input format : %d channels, %d bits per sample\n", m_channels, m_bits);
        return;
    }
    const uint32_t step = StepOf(m_rate, 16000);
    // Frames per piece: within the packet area, and few enough that the
    // conversion never produces more than its area holds.
    uint32_t pieceFrames = kPacketBytes / frameBytes;
    if (mono16)
        pieceFrames = std::min(pieceFrames, kConvertedSamples);
    else if (step > 0 && step < 16384)
        pieceFrames = std::min<uint32_t>(
            pieceFrames, static_cast<uint32_t>(static_cast<uint64_t>(kConvertedSamples - 1) * step / 16384));
    // A very low rate can round the limit down to 0, and the loop below would then never advance.
    pieceFrames = std::max<uint32_t>(pieceFrames, 1);
    const auto* in = static_cast<const unsigned char*>(data);
    // Read once, so a packet is either all sound or all silence even if the game's thread switches
    // capture midway.
    const bool capturing = m_capturing.load();
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = std::min(pieceFrames, frames - done);
        const uint32_t bytes = n * frameBytes;
        // Silence still goes through the conversion, so the ring receives as many samples as sound
        // would have given.
        if (!silent && capturing && in != nullptr)
            std::memcpy(m_packet.data(), in + static_cast<std::size_t>(done) * frameBytes, bytes);
        else
            std::memset(m_packet.data(), 0, bytes);
        uint32_t samples = 0;
        if (mono16) {
            std::memcpy(m_converted.data(), m_packet.data(), bytes);
            samples = n;
        } else {
            float* floats = m_floats.data();
            std::memcpy(floats, m_packet.data(), bytes);
            samples = m_channels == 1
                          ? ConvertFloatMonoTo16(m_converted.data(), kConvertedSamples, 16000, floats, n, m_rate)
                          : ConvertFloatStereoTo16Mono(m_converted.data(), kConvertedSamples, 16000, floats, n, m_rate);
        }
        m_ring->Write(m_converted.data(), samples * 2);
        done += n;
    }
}

// Runs on SDL's audio thread with the device as userdata. Bytes short of a whole frame at the end
// are dropped.
void ALCdevice_capture_sdl::Callback(void* userdata, unsigned char* stream, int bytes) {
    auto* device = static_cast<ALCdevice_capture_sdl*>(userdata);
    const uint32_t frameBytes = static_cast<uint32_t>(device->m_channels * device->m_bits / 8);
    if (bytes <= 0 || frameBytes == 0) return;
    device->ProcessPacket(stream, static_cast<uint32_t>(bytes) / frameBytes, false);
}
