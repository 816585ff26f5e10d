/*
 * Creates one hidden OpenGL window and the graphics device before the first test, tears them down
 * after the last, and gives tests helpers to draw and read back. Whether set-up succeeded is kept
 * in g_Ready, which tests query through DeviceReady. A test binds a target, queues rectangles,
 * flushes the batch, reads pixels and unbinds; FillRect only queues its vertices and does not
 * flush.
 */
#include "graphics/device_env.h"

#include <SDL.h>

#include <string>

#include "graphics/backend.h"
#include "graphics/display.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"

namespace gfxtest {

namespace {

SDL_Window* g_Window = nullptr;
bool g_Ready = false;

class DeviceEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ADD_FAILURE() << "SDL video: " << SDL_GetError();
            return;
        }
        g_Window =
            SDL_CreateWindow("graphics test", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!g_Window) {
            ADD_FAILURE() << "window: " << SDL_GetError();
            return;
        }
        std::string error;
        g_Ready = GR_InitDisplay(g_Window, kWindowWidth, kWindowHeight, 0, &error);
        if (!g_Ready) ADD_FAILURE() << error;
    }
    void TearDown() override {
        // The device was built on this window, so it is shut down before the window is destroyed.
        GR_Shutdown();
        if (g_Window) SDL_DestroyWindow(g_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};
// Runs during static initialisation, before main; GoogleTest takes ownership of the environment
// and deletes it.
const auto* const g_Env = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

}  // namespace

bool DeviceReady() { return g_Ready; }

std::unique_ptr<GR_Texture> BindTarget(int32_t w, int32_t h) {
    auto t = GR_Texture_CreateTarget(w, h, true);
    GR_SetRenderTarget(0, t.get());
    GR_SetViewport(0, 0, w, h);
    Graphics_SetProjectionOrtho(0, 0, static_cast<float>(w), static_cast<float>(h), 0);
    float identity[16];
    Matrix_SetIdentity(identity);
    GR_SetMatrix(kMatrixWorld, identity);
    GPUState().Reset();
    GPUState().SetRenderState(kRS_BlendEnable, 0);
    GPUState().SetRenderState(kRS_Lighting, 0);
    GR_Batch_Flush();
    GR_Clear(0xFF000000u, 1.0f, 0, 7);
    return t;
}

void UnbindTarget() {
    GR_Batch_Flush();
    GR_SetRenderTarget(0, nullptr);
}

uint32_t PixelAt(GR_Texture* texture, int32_t x, int32_t y) {
    std::vector<uint8_t> p = GR_Texture_ReadPixels(texture, x, y, 1, 1);
    // A position outside the texture reads back empty, and this marker then makes the comparison
    // fail visibly.
    if (p.size() != 4) return 0xDEADBEEFu;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void FillRect(float x0, float y0, float x1, float y1, uint32_t colour) {
    struct V {
        float x, y, z;
        uint32_t c;
    };
    // The stride of 16 is the size of V: three floats and a packed colour. Both triangles run
    // clockwise on screen, y pointing down.
    auto* v = static_cast<V*>(GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 16, 6));
    v[0] = {x0, y0, 0, colour};
    v[1] = {x1, y0, 0, colour};
    v[2] = {x1, y1, 0, colour};
    v[3] = {x1, y1, 0, colour};
    v[4] = {x0, y1, 0, colour};
    v[5] = {x0, y0, 0, colour};
}

}  // namespace gfxtest
