// 3D mode, draw depth, the transform stack and axis rotations.
#include <gtest/gtest.h>

#include "graphics/backend.h"
#include "graphics/device_env.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "platform/matrix.h"

namespace {

// The 3D mode, the transform stack and the world matrix are shared by all the tests here. Each
// test starts from the identity because rotations build on the current matrix, and TearDown
// returns to 2D with an empty stack.
class View3DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gfxtest::DeviceReady());
        Transform_SetIdentity();
    }
    void TearDown() override {
        Graphics_Set3DMode(false);
        TransformStack_Clear();
        Transform_SetIdentity();
    }
};

TEST_F(View3DTest, ModeSwitchesPerspectiveAndDepthTest) {
    Graphics_Set3DMode(true);
    EXPECT_TRUE(Graphics_GetPerspective());
    EXPECT_EQ(GPUState().GetRenderState(kRS_ZTestEnable), 1u);
    // Switching on twice needs only one switch off: the mode is a flag, not a nesting count.
    Graphics_Set3DMode(true);
    EXPECT_TRUE(Graphics_Get3DMode());
    Graphics_Set3DMode(false);
    EXPECT_FALSE(Graphics_GetPerspective());
    EXPECT_EQ(GPUState().GetRenderState(kRS_ZTestEnable), 0u);
}

TEST_F(View3DTest, DrawDepthIsZeroIn2DAndClampedIn3D) {
    Graphics_SetVersion2(false);
    Graphics_SetDrawDepth(50);
    // In 2D the value asked for is dropped, not clamped: 50 reads back as 0.
    EXPECT_EQ(Graphics_GetDrawDepth(), 0.0f);
    Graphics_Set3DMode(true);
    Graphics_SetDrawDepth(20000);
    EXPECT_EQ(Graphics_GetDrawDepth(), 16000.0f);
    Graphics_SetDrawDepth(-20000);
    EXPECT_EQ(Graphics_GetDrawDepth(), -16000.0f);
}

TEST_F(View3DTest, TransformStackHoldsFiftyOne) {
    for (int i = 0; i < 51; ++i) {
        // The x translation marks each entry with its own index, so the reads below show which
        // entry came back.
        Transform_SetTranslation(static_cast<float>(i), 0, 0);
        EXPECT_TRUE(TransformStack_Push()) << i;
    }
    EXPECT_FALSE(TransformStack_Push());
    float m[16];
    // Top loads the last entry into the world matrix without removing it, so the first pop yields
    // 50 again. It also shows that the refused push replaced nothing.
    EXPECT_TRUE(TransformStack_Top());
    GR_GetMatrix(kMatrixWorld, m);
    EXPECT_EQ(m[12], 50.0f);
    for (int i = 50; i >= 0; --i) {
        EXPECT_TRUE(TransformStack_Pop());
        GR_GetMatrix(kMatrixWorld, m);
        EXPECT_EQ(m[12], static_cast<float>(i));
    }
    EXPECT_FALSE(TransformStack_Pop());
    EXPECT_FALSE(TransformStack_Discard());
    EXPECT_TRUE(TransformStack_IsEmpty());
}

TEST_F(View3DTest, AxisRotationAboutXEqualsRotationX) {
    float a[16], b[16];
    Transform_AddRotationAxis(1, 0, 0, 30);
    GR_GetMatrix(kMatrixWorld, a);
    // Without this reset the second rotation would add to the first and give twice the angle.
    Transform_SetIdentity();
    Transform_AddRotationX(30);
    GR_GetMatrix(kMatrixWorld, b);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], 1e-6f) << i;
}

TEST_F(View3DTest, TransformVertexAndCullBoundsFollowTheWorld) {
    float x = 3, y = 4, z = 5;
    // The vertex is changed in place; under the identity it keeps its values.
    Graphics_TransformVertex(&x, &y, &z);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 4.0f);
    EXPECT_EQ(z, 5.0f);
    Graphics_SetViewBounds(0, 0, 100, 100, 0);
    Transform_SetTranslation(10, 20, 0);
    // The bounds are the view seen from the untranslated side: each edge loses the translation, so
    // 0 to 100 becomes -10 to 90 in x and -20 to 80 in y.
    Graphics_UpdateCullBounds();
    int32_t c[4];
    Graphics_GetCullBounds(c);
    EXPECT_EQ(c[0], -10);
    EXPECT_EQ(c[1], -20);
    EXPECT_EQ(c[2], 90);
    EXPECT_EQ(c[3], 80);
}

TEST(MatrixInverseTest, SingularMatrixIsLeftUnchanged) {
    float m[16] = {};
    EXPECT_FALSE(Matrix_Inverse(m));
    for (float v : m) EXPECT_EQ(v, 0.0f);
    float s[16];
    Matrix_SetIdentity(s);
    // The matrix maps x to 2x + 4, so its inverse is 0.5x - 2.
    s[0] = 2;
    s[12] = 4;
    ASSERT_TRUE(Matrix_Inverse(s));
    EXPECT_FLOAT_EQ(s[0], 0.5f);
    EXPECT_FLOAT_EQ(s[12], -2.0f);
}

}  // namespace
