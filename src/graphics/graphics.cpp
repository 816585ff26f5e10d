#include "graphics/graphics.h"

#include "platform/window.h"

#include <SDL.h>

int32_t ApplicationSurface_Id = kApplicationSurfaceNone;
void* GR_D3D_Device = nullptr;
int32_t GR_AntialiasMask = 0;

namespace {
DisplayState g_Display;
bool g_Initialised = false;
bool g_Interpolation = false;
int g_CirclePrecision = 24;
bool g_VertexChecking = true;
float g_Matrices[3][16] = {};
}  // namespace

DisplayState& Graphics_Display() { return g_Display; }

bool Graphics_Init(int width, int height, uint32_t) {
    if (!Window_Exists()) return false;
    g_Display.backBufferWidth = Window_State().clientWidth;
    g_Display.backBufferHeight = Window_State().clientHeight;
    g_Display.appSurfaceWidth = width;
    g_Display.appSurfaceHeight = height;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        g_Display.desktopWidth = mode.w;
        g_Display.desktopHeight = mode.h;
    }
    g_Initialised = true;
    return true;
}

void Graphics_Shutdown() {
    g_Initialised = false;
    GR_D3D_Device = nullptr;
    ApplicationSurface_Id = kApplicationSurfaceNone;
}

bool Graphics_IsInitialised() { return g_Initialised; }

void Graphics_BeginFrame() {}

void Graphics_EndFrame(bool present) {
    if (present) GR_PresentFrame();
}

void GR_PresentFrame() {
    if (Window_State().notYetShown && Window_Exists()) {
        Window_Show();
        int pumps = (Window_Config().headerFlags & (1u << 14)) ? 1 : 10;
        for (int i = 0; i < pumps; ++i) PumpWindowMessages();
        Window_State().notYetShown = false;
    }
}

void GR_CreateSwapChain() {
    g_Display.resizingSwapChain = true;
    g_Display.backBufferWidth = Window_State().clientWidth;
    g_Display.backBufferHeight = Window_State().clientHeight;
    g_Display.resizingSwapChain = false;
    Window_Values().displayFullscreen = Window_Values().fullscreen;
}

void Graphics_ResetDisplay() {
    WindowState& w = Window_State();
    int width = w.pendingWidth, height = w.pendingHeight;
    if (width <= 0 || height <= 0) {
        width = w.clientWidth;
        height = w.clientHeight;
    }
    Window_ApplyDisplaySize(width, height, Window_Values().fullscreen);
    w.appliedWidth = width;
    w.appliedHeight = height;
    w.sizeChanged = false;
    GR_CreateSwapChain();
}

void Graphics_ResetViewState() { g_Display.appSurfaceDrawn = true; }
void Graphics_InvalidateCullBounds() {}
bool Graphics_GetInterpolation() { return g_Interpolation; }
void Graphics_SetInterpolation(bool linear) { g_Interpolation = linear; }
void GR_PrepareForDialog() {}

void GR_SetMatrix(int which, const float matrix[16]) {
    if (which < 0 || which > 2 || !matrix) return;
    for (int i = 0; i < 16; ++i) g_Matrices[which][i] = matrix[i];
}

void Draw_Clear(uint32_t) {}
void Draw_InitCirclePrecision() { g_CirclePrecision = 24; }
int Draw_CirclePrecision() { return g_CirclePrecision; }

void Texture_FreeAll() {}
void VertexFormats_FreeAll() {}
void Particles_FreeAll() {}
void Particles_Shutdown() {}
void Particle_InitShapeTextures() {}
int32_t ParticleSystem_CountForDebug() { return 0; }
int32_t ParticleType_CountForDebug() { return 0; }
int32_t ParticleEmitter_CountForDebug() { return 0; }
int32_t Surface_CountForDebug() { return 0; }
void VertexBuilder_SetChecking(bool checking) { g_VertexChecking = checking; }
