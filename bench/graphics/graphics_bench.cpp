// Frames per second drawing N textured quads of one texture page per frame
// through the vertex batch, on the offscreen device (run with
// SDL_VIDEODRIVER=offscreen). Each frame clears a 1024 x 768 target, draws
// the quads at moving positions, and reads one pixel back so the frame's
// rendering is finished before the next starts. Reported: fps and the draw
// calls per frame.
//
// The software renderer rasterises on worker threads, so on a busy machine
// the frame rate follows the load. LP_NUM_THREADS=0 makes it rasterise on
// the calling thread: the CPU time per frame is then the whole cost of the
// frame, comparable between runs whatever else the machine does.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/backend.h"
#include "graphics/display.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"

namespace {

constexpr int32_t kWidth = 1024, kHeight = 768;

struct Device {
    SDL_Window* window = nullptr;
    bool ready = false;
    Device() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("graphics bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        std::string error;
        ready = window && GR_InitDisplay(window, kWidth, kHeight, 0, &error);
    }
    ~Device() {
        Texture_FreeAll();
        GR_Shutdown();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Device& TheDevice() {
    static Device device;
    return device;
}

void BM_TexturedQuads(benchmark::State& state) {
    if (!TheDevice().ready) {
        state.SkipWithError("no graphics device");
        return;
    }
    const int32_t quads = static_cast<int32_t>(state.range(0));
    std::vector<uint8_t> pixels(64u * 64u * 4u);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
    const int32_t page = Texture_CreateFromRGBA(64, 64, pixels.data(), pixels.size());
    TPageEntry sprite{0, 0, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(page)};

    auto target = GR_Texture_CreateTarget(kWidth, kHeight, true);
    GR_SetRenderTarget(0, target.get());
    GR_SetViewport(0, 0, kWidth, kHeight);
    Graphics_SetProjectionOrtho(0, 0, kWidth, kHeight, 0);
    GPUState().SetRenderState(kRS_BlendEnable, 1);
    GR_Batch_Flush();
    GR_Batch_TakeDrawCalls();

    int64_t frame = 0, drawCalls = 0;
    for (auto _ : state) {
        GR_Clear(0xFF202020u, 1.0f, 0, 1);
        const float t = static_cast<float>(frame++) * 0.05f;
        for (int32_t i = 0; i < quads; ++i) {
            const float x = std::fmod(static_cast<float>(i * 37) + t * static_cast<float>(i % 7 + 1), kWidth);
            const float y = std::fmod(static_cast<float>(i * 53) + t * static_cast<float>(i % 5 + 1), kHeight);
            TPageEntry_Draw(&sprite, 16, 16, x, y, 1, 1, 0, 0xFFFFFF, 1);
        }
        GR_Batch_Flush();
        drawCalls += GR_Batch_TakeDrawCalls();
        benchmark::DoNotOptimize(GR_Texture_ReadPixels(target.get(), 0, 0, 1, 1));
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws_per_frame"] =
        static_cast<double>(drawCalls) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    GR_SetRenderTarget(0, nullptr);
    Texture_Free(page);
}
BENCHMARK(BM_TexturedQuads)->Arg(1000)->Arg(10000)->Arg(50000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
