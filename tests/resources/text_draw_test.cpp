// Text drawn on the offscreen device and read back: the drawn extents agree
// with string_width and string_height, alignments move them, gradients run
// across the line, a rotated draw turns the line, and glyphs rendered into
// a TrueType cache after its texture is on the device show up.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "graphics/backend.h"
#include "graphics/display.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"
#include "offscreen_target.h"
#include "platform/temp_save_area.h"
#include "resources/font.h"
#include "resources/loader_services.h"
#include "resources/game_header.h"
#include "resources/text_draw.h"
#include "resources/text_layout.h"

namespace {

constexpr int kTextDrawSize = 96;

struct Box {
    int left = kTextDrawSize, top = kTextDrawSize, right = -1, bottom = -1;  // right and bottom inclusive
    bool Empty() const { return right < left; }
};

class TextDrawTest : public TempSaveArea {
  protected:
    static void SetUpTestSuite() { ready_ = offscreen::Start("text test", 64, 48); }
    static void TearDownTestSuite() { offscreen::Stop(); }
    void SetUp() override {
        TempSaveArea::SetUp();
        ASSERT_TRUE(ready_) << "no offscreen device";
        Loader_ResetServices();  // consoles to standard output
        Header().version2 = true;
        Font_Init();
        GR_Text_Init();
        target_ = offscreen::BindTarget(kTextDrawSize);
        Draw_SetColour(0xFFFFFF);
        Draw_SetAlpha(1);
    }
    void TearDown() override {
        offscreen::UnbindTarget();
        target_.reset();
        GR_Text_Init();
        Font_Init();
        Header().version2 = false;
        TempSaveArea::TearDown();
    }
    void Clear() {
        GR_Batch_Flush();
        GR_Clear(0xFF000000u, 1.0f, 0, 7);
    }
    std::vector<uint8_t> Pixels() {
        GR_Batch_Flush();
        return GR_Texture_ReadPixels(target_.get(), 0, 0, kTextDrawSize, kTextDrawSize);
    }
    // Pixels where the channel (0 red, 2 blue) is lit.
    Box Lit(int channel = 0) {
        const std::vector<uint8_t> p = Pixels();
        Box b;
        for (int y = 0; y < kTextDrawSize; ++y)
            for (int x = 0; x < kTextDrawSize; ++x)
                if (p[static_cast<size_t>((y * kTextDrawSize + x) * 4 + channel)] > 100) {
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    static inline bool ready_ = false;
    std::unique_ptr<GR_Texture> target_;
};

TEST_F(TextDrawTest, DrawnExtentsAgreeWithTheMeasures) {
    const int w = GR_Text_Width("HI\nH", -1), h = GR_Text_Height("HI\nH", -1, -1);
    ASSERT_GT(w, 0);
    Clear();
    GR_Text_Draw(10, 5, "HI\nH", -1, -1);
    const Box b = Lit();
    ASSERT_FALSE(b.Empty());
    EXPECT_GE(b.left, 10);
    EXPECT_LT(b.right, 10 + w);
    EXPECT_GT(b.right - b.left + 1, w / 2);
    EXPECT_GE(b.top, 5);
    EXPECT_LT(b.bottom, 5 + h);
    EXPECT_GT(b.bottom - b.top + 1, h / 2);  // two lines
}

TEST_F(TextDrawTest, AlignmentsPlaceTheBlockAroundThePoint) {
    const int w = GR_Text_Width("HH", -1), h = GR_Text_Height("HH", -1, -1);
    struct Case {
        int halign, valign;
        int x0, x1, y0, y1;  // where the block must lie: [x0, x1) x [y0, y1)
    };
    const Case cases[] = {
        {2, 2, 60 - w, 60, 60 - h, 60},
        {1, 1, 60 - w / 2, 60 + w - w / 2, 60 - h / 2, 60 + h - h / 2},
        {0, 0, 60, 60 + w, 60, 60 + h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halign);
        GR_Text_SetHAlign(c.halign);
        GR_Text_SetVAlign(c.valign);
        Clear();
        GR_Text_Draw(60, 60, "HH", -1, -1);
        const Box b = Lit();
        ASSERT_FALSE(b.Empty());
        EXPECT_GE(b.left, c.x0);
        EXPECT_LT(b.right, c.x1);
        EXPECT_GE(b.top, c.y0);
        EXPECT_LT(b.bottom, c.y1);
    }
}

TEST_F(TextDrawTest, GradientRunsAcrossTheLine) {
    Clear();
    GR_Text_DrawColor(4, 4, "HHHHHH", -1, -1, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1);
    const Box red = Lit(0), blue = Lit(2);
    ASSERT_FALSE(red.Empty());
    ASSERT_FALSE(blue.Empty());
    EXPECT_LT(red.left, blue.left);    // red at the start
    EXPECT_LT(red.right, blue.right);  // blue at the end
}

TEST_F(TextDrawTest, RotatedTextRunsUpwards) {
    const int w = GR_Text_Width("HHHH", -1), h = GR_Text_Height("HHHH", -1, -1);
    Clear();
    GR_Text_DrawTransformed(20, 80, "HHHH", -1, -1, 1, 1, 90);
    const Box b = Lit();
    ASSERT_FALSE(b.Empty());
    EXPECT_GT(b.bottom - b.top, b.right - b.left);
    EXPECT_GE(b.left, 20);
    EXPECT_LT(b.right, 20 + h);
    EXPECT_LE(b.bottom, 80);
    EXPECT_GE(b.top, 80 - w);
    // A scaled draw without rotation is twice as wide.
    Clear();
    GR_Text_DrawTransformed(2, 2, "HH", -1, -1, 2, 1, 0);
    const Box s = Lit();
    EXPECT_GT(s.right - s.left + 1, GR_Text_Width("HH", -1));
}

TEST_F(TextDrawTest, TrueTypeGlyphsAddedAfterUploadAreDrawn) {
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", game_ / "mono.ttf");
    const int font = Font_Add("mono.ttf", 14, false, false, 32, 127);
    GR_Text_SetFont(font);
    Clear();
    GR_Text_Draw(4, 4, "L", -1, -1);
    GR_Batch_Flush();  // the cache texture is on the device now
    GR_Text_Draw(4, 50, "T", -1, -1);
    const Box b = Lit();
    ASSERT_FALSE(b.Empty());
    EXPECT_LT(b.top, 30);
    EXPECT_GT(b.bottom, 50) << "the glyph rendered after the upload is missing";
}

}  // namespace
