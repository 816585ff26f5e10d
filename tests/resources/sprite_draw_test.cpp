// Instances drawn with their sprite on the offscreen device and read back:
// the frame shown is image_index truncated toward zero (draw_sprite_ext's
// sub-image rounds down instead), and an image_index no frame number can
// hold draws without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "offscreen_target.h"
#include "resources/sprite.h"
#include "values/instance.h"

namespace {

constexpr int kSize = 16;
// One colour per frame of the strip, each the same whichever of red and blue
// comes first (pixel blocks of sprites are in the platform bitmap order).
constexpr uint32_t kFrameColours[4] = {0xFF00FF00u, 0xFFFFFFFFu, 0xFFFF00FFu, 0xFF808080u};

class SpriteDrawTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ready_ = offscreen::Start("sprite test", kSize, kSize); }
    static void TearDownTestSuite() { offscreen::Stop(); }
    void SetUp() override {
        ASSERT_TRUE(ready_) << "no offscreen device";
        target_ = offscreen::BindTarget(kSize);
        // A strip of four 2 x 2 frames, each of one colour.
        std::vector<uint8_t> px(8 * 2 * 4);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint32_t c = kFrameColours[x / 2];
                for (int k = 0; k < 4; ++k) px[static_cast<size_t>((y * 8 + x) * 4 + k)] = (c >> (8 * k)) & 0xFF;
            }
        sprite_.LoadFromPixels(px.data(), 8, 2, 4, false, false, false, 0, 0, true);
    }
    void TearDown() override {
        offscreen::UnbindTarget();
        target_.reset();
    }
    // The colour the instance's draw leaves at its position.
    uint32_t Drawn(float imageIndex, bool untransformed) {
        GR_Batch_Flush();
        GR_Clear(0xFF000000u, 1.0f, 0, 7);
        CInstance instance(4, 4, 100001, -1, false);
        instance.i_imageindex = imageIndex;
        sprite_.DrawInstance(&instance, untransformed);
        GR_Batch_Flush();
        const std::vector<uint8_t> p = GR_Texture_ReadPixels(target_.get(), 4, 4, 1, 1);
        return p.size() == 4 ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24 : 0;
    }

    static inline bool ready_ = false;
    std::unique_ptr<GR_Texture> target_;
    CSprite sprite_;
};

TEST_F(SpriteDrawTest, InstancesShowImageIndexTruncatedTowardZero) {
    struct Case {
        float imageIndex;
        int frame;
    };
    const Case cases[] = {{2.7f, 2}, {-0.5f, 0}, {-1.0f, 3}, {9.0f, 1}, {-1.5f, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Drawn(c.imageIndex, false), kFrameColours[c.frame]) << c.imageIndex;
        EXPECT_EQ(Drawn(c.imageIndex, true), kFrameColours[c.frame]) << c.imageIndex << " untransformed";
    }
}

TEST_F(SpriteDrawTest, ImageIndexesNoFrameNumberHoldsDrawSafely) {
    for (float index :
         {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, std::numeric_limits<float>::infinity()}) {
        for (bool untransformed : {false, true}) {
            const uint32_t c = Drawn(index, untransformed);
            EXPECT_TRUE(c == 0xFF000000u || c == kFrameColours[0]) << index;
        }
    }
}

}  // namespace
