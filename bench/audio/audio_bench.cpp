// Mixed voices at 256 and 1,024 voices, each looping a 1 kHz mono tone at
// 44.1 kHz, panned round the listener, into 48 kHz float stereo blocks of
// 1,024 frames:
//   MixVoices: 16-bit PCM from one mixer buffer.
//   MixCompressedVoices: the Ogg Vorbis tone streamed through an Ogg
//     channel per voice, as the streaming workers do it: each block every
//     channel is serviced (finished buffers decoded and queued again).
// items_per_second counts voice-frames; x_realtime is seconds of output
// mixed per second; voices_realtime = voices x x_realtime, the voices that
// could be mixed in real time at that speed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/engine/engine_state.h"
#include "audio/engine/ogg_channel.h"
#include "audio/mixer/al_api.h"
#include "audio/mixer/devices.h"
#include "audio/mixer/mixing.h"

namespace {

constexpr uint32_t kBlock = 1024;
constexpr double kDeviceRate = 48000.0;

// A 48 kHz float stereo device with its context current.
struct Device {
    ALCdevice_struct device;
    ALCcontext* context = nullptr;
    Device() {
        device.format = AL_FORMAT_STEREO_FLOAT32;
        device.frequency = 48000;
        InitPanning(&device);
        context = alcCreateContext(&device, nullptr);
        alcMakeContextCurrent(context);
    }
    ~Device() {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
};

std::vector<uint32_t> PlacedSources(int voices) {
    std::vector<uint32_t> sources(static_cast<size_t>(voices));
    alGenSources(voices, sources.data());
    for (int v = 0; v < voices; ++v) {
        const float a = static_cast<float>(v) * 0.7f;
        const uint32_t s = sources[static_cast<size_t>(v)];
        alSource3f(s, AL_POSITION, 3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a));
        alSourcef(s, AL_GAIN, 0.01f + 0.5f * static_cast<float>(v % 7) / 7.0f);
    }
    return sources;
}

void Report(benchmark::State& state, int voices) {
    const double seconds = static_cast<double>(state.iterations()) * kBlock / kDeviceRate;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kBlock) * voices);
    state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    state.counters["voices_realtime"] = benchmark::Counter(seconds * voices, benchmark::Counter::kIsRate);
}

void MixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Device d;
    std::vector<int16_t> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 2.0 * M_PI * 1000.0 / 44100.0));
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), static_cast<int32_t>(tone.size() * 2), 44100);
    for (uint32_t s : PlacedSources(voices)) {
        alSourcei(s, AL_BUFFER, static_cast<int32_t>(buffer));
        alSourcei(s, AL_LOOPING, 1);
        alSourcePlay(s);
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        MixData(&d.device, out.data(), kBlock);
        AdvanceSources(&d.device, kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, voices);
}
BENCHMARK(MixVoices)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void MixCompressedVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    std::ifstream in(DRAVIK_SOURCE_DIR "/tests/audio/fixtures/tone_1k_mono.ogg", std::ios::binary);
    const std::vector<uint8_t> ogg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (ogg.empty()) {
        state.SkipWithError("tests/audio/fixtures/tone_1k_mono.ogg is missing");
        return;
    }
    // The sound's data as the data file holds it: {u32 length, bytes}.
    std::vector<uint8_t> image(4 + ogg.size());
    const auto length = static_cast<uint32_t>(ogg.size());
    std::memcpy(image.data(), &length, 4);
    std::memcpy(image.data() + 4, ogg.data(), ogg.size());
    CAudioSound sound;
    sound.compressed = true;
    sound.audioData = image.data();
    sound.audioDataLimit = static_cast<uint32_t>(image.size());

    Device d;
    std::mutex mutex;
    OggWorkerLog log(mutex);
    const std::vector<uint32_t> sources = PlacedSources(voices);
    std::vector<std::unique_ptr<SOggChannel>> channels;
    for (int v = 0; v < voices; ++v) {
        auto c = std::make_unique<SOggChannel>();
        if (!c->Setup(sources[static_cast<size_t>(v)], v)) {
            state.SkipWithError("no mixer buffers for a channel");
            return;
        }
        c->current = &sound;
        c->busy = true;
        c->Start(true, 0, log, mutex);
        channels.push_back(std::move(c));
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        MixData(&d.device, out.data(), kBlock);
        AdvanceSources(&d.device, kBlock);
        for (auto& c : channels) c->Service(true, log, mutex);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, voices);
    // Stopped first: a buffer still queued on a source cannot be deleted.
    for (auto& c : channels) c->Stop();
    channels.clear();
}
BENCHMARK(MixCompressedVoices)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
