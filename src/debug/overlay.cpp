// The debug overlay: frame markers and frame-rate statistics, the FPS graph
// and the information panel.
#include "debug/overlay.h"

#include "debug/debug_internal.h"
#include "debug/debugger.h"
#include "graphics/gr_texture.h"
#include "graphics/vertex_batch.h"
#include "input/input.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/window.h"
#include "resources/game_header.h"
#include "resources/options.h"
#include "resources/room.h"
#include "vm/builtins/variable_host.h"
#include "world/run.h"
#include "world/run_state.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Start and end are clock readings in microseconds. The label is the caller's pointer, not a copy,
// so it must stay valid while the marker does.
struct Marker {
    uint64_t start = 0, end = 0;
    uint32_t colour = 0;
    const char* label = nullptr;
};

constexpr int kMaxMarkers = 1024;
constexpr float kTimeScale = 1000000.0f / 15.0f;

// The frame's markers and rates, and the progress through an unlock
// sequence. Reset() at shut-down leaves the state of process start: the
// next run counts its own frames (the first hundred settle) and keeps its
// own rate statistics.
struct OverlayState {
    Marker markers[kMaxMarkers];
    int count = 0;
    // A stack of indices into markers. Each push follows a new marker and BeginFrame empties both
    // together, so openCount cannot exceed count and one size serves both arrays.
    int open[kMaxMarkers];
    int openCount = 0;
    bool frameStarted = false;
    uint64_t frameStart = 0;
    float fps = 0, shownFps = 0;
    int32_t frameCounter = 0;
    int32_t minFps = INT_MAX, maxFps = INT_MIN, avgFps = 30;
    uint64_t presentTime = 0;
    int sequenceProgress = 0;

    void Reset() { *this = OverlayState{}; }
};
OverlayState g_Overlay;

// The overlay's flags word: the start-up settings' word once the wiring has
// pointed here, this module's own until then.
uint32_t g_OwnFlags = 0;
uint32_t* g_Flags = &g_OwnFlags;

// Unlock sequences: {column, row, tolerance} cells of a 10 x 10 grid over
// the window. Opening the panel: the four corners, then the centre; the
// toggle items: down the left edge and back to the centre.
struct Cell {
    // A click matches when its column and its row each lie within tolerance of the cell: {5, 5, 1}
    // accepts columns and rows 4 to 6.
    int column, row, tolerance;
};
// After the centre, the top-left corner and the centre are wanted once more. HandleInput passes
// the lengths as plain numbers, which must change with the tables.
constexpr Cell kPanelSequence[7] = {{0, 0, 1}, {9, 0, 1}, {9, 9, 1}, {0, 9, 1}, {5, 5, 1}, {0, 0, 1}, {5, 5, 1}};
constexpr Cell kToggleSequence[8] = {{0, 0, 1}, {0, 3, 1}, {0, 6, 1}, {0, 9, 1},
                                     {5, 9, 1}, {9, 9, 1}, {9, 0, 1}, {5, 5, 1}};

// The mouse in overlay coordinates (room size, or view 0's port).
void Pointer(int32_t* px, int32_t* py) {
    const int32_t mx = IO_GetMouseWindowX(0), my = IO_GetMouseWindowY(0);
    int32_t w = Window_GetAppliedWidth(), h = Window_GetAppliedHeight();
    // Without a room, or when its size cannot be read, the window's own size stays in place.
    // Otherwise window pixels are scaled: x 640 in a window 1280 wide over a room 640 wide becomes
    // 640 * 640 / 1280 = 320.
    int32_t rw = w, rh = h;
    if (Run_Room && Run_Room->fields.viewsEnabled && Run_Room->fields.views[0].visible) {
        rw = Run_Room->fields.views[0].wport;
        rh = Run_Room->fields.views[0].hport;
    } else if (Run_Room) {
        double v = 0;
        if (RoomFields_Get(Run_Room->fields, RoomField::Width, 0, &v)) rw = static_cast<int32_t>(v);
        if (RoomFields_Get(Run_Room->fields, RoomField::Height, 0, &v)) rh = static_cast<int32_t>(v);
    }
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    *px = static_cast<int32_t>(static_cast<int64_t>(mx) * rw / w);
    *py = static_cast<int32_t>(static_cast<int64_t>(my) * rh / h);
}

