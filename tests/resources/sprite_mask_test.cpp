// Collision masks of sprites made from pixels: the shapes of
// sprite_collision_mask, the tolerance on the alpha byte, merged masks, and
// the answers of the per-pixel tests.
#include <gtest/gtest.h>

#include <vector>

#include "resources/sprite.h"
#include "resources/sprite_collision.h"

namespace {

// A w x h strip of `frames` frames whose pixels have the alphas alpha(x, y).
template <class Alpha>
void MakeSprite(CSprite& s, int32_t w, int32_t h, int32_t frames, Alpha alpha, bool transparent = true) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) px[(static_cast<size_t>(y) * w + x) * 4 + 3] = alpha(x, y);
    s.LoadFromPixels(px.data(), w, h, frames, true, transparent, false, 0, 0, true);
}

bool Cell(const CSprite& s, int frame, int x, int y) {
    return s.masks[static_cast<size_t>(frame)][static_cast<size_t>(y) * s.width + x] != 0;
}

TEST(SpriteMaskTest, ShapesFillTheirBox) {
    CSprite s;
    MakeSprite(s, 10, 10, 1, [](int, int) { return 255; });
    const int32_t box[4] = {0, 0, 9, 9};
    struct Case {
        int kind, x, y;
        bool solid;
    };
    const Case cases[] = {
        {2, 0, 4, true},  {2, 0, 0, false}, {2, 4, 4, true},  // ellipse: centre (4, 4), radii 4.5
        {3, 0, 4, true},  {3, 1, 1, false}, {3, 4, 8, true},  // diamond
        {1, 0, 0, true},  {1, 9, 9, true},                    // rectangle
        {7, 4, 4, false},                                     // no such shape: empty
    };
    for (const Case& c : cases) {
        s.CreateCollisionMask(true, 2, box, c.kind, 0);
        ASSERT_TRUE(s.masksMade);
        EXPECT_EQ(Cell(s, 0, c.x, c.y), c.solid) << "kind " << c.kind << " cell " << c.x << "," << c.y;
    }
    const int32_t inner[4] = {2, 3, 5, 6};
    s.CreateCollisionMask(true, 2, inner, 1, 0);
    EXPECT_TRUE(Cell(s, 0, 2, 3));
    EXPECT_FALSE(Cell(s, 0, 1, 3));
    EXPECT_FALSE(Cell(s, 0, 2, 7));
}

TEST(SpriteMaskTest, ToleranceComparesTheAlphaByte) {
    CSprite s;
    MakeSprite(s, 4, 1, 1, [](int x, int) { return x; });  // alphas 0, 1, 2, 3
    const int32_t none[4] = {0, 0, 0, 0};
    s.CreateCollisionMask(true, 0, none, 0, 1u << 24);
    EXPECT_FALSE(Cell(s, 0, 1, 0));
    EXPECT_TRUE(Cell(s, 0, 2, 0));
    EXPECT_EQ(s.bbox[0], 2);
    EXPECT_EQ(s.bbox[2], 3);
    s.CreateCollisionMask(true, 0, none, 0, 255u << 24);
    for (int x = 0; x < 4; ++x) EXPECT_FALSE(Cell(s, 0, x, 0));
    EXPECT_EQ(s.bbox[0], 0);
    EXPECT_EQ(s.bbox[1], 0);
    EXPECT_EQ(s.bbox[2], 0);
    EXPECT_EQ(s.bbox[3], 0);
}

TEST(SpriteMaskTest, SharedMasksHoldTheFirstFramesCellsToo) {
    CSprite s;
    // Two 2 x 1 frames: frame 0 solid at x 0, frame 1 solid at x 1.
    MakeSprite(s, 4, 1, 2, [](int x, int) { return (x == 0 || x == 3) ? 255 : 0; });
    const int32_t box[4] = {0, 0, 1, 0};
    s.CreateCollisionMask(false, 1, box, 0, 0);
    EXPECT_TRUE(Cell(s, 1, 0, 0));
    EXPECT_TRUE(Cell(s, 1, 1, 0));
    s.CreateCollisionMask(true, 1, box, 0, 0);
    EXPECT_FALSE(Cell(s, 1, 0, 0));
    EXPECT_TRUE(Cell(s, 1, 1, 0));
}

TEST(SpriteMaskTest, PointAndLineTestsReadTheMask) {
    CSprite s;
    MakeSprite(s, 8, 8, 1, [](int x, int y) { return (x < 4 && y < 4) ? 255 : 0; });
    ASSERT_TRUE(s.masksMade);
    const SpritePlacement p{-1, 0, {10, 10, 17, 17}, 10, 10, 1.0f, 1.0f, 0.0f};
    EXPECT_TRUE(Sprite_PreciseCollisionPoint(s, p, 10, 10));
    EXPECT_FALSE(Sprite_PreciseCollisionPoint(s, p, 9, 10)) << "left of the frame";
    EXPECT_FALSE(Sprite_PreciseCollisionPoint(s, p, 15, 15));
    // A horizontal line finds the same cells whichever way it runs.
    EXPECT_TRUE(Sprite_PreciseCollisionLine(s, p, 20, 12, 5, 12));
    EXPECT_TRUE(Sprite_PreciseCollisionLine(s, p, 5, 12, 20, 12));
    EXPECT_FALSE(Sprite_PreciseCollisionLine(s, p, 20, 16, 5, 16));
    const int32_t ellipse[4] = {14, 14, 22, 22};
    EXPECT_FALSE(Sprite_PreciseCollisionEllipse(s, p, ellipse));
    // Half turned: the solid quarter lies up and left of the origin.
    const SpritePlacement turned{-1, 0, {3, 3, 10, 10}, 10, 10, 1.0f, 1.0f, 180.0f};
    EXPECT_TRUE(Sprite_PreciseCollisionPoint(s, turned, 8, 8));
    EXPECT_FALSE(Sprite_PreciseCollisionPoint(s, turned, 11, 11));
}

TEST(SpriteMaskTest, OpaqueSpritesHaveNoMasksAndCollideByTheirBox) {
    CSprite s;
    MakeSprite(
        s, 8, 8, 1, [](int, int) { return 0; }, false);
    EXPECT_FALSE(s.masksMade);
    const SpritePlacement p{-1, 0, {0, 0, 7, 7}, 0, 0, 1.0f, 1.0f, 0.0f};
    EXPECT_TRUE(Sprite_PreciseCollisionPoint(s, p, 3, 3));
}

TEST(SpriteMaskTest, StripsDropTheRemainderColumns) {
    CSprite s;
    MakeSprite(s, 100, 2, 3, [](int, int) { return 255; });
    EXPECT_EQ(s.frames, 3);
    EXPECT_EQ(s.width, 33);
    ASSERT_EQ(s.bitmaps.size(), 3u);
    EXPECT_EQ(s.bitmaps[2].GetWidth(), 33);
    // More frames than columns: one column a frame, never empty frames.
    CSprite many;
    MakeSprite(many, 4, 2, 1000000, [](int, int) { return 255; });
    EXPECT_EQ(many.frames, 4);
    EXPECT_EQ(many.width, 1);
}

}  // namespace
