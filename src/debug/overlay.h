// The debug overlay: frame timing markers and frame-rate statistics, the
// FPS graph, the information panel with its hidden unlock clicks, and the
// text and rectangle primitives they draw with (a small built-in bitmap font
// straight into the back buffer, independent of the game's fonts and views).
#pragma once

#include <cstdint>
#include <string>

// The overlay's switches (bit 0 panel, 1 FPS graph, 3 panel toggles,
// 4 audio view, 5 sync-group view); the word lives with the start-up
// settings and is handed over at start-up.
void DebugOverlay_SetFlagsWord(uint32_t* flags);

// Timing markers of a frame: a coloured bar each on the FPS graph.
void Profile_BeginMarker(uint32_t colour, const char* label);
void Profile_EndMarker();
void DebugOverlay_BeginFrame();
// Shut-down: the markers, the rates and their statistics of process start.
void DebugOverlay_ResetFrames();
float DebugOverlay_FrameRate();
int32_t DebugOverlay_FrameCounter();
struct OverlayFpsStats {
    int32_t minFps, maxFps, avgFps;
};
OverlayFpsStats DebugOverlay_Stats();

// One vertex of the graphics layer's 24-byte format, as the overlay fills
// the vertex batch with it.
struct OverlayVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(OverlayVertex) == 24);

// Drawing primitives (back-buffer pixels, y downward). Widths in pixels.
void DebugOverlay_Init();
// Releases the font's texture (shut-down, while the graphics layer exists).
void DebugOverlay_Free();
void DebugOverlay_BeginDraw();
void DebugOverlay_EndDraw();
int32_t DebugOverlay_DrawText(float x, float y, float xscale, float yscale, uint32_t colour, const char* text,
                              int32_t maxChars);
uint32_t DebugOverlay_TextWidth(const char* text, int32_t n);
int32_t DebugOverlay_DrawTextf(float x, float y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int32_t DebugOverlay_Printf(float y, int32_t width, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int32_t DebugOverlay_PrintfOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void DebugOverlay_DrawRect(float x, float y, float width, float height, uint32_t colour);
int32_t DebugOverlay_LineHeight();
// The audio view (switch bit 4) and the sync-group view (bit 5), inside the
// overlay's draw pass.
void DebugOverlay_DrawAudioViews(uint32_t flags);