// Advances the sequence by one click and returns true on its last step. A click on a wrong cell
// sends progress back to 0 and is not itself tried as a first step; a click outside the grid
// leaves progress alone.
bool SequenceStep(int32_t px, int32_t py, const Cell* sequence, int length) {
    const float wa = static_cast<float>(std::max(Window_GetAppliedWidth(), 1));
    const float ha = static_cast<float>(std::max(Window_GetAppliedHeight(), 1));
    const int column = static_cast<int>(static_cast<float>(px) / wa * 10.0f);
    const int row = static_cast<int>(static_cast<float>(py) / ha * 10.0f);
    if (column < 0 || column > 9 || row < 0 || row > 9) return false;
    // Both sequences share one progress counter. The eight-step one can leave it at 7, and the
    // remainder keeps that inside the seven-entry table.
    const Cell& entry = sequence[g_Overlay.sequenceProgress % length];
    if (std::abs(column - entry.column) <= entry.tolerance && std::abs(row - entry.row) <= entry.tolerance) {
        if (++g_Overlay.sequenceProgress >= length) {
            g_Overlay.sequenceProgress = 0;
            return true;
        }
        return false;
    }
    g_Overlay.sequenceProgress = 0;
    return false;
}

// All four edges are excluded: the rectangle 10, 30, 64, 16 takes x 11 to 73 and y 31 to 45.
bool MouseInRect(int32_t px, int32_t py, int x, int y, int w, int h) {
    return x < px && px < x + w && y < py && py < y + h;
}

// One released click does at most one thing, because each branch returns or excludes the others.
// The hit areas repeat the positions DrawInfoPanel draws at, so a label and its area must move
// together.
void HandleInput() {
    uint32_t& flags = *g_Flags;
    int32_t px = 0, py = 0;
    Pointer(&px, &py);
    const bool released = IO_MouseButtonReleased(0, 1);
    if (!(flags & 1u)) {
        if (released && SequenceStep(px, py, kPanelSequence, 7)) flags |= 1u;
        return;
    }
    const int32_t wa = Window_GetAppliedWidth();
    if (released && wa - 80 < px && px < wa - 16 && 81 <= py && py <= 95) {
        // Closing also takes the toggles away, which then need their own sequence again, but
        // leaves the graph and the audio view as they were.
        flags &= ~(1u | 8u);
        return;
    }
    if (!(flags & 8u)) {
        if (released && SequenceStep(px, py, kToggleSequence, 8)) flags |= 8u;
    } else if (released && 11 <= px && px <= 73 && 11 <= py && py <= 25) {
        flags ^= 2u;
    } else if (released && MouseInRect(px, py, 10, 30, 64, 16)) {
        flags ^= 16u;
    }
}

void DrawInfoPanel() {
    const int32_t wa = Window_GetAppliedWidth();
    const uint32_t white = 0xFFFFFFFFu;
    DebugOverlay_DrawRect(0, 0, static_cast<float>(wa), 100, 0xC0000000u);
    DebugOverlay_Printf(40, wa, white, "Tesk Games Dravik v%d.%d(%d)[%s]%c", 1, 0, 999, "r32908",
                        Header().objectModel ? '*' : ' ');
    if (Header().bytecodeVersion > 0)
        DebugOverlay_Printf(54, wa, white, "Game : %s v%d.%d", Header().gameName ? Header().gameName : "",
                            Options().versionMajor, Options().versionMinor);
    DebugOverlay_DrawTextf(static_cast<float>(wa - 80), 80, white, "CLOSE");
    if (*g_Flags & 8u) {
        DebugOverlay_DrawTextf(10, 10, white, "%s", (*g_Flags & 2u) ? "FPS : ON" : "FPS : OFF");
        DebugOverlay_DrawTextf(10, 30, white, "%s", (*g_Flags & 16u) ? "AUDIO : ON" : "AUDIO : OFF");
    }
}

