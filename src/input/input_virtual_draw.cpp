// Drawing the visible virtual buttons: white rectangles over the game image,
// after the frame's drawing and before it is presented. The drawing state
// the game left (viewport, matrices, draw depth, alpha and 3D mode) is
// restored afterwards.
#include "graphics/backend.h"
#include "graphics/graphics.h"
#include "graphics/primitives.h"
#include "input/input.h"
#include "platform/window.h"

namespace {

// Paints the virtual buttons whose flag value 2 is set as an overlay. A first pass over the
// buttons lets a frame with nothing to show return before any drawing state is read or changed.
// Otherwise the current state is saved, a flat view of the whole window is set up, each visible
// button becomes two triangles, and the saved state is put back.
bool AnyVisible() {
    for (int i = 0; i < IO_VirtualButtonCount(); ++i) {
        const VirtualButton* b = IO_VirtualButton(i);
        if (b && (b->flags & 2)) return true;
    }
    return false;
}

}  // namespace

void IO_DrawVirtualButtons() {
    if (!Graphics_IsInitialised() || !AnyVisible()) return;
    const int32_t windowWidth = Window_GetWidth();
    const int32_t windowHeight = Window_GetHeight();
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // The GUI layer spans the window's client area.
    const float guiWidth = static_cast<float>(windowWidth);
    const float guiHeight = static_cast<float>(windowHeight);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Window_GetLetterbox(&x0, &y0, &x1, &y1);
    // Squeezes a window-wide coordinate into the space between the side bars, taking both bars to
    // be x0 wide. With a 1000 pixel window and x0 = 100, 0 maps to 100, 500 to 500 and 1000 to
    // 900. The early return on an empty window keeps the divisor above zero.
    const auto sx = [&](int32_t v) {
        return static_cast<float>(v) / guiWidth * static_cast<float>(windowWidth - 2 * x0) + static_cast<float>(x0);
    };
    const auto sy = [&](int32_t v) {
        return static_cast<float>(v) / guiHeight * static_cast<float>(windowHeight - 2 * y0) + static_cast<float>(y0);
    };

    // Everything is read before the first change below; a value read later would be the overlay's
    // own.
    int32_t viewport[4];
    GR_GetViewport(viewport);
    float view[16], projection[16], world[16], viewArea[5];
    GR_GetMatrix(kMatrixView, view);
    GR_GetMatrix(kMatrixProjection, projection);
    GR_GetMatrix(kMatrixWorld, world);
    Graphics_GetViewArea(viewArea);
    const bool was3D = Graphics_Get3DMode();
    const float depth = Graphics_GetDrawDepth();
    const float alpha = Draw_GetAlpha();

    Graphics_Set3DMode(false);
    Graphics_SetViewport(0, 0, windowWidth, windowHeight);
    Graphics_SetViewArea(0, 0, guiWidth, guiHeight, 0);
    float identity[16];
    Matrix_SetIdentity(identity);
    GR_SetMatrix(kMatrixWorld, identity);
    Graphics_SetDrawDepth(0.5f);
    Draw_SetAlpha(1.0);
    constexpr uint32_t kWhite = 0xFFFFFF;
    for (int i = 0; i < IO_VirtualButtonCount(); ++i) {
        const VirtualButton* b = IO_VirtualButton(i);
        if (!b || !(b->flags & 2)) continue;
        const float left = sx(b->x), right = sx(b->right), top = sy(b->y), bottom = sy(b->bottom);
        // The two triangles share the diagonal from top left to bottom right.
        Draw_TriangleColour(left, top, right, top, right, bottom, kWhite, kWhite, kWhite, false);
        Draw_TriangleColour(right, bottom, left, bottom, left, top, kWhite, kWhite, kWhite, false);
    }

    Draw_SetAlpha(alpha);
    Graphics_SetDrawDepth(depth);
    Graphics_SetViewArea(viewArea[0], viewArea[1], viewArea[2], viewArea[3], viewArea[4]);
    Graphics_SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    Graphics_Set3DMode(was3D);
    // The matrices go back last, so whatever the calls above do to them, the saved ones stand.
    GR_SetMatrix(kMatrixWorld, world);
    GR_SetMatrix(kMatrixView, view);
    GR_SetMatrix(kMatrixProjection, projection);
}
