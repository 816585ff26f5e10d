// Cameras: the table, following with borders, speeds and the room clamp,
// view areas read back from the matrices, and the keep-aspect rectangle.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/graphics.h"
#include "resources/room.h"
#include "values/instance.h"
#include "world/camera.h"
#include "world/render_pass.h"
#include "world/run.h"

namespace {

// Ids are table positions. The fifth camera does not fit in four places, so the capacity goes from
// 4 to 8.
TEST(Camera, TableDoublesAndSearchStartProtectsDefinitionSlots) {
    CCameraManager m;
    EXPECT_EQ(m.CreateCamera()->m_id, 0);
    EXPECT_EQ(m.CreateCamera()->m_id, 1);
    EXPECT_EQ(m.CreateCamera()->m_id, 2);
    EXPECT_EQ(m.CreateCamera()->m_id, 3);
    EXPECT_EQ(m.Capacity(), 4);
    EXPECT_EQ(m.CreateCamera()->m_id, 4);
    EXPECT_EQ(m.Capacity(), 8);
    m.SetSearchStart(4);
    m.DestroyCamera(1);
    EXPECT_EQ(m.GetCamera(1), nullptr);
    // Slot 1 is free again but lies below the search start of 4, and slot 4 is taken, so the new
    // camera gets 5.
    EXPECT_EQ(m.CreateCamera()->m_id, 5);
    CCamera* active = m.GetCamera(5);
    m.SetActiveCamera(5);
    m.DestroyCamera(5);
    EXPECT_EQ(m.GetActiveCamera(), nullptr);
    EXPECT_NE(active, nullptr);
}

// The camera knows its target only by id, so the instance must be in the global hash, and Run_Room
// must point at the fixture's room, before Update is called.
class CameraFollow : public ::testing::Test {
  protected:
    void SetUp() override {
        room.fields.width = 1000;
        room.fields.height = 800;
        Run_Room = &room;
        target = std::make_unique<CInstance>(0.0f, 0.0f, 100500, -1, false);
        InstanceHash_Add(&g_InstanceHash, 100500, target.get());
        camera.m_viewWidth = 200;
        camera.m_viewHeight = 100;
        camera.m_target = 100500;
    }
    void TearDown() override {
        // The hash entry goes before the instance is freed, and Run_Room is cleared because the
        // room dies with the fixture.
        InstanceHash_Remove(&g_InstanceHash, 100500);
        target.reset();
        Run_Room = nullptr;
    }
    void Place(float x, float y) {
        target->i_x = x;
        target->i_y = y;
    }
    CRoom room;
    std::unique_ptr<CInstance> target;
    CCamera camera;
};

TEST_F(CameraFollow, BordersSpeedsAndTheRoomEdge) {
    camera.m_borderX = 100;  // half the width or more: centred
    camera.m_borderY = 10;
    camera.m_speedX = -1;
    camera.m_speedY = -1;
    Place(500.7f, 300);
    camera.Update();
    EXPECT_EQ(camera.m_viewX, 400);  // floor(500.7) - 100
    // The view follows only as far as the border needs: it ends at 210 + 100 = 310, which keeps
    // the target at 300 exactly 10 above the lower edge.
    EXPECT_EQ(camera.m_viewY, 300 - 100 + 10);

    camera.m_speedX = 4;
    Place(600, 300);
    camera.Update();
    // Centring on 600 asks for 600 - 100 = 500, but the speed of 4 allows only the step from 400
    // to 404. A speed of -1, used before and after, sets no such limit.
    EXPECT_EQ(camera.m_viewX, 404);  // at most 4 a frame toward 500

    Place(5, 5);
    camera.m_speedX = -1;
    camera.Update();
    // Centring on 5 would give 5 - 100 = -95, which the room's left edge raises to 0.
    EXPECT_EQ(camera.m_viewX, 0);  // clamped into the room
    EXPECT_EQ(camera.m_viewY, 0);

    room.fields.width = 150;  // a room narrower than the view
    camera.Update();
    // The view cannot fit, so its right edge is the one held to the room: 150 - 200 = -50, even
    // though that leaves the left edge outside.
    EXPECT_EQ(camera.m_viewX, -50);

    camera.m_updateScript = 12345;  // an update script replaces following
    Place(900, 700);
    camera.Update();
    // The target has moved far away, so an unchanged position shows that following was skipped.
    EXPECT_EQ(camera.m_viewX, -50);
}

TEST(Camera, ApplyReadsTheViewAreaBackFromTheMatrices) {
    CCamera c;
    c.m_viewWidth = 640;
    c.m_viewHeight = 480;
    c.RebuildMatrices();
    // The camera sits at the middle of the view area: 640 / 2 = 320 and 480 / 2 = 240.
    EXPECT_FLOAT_EQ(c.m_invView[12], 320);
    EXPECT_FLOAT_EQ(c.m_invView[13], 240);
    EXPECT_FLOAT_EQ(c.m_invView[14], -16000);
    EXPECT_TRUE(c.Is2D());
    c.Apply();
    int32_t bounds[4];
    Graphics_GetViewBounds(bounds);
    // The corner is recovered from the centre and the size, 320 - 320 = 0 across and 240 - 240 = 0
    // down.
    EXPECT_EQ(bounds[0], 0);
    EXPECT_EQ(bounds[1], 0);

    c.m_angle = 90;
    // The angle is written straight into the field, so the test marks the camera dirty itself
    // before rebuilding.
    c.m_dirty = true;
    c.RebuildMatrices();
    EXPECT_NEAR(c.m_invView[4], -1.0f, 1e-5f);  // the up vector is (-1, 0, 0)
}

TEST(Camera, KeepAspectLetterboxes) {
    // The width limits the scale: 1000 / 1280 = 0.78125, so the height is 720 * 0.78125 = 562.5,
    // and half of the remaining 437.5 goes above the picture.
    AspectRect r = Room_KeepAspectRect(1280, 720, 1000, 1000);
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 218.75f);
    EXPECT_FLOAT_EQ(r.width, 1000);
    EXPECT_FLOAT_EQ(r.height, 562.5f);
    // Here the height limits the scale to 2, so the picture is 200 wide and (400 - 200) / 2 = 100
    // is left on each side.
    r = Room_KeepAspectRect(100, 100, 400, 200);
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.width, 200);
}

}  // namespace