void DrawTimingBars() {
    if (Debug_IsPaused() && Debug_IsConnected()) return;
    const float w = static_cast<float>(Window_GetAppliedWidth());
    if (g_Overlay.count > 0) {
        auto* p = static_cast<OverlayVertex*>(GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 24, 6 * g_Overlay.count));
        for (int i = 0; p && i < g_Overlay.count; ++i) {
            const Marker& m = g_Overlay.markers[i];
            // The full width stands for a fifteenth of a second, about 66,667 microseconds. A
            // marker ending 16,667 after the frame began reaches a quarter of it, x 320 in a
            // window of 1280.
            const float x0 = static_cast<float>(static_cast<double>(m.start - g_Overlay.frameStart)) / kTimeScale * w;
            const float x1 = static_cast<float>(static_cast<double>(m.end - g_Overlay.frameStart)) / kTimeScale * w;
            OverlayVertex* q = p + 6 * i;
            q[0] = {0, 0, m.colour, x0, 10, 0.5f};
            q[1] = {0, 0, m.colour, x1, 10, 0.5f};
            q[2] = {0, 0, m.colour, x1, 20, 0.5f};
            q[3] = {0, 0, m.colour, x1, 20, 0.5f};
            q[4] = {0, 0, m.colour, x0, 20, 0.5f};
            q[5] = {0, 0, m.colour, x0, 10, 0.5f};
        }
    }
    auto* t = static_cast<OverlayVertex*>(GR_Batch_AllocVerts(kPrimLineList, nullptr, 24, 10));
    // Ticks at the quarters of the width lie a sixtieth of a second apart. The division is whole:
    // a width of 1366 gives steps of 341 and a last tick at 1364.
    const int32_t q = Window_GetAppliedWidth() / 4;
    for (int i = 0; t && i < 5; ++i) {
        const auto x = static_cast<float>(q * i);
        t[2 * i] = {0, 0, 0xFFFFFFFFu, x, 8, 0.4f};
        t[2 * i + 1] = {0, 0, 0xFFFFFFFFu, x, 20, 0.4f};
    }
}

// The frame's end: closes its markers and enters its frame rate.
void FrameEnd() {
    if (!g_Overlay.frameStarted) DebugOverlay_BeginFrame();
    // This closes the innermost open marker. That is "Total" when callers have closed theirs, and
    // the frame's length below relies on it.
    Profile_EndMarker();
    g_Overlay.openCount = 0;
    const uint64_t d = g_Overlay.markers[0].end > g_Overlay.markers[0].start
                           ? g_Overlay.markers[0].end - g_Overlay.markers[0].start
                           : 0;
    g_Overlay.shownFps = g_Overlay.fps;
    if (d > 0) {
        g_Overlay.fps = 1000000.0f / static_cast<float>(d);
        const auto f = static_cast<int32_t>(1000000.0f / static_cast<float>(d + g_Overlay.presentTime));
        // The counter rises after this test, so frames 0 to 100 stay out of the statistics.
        if (g_Overlay.frameCounter > 100) {
            g_Overlay.minFps = std::min(g_Overlay.minFps, f);
            g_Overlay.maxFps = std::max(g_Overlay.maxFps, f);
            // A running average that gives the newest frame half the weight, not a mean over the
            // run: from 30, two frames at 60 give 45 and then 52.
            g_Overlay.avgFps = static_cast<int32_t>((static_cast<int64_t>(g_Overlay.avgFps) + f) / 2);
        }
    }
    ++g_Overlay.frameCounter;
    Run_GameState().fpsReal = g_Overlay.fps;
}

}  // namespace

