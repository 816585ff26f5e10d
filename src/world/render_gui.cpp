// The GUI layer's space: GUI events draw in a space of the GUI size (or the
// application surface's) stretched over the window's letterbox, or with
// maximise on, scaled and offset from the window's centre; and the cursor
// sprite drawn over everything at the mouse.
#include <cmath>

#include "graphics/backend.h"
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "platform/matrix.h"
#include "platform/window.h"
#include "resources/sprite.h"
#include "world/render_pass.h"
#include "world/run.h"
#include "world/run_state.h"

namespace {

constexpr double kUnsetOffset = 2147483648.0;
constexpr uint32_t kRenderGuiWhite = 0xFFFFFF;

void ScreenSize(float* w, float* h) {
    int32_t W = 0, H = 0;
    Graphics_GetScreenSize(&W, &H);
    *w = static_cast<float>(W);
    *h = static_cast<float>(H);
}

}  // namespace

GUITransform Room_ComputeGUITransform() {
    GUITransform t;
    Matrix_Identity(t.view);
    Matrix_Identity(t.inverse);
    const DisplayState& d = Graphics_Display();
    float W = 0, H = 0;
    ScreenSize(&W, &H);
    float gw = static_cast<float>(d.guiWidth), gh = static_cast<float>(d.guiHeight);
    if (d.guiWidth == -1 || d.guiHeight == -1) {
        if (Surface_Exists(ApplicationSurface_Id)) {
            gw = static_cast<float>(Surface_GetWidth(ApplicationSurface_Id));
            gh = static_cast<float>(Surface_GetHeight(ApplicationSurface_Id));
        } else {
            gw = W;
            gh = H;
        }
    }
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Window_GetLetterbox(&x0, &y0, &x1, &y1);
    const auto lw = static_cast<float>(x1 - x0), lh = static_cast<float>(y1 - y0);
    if (d.guiMaximise) {
        t.ox = -std::floor(W / 2);
        t.oy = -std::floor(H / 2);
        if (d.guiOffsetX != kUnsetOffset) t.ox += static_cast<float>(d.guiOffsetX);
        if (d.guiOffsetY != kUnsetOffset) t.oy += static_cast<float>(d.guiOffsetY);
        t.sx = d.guiScaleX;
        t.sy = d.guiScaleY;
    } else {
        // A GUI size of 0 would give an infinite scale: such a GUI covers
        // the letterbox one to one instead.
        t.sx = gw > 0 ? lw / gw : 1.0f;
        t.sy = gh > 0 ? lh / gh : 1.0f;
        t.ox = -std::floor(lw / 2);
        t.oy = -std::floor(lh / 2);
    }
    t.view[0] = t.sx;
    t.view[5] = t.sy;
    t.view[12] = t.ox;
    t.view[13] = t.oy;
    t.view[14] = 1;
    if (t.sx != 0 && t.sy != 0) {
        t.inverse[0] = 1 / t.sx;
        t.inverse[5] = 1 / t.sy;
        t.inverse[12] = -(W / 2 + t.ox) / t.sx;
        t.inverse[13] = -(H / 2 + t.oy) / t.sy;
        t.inverse[14] = -1;
    }
    return t;
}

void Room_UpdateGUIBounds() {
    const GUITransform t = Room_ComputeGUITransform();
    GR_SetMatrix(kMatrixView, t.view);
    for (int i = 0; i < 16; ++i) Graphics_Display().guiFromWindow[i] = t.inverse[i];
    float W = 0, H = 0;
    ScreenSize(&W, &H);
    if (t.sx == 0 || t.sy == 0) return;
    ViewRect r;
    r.left = static_cast<int32_t>(std::floor((-W / 2 - t.ox) / t.sx));
    r.right = static_cast<int32_t>(std::ceil((W / 2 - t.ox) / t.sx));
    r.top = static_cast<int32_t>(std::floor((-H / 2 - t.oy) / t.sy));
    r.bottom = static_cast<int32_t>(std::ceil((H / 2 - t.oy) / t.sy));
    Room_SetCurrentViewRect(r);
}

void Room_SetGUIProjection() {
    int32_t W = 0, H = 0;
    Graphics_GetScreenSize(&W, &H);
    Graphics_SetViewport(0, 0, W, H);
    // The device keeps row 0 at the top for every target, so the GUI never
    // renders upside down here.
    float projection[16];
    Matrix_Ortho(projection, static_cast<float>(W), -static_cast<float>(H), 1.0f, 32000.0f);
    GR_SetMatrix(kMatrixProjection, projection);
    Room_UpdateGUIBounds();
}

void Room_DrawCursorSprite() {
    CSprite* sprite = Sprite_Data(Run_GameState().cursorSprite);
    if (!sprite) return;
    float W = 0, H = 0;
    ScreenSize(&W, &H);
    float view[16];
    Matrix_Identity(view);
    view[12] = -W / 2;
    view[13] = -H / 2;
    view[14] = 16000;
    GR_SetMatrix(kMatrixView, view);
    sprite->Draw(static_cast<float>(Run_StepCounter), static_cast<float>(Window_GetMouseX()),
                 static_cast<float>(Window_GetMouseY()), 1, 1, 0, kRenderGuiWhite, 1);
}
