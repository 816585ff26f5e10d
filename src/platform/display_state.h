// The display figures that the graphics device keeps and the window reads
// for its size handling and its window-to-room conversions.
#pragma once

#include <cstdint>

struct DisplayState {
    int32_t backBufferWidth = 640, backBufferHeight = 480;
    int32_t desktopWidth = 1920, desktopHeight = 1080;
    bool keepAspectRatio = false;
    int32_t appSurfaceWidth = 640, appSurfaceHeight = 480;
    bool appSurfaceDrawn = true;
    float windowToRoomScaleX = 1.0f, windowToRoomScaleY = 1.0f;
    // Set while the swap chain is being resized (the window then ignores
    // its own size messages).
    bool resizingSwapChain = false;
};
