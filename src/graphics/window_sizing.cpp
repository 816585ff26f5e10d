// Fitting the window and its framebuffer to the requested fullscreen state
// and size, and the display-mode queries and changes.
#include <SDL.h>

#include "graphics/backend.h"
#include "graphics/display.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "platform/console.h"
#include "platform/window.h"

// Returns true in every case, as GR_ResizeWindow has no result to pass on.
bool GR_ChangeWindowMode() {
    GR_ResizeWindow();
    return true;
}

// Takes the size from the pending request, else the remembered windowed size, else the current
// display size. It goes to the window first, then to the swap chain, back buffer and viewport.
void GR_ResizeWindow() {
    GRDisplay& d = GR_Display();
    WindowState& s = Window_State();
    const bool fullscreen = Window_Values().fullscreen;
    int32_t pw = s.pendingWidth, ph = s.pendingHeight;
    if (!fullscreen && s.windowedWidth > 0 && s.windowedHeight > 0) {
        // Leaving fullscreen: back to the remembered windowed size.
        if (pw <= 0 || ph <= 0) {
            pw = s.windowedWidth;
            ph = s.windowedHeight;
        }
        // Used up even when a pending size won over it, so a later windowed resize cannot bring it
        // back.
        s.windowedWidth = s.windowedHeight = -1;
    }
    const bool pending = pw > 0 && ph > 0;
    if (pending && !fullscreen) {
        // Fullscreen waits: its display size comes from the client size once the window has been
        // applied.
        d.displayWidth = pw;
        d.displayHeight = ph;
    }
    if (fullscreen) {
        if (pending) {
            s.appliedWidth = pw;
            s.appliedHeight = ph;
        }
    } else if (pending) {
        s.appliedWidth = pw;
        s.appliedHeight = ph;
    }
    // Decides only the log line and the centring; the swap chain and viewport are redone either
    // way.
    const bool inPlace =
        !pending || (pw == d.clientWidth && ph == d.clientHeight && !fullscreen && d.fullscreenActive == fullscreen);
    if (!inPlace) DebugConsole().Output(fullscreen ? "Resizing fullscreen window..." : "Resizing window...");
    Window_ApplyDisplaySize(pending ? pw : d.displayWidth, pending ? ph : d.displayHeight, fullscreen);
    // A window given a new size is placed centred on the screen; one that
    // keeps its size stays where it is (the player may have moved it).
    if (!inPlace && !fullscreen && s.handle)
        SDL_SetWindowPosition(s.handle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // Read after the apply call, so fullscreen follows the client size and not the request:
    // 1280x720 asked for on a 1920x1080 client gives a 1920x1080 display.
    int w = s.clientWidth, h = s.clientHeight;
    if (fullscreen) {
        d.displayWidth = w;
        d.displayHeight = h;
    }
    GR_CreateSwapChain(fullscreen ? w : d.displayWidth, fullscreen ? h : d.displayHeight);
    GR_ResizeBackBufferTexture();
    Graphics_SetScreenViewport(d.displayWidth, d.displayHeight);
    GR_Clear(0, 1.0f, 0, 7);
    // Values below 1 mean no request, so the same one is not applied twice.
    s.pendingWidth = s.pendingHeight = -1;
}

// Resizes only the window and viewport, and leaves the pending size set so that GR_ResizeWindow
// can still rebuild the swap chain for it.
void GR_ApplyWindowSize() {
    WindowState& s = Window_State();
    if (Window_Values().fullscreen || s.pendingWidth <= 0 || s.pendingHeight <= 0 || !s.handle) return;
    SDL_SetWindowSize(s.handle, s.pendingWidth, s.pendingHeight);
    Graphics_SetScreenViewport(s.pendingWidth, s.pendingHeight);
}

int32_t GR_GetWindowWidth() { return GR_Display().clientWidth; }
int32_t GR_GetWindowHeight() { return GR_Display().clientHeight; }
int32_t GR_GetDisplayWidth() { return GR_Display().outputWidth; }
int32_t GR_GetDisplayHeight() { return GR_Display().outputHeight; }

int32_t GR_GetDisplayColourDepth() {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return -1;
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    // A 24-bit visual is full colour.
    return bits == 24 ? 32 : bits;
}

// -1 means the query failed; SDL gives 0 when the rate is unspecified.
int32_t GR_GetDisplayFrequency() {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return -1;
    return mode.refresh_rate;
}

namespace {

// The display's mode matching the fields asked for (those above 0).
bool FindMode(int32_t width, int32_t height, int32_t frequency, int32_t bits, SDL_DisplayMode* out) {
    // A failed query gives a negative count, so the loop is skipped and no mode matches.
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        int mb = static_cast<int>(SDL_BITSPERPIXEL(m.format));
        // Same mapping as in GR_GetDisplayColourDepth, so a depth it returned can be searched for.
        if (mb == 24) mb = 32;
        if ((width <= 0 || m.w == width) && (height <= 0 || m.h == height) &&
            (frequency <= 0 || m.refresh_rate == frequency) && (bits <= 0 || mb == bits)) {
            *out = m;
            return true;
        }
    }
    return false;
}

}  // namespace

bool GR_TestDisplayMode(int32_t width, int32_t height, int32_t frequency, int32_t bitsPerPixel) {
    SDL_DisplayMode m;
    return FindMode(width, height, frequency, bitsPerPixel, &m);
}

// SDL uses this mode only while the window is truly fullscreen, so a windowed game sees no change.
// Without a window the result is false.
bool GR_SetDisplayMode(int32_t width, int32_t height, int32_t frequency, int32_t bitsPerPixel) {
    SDL_DisplayMode m;
    if (!FindMode(width, height, frequency, bitsPerPixel, &m)) return false;
    SDL_Window* w = Window_State().handle;
    return w && SDL_SetWindowDisplayMode(w, &m) == 0;
}

int32_t GR_GetCursorX() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return x;
}

int32_t GR_GetCursorY() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return y;
}

void GR_SetCursorPos(int32_t x, int32_t y) {
    if (Window_IsGameWindowActive()) SDL_WarpMouseGlobal(x, y);
}

void GR_SetMultisampleCount(uint8_t count) {
    GRDisplay& d = GR_Display();
    // With a mask of 6, a count of 4 is kept and 8 becomes 0.
    d.multisampleCount = (count & d.multisampleMask) ? count : 0;
}

void GR_SetVSync(bool on) { GR_Display().vsync = on; }
