// Mixed voice-frames per second: 64 and 256 looping voices of 16-bit mono at
// 44.1 kHz, panned round the listener, into 48 kHz float stereo blocks.
// Real time for one voice is 48,000 frames a second, so 256 voices at 50
// times real time is 614.4 million voice-frames a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "audio/mixer/al_api.h"
#include "audio/mixer/devices.h"
#include "audio/mixer/mixing.h"

namespace {

void MixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    ALCdevice_struct device;
    device.format = AL_FORMAT_STEREO_FLOAT32;
    device.frequency = 48000;
    InitPanning(&device);
    ALCcontext* context = alcCreateContext(&device, nullptr);
    alcMakeContextCurrent(context);
    std::vector<int16_t> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.05));
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), static_cast<int32_t>(tone.size() * 2), 44100);
    std::vector<uint32_t> sources(static_cast<std::size_t>(voices));
    alGenSources(voices, sources.data());
    for (int v = 0; v < voices; ++v) {
        const float a = static_cast<float>(v) * 0.7f;
        alSourcei(sources[v], AL_BUFFER, static_cast<int32_t>(buffer));
        alSourcei(sources[v], AL_LOOPING, 1);
        alSource3f(sources[v], AL_POSITION, 3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a));
        alSourcef(sources[v], AL_GAIN, 0.01f + 0.5f * static_cast<float>(v % 7) / 7.0f);
        alSourcePlay(sources[v]);
    }
    constexpr uint32_t kBlock = 1024;
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        MixData(&device, out.data(), kBlock);
        AdvanceSources(&device, kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kBlock) * voices);
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / 48000.0, benchmark::Counter::kIsRate);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}
BENCHMARK(MixVoices)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
