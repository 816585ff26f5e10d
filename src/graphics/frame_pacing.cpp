// Frame pacing on the vertical blank. SDL offers no wait for the vertical
// blank of an output: the device starts with the fall-back to the main loop's
// sleep-based timing set, and it stays set (a move to another display or a
// window resize has no vertical-blank timing to return to). Should it be
// cleared, the next paced frame finds no output to wait on and falls back
// again with its message. The refresh rate comes from the display mode of
// the window's display.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/memory_stream.h"

namespace {

GRPacing g_Pacing;

void ResetStatistics(GRPacing& p) {
    p.longWaits = 0;
    p.oldest = 0;
    p.current = 0;
}

}  // namespace

GRPacing& GR_Pacing() { return g_Pacing; }

bool GR_WaitForVSync() {
    GRPacing& p = g_Pacing;
    p.previousTime = p.lastTime;
    const int64_t now = Timing_Time();
    if (p.lastTime == -1) p.lastTime = now;
    const float vblank = 1000000.0f / p.refreshRate;
    const int64_t frame = static_cast<int64_t>(1000000.0f / static_cast<float>(std::max(1, p.frameRate)));
    bool result = false;
    if (p.displayResetCountdown == 1) {
    } else if (p.vblanksPerFrame <= 0) {
        result = true;
    } else if ((now - p.lastTime) - p.phaseOffset >= frame) {
        result = true;
    } else {
        float sleep = static_cast<float>(frame) - 0.9f * vblank - static_cast<float>(now - p.lastTime) +
                      static_cast<float>(p.phaseOffset);
        int64_t us = static_cast<int64_t>(sleep);
        us = std::clamp<int64_t>(us, 0, 1000000);
        Support_Sleep(static_cast<uint64_t>(us));
        // No output of this platform can be waited on for its vertical blank.
        DebugConsole().Output(
            "Vsync timing not supported in this output configuration - reverting to sleep-based timing\n");
        p.fallBackToSleep = true;
        ResetStatistics(p);
    }
    p.lastTime = Timing_Time();
    if (p.previousTime != -1) {
        p.phaseOffset += frame - (p.lastTime - p.previousTime);
        const int64_t limit = static_cast<int64_t>(vblank);
        p.phaseOffset = std::clamp(p.phaseOffset, -limit, limit);
    }
    return result;
}

void GR_UpdateRefreshRate() {
    GRPacing& p = g_Pacing;
    SDL_Window* window = GR_Display().window;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display != p.displayIndex) {
        p.displayIndex = display;
        ResetStatistics(p);
    }
    SDL_DisplayMode mode;
    float rate = 60.0f;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        rate = static_cast<float>(mode.refresh_rate);
    p.compositionRate = rate;
    if (std::max(rate, p.refreshRate) / std::min(rate, p.refreshRate) > 1.01f) p.refreshRate = rate;
    if (p.compositionRate <= p.refreshRate) p.refreshRate = p.compositionRate;
}