void DebugOverlay_SetFlagsWord(uint32_t* flags) { g_Flags = flags ? flags : &g_OwnFlags; }

void Profile_BeginMarker(uint32_t colour, const char* label) {
    if (!g_Overlay.frameStarted) DebugOverlay_BeginFrame();
    if (g_Overlay.count >= kMaxMarkers) return;
    const int i = g_Overlay.count++;
    // The old end is carried over. Until the marker is closed it lies before the new start, which
    // FrameEnd reads as a length of 0.
    g_Overlay.markers[i] = Marker{static_cast<uint64_t>(Timing_Time()), g_Overlay.markers[i].end, colour, label};
    g_Overlay.open[g_Overlay.openCount++] = i;
}

void Profile_EndMarker() {
    if (g_Overlay.openCount == 0) return;
    g_Overlay.markers[g_Overlay.open[--g_Overlay.openCount]].end = static_cast<uint64_t>(Timing_Time());
}

void DebugOverlay_BeginFrame() {
    g_Overlay.openCount = 0;
    // Set before Profile_BeginMarker is called below, which would otherwise find no frame started
    // and call back here without end. The count must be 0 by then too, so that "Total" becomes
    // marker 0.
    g_Overlay.frameStarted = true;
    g_Overlay.frameStart = static_cast<uint64_t>(Timing_Time());
    g_Overlay.count = 0;
    // The frame's texture binds and draw calls count from here.
    GR_TakeTextureBindCount();
    GR_Batch_TakeDrawCalls();
    Profile_BeginMarker(0xFF000080u, "Total");
}

void DebugOverlay_ResetFrames() { g_Overlay.Reset(); }

float DebugOverlay_FrameRate() { return g_Overlay.fps; }
int32_t DebugOverlay_FrameCounter() { return g_Overlay.frameCounter; }
OverlayFpsStats DebugOverlay_Stats() { return {g_Overlay.minFps, g_Overlay.maxFps, g_Overlay.avgFps}; }

void DebugOverlay_Draw() {
    // The frame is closed first so that the bars have their ends, and clicks are handled before
    // the flags are copied so that a switch shows in the same frame.
    FrameEnd();
    HandleInput();
    const uint32_t flags = *g_Flags;
    if (flags & (3u | 16u | 32u)) {
        DebugOverlay_BeginDraw();
        if (flags & 2u) {
            DrawTimingBars();
            DebugOverlay_PrintfOutlined(0, 0, 0xFF000000u, 0xFFFFFFFFu, "%dfps\t\t(%d)(%d)",
                                        static_cast<int>(g_Overlay.shownFps), GR_TakeTextureBindCount(),
                                        GR_Batch_TakeDrawCalls());
        }
        if (flags & 1u) DrawInfoPanel();
        DebugOverlay_DrawAudioViews(flags);
        DebugOverlay_EndDraw();
    }
    // From here the next marker opens a new frame. Clearing this earlier would let a marker set
    // during the drawing empty the list the bars are read from.
    g_Overlay.frameStarted = false;
}

void DebugOverlay_PrintFPSStats() {
    // Before any frame was counted (the first hundred settle uncounted) the
    // starting average stands for all three.
    const int32_t avg = g_Overlay.avgFps;
    const int32_t lo = g_Overlay.minFps == INT_MAX ? avg : g_Overlay.minFps;
    const int32_t hi = g_Overlay.maxFps == INT_MIN ? avg : g_Overlay.maxFps;
    tagIConsole& out = DebugConsole();
    out.Output("---------------------------------------------------------------\n");
    out.Output("minFPS, maxFPS, avgFPS\n");
    out.Output("%d, %d, %d\n", lo, hi, avg);
    out.Output("---------------------------------------------------------------\n");
}
