/*
 * Runs the life of the OpenGL display: start-up, the frame bracket, copying the back buffer to the
 * window, presenting and shutdown. Between GR_BeginFrame and GR_EndFrame drawing goes to a back
 * buffer texture; GR_PresentFrame then copies that to the window and swaps. Sizes, flags and the
 * frame state live in the one g_Display, where the display and back buffer size is kept apart from
 * the client size of the window. Device objects have to be released while the context still
 * exists, which sets the order of the teardown.
 */
#include "graphics/display.h"

#include <SDL.h>

#include <algorithm>

#include "graphics/backend.h"
#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/overlay_host.h"
#include "graphics/state_manager.h"
#include "graphics/vertex_batch.h"
#include "platform/clock.h"
#include "graphics/shaders/shader.h"
#include "graphics/vertex/vertex_buffer.h"
#include "platform/console.h"
#include "platform/window.h"

namespace {

GRDisplay g_Display;

// Shared by shutdown and a failed start. Both call it before destroying the context that the
// objects belong to.
void ReleaseEverything() {
    GR_FreeDefaultTextures();
    GR_ReleaseBuiltinObjects();
    GR_StateManager_ReleaseAll();
    g_Display.deviceReady = false;
}

}  // namespace

GRDisplay& GR_Display() { return g_Display; }
bool GR_DeviceExists() { return gl::HasContext(); }

// Records the requested size, then measures the window and clears it to black. Without a context
// it stops after storing the sizes.
void GR_CreateSwapChain(int32_t width, int32_t height) {
    GRDisplay& d = g_Display;
    d.displayWidth = d.backBufferWidth = width;
    d.displayHeight = d.backBufferHeight = height;
    d.fullscreenActive = Window_Values().fullscreen;
    if (!gl::HasContext()) return;
    // The window's framebuffer is the swap chain: it follows the window.
    int w = 0, h = 0;
    gl::WindowDrawableSize(&w, &h);
    // An empty drawable keeps the client size set before.
    if (w > 0 && h > 0) {
        d.clientWidth = w;
        d.clientHeight = h;
    }
    // The clear binds the window directly, behind the back of the render target slots, so a target
    // that was set is applied again afterwards.
    GR_Texture* keep = GR_GetRenderTarget(0);
    gl::SetTarget(nullptr);
    gl::SetViewport(0, 0, d.clientWidth, d.clientHeight);
    const float black[4] = {0, 0, 0, 1};
    gl::ClearTarget(true, black, false);
    if (keep) GR_ApplyRenderTargets();
    Window_State().pendingWidth = -1;
    Window_State().pendingHeight = -1;
}

// On failure it returns false with the context gone; deviceReady turns true only once the built-in
// shaders exist.
bool GR_InitDisplay(SDL_Window* window, int32_t width, int32_t height, uint32_t flags, std::string* error) {
    GRDisplay& d = g_Display;
    d.window = window;
    d.flags = flags;
    if (flags & 1u) {
        SDL_DisplayMode mode;
        // If the desktop mode cannot be read, the caller's size stands.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        }
        d.fullscreenActive = true;
    } else {
        d.fullscreenActive = false;
    }
    d.clientWidth = width;
    d.clientHeight = height;
    d.multisampleCount = 0;
    d.vsync = (flags & 2u) != 0;
    if (!gl::CreateContext(window, error)) return false;
    TraceConsole().Output(gl::Info().software ? "OpenGL: Using software device\n" : "OpenGL: Using hardware device\n");
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) {
        // These are the display's right and bottom edges in desktop coordinates: one starting at x
        // 1920 and 1920 wide gives 3840.
        d.outputWidth = bounds.x + bounds.w;
        d.outputHeight = bounds.y + bounds.h;
    }
    GR_Pacing().displayIndex = display;
    // No output of this platform offers a wait for its vertical blank: frames
    // are paced by the main loop's sleep from the start.
    GR_Pacing().fallBackToSleep = true;
    // Must come before GR_CreateSwapChain, which reads render target 0 to decide whether to bind
    // it again.
    GR_ResetRenderTargetStack();
    GR_CreateSwapChain(width, height);
    GR_InitDefaultTextures();
    if (!GR_CreateBuiltinShaders()) {
        if (error) *error = "The built-in OpenGL programs could not be made.";
        ReleaseEverything();
        gl::DestroyContext();
        return false;
    }
    // A new context knows none of the cached states, so everything is marked to be sent again.
    GR_StateManager_MarkDirty(kDirtyAll);
    d.deviceReady = true;
    d.interpolationDefault = (flags & 8u) != 0;
    d.keepAspectDefault = (flags & 16u) != 0;
    d.multisampleMask = gl::Info().multisampleMask;
    return true;
}

