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
    // application_surface_enable: while off, rooms draw straight to the
    // screen; the size it had when switched off is used when it comes back.
    bool appSurfaceEnabled = true;
    bool appSurfaceInUse = true;  // the enabled flag as this frame's draw took it
    int32_t appSurfaceStoredWidth = -1, appSurfaceStoredHeight = -1;
    float windowToRoomScaleX = 1.0f, windowToRoomScaleY = 1.0f;
    // Set while the swap chain is being resized (the window then ignores
    // its own size messages).
    bool resizingSwapChain = false;
    // The GUI layer's space: its size (-1 = follow the application surface,
    // else the screen), or with maximise on, scales and offsets from the
    // window's centre (an offset of 2147483648.0 is unset).
    int32_t guiWidth = -1, guiHeight = -1;
    bool guiMaximise = false;
    float guiScaleX = 1.0f, guiScaleY = 1.0f;
    double guiOffsetX = 2147483648.0, guiOffsetY = 2147483648.0;
    // Window position to GUI position (row vectors: GUI x = x * m[0] +
    // y * m[4] + m[12], GUI y = x * m[1] + y * m[5] + m[13]), kept by the
    // room's GUI pass.
    float guiFromWindow[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
