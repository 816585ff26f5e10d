/*
 * Checks the conversions between packed colours and hue, saturation and value, plus byte records
 * and blending. Packed colours keep red in the low byte and blue in the third, and all three HSV
 * components run from 0 to 255, so a third of the hue circle is 85.
 */
#include "platform/colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

std::uint32_t Hsv(float h, float s, float v) {
    ColourHsv t;
    return Colour_HsvToColour(Colour_MakeHsv(&t, h, s, v));
}

TEST(Colour, HsvToColour) {
    EXPECT_EQ(Hsv(0, 0, 255), 0xFFFFFFu);
    EXPECT_EQ(Hsv(0, 255, 255), 0x0000FFu) << "pure red in the low byte";
    EXPECT_EQ(Hsv(255, 255, 255), 0x0000FFu) << "hue 255 wraps to red";
    EXPECT_EQ(Hsv(85, 255, 255), 0x00FF00u);
    EXPECT_EQ(Hsv(170, 255, 255), 0xFF0000u);
    EXPECT_EQ(Hsv(0, 0, 0), 0u);
    // Hue clamps too: -20 becomes 0, which is red, and does not wrap round to 235.
    EXPECT_EQ(Hsv(-20, 300, 1000), 0x0000FFu) << "components clamp to 0..255";
    // The record is filled directly, so the NaN reaches the conversion whatever Colour_MakeHsv
    // would do with it.
    ColourHsv bad{std::numeric_limits<float>::quiet_NaN(), 255, 255};
    (void)Colour_HsvToColour(&bad);  // must not trap
}

TEST(Colour, GetHsvOfPrimariesAndRoundTrip) {
    ColourHsv t;
    Colour_GetHsv(&t, 0x00FF00u);
    EXPECT_FLOAT_EQ(t.h, 85.0f);
    EXPECT_FLOAT_EQ(t.s, 255.0f);
    EXPECT_FLOAT_EQ(t.v, 255.0f);
    Colour_GetHsv(&t, 0xFF0000u);  // blue
    EXPECT_FLOAT_EQ(t.h, 170.0f);
    Colour_GetHsv(&t, 0x808080u);
    EXPECT_FLOAT_EQ(t.s, 0.0f);
    EXPECT_FLOAT_EQ(t.h, 0.0f);
    EXPECT_FLOAT_EQ(t.v, 128.0f);
    for (std::uint32_t c : {0x123456u, 0xFF00FFu, 0x00A0FFu, 0x7F7F00u}) {
        Colour_GetHsv(&t, c);
        EXPECT_EQ(Colour_HsvToColour(&t), c) << std::hex << c;
    }
}

TEST(Colour, RecordsAndMerge) {
    ColourRgbBytes rec;
    Colour_MakeRgbBytes(&rec, 0x11, 0x22, 0x33);
    // The record holds blue first, the reverse of the argument order.
    EXPECT_EQ(rec.bytes[0], 0x33);
    EXPECT_EQ(rec.bytes[2], 0x11);
    EXPECT_EQ(Colour_FromRgbBytes(&rec), 0x332211u);

    EXPECT_EQ(Colour_Merge(0x000000u, 0xFFFFFFu, 0.5f), 0x808080u) << "127.5 rounds to 128";
    EXPECT_EQ(Colour_Merge(0x0000FFu, 0xFF0000u, 0.0f), 0x0000FFu);
    EXPECT_EQ(Colour_Merge(0x0000FFu, 0xFF0000u, 1.0f), 0xFF0000u);
    EXPECT_EQ(Colour_Merge(0xFF000000u, 0x00000000u, 0.5f), 0u) << "the top byte is dropped";
    // Half-up rounding would give 3 here, while the 127.5 case above cannot tell the two rules
    // apart.
    EXPECT_EQ(Colour_Merge(0x000003u, 0x000002u, 0.5f), 0x000002u) << "2.5 rounds to even";
    EXPECT_EQ(Colour_Merge(0x0u, 0xFFFFFFu, std::numeric_limits<float>::quiet_NaN()), 0u);
}

}  // namespace