// Does nothing when a frame is already open, so a second call cannot rebind the target halfway
// through.
void GR_BeginFrame() {
    GRDisplay& d = g_Display;
    if (d.frameNesting != 0 || !gl::HasContext()) return;
    GR_ResetTextureStages();
    GR_SetRenderTarget(0, GR_BackBufferTexture());
    d.frameNesting = 1;
    if (Overlay_Host().beginFrame) Overlay_Host().beginFrame();
}

void GR_EndFrame() {
    GRDisplay& d = g_Display;
    if (d.frameNesting == 0) return;
    if (gl::HasContext()) {
        // The overlay draws before the flush so that whatever it queues still belongs to this
        // frame.
        if (Overlay_Host().draw) Overlay_Host().draw();
        GR_Batch_Flush();
        GR_Batch_EndFrame();
        d.frameNesting = 0;
    }
}

// Returns true just for the call that shows the window. Showing and pumping messages is done ten
// times, or once if flag 0x4000 is set.
bool GR_ShowWindowFirstTime() {
    WindowState& s = Window_State();
    if (!s.notYetShown) return false;
    const int passes = (g_Display.flags & 0x4000u) ? 1 : 10;
    for (int i = 0; i < passes; ++i) {
        Window_Show();
        PumpWindowMessages();
    }
    s.notYetShown = false;
    return true;
}

