// The offscreen device for drawing tests of this folder: a hidden window
// with the graphics device (SDL_VIDEODRIVER=offscreen gives a real GL
// context on the software renderer) and a square render target to draw into
// and read back.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "graphics/backend.h"
#include "graphics/display.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"
#include "platform/matrix.h"

namespace offscreen {

inline SDL_Window*& Window() {
    static SDL_Window* window = nullptr;
    return window;
}

// Makes the window and the device; false when either could not be made.
inline bool Start(const char* title, int32_t width, int32_t height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    Window() = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::string error;
    return Window() && GR_InitDisplay(Window(), width, height, 0, &error);
}

inline void Stop() {
    GR_Shutdown();
    if (Window()) SDL_DestroyWindow(Window());
    Window() = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A size x size render target bound as target 0 with a full viewport, a 2D
// projection of its size, the identity world, fresh states with lighting off
// and the normal blend mode.
inline std::unique_ptr<GR_Texture> BindTarget(int32_t size) {
    std::unique_ptr<GR_Texture> target = GR_Texture_CreateTarget(size, size, true);
    GR_SetRenderTarget(0, target.get());
    GR_SetViewport(0, 0, size, size);
    Graphics_SetProjectionOrtho(0, 0, static_cast<float>(size), static_cast<float>(size), 0);
    float identity[16];
    Matrix_SetIdentity(identity);
    GR_SetMatrix(kMatrixWorld, identity);
    GPUState().Reset();
    GPUState().SetRenderState(kRS_Lighting, 0);
    Graphics_SetBlendMode(0);
    GR_Batch_Flush();
    return target;
}

inline void UnbindTarget() {
    GR_Batch_Flush();
    GR_SetRenderTarget(0, nullptr);
}

}  // namespace offscreen
