// The GUI layer's space: its scale and offset over the window for a set GUI
// size, for maximise with and without offsets, and the window-to-GUI inverse;
// the cache of view areas cameras are pointed at; and a frame with no
// current room.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/graphics.h"
#include "world/camera.h"
#include "world/layer.h"
#include "world/render_pass.h"
#include "world/run.h"

namespace {

struct GuiCase {
    const char* what;
    int32_t guiWidth, guiHeight;
    bool maximise;
    float scaleX, scaleY;
    double offsetX, offsetY;
    float sx, sy, ox, oy;
};

constexpr double kUnset = 2147483648.0;

TEST(RenderGui, TransformFollowsTheGuiSettings) {
    Graphics_SetScreenViewport(640, 480);
    int32_t W = 0, H = 0;
    Graphics_GetScreenSize(&W, &H);
    ASSERT_EQ(W, 640);
    ASSERT_EQ(H, 480);
    const GuiCase cases[] = {
        {"unset: the screen, one to one", -1, -1, false, 1, 1, kUnset, kUnset, 1, 1, -320, -240},
        {"320 x 240 stretched over 640 x 480", 320, 240, false, 1, 1, kUnset, kUnset, 2, 2, -320, -240},
        {"a size of 0 covers one to one", 0, 0, false, 1, 1, kUnset, kUnset, 1, 1, -320, -240},
        {"maximise without offsets", -1, -1, true, 2, 3, kUnset, kUnset, 2, 3, -320, -240},
        {"maximise with an x offset", -1, -1, true, 1, 1, 10, kUnset, 1, 1, -310, -240},
    };
    DisplayState& d = Graphics_Display();
    const DisplayState saved = d;
    for (const GuiCase& c : cases) {
        SCOPED_TRACE(c.what);
        d.guiWidth = c.guiWidth;
        d.guiHeight = c.guiHeight;
        d.guiMaximise = c.maximise;
        d.guiScaleX = c.scaleX;
        d.guiScaleY = c.scaleY;
        d.guiOffsetX = c.offsetX;
        d.guiOffsetY = c.offsetY;
        const GUITransform t = Room_ComputeGUITransform();
        EXPECT_FLOAT_EQ(t.sx, c.sx);
        EXPECT_FLOAT_EQ(t.sy, c.sy);
        EXPECT_FLOAT_EQ(t.ox, c.ox);
        EXPECT_FLOAT_EQ(t.oy, c.oy);
        EXPECT_FLOAT_EQ(t.view[0], c.sx);
        EXPECT_FLOAT_EQ(t.view[12], c.ox);
        EXPECT_FLOAT_EQ(t.view[14], 1);
        // The inverse takes a window position back to GUI units: the view
        // matrix moves GUI point g to window x = W/2 + ox + g * sx.
        const float gx = 17, gy = 5;
        const float wx = 320 + c.ox + gx * c.sx, wy = 240 + c.oy + gy * c.sy;
        EXPECT_NEAR(wx * t.inverse[0] + t.inverse[12], gx, 1e-4);
        EXPECT_NEAR(wy * t.inverse[5] + t.inverse[13], gy, 1e-4);
    }
    d = saved;
}

}  // namespace

namespace {

// The same rectangle asked for again is served from the view-area cache;
// the cache holds 16 rectangles and replaces the least recently used.
TEST(RenderViewArea, CacheKeepsSixteenRectangles) {
    Room_ClearViewAreaCache();
    CCamera* camera = Camera_Manager().CreateCamera();
    ASSERT_NE(camera, nullptr);
    const int32_t id = camera->m_id;
    Room_SetViewArea(10, 20, 100, 50, 0, id);
    EXPECT_EQ(Room_ViewAreaCacheCount(), 1);
    EXPECT_FLOAT_EQ(camera->m_viewX, 10);
    float first[16];
    std::copy(camera->ViewProjMat(), camera->ViewProjMat() + 16, first);
    // Another rectangle, then the first again: its matrices come back.
    Room_AdvanceViewAreaStamp();
    Room_SetViewArea(0, 0, 64, 64, 0, id);
    EXPECT_EQ(Room_ViewAreaCacheCount(), 2);
    Room_AdvanceViewAreaStamp();
    Room_SetViewArea(10, 20, 100, 50, 0, id);
    EXPECT_EQ(Room_ViewAreaCacheCount(), 2);
    EXPECT_FLOAT_EQ(camera->m_viewWidth, 100);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(camera->ViewProjMat()[i], first[i]);
    for (int n = 0; n < 20; ++n) {
        Room_AdvanceViewAreaStamp();
        Room_SetViewArea(static_cast<float>(200 + n), 0, 32, 32, 0, id);
    }
    EXPECT_EQ(Room_ViewAreaCacheCount(), 16);
    // No camera: nothing happens.
    Room_SetViewArea(0, 0, 1, 1, 0, -1);
    Camera_Manager().DestroyCamera(id);
    Room_ClearViewAreaCache();
    EXPECT_EQ(Room_ViewAreaCacheCount(), 0);
}

}  // namespace

namespace {

// A room that failed to start leaves no current room: the frame's drawing,
// its event passes and the layer update find nothing to walk and change
// nothing.
TEST(RenderPass, NoCurrentRoomDrawsNothing) {
    CRoom* const saved = Run_Room;
    Run_Room = nullptr;
    const ViewRect rect{0, 0, 64, 64};
    Room_UpdateViews();
    Room_DrawView(rect);
    Room_PerformDrawEvent(rect, 0);
    EXPECT_FALSE(Room_PerformDrawEventWithClear(rect, 76, true));
    Room_UpdateLayers(nullptr);
    Room_FitWindowToViews();
    Room_Draw();
    EXPECT_EQ(Run_Room, nullptr);
    Run_Room = saved;
}

}  // namespace