void GR_CopyBackBufferTexture() {
    GR_Texture* source = GR_BackBufferTexture();
    if (!gl::HasContext() || !source) return;
    // A game program still set would shade the copy: only then is it drawn.
    GR_Batch_Flush();
    // The direct copy is tried only when no shader is set; if it fails, the quad below does the
    // job.
    if (!Shader_Current() && gl::CopyToWindow(&source->device)) {
        // The framebuffer copy ends in the states the drawn copy ends in
        // (blending on, the viewport the whole display): the next frame's
        // drawing must not depend on which of the two ran.
        GR_SetRenderState(kRS_BlendEnable, 1);
        GR_SetViewport(0, 0, g_Display.displayWidth, g_Display.displayHeight);
        return;
    }
    GR_PushRenderTargets();
    // With the slots emptied, drawing goes to the window and no longer to the texture being read.
    for (int slot = 0; slot < 4; ++slot) GR_SetRenderTarget(slot, nullptr);
    float world[16], view[16], projection[16], identity[16];
    GR_GetMatrix(kMatrixWorld, world);
    GR_GetMatrix(kMatrixView, view);
    GR_GetMatrix(kMatrixProjection, projection);
    // Indices 0, 5, 10 and 15 are the diagonal of the 4x4 matrix.
    for (int i = 0; i < 16; ++i) identity[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    GR_SetMatrix(kMatrixWorld, identity);
    Graphics_InvalidateCullBounds();
    GR_SetMatrix(kMatrixView, identity);
    Graphics_InvalidateCullBounds();
    GR_SetMatrix(kMatrixProjection, identity);
    Graphics_InvalidateCullBounds();
    // Switched off before the save, so the restore brings back blending off; that is why it is
    // turned on explicitly after the restore.
    GR_SetRenderState(kRS_BlendEnable, 0);
    GR_SaveRenderStates();
    GR_SetRenderState(kRS_ColourWriteMask, 15);
    GR_SetRenderState(kRS_AlphaTestEnable, 0);
    GR_SetRenderState(kRS_CullMode, 0);
    GR_SetRenderState(kRS_ZTestEnable, 0);
    // The quad fills the window, so it takes the client size; the display size is set again at the
    // end.
    GR_SetViewport(0, 0, g_Display.clientWidth, g_Display.clientHeight);
    // Must match the 24-byte stride requested below: five floats and one colour word.
    struct V {
        float u, v;
        uint32_t colour;
        float x, y, z;
    };
    // With identity matrices, corners from -1 to 1 cover the whole viewport. v is 0 at the top,
    // and white leaves the texture's colours unchanged. If there is no room the quad is skipped,
    // but the restoring below still runs.
    if (auto* p = static_cast<V*>(GR_Batch_AllocVerts(kPrimTriangleStrip, source, 24, 4))) {
        p[0] = {0, 1, 0xFFFFFFFFu, -1, -1, 0};
        p[1] = {0, 0, 0xFFFFFFFFu, -1, 1, 0};
        p[2] = {1, 1, 0xFFFFFFFFu, 1, -1, 0};
        p[3] = {1, 0, 0xFFFFFFFFu, 1, 1, 0};
    }
    // The quad must go out while the identity matrices and the changed states are in force.
    GR_Batch_Flush();
    GR_SetMatrix(kMatrixWorld, world);
    Graphics_InvalidateCullBounds();
    GR_SetMatrix(kMatrixView, view);
    Graphics_InvalidateCullBounds();
    GR_SetMatrix(kMatrixProjection, projection);
    Graphics_InvalidateCullBounds();
    GR_RestoreRenderStates();
    GR_SetRenderState(kRS_BlendEnable, 1);
    GR_SetViewport(0, 0, g_Display.displayWidth, g_Display.displayHeight);
    GR_PopRenderTargets();
}

// Swaps the window with an interval of 0 or 1. When displayResetCountdown is 1 it returns without
// swapping.
void GR_Present() {
    GRPacing& p = GR_Pacing();
    p.lastWait = 0;
    if (p.displayResetCountdown == 1) return;
    int interval;
    if (!p.sleepTiming && !p.fallBackToSleep) {
        const int64_t start = Timing_Time();
        const bool noWait = GR_WaitForVSync();
        p.lastWait = Timing_Time() - start;
        // The interval is 0 only if the wait returned true and vblanksPerFrame is 0.
        interval = !noWait ? 1 : (p.vblanksPerFrame == 0 ? 0 : 1);
    } else {
        interval = g_Display.vsync ? 1 : 0;
    }
    gl::SwapWindow(interval);
}

// The window is shown first, and the copy has to land in it before the swap makes it visible.
bool GR_PresentFrame() {
    GR_ShowWindowFirstTime();
    GR_CopyBackBufferTexture();
    GR_Present();
    GR_UpdateRefreshRate();
    return true;
}

// Shuts down in dependency order: buffers, shaders, textures and other device objects first, then
// the context, and the state manager's record last. Destroying the context earlier would leave the
// releases without one.
void GR_Shutdown() {
    if (Overlay_Host().printStats) Overlay_Host().printStats();
    VertexBuffers_ReleaseGPU();
    // The game's shaders go with their programs: a next game without shaders
    // of its own must not find this one's.
    Shaders_Clear();
    GR_Shaders_FreeAll();
    ReleaseEverything();
    GR_ResetTextureDevice();
    gl::DestroyContext();
    GR_StateManager_Reset();
    g_Display.frameNesting = 0;
    g_Display.window = nullptr;
}

void GR_PostInit() {}
void GR_PrepareForDialog() {}
